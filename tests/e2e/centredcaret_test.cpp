// centredcaret_test.cpp: on a line aligned by a centre or flush-right code, typed in the started
// program, the caret stands where the text is drawn, at the line's end and after the insertion
// point moved into the line; the line is drawn where it was after the move, and the seek along
// it that a click on its text makes stops between the characters there. Text typed into the
// line and deleted from it again keeps it aligned as the same text typed fresh is.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/lineseek.h"
#include "engine/textstore.h"
#include "format/state/refresh.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct AlignedLineCase {
    const char* name;
    WORD wCommand;      // the command that writes the aligning code
    bool bLineAfter;    // a line typed after it (else the aligned line is the text's last)
};

class CentredCaret : public StartedPane, public ::testing::WithParamInterface<AlignedLineCase> {
protected:
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    POINT Caret()
    {
        Idle();
        UpdateWindow(Pane());
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // The left and right ends of the dark pixels unlike the pane before the typing in the row
    // band of 12 pixels from y (the page frame and guides were there before); -1 on the right
    // when there are none.
    std::pair<int, int> InkAt(int y0, const std::vector<COLORREF>& before)
    {
        RECT rc{};
        GetClientRect(Pane(), &rc);
        const std::vector<COLORREF> px = E2EPanePixels(Pane());
        if (px.size() != before.size())
            return {rc.right, -1};
        int xLeft = rc.right, xRight = -1;
        for (int y = std::max<int>(0, y0); y < std::min<int>(rc.bottom, y0 + 12); ++y) {
            for (int x = 0; x < rc.right; ++x) {
                const size_t i = size_t(y) * size_t(rc.right) + size_t(x);
                const COLORREF c = px[i];
                if (c != before[i] && GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) {
                    xLeft = std::min(xLeft, x);
                    xRight = std::max(xRight, x);
                }
            }
        }
        return {xLeft, xRight};
    }
};

// Before, with the insertion point moved to the line's start the caret stood where the run's
// text would start without its alignment (at the line's left for a line before others, at the
// middle of the last line), a click on the text found the characters there, and the last line
// was drawn again from its middle: the layout that stops at the insertion point had settled the
// run with none of its text and written that into the code the line is drawn from.
TEST_P(CentredCaret, TheCaretStandsWhereTheAlignedTextIsDrawn)
{
    const AlignedLineCase& c = GetParam();
    ASSERT_NE(Pane(), nullptr);
    CQMToken code(c.wCommand);
    (void)code.Send();
    Idle();
    (void)Caret();
    const std::vector<COLORREF> before = E2EPanePixels(Pane());
    InputTypeText("Hello world");
    Idle();
    if (c.bLineAfter) {
        Press(VK_RETURN);
        InputTypeText("next");
        Idle();
        Press(VK_UP);
        Press(VK_END);
    }
    const POINT ptEnd = Caret();
    const auto ink = InkAt(ptEnd.y, before);
    ASSERT_GE(ink.second, 0) << "the text is drawn in the caret's row";
    ASSERT_GT(ink.first, 400) << "the text is aligned away from the left margin";
    EXPECT_LE(std::abs(ptEnd.x - ink.second), 3)
        << "after the last character: caret " << ptEnd.x << ", ink " << ink.first << " to " << ink.second;

    Press(VK_HOME);
    const POINT ptStart = Caret();
    EXPECT_EQ(ptStart.y, ptEnd.y);
    EXPECT_LE(std::abs(ptStart.x - ink.first), 3)
        << "before the first character: caret " << ptStart.x << ", ink from " << ink.first;
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    const POINT ptInside = Caret();
    const DWORD dwInside = EngTextCursorOffset();
    EXPECT_GT(ptInside.x, ink.first + 3) << "after \"He\" inside the text";
    EXPECT_LT(ptInside.x, ink.first + (ink.second - ink.first) / 2) << "after \"He\" in the text's first half";

    // Drawn afresh with the insertion point inside the line, the line stands where it was.
    (void)E2EPaneRepainted(Pane(), false);
    const auto inkAfter = InkAt(ptEnd.y, before);
    EXPECT_LE(std::abs(inkAfter.first - ink.first), 1) << "drawn from " << inkAfter.first << ", was " << ink.first;
    EXPECT_LE(std::abs(inkAfter.second - ink.second), 1) << "drawn to " << inkAfter.second << ", was " << ink.second;

    // The seek along the line that a click on the text makes, to the place between "He" and
    // "llo", finds it.
    LONG xInside = 0, yInside = 0;
    DWORD dwPlacement = 0;
    FmtRefreshCaret();
    FmtCaretPosition(&xInside, &yInside, &dwPlacement);
    ASSERT_EQ(EngTextCursorOffset(), dwInside);
    Press(VK_HOME);
    (void)EngGotoLineX(xInside);
    EXPECT_EQ(EngTextCursorOffset(), dwInside) << "the seek stops between \"He\" and \"llo\"";
    FmtRefreshCaret();
    const POINT ptClicked = Caret();
    EXPECT_LE(std::abs(ptClicked.x - ptInside.x), 1) << "and the caret stands there";
}

// The aligned line typed into in the middle ("XXXX" between "Hello" and " world") stands where
// the same text typed fresh stands, and with the four characters taken away again with Backspace
// where it stood before. Before, the keystroke left the reformat range behind the line, so the
// line was only replayed: it grew to the right of its old place, and after the Backspaces it
// stood some pixels left of it.
TEST_P(CentredCaret, TypingInsideTheLineKeepsItAligned)
{
    const AlignedLineCase& c = GetParam();
    ASSERT_NE(Pane(), nullptr);
    // The aligned line with text typed into it: a line above it (inside a paragraph of several
    // lines when another follows), the code, the text, a line after it when the case has one;
    // the insertion point ends at the aligned line's end. Answers the pane before the typing.
    const auto typeLine = [&](const char* pszText) {
        Idle();
        (void)Caret();
        std::vector<COLORREF> before = E2EPanePixels(Pane());
        if (c.bLineAfter) {
            InputTypeText("above");
            Idle();
            Press(VK_RETURN);
        }
        CQMToken code(c.wCommand);
        (void)code.Send();
        Idle();
        InputTypeText(pszText);
        Idle();
        if (c.bLineAfter) {
            Press(VK_RETURN);
            InputTypeText("next");
            Idle();
            Press(VK_UP);
            Press(VK_END);
        }
        return before;
    };
    const auto inkOfLine = [&](const std::vector<COLORREF>& before) {
        (void)E2EPaneRepainted(Pane(), false);
        return InkAt(Caret().y, before);
    };

    const std::vector<COLORREF> beforeFresh = typeLine("HelloXXXX world");
    const auto inkFresh = inkOfLine(beforeFresh);
    ASSERT_GE(inkFresh.second, 0) << "the fresh text is drawn in the caret's row";
    TearDown();
    SetUp();
    ASSERT_NE(Pane(), nullptr);

    const std::vector<COLORREF> before = typeLine("Hello world");
    const auto inkTyped = inkOfLine(before);
    ASSERT_GE(inkTyped.second, 0) << "the text is drawn in the caret's row";
    ASSERT_GT(inkTyped.first, 400) << "the text is aligned away from the left margin";
    Press(VK_HOME);
    for (int i = 0; i < 5; ++i)
        Press(VK_RIGHT);
    InputTypeText("XXXX");
    Idle();
    const POINT ptAfterXs = Caret();
    const auto inkEdited = InkAt(ptAfterXs.y, before);
    EXPECT_LE(std::abs(inkEdited.first - inkFresh.first), 1)
        << "typed into, drawn from " << inkEdited.first << ", typed fresh from " << inkFresh.first;
    EXPECT_LE(std::abs(inkEdited.second - inkFresh.second), 1)
        << "typed into, drawn to " << inkEdited.second << ", typed fresh to " << inkFresh.second;
    const auto inkEditedRepaint = inkOfLine(before);
    EXPECT_LE(std::abs(inkEditedRepaint.first - inkFresh.first), 1)
        << "typed into and repainted, drawn from " << inkEditedRepaint.first << ", typed fresh from " << inkFresh.first;
    EXPECT_GT(ptAfterXs.x, inkEdited.first) << "the caret stands inside the text";
    EXPECT_LT(ptAfterXs.x, inkEdited.second) << "the caret stands inside the text";

    for (int i = 0; i < 4; ++i)
        Press(VK_BACK);
    const auto inkBack = InkAt(Caret().y, before);
    EXPECT_LE(std::abs(inkBack.first - inkTyped.first), 1)
        << "typed into and taken out again, drawn from " << inkBack.first << ", was " << inkTyped.first;
    EXPECT_LE(std::abs(inkBack.second - inkTyped.second), 1)
        << "typed into and taken out again, drawn to " << inkBack.second << ", was " << inkTyped.second;
    const auto inkBackRepaint = inkOfLine(before);
    EXPECT_LE(std::abs(inkBackRepaint.first - inkTyped.first), 1)
        << "taken out again and repainted, drawn from " << inkBackRepaint.first << ", was " << inkTyped.first;
}

INSTANTIATE_TEST_SUITE_P(,
                         CentredCaret,
                         ::testing::Values(AlignedLineCase{"CentredLastLine", kCmdCenter, false},
                                           AlignedLineCase{"CentredLineBeforeAnother", kCmdCenter, true},
                                           AlignedLineCase{"FlushRightLastLine", kCmdFlushRight, false},
                                           AlignedLineCase{"FlushRightLineBeforeAnother", kCmdFlushRight, true}),
                         [](const ::testing::TestParamInfo<AlignedLineCase>& info) { return info.param.name; });

}  // namespace
