// rangetest.h: the fixture of the deletion tests: a current text built from codes, a prefix
// area for packets, markers placed by text offset, and the stand-ins' answers fresh for every
// test.
#pragma once

#include "engine/steptest.h"
#include "engine/undotest.h"

#include "format/editnotes.h"
#include "core/appservices.h"
#include "core/optlibs.h"
#include "display/docviews.h"
#include "display/dspseams.h"
#include "docwnd/seams.h"
#include "engine/pairdelete.h"
#include "objects/language.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/library.h"
#include "sgml/seams.h"
#include "support/fakeproofwell.h"

#include <vector>

class RangeTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        UseProofwell(false);
        g_edt = EDTSTATE{};
        g_dspDrag = DSPDRAGSTATE{};
        g_eng.redraw.flags = 0;
        g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 0;
        g_eng.redraw.redrawFirstState = LINESTATE{};
        g_sgcSeams = SGCSEAMS{};
        g_vwSeams = VWSEAMS{};
        g_lngHooks = LNGHOOKS{};
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
    }
    void TearDown() override
    {
        EngUndoBufferFree();
        EngPairTableFree();
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        m_pArea = nullptr;
        UseProofwell(false);
        StepTest::TearDown();
    }

    // The writing-tools library of the document's language is there (a fake module that accepts
    // every request) or not: the word-space clean-up runs only when it is.
    static void UseProofwell(bool bThere) { TestUseProofwell(bThere); }

    // A packet under the id with one use and its first data byte.
    void Packet(DWORD dwId, BYTE bFirst = 0)
    {
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, 40, 0, 4), dwId);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, &bFirst, 1), 1);
    }
    // A variable-length code listing packet ids.
    static BYTES VI(WORD wCode, std::vector<WORD> ids, BYTES data = {}, BYTE bFlags = 0)
    {
        VARCODEDEF def{BYTE(wCode & 0xFF), BYTE(wCode >> 8), BYTE(bFlags | kVarFlagHasIds)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.empty() ? nullptr : data.data();
        def.cbData = UINT(data.size());
        BYTES v = EngVarCodeMake(def);
        EXPECT_FALSE(v.empty());
        return v;
    }
    // Moves the cursor raw to a text offset.
    static void GoTo(DWORD dwOffset)
    {
        const DWORD c = EngTextCursorOffset();
        if (dwOffset > c)
            EngTextMoveForwardLong(LONG(dwOffset - c));
        else
            EngTextMoveBackLong(LONG(c - dwOffset));
    }
    // A marker at a text offset; the cursor comes back.
    static BYTE MarkAt(DWORD dwOffset)
    {
        const DWORD c = EngTextCursorOffset();
        GoTo(dwOffset);
        const BYTE h = EngMarkSave();
        GoTo(c);
        return h;
    }
    // The text offset of a marker.
    static DWORD MarkOffset(BYTE h)
    {
        const ENGMARK* p = EngMarkSlot(h);
        EXPECT_NE(p, nullptr);
        return p == nullptr ? 0 : EngTextLength() - p->dwDist;
    }
    // The first single-byte break code that is a table break; 0 when there is none.
    static BYTE FirstTableBreak()
    {
        for (WORD w = kCodeBreakFirst; w <= kCodeHardReturn; ++w)
            if (EngIsNotTableBreak(w) == 0)
                return BYTE(w);
        return 0;
    }
    // The stream of the deletion buffer's slot i, decoded.
    static std::vector<UNDOITEM> Stream(int i = 0) { return UndoSlotItems(g_eng.undo.aSlots[i]); }

    PFXAREA* m_pArea = nullptr;
};
