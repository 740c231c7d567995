// guidelineextent_test.cpp: how far down the document window a vertical guideline's line runs in
// the started program: over the lines about the insertion point that keep the margin the drag
// moves, from the first one's top to the last one's bottom, on the insertion point's page.
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "frame/ruler/markerdrag.h"
#include "platform/win/caret.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GuideLineExtent : public DocFrameFixture {
protected:
    // Two short paragraphs at the page's left margin, then from a left margin of 2 inches on three
    // more; the insertion point ends on the last line, which keeps the 2-inch margin.
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_hView = pInfo->view->hWnd;
        ASSERT_EQ(TestTypeText("First.|Second.|"), 0);
        ASSERT_EQ(TestSendCommand("MarginLeft", {2400}), 0);
        ASSERT_EQ(TestTypeText("Third.|Fourth.|Fifth."), 0);
        Drain();
    }
    void TearDown() override
    {
        g_vwMouse.dragKind = 0;
        DocFrameFixture::TearDown();
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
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
