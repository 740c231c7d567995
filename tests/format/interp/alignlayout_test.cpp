// alignlayout_test.cpp: the layout step of the alignment codes over one-line fixtures with set
// tab stops: the answer, the line state and the formatter area read back from the text.
#include "engine/codetext.h"
#include "engine/texttest.h"

#include "format/interp/alignlayout.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"
#include "format/alignseams.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/dropcapcode.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"

#include <initializer_list>

namespace {

constexpr int kNoEffect = 3;
constexpr int kTextChanged = 5;

class AlignLayout : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        EngSeamCallsClear();
        g_fmtAlignSeams = FMTALIGNSEAMS{};
        FMTSTATE& f = g_fmt;
        f.lineLimit = 0xFFFF;   // no line overflows
        f.lineReserve = 0xFFFF;
        f.interpDepth = 0;
        f.fixedWidth = 50;      // the character cell
        f.tabRelative = 1;   // stops are compared where they stand
        f.wColLeft = f.wParaLeft = f.wLimitLeft = f.limitLeft2 = 1200;
        f.wColRight = f.wParaRight = f.wLimitRight = f.limitRight2 = 9600;
        f.lineWidth = f.lineWidth2 = 1200;
        Stops({{2400, 0}, {3600, 0}, {4800, 0}});
    }
    static void Stops(std::initializer_list<std::pair<SHORT, BYTE>> stops)
    {
        FMTSTATE& f = g_fmt;
        f.tabStops.fill(-1);
        f.tabKinds.fill(0);
        UINT i = 0;
        for (const auto& [sPos, bKind] : stops) {
            f.tabStops[i] = sPos;
            f.tabKinds[i++] = bKind;
        }
    }
    // A line of the given alignment codes followed by "x", the cursor before the first code.
    void Line(std::initializer_list<BYTE> subgroups)
    {
        std::vector<BYTES> parts;
        BYTES text;
        for (BYTE b : subgroups) {
            const BYTES v = V(0xE0, b);
            text.insert(text.end(), v.begin(), v.end());
        }
        text.push_back('x');
        MakeTextWith(text, 0);
        g_eng.doc.bFmtFlags = 0;
        g_fmt.alignState = 0;   // a new line has no aligned stretch pending
        InsideRange();
    }
    // The whole text inside the reformat range (distances count to the end of the text).
    static void InsideRange() { g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength(); }
    // One interpreter call on the code after the cursor, as the formatter's step makes it.
    static int Interpret(WORD* pwOut)
    {
        ++g_fmt.interpDepth;
        const int r = FmtInterpretCode(*EngCurText().pGapEnd, pwOut);
        EXPECT_EQ(g_fmt.interpDepth, 0);
        return r;
    }
    BYTES Text() const { return TextOf(m_pText); }
    static DWORD Cursor() { return EngTextCursorOffset(); }
    // The layout step on the code after the cursor, as the group row calls it.
    static int Layout(int replay = 0)
    {
        BYTE* pCode = EngCurText().pGapEnd;
        return FmtLayoutAlignmentCode(replay, pCode + 4, pCode[1], pCode + 7);
    }
    // Over the code after the cursor, as the interpreter's move does.
    static void StepOver() { ASSERT_EQ(EngTextMoveForward(WdsGetU16(EngCurText().pGapEnd + 2)), 0); }
    // The code at text offset at: its subgroup and formatter area.
    BYTE SubgroupAt(DWORD at) const { return Text().at(at + 1); }
    BYTES AreaAt(DWORD at) const
    {
        const BYTES t = Text();
        const UINT cb = WdsGetU16(t.data() + at + 2);
        return BYTES(t.begin() + at + 7, t.begin() + at + cb - 3);
    }
    static WORD Word(const BYTES& area, UINT i) { return i + 2 <= area.size() ? WdsGetU16(area.data() + i) : 0xEEEE; }
};

TEST_F(AlignLayout, AreaSizesFollowTheSubgroupAndTheIndentInEffect)
{
    EXPECT_EQ(FmtAlignmentAreaSize(0x11), 2u);
    EXPECT_EQ(FmtAlignmentAreaSize(0x48), 8u);
    EXPECT_EQ(FmtAlignmentAreaSize(0x90), 8u);
    EXPECT_EQ(FmtAlignmentAreaSize(0x82), 17u);
    EXPECT_EQ(FmtAlignmentAreaSize(0x13), 17u);
    struct ROW {
        const char* name;
        BYTE bSub;
        BYTE bIndent;
        UINT cbArea;
    } rows[] = {
        {"a tab", 0x10, 0, 2},
        {"a centre", 0x48, 0, 8},
        {"a flush right with its leader", 0x82, 0, 17},
        {"an indent under an indent", 0x30, 1, 10},
        {"an indent from both sides under an indent", 0x38, 2, 10},
        {"a centre between the margins under an indent", 0x40, 1, 16},
        {"a tab under an indent has no extension", 0x10, 1, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.bIndent != 0) {
            g_fmt.indentKind = row.bIndent;
            g_fmt.wLimitLeft = g_fmt.limitLeft2 = 2400;
            g_fmt.lineWidth = g_fmt.lineWidth2 = 2400;
        }
        Line({row.bSub});
        EXPECT_EQ(Layout(), 0);
        EXPECT_EQ(AreaAt(0).size(), row.cbArea);
    }
}

TEST_F(AlignLayout, ATabMovesToTheNextStopAndTheInterpreterPassesIt)
{
    Line({0x10});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 1300;
    g_fmt.lineTextChars = 2;
    WORD wOut = 0;
    Interpret(&wOut);
    EXPECT_EQ(wOut, 0x10E0);
    EXPECT_EQ(Cursor(), 10u + 2) << "past the code and its new area";
    const BYTES area = AreaAt(0);
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(Word(area, 0), 2400) << "a move keeps its target";
    EXPECT_EQ(g_fmt.lineWidth, 2400);
    EXPECT_EQ(g_fmt.lineWidth2, 2400);
    EXPECT_EQ(g_fmt.lineChars, 2400 / 50) << "the column counts character cells";
    EXPECT_EQ(g_fmt.lineTextChars, 3) << "one more item";
    EXPECT_EQ(g_fmt.alignState, 0);
}

TEST_F(AlignLayout, ATabPastTheLastStopBreaksTheLineOrWaits)
{
    // Text typed before the tab pushed it past the last stop: it starts the next line.
    Line({0x10});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 5000;
    g_fmt.lineTextChars = 6;
    EXPECT_EQ(Layout(), kTextChanged);
    EXPECT_EQ(Text().front(), 0xBC) << "the break goes in before the code";
    EXPECT_EQ(SubgroupAt(1), 0x10);

    // The same code at the start of an indented line has nothing to break from.
    Line({0x10});
    g_fmt.indentKind = 1;
    g_fmt.wLimitLeft = g_fmt.lineWidth = g_fmt.lineWidth2 = 4800;
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(Layout(), kNoEffect);
    EXPECT_EQ(Text().front(), 0xE0) << "nothing inserted";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the rest of the line is laid out again";

    // A code already at the right limit breaks whatever its type.
    Line({0x48});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 9600;
    g_fmt.lineTextChars = 4;
    EXPECT_EQ(Layout(), kTextChanged);
    EXPECT_EQ(Text().front(), 0xBC);

    // Not at the start of a line, where the next line would be just as full: a limit at or left
    // of the line start would otherwise break line after line without end.
    Line({0x48});
    g_fmt.wLimitRight = 0;
    g_fmt.lineWidth = g_fmt.lineWidth2 = 0;
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(Layout(), kNoEffect);
    EXPECT_EQ(Text().front(), 0xE0) << "nothing inserted";
}

TEST_F(AlignLayout, ASoftTabTakesItsTypeFromTheStopItReaches)
{
    struct ROW {
        const char* name;
        BYTE bKind;          // of the stop at 2400
        BYTE bColumnByte;    // the line-format code's column alignment byte
        BYTE bColumnEntry;   // entry 1 of its column table
        BYTE bSub;
        UINT cbArea;
        WORD wLeader;
    } rows[] = {
        {"a right stop with a dot leader", 0x12, 0, 0, 0x93, 17, '.'},
        {"a right stop with a dash leader", 0x52, 0, 0, 0x93, 17, '-'},
        {"a centre stop", 0x01, 0, 0, 0x51, 8, 0},
        {"a left stop", 0x00, 0, 0, 0x11, 2, 0},
        {"a column that is not centred makes a decimal tab", 0x02, 1, 0x20, 0xD0, 8, 0},
        {"a centred column keeps the stop's type", 0x02, 1, 0x10, 0x91, 8, 0},
        {"an alignment above 3 counts its low two bits", 0x02, 1, 0x50, 0x91, 8, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Stops({{2400, row.bKind}, {3600, 0}});
        g_fmt.settings.bSetting11 = row.bColumnByte;
        g_fmt.settings.abStyleBlock[0] = row.bColumnEntry;   // the 0xD3/0x10 block in force
        Line({0x11});
        EXPECT_EQ(Layout(), 0);
        EXPECT_EQ(SubgroupAt(0), row.bSub) << "written into the code";
        const BYTES area = AreaAt(0);
        EXPECT_EQ(area.size(), row.cbArea);
        if (row.wLeader != 0) {
            EXPECT_EQ(Word(area, 8), row.wLeader);
            EXPECT_EQ(Word(area, 11), 1200) << "the line position at the code, again";
        }
    }
    // A dot-leader stop without a leader kind of its own takes the document's leader, which the
    // code 0xD4/0x1E set, and its spacing.
    SetUp();
    Stops({{2400, 0x12}, {3600, 0}});
    g_fmt.settings.wSetting1E = '*';
    g_fmt.settings.bSetting1E = 4;
    Line({0x11});
    EXPECT_EQ(Layout(), 0);
    const BYTES dotted = AreaAt(0);
    ASSERT_EQ(dotted.size(), 17u);
    EXPECT_EQ(Word(dotted, 8), '*');
    EXPECT_EQ(dotted[10], 4);
    // No stop before the right limit: a plain soft tab, which then needs a stop it lacks.
    SetUp();
    Stops({});
    Line({0x13});
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(Layout(), kNoEffect);
    EXPECT_EQ(SubgroupAt(0), 0x11);
}

TEST_F(AlignLayout, AlignedCodesOpenAStretchAndLaterCodesMayNotCount)
{
    // Centre between the margins, then another: the second has nowhere to go.
    Line({0x40, 0x40});
    EXPECT_EQ(Layout(), 0);
    BYTES area = AreaAt(0);
    EXPECT_EQ(Word(area, 6), (1200 + 9600) / 2);
    EXPECT_EQ(g_fmt.alignState, 0x40);
    EXPECT_EQ(g_fmt.grp.align.awPos[kAlignWidth], (1200 + 9600) / 2);
    EXPECT_EQ(g_fmt.grp.align.awStart[kAlignWidth], 1200);
    EXPECT_EQ(g_fmt.grp.align.dwRecord, 7u) << "the stretch's record is the code's area";
    StepOver();
    EXPECT_EQ(Layout(), kNoEffect);

    // After a flush right no alignment code counts on the line.
    Line({0x80, 0x10});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Word(AreaAt(0), 6), 9600);
    StepOver();
    EXPECT_EQ(Layout(), kNoEffect);

    // Nor on a centred or right-aligned line, nor after a drop cap's characters.
    for (const BYTE bPhase : {BYTE(2), BYTE(3), BYTE(5)}) {
        SCOPED_TRACE(int(bPhase));
        SetUp();
        g_fmt.justifyKind = bPhase;
        Line({0x10});
        EXPECT_EQ(Layout(), kNoEffect);
    }
    SetUp();
    g_fmt.bDropCapState = kFmtDropCapPlaced;
    Line({0x10});
    EXPECT_EQ(Layout(), kNoEffect);
}

TEST_F(AlignLayout, ANewCodeClosesThePendingStretchWithAnEndCode)
{
    Line({0x90, 0x10});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(g_fmt.alignState, 0x90) << "a right tab opened a stretch against 2400";
    StepOver();
    g_fmt.lineWidth = g_fmt.lineWidth2 = 2600;
    const WORD cItems = g_fmt.lineTextChars;
    EXPECT_EQ(Layout(), 0);
    const BYTES t = Text();
    const DWORD at = WdsGetU16(t.data() + 2);
    EXPECT_EQ(t.at(at), 0x88) << "the end of the stretch stands before the second code";
    EXPECT_EQ(SubgroupAt(at + 1), 0x10);
    EXPECT_EQ(Cursor(), at + 1) << "the end code was stepped over";
    EXPECT_EQ(g_fmt.lineTextChars, cItems + 2) << "the end code and the tab";
    EXPECT_EQ(g_fmt.alignState, 0);
    EXPECT_EQ(g_fmt.lineWidth, 3600);
}

TEST_F(AlignLayout, IndentsSetTheLimitsAndASecondOneKeepsTheFirst)
{
    Line({0x38});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(g_fmt.wLimitLeft, 2400);
    EXPECT_EQ(g_fmt.limitLeft2, 2400);
    EXPECT_EQ(g_fmt.wLimitRight, 9600 - 1200) << "the right side moves in as far as the left";
    EXPECT_EQ(g_fmt.limitRight2, 9600 - 1200);
    EXPECT_EQ(g_fmt.indentKind, 2);
    EXPECT_EQ(g_fmt.lineWidth, 2400);

    // The right side would cross the stop: no effect.
    SetUp();
    g_fmt.wLimitRight = 3000;
    Line({0x38});
    EXPECT_EQ(Layout(), kNoEffect);
    EXPECT_EQ(g_fmt.indentKind, 0);

    // An indent under the first keeps its four limits and indents to the next stop.
    SetUp();
    Line({0x30, 0x30});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(g_fmt.indentKind, 1) << "the right limit is the margin's";
    EXPECT_EQ(g_fmt.wLimitRight, 9600);
    StepOver();
    EXPECT_EQ(Layout(), 0);
    const BYTES t = Text();
    const BYTES area = AreaAt(WdsGetU16(t.data() + 2));
    ASSERT_EQ(area.size(), 10u);
    EXPECT_EQ(Word(area, 2), 2400) << "the first indent's left limit";
    EXPECT_EQ(Word(area, 4), 9600);
    EXPECT_EQ(Word(area, 6), 2400);
    EXPECT_EQ(Word(area, 8), 9600);
    EXPECT_EQ(g_fmt.wLimitLeft, 3600);
    EXPECT_EQ(g_fmt.indentKind, 1);
    EXPECT_EQ(g_fmt.indentStep, 2400 - 1200) << "the ended indent's depth is kept";
}

TEST_F(AlignLayout, ABackTabGoesToThePreviousStopOrHasNoEffectAtTheLeftmost)
{
    Line({0x00});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 3600;
    g_fmt.lowWidthMark = 0xFFFF;
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(g_fmt.lineWidth, 2400) << "a stop at the position itself does not count";
    EXPECT_EQ(g_fmt.lowWidthMark, 2400);

    EXPECT_EQ(Text().at(4) & kFmtAlignNoEffect, 0) << "the code moved the text";

    Line({0x00});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 1200;
    EXPECT_EQ(Layout(), kNoEffect) << "already at the leftmost tab position";
    EXPECT_NE(Text().at(4) & kFmtAlignNoEffect, 0) << "marked: the text does not depend on it";
    g_fmt.lineWidth = g_fmt.lineWidth2 = 3600;
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Text().at(4) & kFmtAlignNoEffect, 0) << "the mark goes once the code moves the text";

    Line({0x00});
    g_fmt.lineWidth = g_fmt.lineWidth2 = 2000;
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(g_fmt.lineWidth, 1200) << "no stop before it: the leftmost position";
}

TEST_F(AlignLayout, AWebDocumentTurnsAMidLineTabIntoASpace)
{
    g_fmt.bViewFlags = 0x01;
    Line({0x10});
    g_fmt.lineTextChars = 3;
    EXPECT_EQ(Layout(), kTextChanged);
    EXPECT_EQ(Text(), (BYTES{0x80, 'x'}));

    Line({0x80});
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(Layout(), 0) << "a flush right at the start of a line still counts";
    EXPECT_EQ(g_fmt.alignState, 0x80);

    Line({0x10});
    g_fmt.lineTextChars = 0;
    EXPECT_EQ(Layout(), kNoEffect) << "any other first item has no effect";

    Line({0x00});
    g_fmt.bStyleState = 0x01;
    EXPECT_EQ(Layout(), kNoEffect) << "a back tab while style codes wait";
}

TEST_F(AlignLayout, ADecimalAlignmentInACellAimsLeftOfTheRightMargin)
{
    Line({0xC0});
    EXPECT_EQ(Layout(), kNoEffect) << "outside a table cell";

    const WORD wZero = FmtWideWidth(WCHAR16('0'));
    ASSERT_GT(wZero, 0);
    g_fmt.lTablePos = 0;
    g_fmt.iCellColumn = 0;
    g_fmtTbl.columnDefs[0] = FMTTBLCOLDEF{};
    g_fmtTbl.columnDefs[0].alignFlags = 0x20;   // two digits after the point
    Line({0xC0});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Word(AreaAt(0), 6), 9600 - 3 * wZero);

    // A left limit past the right margin: the room is negative as a signed value.
    g_fmt.wLimitLeft = 9700;
    Line({0xC0});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Word(AreaAt(0), 6), 9600);

    g_fmtTbl.columnDefs[0].alignFlags = 0x08;   // a distance of its own
    g_fmtTbl.columnDefs[0].alignOffset = 500;
    g_fmt.wLimitLeft = 1200;
    Line({0xC0});
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Word(AreaAt(0), 6), 9100);
    FmtTableStateReset();
}

TEST_F(AlignLayout, ACodeAimingLeftOfLaidOutTextQueuesTheOverlap)
{
    Line({0x48});
    g_fmt.lineWidth = 3000;
    g_fmt.lineWidth2 = 3200;
    EngSeamCallsClear();
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(EngSeamLastValue("FmtOverlapQueue(fill)"), 3000);

    // A replayed code fills nothing. Its area's first words are the targets the run settled to
    // the last time, not where the code stands: the stretch starts from the running measures.
    MakeTextWith(Txt({V(0xE0, 0x48, 0, {}, 8), Ch("x")}), 0);
    BYTE* pArea = EngCurText().pGapEnd + 7;
    WdsPutU16(pArea, 2800);       // the settled targets: width, second width, column
    WdsPutU16(pArea + 2, 2900);
    WdsPutU16(pArea + 4, 56);
    g_fmt.lineWidth = 3000;       // a centre here aims at the line position
    g_fmt.lineWidth2 = 5000;
    g_fmt.lineChars = 25;
    EngSeamCallsClear();
    EXPECT_EQ(Layout(/*replay=*/1), 0);
    EXPECT_EQ(g_fmt.lineWidth, 3000) << "the line position stays where the code stands";
    EXPECT_EQ(g_fmt.lineWidth2, 5000);
    EXPECT_EQ(g_fmt.lineChars, 25);
    EXPECT_EQ(g_fmt.grp.align.awStart[kAlignWidth], 3000) << "the run gathers from the code";
    EXPECT_EQ(g_fmt.grp.align.awStart[kAlignWidth2], 5000);
    EXPECT_EQ(g_fmt.grp.align.awStart[kAlignChars], 25);
    EXPECT_EQ(Word(AreaAt(0), 6), 3000);
    EXPECT_EQ(EngSeamLastValue("FmtOverlapQueue"), 3000);
    EXPECT_EQ(EngSeamLastValue("FmtOverlapQueue(fill)"), -1);
}

// A centre's run is drawn from the targets in its area. A layout of the code puts back the
// targets the last layout settled (the run settles again from there as it gathers its text); a
// pass over the line outside the reformat range, which writes nothing into the area, leaves them
// as they stand. Before, that pass put back what an earlier layout of another code had found,
// nothing at all, and the reopened document's centred line was drawn at the left margin.
TEST_F(AlignLayout, ACentreKeepsTheTargetsItsRunSettledToTheLastTime)
{
    const auto centredLine = [this](WORD wWidth, WORD wWidth2, WORD wChars) {
        MakeTextWith(Txt({V(0xE0, 0x40, 0, {}, 8), Ch("x")}), 0);
        BYTE* pArea = EngCurText().pGapEnd + 7;
        WdsPutU16(pArea, wWidth);
        WdsPutU16(pArea + 2, wWidth2);
        WdsPutU16(pArea + 4, wChars);
        g_fmt.alignState = 0;
        InsideRange();
    };
    const WORD wCentre = (1200 + 9600) / 2;

    centredLine(4000, 4100, 80);
    EXPECT_EQ(Layout(), 0);
    BYTES area = AreaAt(0);
    EXPECT_EQ(Word(area, 0), 4000) << "the settled targets are put back";
    EXPECT_EQ(Word(area, 2), 4100);
    EXPECT_EQ(Word(area, 4), 80);
    EXPECT_EQ(Word(area, 6), wCentre);
    EXPECT_EQ(g_fmt.grp.align.awStart[kAlignWidth], 1200) << "the run gathers from the code";

    // Targets no settling gives (left of the code, past the centre) are not.
    centredLine(600, 600, 12);
    EXPECT_EQ(Layout(), 0);
    EXPECT_EQ(Word(AreaAt(0), 0), 1200) << "the code's place";

    // The line passed again outside the reformat range, its measures counting from 0 at the
    // code, right after the layouts above.
    SetUp();
    centredLine(4500, 4500, 90);
    g_fmt.lineWidth = g_fmt.lineWidth2 = 0;
    g_fmt.lineChars = 0;
    EXPECT_EQ(Layout(/*replay=*/1), 0);
    area = AreaAt(0);
    EXPECT_EQ(Word(area, 0), 4500) << "the record the last layout settled stands";
    EXPECT_EQ(Word(area, 2), 4500);
    EXPECT_EQ(Word(area, 4), 90);
    EXPECT_EQ(g_fmt.alignState, 0x40);
}

} // namespace
