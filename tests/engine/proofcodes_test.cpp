// proofcodes_test.cpp: the writing-tools state codes: trimming, reading before the cursor, the
// removal of the pending pair and the marking of an edited word.
#include "engine/steptest.h"

#include "commands/proofseams.h"
#include "engine/engstate.h"
#include "engine/proofcodes.h"
#include "engine/proofsteps.h"
#include "engine/markers.h"
#include "engine/readers.h"
#include "format/fmtstate.h"

#include "tools/proofrun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A state code of a kind and tools mask with both serials s.
BYTES St(BYTE bKind, BYTE bMask, WORD s = 1)
{
    return ToolsCode(bKind, bMask, s, s);
}
// One with two different serials.
BYTES St2(BYTE bKind, BYTE bMask, WORD s1, WORD s2)
{
    // Different serials let a test tell whether an operation keeps the two values, restamps them
    // or swaps them.
    return ToolsCode(bKind, bMask, s1, s2);
}
const BYTES kSp = B(0x80);   // a soft space, which separates words

class ProofCodes : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // St stamps serial 1 by default, so a 7 in an expected text marks a code that the engine
        // wrote or restamped during the test.
        g_eng.wToolsSerial = 7;
    }
};

// The function works on the code right after the cursor and returns its kind, or 255 if it is no
// state code. Mask 0x03 less 0x01 leaves 0x02, so that code is rewritten and the cursor moves over
// its 16 bytes to 17. With nothing left the code is deleted and the cursor stays at 1.
TEST_F(ProofCodes, ClearAfterTrimsTheMaskAndRestampsTheSerials)
{
    struct ROW {
        const char* name;
        BYTES code;
        BYTE bMask;
        BYTE bWant;
        BYTES after;
        DWORD dwCursor;
    } rows[] = {
        {"bits remain: rewritten with the current serial, the cursor after it",
         St2(3, 0x03, 0x11, 0x22), 0x01, 3, Txt({Ch("a"), St(3, 0x02, 7), Ch("b")}), 1 + 16},
        {"all bits: the code goes", St(2, 0x03), 0xFF, 2, Ch("ab"), 1},
        {"no state code: 255, nothing changed", W(0x3CD4), 0x01, 255, Txt({Ch("a"), W(0x3CD4), Ch("b")}), 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), row.code, Ch("b")}, 1);
        EXPECT_EQ(EngCode5FD4ClearAfter(row.bMask), row.bWant);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(Cursor(), row.dwCursor);
    }
    // The variant without a mask removes the code whatever bits it holds, and still returns its
    // kind.
    Make({Ch("a"), St(5, 0x01)}, 1);
    EXPECT_EQ(EngCode5FD4DropAfter(), 5);
    EXPECT_EQ(Text(), Ch("a"));
}

// The counterpart for the code in front of the cursor differs in two ways: the serials 0x11 and
// 0x22 survive the rewrite instead of becoming 7, and the cursor ends at 1, before the code,
// whether it was rewritten or deleted.
TEST_F(ProofCodes, ClearBeforeKeepsTheSerialsAndEndsInFrontOfTheCode)
{
    Make({Ch("a"), St2(3, 0x03, 0x11, 0x22), Ch("b")}, 2);
    EXPECT_EQ(EngCode5FD4ClearBefore(0x01), 3);
    EXPECT_EQ(Text(), Txt({Ch("a"), St2(3, 0x02, 0x11, 0x22), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u);

    Make({Ch("a"), St(4, 0x03), Ch("b")}, 2);
    EXPECT_EQ(EngCode5FD4ClearBefore(0xFF), 4);
    EXPECT_EQ(Text(), Ch("ab"));
    EXPECT_EQ(Cursor(), 1u);

    // A plain character in front of the cursor gives 255, and the text is left alone.
    Make({Ch("a"), Ch("b")}, 1);
    EXPECT_EQ(EngCode5FD4ClearBefore(0xFF), 255);
    EXPECT_EQ(Text(), Ch("ab"));
}

TEST_F(ProofCodes, KindAndReadBeforeTheCursor)
{
    Make({Ch("a"), St2(5, 0x09, 0x1234, 0x5678), Ch("b")}, 2);
    // With FALSE a kind 5 code is reported as 4; with TRUE its own kind comes back. A caller that
    // has to tell the two apart must pass TRUE.
    EXPECT_EQ(EngCode5FD4KindBefore(FALSE), 4);
    EXPECT_EQ(EngCode5FD4KindBefore(TRUE), 5);
    TOOLSSTATECODE s{};
    ASSERT_EQ(EngReadCode5FD4Before(&s), 1);
    EXPECT_EQ(s.bKind, 5);
    EXPECT_EQ(s.bValue, 0x09);
    EXPECT_EQ(s.wFirstSerial, 0x1234);
    EXPECT_EQ(s.wSecondSerial, 0x5678);
    EXPECT_EQ(Cursor(), 1u + 16) << "stepped back and forward again";

    // Another 0xD4 code before the cursor is read but is no state code.
    Make({Ch("a"), W(0x3CD4), Ch("b")}, 2);
    EXPECT_EQ(EngReadCode5FD4Before(&s), 0);
    EXPECT_EQ(EngCode5FD4KindBefore(FALSE), 255);
    EXPECT_EQ(Cursor(), 1u + W(0x3CD4).size());
}

// A pending pair is a kind 5 code before the cursor and a kind 4 code after it. With rewrite they
// become kinds 2 and 3, carrying the active tools 0x06 and the current serial 7; without it both
// are deleted. The result is 1 only if both were found. A missing kind 4 code still gets the kind
// 5 one handled and the pending mask cleared, whereas a missing kind 5 code changes nothing.
TEST_F(ProofCodes, PairRemoval)
{
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;
        BYTE bPending;
        int iRewrite;
        int iWant;
        BYTES after;
        BYTE bPendingAfter;
        bool fRedraw;
    } rows[] = {
        {"nothing pending", {Ch("a"), St(5, 1), Ch("b"), St(4, 1)}, 2, 0, 1, 0,
         Txt({Ch("a"), St(5, 1), Ch("b"), St(4, 1)}), 0, false},
        {"complete pair, rewrite", {Ch("a"), St(5, 1), Ch("b"), St(4, 1), Ch("c")}, 2, 1, 1, 1,
         Txt({Ch("a"), St(2, 0x06, 7), Ch("b"), St(3, 0x06, 7), Ch("c")}), 0, true},
        {"complete pair, no rewrite", {Ch("a"), St(5, 1), Ch("b"), St(4, 1), Ch("c")}, 2, 1, 0, 1,
         Ch("abc"), 0, true},
        {"the kind 4 code is missing, rewrite", {Ch("a"), St(5, 1), Ch("b")}, 2, 1, 1, 0,
         Txt({Ch("a"), St(2, 0x06, 7), Ch("b")}), 0, true},
        {"the kind 4 code is missing, no rewrite", {Ch("a"), St(5, 1), Ch("b")}, 2, 1, 0, 0, Ch("ab"), 0, true},
        {"the top comes first: the pair may lie ahead", {Ch("a"), St(4, 1), Ch("b")}, 1, 1, 1, 0,
         Txt({Ch("a"), St(4, 1), Ch("b")}), 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        // The byte under the cursor is compared, not the offset, because codes before it may go.
        // In the third row "b" moves from offset 17 to 1, and the cursor must still be in front of
        // it.
        const BYTE bCharBefore = Text()[Cursor()];
        g_eng.bToolsActive = 0x06;
        g_eng.fToolsPending = row.bPending;
        // The tools state and the insertion nesting are set to known values because the removal
        // must leave both as it found them; they are compared after the call.
        g_eng.bToolsState = 0x01;
        g_eng.cInsertNesting = 0;
        g_fmt.bModeFlags = 0x30;
        g_eng.redraw.flags = 0;
        Calls();
        EXPECT_EQ(EngRemoveCode5FD4Pair(row.iRewrite), row.iWant);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(g_eng.fToolsPending, row.bPendingAfter);
        EXPECT_EQ(g_eng.bToolsState, 0x01);
        EXPECT_EQ(g_eng.cInsertNesting, 0);
        EXPECT_EQ(Text()[Cursor()], bCharBefore) << "the cursor returns";
        // A line redraw request opens a tracked range on the empty redraw word.
        EXPECT_EQ(g_eng.redraw.flags, row.fRedraw ? 0x0012 : 0);
    }
}

// The function is called when text is edited. It takes the pending pair away if there is one,
// otherwise it brackets the word at the cursor while a tool is active, and it returns 0 when it
// did nothing.
TEST_F(ProofCodes, MarkEditBracketsTheWordOrRemovesThePair)
{
    // Tools active, nothing pending: the word at the cursor is bracketed by kinds 2 and 3.
    Make({Ch("ab"), kSp, Ch("c"), Ch("d"), kSp, Ch("ef")}, 3);
    g_eng.bToolsActive = 0x03;
    EXPECT_EQ(EngProofMarkEdit(), 1);
    // The codes go directly around "cd", inside the two spaces, with the active mask 0x03 and the
    // current serial. "c" and "d" are separate pieces in the input so that the cursor can start in
    // the middle of the word.
    EXPECT_EQ(Text(), Txt({Ch("ab"), kSp, St(2, 0x03, 7), Ch("cd"), St(3, 0x03, 7), kSp, Ch("ef")}));
    EXPECT_EQ(Text()[Cursor()], 'd') << "back at the cursor";

    // A pair pending: rewritten as a stretch.
    Make({Ch("a"), St(5, 1), Ch("b"), St(4, 1)}, 2);
    // The active mask is still 0x03 from the first case, which is why the rewritten codes carry
    // 0x03 although the old pair had 0x01.
    g_eng.fToolsPending = 1;
    EXPECT_EQ(EngProofMarkEdit(), 1);
    EXPECT_EQ(Text(), Txt({Ch("a"), St(2, 0x03, 7), Ch("b"), St(3, 0x03, 7)}));

    // No tool active: a pending pair goes without rewrite; nothing pending: nothing done.
    Make({Ch("a"), St(5, 1), Ch("b"), St(4, 1)}, 2);
    g_eng.bToolsActive = 0;
    g_eng.fToolsPending = 1;
    EXPECT_EQ(EngProofMarkEdit(), 1);
    EXPECT_EQ(Text(), Ch("ab"));
    // The call before cleared the pending mask, so the same call now finds no pair and no active
    // tool.
    EXPECT_EQ(EngProofMarkEdit(), 0);

    // Each condition is set alone and put back to 0 at the end of its pass, so a result of 0 can
    // be traced to that one byte.
    struct ROW {
        const char* name;
        BYTE* pByte;
    } blocked[] = {
        {"an insertion is open", &g_eng.cInsertNesting},
        {"a sub-structure is edited", &g_eng.bSubstructEdit},
        {"the formatter excludes it", &g_fmt.fProofExcluded},
    };
    for (const ROW& row : blocked) {
        SCOPED_TRACE(row.name);
        MakeTextWith(Ch("ab"), 1);
        // With a tool active the word would be bracketed as in the first case, so the unchanged
        // text is due to the blocking byte.
        g_eng.bToolsActive = 0x01;
        *row.pByte = 1;
        EXPECT_EQ(EngProofMarkEdit(), 0);
        EXPECT_EQ(Text(), Ch("ab"));
        *row.pByte = 0;
    }
}

// Flag 0x01 moves forward and its absence moves backward; the other bits change what stops the
// movement or what happens to codes on the way. The result is 1 except in the row with 0x02, where
// text was passed.
TEST_F(ProofCodes, SkipCodesStopsAtTheCodesThatBoundAStretch)
{
    const BYTES idx = W(0x1CD4, 0, {1, 0});
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;
        BYTE bFlags;
        WORD wPassOver;
        int iWant;
        // Index of a piece, not an offset. An index equal to the number of pieces means the end of
        // the text, as in the last row, where 1 is behind the single piece "abc".
        size_t iStop;   // the piece the cursor ends before
        // Left empty when the text must stay as it was. The rows with 0x20 fill it, since there
        // the kind 4 code loses its last bit and is removed.
        BYTES after;    // the text afterwards, when it changes
    } rows[] = {
        {"back to the word start", {Ch("ab"), kSp, Ch("cd")}, 3, 0x10, 0, 1, 2, {}},
        {"forward to the word end", {Ch("ab"), kSp, Ch("cd")}, 0, 0x11, 0, 1, 1, {}},
        {"a 0x1CD4 code stops", {Ch("a"), idx, Ch("b")}, 0, 0x01, 0, 1, 1, {}},
        {"a 0xDD code stops", {Ch("a"), W(0x04DD), Ch("b")}, 0, 0x01, 0, 1, 1, {}},
        {"a kind 2 state code stops", {Ch("a"), St(2, 1), Ch("b")}, 0, 0x01, 0, 1, 1, {}},
        {"unless flag 0x40", {Ch("a"), St(2, 1), Ch("b")}, 0, 0x41, 0, 1, 3, {}},
        {"a kind 4 state code stops", {Ch("a"), St(4, 1), Ch("b")}, 0, 0x01, 0, 1, 1, {}},
        {"with 0x10 it is passed", {Ch("a"), St(4, 1), Ch("b")}, 0, 0x11, 0, 1, 3, {}},
        {"with 0x20 it loses its bits", {Ch("a"), St(4, 1), Ch("b")}, 0, 0x21, 0, 1, 3, Ch("ab")},
        {"backward with 0x20", {Ch("a"), St(4, 1), Ch("b")}, 3, 0x20, 0, 1, 0, Ch("ab")},
        {"a kind 0 state code is any other code", {Ch("a"), St(0, 1), Ch("b")}, 0, 0x01, 0, 1, 3, {}},
        {"with 0x02 text passed is not neutral", {Ch("ab"), kSp}, 0, 0x03, 0, 0, 1, {}},
        {"flag 0x04 keeps the cursor", {Ch("ab"), kSp, Ch("cd")}, 0, 0x15, 0, 1, 0, {}},
        {"after 0x84 a code that is not neutral stops", {Ch("a"), B(0x84), Ch("b"), B(0x87), Ch("c")}, 0, 0x01, 0, 1, 2, {}},
        {"unless the pass-over word is set", {Ch("a"), B(0x84), Ch("b"), B(0x87), Ch("c")}, 0, 0x01, 1, 1, 3, {}},
        {"the end of the text", {Ch("abc")}, 0, 0x01, 0, 1, 1, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        const BYTES before = Text();
        g_eng.wProofPassOver = row.wPassOver;
        EXPECT_EQ(EngProofSkipCodes(row.bFlags), row.iWant);
        const BYTES after = row.after.empty() ? before : row.after;
        EXPECT_EQ(Text(), after);
        // The cursor is compared only when the text is unchanged, because the offsets computed
        // from the original pieces no longer fit once a code has gone.
        if (row.after.empty()) {
            EXPECT_EQ(Cursor(), At(row.parts, row.iStop));
        }
    }
    g_eng.wProofPassOver = 0;
}

// The code just before the reader's offset loses the run's tools. For kind 2 those tools are added
// to the active mask: 0x04 with 0x01 gives 0x05. For kind 4 the bits left in the code, 0x02, are
// taken out of the pending mask: 0x03 becomes 0x01. Another code changes neither mask.
TEST_F(ProofCodes, CloseStretchTrimsTheRunsToolsAndReopensTheReader)
{
    struct ROW {
        const char* name;
        BYTES code;
        BYTE bActiveAfter;
        BYTE bPendingAfter;
        BYTES after;
    } rows[] = {
        {"kind 2: the run's tools join the active mask", St(2, 0x03), 0x05, 0x03,
         Txt({Ch("a"), St(2, 0x02, 9), Ch("b")})},
        {"kind 4: the bits left leave the pending mask", St(4, 0x03), 0x04, 0x01,
         Txt({Ch("a"), St(4, 0x02, 9), Ch("b")})},
        {"no state code", W(0x3CD4), 0x04, 0x03, Txt({Ch("a"), W(0x3CD4), Ch("b")})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), row.code, Ch("b")}, 0);
        g_eng.bToolsActive = 0x04;
        g_eng.fToolsPending = 0x03;
        PRFRUN run{};
        run.bTools = 0x01;
        // The run's serial differs from the 7 set in SetUp, so a 9 in the rewritten code proves
        // that the serial was taken from the run before the code was stamped.
        run.awSerial[0] = 9;
        CODEREADER r{};
        // The reader is opened right behind the code, while the text cursor is still at the top.
        // The call has to bring the two together, which the comparisons of both offsets below
        // confirm.
        ASSERT_GE(EngReaderOpenAt(&r, LONG(1 + row.code.size())), 0);
        Calls();
        EngProofCloseStretch(&run, &r, FALSE);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(g_eng.bToolsActive, row.bActiveAfter);
        EXPECT_EQ(g_eng.fToolsPending, row.bPendingAfter);
        EXPECT_EQ(Cursor(), 1u + row.code.size());
        EXPECT_EQ(EngReaderOffset(&r), Cursor()) << "the reader reopened at the cursor";
        EXPECT_EQ(CountCalls("PrfCloseStretch"), 0);
    }
    EXPECT_EQ(g_eng.wToolsSerial, 9) << "the current serial comes from the run";

    // With rewrite the proofing layer closes the stretch.
    Make({Ch("a"), St(3, 0x01), Ch("b")}, 0);
    PRFRUN run{};
    run.bTools = 0x01;
    CODEREADER r{};
    ASSERT_GE(EngReaderOpenAt(&r, 17), 0);
    // The seam's answer for the closing by the proofing layer. It is put back to 0 at the end,
    // because it would otherwise hold for later tests as well.
    g_prfRunSeams.iCloseStretch = 1;
    EngProofCloseStretch(&run, &r, TRUE);
    EXPECT_EQ(CountCalls("PrfCloseStretch"), 1);
    // The code's single bit 0x01 is the run's tool, so nothing is left in the mask and the code is
    // removed.
    EXPECT_EQ(Text(), Ch("ab"));
    g_prfRunSeams.iCloseStretch = 0;
}

// Going to the top passes a closing code that stands there. Going back to a marker removes a
// pending pair without rewrite and returns the cursor to the same place in the shortened text.
TEST_F(ProofCodes, GotoTopAndBackToMark)
{
    Make({St(3, 0x01), Ch("ab")}, 2);
    g_eng.bToolsActive = 0x01;
    PRFRUN run{};
    run.bTools = 0x03;
    EngProofGotoTop(&run);
    EXPECT_EQ(Cursor(), 16u) << "over the kind 3 code at the top";
    // The run's state is the active mask 0x01, not the wider set of tools 0x03 that the run asks
    // for.
    EXPECT_EQ(run.bState, 0x01);

    Make({Ch("a"), St(5, 1), Ch("b"), St(4, 1), Ch("c")}, 5);
    // Moving back by the cursor's own offset reaches offset 0, where the marker is saved. The
    // marker then stays valid through the removal, and it is used for both calls before it is
    // freed.
    const BYTE hTop = [] {
        EngTextMoveBack(EngTextCursorOffset());
        const BYTE h = EngMarkSave();
        return h;
    }();
    EngTextMoveForward(EngTextLength());
    g_eng.fToolsPending = 0x01;
    EXPECT_EQ(EngProofBackToMark(&run, hTop), 1);
    EXPECT_EQ(Text(), Ch("abc"));
    // The cursor stood at the end, offset 35, and the two removed codes took 16 bytes each, which
    // leaves 3.
    EXPECT_EQ(Cursor(), 3u) << "back at the cursor";
    EXPECT_EQ(g_eng.fToolsPending, 0);
    EXPECT_EQ(EngProofBackToMark(&run, hTop), 0) << "nothing pending";
    EXPECT_EQ(Cursor(), 3u);
    EngMarkFree(hTop);
}

// At a box the function needs two calls: the first returns -1 and sets the second-call flag, the
// second tells the box mask and returns 1. The cursor stays in front of the box in both, so moving
// past it is left to the caller.
TEST_F(ProofCodes, StepSubDocAtABoxAndOverOtherCodes)
{
    Make({W(0x01DF), Ch("a")}, 0);
    PRFRUN run{};
    run.bTools = 0x01;
    run.fBusy = 1;
    EXPECT_EQ(EngProofStepSubDoc(&run), -1) << "the first call at a box";
    EXPECT_EQ(run.fSecondCall, 1);
    run.fBoxFlag = 1;
    Calls();
    EXPECT_EQ(EngProofStepSubDoc(&run), 1);
    EXPECT_EQ(CountCalls("PrfTellBoxMask"), 1);
    EXPECT_EQ(Cursor(), 0u);

    // Any other code is stepped over; the second-call flag goes.
    Make({Ch("a"), Ch("b")}, 0);
    // The run still carries the second-call flag from the box. Stepping over a plain character
    // clears it, so the next box would start with a first call again.
    EXPECT_EQ(EngProofStepSubDoc(&run), 1);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(run.fSecondCall, 0);
    run.fBoxFlag = 1;
    EXPECT_EQ(EngProofStepSubDoc(&run), 1);
    EXPECT_EQ(run.fBoxFlag, 0) << "cleared on a first call";
}

// The text has "ab" at 0 and 1, the space at 2, "cd" at 3 and 4, and its end at 5. The marker is
// saved at 1 and the cursor put at 4, so the word start, the marker and the top give three
// different results.
TEST_F(ProofCodes, GotoWordPositionsByStepKind)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), kSp, Ch("cd")};
    struct ROW {
        const char* name;
        WORD wKind;
        WORD wCursorMode;
        LONG lWordStep;
        DWORD dwWant;
    } rows[] = {
        {"1: back to the word start", 1, 0, 0, 3},
        {"9: the run's own cursor mode", 9, 1, 0, 3},
        {"2: a step back stays", 2, 0, -2, 2},
        {"2: a step forward is undone", 2, 0, 1, 4},
        {"5: the marker", 5, 0, 0, 1},
        {"any other kind: the top", 7, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(parts, 2);
        // Goes from offset 3 to 1 for the marker; the move forward by 3 after it ends at 4,
        // between "c" and "d".
        EngTextMoveBack(EngTextCursorOffset() - 1);
        const BYTE hMark = EngMarkSave();
        EngTextMoveForward(3);
        PRFRUN run{};
        run.wCursorMode = row.wCursorMode;
        // The editing layer's answer for the length of the step by words. A negative one moves the
        // cursor, so -2 takes it from 4 to 2; a positive one is undone and leaves it at 4.
        g_edtProofSeams.lWordStep = row.lWordStep;
        EngProofGotoWord(&run, row.wKind, hMark);
        EXPECT_EQ(Cursor(), row.dwWant);
        EngMarkFree(hMark);
    }
    g_edtProofSeams.lWordStep = 0;

    // Kind 4 leaves the sub-documents first (in a document's own text there is none to leave:
    // SubDocOpen.AProofingRunLeavesItsNotesForTheMainTextsTop); a closing state code at the top
    // is stepped over.
    Make({St(3, 0x01), Ch("ab")}, 2);
    g_eng.doc.wEditState = 5;
    g_eng.bToolsActive = 0x01;
    PRFRUN run{};
    run.bTools = 0x01;
    // No marker is handed over: kind 4 goes to the top, so the result does not depend on one.
    EngProofGotoWord(&run, 4, kEngMarkNone);
    EXPECT_EQ(run.fSubDocStep, 0) << "no sub-document was left";
    EXPECT_EQ(Cursor(), 16u);
    EXPECT_EQ(run.bState, 0x01);
}

// The counterpart that moves to the end of a step. The hard return is at 5 and the text ends at 7;
// the marker is at 2 and the cursor starts at 4. Kinds 1, 2 and 3 meet at 5 here because the word,
// the sentence and the paragraph end at the same place.
TEST_F(ProofCodes, GotoStepEndMovesByStepKind)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), kSp, Ch("cd"), B(0xCC), Ch("e")};
    struct ROW {
        const char* name;
        WORD wKind;
        int iPages;
        int iWant;
        DWORD dwWant;
        const char* pszCall;
    } rows[] = {
        {"1: to the word end", 1, 0, 0, 5, nullptr},
        {"2: to the sentence end, before the hard return", 2, 0, 0, 5, nullptr},
        {"3: to the paragraph's hard return", 3, 0, 0, 5, nullptr},
        {"5: back to the marker", 5, 0, 0, 2, nullptr},
        {"10: the page dialog cancelled", 10, -1, 1, 4, "PrfPageDialog"},
        {"10: no pages", 10, 0, 3, 4, "PrfPageDialog"},
        {"any other kind: to the end of the document", 7, 0, 0, 7, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(parts, 1);
        const BYTE hMark = EngMarkSave();
        EngTextMoveForward(2);
        PRFRUN run{};
        g_prfRunSeams.iPageDialog = row.iPages;
        Calls();
        EXPECT_EQ(EngProofGotoStepEnd(&run, row.wKind, hMark), row.iWant);
        EXPECT_EQ(Cursor(), row.dwWant);
        if (row.pszCall != nullptr) {
            EXPECT_EQ(CountCalls(row.pszCall), 1);
        }
        EngMarkFree(hMark);
    }
    g_prfRunSeams.iPageDialog = 0;
}

// The run's cursor mode takes the place of the step kind. Mode 1 steps by words, while mode 7
// falls to the default of both movements, the end of the document and its top.
TEST_F(ProofCodes, StepLineAndUndoLine)
{
    PRFRUN run{};
    run.wCursorMode = 1;
    Make({Ch("ab"), kSp, Ch("cd")}, 0);
    EXPECT_EQ(EngProofStepLine(&run), 0) << "a space follows the word";
    EXPECT_EQ(Cursor(), 2u);

    Make({Ch("ab"), kSp, St(3, 1), Ch("cd")}, 5);
    EngProofUndoLine(&run);
    // Offset 19 lies between the code and "cd". The closing code stays to the left of the cursor,
    // so a later step forward does not meet it again.
    EXPECT_EQ(Cursor(), 3u + 16) << "back over the word, then over the closing state code";

    run.wCursorMode = 7;
    Make({Ch("ab")}, 1);
    Calls();
    EXPECT_EQ(EngProofStepLine(&run), 0);
    EXPECT_EQ(Cursor(), 2u) << "other modes go to the step's end";
    EngProofUndoLine(&run);
    EXPECT_EQ(Cursor(), 0u) << "and back by EngProofGotoWord";
}

// The status is done when the run's tools are active and none is pending, otherwise open. A busy
// run also records the tools it misses: 0x03 less the active 0x01 gives a kind 3 code with 0x02,
// and the cursor ends behind it at 17.
TEST_F(ProofCodes, RunBeginDecidesTheStatusAndMarksMissingTools)
{
    struct ROW {
        const char* name;
        BYTE bTools, bActive, bPending, fBusy;
        std::initializer_list<BYTES> parts;
        BYTES after;
        DWORD dwCursor;
        WORD wStatus;
        BYTE bState;
    } rows[] = {
        {"every tool active, none pending: done", 0x03, 0x03, 0, 1, {Ch("a"), Ch("b")}, Ch("ab"), 1,
         kPrfRunDone, 0x03},
        {"a tool pending: open; not busy, nothing written", 0x01, 0x01, 0x01, 0, {Ch("a"), Ch("b")},
         Ch("ab"), 1, kPrfRunOpen, 0x01},
        {"busy with a tool missing: a kind 3 code for it", 0x03, 0x01, 0, 1, {Ch("a"), Ch("b")},
         Txt({Ch("a"), St(3, 0x02, 7), Ch("b")}), 17, kPrfRunOpen, 0x01},
        {"a kind 3 code before the cursor takes the run's tools, serials kept", 0x03, 0x01, 0, 1,
         {Ch("a"), St2(3, 0x04, 0x11, 0x22), Ch("b")}, Txt({Ch("a"), St2(3, 0x07, 0x11, 0x22), Ch("b")}), 17,
         kPrfRunOpen, 0x01},
        {"a kind 2 code before the cursor is left alone", 0x03, 0x01, 0, 1, {Ch("a"), St(2, 0x04), Ch("b")},
         Txt({Ch("a"), St(2, 0x04), St(3, 0x02, 7), Ch("b")}), 33, kPrfRunOpen, 0x01},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.parts.size() - 1);   // the cursor before the last "b"
        g_eng.bToolsActive = row.bActive;
        g_eng.fToolsPending = row.bPending;
        g_eng.cToolsWords = 42;
        PRFRUN run{};
        run.bTools = row.bTools;
        run.wOptions = 0x03;
        run.fBusy = row.fBusy;
        run.wTextKind = kPrfTextOwn;
        // The status and the busy byte start with values that no row expects, so a call that
        // failed to write them would be noticed.
        run.wStatus = 0xFFFF;
        BYTE fBusy = 0xFF;
        WORD wMode = 1;
        Calls();
        EXPECT_EQ(EngProofRunBegin(&run, 4, &fBusy, &wMode), 0);
        EXPECT_EQ(fBusy, row.fBusy);
        EXPECT_EQ(run.wStatus, row.wStatus);
        EXPECT_EQ(run.bState, row.bState);
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(Cursor(), row.dwCursor);
        EXPECT_EQ(run.cWords, 42);
        // Both of the run's serials are taken from the current serial that SetUp put at 7.
        EXPECT_EQ(run.awSerial[0], 7);
        EXPECT_EQ(run.awSerial[1], 7);
        EXPECT_EQ(LastValue("PrfRunTake"), row.bState);
        EXPECT_EQ(CountCalls("VwProofRunTake"), 1);
        EngProofRunEnd(&run);
    }
    // The last row leaves a tool active, which is undone here so that it does not carry over.
    g_eng.bToolsActive = g_eng.fToolsPending = 0;
}

// Covers the answers of the run's start other than its status: the mode granted, the converter,
// the cleared flags, and the two ways it can refuse.
TEST_F(ProofCodes, RunBeginRequestsModesAndConverters)
{
    Make({Ch("ab")}, 0);
    g_eng.bToolsActive = 0x03;
    struct ROW {
        WORD wMode, wWant;
    } modes[] = {{1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 2}};
    PRFRUN run{};
    run.wTextKind = kPrfTextAnsi;
    Calls();
    for (const ROW& row : modes) {
        SCOPED_TRACE(row.wMode);
        BYTE fBusy = 0;
        WORD wMode = row.wMode;
        EXPECT_EQ(EngProofRunBegin(&run, 4, &fBusy, &wMode), 0);
        EXPECT_EQ(wMode, row.wWant);
    }
    // The loop starts the same run six times, so the converter made by the first start must have
    // been kept for the others.
    EXPECT_EQ(CountCalls("PrfCreateConverter"), 1) << "the converter is made once";

    // No tools in the options: the run's flags are cleared.
    PRFRUN none{};
    none.wTextKind = kPrfTextAnsi;
    // Both flags are set beforehand, because a run without tools must clear them, and a zeroed run
    // would not show that.
    none.fBusy = none.fNoWrite = 1;
    BYTE fBusy = 0;
    WORD wMode = 1;
    EXPECT_EQ(EngProofRunBegin(&none, 4, &fBusy, &wMode), 0);
    EngProofRunEnd(&none);
    EXPECT_EQ(fBusy, 0);
    EXPECT_EQ(none.fNoWrite, 0);

    PRFRUN bad{};
    bad.wTextKind = 7;
    EXPECT_EQ(EngProofRunBegin(&bad, 4, &fBusy, &wMode), 16) << "no converter for text kind 7";

    g_eng.doc.wEditState = 16;
    // The seam makes the editing layer answer 5. That value has to come back unchanged, and the
    // run must not be taken by the proofing layer afterwards.
    g_edtProofSeams.iRunStart = 5;
    Calls();
    EXPECT_EQ(EngProofRunBegin(&run, 4, &fBusy, &wMode), 5) << "the editing layer refused";
    EXPECT_EQ(LastValue("EdtProofRunStart"), 21) << "request 4 in editing state 16";
    EXPECT_EQ(CountCalls("PrfRunTake"), 0);
    // The refusal and the editing state are undone before the run is ended and before the next
    // start, which is expected to succeed.
    g_edtProofSeams.iRunStart = 0;
    g_eng.doc.wEditState = 0;
    EngProofRunEnd(&run);

    // Request 8 of an open run first undoes the run's line: back to the start of the word, where
    // a busy run marks its missing tool.
    Make({Ch("ab"), kSp, Ch("c"), Ch("d")}, 3);
    g_eng.bToolsActive = 0;
    PRFRUN line{};
    line.bTools = 0x01;
    line.fBusy = 1;
    line.wCursorMode = 1;
    line.wTextKind = kPrfTextAnsi;
    EXPECT_EQ(EngProofRunBegin(&line, 8, &fBusy, &wMode), 0);
    EXPECT_EQ(line.wStatus, kPrfRunOpen);
    // The cursor starts at 4, before "d", and undoing the line moves it to 3. The missing tool,
    // 0x01 with none active, is marked there, so the code stands before the whole word and not
    // inside it.
    EXPECT_EQ(Text(), Txt({Ch("ab"), kSp, St(3, 0x01, 7), Ch("cd")}));
    EXPECT_EQ(Cursor(), 3u + 16u);
    EngProofRunEnd(&line);
}

}  // namespace
