// windowfollow_test.cpp: the window follows the insertion point that the keyboard's moves take
// out of it, scrolling only as far as shows the line, and leaves a view that shows it alone.
#include "e2etest.h"

#include "format/state/refresh.h"

#include <string>

namespace {

class WindowFollow : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += "Line " + std::to_string(i) + "|";
        ASSERT_EQ(Typed(text.c_str()), 0);
        FormatDocument();
    }
    // The insertion point's line, top and bottom in the view's measure.
    static void CaretLine(LONG* plTop, LONG* plBottom)
    {
        LONG x = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, plTop, &dwPlacement);
        *plBottom = *plTop + LOWORD(dwPlacement);
    }
};

TEST_F(WindowFollow, LineMovesPastEitherEdgeOfTheWindowBringTheLineIn)
{
    E2EScrollingView scrolling;
    VIEWSTATE& view = scrolling.View();
    ASSERT_EQ(Command("PosDocTop"), 0);
    view.lTopPos = 0;
    LONG lTop = 0, lBottom = 0;
    int cMovesSeen = 0;
    for (int i = 0; i < 45; ++i) {
        ASSERT_EQ(Command("MoveDown"), 0);
        CaretLine(&lTop, &lBottom);
        EXPECT_GE(lTop, view.lTopPos) << "after move " << i;
        EXPECT_LE(lBottom, view.lTopPos + view.lVisibleHeight) << "after move " << i;
        cMovesSeen += view.lTopPos > 0 ? 1 : 0;
    }
    EXPECT_GT(cMovesSeen, 0) << "the moves went past the window's first height";
    const LONG lScrolled = view.lTopPos;
    ASSERT_EQ(Command("MoveUp"), 0);
    EXPECT_EQ(view.lTopPos, lScrolled) << "a line that shows does not scroll the window";
    for (int i = 0; i < 44; ++i) {
        ASSERT_EQ(Command("MoveUp"), 0);
        CaretLine(&lTop, &lBottom);
        EXPECT_GE(lTop, view.lTopPos) << "up, after move " << i;
        EXPECT_LE(lBottom, view.lTopPos + view.lVisibleHeight) << "up, after move " << i;
    }
}

}  // namespace
