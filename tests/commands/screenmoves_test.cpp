// screenmoves_test.cpp: the moves to a character, by screen, page, column and document and to a
// page by its numbers, sent through the product-command executor over fixture texts.
#include "movetest.h"

#include "commands/screenmoves.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "engine/reformat.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <string>

namespace {

// A code that may stand anywhere in text; an indent and a tab of group 0xE0.
const BYTES kScrAnyCode = V(0xD4, 0x02);
// Indent and tab share group 0xE0 and differ in the second value, 0x30 against 0x10. A search for
// the next tab by 0xE0 must therefore look beyond the group code to pass the one and stop at the
// other.
const BYTES kScrIndent = V(0xE0, 0x30, 0, {0, 0, 0, 0, 0, 0, 0, 0});
const BYTES kScrTab = V(0xE0, 0x10, 0, {0, 0, 0, 0, 0, 0, 0, 0});

// Fixture for the moves over plain texts. At lays down a text with a measured cursor position, and
// ToChar builds the token for the two character searches, whose parameter types differ.
class ScreenMoves : public Moves {
protected:
    void SetUp() override
    {
        Moves::SetUp();
        g_eng.fNavFound = 0;
    }
    // The text with the cursor at dwStart, measured from its line start.
    void At(std::initializer_list<BYTES> parts, DWORD dwStart)
    {
        // Several rows run within one test, so the formatter state left by the row before is
        // dropped ahead of the new text.
        FmtStateReset();
        Text(parts, dwStart);
        (void)EngBackToLineStart();
        // Going back to the line start and forward again passes over the codes between, which
        // gives the formatter the cursor's distance from the line start.
        MoveTo(dwStart);
    }
    static DWORD Size(const BYTES& b) { return DWORD(b.size()); }
    // PosCharacter with a one-character text, or PosFunction with a number.
    static int ToChar(WORD wCommand, WCHAR16 ch)
    {
        CQMToken tok(wCommand);
        (void)tok.SetParamCount(1);
        const WCHAR16 awz[2] = {ch, 0};
        // Command 0x43 takes the target as a string, the other command, 0x31, as a number. For
        // 0x31 ch is therefore a code such as 0x80 or 0xE0, not a character.
        if (wCommand == 0x43)
            (void)tok.SetParamString(0, awz);
        else
            (void)tok.SetParamInteger(0, ch);
        return TokExecProductCommand(&tok);
    }
};

// The cursor ends behind the match, so an expected offset is the bytes before the match plus the
// match's own size. In "ab", soft space, "cd" the space lies at 2 and the cursor ends at 3.
TEST_F(ScreenMoves, ACharacterMoveStopsJustAfterTheFirstMatchingCode)
{
    // The tab's offset in the indent row: one byte for "a", the whole indent, one byte for "b".
    const DWORD dwAfterIndent = 1 + Size(kScrIndent) + 1;
    struct ROW {
        const char* pszName;
        // An initializer_list does not own its elements. These live as long as the rows array they
        // are written in, so a ROW must not be kept beyond it.
        std::initializer_list<BYTES> text;
        WORD wCommand;
        WCHAR16 chTarget;
        DWORD dwEnd;
    } rows[] = {
        {"a space is the soft space", {Ch("ab"), B(kSp), Ch("cd")}, 0x43, 0x20, 3},
        {"a letter", {Ch("abcd")}, 0x43, 'c', 3},
        {"a soft return also counts as a space (0xBB)", {Ch("a"), B(0xBB), Ch("b"), B(kSp)}, 0x43, 0x20, 2},
        {"and so do 0xCD, 0xCE and 0xCF", {Ch("a"), B(0xCE), Ch("b"), B(kSp)}, 0x43, 0x20, 2},
        {"the soft space by its code", {Ch("ab"), B(kSp), Ch("cd")}, 0x31, 0x80, 3},
        {"a pair's second member: 0xCA for a hard return", {Ch("a"), B(0xCA), Ch("b")}, 0x31, 0xCC, 2},
        {"a 16-bit character", {Ch("a"), Ext(0x2400), Ch("b")}, 0x43, 0x2400, 1 + Size(Ext(0x2400))},
        {"the next tab passes indents", {Ch("a"), kScrIndent, Ch("b"), kScrTab, Ch("c")}, 0x31, 0xE0, dwAfterIndent + Size(kScrTab)},
        {"the next tab passes other function codes", {Ch("a"), kScrAnyCode, kScrTab, Ch("c")}, 0x31, 0xE0, 1 + Size(kScrAnyCode) + Size(kScrTab)},
        {"nothing found: back where it was", {Ch("abcd")}, 0x43, 'z', 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        At(row.text, 0);
        // The answer is 0 with or without a match; only the cursor's place tells the two apart.
        EXPECT_EQ(ToChar(row.wCommand, row.chTarget), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
    }
}

TEST_F(ScreenMoves, ACharacterMoveLooksAtMostTwoThousandCodesAhead)
{
    // After 1999 letters the "b" is the 2000th code and is found, leaving the cursor at 2000.
    // After 2000 letters it is the 2001st, one too far, and the cursor goes back to 0.
    for (const auto& [cBefore, dwEnd] : {std::pair<DWORD, DWORD>{1999, 2000}, {2000, 0}}) {
        SCOPED_TRACE(cBefore);
        At({Ch(std::string(cBefore, 'a')), Ch("b")}, 0);
        EXPECT_EQ(ToChar(0x43, 'b'), 0);
        EXPECT_EQ(Cursor(), dwEnd);
    }
}

TEST_F(ScreenMoves, TheDocumentTopMovesStopAfterOrBeforeTheCodesAtTheTop)
{
    // Behind the leading code come "a", "b", the hard return and "c", so four bytes further the
    // cursor stands before "d" on the second line.
    At({kScrAnyCode, Ch("ab"), B(kHrt), Ch("cd")}, Size(kScrAnyCode) + 4);
    const VIEWSTATE& view = ScrollingView(50000);   // the text far above the window
    EXPECT_EQ(Exec(0x2A), 0);
    const WORD wAfterCodes = FmtRunningX();
    MoveTo(Size(kScrAnyCode) + 4);
    // A value 700 too large is planted, so the check of lineWidth2 below passes only if command
    // 0x24 writes it.
    g_fmt.lineWidth2 = WORD(wAfterCodes + 700);
    EXPECT_EQ(Exec(0x24), 0);
    EXPECT_EQ(Cursor(), 0u) << "before every code";
    EXPECT_EQ(view.lTopPos, 0) << "the first line at the window's top";
    EXPECT_EQ(FmtRunningX(), wAfterCodes) << "the running position the move after the codes had";
    EXPECT_EQ(g_fmt.lineWidth2, wAfterCodes) << "in both widths";

    MoveTo(Size(kScrAnyCode) + 4);
    EXPECT_EQ(Exec(0x2A), 0);
    EXPECT_LE(Cursor(), Size(kScrAnyCode)) << "at most after the codes at the top";
}

TEST_F(ScreenMoves, ScreenRightAimsAQuarterWindowPastTheEdgeOnceItIsReached)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 1200;   // ten characters
    g_dsp.pView = &view;
    const std::initializer_list<BYTES> text = {Ch("abcdefghijklmnopqrstuvwxyz")};
    struct ROW {
        const char* pszName;
        LONG lLeft;
        DWORD dwStart;
        DWORD dwEnd;
    } rows[] = {
        {"inside the window: to the last character before the edge", 0, 2, 9},
        {"at the edge: a quarter window further", 0, 9, 12},
        {"scrolled: the edge moves with the view", 1200, 12, 19},
    };
    // A character is 120 units wide and a quarter of the window is 300. From offset 9, the last
    // before the edge at 1200, the move aims at 1500, which lies in character 12. With the view at
    // 1200 the edge is at 2400, and offset 19 is the last before it.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        view.lLeftPos = row.lLeft;
        At(text, row.dwStart);
        EXPECT_EQ(Exec(0x3A), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_TRUE(SlideBack());
    }
}

TEST_F(ScreenMoves, ScreenLeftGoesToTheEdgeOrAQuarterWindowBeyondIt)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 1200;
    g_dsp.pView = &view;
    const std::initializer_list<BYTES> text = {Ch("abcdefghijklmnopqrstuvwxyz")};
    struct ROW {
        const char* pszName;
        LONG lLeft;
        LONG cxWindow;
        DWORD dwStart;
        DWORD dwEnd;
    } rows[] = {
        {"right of the edge: to the edge", 1200, 1200, 14, 10},
        {"at the edge: a quarter window further left", 1200, 1200, 10, 8},
        {"scrolled less than a quarter window: the line start", 250, 1200, 2, 0},
        {"a window narrower than 4 units: the line start", 240, 3, 2, 0},
        {"not scrolled: the line start is the edge", 0, 1200, 5, 0},
    };
    // With the view at 1200 the left edge is offset 10. From there the aim is 1200 - 300 = 900,
    // and the cursor ends at 8, whose x is 960. A view at 250 has less than 300 to its left, so
    // the line start is taken; a window of 3 units has a quarter of 0 in whole numbers.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        view.lLeftPos = row.lLeft;
        view.lVisibleWidth = row.cxWindow;
        At(text, row.dwStart);
        EXPECT_EQ(Exec(0x3B), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_FALSE(SlideBack());
    }
}

TEST_F(ScreenMoves, ScreenDownAtTheEndStaysOnTheLastLineAndScreenUpAtTheTopOnTheFirst)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 1200;
    view.lVisibleHeight = 2400;
    g_dsp.pView = &view;
    // Offset 4 is before "d" on the last line. With no line below, the cursor keeps its place
    // instead of going to the line's or the text's end.
    At({Ch("ab"), B(kHrt), Ch("cd")}, 4);
    EXPECT_EQ(Exec(0x3C), 0);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_FALSE(SlideBack());
    At({Ch("ab"), B(kHrt), Ch("cd")}, 1);
    EXPECT_EQ(Exec(0x3D), 0);
    EXPECT_EQ(Cursor(), 1u) << "the goal column on the first line";
    EXPECT_TRUE(SlideBack());
}

// Page top backs up line by line to the first line of the cursor's page: a hard page break
// (0xC7) starts a page, a hard return does not.
TEST_F(ScreenMoves, PageTopGoesToTheFirstLineOfTheCursorsPage)
{
    // "ab" HRt "cd" HPg "ef" HRt "gh": the second page starts at offset 6.
    const std::initializer_list<BYTES> text = {Ch("ab"), B(kHrt), Ch("cd"), B(0xC7), Ch("ef"), B(kHrt), Ch("gh")};
    struct ROW {
        const char* pszName;
        DWORD dwStart, dwEnd;
    } rows[] = {
        {"from the second page's second line", 10, 6},
        {"from the end of the text", 11, 6},
        {"from within the page's first line", 7, 6},
        {"at the page's start already", 6, 6},
        {"from the first page's second line", 4, 0},
        {"from the first line of the text", 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        At(text, row.dwStart);
        // A start at offset 6 must not move: the page break at 5 ends the first page, so stepping
        // back over it would land on the wrong page.
        EXPECT_EQ(Exec(0x29), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
    }
}

TEST_F(ScreenMoves, PageMovesEndOnThePageEdgesAndScroll)
{
    // The text is 8 bytes long, so offset 8 is its end and offset 6 the start of the last line.
    At({Ch("ab"), B(kHrt), Ch("cd"), B(kHrt), Ch("ef")}, 1);
    VIEWSTATE& view = ScrollingView(50000);   // the text far above the window
    (void)Calls();
    EXPECT_EQ(Exec(0x28), 0);
    EXPECT_EQ(Cursor(), 8u) << "the only page ends with the text";
    EXPECT_EQ(view.lTopPos, 0) << "the hidden line brought into the window";
    // Each command is given a view far off again, because the one before has already brought
    // lTopPos back to 0.
    view.lTopPos = 50000;
    EXPECT_EQ(Exec(0x38), 0);
    EXPECT_EQ(Cursor(), 8u) << "page next at the end only scrolls";
    EXPECT_EQ(view.lTopPos, 0);
    EXPECT_FALSE(SlideBack());
    view.lTopPos = 50000;
    EXPECT_EQ(Exec(0x29), 0);
    EXPECT_EQ(Cursor(), 0u) << "page top: the only page starts the text";
    EXPECT_EQ(view.lTopPos, 0);

    // Under the scroll lock both page moves run, one to the bottom and one to the top, and neither
    // may touch lTopPos.
    g_eng.bEngFlags = kEngFlagScrollLock;
    view.lTopPos = 50000;
    EXPECT_EQ(Exec(0x28), 0);
    EXPECT_EQ(Exec(0x29), 0);
    g_eng.bEngFlags = 0;
    EXPECT_EQ(view.lTopPos, 50000) << "the scroll lock holds the view";
}

TEST_F(ScreenMoves, ThePageAndDocumentMovesOpenTheStatusHandling)
{
    struct ROW {
        const char* pszName;
        WORD wCommand;
        DWORD dwStart;
        bool bOpened;
    } rows[] = {
        {"page next", 0x38, 1, true},
        {"page next at the end only scrolls", 0x38, 8, false},
        {"page previous", 0x39, 4, true},
        {"document top", 0x2A, 4, true},
        {"document very top", 0x24, 4, true},
        {"page top formats no more than its page", 0x29, 4, false},
        {"page bottom likewise", 0x28, 4, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        At({Ch("ab"), B(kHrt), Ch("cd"), B(kHrt), Ch("ef")}, row.dwStart);
        // Armed after the text is in place and just before the command, so that what is reported
        // belongs to the command.
        StatusArm();
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(StatusOpened(), row.bOpened);
    }
}

TEST_F(ScreenMoves, ColumnMovesOutsideColumnsOnlyGoToTheLineStart)
{
    for (WORD wCommand : {WORD(0x2C), WORD(0x2D), WORD(0x40), WORD(0x41)}) {
        SCOPED_TRACE(wCommand);
        // Offset 5 is before "e" in "cdef", whose line starts at 3; all four column commands must
        // end there.
        At({Ch("ab"), B(kHrt), Ch("cdef")}, 5);
        EXPECT_EQ(Exec(wCommand), 0);
        EXPECT_EQ(Cursor(), 3u);
    }
}

TEST_F(ScreenMoves, ColumnTopAndBottomStopAtTheColumnsFirstAndLastLines)
{
    const std::initializer_list<BYTES> text = {Ch("ab"), B(kHrt), Ch("cd"), B(kHrt), Ch("ef")};
    At(text, 4);
    EXPECT_EQ(Exec(0x285), 0);
    EXPECT_EQ(Cursor(), 0u) << "no first line of a column before: the top";
    At(text, 4);
    // Set after At, because At resets the formatter state. On a flagged line the cursor stays at 4
    // and does not go to the line's start at 3.
    g_fmt.lineRec.kindFlags = WORD(kFmtLineFlagColumnFirst);
    EXPECT_EQ(Exec(0x285), 0);
    EXPECT_EQ(Cursor(), 4u) << "the cursor's line is a column's first";
    g_fmt.lineRec.kindFlags = 0;
    At(text, 4);
    EXPECT_EQ(Exec(0x286), 0);
    EXPECT_EQ(Cursor(), 6u) << "no last line of a column: the last line's start";
    At(text, 4);
    g_fmt.lineRec.kindFlags = WORD(kFmtLineFlagColumnLast);
    EXPECT_EQ(Exec(0x286), 0);
    EXPECT_EQ(Cursor(), 4u);
    g_fmt.lineRec.kindFlags = 0;
}

TEST_F(ScreenMoves, APageBeyondTheLastEndsOnTheLastPageWithTheFoundFlagCleared)
{
    At({Ch("ab"), B(kHrt), Ch("cd")}, 1);
    // Set beforehand, so that the check below shows the command clearing it.
    g_eng.bSlideFlags = kEngSlideBack;
    // The third number is the page asked for; 5 lies beyond the only page, and 0 further down asks
    // for none.
    EXPECT_EQ(Exec(0x42, {0, 0, 5}), 0);
    EXPECT_EQ(g_eng.fNavFound, 0);
    EXPECT_EQ(Cursor(), 0u) << "the top of the last page, the only one";
    EXPECT_FALSE(SlideBack());

    At({Ch("ab"), B(kHrt), Ch("cd")}, 1);
    EXPECT_EQ(Exec(0x42, {0, 0, 0}), 0);
    EXPECT_EQ(g_eng.fNavFound, 1) << "no number asked: the cursor's page";
}

}  // namespace

// Ten laid-out lines "ab", each 600 units high: line n starts at offset 3n, its top in the
// normal view at 600n. The window is 2400 high (four lines).
TEST_F(LaidOutMoves, ScreenMovesGoByWindowHeightsOverLaidOutLines)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 1200;
    view.lVisibleHeight = 2400;
    g_dsp.pView = &view;
    const std::initializer_list<BYTES> text = {
        Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab"), B(kHrt),
        Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab"), B(kHrt), Ch("ab")};
    struct ROW {
        const char* pszName;
        WORD wCommand;
        LONG yTop;            // the view's top
        DWORD dwStart;
        DWORD adwEnds[2];     // the cursor after each of two commands
    } rows[] = {
        // The last line ending within the window (top 1800), then within the next height (4200).
        {"down from the first line", 0x3C, 0, 1, {10, 22}},
        {"down from a line in the middle of the window", 0x3C, 0, 7, {10, 22}},
        // The line at the visible top (3000), then one window height further up (600).
        {"up from below the window's top", 0x3D, 3000, 28, {16, 4}},
        {"up from the line at the window's top", 0x3D, 3000, 16, {4, 1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        LayOut(text, row.dwStart);
        // Set once per row: the second command works from the view and the cursor that the first
        // one left.
        view.lTopPos = row.yTop;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Exec(row.wCommand), 0);
            EXPECT_EQ(Cursor(), row.adwEnds[i]) << "after command " << i;
        }
        EXPECT_EQ(SlideBack(), row.wCommand == 0x3D);
    }
    // The view is a local of this test, so the global pointer is dropped before it goes out of
    // scope.
    g_dsp.pView = nullptr;
}
