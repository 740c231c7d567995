// moves_test.cpp: the character, line-end, word and paragraph moves sent through the product
// command executor over fixture texts, the movement switches and the goal column.
#include "movetest.h"

#include "commands/moves.h"
#include "format/fmtstate.h"
#include "format/cursorx.h"
#include "display/dspstate.h"

#include <string>

namespace {

// "ab cd" HRt "ef gh" HRt HRt "ij": offsets a 0, return 5, e 6, returns 11 and 12, i 13, end 15.
const std::initializer_list<BYTES> kText = {Ch("ab"), B(kSp), Ch("cd"), B(kHrt), Ch("ef"), B(kSp), Ch("gh"),
                                            B(kHrt), B(kHrt), Ch("ij")};

// One command sent from one offset of kText. dwStart and dwEnd are code offsets in that text, and
// fOldStyle goes into g_appEnvSettings.fOldStyleSelection before the command runs.
struct MOVEROW {
    const char* pszName;
    DWORD dwStart;
    WORD wCommand;
    DWORD fOldStyle;
    DWORD dwEnd;
    int iSlide;   // 1 set, 0 clear, -1 not checked
};

TEST_F(Moves, MovesOverTheFixtureText)
{
    // The style switch shows where two rows share a start. Word next from 3 ends at 5, before the
    // return, in the newer style and at 6, after it, in the older one. Paragraph down from 7 ends
    // at 12 or, in the older style, at 13, past the empty paragraph's return as well.
    const MOVEROW rows[] = {
        {"right over a character", 0, 0x32, 0, 1, 1},
        {"right at the end stays", 15, 0x32, 0, 15, 1},
        {"right stops right after a hard return", 5, 0x32, 0, 6, 1},
        {"left over a character", 2, 0x33, 0, 1, 1},
        {"left at the top stays", 0, 0x33, 0, 0, 1},
        {"line start from inside the second line", 9, 0x27, 0, 6, 0},
        {"line end of the second line stops before its return", 7, 0x26, 0, 11, 1},
        {"word next inside a word stops at the next word", 0, 0x34, 0, 3, -1},
        {"word next before a return stops at it", 3, 0x34, 0, 5, -1},
        {"word next started on a return crosses it only", 5, 0x34, 0, 6, -1},
        {"word next on a return, older style", 3, 0x34, 1, 6, -1},
        {"word previous inside a word to its start", 4, 0x35, 0, 3, 1},
        {"word previous at a word start to the previous word", 3, 0x35, 0, 0, 1},
        {"paragraph down on a return passes it only", 5, 0x3E, 0, 6, 0},
        {"paragraph down inside a paragraph to after its return", 7, 0x3E, 0, 12, 0},
        {"paragraph up inside a paragraph to its start", 9, 0x3F, 0, 6, -1},
        {"paragraph up at a paragraph start to the previous one", 6, 0x3F, 0, 0, -1},
        {"paragraph up after an empty paragraph stops before its break", 13, 0x3F, 0, 12, -1},
        {"paragraph down, older style, passes the empty paragraph too", 7, 0x3E, 1, 13, 0},
        {"paragraph up, older style, crosses the empty paragraph", 13, 0x3F, 1, 6, -1},
        {"paragraph up, older style, at a paragraph start to the previous one", 6, 0x3F, 1, 0, -1},
    };
    for (const MOVEROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(kText, row.dwStart);
        g_appEnvSettings.fOldStyleSelection = row.fOldStyle;
        // The flag starts as the opposite of what the row expects, so a command that never touches
        // it fails the check. Rows with iSlide 0 or -1 start with it set.
        g_eng.bSlideFlags = row.iSlide == 1 ? 0 : kEngSlideBack;
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        if (row.iSlide >= 0) {
            EXPECT_EQ(SlideBack(), row.iSlide == 1);
        }
    }
}

// A code that may stand anywhere in text, neither a character nor a skip code.
const BYTES kCode = V(0xD4, 0x02);

// The same text is walked with the codes hidden, with them shown and with the 5.1 option bit.
// Hidden codes cost the move nothing, so it goes on to cross one character too; in the other two
// settings the code itself is the step.
TEST_F(Moves, RevealCodesAndTheOlderMovementDecideWhereACharacterMoveStops)
{
    // The expected offsets hold only if the code is one the engine accepts at this place in the
    // text, so the test ends here if it is not.
    ASSERT_EQ(EngCodeAllowedHere(0xD4, 0x02), 1);
    const DWORD dwAfterCode = 1 + DWORD(kCode.size());
    struct ROW {
        const char* pszName;
        BYTE bShow;
        BYTE bOptions;
        WORD wCommand;
        DWORD dwStart;
        DWORD dwEnd;
    } rows[] = {
        {"hidden: right passes the code and the next character", 0, 0, 0x32, 1, dwAfterCode + 1},
        {"shown: right stops after the code", 1, 0, 0x32, 1, dwAfterCode},
        {"5.1 movement: right stops after the code", 0, kMove51Cursor, 0x32, 1, dwAfterCode},
        {"hidden: left passes the code and the character before it", 0, 0, 0x33, dwAfterCode, 0},
        {"shown: left stops before the code", 1, 0, 0x33, dwAfterCode, 1},
    };
    VIEWSTATE view{};
    // The view is a local of this test. Moves::TearDown sets pView back to null, so the pointer
    // does not reach the next test.
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("a"), kCode, Ch("b")}, row.dwStart);
        view.bShowCodes = row.bShow;
        g_eng.bMoveOptions = row.bOptions;
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_EQ(view.bShowCodes, row.bShow) << "the show-codes byte is put back";
    }
}

// The flag fHorzMoveMemory links two commands: a left move that stops on a code sets it, and the
// next right move uses it up by staying where it is. Commands in between matter, so the order of
// the Exec calls is part of the test.
TEST_F(Moves, ALeftMoveStoppedOnACodeHoldsTheNextRightMoveUntilAnotherMoveRuns)
{
    VIEWSTATE view{};
    // Codes must be shown for the left move to stop before the code at 1. With them hidden it
    // would go on over "a" to 0.
    view.bShowCodes = 1;
    g_dsp.pView = &view;
    g_eng.bPairedCodeState = 0x08;
    const DWORD dwAfterCode = 1 + DWORD(kCode.size());

    Text({Ch("a"), kCode, Ch("b")}, dwAfterCode);
    EXPECT_EQ(Exec(0x33), 0);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(g_eng.fHorzMoveMemory, 1);
    EXPECT_EQ(Exec(0x337, {0}), 0) << "a command without flags 0x2080 keeps the flag";
    EXPECT_EQ(Exec(0x32), 0);
    EXPECT_EQ(Cursor(), 1u) << "the held right move does not move";
    EXPECT_EQ(g_eng.fHorzMoveMemory, 0);

    EXPECT_EQ(Exec(0x33), 0);
    EXPECT_EQ(Exec(0x27), 0) << "a line move clears the flag";
    EXPECT_EQ(Cursor(), 0u);
    // Unlike the held right move above, this one does move, from 0 over "a" to 1.
    EXPECT_EQ(Exec(0x32), 0);
    EXPECT_EQ(Cursor(), 1u);
}

TEST_F(Moves, ACharacterMoveEndingInsideACodeRunSelectsTheWholeRun)
{
    // "a" 0x52D4 "bc" 0x53D4 "d": the formatter notes the run as the cursor steps across its
    // codes, in either direction, and a move that ends inside it takes the whole run.
    const BYTES open = V(0xD4, 0x52);
    const BYTES close = V(0xD4, 0x53);
    const DWORD dwOpen = 1;
    const DWORD dwInside = dwOpen + DWORD(open.size()) + 1;   // between "b" and "c"
    // The run is the opening code, the two characters "bc" and the closing code, so its end is 1
    // plus both code sizes plus 2. The sizes come from the built codes, so the offsets follow if V
    // changes their length.
    const DWORD dwAfterClose = dwOpen + DWORD(open.size()) + 2 + DWORD(close.size());
    const struct {
        const char* pszName;
        DWORD dwStart;
        WORD wCommand;
    } rows[] = {
        {"right from inside", dwInside, 0x32},
        {"left from inside", dwInside, 0x33},
        {"right into the run over its opening code", dwOpen, 0x32},
        {"left into the run over its closing code", dwAfterClose, 0x33},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("a"), open, Ch("bc"), close, Ch("d")}, row.dwStart);
        // Of the three start offsets only the one between "b" and "c" lies in the run. Just before
        // the opening code and just after the closing one count as outside, which is why the last
        // two rows need the move itself to enter the run.
        EXPECT_EQ(FmtInCodeRun(), row.dwStart == dwInside);
        EXPECT_EQ(Exec(row.wCommand), 0);
        EXPECT_NE(g_eng.doc.wSelection, 0);
        // The direction of the move makes no difference to the result: the anchor is at the
        // opening code and the cursor after the closing one. A left move from inside therefore
        // leaves the cursor to the right of where it started.
        EXPECT_EQ(AnchorAt(), dwOpen);
        EXPECT_EQ(Cursor(), dwAfterClose);
        EXPECT_FALSE(FmtInCodeRun()) << "the insertion point stands after the run";
        (void)Send(0x0005, {});
    }
}

TEST_F(Moves, StretchesAreLeftAtTheirStart)
{
    // Three lines: "ab", "cd", "ef". (Continued lines: LaidOutMoves.LineStartMovesGoBackToTheFirstSegment.)
    const std::initializer_list<BYTES> text = {Ch("ab"), B(kHrt), Ch("cd"), B(kHrt), Ch("ef")};
    // The first pair spells out its type because the list's element type is deduced from it; the
    // bare braces of the second cannot supply one. Both commands start at 7, between "e" and "f",
    // and go to the line's start at 6 and its end at 8.
    for (const auto& [wCommand, dwEnd] : {std::pair<WORD, DWORD>{0x27, 6}, {0x26, 8}}) {
        SCOPED_TRACE(wCommand);
        Text(text, 7);
        EXPECT_EQ(Exec(wCommand), 0);
        EXPECT_EQ(Cursor(), dwEnd);
    }
    // At or beyond the position the move steps back one code, and inside a code run on to the
    // run's start: "ab" HRt 0x52D4 "cd" HRt "ef" 0x53D4, from between "e" and "f".
    const BYTES open = V(0xD4, 0x52);
    const DWORD dwRun = 3;
    // From the run's start at 3, "e" lies past the opening code and three single bytes, "c", "d"
    // and the return.
    const DWORD dwE = dwRun + DWORD(open.size()) + 3;
    Text({Ch("ab"), B(kHrt), open, Ch("cd"), B(kHrt), Ch("ef"), V(0xD4, 0x53)}, dwE + 1);
    EdtGotoLineX(0);
    EXPECT_EQ(Cursor(), dwRun) << "before the run's opening code";
    EXPECT_FALSE(FmtInCodeRun());
    // In the plain text the line starts at 6, and one code back from there is 5, before the
    // return. In the text above that same step lands inside the run, so the move goes on to 3.
    Text(text, 7);
    EdtGotoLineX(0);
    EXPECT_EQ(Cursor(), 5u) << "without a run, before the line's return";
}

TEST_F(Moves, LineStartMovesStopAfterOrBeforeTheCodesThatOpenTheLine)
{
    const DWORD dwLine = 3;   // after "ab" and the return
    const DWORD dwC = dwLine + DWORD(kCode.size());
    Text({Ch("ab"), B(kHrt), kCode, Ch("cd")}, dwC + 2);
    EXPECT_EQ(Exec(0x27), 0);
    EXPECT_EQ(Cursor(), dwC) << "horizontal position 0 is the first character";
    EXPECT_FALSE(SlideBack());
    // The first command left the cursor at dwC, so it is put back between "c" and "d" to give the
    // second command a start inside the line's text.
    MoveTo(dwC + 1);
    EXPECT_EQ(Exec(0x25), 0);
    EXPECT_EQ(Cursor(), dwLine) << "before every code of the line";
    EXPECT_FALSE(SlideBack());
}

// Only a parameter of exactly 1 means on. QM51CursorMovement with 5 clears its bit, taking 0x02 to
// 0x00. AutoCodePlacement keeps an "off" bit, so 1 clears it and 2 sets it, taking 0x02 to 0x03.
// Each switch leaves the other's bit alone, and the parameter comes back unchanged.
TEST_F(Moves, TheSwitchesSetTheirOptionBitsAndAnswerTheirParameter)
{
    struct ROW {
        int (*pfn)(CQMToken*);
        LONG lParam;
        BYTE bBefore;
        BYTE bAfter;
    } rows[] = {
        {QM51CursorMovement, 1, 0x00, kMove51Cursor},
        {QM51CursorMovement, 0, 0x03, kMoveCodePlacementOff},
        {QM51CursorMovement, 5, 0x02, 0x00},
        {AutoCodePlacement, 1, 0x03, kMove51Cursor},
        {AutoCodePlacement, 0, 0x00, kMoveCodePlacementOff},
        {AutoCodePlacement, 2, 0x02, 0x03},
    };
    for (const ROW& row : rows) {
        // The cast makes the message print the byte as a number; streamed as a BYTE it would come
        // out as a character.
        SCOPED_TRACE(testing::Message() << row.lParam << " over " << int(row.bBefore));
        g_eng.bMoveOptions = row.bBefore;
        CQMToken tok(0x337);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, row.lParam);
        EXPECT_EQ(row.pfn(&tok), row.lParam);
        EXPECT_EQ(g_eng.bMoveOptions, row.bAfter);
    }
}

TEST_F(Moves, TheGoalColumnLastsForAnUnbrokenRunOfMovesOfOneKind)
{
    Text(kText, 2);
    const WORD wAtTwo = WORD(FmtCursorX());
    // With both carry bytes zero no earlier move counts, so the first update has to take the
    // column at the cursor.
    g_eng.abRecentMoves[0] = g_eng.abRecentMoves[1] = 0;
    EdtUpdateGoalColumn();
    EXPECT_EQ(g_eng.wGoalColumn, wAtTwo);
    EXPECT_EQ(Exec(0x337, {0}), 0);   // the executor ages the carry bytes
    MoveTo(4);
    // The two positions must differ in column, or a goal that was kept could not be told from one
    // taken afresh.
    ASSERT_NE(WORD(FmtCursorX()), wAtTwo);
    EdtUpdateGoalColumn();
    EXPECT_EQ(g_eng.wGoalColumn, wAtTwo) << "the previous command used it";
    EXPECT_EQ(Exec(0x337, {0}), 0);
    EdtUpdateScreenGoalColumn();
    EXPECT_EQ(g_eng.wGoalColumn, WORD(FmtCursorX())) << "a screen move after a line move starts afresh";
}

TEST_F(Moves, TheUndoRangeWalkPassesTheCurrentStepsRangeAndLoneUndoCodes)
{
    constexpr WORD kStep = 7;
    // The document's serial names the current step. Codes built with kStep belong to it, and the
    // one built with 9 belongs to another step.
    g_eng.doc.wSerial = kStep;
    const BYTES open = Br(2, kStep);
    const BYTES close = Br(3, kStep);
    const BYTES other = Br(2, 9);
    const DWORD n = DWORD(open.size());
    // Before a present range: past its closing code, then past a lone code of another step.
    Text({Ch("a"), open, Ch("bc"), close, other, Ch("d")}, 1);
    EXPECT_EQ(EdtSkipCurrentUndoRange(), 'd');
    // The walk passes "a" at 0, three codes of n bytes each (open, close and other) and the two
    // characters "bc", which gives 1 + 3n + 2. The function answers with the character it stops
    // at, or 0 at the end of the text.
    EXPECT_EQ(Cursor(), 1 + 4 * n - n + 2);
    // A lone code of another step only.
    Text({Ch("a"), other, Ch("bc")}, 1);
    EXPECT_EQ(EdtSkipCurrentUndoRange(), 'b');
    EXPECT_EQ(Cursor(), 1 + n);
    // An opening code whose range never closes: to the end of the text.
    Text({Ch("a"), open, Ch("bc")}, 1);
    EXPECT_EQ(EdtSkipCurrentUndoRange(), 0);
    EXPECT_EQ(Cursor(), 1 + n + 2);
}

TEST_F(Moves, AMoveByCharactersCountsCharactersOnlyAndStopsAtTheEnds)
{
    // "a" code "bc" code "d": a 0, the first code from 1, b, c, the second code, d, the end.
    const DWORD cb = DWORD(kCode.size());
    const DWORD dwB = 1 + cb;
    const DWORD dwD = dwB + 2 + cb;
    const DWORD dwEnd = dwD + 1;
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        LONG n;
        DWORD dwEnd;
        LONG lCounted;   // the change of the character count
    } rows[] = {
        {"forward over a character, a code and a character", 0, 2, dwB + 1, 2},
        {"forward from just before a code passes it", 1, 1, dwB + 1, 1},
        {"forward beyond the end stops there", dwB, 99, dwEnd, 3},
        {"back over a character, a code and a character", dwEnd, -2, dwB + 1, -2},
        {"back beyond the top stops there", dwD, -99, 0, -3},
        {"no characters, no move", dwB, 0, dwB, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("a"), kCode, Ch("bc"), kCode, Ch("d")}, row.dwStart);
        // The count is compared as a signed difference from its value at the start, since a move
        // back lowers it.
        const LONG lCount = LONG(g_fmt.docCharCount);
        EdtMoveByChars(row.n);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_EQ(LONG(g_fmt.docCharCount) - lCount, row.lCounted);
    }
}

}  // namespace

// A character stored in an extended-character code: set in the high byte, number in the low.
BYTES ExtChar(BYTE bSet, BYTE bNumber)
{
    // The code takes four bytes, the outer two marking its ends. That gives the offsets in the
    // test below: after "ab" at 2, one wide character ends at 6 and the second at 10.
    return {0xF0, bNumber, bSet, 0xF0};
}

TEST_F(Moves, AWideCharacterIsAWordByItselfForTheNextWordMove)
{
    const BYTES wide = ExtChar(37, 1);      // set 36 or above
    const BYTES half = ExtChar(11, 5);      // set 11
    const BYTES narrow = ExtChar(35, 1);    // any other set belongs to the word around it
    struct ROW {
        const char* pszName;
        std::initializer_list<BYTES> text;
        DWORD dwStart;
        DWORD dwEnd;
    } rows[] = {
        {"after a width crossed, the move stops before it", {Ch("ab"), wide, wide, Ch("cd")}, 0, 2},
        {"first in the move, it is crossed alone", {Ch("ab"), wide, wide, Ch("cd")}, 2, 6},
        {"the next one alone again", {Ch("ab"), wide, wide, Ch("cd")}, 6, 10},
        {"a set-11 character is crossed alone", {half, Ch("cd")}, 0, 4},
        {"a set-11 character ends the word before it", {Ch("ab"), half}, 0, 2},
        {"a character of set 35 is part of the word", {Ch("ab"), narrow, Ch("cd")}, 0, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text(row.text, row.dwStart);
        EXPECT_EQ(Exec(0x34), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
    }
}

TEST_F(Moves, ALeftMoveOnNoCellOfATableWalksBackOverTheCodesBeforeIt)
{
    const DWORD cbCode = DWORD(kCode.size());
    struct ROW {
        const char* pszName;
        std::initializer_list<BYTES> text;
        BYTE bShow;
        DWORD dwEnd;
    } rows[] = {
        {"a character refuses: the move ends before it", {Ch("a"), kCode, kCode, kCode}, 0, 0},
        {"codes shown: after the refused character", {Ch("a"), kCode, kCode, kCode}, 1, 1},
        {"the start of the document: back to where the walk began", {kCode, kCode, kCode}, 0, cbCode},
        {"a table break: back to where the walk began", {B(0xBF), kCode, kCode, kCode}, 0, 1 + cbCode},
    };
    VIEWSTATE view{};
    view.bFlags = kVwFlagWindowless;
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        DWORD dwEndOfText = 0;
        for (const BYTES& part : row.text)
            dwEndOfText += DWORD(part.size());
        Text(row.text, dwEndOfText);
        view.bShowCodes = row.bShow;
        g_eng.doc.bTableState |= kEngTableIn;
        // The table bit together with cell column -1 puts the cursor in a table but on no cell,
        // the state this walk depends on. Both are set again for each row.
        g_fmt.iCellColumn = -1;
        g_eng.bSlideFlags = 0;
        EXPECT_EQ(Exec(0x33), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_TRUE(SlideBack());
    }
    // Moves::TearDown does not itself put back the table bit or the cell column, so the test does
    // it here.
    g_eng.doc.bTableState &= BYTE(~kEngTableIn);
    g_fmt.iCellColumn = 0;
    g_dsp.pView = nullptr;
}

TEST_F(Moves, ALeftMoveInFullStepModeEndsJustBeforeADeletionEndMark)
{
    const BYTES mark = V(0xD4, 0x59);
    ASSERT_EQ(EngCodeAllowedHere(0xD4, 0x59), 1);
    const DWORD dwBeforeMark = 1 + DWORD(kCode.size());
    const DWORD dwAfterMark = dwBeforeMark + DWORD(mark.size());
    struct ROW {
        const char* pszName;
        BYTE bEditMode;
        BYTE bShow;
        BYTE bOptions;
        DWORD dwEnd;
    } rows[] = {
        {"full step: the code before the mark is crossed again", kEngEditModeFullStep, 0, 0, dwBeforeMark},
        {"no full step: the mark is passed like any code", 0, 0, 0, 0},
        {"other edit bits leave the mark a code like any", kEngEditModeRevisions, 0, 0, 0},
        {"codes shown: the move stops before the mark", kEngEditModeFullStep, 1, 0, dwBeforeMark},
        {"5.1 movement: the move stops before the mark", kEngEditModeFullStep, 0, kMove51Cursor, dwBeforeMark},
    };
    VIEWSTATE view{};
    g_dsp.pView = &view;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Text({Ch("a"), kCode, mark, Ch("b")}, dwAfterMark);
        g_eng.bEditMode = row.bEditMode;
        view.bShowCodes = row.bShow;
        g_eng.bMoveOptions = row.bOptions;
        g_eng.bSlideFlags = 0;
        EXPECT_EQ(Exec(0x33), 0);
        EXPECT_EQ(Cursor(), row.dwEnd);
        EXPECT_TRUE(SlideBack());
    }
    SCOPED_TRACE("full step, the mark first in the text: the move ends at the top");
    Text({mark, Ch("b")}, DWORD(mark.size()));
    g_eng.bEditMode = kEngEditModeFullStep;
    view.bShowCodes = 0;
    // The last row left the 5.1 option on, which stops a left move before the mark by itself. It
    // is cleared so that only full step mode is at work here.
    g_eng.bMoveOptions = 0;
    EXPECT_EQ(Exec(0x33), 0);
    EXPECT_EQ(Cursor(), 0u);
    g_eng.bEditMode = 0;
    g_dsp.pView = nullptr;
}
