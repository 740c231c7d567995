// stepping_test.cpp: walkers over skip codes, the fast character runs and the plain-character
// exclusion, the line and offset walkers, paired regions, the after-edit steps, and the
// questions whether only codes stand in a text.
#include "engine/brackets.h"
#include "engine/codeover.h"
#include "engine/hold.h"
#include "engine/pairregion.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/steptest.h"
#include "format/codestep.h"
#include "format/plainchars.h"

#include <gtest/gtest.h>

namespace {

using SteppingTest = StepTest;

// A paired region: opening member (kind 2, even subgroup), its text, closing member (kind 3).
const BYTES kOpen = W(0x10D4, kVarKindPairOpen);
// The high byte of each code is its subgroup, the number EngPairDepthStep takes: an even one such
// as 0x10 opens a region and an odd one such as 0x11 closes it.
const BYTES kClose = W(0x11D4, kVarKindPairClose);
// A mark code (0x00DD whose first data byte lies in 33 to 44) and its closing member.
const BYTES kMark = W(0x00DD, kVarKindPairOpen, {33});
const BYTES kMarkClose = W(0x01DD, kVarKindPairClose);

// A walker returns the first code it may not pass and leaves the cursor in front of it in its own
// direction. It answers 0 with bAtEnd set when the text runs out first, so callers need bAtEnd to
// tell an edge of the text from a code.
TEST_F(SteppingTest, SkipWalkersStopAtTheFirstOtherCode)
{
    Make({B(0x88), Br(0), B(0x8C), Ch("x"), B(0xAE), W(0x1DD0), B(0xCC)}, 0);
    EXPECT_EQ(EngSkipForwardWhile(), 'x');
    EXPECT_EQ(Cursor(), At({B(0x88), Br(0), B(0x8C)}, 4));
    EXPECT_EQ(EngSkipBackWhile(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1) << "only skip codes before: the top";
    EXPECT_EQ(Cursor(), 0u);

    // The walk back ended at offset 0, so the length of the first four pieces puts the cursor just
    // after 'x'. An index past the last piece stands for the end of the list here.
    EngTextMoveForward(At({B(0x88), Br(0), B(0x8C), Ch("x")}, 5));
    EXPECT_EQ(EngSkipForwardToBreak(), 0xAE) << "a skip break stops it";
    // The two forward walkers differ in the skip break alone: EngSkipForwardToBreak halted before
    // 0xAE, and EngSkipForwardWhile goes on from that same place over 0xAE and 0x1DD0 to the hard
    // return.
    EXPECT_EQ(EngSkipForwardWhile(), 0xCC) << "skip breaks are passed";
    EXPECT_EQ(EngSkipBackWhile(), 'x');
    // The earlier walk to the top had set bAtEnd; a walk that finds a code has to leave it clear,
    // or its answer would look like an edge of the text.
    EXPECT_EQ(g_eng.bAtEnd, 0);
}

TEST_F(SteppingTest, SkipWalkersAtTheEndAndTop)
{
    // Piece 1 starts at offset 1, so 0x88 is the only code ahead and the end lies at offset 2. A
    // second forward walk from there has to give the same 0 and bAtEnd again.
    Make({Ch("a"), B(0x88)}, 1);
    EXPECT_EQ(EngSkipForwardWhile(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(Cursor(), 2u) << "the empty code is deleted on the way";
    EXPECT_EQ(EngSkipForwardToBreak(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(EngSkipBackWhile(), 'a');
    // Going back, the walker crosses 0x88 and stops after 'a', which it returns without crossing:
    // offset 1, not 0.
    EXPECT_EQ(Cursor(), 1u);
}

// An empty code (0x00) is a skip code: the walkers delete it and look at the code after it, which
// they return when it is no skip code; the step that deletes an empty code goes on across the
// next code, which the walkers would never see.
TEST_F(SteppingTest, SkipWalkersDeleteAnEmptyCodeAndLookAtTheNextOne)
{
    struct Row {
        const char* name;
        std::initializer_list<BYTES> text;
        // This is a piece index for Make, not a byte offset; an index past the last piece puts the
        // cursor at the end of the text.
        DWORD dwCursor;
        bool fBack;
        bool fToBreak;
        WORD wResult;
        // This one is a byte offset, counted after the deletions. With two 0x00 codes before 0x88
        // and 'z', both vanish at offset 0 and crossing 0x88 gives 1. In the last row the walk
        // starts at byte 4, deletes 0x00, crosses 0x88 and stops at 2, after "ab".
        DWORD dwCursorAfter;
        BYTES after;
    };
    const Row rows[] = {
        {"forward: the character after it", {B(0x00), Ch("xy")}, 0, false, false, 'x', 0, Ch("xy")},
        {"forward to a break: the hard return after it", {B(0x00), B(0xCC), Ch("a")}, 0, false, true, 0xCC, 0,
         Txt({B(0xCC), Ch("a")})},
        {"forward: the hard return after it", {B(0x00), B(0xCC), Ch("a")}, 0, false, false, 0xCC, 0,
         Txt({B(0xCC), Ch("a")})},
        {"forward: two of them, then a skip code", {B(0x00), B(0x00), B(0x88), Ch("z")}, 0, false, false, 'z', 1,
         Txt({B(0x88), Ch("z")})},
        {"back: the character before it", {Ch("q"), B(0x00)}, 2, true, false, 'q', 1, Ch("q")},
        {"back: a character before a skip code and it", {Ch("ab"), B(0x88), B(0x00)}, 4, true, false, 'b', 2,
         Txt({Ch("ab"), B(0x88)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.text, r.dwCursor);
        // fBack is looked at first, so fToBreak has a meaning in forward rows only.
        const WORD w = r.fBack ? EngSkipBackWhile() : r.fToBreak ? EngSkipForwardToBreak() : EngSkipForwardWhile();
        EXPECT_EQ(w, r.wResult);
        EXPECT_EQ(Cursor(), r.dwCursorAfter) << "the code returned is not crossed";
        EXPECT_EQ(Text(), r.after);
        EXPECT_EQ(g_eng.bAtEnd, 0);
    }
}

// FmtAdvanceCharRun answers 0 when it has carried characters into the line's totals and 1 when it
// could not move at all; the caller then has to take the next code as a single step.
TEST_F(SteppingTest, ForwardCharRunAddsWidthsAndStopsBeforeACode)
{
    Make({Ch("ab"), B(0x8C), Ch("c")}, 0);
    // A start value other than 0 shows that the run adds to the count: 5 and the two characters of
    // "ab" give 7, while lineTextChars, which starts fresh, gets 2.
    g_fmt.lineChars = 5;
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(g_fmt.lineWidth, 2 * g_fmt.fixedWidth);
    EXPECT_EQ(g_fmt.lineWidth2, g_fmt.lineWidth);
    EXPECT_EQ(g_fmt.lineChars, 7u);
    EXPECT_EQ(g_fmt.lineTextChars, 2u);
    EXPECT_EQ(FmtAdvanceCharRun(), 1) << "directly before a code";
    EXPECT_EQ(Cursor(), 2u);
}

// The soft space 0x80 belongs to a run but is counted apart. Of the four bytes crossed here, one
// goes to lineSpaces with its own width and the three letters go to lineCodeChars.
TEST_F(SteppingTest, ForwardCharRunCountsSoftSpacesAndKeepsToTheLine)
{
    Make({Ch("a"), B(0x80), Ch("bc")}, 0);
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 4u);
    EXPECT_EQ(g_fmt.lineSpaces, 1);
    EXPECT_EQ(g_fmt.lineCodeChars, 3u);
    EXPECT_EQ(g_fmt.lineSpaceWidth, g_fmt.spaceWidth);

    // A byte once the width exceeds the right limit stays; so does a first space without room.
    FmtStateReset();
    // The width is compared before a byte is taken. With the limit at one character width w, 'a'
    // goes in at 0 and 'b' at w, which does not exceed the limit; before 'c' the width is 2w, so
    // the run stops at offset 2.
    g_fmt.lRightLimit = g_fmt.fixedWidth;
    Make({Ch("abc")}, 0);
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 2u) << "the second byte fits at the limit, the third does not";
    FmtStateReset();
    // After "ab" the line is 2w wide and the limit is 3w, which leaves a room of w where the
    // line's first space demands 2w. The run therefore ends in front of the space.
    g_fmt.lMinRoom = 2 * g_fmt.fixedWidth;
    g_fmt.lRightLimit = 3 * g_fmt.fixedWidth;
    Make({Ch("ab"), B(0x80), Ch("c")}, 0);
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 2u) << "no room before the first space";
    // The hyphenation zone is asked from its width on.
    FmtStateReset();
    g_fmt.lHyphZone = g_fmt.fixedWidth;
    g_fmt.bHyphZoneStops = 1;
    Make({Ch("a"), B(0x80), Ch("c")}, 0);
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(Calls(), std::vector<std::string>{"FmtHyphZoneTest"});
}

// A space from the line's break zone on stops the run, wherever the zone starts: the
// interpreter's soft-space step decides whether the line breaks or wraps there. Characters past
// the zone are carried on up to the right limit as before.
TEST_F(SteppingTest, ForwardCharRunLeavesASpaceInTheBreakZoneToTheInterpreter)
{
    // The limit and the zone's start in character widths (-1: one unit into the first one).
    struct ROW { const char* name; int nLimit; int nReserve; DWORD dwCursor; };
    // The space stands at one character width. A zone starting at 2 widths has not begun there, so
    // all four bytes are carried; one starting at 1 width, or at a single unit, has begun and the
    // run ends at offset 1, in front of the space.
    const ROW rows[] = {
        {"the space before the zone is carried", 10, 2, 4},
        {"the space at the zone's start stops", 10, 1, 1},
        {"the space inside the zone stops", 10, -1, 1},
        {"a line without limits has no zone", 0, 0, 4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStateReset();
        Make({Ch("a"), B(0x80), Ch("bc")}, 0);
        const LONG w = g_fmt.fixedWidth;
        // With a width of 1, the start of one unit would fall exactly on the space, and the row
        // for a space inside the zone would only repeat the row for its start.
        ASSERT_GT(w, 1);
        g_fmt.lineLimit = WORD(r.nLimit * w);
        g_fmt.lineReserve = WORD(r.nReserve < 0 ? 1 : r.nReserve * w);
        EXPECT_EQ(FmtAdvanceCharRun(), 0);
        EXPECT_EQ(Cursor(), r.dwCursor);
        // The space is counted only when it was crossed: the stop at offset 1 leaves the count at
        // 0, so the interpreter's own step can still count it.
        EXPECT_EQ(g_fmt.lineSpaces, r.dwCursor > 1 ? 1 : 0);
    }
}

// Each setting alone must turn the run away with answer 1 and the cursor unmoved, although two
// plain characters lie ahead.
TEST_F(SteppingTest, ForwardCharRunRefusals)
{
    struct ROW { const char* name; void (*set)(); };
    const ROW rows[] = {
        {"suppress bit 0x0002", [] { g_fmt.fmtMode = 0x0002; }},
        {"suppress bit 0x0200", [] { g_fmt.fmtMode = 0x0200; }},
        {"attribute bits 0xC0", [] { g_fmt.bAttr = 0xC0; }},
        {"fast path off", [] { g_eng.bFastPathOff = 0x01; }},
        {"per-code work on an unjustified line", [] { g_fmt.bPerCode = 1; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStateReset();
        // The switch is a field of g_eng, not of g_fmt, so each round turns it off itself. Left on
        // from the fourth row, it would make the fifth refuse whatever bPerCode does.
        g_eng.bFastPathOff = 0;
        Make({Ch("ab")}, 0);
        // The setting comes last, after the reset and the new text, so that neither can undo it
        // before the run is tried.
        r.set();
        EXPECT_EQ(FmtAdvanceCharRun(), 1);
        EXPECT_EQ(Cursor(), 0u);
    }
    // bPerCode alone was the last refusal above; together with bJustifying the run goes ahead. The
    // second call answers 1 only because "ab" is used up.
    FmtStateReset();
    g_fmt.bPerCode = 1;
    g_fmt.bJustifying = 1;
    EXPECT_EQ(FmtAdvanceCharRun(), 0) << "a justified line runs";
    EXPECT_EQ(FmtAdvanceCharRun(), 1) << "nothing after the gap";
}

// The backward run mirrors the forward one with the same answers, 0 for moved and 1 for not moved.
// It takes characters back out of lineChars and raises kEngFmtMovedRaw, the flag that is cleared
// once the line has been re-established.
TEST_F(SteppingTest, BackwardCharRun)
{
    Make({B(0x8C), Ch("ab"), B(0x80), Ch("c")}, 5);
    g_fmt.lineChars = 10;
    EXPECT_EQ(EngSkipBackChars(), 0);
    EXPECT_EQ(Cursor(), 1u);
    // Four bytes are passed on the way from offset 5 to offset 1, the soft space among them, so
    // the count falls from 10 to 6.
    EXPECT_EQ(g_fmt.lineChars, 6u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    EXPECT_EQ(Text(), Txt({B(0x8C), Ch("ab"), B(0x80), Ch("c")}));
    // Cleared by hand so that the next call can show that a refused run does not raise the flag.
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(EngSkipBackChars(), 1) << "the byte before the gap is a code";
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(g_eng.doc.bFmtFlags, 0);
    EngTextMoveBack(1);
    EXPECT_EQ(EngSkipBackChars(), 1) << "no byte before the gap";

    struct ROW { const char* name; WORD wSuppress; BYTE bOff; };
    // Each row sets both switches, so the second row does not inherit the first row's suppress
    // bits and tests the fast path switch by itself.
    const ROW rows[] = {{"suppress 0x0200", 0x0200, 0}, {"fast path off", 0, 0x01}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 2);
        g_fmt.fmtMode = r.wSuppress;
        g_eng.bFastPathOff = r.bOff;
        EXPECT_EQ(EngSkipBackChars(), 1);
        EXPECT_EQ(Cursor(), 2u);
    }
}

// FmtPlainExclude takes characters out of the plain table, so both runs treat them as codes and
// stop there. It has room for four; with more it answers 1, leaves the table alone and turns the
// fast path off instead. FmtPlainRestore undoes either outcome from the save record, so each
// exclusion needs its restore.
TEST_F(SteppingTest, PlainCharacterExclusion)
{
    Make({Ch("xyab")}, 0);
    FMTPLAINSAVE save{};
    const BYTE four[] = {'a', 'b', 'a', 0xCC, 'c', 'd'};
    // Six bytes make only four entries: the second 'a' is a duplicate, and 0xCC takes up no entry
    // because it was not plain before.
    EXPECT_EQ(FmtPlainExclude(four, sizeof four, &save), 0) << "a, b, c, d: four entries (0xCC is never plain)";
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 2u) << "the run stops at an excluded character";
    // The characters before the cursor, 'x' and 'y', are not excluded, so the backward run still
    // works and brings the cursor to the top. The run after the restore can then cross all four
    // characters.
    EXPECT_EQ(EngSkipBackChars(), 0);
    FmtPlainRestore(&save);
    EXPECT_EQ(g_eng.abPlain, EngPlainTableInitial());
    EXPECT_EQ(FmtAdvanceCharRun(), 0);
    EXPECT_EQ(Cursor(), 4u);

    // A fifth character: the table stays, both runs stop until the restore.
    const BYTE five[] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(FmtPlainExclude(five, sizeof five, &save), 1);
    EXPECT_EQ(g_eng.abPlain, EngPlainTableInitial());
    EXPECT_EQ(EngSkipBackChars(), 1);
    // The run is retried from the top, where four plain characters lie ahead, so its refusal comes
    // from the switch and not from the end of the text.
    EngTextMoveBack(4);
    EXPECT_EQ(FmtAdvanceCharRun(), 1);
    FmtPlainRestore(&save);
    EXPECT_EQ(g_eng.bFastPathOff, 0);
    // A switch that was on before stays on after the restore.
    g_eng.bFastPathOff = 0x01;
    // The save record has to hold the earlier state of the switch. A restore that simply cleared
    // it would turn the fast path on for a caller who had turned it off.
    EXPECT_EQ(FmtPlainExclude(five, sizeof five, &save), 1);
    FmtPlainRestore(&save);
    EXPECT_EQ(g_eng.bFastPathOff, 0x01);
}

// The depth goes 1, 2, 1, 0 over the subgroups 0x10, 0x12, 0x13, 0x11: parity alone decides, and
// the members need not carry matching numbers. Backwards the roles swap, since a region is then
// entered at its closing member.
TEST_F(SteppingTest, PairDepthSteps)
{
    EngPairDepthStep(0x10);
    EXPECT_EQ(g_eng.wPairDepth, 1);
    EXPECT_EQ(g_eng.bPairFlags, kEngPairEntered);
    // The direction bit is set by hand, so the next opening member has something to clear.
    g_eng.bPairFlags |= kEngPairBack;
    EngPairDepthStep(0x12);
    EXPECT_EQ(g_eng.wPairDepth, 2);
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0) << "an opening member clears the direction bit";
    EngPairDepthStep(0x13);
    EngPairDepthStep(0x11);
    EXPECT_EQ(g_eng.wPairDepth, 0);
    // A closing member at depth 0 leaves it 0 (it would wrap to 65535).
    g_eng.bPairFlags = 0;
    EngPairDepthStep(0x11);
    EXPECT_EQ(g_eng.wPairDepth, 0);
    EXPECT_EQ(g_eng.bPairFlags, 0);

    // Met backwards, the closing member raises the depth and sets the direction bit, which tells a
    // later walk out of the region to go on towards the top.
    EngPairDepthStepBack(0x11);
    EXPECT_EQ(g_eng.wPairDepth, 1);
    EXPECT_EQ(g_eng.bPairFlags, kEngPairBack);
    EngPairDepthStepBack(0x10);
    EXPECT_EQ(g_eng.wPairDepth, 0);
    EngPairDepthStepBack(0x10);
    EXPECT_EQ(g_eng.wPairDepth, 0) << "an opening member met backwards at depth 0";
}

// EngCodeKindHook picks its work by the kind in the low bits of the flag byte, so 0x41 acts as
// kind 1 and 0x87 as kind 7. Kinds 1 and 2 are offered to FmtPairMatchTest first, and a claimed
// code answers 1 and does not touch the depth. Kinds 6 and 7 go to the SGML hook.
TEST_F(SteppingTest, KindHooks)
{
    struct ROW { const char* name; BYTE bFlags; WORD wCode; BYTE bClaims; int iAnswer; WORD wDepth; const char* pszCall; };
    // The fifth row has kind 3 but the even subgroup 0x12, and the depth rises to 1: the kind
    // decides whether the depth is stepped, the subgroup in which direction.
    const ROW rows[] = {
        {"kind 2 opens", 0x02, 0x10D4, 0, 0, 1, "FmtPairMatchTest"},
        {"kind 3 closes (none open)", 0x03, 0x11D4, 0, 0, 0, nullptr},
        {"kind 2 claimed", 0x02, 0x10D4, 1, 1, 0, "FmtPairMatchTest"},
        {"kind 1 claimed", 0x41, 0x10D4, 1, 1, 0, "FmtPairMatchTest"},
        {"kind 3 is not offered", 0x03, 0x12D4, 1, 0, 1, nullptr},
        {"kind 6 goes to the SGML hook", 0x06, 0x10D4, 1, 0, 0, "SgmCodeKindHook"},
        {"kind 7 goes to the SGML hook", 0x87, 0x10D4, 0, 0, 0, "SgmCodeKindHook"},
        {"kind 4 does nothing", 0x04, 0x10D4, 1, 0, 0, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.wPairDepth = 0;
        g_fmt.bPairMatchClaims = r.bClaims;
        EngSeamCallsClear();
        EXPECT_EQ(EngCodeKindHook(r.wCode, r.bFlags), r.iAnswer);
        EXPECT_EQ(g_eng.wPairDepth, r.wDepth);
        const std::vector<std::string> calls = Calls();
        EXPECT_EQ(calls.size(), r.pszCall != nullptr ? 1u : 0u);
        if (r.pszCall != nullptr && !calls.empty()) {
            EXPECT_EQ(calls[0], r.pszCall);
        }
    }
    // Backwards the claim is asked but the depth steps all the same.
    g_eng.wPairDepth = 0;
    g_fmt.bPairMatchClaims = 1;
    // The subgroup 0x11 is odd, which opens a region when met backwards, so the depth becomes 1.
    // Going forwards the same claim would have answered 1 and kept the depth at 0.
    EXPECT_EQ(EngCodeKindHookBack(0x11D4, 0x02), 0);
    EXPECT_EQ(g_eng.wPairDepth, 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"FmtPairMatchTest"});
}

// A member deleted and kept for undo (inside a kept run, between the brackets of deleted codes)
// opens and closes no region, forwards or backwards; out of the run it counts again.
TEST_F(SteppingTest, KeptRunMembersStepNoDepth)
{
    // wStart is 1 in the rows whose member lowers the depth. From 0 such a step would change
    // nothing because the depth stops at 0, and the row would pass even if the kept run were
    // ignored.
    struct ROW { const char* name; bool bForward; WORD wCode; BYTE bFlags; WORD wStart; };
    const ROW rows[] = {
        {"an opening member forwards", true, 0x10D4, kVarKindPairOpen, 0},
        {"a closing member forwards", true, 0x11D4, kVarKindPairClose, 1},
        {"a closing member backwards", false, 0x11D4, kVarKindPairClose, 0},
        {"an opening member backwards", false, 0x10D4, kVarKindPairOpen, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.bPairMatchClaims = 0;
        EngKeptDepthReset();
        // Opening the kept run by its counter alone is enough; no text is needed, because the
        // hooks look at the kept depth and not at the brackets themselves.
        EngKeptDepthStep(kEngBrOpen, true);
        ASSERT_EQ(EngKeptDepth(), 1);
        g_eng.wPairDepth = r.wStart;
        if (r.bForward)
            EXPECT_EQ(EngCodeKindHook(r.wCode, r.bFlags), 0);
        else
            EXPECT_EQ(EngCodeKindHookBack(r.wCode, r.bFlags), 0);
        EXPECT_EQ(g_eng.wPairDepth, r.wStart) << "inside the kept run";
        EngKeptDepthStep(kEngBrClose, true);
        ASSERT_EQ(EngKeptDepth(), 0);
        if (r.bForward)
            EXPECT_EQ(EngCodeKindHook(r.wCode, r.bFlags), 0);
        else
            EXPECT_EQ(EngCodeKindHookBack(r.wCode, r.bFlags), 0);
        // The same member now moves the depth from 0 to 1 or from 1 to 0, which proves that the
        // kept run was the reason it stood still before.
        EXPECT_NE(g_eng.wPairDepth, r.wStart) << "out of it";
    }
    // The kept depth is a counter outside this test's own data, so it is left at its start value
    // for whatever runs next.
    EngKeptDepthReset();
}

TEST_F(SteppingTest, KindSixAndSevenBackwards)
{
    // The value is stored low byte first in the last four data bytes: 78 56 34 12 gives
    // 0x12345678. The leading 0xAA is not part of it and shows that the bytes are counted from the
    // end of the data.
    const BYTES six = W(0x30D4, 0x06, {0xAA, 0x78, 0x56, 0x34, 0x12});
    Make({Ch("a"), six, Ch("b")}, 2);
    // The step back over the code hands the value in its last four data bytes to the hook.
    EXPECT_EQ(FmtCodeRetreat(), 0x30D4);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "FmtKindSixHook");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 0x12345678);
    EngSeamCallsClear();
    // The kind comes in as the second argument here, so the code at the cursor, although built as
    // kind 6, goes to the kind-7 hook.
    EXPECT_EQ(EngKindSixSevenBack(0x30D4, 7), 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"FmtKindSevenHook"});
    // A kind-6 code too short to hold a value is not read.
    Make({W(0x30D4, 0x06, {0x01})}, 0);
    EXPECT_EQ(EngKindSixSevenBack(0x30D4, 6), 0);
    EXPECT_TRUE(Calls().empty());
}

// EngDirtyClear and EngDirtySet must not leave the cursor inside a paired region. Both walk it
// out, and the direction bit decides the side: past the closing member going forwards, before the
// opening member going backwards.
TEST_F(SteppingTest, LeavingAPairedRegion)
{
    const auto parts = {Ch("a"), kOpen, Ch("bc"), kClose, Ch("z")};
    Make(parts, 0);
    // At depth 0 there is nothing to leave, so the answer is 0 at once. The three steps that
    // follow cross 'a', the opening member and 'b', and the second of them raises the depth.
    EXPECT_EQ(EngLeavePairRegion(), 0);
    FmtCodeAdvance();
    FmtCodeAdvance();
    FmtCodeAdvance();
    EXPECT_EQ(g_eng.wPairDepth, 1) << "inside the region";
    const DWORD dwInside = Cursor();
    EXPECT_EQ(EngDirtyClear(), 0);
    EXPECT_EQ(Cursor(), At(parts, 4)) << "forwards out, past the closing member";
    EXPECT_EQ(g_eng.wPairDepth, 0);

    // The cursor goes back between 'b' and 'c' by its distance. The depth has to match the new
    // place, so it is set by hand to 1.
    EngTextMoveBack(Cursor() - dwInside);
    g_eng.wPairDepth = 1;
    EXPECT_EQ(EngDirtySet(), 0);
    EXPECT_EQ(Cursor(), At(parts, 1)) << "backwards out, before the opening member";
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, kEngPairBack);

    // A depth the text cannot close: the walk ends at the end of the text.
    g_eng.bPairFlags = 0;
    // From before the opening member the depth goes from 3 to 4 and at the closing member back to
    // 3. No other closing member follows, so the walk reaches the end and answers 1.
    g_eng.wPairDepth = 3;
    EXPECT_EQ(EngLeavePairRegion(), 1);
    EXPECT_EQ(EngTextCursorDistance(), 0u);
}

TEST_F(SteppingTest, AWalkThatStartsInsideARegionKeepsTheDepthSound)
{
    // The walk meets the closing member of a region it never entered: the depth stays 0 and
    // the leave that follows does not run to the end of the text.
    const auto parts = {Ch("b"), kClose, Ch("cd"), kOpen, Ch("e"), kClose};
    Make(parts, 0);
    FmtCodeAdvance();
    FmtCodeAdvance();
    EXPECT_EQ(g_eng.wPairDepth, 0);
    // Had the stray closing member wrapped the depth to 65535, this call would take the cursor for
    // one inside a region and run on; with 0 it stays before "cd".
    EXPECT_EQ(EngLeavePairRegion(), 0);
    EXPECT_EQ(Cursor(), At(parts, 2));
    EngTextMoveForward(2);
    FmtCodeAdvance();
    EXPECT_EQ(g_eng.wPairDepth, 1);
    EXPECT_EQ(EngDirtyClear(), 0);
    // The last closing member is also the last code, so here the end of the text is the proper
    // place to come out, and depth 0 confirms it.
    EXPECT_EQ(EngTextCursorDistance(), 0u);
    EXPECT_EQ(g_eng.wPairDepth, 0);
}

// A walk backwards out of a region leaves the line's state stale, which kEngFmtMovedRaw records.
// EngWalkOutOfPair repairs the line itself when its flag is 0 and leaves that to the caller when
// it is 1.
TEST_F(SteppingTest, ReformatsAfterABackwardWalkOut)
{
    Make({Ch("a"), B(0xCC), kOpen, Ch("bc")}, 4);
    g_eng.wPairDepth = 1;
    g_eng.bPairFlags = kEngPairBack;
    g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
    EXPECT_EQ(EngWalkOutOfPair(1), 0);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "flag 1: no reformat";
    g_eng.wPairDepth = 1;
    // The first walk stopped before the opening member, so moving by that member's length puts the
    // cursor just inside the region again, and the second walk has a member to cross.
    EngTextMoveForward(kOpen.size());
    EXPECT_EQ(EngWalkOutOfPair(0), 0);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "flag 0: the line is re-established";
}

// The text has no paired members, so depth 3 cannot be closed and both walks run to the top. The
// distance of 2 counts the bytes from the cursor to the end, so both characters lie ahead.
TEST_F(SteppingTest, ABackwardWalkThatMeetsTheTopReestablishesTheLineToo)
{
    for (int iFlag : {1, 0}) {
        SCOPED_TRACE(iFlag);
        Make({Ch("ab")}, 2);
        g_eng.wPairDepth = 3;
        g_eng.bPairFlags = kEngPairBack;
        g_eng.doc.bFmtFlags = kEngFmtMovedRaw;
        EXPECT_EQ(EngWalkOutOfPair(iFlag), 1) << "the top came first";
        EXPECT_EQ(EngTextCursorDistance(), 2u);
        EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) == 0, iFlag == 0);
    }
}

// The answer tells what ended the walk: 1 the end of the text, 2 a line end, 4 a page end. The
// cursor stops behind the code that ended it, which is why iStop counts that code as passed.
TEST_F(SteppingTest, ForwardToLineEnd)
{
    struct ROW { const char* name; std::initializer_list<BYTES> parts; int iAnswer; size_t iStop; };
    const ROW rows[] = {
        {"end of the text", {Ch("ab"), W(0x02D4)}, 1, 2},
        {"soft return", {Ch("ab"), B(0xCF), Ch("c")}, 2, 2},
        {"hard return", {Ch("ab"), B(0xCC), Ch("c")}, 2, 2},
        {"hard page", {Ch("a"), B(0xC7), Ch("c")}, 4, 2},
        {"page end 0xCD", {Ch("a"), W(0x02D4), B(0xCD), Ch("c")}, 4, 3},
        {"skip break 0xAE ends a page", {Ch("a"), B(0xAE), Ch("c")}, 4, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, 0);
        EXPECT_EQ(EngForwardToLineEnd(), r.iAnswer);
        EXPECT_EQ(Cursor(), At(r.parts, r.iStop));
    }
}

// Both texts start in the middle of their second line, before 0x02D4, and the walk must end behind
// the closing hard return with the request flag gone. A request left standing would be found by
// the next walk.
TEST_F(SteppingTest, ForwardToLineEndGoesBackToTheLineStartOnRequest)
{
    const auto parts = {Ch("ab"), B(0xCF), Ch("cd"), W(0x02D4), Ch("ef"), B(0xCC)};
    Make(parts, 3);
    // A request standing before the walk is dropped by the first step, which clears it: only
    // one raised while a code is interpreted sends the walk back.
    g_eng.doc.bFmtFlags = kEngFmtToLineStart;
    EXPECT_EQ(EngForwardToLineEnd(), 2);
    EXPECT_EQ(Cursor(), At(parts, 6)) << "on to the hard return";
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtToLineStart, 0);
    // After a page end the walk goes on to the line's end.
    const auto page = {Ch("ab"), B(0xC7), Ch("cd"), W(0x02D4), Ch("ef"), B(0xCC), Ch("g")};
    Make(page, 3);
    g_eng.doc.bFmtFlags = kEngFmtToLineStart;
    EXPECT_EQ(EngForwardToLineEnd(), 2);
    EXPECT_EQ(Cursor(), At(page, 6));
}

// With the table option on, the answer is 2 in both cases although the cursor differs: the answer
// names the break that was met, not the place where the steps after it came to rest. Position 0
// counts as set; only kFmtTablePosUnset sends the walk on.
TEST_F(SteppingTest, ForwardToLineEndOverTableCodes)
{
    const auto parts = {Ch("a"), B(0xCC), W(0x02D4), Ch("b")};
    Make(parts, 0);
    g_eng.bTableOption = 1;
    g_fmt.lTablePos = 0;
    EXPECT_EQ(EngForwardToLineEnd(), 2);
    EXPECT_EQ(Cursor(), At(parts, 2)) << "table position set: stops after the break";
    Make(parts, 0);
    g_fmt.lTablePos = kFmtTablePosUnset;
    EXPECT_EQ(EngForwardToLineEnd(), 2);
    EXPECT_EQ(EngTextCursorDistance(), 0u) << "table position unset: steps on";
}

// FmtAdvanceLine normally passes over line ends until a page ends. With the two line-walk switches
// set it stops after a single line, still answers 4 and calls the page hook, so a 4 alone does not
// prove that a page break was crossed.
TEST_F(SteppingTest, LineWalks)
{
    const auto parts = {Ch("a"), B(0xCF), Ch("b"), B(0xC7), Ch("c"), B(0xCF), Ch("d")};
    Make(parts, 0);
    EXPECT_EQ(FmtAdvanceLine(), 4);
    EXPECT_EQ(Cursor(), At(parts, 4)) << "on over lines that end with 2, to the page end";
    EXPECT_TRUE(Calls().empty());
    Make(parts, 0);
    g_eng.bLineWalkStop = 1;
    g_eng.bLineWalkHook = 1;
    g_eng.bPairFlags = kEngPairBack;
    EXPECT_EQ(FmtAdvanceLine(), 4);
    EXPECT_EQ(Cursor(), At(parts, 2));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FmtPageHook"}));
    // The walk goes forwards, so a direction bit left over from a backward move has to be gone
    // when it returns.
    EXPECT_EQ(g_eng.bPairFlags, 0);

    const DWORD cLines = g_fmt.cLines;
    EXPECT_EQ(FmtAdvanceLines(), 4) << "one line counted";
    EXPECT_EQ(g_fmt.cLines, cLines + 1);
    EXPECT_EQ(Cursor(), At(parts, 4));
    // The line "c" ends with a soft return, yet the answer is 4 because the stop switch is still
    // on. After it only 'd' remains, so the next call meets the end and answers 1.
    EXPECT_EQ(FmtAdvanceLines(), 4);
    EXPECT_EQ(FmtAdvanceLines(), 1) << "the end of the text";
}

// A target of 0 or more is an offset from the top; a negative one is a distance from the end. The
// walk stops at the first place that satisfies the target, which can lie beyond it, because a code
// is crossed whole.
TEST_F(SteppingTest, MoveToOffset)
{
    const auto parts = {Ch("ab"), W(0x02D4), Ch("cd"), B(0xCC), Ch("ef")};
    const DWORD cb = At(parts, 5);
    Make(parts, 5);
    // Backwards the runs and steps overshoot to the first code boundary at or before offset 3.
    EXPECT_EQ(FmtMoveToOffset(3), 1);
    EXPECT_EQ(Cursor(), At(parts, 1));
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the backward run moved raw";
    // Forwards to a distance of at most 3 from the end.
    EXPECT_EQ(FmtMoveToOffset(-3), 1);
    // The hard return and "ef" are the last three bytes, so the run over "cd" ends exactly at the
    // distance asked for.
    EXPECT_EQ(Cursor(), cb - 3);
    EXPECT_EQ(FmtMoveToOffset(0), 1);
    EXPECT_EQ(Cursor(), 0u);
    // At the top the distance to the end is cb, which is already at most cb + 5, so nothing moves.
    EXPECT_EQ(FmtMoveToOffset(-LONG(cb) - 5), 1) << "a distance beyond the text is reached at once";
    EXPECT_EQ(Cursor(), 0u);
    // With both runs off every character is a single-code step.
    g_eng.bFastPathOff = 0x01;
    EXPECT_EQ(FmtMoveToOffset(-1), 1);
    EXPECT_EQ(EngTextCursorDistance(), 1u);
    EXPECT_EQ(FmtMoveToOffset(1), 1);
    EXPECT_EQ(Cursor(), 1u);
}

// With its option on, the step passes the marker 0xBB and 0x00D0 to find a mark code, then leaves
// that mark's region. If something else comes first, the cursor returns to where it stood. Either
// way the hold and the text mark taken for the trial have to be given back.
TEST_F(SteppingTest, AfterEditSkipMarked)
{
    const auto parts = {B(0xBB), W(0x00D0), kMark, Ch("m"), kMarkClose, Ch("z")};
    Make(parts, 0);
    EXPECT_EQ(EngAfterEditSkipMarked(), 0) << "option off";
    EXPECT_EQ(Cursor(), 0u);
    g_eng.bEditOptions = kEngEditSkipMarked;
    EXPECT_EQ(EngAfterEditSkipMarked(), 1);
    EXPECT_EQ(Cursor(), At(parts, 5)) << "over the mark code and out of its region";
    EXPECT_EQ(PrfHoldRecord()->wMask, 0);
    EXPECT_EQ(PrfHoldRecord()->acHeld[1], 0);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);

    const auto plain = {B(0xBB), W(0x02D4), kMark};
    Make(plain, 0);
    // 0x02D4 stands between the marker and the mark code and may not be passed, so the mark behind
    // it does not count.
    EXPECT_EQ(EngAfterEditSkipMarked(), 0);
    EXPECT_EQ(Cursor(), 0u) << "back to the marker";
    EXPECT_EQ(PrfHoldRecord()->wMask, 0);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
}

TEST_F(SteppingTest, AfterEditSkipSpecialAndWalkOut)
{
    const auto parts = {W(0x04E2), B(0x88), Ch("z")};
    Make(parts, 0);
    // Only 0x04E2 at the cursor starts this skip, and the skip code after it is passed too, which
    // leaves the cursor before 'z'. In the second text 0x03E2 does not qualify and the cursor
    // keeps its place.
    g_eng.bEditOptions2 = kEngEdit2SkipSpecial;
    EXPECT_EQ(EngAfterEditSkipSpecial(), 1);
    EXPECT_EQ(Cursor(), At(parts, 2));
    Make({W(0x03E2), Ch("z")}, 0);
    EXPECT_EQ(EngAfterEditSkipSpecial(), 0);
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);

    Make({Ch("ab"), B(0xCC), Ch("c")}, 1);
    EXPECT_EQ(EngAfterEditWalkOut(), 0);
    EXPECT_EQ(Cursor(), 2u);
    // Both fields are set before the walk is expected to move. It then runs to the end, or to the
    // top once the direction bit is set; the last case changes only wColumnState and the walk
    // stays put again.
    g_eng.doc.dwDocState = 0x10000000;
    g_fmt.wColumnState = 0x0010;
    EXPECT_EQ(EngAfterEditWalkOut(), 1);
    EXPECT_EQ(EngTextCursorDistance(), 0u);
    g_eng.bPairFlags = kEngPairBack;
    EXPECT_EQ(EngAfterEditWalkOut(), 1);
    EXPECT_EQ(Cursor(), 0u);
    g_fmt.wColumnState = 0x0001;
    EngTextMoveForward(2);
    EXPECT_EQ(EngAfterEditWalkOut(), 0);
    EXPECT_EQ(Cursor(), 2u);
}

// This step moves only with the table option and the context flag set. Its answer of 0 covers two
// outcomes, nothing done and direction turned forwards, so a caller who needs to know has to look
// at the direction bit.
TEST_F(SteppingTest, AfterEditSkipMerge)
{
    const auto parts = {Ch("a"), B(0xCC), B(0xBB), Ch("b")};
    Make(parts, 3);
    EXPECT_EQ(EngAfterEditSkipMerge(), 0) << "no table option";
    EXPECT_EQ(Cursor(), At(parts, 3));
    g_eng.bTableOption = 1;
    g_fmt.bContextFlags = 0x40;
    EXPECT_EQ(EngAfterEditSkipMerge(), 1) << "back over the keep break";
    EXPECT_EQ(Cursor(), At(parts, 2));
    g_eng.bPairFlags = kEngPairBack;
    g_fmt.bContextState = 0x01;
    // The cursor now stands right after the hard return, so there is no keep break left to cross.
    // With context state 0x01 even the direction bit is left as it was.
    EXPECT_EQ(EngAfterEditSkipMerge(), 0) << "a hard return stops it";
    EXPECT_EQ(g_eng.bPairFlags, kEngPairBack);
    g_fmt.bContextState = 0;
    EXPECT_EQ(EngAfterEditSkipMerge(), 0);
    EXPECT_EQ(g_eng.bPairFlags, 0) << "or only turns the direction forwards";
    EXPECT_EQ(Cursor(), At(parts, 2));
}

// The skip needs both the state bit and a line with content. It then passes 0x88, the code 0x00E2
// and the soft return, and stops before 'b'.
TEST_F(SteppingTest, AfterEditSkipEmpty)
{
    const auto parts = {Ch("a"), B(0x88), W(0x00E2), B(0xCF), Ch("b")};
    Make(parts, 1);
    EXPECT_EQ(EngAfterEditSkipEmpty(), 0);
    g_fmt.bState = 0x04;
    g_fmt.bLineHasContent = 1;
    EXPECT_EQ(EngAfterEditSkipEmpty(), 1);
    EXPECT_EQ(Cursor(), At(parts, 4));
    g_eng.bPairFlags = kEngPairBack;
    // The cursor is now after 'b', so the first code met backwards is a character and the search
    // ends without moving.
    EngTextMoveForward(1);
    EXPECT_EQ(EngAfterEditSkipEmpty(), 0) << "backwards no 0x00E2 before 'b'";
    EXPECT_EQ(Cursor(), At(parts, 5));
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
}

// EngDocIsBlank looks both ways from the cursor, since a character on either side makes the
// document not blank. Text inside a mark region does not count, but the region must be a mark:
// 0x02DD in place of 0x00DD makes the same 'm' count.
TEST_F(SteppingTest, DocumentIsBlank)
{
    struct ROW { const char* name; std::initializer_list<BYTES> parts; size_t iCursor; int iBlank; };
    // The two rows with 0x11D1 hold the same codes in a different order: it may stand before the
    // cursor but not after it.
    const ROW rows[] = {
        {"empty text", {}, 0, 1},
        {"only skip codes", {B(0x88), W(0x03E2)}, 1, 1},
        {"a character", {B(0x88), Ch("a")}, 0, 0},
        {"a character before the cursor", {Ch("a"), B(0x88)}, 1, 0},
        {"a mark region, cursor at the top", {kMark, Ch("m"), kMarkClose, B(0x88)}, 0, 1},
        {"a mark region, cursor at the end", {B(0x88), kMark, Ch("m"), kMarkClose}, 4, 1},
        {"a region that is no mark", {W(0x02DD, 2, {33}), Ch("m"), W(0x03DD, 3)}, 3, 0},
        {"0x11D1 before the cursor", {W(0x11D1), B(0x88)}, 1, 1},
        {"0x11D1 after the cursor", {B(0x88), W(0x11D1)}, 1, 0},
        {"a hard return", {B(0xCC)}, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, r.iCursor);
        const DWORD dwAt = Cursor();
        EXPECT_EQ(EngDocIsBlank(), r.iBlank);
        EXPECT_EQ(Cursor(), dwAt) << "the cursor returns";
        EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    }
    Make({Ch("a")}, 0);
    // The pointer is kept and put back, because code that runs after this check still expects the
    // fixture's text.
    TEXTBUF* pText = g_eng.pText;
    g_eng.pText = nullptr;
    EXPECT_EQ(EngDocIsBlank(), 1) << "a released text";
    g_eng.pText = pText;
}

// The walk goes back from the end and takes some groups as one unit. A hard page counts as a code
// only between 0x3CD4 and 0x3DD4, so without the opening half the answer is 0. A hidden run is
// passed whole, letters included, but a character in front of it still counts.
TEST_F(SteppingTest, OnlyCodesBefore)
{
    struct ROW { const char* name; std::initializer_list<BYTES> parts; int iOnly; };
    const ROW rows[] = {
        {"nothing", {}, 1},
        {"skip codes, keep breaks, 0x17D4", {B(0xBB), W(0x17D4), B(0x88)}, 1},
        {"a whole page-break pair", {B(0x88), W(0x3CD4), B(0xC7), W(0x3DD4)}, 1},
        {"half a pair", {B(0xC7), W(0x3DD4)}, 0},
        {"a hard return", {B(0xCC), B(0x88)}, 0},
        {"a character", {Ch("a"), B(0x88)}, 0},
        {"a hidden run passed as one", {Br(0), Ch("hidden"), Br(1), B(0x88)}, 1},
        {"a character before a hidden run", {Ch("a"), Br(0), Ch("x"), Br(1)}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, r.parts.size());
        const DWORD dwAt = Cursor();
        EXPECT_EQ(EngOnlyCodesBefore(), r.iOnly);
        EXPECT_EQ(Cursor(), dwAt);
    }
}

// The skip is a trial that lasts only if it finds 0x08E2: then the cursor stays in front of that
// code. With a character in its place the cursor is back at offset 0, and the text mark is
// released.
TEST_F(SteppingTest, SkipLeadingCodes)
{
    const auto parts = {B(0x88), W(0x08E2), Ch("a")};
    Make(parts, 0);
    EngSkipLeadingCodes();
    EXPECT_EQ(Cursor(), 0u) << "the document does not ask for it";
    g_eng.doc.bLoadState = 0x02;
    EngSkipLeadingCodes();
    EXPECT_EQ(Cursor(), At(parts, 1)) << "stops before 0x08E2";
    Make({B(0x88), Ch("a")}, 0);
    EngSkipLeadingCodes();
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
}

// The hook looks past skip codes at what follows and answers 1 only for ordinary text, on an
// active formatter and outside a line-start test. It only looks: the cursor is at offset 0 after
// all the calls.
TEST_F(SteppingTest, AtLineStartHook)
{
    Make({B(0x88), kMark, Ch("a")}, 0);
    EXPECT_EQ(EngAtLineStartHook(), 0) << "a mark code follows";
    Make({B(0x88), Ch("a")}, 0);
    EXPECT_EQ(EngAtLineStartHook(), 1);
    g_fmt.bLineStartTest = 1;
    EXPECT_EQ(EngAtLineStartHook(), 0);
    g_fmt.bActive = 0;
    // The line-start test is turned off again so that bActive is the only reason left for the 0.
    g_fmt.bLineStartTest = 0;
    EXPECT_EQ(EngAtLineStartHook(), 0);
    EXPECT_EQ(Cursor(), 0u);
}

// A push counts up the class its value belongs to and adds the value's bits to the mask: 255
// counts in class 8 with 0x100, 6 in class 2 with 0x06, together 0x106. A pop takes bits out only
// when the class count falls to 0.
TEST(HoldCounters, ClassesAndMasks)
{
    ENGHOLD h{};
    EngNestPush(&h, 255);
    EXPECT_EQ(h.wMask, 0x100);
    EXPECT_EQ(h.acHeld[8], 1);
    EngNestPush(&h, 6);
    EXPECT_EQ(h.acHeld[2], 1);
    EXPECT_EQ(h.wMask, 0x106);
    EngNestPop(&h, 255);
    EXPECT_EQ(h.wMask, 0x006);

    ENGHOLD g{};
    EngNestPush(&g, 2);
    EngNestPush(&g, 2);
    // One of two holds is still open after this pop, so the mask has to keep 0x02 until the next
    // one.
    EngNestPop(&g, 2);
    EXPECT_EQ(g.wMask, 0x02);
    EngNestPop(&g, 2);
    EXPECT_EQ(g.wMask, 0);
    EngNestPop(&g, 2);
    EXPECT_EQ(g.acHeld[1], 0) << "a pop with an empty mask does nothing";
}

// The bits of class 2 overlap those of class 1. Popping 6 from the mask 0x06 may therefore drop
// only 0x04; clearing both bits would lose a hold that its owner has not yet given back.
TEST(HoldCounters, APopClearsOnlyTheBitsOfClassesNoLongerHeld)
{
    ENGHOLD h{};
    EngNestPush(&h, 2);   // class 1
    EngNestPush(&h, 6);   // class 2, bits 0x06
    EngNestPop(&h, 6);
    EXPECT_EQ(h.wMask, 0x02) << "class 1 still holds bit 0x02";
    EXPECT_EQ(h.acHeld[1], 1);
    EngNestPop(&h, 2);
    EXPECT_EQ(h.wMask, 0);
}

}  // namespace
