// linetest.h: the line tests' fixture: the formatting fixture with the document's display lists
// made, a current page record of known width and margins, and the first line record current.
#pragma once

#include "../state/steptest.h"

#include "display/lines/dsplists.h"
#include "docwnd/fmtviewseams.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "engine/reclists.h"

class LineTest : public StepTest {
protected:
    static constexpr WORD kPageWidth = 10200;

    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(List(kDspListPages), 0));
        pPage->pageWidth = kPageWidth;
        pPage->minLeftMargin = 300;
        pPage->minRightMargin = 300;
        pPage->bodyOffset = 1200;
        EngListSeek(List(kDspListLines), 0);
        g_vwFmtSeams = VWFMTSEAMS{};
        g_fmt.settings.dwLineSpacing = 0x10000;
        g_fmt.settings.dwParaSpacing = 0x10000;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        StepTest::TearDown();
    }
    // The border extents the line steps read as insets: the column border's top, and the
    // paragraph border's top, inside and bottom.
    static void BorderInsets(WORD wSpacing, WORD wFirst, WORD wSecond, WORD wLast)
    {
        g_fmt.columnBorderExtents[2] = wSpacing;
        g_fmt.paragraphBorderExtents[2] = wFirst;
        g_fmt.paragraphBorderExtents[4] = wSecond;
        g_fmt.paragraphBorderExtents[3] = wLast;
    }
    static DAMLIST* List(UINT i) { return &g_eng.doc.aLists[i]; }
    static DSPPAGE* Page() { return static_cast<DSPPAGE*>(EngListRecord(List(kDspListPages), 0)); }
    // Marks line records iFirst to iLast as finished lines of an earlier layout (what a layout
    // stores); the current record stays current.
    static void MarkLaidOut(DWORD iFirst, DWORD iLast)
    {
        DAMLIST* l = List(kDspListLines);
        const bool fHadCurrent = l->pCurrent != nullptr;
        const DWORD iHere = l->iCurrent;
        for (DWORD i = iFirst; i <= iLast; ++i)
            static_cast<DSPLINE*>(EngListSeek(l, i))->extraFlags3 |= kDx3LaidOut;
        if (fHadCurrent)
            EngListSeek(l, iHere);
    }
    template <class T>
    static const T& Rec(UINT iList, DWORD i)
    {
        const void* p = EngListRecord(List(iList), i);
        EXPECT_NE(p, nullptr) << "list " << iList << " record " << i;
        return *static_cast<const T*>(p);
    }
};
