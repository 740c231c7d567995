// movetest.h: the fixture of the cursor-move tests: the selection fixture's text with a current
// document, the movement settings fresh, and the commands sent through the product-command
// executor so that the goal column's carry bytes age between them.
#pragma once

#include "seltest.h"

#include "core/exec.h"
#include "core/settingreaders.h"
#include "docwnd/statusbox.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "engine/reformat.h"
#include "support/seamcalls.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "engine/pagefill.h"
#include "engine/reclists.h"
#include "display/lines/dsplists.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

// A cancel left over from an earlier operation, which the status handling clears when a new
// operation opens it.
inline void StatusArm()
{
    g_vwStatusBox = VWSTATUSBOX{};
    g_vwWnd.fStatusCancel = TRUE;
}
// Ends the status handling a command opened and the window lock it began. The main loop would
// end the lock once the command returned; a test that calls a command's routine directly must, or
// every later command is refused as the window stays locked.
inline void StatusEnd()
{
    g_vwWnd.fStatusCancel = FALSE;
    g_vwStatusBox = VWSTATUSBOX{};
    while (g_vwWnd.cWindowLock > 0)
        (void)CmdEndWindowLock();
}
// Whether the status handling opened since StatusArm; the window lock it began is ended.
inline bool StatusOpened()
{
    const bool bOpened = g_vwWnd.fStatusCancel == FALSE;
    StatusEnd();
    return bOpened;
}

// A hard return and a soft space.
inline constexpr BYTE kHrt = 0xCC;
inline constexpr BYTE kSp = 0x80;

class Moves : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_eng.fHorzMoveMemory = 0;
        g_eng.bPairedCodeState = 0;
        g_dsp.pView = nullptr;
        g_eng.hDocCurrent = &m_home;   // a current document whose block is g_eng.doc
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = nullptr;
        g_appEnvSettings.fOldStyleSelection = 0;
        g_eng.bMoveOptions = 0;
        g_dsp.pView = nullptr;
        Selection::TearDown();
    }
    // Makes m_scrollView current: a draft view 2000 wide and 1000 high at one unit a pixel over a
    // document 100000 deep, scrolled down to lTop, that scrolls through its own slot.
    VIEWSTATE& ScrollingView(LONG lTop)
    {
        m_scrollOps = VwViewOpsTemplate();
        m_scrollView = VIEWSTATE{};
        m_scrollView.ops = &m_scrollOps;
        m_scrollView.scaleH = m_scrollView.scaleV = m_scrollView.baseScaleH = m_scrollView.baseScaleV = VWSCALE{1, 1, 1};
        m_scrollView.wZoom = 100;
        m_scrollView.wViewMode = kVwViewDraft;
        m_scrollView.lVisibleWidth = m_scrollView.lDocWidth = 2000;
        m_scrollView.lVisibleHeight = 1000;
        m_scrollView.lDocHeight = 100000;
        m_scrollView.lTopPos = lTop;
        g_dsp.pView = &m_scrollView;
        return m_scrollView;
    }
    VIEWOPS m_scrollOps{};
    VIEWSTATE m_scrollView{};

    static int Exec(WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return TokExecProductCommand(&tok);
    }
    static bool SlideBack() { return (g_eng.bSlideFlags & kEngSlideBack) != 0; }
    DOCSTATE m_home{};
};

// A document laid out in its display lists, as the formatter lays out a document from the top:
// the first page set up as every later one is, every line kLaidLine high, the lines formatted
// to the end. The line records then carry the flags the moves read.
class LaidOutMoves : public Moves {
protected:
    static constexpr WORD kLaidLine = 600;

    void TearDown() override
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        Moves::TearDown();
    }
    // The text laid out from the top with lineFlags2 bLineFlags2 in force and lines sWidth wide
    // (0: the page's), the cursor then at dwCursor.
    void LayOut(std::initializer_list<BYTES> parts, DWORD dwCursor, BYTE bLineFlags2 = 0, SHORT sWidth = 0)
    {
        for (DAMLIST& l : g_eng.doc.aLists)
            DAMreset(&l);
        FmtStateReset();
        Make(parts, 0);
        ASSERT_EQ(EngInitDocLists(g_eng.doc.aLists, g_eng.doc.adwLockParams), 1);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&g_eng.doc.aLists[kDspListPages], 0));
        EngPageSetup(pPage, nullptr, 0, 0);
        EngListSeek(&g_eng.doc.aLists[kDspListLines], 0);
        g_fmt.settings.dwLineSpacing = 0x10000;
        g_fmt.settings.dwParaSpacing = 0x10000;
        g_fmt.settings.wLineHeight = kLaidLine;
        g_fmt.settings.sMarginAdjustRight = SHORT(-sWidth);
        g_fmt.vPos = WORD(pPage->bodyOffset);
        FmtSetLineLimits();
        g_fmt.pageState = kFmtPsPageBegun;
        g_fmt.lineFlags2 = bLineFlags2;
        for (int i = 0; i < 4000 && !EngTextCursorAtEnd(); ++i)
            FmtCodeAdvance();
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out";
        // Stepped back to the line, then measured forward from its start.
        MoveTo(dwCursor);
        (void)EngBackToLineStart();
        MoveTo(dwCursor);
        g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;   // no run of moves before
    }
};
