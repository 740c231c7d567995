// marginguidedrag_test.cpp: the page's bottom margin set with the pointer in the started program:
// in page view, zoomed to the full page, a press on the bottom margin's guideline and a drag of it
// up by 40 pixels makes the bottom margin larger by as much (to the ruler's grid), and the page's
// body ends that much higher; a drag of the top margin's guideline down does the same at the top.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "docwnd/guidestate.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/rulercommon.h"
#include "platform/maker/dam/dam.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MarginGuideDrag : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_pView = pInfo->view;
        m_hView = m_pView->hWnd;
        ASSERT_EQ(TestTypeText("A line of text.|Another line.|"), 0);
        Choose(kCmdViewPage);
        Choose(kCmdPageZoomFull);
        ASSERT_NE(m_pView->bGuides & kVwGuideMargins, 0) << "the margin guidelines show";
    }
    void TearDown() override
    {
        g_vwGuideState = VWGUIDESTATE{};
        DocFrameFixture::TearDown();
    }
    void Choose(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Drain();
    }
    static DSPPAGE FirstPage()
    {
        DSPPAGE page{};
        (void)DAMcopy(&g_eng.pDspLists->list[kDspListPages], 0, &page);
        return page;
    }
    LONG RatioV() const { return m_pView->scaleV.wDen != 0 ? m_pView->scaleV.wDen : 1; }
    LONG RatioH() const { return m_pView->scaleH.wDen != 0 ? m_pView->scaleH.wDen : 1; }
    // The window row that shows a place of the page stack (document units down from its top).
    LONG RowOf(LONG lStack) const { return (lStack - m_pView->lTopPos + RatioV() / 2) / RatioV(); }
    // The window column in the middle of the first page.
    LONG PageMiddleColumn() const
    {
        const LONG lLeft = m_pView->wViewMode == kVwViewPage ? m_pView->draw.pageLeft - m_pView->lLeftPos : 0;
        return (lLeft + LONG(FirstPage().pageWidth) / 2) / RatioH();
    }
    // A press at (x, yFrom), a move in steps to yTo, and the release there.
    void Drag(LONG x, LONG yFrom, LONG yTo)
    {
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, yFrom));
        const LONG step = yTo > yFrom ? 4 : -4;
        for (LONG y = yFrom + step; (step > 0 ? y < yTo : y > yTo); y += step)
            SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, yTo));
        SendMessageA(m_hView, WM_LBUTTONUP, 0, MAKELPARAM(x, yTo));
        Drain();
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    VIEWSTATE* m_pView = nullptr;
};

// The bottom margin's guideline dragged 40 pixels up: the press takes the page under it, the
// margin grows by the distance dragged (to the grid) and the body's bottom moves up by as much.
TEST_F(MarginGuideDrag, DraggingTheBottomMarginGuidelineUpMakesTheMarginLarger)
{
    const DSPPAGE before = FirstPage();
    const LONG lPageTop = DspPageTop(before);
    const LONG lPageHeight = DspPageHeight(before);
    const LONG lMarginBefore = lPageHeight - before.bodyBottom;
    ASSERT_GT(lMarginBefore, 0);
    const LONG yLine = RowOf(lPageTop + before.bodyBottom);
    RECT rc{};
    GetClientRect(m_hView, &rc);
    ASSERT_GT(yLine, 40);
    ASSERT_LT(yLine, rc.bottom) << "the whole page shows";
    Drag(PageMiddleColumn(), yLine, yLine - 40);
    EXPECT_EQ(g_vwGuideState.lPageTop, lPageTop) << "the press took the page under it";
    EXPECT_EQ(g_vwGuideState.lPageHeight, lPageHeight);
    const DSPPAGE after = FirstPage();
    const LONG lMarginAfter = DspPageHeight(after) - after.bodyBottom;
    const LONG lDragged = 40 * RatioV();
    EXPECT_NEAR(lMarginAfter - lMarginBefore, lDragged, 2 * RatioV() + 100)
        << "the margin grew by the distance dragged, to the ruler's grid";
    EXPECT_EQ(lMarginAfter % 75 == 0 || lMarginAfter % 94 == 0, true) << "a grid place: " << lMarginAfter;
}

// The top margin's guideline dragged 30 pixels down: the body starts lower by as much, measured
// from the page's own top (not from the top of the page stack).
TEST_F(MarginGuideDrag, DraggingTheTopMarginGuidelineDownMakesTheMarginLarger)
{
    const DSPPAGE before = FirstPage();
    const LONG lPageTop = DspPageTop(before);
    const LONG yLine = RowOf(lPageTop + before.bodyOffset);
    ASSERT_GT(yLine, 0);
    Drag(PageMiddleColumn(), yLine, yLine + 30);
    const DSPPAGE after = FirstPage();
    EXPECT_NEAR(LONG(after.bodyOffset) - LONG(before.bodyOffset), 30 * RatioV(), 2 * RatioV() + 100);
    EXPECT_EQ(DspPageTop(after), lPageTop) << "the page stays where it stood";
}

// Each margin command takes effect on the page at once, the first one sent to a document too
// (its code goes in before the first line, and the reformat that meets it ends before any line
// end): a page laid out for the old margins until some later edit would show the old body.
TEST_F(MarginGuideDrag, EachMarginCommandLaysThePageOutAtOnce)
{
    const LONG lHeight = DspPageHeight(FirstPage());
    const struct {
        const char* name;
        const char* command;
        LONG lMargin;
        LONG lTop, lBottom;   // the body the page shows after it, 0: as it was
    } rows[] = {
        {"the first bottom margin", "MarginBottom", 1875, 0, lHeight - 1875},
        {"a second bottom margin", "MarginBottom", 2400, 0, lHeight - 2400},
        {"a top margin", "MarginTop", 1500, 1500, lHeight - 2400},
    };
    const LONG lTopBefore = FirstPage().bodyOffset;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(TestSendCommand(row.command, {row.lMargin}), 0);
        Drain();
        const DSPPAGE page = FirstPage();
        EXPECT_EQ(LONG(page.bodyOffset), row.lTop != 0 ? row.lTop : lTopBefore);
        EXPECT_EQ(LONG(page.bodyBottom), row.lBottom);
    }
}

}  // namespace
