// typingpath_test.cpp: the typing fast path: the edit-mode word's change and test routines and
// the line check that decides whether only the typed part of a line needs drawing.
#include "format/fonts/typingpath.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "support/cursorline.h"

#include <gtest/gtest.h>

namespace {

// Exercises three routines that share one mode word, g_eng.dwModeFlags: one clears or resets its
// bits, one tests them, and the line check grants typing modes or answers whether the shortened
// drawing applies. A grant remembers the line and window it was made on, and later checks compare
// the current state with that. The tests therefore ask for a mode first, then change one thing,
// then ask again. Everything lives in globals, so Reset runs around each test and SetUp fills in
// the few values a check needs.
class TypingPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset has to come first, because it sets the view pointer to null and would undo the
        // binding made below.
        Reset();
        g_eng.doc.pScreenView = &m_view;
        g_fmt.lineRec.topNormal = 300;
        g_fmt.lineRec.screenBaseline = 40;
    }
    // The global view pointer refers to a member of this fixture, and gtest destroys the fixture
    // after each test, so it must not stay set.
    void TearDown() override { Reset(); }
    static void Reset()
    {
        g_eng.dwModeFlags = 0;
        g_eng.typingSnap = {};
        g_eng.wTypedChars = g_eng.wProcessedChars = 0;
        for (BYTE& b : g_eng.abNoTypingDefer)
            b = 0;
        g_eng.doc.pScreenView = nullptr;
        g_eng.doc.wSelection = 0;
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bColumns = 0;
        g_eng.doc.aLists[kDspListLines].iCurrent = 0;
        g_eng.redraw.flags = 0;
        FmtStateReset();
    }
    static void AtListLine(DWORD i) { g_eng.doc.aLists[kDspListLines].iCurrent = i; }
    VIEWSTATE m_view{};
};

TEST_F(TypingPath, ChangeModeFlagsClearsResetsAndRespectsTheLocks)
{
    struct ROW {
        const char* name;
        DWORD dwBefore;
        DWORD dwBits;
        // The answer is the complement of the requested bits, not the new word. A reset and a
        // locked word both answer 0, so the return value alone does not tell them apart.
        DWORD dwAnswer;
        DWORD dwAfter;
    } rows[] = {
        {"clears the given bits", 0x1A0, 0x120, ~DWORD(0x120), 0x080},
        {"clearing 0x10 sets 0x4000 first", 0x30, 0x10, ~DWORD(0x10), 0x4020},
        {"another line: 0x10000 is not 0x10", 0x10130, 0x10120, ~DWORD(0x10120), 0x10},
        {"clearing 0x4000 with 0x10 leaves it clear", 0x4010, 0x4010, ~DWORD(0x4010), 0},
        {"0 resets the word and sets 0x02", 0x80830, 0, 0, kEngModeBusy},
        {"locked by 0x01: nothing", 0x31, 0x30, 0, 0x31},
        {"locked by 0x02: nothing, not even a reset", 0x32, 0, 0, 0x32},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Written anew for each row, since the reset row leaves the word locked by 0x02.
        g_eng.dwModeFlags = row.dwBefore;
        EXPECT_EQ(FmtChangeModeFlags(row.dwBits), row.dwAnswer);
        EXPECT_EQ(g_eng.dwModeFlags, row.dwAfter);
    }
}

TEST_F(TypingPath, TestModeFlagsAnswersOnlyForAnUnlockedWord)
{
    g_eng.dwModeFlags = 0x30;
    // The answer is a plain 1, not the masked value 0x20.
    EXPECT_EQ(FmtTestModeFlags(0x20), 1);
    EXPECT_EQ(FmtTestModeFlags(0x0C), 0);
    g_eng.dwModeFlags = 0x32;
    EXPECT_EQ(FmtTestModeFlags(0x20), 0);
    g_eng.dwModeFlags = 0x31;
    // Both bits of 0x21 are set in 0x31, yet the answer is 0: the lock is looked at before the
    // request, even when the request names the lock bit itself.
    EXPECT_EQ(FmtTestModeFlags(0x21), 0);
}

TEST_F(TypingPath, ALockedWordAnswersNothingAndChangesNothing)
{
    for (DWORD dwLock : {DWORD(kEngModeLocked), DWORD(kEngModeBusy)}) {
        for (DWORD dwRequest : {0x10u, 0x20u, 0x40u, 0x80u, 0x2080u}) {
            SCOPED_TRACE(testing::Message() << "lock " << dwLock << " request " << dwRequest);
            g_eng.dwModeFlags = dwLock | 0x30;
            g_eng.redraw.flags = kRedrawChangedOnly;
            EXPECT_EQ(FmtTypingLineCheck(dwRequest, nullptr), 0);
            // Unlike a refusal on an unlocked word, a locked word is not reset, and 0x30 survives.
            EXPECT_EQ(g_eng.dwModeFlags, dwLock | 0x30);
        }
    }
}

TEST_F(TypingPath, EnteringATypingModeIsRefusedWhereMoreThanTheLineCanChange)
{
    struct ROW {
        const char* name;
        void (*set)();
    } rows[] = {
        {"a selection", [] { g_eng.doc.wSelection = 1; }},
        {"a pending alignment", [] { g_fmt.alignState = 0x81; }},
        {"a flag byte that forbids deferring", [] { g_eng.abNoTypingDefer[2] = 1; }},
        {"a drop-cap line", [] { g_fmt.lineRec.markerState = kDmDropCap; }},
        {"the line starts apart in the two measures", [] { g_fmt.lineRec.firstX2 = 9; }},
        {"the line's flags 0x01C0", [] { g_fmt.lineRec.extraFlags2 = 0x0100; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Must run before the row's setter, so that one condition at a time causes the refusal. It
        // also drops the view SetUp bound, so these refusals are reached without one.
        Reset();
        g_eng.dwModeFlags = 0x0C;
        row.set();
        EXPECT_EQ(FmtTypingLineCheck(0x30, nullptr), 0);
        // Refusing resets the whole word: the 0x0C set above is gone too. What remains is the busy
        // lock, so further requests get 0 until something clears it.
        EXPECT_EQ(g_eng.dwModeFlags, DWORD(kEngModeBusy));
    }
}

TEST_F(TypingPath, GrantedModesFollowJustificationAndTheRedrawRequest)
{
    struct ROW {
        const char* name;
        BYTE bJustify;
        DSPREDRAWFLAGS redraw;
        DWORD dwBefore;
        // Granted bits are added to what was there: 0x100 with both modes gives 0x130. A partial
        // grant still returns 1, so the word has to be read to learn which mode was given.
        DWORD dwAfter;
    } rows[] = {
        {"no justification, nothing to redraw: both", 0, 0, 0, 0x30},
        {"justified text: only 0x20", 3, 0, 0, 0x20},
        {"a redraw requested: only 0x10", 0, kRedrawWhole, 0, 0x10},
        {"a redraw requested with 0x100: both", 0, kRedrawWhole, 0x100, 0x130},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.dwModeFlags = row.dwBefore;
        g_fmt.justifyKind = row.bJustify;
        g_eng.redraw.flags = row.redraw;
        EXPECT_EQ(FmtTypingLineCheck(0x30, nullptr), 1);
        EXPECT_EQ(g_eng.dwModeFlags, row.dwAfter);
    }
    // Asking for one mode adds only that one.
    g_eng.dwModeFlags = 0;
    // These are the settings under which the first row got both modes, so the absence of 0x20
    // below comes from the request alone.
    g_fmt.justifyKind = 0;
    g_eng.redraw.flags = 0;
    EXPECT_EQ(FmtTypingLineCheck(0x10, nullptr), 1);
    EXPECT_EQ(g_eng.dwModeFlags, 0x10u);
}

TEST_F(TypingPath, TheTypingLineIsTheSnapshotsLineWhileWhatWasTypedIsProcessed)
{
    AtListLine(4);
    // This grant ties the typing line to list entry 4; the 0x40 checks below are measured against
    // it.
    ASSERT_EQ(FmtTypingLineCheck(0x10, nullptr), 1);
    // Copied after the grant, so it matches the current line until a field is changed on purpose.
    DSPLINE drawn = g_fmt.lineRec;
    g_eng.dwModeFlags |= kEngModeTypedCounted;
    g_eng.wTypedChars = 3;
    g_eng.wProcessedChars = 2;
    EXPECT_EQ(FmtTypingLineCheck(0x40, &drawn), 0) << "a typed key is not processed yet";
    g_eng.wProcessedChars = 3;
    EXPECT_EQ(FmtTypingLineCheck(0x40, &drawn), 1);
    EXPECT_NE(g_eng.dwModeFlags & kEngModeAnswerLine, 0u);
    // Takes out the answer bit left by the successful check before the mismatches are tried.
    g_eng.dwModeFlags &= ~DWORD(kEngModeAnswerLine);
    drawn.screenBaseline = 41;
    EXPECT_EQ(FmtTypingLineCheck(0x40, &drawn), 0) << "another baseline";
    // Restores the baseline of 40, leaving the cell-end flag as the sole difference.
    drawn = g_fmt.lineRec;
    drawn.kindFlags = kDlCellLast;
    EXPECT_EQ(FmtTypingLineCheck(0x40, &drawn), 0) << "a cell end the snapshot's line did not have";
    AtListLine(5);
    // The line is compared with itself here, so the refusal can come only from the list position,
    // 5 instead of 4.
    EXPECT_EQ(FmtTypingLineCheck(0x40, &g_fmt.lineRec), 0) << "another line of the list";
}

TEST_F(TypingPath, LineStartChecksBetweenKeys)
{
    // Granted with the window at (0, 0); the display then asks for changed lines only.
    ASSERT_EQ(FmtTypingLineCheck(0x30, nullptr), 1);
    g_eng.dwModeFlags |= kEngModePlainTyped;
    g_eng.redraw.flags = kRedrawChangedOnly;
    // The first line start after the key extends the typed range and adds nothing.
    EXPECT_EQ(FmtTypingLineCheck(0x2080, nullptr), 0);
    EXPECT_EQ(g_eng.dwModeFlags, 0x30u | kEngModePlainTyped | kEngModeExtended);
    // The next one, on the following line with the line unchanged, may draw the typed part only.
    AtListLine(1);
    EXPECT_EQ(FmtTypingLineCheck(0x2080, nullptr), 1);
    EXPECT_EQ(g_eng.dwModeFlags & 0x2080, 0x2080u);
    // A changed line does not get it.
    g_eng.dwModeFlags &= ~DWORD(0x2080);
    AtListLine(2);
    g_fmt.lineRec.extraFlags2 = kDx2Changed;
    EXPECT_EQ(FmtTypingLineCheck(0x2080, nullptr), 0);
}

TEST_F(TypingPath, ScrollingOrMovingToAnotherLineEndsTheTypedPartMode)
{
    CTestCursorLine cursor;
    // The rows hold plain function pointers, and a lambda with captures does not convert to one. A
    // static pointer can be used without capturing; it is assigned separately because the cursor
    // is a new local on each run.
    static CTestCursorLine* s_pCursor = nullptr;
    s_pCursor = &cursor;
    struct ROW {
        const char* name;
        void (*change)(VIEWSTATE&);
        // Bits that must be gone after the refusal. 0x120 covers 0x20 and 0x100, and a cursor move
        // takes 0x10000 as well; 0x10 is in neither mask, so that mode stays.
        DWORD dwCleared;
    } rows[] = {
        {"the window scrolled", [](VIEWSTATE& v) { v.lTopPos = 1200; }, 0x120},
        {"the window scrolled sideways", [](VIEWSTATE& v) { v.lLeftPos = 5; }, 0x120},
        {"the cursor moved to another line", [](VIEWSTATE&) { s_pCursor->Set(7); }, 0x10120},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        // Puts the window back at (0, 0), so a scroll from an earlier row is not carried into this
        // one.
        m_view = VIEWSTATE{};
        g_eng.doc.pScreenView = &m_view;
        g_eng.dwModeFlags = kEngModeKeepTyping | kEngModeRetake;
        ASSERT_EQ(FmtTypingLineCheck(0x30, nullptr), 1);
        g_eng.dwModeFlags |= kEngModeSnapExtra | kEngModePlainTyped;
        // Taken after the extra bits are added, so the final comparison also shows that the
        // refused 0x2080 was not put in.
        const DWORD dwBefore = g_eng.dwModeFlags;
        g_eng.redraw.flags = kRedrawChangedOnly;
        // The change has to follow the grant; made earlier, it would be part of the remembered
        // position and nothing would differ.
        row.change(m_view);
        EXPECT_EQ(FmtTypingLineCheck(0x2080, nullptr), 0);
        EXPECT_EQ(g_eng.dwModeFlags, dwBefore & ~row.dwCleared);
    }
}

}  // namespace
