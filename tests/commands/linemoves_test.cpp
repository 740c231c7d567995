// linemoves_test.cpp: MoveUp and MoveDown sent through the product-command executor over
// fixture lines, with the goal column carried across a run of them.
#include "cmdnumbers.h"
#include "movetest.h"

#include "commands/linemoves.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/breaks/linerecord.h"

namespace {

// "abcdef" HRt "ab" HRt "abcdef" HRt "abcd": the lines start at 0, 7, 10 and 17 (returns at 6,
// 9 and 16; the end at 21). A character is 120 units wide.
const std::initializer_list<BYTES> kLineMoveLines = {Ch("abcdef"), B(kHrt), Ch("ab"), B(kHrt), Ch("abcdef"), B(kHrt), Ch("abcd")};

class LineMoves : public Moves {
protected:
    void SetUp() override
    {
        Moves::SetUp();
        g_bEdtLineStartFlag = 1;
        g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;
    }
    // The fixture lines with the cursor at dwStart, measured from a fresh formatter state.
    void Lines(DWORD dwStart, std::initializer_list<BYTES> parts = kLineMoveLines)
    {
        FmtStateReset();
        Text(parts, dwStart);
        // The steps forward measure across returns; from the line start they measure the line.
        (void)EngBackToLineStart();
        MoveTo(dwStart);
        g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;   // no run of moves before
    }
    void TearDown() override
    {
        g_bEdtLineStartFlag = 1;
        Moves::TearDown();
    }
};

TEST_F(LineMoves, ARunOfLineMovesKeepsTheGoalColumnAcrossAShorterLine)
{
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        std::vector<WORD> commands;
        std::vector<DWORD> ends;   // the cursor after each command
    } rows[] = {
        {"down twice past a shorter line", 4, {kCmdMoveDown, kCmdMoveDown}, {9, 14}},
        {"up three times past a shorter line", 20, {kCmdMoveUp, kCmdMoveUp, kCmdMoveUp}, {13, 9, 3}},
        {"a left move between recomputes the goal", 4, {kCmdMoveDown, 0x33, kCmdMoveDown}, {9, 8, 11}},
        {"down on the last line stays", 19, {kCmdMoveDown}, {19}},
        {"up on the first line stays at the goal column", 3, {kCmdMoveUp}, {3}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Lines(row.dwStart);
        for (size_t i = 0; i < row.commands.size(); ++i) {
            EXPECT_EQ(Exec(row.commands[i]), 0);
            EXPECT_EQ(Cursor(), row.ends[i]) << "after command " << i;
        }
        EXPECT_TRUE(SlideBack());
    }
}

TEST_F(LineMoves, UpOnTheFirstLineScrollsItToTheTopOfTheView)
{
    Lines(12);
    VIEWSTATE& view = ScrollingView(50000);   // the text far above the window
    EXPECT_EQ(Exec(kCmdMoveUp), 0);
    EXPECT_EQ(Cursor(), 9u) << "the shorter line's end";
    EXPECT_LT(view.lTopPos, 50000) << "the window follows the insertion point";
    view.lTopPos = 50000;
    EXPECT_EQ(Exec(kCmdMoveUp), 0);
    EXPECT_EQ(Cursor(), 2u) << "the goal column of the run on the first line";
    EXPECT_LT(view.lTopPos, 50000) << "the window follows the insertion point";
    view.lTopPos = 50000;
    EXPECT_EQ(Exec(kCmdMoveUp), 0);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(view.lTopPos, 0) << "the first line at the window's top";

    view.lTopPos = 50000;
    g_eng.cRefreshHold = 1;
    EXPECT_EQ(Exec(kCmdMoveUp), 0);
    g_eng.cRefreshHold = 0;
    EXPECT_EQ(view.lTopPos, 50000) << "nothing while the display is held";
}

TEST_F(LineMoves, WhileASelectionGrowsDownOverAReturnTakesTheReturnAlone)
{
    // The cursor stands before the first return, at the end of a line (not its left edge).
    Lines(6);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    EXPECT_EQ(Exec(kCmdMoveDown), 0);
    EXPECT_EQ(Cursor(), 7u) << "over the return alone";
    EXPECT_EQ(g_bEdtLineStartFlag, 0);
    EXPECT_EQ(Exec(kCmdMoveDown), 0);
    EXPECT_EQ(Cursor(), 9u) << "the goal column on the line just entered, not the line after it";
    EXPECT_EQ(g_bEdtLineStartFlag, 1);

    // From the left edge the flag stays 1 and the next move goes on to the next line.
    (void)Send(0x0005, {});
    Lines(3, {Ch("ab"), B(kHrt), B(kHrt), Ch("cd")});
    ASSERT_EQ(Send(0x0003, {1}), 0);
    (void)EngBackToLineStart();   // the selection's set-up measured across the return before
    EXPECT_EQ(Exec(kCmdMoveDown), 0);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(g_bEdtLineStartFlag, 1);

    // With the older-style setting the return is no special case.
    (void)Send(0x0005, {});
    g_appEnvSettings.fOldStyleSelection = 1;
    Lines(6);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    EXPECT_EQ(Exec(kCmdMoveDown), 0);
    EXPECT_EQ(Cursor(), 9u);
    (void)Send(0x0005, {});
}

// The moves in a real table (by cell, and out of the table above and below it):
// tests/e2e/tablelinemoves_test.cpp.

}  // namespace

namespace {

// "abcdef" SRt "abcdef" HRt "abcdef" SRt "abcdef": four lines starting at 0, 7, 14 and 21.
// Laid out with soft line ends that do not move down, the two lines of each paragraph are two
// segments of one visual line; laid out plainly, four lines one below the other.
const std::initializer_list<BYTES> kSegmentLines = {Ch("abcdef"), B(0xCF), Ch("abcdef"), B(kHrt),
                                                    Ch("abcdef"), B(0xCF), Ch("abcdef")};

TEST_F(LaidOutMoves, SegmentsAtOneHeightArePassedAsOneVisualLine)
{
    struct ROW {
        const char* pszName;
        BYTE bLineFlags2;
        DWORD dwStart;
        WORD wCommand;
        std::vector<DWORD> ends;   // the cursor after each of two commands
    } rows[] = {
        {"lines: down line by line", 0, 2, kCmdMoveDown, {9, 16}},
        {"lines: up line by line", 0, 23, kCmdMoveUp, {16, 9}},
        {"segments: down from the first segment passes the second", kFmtLf2NoAdvance, 2, kCmdMoveDown, {16, 16}},
        {"segments: down from the second segment", kFmtLf2NoAdvance, 9, kCmdMoveDown, {16, 16}},
        {"segments: down on the last visual line stays", kFmtLf2NoAdvance, 23, kCmdMoveDown, {23, 23}},
        {"segments: up from a continuing segment passes the first", kFmtLf2NoAdvance, 23, kCmdMoveUp, {9, 2}},
        {"segments: up from the first visual line goes to its first segment", kFmtLf2NoAdvance, 9, kCmdMoveUp, {2, 2}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        LayOut(kSegmentLines, row.dwStart, row.bLineFlags2, 1000);
        for (size_t i = 0; i < row.ends.size(); ++i) {
            EXPECT_EQ(Exec(row.wCommand), 0);
            EXPECT_EQ(Cursor(), row.ends[i]) << "after command " << i;
        }
    }
}

TEST_F(LaidOutMoves, TheLineFlagWordFollowsTheLaidOutLines)
{
    struct ROW {
        DWORD dwAt;
        DWORD dwPlain;      // the word laid out plainly
        DWORD dwSegments;   // and with segments at one height
    } rows[] = {
        {2, kFmtLineFlagParagraphStart, kFmtLineFlagParagraphStart | kFmtLineFlagSegmentFollows},
        {9, 0, kFmtLineFlagContinues | kFmtLineFlagSegmentFollows},
        {16, kFmtLineFlagParagraphStart, kFmtLineFlagParagraphStart | kFmtLineFlagSegmentFollows},
        {23, 0, kFmtLineFlagContinues},
    };
    const DWORD dwBits = kFmtLineFlagParagraphStart | kFmtLineFlagContinues | kFmtLineFlagSegmentFollows;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.dwAt);
        LayOut(kSegmentLines, row.dwAt, 0, 1000);
        EXPECT_EQ(FmtLineFlagWord() & dwBits, row.dwPlain);
        LayOut(kSegmentLines, row.dwAt, kFmtLf2NoAdvance, 1000);
        EXPECT_EQ(FmtLineFlagWord() & dwBits, row.dwSegments);
    }
}

TEST_F(LaidOutMoves, LineStartMovesGoBackToTheFirstSegment)
{
    for (const auto& [bLineFlags2, dwEnd] : {std::pair<BYTE, DWORD>{0, 21}, {kFmtLf2NoAdvance, 14}}) {
        SCOPED_TRACE(int(bLineFlags2));
        for (WORD wCommand : {WORD(0x27), WORD(0x25)}) {
            LayOut(kSegmentLines, 24, bLineFlags2, 1000);
            EXPECT_EQ(Exec(wCommand), 0);
            EXPECT_EQ(Cursor(), dwEnd) << "command " << wCommand;
        }
    }
}

// With a selection growing up from inside a paragraph's first line, MoveUp also takes the return
// it reaches: the paragraph-start bit of the laid-out line says the line follows a hard return.
// From a line after a soft return (the second segment) it stops before the return.
TEST_F(LaidOutMoves, ASelectionGrowingUpFromAParagraphsFirstLineTakesTheReturnReached)
{
    // "ab" HRt "abcdef" SRt "abcdef": lines at 0, 3 and 10.
    const std::initializer_list<BYTES> text = {Ch("ab"), B(kHrt), Ch("abcdef"), B(0xCF), Ch("abcdef")};
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        DWORD dwEnd;
    } rows[] = {
        {"from the paragraph's first line: over the return", 5, 3},
        {"from the line after a soft return: on the line above", 13, 6},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        LayOut(text, row.dwStart, 0, 1000);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        EXPECT_EQ(Exec(kCmdMoveUp), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        (void)Send(0x0005, {});
    }
}

}  // namespace
