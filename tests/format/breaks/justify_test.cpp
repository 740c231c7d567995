// justify_test.cpp: the justification record of a line and its saved text states moving with
// the line's alignment.
#include "linetest.h"

#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "format/state/fmtroutines.h"
#include "support/packedvalue.h"

// The justification kinds (FMTSTATE::justifyKind).
enum : BYTE {
    // FmtJustifyLine stores these values unchanged in the record's justification byte, which the
    // tests below compare directly with the kind they set.
    kFmtJustifyLeft = 0,
    kFmtJustifyFull = 1,
    kFmtJustifyCenter = 2,
    kFmtJustifyRight = 3,
    // Differs from kFmtJustifyFull at a hard end: with kFmtKindHard this kind still spreads the
    // room, while plain full leaves every extra at zero.
    kFmtJustifyFullAll = 4,
    kFmtJustifyDecAlign = 5,
};

// Fixture with one measured line whose justification record is number 3 of the segment list. Tests
// change single fields of g_fmt, run a justification routine and read the record back, so the
// expected numbers all derive from the values set here.
class Justify : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FMTSTATE& f = g_fmt;
        // The widths are compared with the right limit itself, without subtracting the left one:
        // 9600 - 9000 leaves the 600 units of room that most expectations start from.
        f.wLimitLeft = 1200;
        f.wLimitRight = 9600;
        f.lineWidth = 9000;
        f.lineWidth2 = 9000;
        f.lineSpaces = 7;
        // Forty characters have 39 gaps between them. A line without spaces is stretched over
        // those gaps, not over the characters.
        f.lineTextChars = 40;
        f.lineChars = 40;
        f.spaceWidth2 = 25;
        // FmtJustifyLine writes to the list's current record, so record 3 must be current before
        // each call. An index other than 0 also shows that the current record is used and not
        // simply the first.
        EngListSeek(List(kDspListSegments), 3);
    }
    // Reads record 3 by its number, so it still finds the line's record if the list's current
    // position has moved on.
    static const DSPSEGMENT& Seg() { return Rec<DSPSEGMENT>(kDspListSegments, 3); }
    // n text states and their positions, each with its rectangle and position at x and y.
    static void MakeStates(int n, SHORT x, SHORT y)
    {
        // Both lists need their block before records are filled. A failed ASSERT here leaves only
        // this helper, not the test that called it.
        for (UINT iList : {kDspListTextStates, kDspListStatePos})
            ASSERT_EQ(EngDamEnsureBlock(List(iList)), 1);
        for (int i = 0; i < n; ++i) {
            // Seeking makes each record current in turn, so the loop ends with the last one
            // current: index 2 after three states. The shift works on states at the end of the
            // list, and a test checks that this position is kept.
            auto* t = static_cast<DSPTEXTSTATE*>(EngListSeek(List(kDspListTextStates), DWORD(i)));
            t->rectLeft = x;
            t->rectRight = SHORT(x + 100);
            t->rectTop = y;
            t->rectBottom = SHORT(y + 200);
            t->firstState.bandTop = t->secondState.bandTop = y;
            auto* p = static_cast<FMTSTATEPOS*>(EngListSeek(List(kDspListStatePos), DWORD(i)));
            p->x = x;
            p->y = y;
        }
    }
    static const DSPTEXTSTATE& State(DWORD i) { return Rec<DSPTEXTSTATE>(kDspListTextStates, i); }
    static const FMTSTATEPOS& Pos(DWORD i) { return Rec<FMTSTATEPOS>(kDspListStatePos, i); }
};

TEST_F(Justify, LeftOnlyClearsTheRecord)
{
    auto* p = static_cast<DSPSEGMENT*>(EngListRecord(List(kDspListSegments), 3));
    // Stale values from an earlier layout, so that the zeros expected below prove a clearing and
    // not merely an untouched record.
    p->justification = 1;
    p->spaceExtra = 9;
    g_fmt.justifyKind = kFmtJustifyLeft;
    FmtJustifyLine(0);
    const DSPSEGMENT& s = Seg();
    EXPECT_EQ(s.justification, 0);
    EXPECT_EQ(s.state, 0);
    EXPECT_EQ(s.spaceExtra, 0);
    // Even the limits are not recorded for a left line: this stays 0 although the right limit in
    // force is 9600.
    EXPECT_EQ(s.limitRight, 0);
}

TEST_F(Justify, FullSpreadsTheRoomButNotOverAParagraphsLastLine)
{
    struct ROW {
        const char* name;
        BYTE justify, kind;
        WORD spaces;
        WORD spaceExtra, charExtra, remainder;
        BYTE state;
    };
    // 600 units of room: 85 a space with 5 over, or 15 a gap between 40 characters.
    const ROW rows[] = {
        {"full, soft end", kFmtJustifyFull, 0, 7, 85, 0, 5, kDsgSet},
        {"full, paragraph end", kFmtJustifyFull, kFmtKindHard, 7, 0, 0, 0, kDsgSet},
        {"full all, paragraph end", kFmtJustifyFullAll, kFmtKindHard, 7, 85, 0, 5, kDsgSet},
        {"no spaces: stretched", kFmtJustifyFull, 0, 0, 0, 15, 15, kDsgSet | kDsgStretched},
    };
    // The rows share one record without a reset between them, so each call must rewrite every
    // field. The second row, for instance, has to bring the 85 and 5 left by the first back to
    // zero.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.justifyKind = r.justify;
        g_fmt.lineSpaces = r.spaces;
        FmtJustifyLine(r.kind);
        const DSPSEGMENT& s = Seg();
        EXPECT_EQ(s.justification, r.justify);
        EXPECT_EQ(s.state, r.state);
        EXPECT_EQ(s.spaces, r.spaces);
        EXPECT_EQ(s.spaceExtra, r.spaceExtra);
        EXPECT_EQ(s.charExtra, r.charExtra);
        EXPECT_EQ(s.remainder, r.remainder);
        EXPECT_EQ(s.textChars, 40);
        EXPECT_EQ(s.limitLeft, 1200);
        // The limits, counts and widths are recorded even when nothing is spread, as for the full
        // line at a paragraph end.
        EXPECT_EQ(s.limitRight, 9600);
        EXPECT_EQ(s.secondaryWidth[0], 9000);
        EXPECT_EQ(s.secondaryWidth[1], 25);
    }
}

TEST_F(Justify, CenterRightAndDecimalGiveTheLinesOffset)
{
    struct ROW {
        const char* name;
        BYTE justify, alignState;
        WORD width2, codeChars;
        SHORT offset;
        BYTE justification;   // what the record's kind byte holds afterwards
        bool wide;
    };
    // The room in the second measure is 9600 - width2; the record names its kind in every case,
    // as the page display places the line by it.
    const ROW rows[] = {
        {"right", kFmtJustifyRight, 0, 4000, 0, 5600, kFmtJustifyRight, false},
        {"center halves it", kFmtJustifyCenter, 0, 4000, 0, 2800, kFmtJustifyCenter, false},
        {"decimal", kFmtJustifyDecAlign, 0, 4000, 0, 5600, kFmtJustifyDecAlign, false},
        {"right and wider than the limits", kFmtJustifyRight, 0, 9800, 0, -200, kFmtJustifyRight, true},
        {"right in an open alignment", kFmtJustifyRight, 0x80, 4000, 0, 5600, kFmtJustifyRight, false},
        {"decimal measured to its characters", kFmtJustifyDecAlign, 0x80, 4000, 9100, 500, kFmtJustifyDecAlign,
         false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        *static_cast<DSPSEGMENT*>(EngListRecord(List(kDspListSegments), 3)) = DSPSEGMENT{};
        // The record was just blanked, so a kind or state bit found afterwards comes from this
        // row's call alone.
        g_fmt.justifyKind = r.justify;
        g_fmt.alignState = r.alignState;
        g_fmt.lineWidth2 = r.width2;
        // Used in place of the second width when a decimal alignment is open: 9600 - 9100 gives
        // 500, where the closed decimal row gets 9600 - 4000 = 5600.
        g_fmt.lineCodeChars = r.codeChars;
        FmtJustifyLine(0);
        const DSPSEGMENT& s = Seg();
        // The cast reads the offset as signed: a line of 9800 against the limit 9600 gives -200.
        EXPECT_EQ(SHORT(s.endExtra), r.offset);
        EXPECT_EQ(s.justification, r.justification);
        EXPECT_EQ((s.state & kDsgSpaceBased) != 0, r.wide);
    }
}

TEST_F(Justify, AnOpenDecimalAlignmentEndingBeforeTheLineClearsTheRecord)
{
    auto* p = static_cast<DSPSEGMENT*>(EngListRecord(List(kDspListSegments), 3));
    // The record starts out as a set decimal one, so the call has to take back both the kind and
    // the state bit.
    p->justification = kFmtJustifyDecAlign;
    p->state = kDsgSet;
    // One saved state belongs to the line, so an offset applied by mistake would show in its
    // rectangle.
    MakeStates(1, 2000, 500);
    g_fmt.lineTextStates = 1;
    g_fmt.justifyKind = kFmtJustifyDecAlign;
    g_fmt.alignState = 0xC0;
    g_fmt.lineCodeChars = 8000;   // before lineWidth 9000
    FmtJustifyLine(0);
    EXPECT_EQ(Seg().justification, 0);
    EXPECT_EQ(Seg().state, 0);
    EXPECT_EQ(State(0).rectLeft, 2000) << "nothing moved";
}

TEST_F(Justify, TheLinesSavedTextStatesMoveWithItsOffset)
{
    MakeStates(3, 2000, 500);
    // Counted from the end of the list: with three states, records 1 and 2 move and record 0
    // stays.
    g_fmt.lineTextStates = 2;   // the last two belong to the line
    g_fmt.justifyKind = kFmtJustifyRight;
    // The right-aligned offset is 9600 - 9000 = 600, so a left edge of 2000 becomes 2600 and a
    // right edge of 2100 becomes 2700.
    g_fmt.lineWidth2 = 9000;
    FmtJustifyLine(0);
    EXPECT_EQ(State(0).rectLeft, 2000) << "an earlier line's state stays";
    EXPECT_EQ(Pos(0).x, 2000);
    for (DWORD i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(State(i).rectLeft, 2600);
        EXPECT_EQ(State(i).rectRight, 2700);
        EXPECT_EQ(State(i).rectTop, 500) << "across only";
        EXPECT_EQ(ValueOf(Pos(i).x), 2600);
        EXPECT_EQ(ValueOf(Pos(i).y), 500);
    }
    EXPECT_EQ(List(kDspListTextStates)->iCurrent, 2u) << "the current record stays current";
}

TEST_F(Justify, ShiftingDownMovesRectanglesBandsAndPositions)
{
    MakeStates(2, 2000, 500);
    // A count above the list's two records is cut down to what is there. The negative amount moves
    // things up: the top goes from 500 to 400 and the bottom from 700 to 600.
    FmtShiftTextStates(-100, kFmtShiftDown, 5);   // more than the list holds: all of them
    for (DWORD i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(State(i).rectTop, 400);
        EXPECT_EQ(State(i).rectBottom, 600);
        // The bands inside both stored states carry their own vertical position and must follow
        // the rectangle, or the two would disagree.
        EXPECT_EQ(State(i).firstState.bandTop, 400);
        EXPECT_EQ(State(i).secondState.bandTop, 400);
        EXPECT_EQ(State(i).rectLeft, 2000);
        EXPECT_EQ(ValueOf(Pos(i).y), 400);
        EXPECT_EQ(ValueOf(Pos(i).x), 2000);
    }
}

TEST_F(Justify, NothingWithoutLists)
{
    // No text states made: the shift has nothing to move, and does not make the lists.
    FmtShiftTextStates(100, kFmtShiftAcross, 3);
    EXPECT_EQ(List(kDspListTextStates)->cRecords, 0u);
    DAMreset(List(kDspListSegments));
    // With the records dropped and no block size, the list counts as never set up. Full
    // justification, which would otherwise write a record, must then return without creating one.
    List(kDspListSegments)->cPerBlock = 0;
    g_fmt.justifyKind = kFmtJustifyFull;
    FmtJustifyLine(0);   // a text measured without its lists: nothing to write
    EXPECT_EQ(List(kDspListSegments)->cRecords, 0u);
}

TEST_F(Justify, AnAlignmentEndCountsACharacterInTheRecord)
{
    auto* p = static_cast<DSPSEGMENT*>(EngListRecord(List(kDspListSegments), 3));
    // A start value other than zero shows that the count is raised in place: 7 becomes 8 here,
    // then 9 through the interpreter below.
    p->textChars = 7;
    FmtJustifyCountChar();
    EXPECT_EQ(Seg().textChars, 8);
    // The interpreter's end of a centred run (0x89) counts through the record.
    Make({Ch("a"), B(0x89), Ch("b")}, 1);
    g_fmt.alignState = 0x40;
    FmtCodeAdvance();
    EXPECT_EQ(Seg().textChars, 9);
    // The cursor started at offset 1, on the one-byte code 0x89, and has passed just that byte.
    EXPECT_EQ(Cursor(), 2u);
}

TEST_F(Justify, FinishingAnAlignedPartMovesTheWidthsByItsRecord)
{
    struct ROW {
        const char* name;
        BYTE kind;
        WORD lineWidth2;
        WORD wWidth, wWidth2, wChars;   // after the finish
        DWORD iSegment;                 // the justification list's current record
    };
    // Limits 1200-9600, width 9000, 40 positions, one view unit per document unit.
    const ROW rows[] = {
        {"centred: half the room, the next record", kFmtJustifyCenter, 9000, 9300, 9300, 40 + 280, 4},
        {"centred past its limits: the second width stays", kFmtJustifyCenter, 10000, 8800, 10000, 40 + 280, 4},
        {"decimal: the whole room on both widths", kFmtJustifyDecAlign, 9000, 9600, 9600, 40, 3},
        {"right: the widths stay", kFmtJustifyRight, 9000, 9000, 9000, 40, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Finishing changes the widths, the character count and the current record. Without a
        // fresh setup the second row would start from 9300 and record 4 instead of 9000 and record
        // 3.
        TearDown();
        SetUp();
        FMTSTATE& f = g_fmt;
        f.justifyKind = r.kind;
        f.alignState = 0;
        // Sets the room for the row. Centred at 9000, half of 600 takes both widths to 9300; at
        // 10000 the room is -400, so the first width drops by 200 to 8800 while the second stays.
        f.lineWidth2 = r.lineWidth2;
        // Nonzero beforehand, like the seven spaces from the setup, so that the zeros expected
        // after the finish show that both are restarted for the text that follows.
        f.lineSpaceWidth = 175;
        FmtFinishJustifiedLine();
        EXPECT_EQ(f.lineWidth, r.wWidth);
        EXPECT_EQ(f.lineWidth2, r.wWidth2);
        EXPECT_EQ(f.lineChars, r.wChars);
        // Only the centred part moves on to record 4, leaving its own record 3 closed behind it;
        // the decimal and right parts stay on record 3.
        EXPECT_EQ(List(kDspListSegments)->iCurrent, r.iSegment);
        EXPECT_EQ(f.advanceTabBase, r.wWidth) << "what follows measures from the finished part";
        EXPECT_EQ(f.lineCharMark, r.wChars);
        EXPECT_EQ(f.lineSpaces, 0);
        EXPECT_EQ(f.lineSpaceWidth, 0);
        EXPECT_EQ(f.alignState, 0);
    }
}
