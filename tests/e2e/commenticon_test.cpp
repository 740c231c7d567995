// commenticon_test.cpp: the margin icon of a comment in the started program's page view, as the
// user meets it: a click on the icon opens the comment's balloon over the text.
#include "e2e/startedpane.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "docwnd/comments.h"
#include "docwnd/mouse.h"
#include "engine/comments.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

namespace {

class CommentIcon : public StartedPane {};

TEST_F(CommentIcon, ClickOnTheMarginIconOpensTheCommentsBalloon)
{
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdViewPage, 0);   // View > Page
    Idle();
    InputTypeText("Words of the line");
    Idle();
    ASSERT_EQ(TestSendCommand("CommentCreate"), 0);
    InputTypeText("My remark");
    Idle();
    CQMToken close(kVwCmdCommentClose);
    ASSERT_EQ(close.Send(), 0);
    Idle();
    ASSERT_EQ(g_vwObjBalloon.pBalloon, nullptr);
    // The comment's line is the caret's: its icon stands at the line's right end.
    POINT ptCaret{};
    ASSERT_TRUE(GetCaretPos(&ptCaret));
    const LONG y = ptCaret.y + 6;
    LONG xIcon = -1;
    for (LONG x = PaneWidth() - 1; x > ptCaret.x && xIcon < 0; --x) {
        const CVwHitList hits(DWORD(MAKELONG(x, y)));
        if (hits.Has(kEngCommentCode))
            xIcon = x;
    }
    ASSERT_GT(xIcon, 0) << "no point of the line's row hits the comment's icon";
    const LPARAM at = MAKELPARAM(xIcon, y);
    SendMessageA(Pane(), WM_MOUSEMOVE, 0, at);
    SendMessageA(Pane(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(Pane(), WM_LBUTTONUP, 0, at);
    Idle();
    EXPECT_NE(g_vwObjBalloon.pBalloon, nullptr) << "the click on the icon opened nothing";
    EXPECT_NE(g_vwObjBalloon.wPacket, 0) << "the balloon holds no comment";
    EXPECT_EQ(WORD(g_vwObjBalloon.cells[0].GetValue()), kEngCommentCode);
    // The next click shows the caret again, which closes the balloon.
    const LPARAM inText = MAKELPARAM(ptCaret.x, y);
    SendMessageA(Pane(), WM_LBUTTONDOWN, MK_LBUTTON, inText);
    SendMessageA(Pane(), WM_LBUTTONUP, 0, inText);
    Idle();
    EXPECT_EQ(g_vwObjBalloon.pBalloon, nullptr) << "the balloon stays open after the next click";
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnObjectWindow, 0);
}

} // namespace
