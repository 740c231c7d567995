// brackets_test.cpp: writing, recognising, stepping over and dissolving deletion brackets, the
// bracket table's search and counts, and the serial stack.
#include "engine/brackets.h"

#include "engine/deltest.h"
#include "engine/revmarks.h"
#include "format/fmtstate.h"
#include "reference/reviewseams.h"

namespace {

class BracketTest : public DelTest {};

TEST_F(BracketTest, WriteBracketLeavesTheCodeAndCountsOpeningKinds)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        bool bEntry;
        DWORD dwExtent;          // dirty extent before the write
        WORD cAfter;             // both counts afterwards (entry made with 3 and 2)
        WORD cBeforeAfter;
        bool bReformat;          // reformat flag 0x08 afterwards
    };
    const ROW rows[] = {
        {"kind 0 raises both counts", 0, true, 0, 4, 3, true},
        {"kind 1 changes no count", 1, true, 0, 3, 2, true},
        {"kind 2 raises both counts", 2, true, 0, 4, 3, true},
        {"kind 3 changes no count", 3, true, 0, 3, 2, true},
        {"kind 0 without an entry", 0, false, 0, 0, 0, true},
        {"kind 2 with a dirty extent extends the range", 2, true, 100, 4, 3, false},
        {"kind 0 with a dirty extent sets the flag", 0, true, 100, 4, 3, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), Ch("cd")}, 1);
        g_eng.doc.cUndoSteps = 0;
        g_eng.doc.wSerial = 0x1234;
        if (r.bEntry)
            UndoLevelMake(0x1234, 3, 2);
        g_eng.doc.bFmtFlags = 0;
        g_eng.doc.dwDirtyStart = 1;
        g_eng.doc.dwDirtyExtent = r.dwExtent;
        EngWriteBracket(r.bKind);
        EXPECT_EQ(Text(), Txt({Ch("ab"), Br(r.bKind, 0x1234), Ch("cd")}));
        EXPECT_EQ(Cursor(), 7u);
        const UNDOSTEP* p = UndoLevel(0x1234);
        if (r.bEntry) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->cBrackets, r.cAfter);
            EXPECT_EQ(p->cBefore, r.cBeforeAfter);
        }
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0, r.bReformat);
    }
}

TEST_F(BracketTest, WriteBracketCheckedPassesAnIdenticalBracket)
{
    Make({Ch("a"), Br(3, 7), Ch("b")}, 1);
    UndoLevelMake(7, 1, 0);
    const BYTE h = MarkAt(1);
    EngWriteBracketChecked(3, 7);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 7), Ch("b")}));
    EXPECT_EQ(Cursor(), 6u);
    EXPECT_EQ(MarkOffset(h), 6u);   // the marker at the bracket went behind it
    EXPECT_EQ(g_eng.cBracketSuppress, 0);

    // Another serial is no identical bracket: it is written.
    EngWriteBracketChecked(2, 7);
    EngWriteBracketChecked(3, 8);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(3, 7), Br(2, 7), Br(3, 8), Ch("b")}));
    EXPECT_EQ(UndoLevel(7)->cBrackets, 2);
}

TEST_F(BracketTest, BracketFollowsMatchesKindAndSerial)
{
    struct ROW {
        const char* name;
        bool bReview;
        BYTES after;             // what follows the cursor
        BYTE bKind;
        WORD wSerial;
        int fExact;
        int iResult;
        DWORD dwCursorAfter;     // where the cursor ends (a review-mode match steps over)
    };
    const BYTES a = Ch("x");
    const ROW rows[] = {
        {"exact kind and serial", false, Txt({Br(1, 5), a}), 1, 5, 1, 0, 0},
        {"other serial, exact", false, Txt({Br(1, 5), a}), 1, 6, 1, 1, 0},
        {"other serial, any serial", false, Txt({Br(1, 5), a}), 1, 6, 0, 0, 0},
        {"other kind", false, Txt({Br(0, 5), a}), 1, 5, 1, 1, 0},
        {"no bracket", false, a, 1, 5, 1, 1, 0},
        {"review: kind 1 is matched and stepped over", true, Txt({Br(1, 5), a}), 1, 5, 1, 0, 5},
        {"review: kind 2 before 0x56D4", true, Txt({Br(2, 5), W(kCodeWordRevStart, 1, {1, 0}), a}), 2, 5, 1, 0, 5},
        {"review: kind 2 before 0x58D4 and its kind 3", true,
         Txt({Br(2, 5), W(kCodeWordRevDelStart, 3, {1, 0}), Br(3, 5), a}), 2, 5, 1, 0, 5},
        {"review: kind 2 before 0x58D4 without its kind 3", true,
         Txt({Br(2, 5), W(kCodeWordRevDelStart, 3, {1, 0}), a}), 2, 5, 1, 1, 0},
        {"review: kind 2 before 0x59D4 and a kind 3 of another serial", true,
         Txt({Br(2, 5), W(kCodeWordRevDelEnd, 3, {1, 0, 0, 0, 0, 0, 0, 0}), Br(3, 6), a}), 2, 5, 1, 1, 0},
        {"review: kind 2 before text", true, Txt({Br(2, 5), a}), 2, 5, 1, 1, 0},
        {"review: kind 2 before a damaged mark size", true, Txt({Br(2, 5), BYTES{0xD4, 0x56, 0xFF, 0xFF}, a}), 2, 5, 1, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({r.after}, 0);
        g_eng.bEditMode = r.bReview ? kEngEditModeReview : 0;
        EXPECT_EQ(EngBracketFollows(r.bKind, r.wSerial, r.fExact), r.iResult);
        EXPECT_EQ(Cursor(), r.dwCursorAfter);
    }
}

TEST_F(BracketTest, StepOverDissolvesAnEmptyPairAndDropsTheLevelOutsideBatches)
{
    for (WORD cBatch : {0, 1}) {
        SCOPED_TRACE(cBatch);
        Make({Ch("a"), Br(0, 9), Br(1, 9), Ch("b")}, 1);
        g_eng.doc.cUndoSteps = 0;
        UndoLevelMake(9, 1, 1);
        g_eng.cUpdateBatch = cBatch;
        Calls();
        EXPECT_EQ(EngStepOverBracket(), kEngBrPairGone);
        EXPECT_EQ(Text(), Txt({Ch("a"), Ch("b")}));
        EXPECT_EQ(Cursor(), 1u);
        // Outside an update batch the step whose brackets are all gone loses its entry.
        if (cBatch == 0) {
            EXPECT_EQ(UndoLevel(9), nullptr);
        } else {
            ASSERT_NE(UndoLevel(9), nullptr);
            EXPECT_EQ(UndoLevel(9)->cBrackets, 0);
        }
    }
}

TEST_F(BracketTest, StepOverKeepsTwoOfTheCountWhenOtherRunsRemain)
{
    Make({Br(1, 9), Br(0, 9), Ch("b")}, 0);
    UndoLevelMake(9, 2, 0);
    EXPECT_EQ(EngStepOverBracket(), kEngBrPairGone);   // 1 then 0 of one serial is a pair too
    ASSERT_NE(UndoLevel(9), nullptr) << "the step keeps its entry";
    EXPECT_EQ(UndoLevel(9)->cBrackets, 1);
}

TEST_F(BracketTest, AMarkPairAfterARevisionDeleteMarkStays)
{
    // 2 then 3 of one serial directly after a 0x58D4 still marks that revision: the opening
    // mark is judged alone (its counts equal: removed), the pair is not dissolved.
    const BYTES mark = W(kCodeWordRevDelStart, 3, {2, 0});
    Make({mark, Br(2, 9), Br(3, 9), Ch("b")}, 1);
    UndoLevelMake(9, 1, 1);
    EXPECT_EQ(EngStepOverBracket(), kEngBrRemove);
    EXPECT_EQ(Text(), Txt({mark, Br(3, 9), Ch("b")}));
    EXPECT_EQ(UndoLevel(9)->cBrackets, 1);

    Make({Ch("a"), Br(2, 9), Br(3, 9), Ch("b")}, 1);
    UndoLevelMake(9, 1, 1);
    EXPECT_EQ(EngStepOverBracket(), kEngBrPairGone);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(UndoLevel(9), nullptr) << "its last brackets gone, the step is dropped";
}

TEST_F(BracketTest, StepOverRemovesDeadAndClosingBrackets)
{
    Make({Br(0xFF, 3), Br(1, 4), Ch("b")}, 0);
    EXPECT_EQ(EngStepOverBracket(), kEngBrRemove);
    EXPECT_EQ(Text(), Txt({Br(1, 4), Ch("b")}));
    EXPECT_EQ(EngStepOverBracket(), kEngBrRemove);
    EXPECT_EQ(Text(), Ch("b"));
    EXPECT_EQ(EngStepOverBracket(), kEngBrNothing);
}

TEST_F(BracketTest, MarksOpenAndCloseTheOpenSerial)
{
    // x [2 s5] y [3 s5] z, with the open serial 4 before.
    Make({Ch("x"), Br(2, 5), Ch("y"), Br(3, 5), Ch("z")}, 1);
    UndoLevelMake(5, 2, 1);
    g_eng.doc.wOpenSerial = 4;
    const BYTE hAt = MarkAt(1);
    EXPECT_EQ(EngStepOverBracket(), kEngBrKeep);
    EXPECT_EQ(g_eng.doc.wOpenSerial, 5);
    EXPECT_EQ(g_eng.doc.cSerialStack, 1);
    EXPECT_EQ(UndoLevel(5)->cBefore, 2);
    EXPECT_EQ(Cursor(), 6u);
    EXPECT_EQ(MarkOffset(hAt), 6u);
    EngTextMoveForward(1);
    EXPECT_EQ(EngStepOverBracket(), kEngBrKeep);
    EXPECT_EQ(g_eng.doc.wOpenSerial, 4);
    EXPECT_EQ(g_eng.doc.cSerialStack, 0);
    EXPECT_EQ(Text(), Txt({Ch("x"), Br(2, 5), Ch("y"), Br(3, 5), Ch("z")}));
    EXPECT_EQ(EngSerialPop(), 0);
}

TEST_F(BracketTest, AnOpeningMarkWhoseCountsAreEqualIsRemoved)
{
    Make({Br(2, 5), Ch("y")}, 0);
    UndoLevelMake(5, 1, 1);
    EXPECT_EQ(EngStepOverBracket(), kEngBrRemove);
    EXPECT_EQ(Text(), Ch("y"));
    EXPECT_EQ(g_eng.doc.wOpenSerial, 0);
}

TEST_F(BracketTest, AMarkerInsideAPassedBracketComesToTheCursor)
{
    Make({Ch("x"), Br(3, 5), Ch("z")}, 1);
    const BYTE hInside = MarkAt(3);
    const BYTE hBefore = MarkAt(0);
    const BYTE hAfter = MarkAt(7);
    EngPassBracket();
    EXPECT_EQ(MarkOffset(hInside), 6u);
    EXPECT_EQ(MarkOffset(hBefore), 0u);
    EXPECT_EQ(MarkOffset(hAfter), 7u);
}

TEST_F(BracketTest, OpeningBracketJoinsTheNextRunOverEmptyPairs)
{
    Make({Br(0, 5), Ch("a"), Br(1, 5), Br(0, 5), Br(1, 5), Br(0, 5), Ch("b"), Br(1, 5), Ch("c")}, 0);
    UndoLevelMake(5, 3, 0);
    EXPECT_EQ(EngStepOverBracket(), kEngBrKeep);
    EXPECT_EQ(Text(), Txt({Br(0, 5), Ch("a"), Ch("b"), Br(1, 5), Ch("c")}));
    EXPECT_EQ(Cursor(), 5u);
    EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
}

TEST_F(BracketTest, OpeningBracketOfARunThatCannotJoinGoes)
{
    // The next run belongs to another serial: the opening bracket is removed, its count lowered.
    Make({Br(0, 5), Ch("a"), Br(1, 5), Br(0, 6), Ch("b"), Br(1, 6)}, 0);
    UndoLevelMake(5, 1, 0);
    EXPECT_EQ(EngStepOverBracket(), kEngBrRemove);
    EXPECT_EQ(Text(), Txt({Ch("a"), Br(1, 5), Br(0, 6), Ch("b"), Br(1, 6)}));
    EXPECT_EQ(UndoLevel(5), nullptr) << "its last bracket gone, the step is dropped";

    // While a bracket is written (suppress count up) an empty run goes whole through the merge
    // test's second mode.
    Make({Br(0, 5), Br(1, 5), Ch("a")}, 0);
    UndoLevelMake(5, 2, 0);
    ++g_eng.cBracketSuppress;
    EXPECT_EQ(EngStepOverBracket(), kEngBrPairGone);
    --g_eng.cBracketSuppress;
    EXPECT_EQ(Text(), Ch("a"));
    EXPECT_EQ(UndoLevel(5)->cBrackets, 1);
}

TEST_F(BracketTest, ReviewMarksArePassedWhenTheFormatterAllows)
{
    const BYTES mark = W(kCodeWordRevStart, 1, {3, 0});
    for (BYTE bTest : {0, 1}) {
        SCOPED_TRACE(bTest);
        Make({mark, Ch("a")}, 0);
        g_fmt.bReviewMarkTest = bTest;
        EXPECT_EQ(EngStepOverBracket(), bTest == 0 ? kEngBrKeep : kEngBrNothing);
        EXPECT_EQ(Cursor(), bTest == 0 ? mark.size() : 0u);
    }
}

TEST_F(BracketTest, FindLevelHalvesTheTable)
{
    for (WORD w : {3, 5, 9, 12, 40})
        UndoLevelMake(w);
    struct ROW {
        WORD wLevel;
        WORD iIndex;
    };
    const ROW rows[] = {{3, 1}, {5, 2}, {9, 3}, {12, 4}, {40, 5}, {4, 0}, {1, 0}, {41, 0}, {0, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wLevel);
        EXPECT_EQ(EngUndoFindLevel(r.wLevel), r.iIndex);
    }
    EXPECT_EQ(EngUndoStepOf(0), nullptr);
    EXPECT_EQ(EngUndoStepOf(9)->wStep, 9);
}

TEST_F(BracketTest, SerialStackDropsTheOldestWhenFull)
{
    EXPECT_EQ(EngSerialPop(), 0);
    for (WORD w = 1; w <= kEngSerialStackMax + 2; ++w)
        EngSerialPush(w);
    for (WORD w = kEngSerialStackMax + 2; w >= 3; --w)
        EXPECT_EQ(EngSerialPop(), w);
    EXPECT_EQ(EngSerialPop(), 0);
}

TEST_F(BracketTest, SkipBracketRunStepsOverOpeningBracketsAndTheirCodes)
{
    Make({Br(2, 5), Ch("a"), Br(0, 5), Ch("b"), Br(1, 5), Ch("c")}, 0);
    EXPECT_EQ(EngSkipBracketRun(0), 1);
    EXPECT_EQ(Cursor(), 12u);
    g_iRefSeamReviewBracketCheck = 0;
    EXPECT_EQ(EngSkipBracketRun(1), 0);
    EXPECT_EQ(Cursor(), 11u);
    g_iRefSeamReviewBracketCheck = 3;
    EXPECT_EQ(EngSkipBracketRun(1), 3);
    EXPECT_EQ(Cursor(), 11u);
}

// Whether the cursor stands at the start of a step's present text: right after the step's
// opening mark (kind 2), or after only the runs the step kept there, as long as that start lies
// within the 512 bytes before the cursor. Each text is asked in a window that holds all of it
// and in one of small blocks, most of the text before the cursor flushed to the front list; the
// cursor stays where it was.
TEST_F(BracketTest, InsideStepsPresentRunFindsTheStepsStartWithinItsReach)
{
    const auto z = [](size_t n) { return BYTES(n, 'z'); };
    // A code whose data holds the bytes of a bracket of serial 5: the walk steps over the code.
    const BYTES bracketInData = W(kCodeWordRevStart, 1, Br(0, 5));
    struct ROW {
        const char* name;
        BYTES before;   // the text before the cursor, after "a"
        bool bInside;
    } rows[] = {
        {"right after the step's opening mark", Br(2, 5), true},
        {"after a character of the step", Txt({Br(2, 5), Ch("Z")}), false},
        {"after another step's opening mark", Br(2, 4), false},
        {"after a short run the step kept", Txt({Br(2, 5), Br(0, 5), z(100), Br(1, 5)}), true},
        {"after two runs the step kept", Txt({Br(2, 5), Br(0, 5), z(100), Br(1, 5), Br(0, 5), z(9), Br(1, 5)}), true},
        {"after a run with a run inside", Txt({Br(2, 5), Br(0, 5), z(200), Br(0, 5), Ch("y"), Br(1, 5), z(50), Br(1, 5)}), true},
        {"after another step's run", Txt({Br(2, 5), Br(0, 4), z(10), Br(1, 4)}), false},
        // The run's closing bracket, 502 bytes and its opening bracket: its start is 512 bytes back.
        {"the run's start at the end of the reach", Txt({Br(2, 5), Br(0, 5), z(502), Br(1, 5)}), true},
        {"the run's start a byte beyond the reach", Txt({Br(2, 5), Br(0, 5), z(503), Br(1, 5)}), false},
        {"a long run", Txt({Br(2, 5), Br(0, 5), z(3000), Br(1, 5)}), false},
        {"a long run with a run inside near its end", Txt({Br(2, 5), Br(0, 5), z(3000), Br(0, 5), Ch("y"), Br(1, 5), z(20), Br(1, 5)}), false},
        {"a run holding a code with a bracket's bytes", Txt({Br(2, 5), Br(0, 5), z(50), bracketInData, z(50), Br(1, 5)}), true},
        {"a long run holding that code", Txt({Br(2, 5), Br(0, 5), z(900), bracketInData, z(50), Br(1, 5)}), false},
    };
    for (const ROW& r : rows) {
        for (DWORD cbBlock : {2048u, 64u}) {
            SCOPED_TRACE(std::string(r.name) + (cbBlock == 64 ? ", small blocks" : ""));
            const BYTES before = Txt({Ch("a"), r.before});
            MakeTextWith(Txt({before, Ch("x"), Br(3, 5), Ch("b")}), DWORD(before.size()), cbBlock, 4 * cbBlock);
            EXPECT_EQ(EngInsideStepsPresentRun(5), r.bInside);
            EXPECT_EQ(Cursor(), before.size()) << "the cursor stays";
            EXPECT_EQ(g_eng.bAtEnd, 0);
        }
    }
}

// The answer follows the text as it is now: a run growing behind the step's start (a range
// deleted code by code) is inside until its start passes the reach, and an edit before the run,
// where an earlier question found the start, changes the answer at once.
TEST_F(BracketTest, InsideStepsPresentRunFollowsEditsBeforeTheRun)
{
    const BYTES head = Txt({Ch("a"), Br(2, 5), Br(0, 5)});
    MakeTextWith(Txt({head, Br(1, 5), Ch("b")}), DWORD(head.size() + kEngBracketSize));
    // The range's codes go into the run one by one: its closing bracket moves behind each.
    for (DWORD n = 1; n <= 600; ++n) {
        EngTextMoveBack(kEngBracketSize);
        EngTextPutByte('z');
        EngTextMoveForward(kEngBracketSize);
        const bool bReach = 2 * kEngBracketSize + n <= 512;
        ASSERT_EQ(EngInsideStepsPresentRun(5), bReach) << n << " codes in the run";
    }
    // Back to a short run, asked again, then a character typed between the mark and the run.
    const DWORD dwEnd = Cursor();
    EngTextMoveBack(kEngBracketSize + 400);
    for (int i = 0; i < 400; ++i)
        (void)EngDeleteByte();
    EngTextMoveForward(kEngBracketSize);
    ASSERT_EQ(Cursor(), dwEnd - 400);
    EXPECT_TRUE(EngInsideStepsPresentRun(5)) << "200 codes in the run";
    const DWORD dwHere = Cursor();
    EngTextMoveRawTo(DWORD(head.size() - kEngBracketSize));
    EngTextPutByte('q');
    EngTextMoveRawTo(dwHere + 1);
    EXPECT_FALSE(EngInsideStepsPresentRun(5)) << "a character before the run";
    EngTextMoveRawTo(DWORD(head.size() - kEngBracketSize));
    EXPECT_EQ(EngDeleteByte(), 'q');
    EngTextMoveRawTo(dwHere);
    EXPECT_TRUE(EngInsideStepsPresentRun(5)) << "the character gone again";
    // The mark before the run turned into another step's.
    EngTextMoveRawTo(DWORD(head.size() - 2 * kEngBracketSize));
    EXPECT_EQ(EngDeleteByte(), kCodeBracket);
    (void)EngDeleteByte();
    (void)EngDeleteByte();
    (void)EngDeleteByte();
    (void)EngDeleteByte();
    for (BYTE b : Br(2, 4))
        EngTextPutByte(b);
    EngTextMoveRawTo(dwHere);
    EXPECT_FALSE(EngInsideStepsPresentRun(5)) << "after another step's mark";
}

}  // namespace
