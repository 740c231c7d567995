// marginguidedrag_test.cpp: the document window's guidelines in the started program. The page's
// margins set with the pointer: in page view, zoomed to the full page, a press on the bottom
// margin's guideline and a drag of it up by 40 pixels makes the bottom margin larger by as much
// (to the ruler's grid), and the page's body ends that much higher; a drag of the top margin's
// guideline down does the same at the top. And how far down the window a vertical guideline's
// line runs: over the lines about the insertion point that keep the margin the drag moves.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "docwnd/guidestate.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "core/settingreaders.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "format/breaks/linemeasure.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/caret.h"
#include "support/namedcommands.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr WORD kGuideDragCmdFooterA = 0x00D1;   // the first footer's command (1: make it)

// A blank document in a maximised frame of the started program, and its document window's view.
class DocGuideWindow : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        BeforeOpening();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_pView = pInfo->view;
        m_hView = m_pView->hWnd;
    }
    void TearDown() override
    {
        g_vwGuideState = VWGUIDESTATE{};
        g_vwMouse.dragKind = 0;
        DocFrameFixture::TearDown();
    }

    // What a fixture changes in the started program before its window opens.
    virtual void BeforeOpening() {}

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    VIEWSTATE* m_pView = nullptr;
};

class MarginGuideDrag : public DocGuideWindow {
protected:
    void SetUp() override
    {
        DocGuideWindow::SetUp();
        ASSERT_EQ(TestTypeText("A line of text.|Another line.|"), 0);
        Choose(kCmdViewPage);
        Choose(kCmdPageZoomFull);
        ASSERT_NE(m_pView->bGuides & kVwGuideMargins, 0) << "the margin guidelines show";
    }
    void Choose(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Drain();
    }
    static DSPPAGE FirstPage()
    {
        DSPPAGE page{};
        (void)DAMcopy(&g_dsp.pDspLists->list[kDspListPages], 0, &page);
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
    // A press at (xFrom, yFrom), moves in steps of 4 pixels to (xTo, yTo), and the release there.
    void DragLine(LONG xFrom, LONG yFrom, LONG xTo, LONG yTo)
    {
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xFrom, yFrom));
        const LONG n = std::max(std::labs(xTo - xFrom), std::labs(yTo - yFrom)) / 4;
        for (LONG i = 1; i < n; ++i)
            SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON,
                         MAKELPARAM(xFrom + (xTo - xFrom) * i / n, yFrom + (yTo - yFrom) * i / n));
        SendMessageA(m_hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xTo, yTo));
        SendMessageA(m_hView, WM_LBUTTONUP, 0, MAKELPARAM(xTo, yTo));
        Drain();
    }
    void Drag(LONG x, LONG yFrom, LONG yTo) { DragLine(x, yFrom, x, yTo); }
    void DragAcross(LONG y, LONG xFrom, LONG xTo) { DragLine(xFrom, y, xTo, y); }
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

// A footer's guideline (the margin guidelines off, so the body's bottom is the footer's line)
// dragged 30 pixels up: the press takes the footer's line as G2, the separation between the body
// and the footer grows by the distance dragged (to the ruler's grid), and the body ends that much
// higher at once.
TEST_F(MarginGuideDrag, DraggingTheFooterGuidelineUpWidensItsSeparation)
{
    ASSERT_EQ(TestSendCommandNumber(kGuideDragCmdFooterA, {1}), 0);
    ASSERT_EQ(TestTypeText("Footer words"), 0);
    ASSERT_EQ(TestSendCommand("SubstructureExit"), 0);
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    Drain();
    m_pView->bGuides = BYTE(m_pView->bGuides & ~kVwGuideMargins);
    ASSERT_NE(m_pView->bGuides & kVwGuideHeaders, 0);
    const DSPPAGE before = FirstPage();
    ASSERT_EQ(before.areaIds[kDpAreaFooterA] & kDpAreaNoneBit, 0) << "the page has its footer";
    const LONG yLine = RowOf(DspPageTop(before) + before.bodyBottom);
    Drag(PageMiddleColumn(), yLine, yLine - 30);
    EXPECT_EQ(g_vwGuideState.lGuide2, DspPageTop(before) + before.bodyBottom) << "G2: the footer's line";
    const DSPPAGE after = FirstPage();
    EXPECT_NEAR(LONG(before.bodyBottom) - LONG(after.bodyBottom), 30 * RatioV(), 2 * RatioV() + 100);
    EXPECT_EQ(after.bodyOffset, before.bodyOffset) << "the body's top stays";
}

// With a footer and both kinds of guidelines shown (as a new window shows them), the footer's
// line (the body's bottom) and the bottom margin's line (the footer zone's bottom) are two lines:
// each drag changes its own setting. A press on the footer's line used to take the bottom
// margin, whose drag then set the margin from the footer's place (the footer's height and its
// separation added to the margin at once).
TEST_F(MarginGuideDrag, WithAFooterTheFooterAndTheBottomMarginLinesDragTheirOwnSettings)
{
    ASSERT_EQ(TestSendCommandNumber(kGuideDragCmdFooterA, {1}), 0);
    ASSERT_EQ(TestTypeText("Footer words"), 0);
    ASSERT_EQ(TestSendCommand("SubstructureExit"), 0);
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    Drain();
    ASSERT_NE(m_pView->bGuides & kVwGuideMargins, 0);
    ASSERT_NE(m_pView->bGuides & kVwGuideHeaders, 0);
    const DSPPAGE before = FirstPage();
    ASSERT_EQ(before.areaIds[kDpAreaFooterA] & kDpAreaNoneBit, 0) << "the page has its footer";
    const LONG lMarginLine = DspPageHeight(before) - before.bottomAreaHeight;
    ASSERT_GT(RowOf(DspPageTop(before) + lMarginLine) - RowOf(DspPageTop(before) + before.bodyBottom), 8)
        << "the footer lies between the two lines";

    // The footer's line up by 30 pixels: the separation widens, the margin stays.
    const LONG yFooter = RowOf(DspPageTop(before) + before.bodyBottom);
    Drag(PageMiddleColumn(), yFooter, yFooter - 30);
    const DSPPAGE afterFooter = FirstPage();
    EXPECT_EQ(afterFooter.bottomAreaHeight, before.bottomAreaHeight) << "the bottom margin stays";
    EXPECT_NEAR(LONG(before.bodyBottom) - LONG(afterFooter.bodyBottom), 30 * RatioV(), 2 * RatioV() + 100)
        << "the body ends higher by the distance dragged";

    // The bottom margin's line up by 20 pixels: the margin grows by as much.
    const LONG yMargin = RowOf(DspPageTop(afterFooter) + DspPageHeight(afterFooter) - afterFooter.bottomAreaHeight);
    Drag(PageMiddleColumn(), yMargin, yMargin - 20);
    const DSPPAGE afterMargin = FirstPage();
    EXPECT_NEAR(LONG(afterMargin.bottomAreaHeight) - LONG(afterFooter.bottomAreaHeight), 20 * RatioV(),
                2 * RatioV() + 100)
        << "the margin grew by the distance dragged";
}

// A window without a ruler (new documents show none, as the user's setting asks) still drags its
// left margin's guideline: a press just left of the first line's margin and a drag 30 pixels to
// the right move the margin by as much. Before, such a drag never started.
class MarginGuideDragNoRuler : public MarginGuideDrag {
protected:
    void BeforeOpening() override { g_appEnvSettings.fRulerOnNew = 0; }
};

TEST_F(MarginGuideDragNoRuler, TheLeftMarginGuidelineDragsTheMargin)
{
    ASSERT_EQ(FrmGetDocWndInfo(m_hFrame)->rulerFrame, nullptr) << "the window has no ruler";
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    ASSERT_EQ(TestSendCommand("MarginLeft", {1200}), 0);
    Drain();
    const DSPPAGE page = FirstPage();
    DSPLINE line{};
    ASSERT_TRUE(DAMcopy(&g_dsp.pDspLists->list[kDspListLines], page.firstLine, &line));
    const LONG lMarginBefore = line.marginLeft;
    ASSERT_EQ(lMarginBefore, 1200);
    const LONG lPageLeft = m_pView->draw.pageLeft - m_pView->lLeftPos;
    const LONG xGuide = (lPageLeft + lMarginBefore) / RatioH() - 1;
    const LONG yLine = RowOf(DspPageTop(page) + page.bodyOffset + 60);
    DragAcross(yLine, xGuide, xGuide + 30);
    WORD wLeft = 0, wRight = 0;
    FmtMarginsAtCursor(&wLeft, &wRight);
    EXPECT_NEAR(LONG(wLeft) - lMarginBefore, 30 * RatioH(), 2 * RatioH() + 100)
        << "the margin moved by the distance dragged, to the ruler's grid";
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_EQ(FrmGetDocWndInfo(m_hFrame)->rulerFrame, nullptr) << "and no ruler was made for it";
}

class GuideLineExtent : public DocGuideWindow {
protected:
    // Two short paragraphs at the page's left margin, then from a left margin of 2 inches on three
    // more; the insertion point ends on the last line, which keeps the 2-inch margin.
    void SetUp() override
    {
        DocGuideWindow::SetUp();
        ASSERT_EQ(TestTypeText("First.|Second.|"), 0);
        ASSERT_EQ(TestSendCommand("MarginLeft", {2400}), 0);
        ASSERT_EQ(TestTypeText("Third.|Fourth.|Fifth."), 0);
        Drain();
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
};

// On the last line (left margin 2 inches) the left margin's run is the three lines that keep it:
// its top is the third paragraph's line, below the second's, and its bottom the last line's; the
// right margin is kept by every line, so its run starts with the first line. The guide line's
// stored extent is the run for the margin drags and nothing for the others.
TEST_F(GuideLineExtent, TheLineRunsOverTheLinesThatKeepTheDraggedMargin)
{
    const POINT ptFifth = Caret();
    ASSERT_EQ(TestSendCommand("PosLineUp"), 0);
    ASSERT_EQ(TestSendCommand("PosLineUp"), 0);
    const POINT ptThird = Caret();
    ASSERT_EQ(TestSendCommand("PosLineUp"), 0);
    const POINT ptSecond = Caret();
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    const POINT ptFirst = Caret();
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    ASSERT_EQ(Caret().y, ptFifth.y);
    ASSERT_LT(ptFirst.y, ptSecond.y);
    ASSERT_LT(ptSecond.y, ptThird.y);
    ASSERT_LT(ptThird.y, ptFifth.y);
    const LONG lLineRows = ptThird.y - ptSecond.y;   // one line of this text, in rows

    LONG lCached = -1;
    const LONG yLeftTop = FrmParagraphTopY(kRulerEndLeftMargin, -7, &lCached);
    EXPECT_EQ(lCached, yLeftTop) << "the answer is also cached";
    const LONG yLeftBottom = FrmParagraphBottomY(kRulerEndLeftMargin, -7, nullptr);
    const LONG yRightTop = FrmParagraphTopY(kRulerEndRightMargin, -7, nullptr);
    const LONG yColumnTop = FrmParagraphTopY(kRulerEndColumn, -7, nullptr);
    // The run's top lies between the second line and the third, at most a line above the third's
    // caret; its bottom below the last line's caret, within a line of it.
    EXPECT_GT(yLeftTop, ptSecond.y);
    EXPECT_LE(yLeftTop, ptThird.y);
    EXPECT_GT(yLeftBottom, ptFifth.y);
    EXPECT_LE(yLeftBottom, ptFifth.y + lLineRows + 1);
    EXPECT_LE(yRightTop, ptFirst.y) << "every line keeps the right margin";
    EXPECT_EQ(yColumnTop, yLeftTop) << "a column's edges are both margins: the left one ends the run";

    RECT rc{};
    GetClientRect(m_hView, &rc);
    const struct {
        const char* name;
        WORD wKind;
        LONG yTop, yBottom;
    } rows[] = {
        {"left margin: the run that keeps it", kVwDragLeftMargin, yLeftTop, yLeftBottom},
        {"right margin: from the first line", kVwDragRightMargin, std::max<LONG>(0, yRightTop), yLeftBottom},
        {"a top margin drag draws no vertical line", kVwDragTopMargin, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_frmRulerDrag.yGuideTop = g_frmRulerDrag.yGuideBottom = 99;
        g_vwMouse.dragKind = row.wKind;
        FrmGuideLineExtent(m_hView, nullptr, 0);
        EXPECT_EQ(g_frmRulerDrag.yGuideTop, row.yTop);
        EXPECT_EQ(g_frmRulerDrag.yGuideBottom, std::min<LONG>(row.yBottom, rc.bottom));
    }
}

}  // namespace
