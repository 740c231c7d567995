// exitcopy_test.cpp: the commands SubstructureExit, EditCut and EditCopy (the tokens they send, the
// redraw they ask for) and the code search across sub-documents.
#include "cmdnumbers.h"
#include "support/gfxeditmode.h"
#include "format/state/steptest.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/leaveseams.h"
#include "commands/glineedit.h"
#include "core/dispatch.h"
#include "core/tokdispatch.h"
#include "docwnd/wndstate.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "docwnd/seams.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "commands/exitcopy.h"
#include "format/state/codestack.h"
#include "format/state/fmtroutines.h"
#include "format/state/subdoc.h"
#include "graphics/seams.h"
#include "objects/language.h"
#include "sgml/exitseams.h"
#include "tables/editedcell.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<WORD> g_sent;
int g_iAnswer;
int g_cPairQueries;   // the character-pair tests the automatic word selection asked

DWORD CountPairQuery(const WCHAR16* /*pch*/, int /*cch*/)
{
    ++g_cPairQueries;
    return kLngPairWord;
}

int RecordSent(CQMToken* pToken)
{
    g_sent.push_back(pToken->m_wNumber);
    return g_iAnswer;
}

class FormatCmds : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_sent.clear();
        g_iAnswer = 0;
        g_gfxSeams = GFXSEAMS{};
        TestSetGraphicEditMode(0);
        g_vwSeams = VWSEAMS{};
        g_cPairQueries = 0;
        g_lngHooks.pfnCharPair = CountPairQuery;
        g_tblEditedCell = EDITEDCELL{};
        g_sgmExitSeams = SGMEXITSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_lngHooks.pfnCharPair = nullptr;
        StepTest::TearDown();
    }
    static bool Called(const char* pszName)
    {
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == pszName)
                return true;
        }
        return false;
    }
};

TEST_F(FormatCmds, EditCutAndEditCopySendTheTextOrTheGraphicCommand)
{
    Make({Ch("ab")}, 1);
    CTokTestHandler copy(kCmdCopy, RecordSent);
    CTokTestHandler graphic(kFmtCmdGraphicCopy, RecordSent);
    CTokTestHandler cut(kCmdCut, RecordSent);
    CTokTestHandler graphicCut(kFmtCmdGraphicCut, RecordSent);
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        int nEditMode;
        DWORD dwOptions;
        int iAnswer;
        WORD wSent;
        bool bSelectionAsked;
    };
    const ROW rows[] = {
        {"a graphic being edited", EditCopy, 1, 0x01, 0, kFmtCmdGraphicCopy, false},
        {"text with automatic selection", EditCopy, 0, 0x01, 0, kCmdCopy, true},
        {"text without automatic selection still copies", EditCopy, 0, 0, 0, kCmdCopy, false},
        {"a graphic being edited is cut", EditCut, 1, 0x01, 0, kFmtCmdGraphicCut, false},
        {"text is cut", EditCut, 0, 0x01, 0, kCmdCut, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        EngSeamCallsClear();
        TestSetGraphicEditMode(r.nEditMode);
        g_vwSeams.dwDisplayOptions = r.dwOptions;
        g_cPairQueries = 0;
        g_iAnswer = r.iAnswer;
        // The graphic being edited is a line: its copy command needs the open line edit, whose
        // handlers the edit puts on the attribute handler stack.
        GLINEEDIT edit;
        g_eng.pGraphicsLine = r.nEditMode != 0 ? &edit : nullptr;
        if (r.nEditMode != 0)
            BoxPushAttrHandlers(EdtGraphicsLineCommand, EdtGraphicsLineState, EdtGraphicsLineQuery);
        // Cut is offered only on a selection (its handler here only records).
        g_eng.doc.wSelection = r.wSent == kCmdCut ? 1 : 0;
        EXPECT_EQ(r.pfn(nullptr), r.iAnswer);
        g_eng.doc.wSelection = 0;
        if (r.nEditMode != 0)
            BoxPopAttrHandlers(EdtGraphicsLineCommand, EdtGraphicsLineState, EdtGraphicsLineQuery);
        g_eng.pGraphicsLine = nullptr;
        EXPECT_EQ(g_sent, std::vector<WORD>{r.wSent});
        // The word beside the cursor is tested by the character-pair queries only when the
        // automatic selection applies.
        EXPECT_EQ(g_cPairQueries > 0, r.bSelectionAsked);
    }
}

TEST_F(FormatCmds, ARefusedCopyIsNoSuccess)
{
    // A locked window refuses product commands: the copy's refusal is EditCopy's answer.
    Make({Ch("ab")}, 1);
    TestSetGraphicEditMode(1);
    ++g_vwWnd.cWindowLock;
    const int r = EditCopy(nullptr);
    --g_vwWnd.cWindowLock;
    EXPECT_EQ(r, kTokRefused);
}

TEST_F(FormatCmds, SubstructureExitStopsAtAFailedCheckAndElseRedrawsWhole)
{
    Make({Ch("ab")}, 1);
    // Inside a table the cell being edited is committed first (a record with its row unset is
    // dropped by the commit), and the exit goes on.
    g_eng.doc.bTableState = kEngTableIn;
    g_tblEditedCell.bKind = kTblEditedTableCell;
    g_eng.redraw.flags = DSPREDRAWFLAGS(0);
    EXPECT_EQ(SubstructureExit(nullptr), 0);
    EXPECT_EQ(g_tblEditedCell.bKind, 0) << "the edited cell's record was dealt with";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole);
    g_eng.doc.bTableState = 0;
    g_eng.doc.wContextKind = 16;
    g_sgmExitSeams.iLeaveElement = 4;
    EXPECT_EQ(SubstructureExit(nullptr), 4);
    g_eng.doc.wContextKind = 0;
    g_eng.redraw.flags = kRedrawReposition;
    EXPECT_EQ(SubstructureExit(nullptr), 0);
    EXPECT_EQ(g_eng.redraw.flags, DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole));
    g_eng.redraw.flags = DSPREDRAWFLAGS(0);
    EXPECT_EQ(SubstructureExit(nullptr), 0);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole);
}

}  // namespace

namespace {

TEST_F(FormatCmds, CodesAreFoundAcrossTheTextInBothDirections)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), W(0x04D7), Ch("cd"), W(0x10D4, 0, {1, 0}), Ch("ef")};
    const WORD awWanted[] = {0x10D4, 0};
    struct ROW {
        const char* name;
        DWORD dwStart;
        BYTE bFlags;
        int iWant;
        DWORD dwEnd;
    };
    const ROW rows[] = {
        {"forward: before the code", 0, 0, 0, At(parts, 3)},
        {"forward, past the code", 0, kFmtFindPastCode, 0, At(parts, 4)},
        {"a note without text is passed over", 0, kFmtFindNoSubdocs, 0, At(parts, 3)},
        {"backward from the end", At(parts, 5), kFmtFindBackward, 0, At(parts, 3)},
        {"backward from before it: not found", At(parts, 2), kFmtFindBackward, 1, 0},
        {"forward from after it: not found", At(parts, 4), 0, 1, At(parts, 5)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(parts, r.dwStart);
        EXPECT_EQ(FmtFindCodeAcrossSubdocs(awWanted, r.bFlags), r.iWant);
        EXPECT_EQ(EngTextCursorOffset(), r.dwEnd);
    }
}

// Leaving a sub-document goes by its kind to the box or table layer, or finds a note's
// reference; the error of a failed step is passed on, and every path returns to the saved
// position. The table layer's step commits the cell being edited in the text left (here a record
// the commit drops, as one with its row unset).
TEST_F(FormatCmds, LeavingASubdocumentGoesByItsKind)
{
    struct ROW {
        const char* name;
        WORD wKind;
        int iBox;
        bool fBoxLeave;          // the box layer's leave runs
        bool fCellCommitted;     // the table layer's commit runs
        int iWant;
    };
    const ROW rows[] = {
        {"a box's content", 12, 0, true, false, 0},
        {"a box's content the box layer cannot leave", 12, 7, true, false, 7},
        {"a box's text", 10, 0, false, true, 0},
        {"a table's text", 11, 0, false, true, 0},
        {"a header", 3, 7, false, false, 0},
        {"a note", 1, 7, false, false, 0},
    };
    const BYTES ref = W(5331);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), ref, Ch("c")}, 0);
        g_eng.doc.wContextKind = r.wKind;
        g_boxLeaveSeams.iLeave = r.iBox;
        g_tblEditedCell = EDITEDCELL{};
        g_tblEditedCell.bKind = kTblEditedTableCell;
        EngSeamCallsClear();
        EXPECT_EQ(FmtLeaveSubdocument(), r.iWant);
        EXPECT_EQ(Called("BoxLeaveContent"), r.fBoxLeave);
        EXPECT_EQ(g_tblEditedCell.bKind == 0, r.fCellCommitted);
        if (r.wKind == 1) {
            EXPECT_EQ(EngCodePeek(), 5331) << "the note's reference is found";
        }
    }
    g_tblEditedCell = EDITEDCELL{};
    g_eng.doc.wContextKind = 0;
    g_boxLeaveSeams = BOXLEAVESEAMS{};
}

// After the code-run mark, the codes of a run that ask for what is in force are deleted, kept or
// recorded; codes that change something are passed, and the run ends at the first other code.
TEST_F(FormatCmds, RedundantCodesOfARunGoOrAreRecorded)
{
    const BYTES same = W(6356, 0, {1, 2, 3});       // the colour in force
    const BYTES other = W(6356, 0, {9, 9, 9});      // another colour
    const BYTES lang = W(7380, 0, {'e', 'n'});      // the language in force
    const BYTES high = F(0xFB, {1, 2, 3, 4});       // the highlight, open already
    const auto run = [&] { return Txt({same, other, lang, high, Ch("x"), same}); };
    struct ROW {
        const char* name;
        WORD wMark;
        int iKind;
        BYTE bValues;
        int iWant;
        BYTES after;
        size_t cRecorded;
    };
    const ROW rows[] = {
        {"without the mark nothing runs", 0, kFmtRedundantDelete, 0xFF, 0, run(), 0},
        {"deleted up to the first other code", kFmtRedundantRunMark, kFmtRedundantDelete, 0xFF, 3,
         Txt({other, Ch("x"), same}), 0},
        {"kept", kFmtRedundantRunMark, kFmtRedundantKeep, 0xFF, 3, run(), 0},
        {"recorded for the caller", kFmtRedundantRunMark, kFmtRedundantRecord, 0xFF, 3, run(), 3},
        {"the language not selected ends the run", kFmtRedundantRunMark, kFmtRedundantDelete, 0xEF, 1,
         Txt({other, lang, high, Ch("x"), same}), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith(run(), 0);
        g_fmt.settings.abTextColor[0] = 1;
        g_fmt.settings.abTextColor[1] = 2;
        g_fmt.settings.abTextColor[2] = 3;
        g_fmt.settings.abLanguage[0] = 'e';
        g_fmt.settings.abLanguage[1] = 'n';
        g_fmt.codeStack = FMTCODESTACK{};
        ASSERT_EQ(FmtCodeStackPush(kFmtStackHighlight, 0), 0);
        std::vector<DWORD> recorded;
        EXPECT_EQ(FmtRemoveRedundantCodes(r.wMark, r.iKind, r.bValues, &recorded), r.iWant);
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(EngTextCursorOffset(), 0u) << "the cursor comes back to the run's start";
        EXPECT_EQ(recorded.size(), r.cRecorded);
        if (r.cRecorded == 3) {
            EXPECT_EQ(recorded[0], 0u);
            EXPECT_EQ(recorded[1], DWORD(same.size() + other.size()));
        }
    }
    g_fmt.codeStack = FMTCODESTACK{};
}

}  // namespace
