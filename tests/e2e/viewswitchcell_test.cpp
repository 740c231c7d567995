// viewswitchcell_test.cpp: a view switch with the insertion point in a table cell leaves the
// caret where the insertion point is, after the cell's text, as a move there and back does; it
// was drawn at the margin of the line below the table (the switch laid the whole text out again
// and the caret was placed from the last line laid out).
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "frame/docwndinfo.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

namespace {

class ViewSwitchInCell : public DocFrameFixture {};

TEST_F(ViewSwitchInCell, TheCaretStaysAfterTheCellsText)
{
    const HWND hFrame = OpenMaximisedFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_EQ(TestTypeText("Before the table.|"), 0);
    ASSERT_EQ(TestSendCommand("TableCreate", {3, 2}), 0);
    ASSERT_EQ(TestTypeText("A1"), 0);
    Drain();
    for (const WORD wView : {kCmdViewDraft, kCmdViewPage}) {
        SCOPED_TRACE(wView == kCmdViewDraft ? "draft" : "page");
        SendMessageA(g_hWndMain, WM_COMMAND, wView, 0);
        Drain();
        const VIEWSTATE* pView = pInfo->view;
        ASSERT_NE(pView, nullptr);
        const LONG x = pView->lCaretX;
        const LONG y = pView->lCaretY;
        ASSERT_EQ(TestSendCommandNumber(kCmdPosCharPrevious), 0);
        ASSERT_EQ(TestSendCommandNumber(kCmdPosCharNext), 0);
        Drain();
        EXPECT_EQ(pView->lCaretX, x);
        EXPECT_EQ(pView->lCaretY, y);
    }
}

}  // namespace
