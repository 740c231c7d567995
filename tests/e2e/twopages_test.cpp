// twopages_test.cpp: the started program's two-page view as the user meets it, read from the page
// windows' own pixels: each page window shows its whole page, its text standing at the page's left
// margin with the caret where the text ends; a click puts the insertion point under the pointer;
// typing on past the pages shown brings up the next pair, and going back to the top the first.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"
#include "support/namedcommands.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/facingpages.h"
#include "engine/pagefind.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"
#include "platform/win/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kShort[] = "First paragraph is short.";
constexpr char kWrapping[] =
    "The second paragraph is long enough that it wraps onto a second line of the page because it keeps going "
    "on and on with words.";

// What a page window shows, caret hidden: the page's left margin guide (the first column inked
// down most of the window), the first and last columns of the text's ink right of it (rows inked
// across most of the window, the guides, passed over) and the text's last inked row; -1 for none.
struct PAGEINK {
    int xGuide = -1;
    int xTextFirst = -1;
    int xTextLast = -1;
    int yTextLast = -1;
    int xLastLineEnd = -1;   // the last inked column of the text's last line
};

PAGEINK PageInk(HWND hPage)
{
    const std::vector<COLORREF> px = E2EPanePixels(hPage);
    RECT rc{};
    GetClientRect(hPage, &rc);
    const int cx = rc.right, cy = rc.bottom;
    auto ink = [&](int x, int y) {
        const COLORREF c = px[size_t(y) * size_t(cx) + size_t(x)];
        return GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90;
    };
    std::vector<bool> guideRow(static_cast<size_t>(cy));
    std::vector<bool> guideCol(static_cast<size_t>(cx));
    for (int y = 0; y < cy; ++y) {
        int n = 0;
        for (int x = 0; x < cx; ++x)
            n += ink(x, y) ? 1 : 0;
        guideRow[size_t(y)] = n > cx / 2;
    }
    PAGEINK p;
    for (int x = 0; x < cx; ++x) {
        int n = 0;
        for (int y = 0; y < cy; ++y)
            n += ink(x, y) ? 1 : 0;
        guideCol[size_t(x)] = n > cy / 2;
        if (guideCol[size_t(x)] && p.xGuide < 0)
            p.xGuide = x;
    }
    for (int x = p.xGuide + 1; p.xGuide >= 0 && x < cx; ++x) {
        if (guideCol[size_t(x)])
            continue;
        for (int y = 0; y < cy; ++y) {
            if (guideRow[size_t(y)] || !ink(x, y))
                continue;
            p.xTextFirst = p.xTextFirst < 0 ? x : p.xTextFirst;
            p.xTextLast = x;
            p.yTextLast = std::max(p.yTextLast, y);
        }
    }
    // The last line: the rows up to a line's height above the last inked row.
    for (int x = p.xTextFirst; p.xTextFirst >= 0 && x < cx; ++x) {
        if (guideCol[size_t(x)])
            continue;
        for (int y = std::max(0, p.yTextLast - 6); y <= p.yTextLast; ++y)
            if (!guideRow[size_t(y)] && ink(x, y))
                p.xLastLineEnd = x;
    }
    return p;
}

class TwoPages : public StartedPane {
protected:
    static DOCWNDINFO* Info() { return FrmCurDocWndInfo(); }
    static const FACINGSTATE* Facing() { return Info() != nullptr ? Info()->facingPages : nullptr; }
    void Choose(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Idle();
    }
    // The two paragraphs typed with the keys' characters, the view switched to two pages.
    void TypeAndEnter()
    {
        ASSERT_TRUE(StartedAppType((std::string(kShort) + "\r" + kWrapping).c_str()));
        Idle();
        Choose(kCmdViewTwoPage);
        ASSERT_NE(Facing(), nullptr);
    }
    // Characters typed into the page window that holds the focus, as the keyboard sends them.
    void TypeInPages(const std::string& s)
    {
        const HWND hFocus = GetFocus();
        ASSERT_TRUE(hFocus == Facing()->hLeft || hFocus == Facing()->hRight) << "a page window has the focus";
        for (const char c : s)
            SendMessageA(GetFocus(), WM_CHAR, WPARAM(BYTE(c)), 1);
        (void)VwFlushTypedChars();
        Idle();
    }
    // The page's left margin in the window's pixels: the first line's start at the view's scale.
    static int MarginPixels()
    {
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
        if (pPage == nullptr || pPage->lineCount == 0)
            return -1;
        const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
        return int(VwDocToPixelsX(Info()->view, line.firstX2));
    }
};

// The page window shows the page at its place: the margin guide where the page's left margin
// is, the text from there, ending left of the window's right edge (not cut off), the caret at
// the text's end, inside the window as the user sees it.
TEST_F(TwoPages, TheLeftPageShowsItsTextAtTheMarginWithTheCaretAtItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter());
    const FACINGSTATE* f = Facing();
    const HWND hLeft = f->hLeft;
    RECT rc{};
    GetClientRect(hLeft, &rc);
    ASSERT_GT(rc.right, 0);
    const int xMargin = MarginPixels();
    ASSERT_GT(xMargin, 0);
    const PAGEINK ink = PageInk(hLeft);
    ASSERT_GE(ink.xGuide, 0) << "the left margin guide shows";
    EXPECT_NEAR(ink.xGuide, xMargin, 3) << "the guide at the page's left margin, window " << rc.right << " wide";
    ASSERT_GE(ink.xTextFirst, 0) << "the text shows";
    EXPECT_NEAR(ink.xTextFirst, xMargin, 4) << "the text's first ink at the margin";
    EXPECT_LT(ink.xTextLast, rc.right - xMargin / 2) << "the wrapped line ends inside the page's right margin";
    POINT pt{};
    ASSERT_TRUE(GetCaretPos(&pt));
    EXPECT_NEAR(pt.x, ink.xLastLineEnd, 6) << "the caret after the last word";
    EXPECT_LE(pt.y, ink.yTextLast);
    EXPECT_GT(pt.y, ink.yTextLast - 30) << "the caret on the last line";
    // The same picture a full repaint gives.
    EXPECT_EQ(E2EPaneUnlike(E2EPanePixels(hLeft), E2EPaneRepainted(hLeft, false), rc.right).c, 0u);
}

// A click on the text puts the insertion point there: a letter typed then stands before the
// word clicked on.
TEST_F(TwoPages, AClickInTheTextPutsTheInsertionPointThere)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter());
    const HWND hLeft = Facing()->hLeft;
    const PAGEINK ink = PageInk(hLeft);
    ASSERT_GE(ink.xTextFirst, 0);
    // The first line's first letter: its ink's topmost row, a few pixels down.
    const std::vector<COLORREF> px = E2EPanePixels(hLeft);
    RECT rc{};
    GetClientRect(hLeft, &rc);
    int yFirst = -1;
    for (int y = 0; y < rc.bottom && yFirst < 0; ++y) {
        const COLORREF c = px[size_t(y) * size_t(rc.right) + size_t(ink.xTextFirst)];
        if (GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90)
            yFirst = y;
    }
    ASSERT_GE(yFirst, 0);
    POINT pt{ink.xTextFirst, yFirst + 3};
    ClientToScreen(hLeft, &pt);
    InputMouseClick(pt.x, pt.y);
    Idle();
    TypeInPages("Q");
    const std::string s = StartedAppLetters();
    EXPECT_EQ(s.substr(0, 6), "QFirst") << s.substr(0, 40);
}

// Lines typed on from the end: past the first page the right window shows the second, past the
// second the pair moves on to the second and third with the right one active; the top of the
// text brings the first pair back, its left page taking what is typed.
TEST_F(TwoPages, TypingOnPastThePagesShownBringsUpTheNextPair)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter());
    EXPECT_FALSE(Facing()->fRightHasPage) << "one page of text";
    int i = 0;
    const auto typeToPage = [&](LONG lPage) {
        while (VwFacingCaretPage() < lPage && i < 400)
            TypeInPages("\rLine " + std::to_string(++i) + " of the text typed on.");
    };
    typeToPage(2);
    ASSERT_EQ(VwFacingCaretPage(), 2);
    EXPECT_EQ(Facing()->lLeftPage, 1);
    EXPECT_EQ(Facing()->lRightPage, 2);
    EXPECT_TRUE(Facing()->fRightHasPage) << "the second page came up on the right";
    EXPECT_EQ(GetFocus(), Facing()->hRight);
    EXPECT_GE(PageInk(Facing()->hRight).xTextFirst, 0) << "the right page shows its text";
    typeToPage(3);
    ASSERT_EQ(VwFacingCaretPage(), 3);
    EXPECT_EQ(Facing()->lLeftPage, 2);
    EXPECT_EQ(Facing()->lRightPage, 3);
    EXPECT_EQ(GetFocus(), Facing()->hRight);

    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    Idle();
    ASSERT_EQ(VwFacingCaretPage(), 1);
    EXPECT_EQ(Facing()->lLeftPage, 1) << "the top of the text shows the first pair";
    EXPECT_EQ(GetFocus(), Facing()->hLeft);
    TypeInPages("Z");
    EXPECT_EQ(StartedAppLetters().substr(0, 6), "ZFirst") << "typed at the top";
}

// Entered from the top of a text of several pages, the view keeps the insertion point where it
// was: the first pair shows, the left page active, and what is typed goes at the top.
TEST_F(TwoPages, EnteringFromTheTopOfALongTextKeepsTheInsertionPointThere)
{
    std::string text = kShort;
    for (int i = 1; i <= 90; ++i)
        text += "\rLine " + std::to_string(i) + " of the long text.";
    ASSERT_TRUE(StartedAppType(text.c_str()));
    Idle();
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    Idle();
    ASSERT_EQ(EngTextCursorOffset(), 0u);
    Choose(kCmdViewTwoPage);
    ASSERT_NE(Facing(), nullptr);
    EXPECT_EQ(EngTextCursorOffset(), 0u) << "the insertion point left the top";
    EXPECT_EQ(VwFacingCaretPage(), 1);
    EXPECT_EQ(Facing()->lLeftPage, 1) << "the first pair shows";
    EXPECT_EQ(Facing()->iActive, kVwFacingLeft);
    EXPECT_EQ(GetFocus(), Facing()->hLeft);
    TypeInPages("Z");
    EXPECT_EQ(StartedAppLetters().substr(0, 6), "ZFirst") << "typed at the top";
}

// Lines typed at the top push the text onto a second page while the insertion point stays on
// the first: after the command the window pair follows the text, and the right window shows the
// page it grew onto.
TEST_F(TwoPages, TextGrowingOntoANewPageBehindTheInsertionPointShowsItOnTheRight)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter());
    ASSERT_FALSE(Facing()->fRightHasPage) << "one page of text";
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    Idle();
    for (int i = 1; i <= 120 && EngPageCount() < 2; ++i)
        TypeInPages("Line " + std::to_string(i) + " typed at the top.\r");
    ASSERT_GE(EngPageCount(), 2u);
    ASSERT_EQ(VwFacingCaretPage(), 1) << "the insertion point stays on the first page";
    EXPECT_TRUE(Facing()->fRightHasPage) << "the second page does not show on the right";
    EXPECT_EQ(Facing()->lRightPage, 2);
    EXPECT_EQ(GetFocus(), Facing()->hLeft);
}

// The gaps in a page window's side margin guides (the columns inked down most of the window):
// the rows between a guide's first and last inked rows where it is not inked, caret hidden; -1
// without guides.
int GuideGaps(HWND hPage)
{
    const std::vector<COLORREF> px = E2EPanePixels(hPage);
    RECT rc{};
    GetClientRect(hPage, &rc);
    const int cx = rc.right, cy = rc.bottom;
    auto ink = [&](int x, int y) {
        const COLORREF c = px[size_t(y) * size_t(cx) + size_t(x)];
        return GetRValue(c) < 0x90 && GetGValue(c) < 0x90 && GetBValue(c) < 0x90;
    };
    int cGuides = 0;
    int cGaps = 0;
    for (int x = 0; x < cx; ++x) {
        int n = 0, yFirst = -1, yLast = -1;
        for (int y = 0; y < cy; ++y) {
            if (!ink(x, y))
                continue;
            ++n;
            yFirst = yFirst < 0 ? y : yFirst;
            yLast = y;
        }
        if (n <= cy / 2)
            continue;
        ++cGuides;
        cGaps += yLast - yFirst + 1 - n;
    }
    return cGuides != 0 ? cGaps : -1;
}

// Typing on either page of a pair leaves the margin guides of both page windows whole down the
// text band, as a repaint draws them: no line's drawing cuts a row out of them.
TEST_F(TwoPages, TypingLeavesTheMarginGuidesWhole)
{
    std::string text = kShort;
    for (int i = 1; i <= 70; ++i)
        text += "\rLine " + std::to_string(i) + " of the long text.";
    ASSERT_TRUE(StartedAppType(text.c_str()));
    Idle();
    ASSERT_EQ(TestSendCommand("PosDocTop"), 0);
    Idle();
    Choose(kCmdViewTwoPage);
    ASSERT_NE(Facing(), nullptr);
    ASSERT_TRUE(Facing()->fRightHasPage);
    struct ROW {
        const char* name;
        const char* pszMove;   // where the typing goes
    };
    for (const ROW& r : {ROW{"left page", "PosDocTop"}, ROW{"right page", "PosDocBottom"}}) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TestSendCommand(r.pszMove), 0);
        Idle();
        TypeInPages("Words typed here");
        TypeInPages("\rand a line more");
        EXPECT_EQ(GuideGaps(Facing()->hLeft), 0) << "the left window's guides";
        EXPECT_EQ(GuideGaps(Facing()->hRight), 0) << "the right window's guides";
    }
}

}  // namespace
