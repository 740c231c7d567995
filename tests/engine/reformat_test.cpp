// reformat_test.cpp: the dirty range, re-establishing the line, going to the line start and the
// top, undo batches, redisplay, refresh holds, and the order of the steps that end an edit.
#include "engine/reformat.h"
#include "engine/brackets.h"
#include "engine/stepping.h"
#include "engine/steptest.h"
#include "format/codestep.h"
#include "engine/dirtycover.h"
#include "format/markgoto.h"
#include "files/filechecks.h"
#include "files/refreshhold.h"
#include "support/docpages.h"

#include <gtest/gtest.h>

namespace {

using ReformatTest = StepTest;

TEST_F(ReformatTest, MarkDirty)
{
    // Text of 100 bytes, cursor at distance 60.
    struct ROW { const char* name; BYTE bFlags; DWORD dwStart, dwExtent; LONG n; DWORD dwStartAfter, dwExtentAfter; };
    const ROW rows[] = {
        {"flag 0x08 restarts", kEngFmtReformat, 10, 5, 0, 61, 0},
        {"q at the start restarts", 0, 61, 7, 0, 61, 0},
        {"q before the start restarts", 0, 70, 7, 0, 61, 0},
        {"q beyond a point restarts", 0, 50, 0, 0, 61, 0},
        {"q beyond a range extends it", 0, 50, 4, 0, 50, 11},
        {"q inside a range sets the extent", 0, 50, 20, 0, 50, 11},
        {"n bytes after the cursor", 0, 50, 4, 5, 50, 6},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith(Pattern(100), 40);
        g_eng.doc.bFmtFlags = r.bFlags;
        g_eng.doc.dwDirtyStart = r.dwStart;
        g_eng.doc.dwDirtyExtent = r.dwExtent;
        EngSeamCallsClear();
        EXPECT_EQ(EngMarkDirty(r.n), DWORD(60 - r.n + 1));
        EXPECT_EQ(g_eng.doc.dwDirtyStart, r.dwStartAfter);
        EXPECT_EQ(g_eng.doc.dwDirtyExtent, r.dwExtentAfter);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
        if (r.bFlags != 0)
            EXPECT_EQ(Calls(), (std::vector<std::string>{"FmtRecordReformatStart", "FmtStoreLineDiffs"}));
        else
            EXPECT_TRUE(Calls().empty()) << "the reformat start is recorded only for flag 0x08";
    }
    g_fmt.bSuspended = 1;
    DocPageList pages;
    (void)EngListSeek(&DocPageList::List(), 3);
    EXPECT_EQ(EngMarkDirtyHere(), 61u);
    EXPECT_EQ(Calls(), std::vector<std::string>{"FmtRecordReformatStart"}) << "suspended: no line differences";
    EXPECT_EQ(g_fmt.reformat.iPage, 3);
}

TEST_F(ReformatTest, MarkDirtyHereThenMarkDirtyIsOnePoint)
{
    MakeTextWith(Pattern(30), 12);
    g_eng.doc.dwDirtyStart = 3;
    g_eng.doc.dwDirtyExtent = 9;
    EngMarkDirtyHere();
    EngMarkDirty(0);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, EngTextCursorDistance() + 1);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
}

TEST_F(ReformatTest, ClampDirtyRange)
{
    // Text of 100 bytes, cursor at distance 60.
    struct ROW { const char* name; BYTE bFlags; DWORD dwStart, dwExtent; BYTE bOptions; WORD iPage, iReformatPage;
                 DWORD dwAnswer; BYTE bFlagsAfter; DWORD dwExtentAfter; };
    const ROW rows[] = {
        {"flag 0x08: nothing", kEngFmtReformat, 40, 5, 0, 0, kFmtNoPage, 0, kEngFmtReformat, 5},
        {"cursor inside the range", 0, 40, 25, 0, 0, kFmtNoPage, 40, 0, 25},
        {"cursor beyond: extended", 0, 40, 5, 0, 0, kFmtNoPage, 40, 0, 21},
        {"cursor at the far end: extended", 0, 40, 20, 0, 0, kFmtNoPage, 40, 0, 21},
        {"start after the cursor: unchanged", 0, 70, 0, 0, 0, kFmtNoPage, 70, 0, 0},
        {"edit option 0x04 closes", 0, 40, 5, 0x04, 0, kFmtNoPage, 40, kEngFmtReformat, 5},
        {"edit option 0x80 closes", 0, 40, 5, 0x80, 0, kFmtNoPage, 40, kEngFmtReformat, 5},
        {"page reached closes", 0, 40, 5, 0, 4, 4, 40, kEngFmtReformat, 5},
        {"page not reached", 0, 40, 5, 0, 3, 4, 40, 0, 21},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeTextWith(Pattern(100), 40);
        g_eng.doc = DOCSTATE{};
        g_eng.doc.bFmtFlags = r.bFlags;
        g_eng.doc.dwDirtyStart = r.dwStart;
        g_eng.doc.dwDirtyExtent = r.dwExtent;
        g_eng.bEditOptions = r.bOptions;
        DocPageList pages;
        (void)EngListSeek(&DocPageList::List(), r.iPage);
        g_fmt.reformat.iPage = r.iReformatPage;
        EXPECT_EQ(EngClampDirtyRange(), r.dwAnswer);
        EXPECT_EQ(g_eng.doc.bFmtFlags, r.bFlagsAfter);
        EXPECT_EQ(g_eng.doc.dwDirtyExtent, r.dwExtentAfter);
    }
}

TEST_F(ReformatTest, CoverCursorAndGotoReformat)
{
    MakeTextWith(Pattern(100), 40);
    g_eng.doc.dwDirtyStart = 50;
    g_eng.doc.dwDirtyExtent = 10;
    EngDirtyCoverCursor();
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 10u) << "a cursor at the far end is covered";
    EngTextMoveBack(1);
    EngDirtyCoverCursor();
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 12u);
    g_eng.doc.bFmtFlags = kEngFmtReformat;
    EngDirtyCoverCursor();
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 62u);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);

    const BYTE h = EngMarkSave();
    EngTextMoveBack(20);
    EngMarkGotoReformat(h);
    EXPECT_EQ(Cursor(), 39u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(ReformatTest, BackToLineStart)
{
    struct ROW { const char* name; std::initializer_list<BYTES> parts; int iAnswer; size_t iStop; BYTE bLineState; };
    const ROW rows[] = {
        {"top of the text", {Ch("ab"), W(0x02D4), Ch("c")}, 1, 0, kFmtLinePageStart},
        {"after a hard return", {Ch("a"), B(0xCC), Ch("bc")}, 2, 2, 0},
        {"after a soft return", {Ch("a"), B(0xCF), Ch("bc")}, 2, 2, kFmtLineSoftStart},
        {"after a hard page", {Ch("a"), B(0xC7), Ch("bc")}, 4, 2, kFmtLinePageStart},
        {"after a soft page end 0xCD", {Ch("a"), B(0xCD), Ch("b")}, 4, 2, kFmtLinePageStart | kFmtLineSoftStart},
        {"a skip break ends the search", {Ch("a"), B(0xB3), Ch("b")}, 2, 2, kFmtLineSoftStart},
        {"after a 0xD0 break", {Ch("a"), W(0x04D0), Ch("b")}, 2, 2, 0},
        {"an empty code is no top", {Ch("a"), B(0xCC), Ch("b"), B(0x00), Ch("c")}, 2, 2, 0},
        {"codes are stepped over", {B(0xCF), W(0x02D4), B(0x8C), Ch("b"), B(0x00)}, 2, 1, kFmtLineSoftStart},
        // Hard breaks kept hidden for undo (an undone row's codes, a deleted return) end no line:
        // the formatter passes them going forward, and the line goes on before them. A soft
        // return kept there still ends its line, as one that is shown.
        {"hard breaks kept hidden are passed",
         {Ch("a"), B(0xCC), Br(kEngBrOpen, 7), W(0x04D0), Br(kEngBrClose, 7), Br(kEngBrOpen, 7), B(0xCC),
          Br(kEngBrClose, 7), Ch("c")},
         2, 2, 0},
        {"a soft return kept hidden ends the search", {Ch("a"), Br(kEngBrOpen, 7), B(0xCF), Br(kEngBrClose, 7), Ch("c")},
         2, 3, kFmtLineSoftStart},
        {"a shown run's return ends the search",
         {Ch("a"), Br(kEngBrMarkOpen, 7), B(0xCC), Br(kEngBrMarkClose, 7), Ch("c")}, 2, 3, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, r.parts.size());
        g_fmt.bLineState = kFmtLineSoftStart | kFmtLinePageStart;
        if (r.bLineState == (kFmtLinePageStart | kFmtLineSoftStart))
            g_fmt.bLineState = 0;
        g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
        // A range is pending at the text's last byte: the walk back stretches it to the cursor.
        g_eng.doc.dwDirtyStart = 1;
        g_eng.doc.dwDirtyExtent = 0;
        g_fmt.lineWidth = 99;
        // The count of other lines (a walk back over line ends leaves it): 200 spaces.
        g_fmt.lineBreakPoints = 200;
        EXPECT_EQ(EngBackToLineStart(), r.iAnswer);
        EXPECT_EQ(Cursor(), At(r.parts, r.iStop));
        EXPECT_EQ(g_fmt.bLineState, r.bLineState);
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
        EXPECT_EQ(g_fmt.lineWidth, 0) << "the line state is reset";
        EXPECT_EQ(g_fmt.lineBreakPoints, 0) << "no break point before the line's start";
        const DWORD dwDistance = EngTextCursorDistance();
        EXPECT_EQ(g_eng.doc.dwDirtyStart, dwDistance > 1 ? dwDistance + 1 : 1u) << "the cursor is covered";
    }
}

// With no range pending (the text's end was completed and nothing was edited since) walking back
// over laid-out text opens none: a display pass that only positions the formatter must not make
// the whole text before it look edited.
TEST_F(ReformatTest, BackToLineStartOpensNoRangeWhenNonePends)
{
    Make({Ch("ab"), B(0xCC), W(0x02D4), Ch("cd")}, 4);
    g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
    g_eng.doc.dwDirtyStart = 0;
    g_eng.doc.dwDirtyExtent = 0;
    EXPECT_EQ(EngBackToLineStart(), 2);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 0u);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
}

TEST_F(ReformatTest, ReformatLine)
{
    const auto parts = {Ch("ab"), B(0xCC), Ch("cd"), W(0x02D4), Ch("ef")};
    const BYTES text = Txt(parts);
    Make(parts, 4);
    g_eng.doc.bFmtFlags = kEngFmtLineChanged;
    EngReformatLine();
    EXPECT_EQ(g_eng.doc.bFmtFlags, kEngFmtLineChanged) << "flag 0x04 clear: nothing";
    EXPECT_TRUE(Calls().empty());

    g_eng.doc.bFmtFlags = kEngFmtLineChanged | kEngFmtMovedRaw | kEngFmtReformat;
    g_eng.bPairFlags = kEngPairBack;
    g_eng.bSelectionKeep = 7;
    g_eng.bRevealCodes = 0x01;
    // The walk back resets the formatter's line state: the pass starts at the current line entry.
    constexpr DWORD kNoPassStart = 0xBADu;
    g_fmt.iPassStart = kNoPassStart;
    const DWORD dwAt = Cursor();
    EngReformatLine();
    EXPECT_EQ(Cursor(), dwAt);
    EXPECT_EQ(Text(), text) << "the placeholder is gone";
    EXPECT_EQ(g_eng.doc.bFmtFlags & (kEngFmtLineChanged | kEngFmtMovedRaw | kEngFmtReformat), 0);
    EXPECT_EQ(g_eng.bPairFlags, kEngPairBack);
    EXPECT_EQ(g_eng.bSelectionKeep, 7);
    EXPECT_EQ(g_eng.cReformatDepth, 0);
    EXPECT_EQ(PrfHoldRecord()->wMask, 0);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(calls.front(), "FmtRecordReformatStart") << "flag 0x08 covers the cursor first";
    EXPECT_EQ(calls.back(), "FmtRevealRefresh");
    EXPECT_NE(g_fmt.iPassStart, kNoPassStart) << "the line state was reset at the line start";
}

TEST_F(ReformatTest, ReformatLineHoldsWhileItRuns)
{
    // The walk back to the line start passes a kind-7 code, whose backward hook runs; afterwards
    // the proofing hold is released and the text is as it was.
    const auto parts = {Ch("a"), B(0xCC), W(0x20D4, 0x07), Ch("b")};
    Make(parts, 4);
    g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
    g_eng.bSelectionKeep = 5;
    EngReformatLine();
    bool bSeen = false;
    for (const SEAMCALL& c : EngSeamCalls())
        bSeen = bSeen || std::string(c.pszName) == "FmtKindSevenHook";
    EXPECT_TRUE(bSeen);
    EXPECT_EQ(PrfHoldRecord()->acHeld[1], 0);
    EXPECT_EQ(Text(), Txt(parts));
}

TEST_F(ReformatTest, GotoTop)
{
    const auto parts = {Ch("ab"), B(0xCC), Ch("cd")};
    Make(parts, 3);
    g_eng.bDisplayBits = 0x01;
    EXPECT_EQ(EngGotoTop(), 1);
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_eng.bDisplayBits, 0);

    Make(parts, 3);
    g_eng.doc.wEditState = 1;
    g_eng.bDisplayBits = 0x01;
    EXPECT_EQ(EngGotoTop(), 1);
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_eng.bDisplayBits, 0x01) << "a special editing state steps back";
}

TEST_F(ReformatTest, Batches)
{
    g_eng.wUndoChange = 0x1234;
    EXPECT_EQ(EngBatchEnd(), 0);
    EXPECT_EQ(g_eng.cUpdateBatch, 0) << "an end without a begin";
    EXPECT_EQ(g_eng.wUndoChange, 0) << "still closes the step";
    EXPECT_EQ(g_eng.bUpdateRequest, kEngUpdatePending);

    struct STEP { const char* name; bool bBegin; bool bCloses; };
    const STEP steps[] = {{"outer begin", true, true}, {"inner begin", true, false}, {"inner end", false, false},
                          {"second inner begin", true, false}, {"its end", false, false}, {"outer end", false, true}};
    int cCloses = 0;
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        g_eng.wUndoChange = 0x0101;
        g_eng.bUpdateRequest = 0;
        if (s.bBegin)
            EngBatchBegin();
        else
            EngBatchEnd();
        cCloses += g_eng.wUndoChange == 0 ? 1 : 0;
        EXPECT_EQ(g_eng.wUndoChange == 0, s.bCloses);
        EXPECT_EQ(g_eng.bUpdateRequest, s.bCloses ? kEngUpdatePending : 0);
    }
    EXPECT_EQ(cCloses, 2);
    EXPECT_EQ(g_eng.cUpdateBatch, 0);
    EXPECT_EQ(EngBatchBegin(), 0);
    EXPECT_EQ(EngBatchBegin(), 1);
}

TEST_F(ReformatTest, RequestRedisplay)
{
    g_eng.wUndoChange = 0x0005;
    EXPECT_EQ(EngRequestRedisplay(), 1);
    EXPECT_EQ(g_eng.wUndoChange, 0x0205);
    EXPECT_EQ(g_eng.bUpdateRequest, kEngUpdatePending);
}

TEST_F(ReformatTest, RefreshHolds)
{
    Make({Pattern(40)}, 0);
    g_fmt.fmtMode = kFmtModeRaw;   // the text is moved without measures, so the steps take none
    EngTextMoveForward(10);
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    EngTextMoveForward(20);
    g_eng.cRefreshHold = 2;
    EngRefreshHoldRelease();
    EXPECT_EQ(g_eng.cRefreshHold, 1);
    EXPECT_TRUE(Calls().empty());
    EngRefreshHoldRelease();
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    // The refresh at the cursor finishes the edit: the two after-edit hooks run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DspAfterEditHook", "FmtAfterEditHook"}));
    EXPECT_EQ(g_eng.cRefreshDepth, 0);
    EXPECT_EQ(Cursor(), 30u) << "the cursor returns";
    EngSeamCallsClear();

    // A release without a hold leaves the count at 0 and refreshes.
    EngRefreshHoldRelease();
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DspAfterEditHook", "FmtAfterEditHook"}));
    g_eng.cRefreshHold = 1;
    EngRefreshHoldRelease();
    EXPECT_EQ(Calls().size(), 2u) << "the next hold is released at once";

    g_eng.cRefreshHold = 9;
    EngRefreshHoldReset();
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DspAfterEditHook", "FmtAfterEditHook"}));
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 1) << "only the saved insertion marker";
}

// The file layer lets the screen catch up before it asks anything: a held refresh runs at once
// and the count comes back afterwards; with nothing held nothing runs.
TEST_F(ReformatTest, SuspendingTheHoldRunsTheHeldRefreshAndRestoresTheCount)
{
    Make({Pattern(40)}, 0);
    g_fmt.fmtMode = kFmtModeRaw;
    EngTextMoveForward(10);
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    g_eng.cRefreshHold = 3;
    EXPECT_EQ(FilSuspendRefreshHold(FALSE, 0), 3);
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DspAfterEditHook", "FmtAfterEditHook"})) << "the refresh ran";
    EXPECT_EQ(FilSuspendRefreshHold(TRUE, 3), 3);
    EXPECT_EQ(g_eng.cRefreshHold, 3);
    EngSeamCallsClear();

    // The error report's bracket is the same pair.
    EXPECT_EQ(EngRefreshHoldSuspend(), 3);
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    EngRefreshHoldResume(3);
    EXPECT_EQ(g_eng.cRefreshHold, 3);
    EngSeamCallsClear();

    g_eng.cRefreshHold = 0;
    EXPECT_EQ(FilSuspendRefreshHold(FALSE, 0), 0);
    EXPECT_TRUE(Calls().empty()) << "nothing held, nothing runs";
    EXPECT_EQ(FilSuspendRefreshHold(TRUE, 0), 0);
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "a saved 0 is not put back";
}

TEST_F(ReformatTest, FinishEditRunsItsStepsInOrder)
{
    // Step 1 walks to the hard return and sets the direction bit; step 3's special skip passes
    // nothing; step 4 skips the leading codes after a load; the hooks run display first; step 5
    // then walks out backwards (direction bit) to the top.
    const auto parts = {W(0x08E2), Ch("ab"), B(0xCC), Ch("c")};
    Make(parts, 0);
    g_eng.bEditOptions = kEngEditWalkHardBreak;
    g_eng.doc.bLoadState = 0x02;
    g_eng.doc.dwDocState = 0x10000000;
    EngFinishEdit();
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, kEngPairBack);
    EXPECT_EQ(Cursor(), 0u);
    std::vector<std::string> hooks;
    for (const std::string& s : Calls())
        if (s.find("AfterEditHook") != std::string::npos)
            hooks.push_back(s);
    EXPECT_EQ(hooks, (std::vector<std::string>{"DspAfterEditHook", "FmtAfterEditHook"}));

    // Without the walk-out the cursor stays where the hard-break walk left it.
    Make(parts, 0);
    g_eng.doc.dwDocState = 0;
    g_eng.bPairFlags = 0;
    EngFinishEdit();
    EXPECT_EQ(Cursor(), At(parts, 2));
    // A 0x8C stops the walk without setting the direction bit; the paired region is then left.
    const auto region = {W(0x10D4, 2), Ch("a"), B(0x8C), Ch("b"), W(0x11D4, 3), Ch("z")};
    Make(region, 0);
    FmtCodeAdvance();
    g_eng.bPairFlags = kEngPairBack;
    EngFinishEdit();
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(Cursor(), At(region, 5)) << "the walk stopped at 0x8C, the leave went on forwards";
}

}  // namespace
