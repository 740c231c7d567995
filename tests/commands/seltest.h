// seltest.h: the fixture of the selection tests: a current text reached by formatted steps (the
// running x counts 120 units a character), the language module's word boundaries, the sentence
// ends of the resource file, and the selection commands sent as tokens.
#pragma once

#include "engine/instest.h"

#include "buildpaths.h"
#include "commands/cmdframe.h"
#include "format/editnotes.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "commands/selqueries.h"
#include "commands/selhighlight.h"
#include "core/charmap.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "objects/language.h"
#include "platform/maker/wres/wres.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"


// The language module's boundaries: between a word character (letter or digit) and anything
// else, 0x40 at a word's end and 0x10 at its start.
inline DWORD WordClasses(const WCHAR16 ach[7])
{
    const auto word = [](WCHAR16 c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); };
    if (word(ach[3]) && !word(ach[4]))
        return 0x40;
    if (!word(ach[3]) && word(ach[4]))
        return 0x10;
    return 0;
}

class Selection : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        SysCharMapSetDefault(&m_map);
        g_eng.doc.pDocCharMap = &m_map;
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));   // the sentence ends
        UseProofwell(true);
        g_lngHooks.pfnBoundaryClass = WordClasses;
        InCell(0, -1, -1);
    }
    void TearDown() override
    {
        g_eng.doc.pDocCharMap = nullptr;
        g_lngHooks = LNGHOOKS{};
        InCell(0, -1, -1);
        WresReset();
        InsTest::TearDown();
    }
    // The insertion point in the cell at (column, row) of the table whose packet is wTable: the
    // table state the formatter keeps, which the selection reads its cell from.
    static void InCell(WORD wTable, int iColumn, int iRow)
    {
        g_fmtTbl.packetIds[0] = wTable;
        g_fmt.iCellColumn = iColumn;
        g_fmt.iCellRow = iRow;
    }
    // A text of the pieces with the cursor at offset dwCursor, reached by formatted steps so
    // that the running x counts the characters before it.
    void Text(std::initializer_list<BYTES> parts, DWORD dwCursor)
    {
        Make(parts, 0);
        MoveTo(dwCursor);
    }
    static void MoveTo(DWORD dwOffset)
    {
        while (Cursor() < dwOffset && FmtCodeAdvance() != 0) {
        }
        while (Cursor() > dwOffset && FmtCodeRetreat() != 0) {
        }
    }
    static DWORD Cursor() { return EngTextCursorOffset(); }
    static int Send(WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        switch (wNumber) {
        case 0x0005: return SelectOff(&tok);
        case 0x02F8: return TableSelectOn(&tok);
        case 0x001B: return ReselectLastSelection(&tok);
        case 0x002E: return PosSelectTop(&tok);
        case 0x002F: return PosSelectBottom(&tok);
        case 0x0020: return PosBlockBeg(&tok);
        case 0x0008: return BlockRectangle(&tok);
        case 0x000A: return BlockTabularColumn(&tok);
        case 0x0378: case 0x0379: return EdtSelectionOption(&tok);
        case 0x8696: return SetSelEx(&tok);
        default: return SelectOn(&tok);
        }
    }
    static DWORD AnchorAt() { return MarkOffset(g_eng.doc.hSelAnchor); }
    // Moves the insertion point as the cursor commands do while a selection is on.
    static void ExtendTo(DWORD dwOffset)
    {
        MoveTo(dwOffset);
        EdtExtendSelection();
        EdtRefreshCursor();
    }
    static DWORD InsertAt() { return MarkOffset(g_eng.doc.hSavedInsertMark); }
    CHARMAP m_map{};
};
