// outlinedoctest.h: the fixture of the outline and level-style tests: a current text built from
// codes over a bound prefix area, with the formatter's state, the stand-ins' answers and their
// call record fresh for every test.
#pragma once

#include "engine/codetext.h"
#include "engine/texttest.h"

#include "format/editnotes.h"
#include "commands/seams.h"
#include "core/appservices.h"
#include "display/docviews.h"
#include "display/dspseams.h"
#include "docwnd/seams.h"
#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/pairdelete.h"
#include "engine/pfxcontext.h"
#include "engine/undostream.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"
#include "support/fakeproofwell.h"
#include "support/seamcalls.h"
#include "tools/proofhold.h"

#include <algorithm>
#include <string>
#include <vector>

// An outline definition code of a kind in the layout every reader takes: the kind in the flags
// byte, ten packet ids (the first wDefinition, the rest none), 40 data bytes.
inline BYTES OutlineDefCode(BYTE bKind, WORD wDefinition = 0)
{
    std::vector<WORD> ids(10, 0);
    ids[0] = wDefinition;
    const BYTES data(40, 0);
    VARCODEDEF def{0xD3, 0x0E, BYTE(kVarFlagHasIds | bKind)};
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

// The outline definition codes of the current text in order, each as its definition's packet id
// << 8 | 1 for a code that starts an outline (kind 0), 0 for one that continues it. The cursor
// stays.
inline std::vector<LONG> OutlineDefsInText()
{
    std::vector<LONG> v;
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    while (!EngTextCursorAtEnd()) {
        VARCODEVIEW c{};
        if (EngVarCodeAtCursor(&c) && c.bGroup == 0xD3 && c.bSubgroup == 0x0E)
            v.push_back(LONG(c.nIds != 0 ? WdsGetU16(c.pIds) : 0) << 8 | ((c.bFlags & 0x07) == 0 ? 1 : 0));
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return v;
}

// Formats the current text from its top to the end, as the laid-out lines before the cursor
// leave the formatter's state in the running program; the cursor ends at the end.
inline void FormatTextToEnd()
{
    FmtStateReset();
    EngTextMoveRawTo(0);
    for (int i = 0; i < 100000 && !EngTextCursorAtEnd(); ++i) {
        if (FmtCodeAdvance() == 0)
            break;
    }
}

class OutlineDocTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        EngSeamCallsClear();
        *PrfHoldRecord() = ENGHOLD{};
        TestUseProofwell(false);
        g_edt = EDTSTATE{};
        g_edtSeams = EDTSEAMS{};
        g_sgcSeams = SGCSEAMS{};
        g_vwSeams = VWSEAMS{};
        g_eng.redraw.flags = 0;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        EngUndoBufferFree();
        EngPairTableFree();
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        m_pArea = nullptr;
        TextTest::TearDown();
    }
    // A current text of the pieces with the cursor before piece iCursor.
    void Make(std::initializer_list<BYTES> parts, size_t iCursor) { MakeTextWith(Txt(parts), At(parts, iCursor)); }
    static DWORD Cursor() { return EngTextCursorOffset(); }
    static void GoTo(DWORD dwOffset) { EngTextMoveRawTo(dwOffset); }
    void ExpectText(std::initializer_list<BYTES> parts) { EXPECT_EQ(Text(), Txt(parts)); }
    // A variable-length code listing packet ids.
    static BYTES VI(WORD wCode, std::vector<WORD> ids, BYTES data = {})
    {
        VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), kVarFlagHasIds};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.empty() ? nullptr : data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    static int CountCalls(const char* pszName)
    {
        return int(std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                                 [pszName](const SEAMCALL& c) { return std::string(c.pszName) == pszName; }));
    }
    static LONG LastValue(const char* pszName) { return EngSeamLastValue(pszName); }

    PFXAREA* m_pArea = nullptr;
};
