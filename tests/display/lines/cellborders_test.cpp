// cellborders_test.cpp: the drawn width of each side of a table cell: the table's outer widths
// by column and row flags, the flags of placed rows and of rows a cell spans, and the default line.
#include "display/lines/cellborders.h"

#include "boxes/lines/linestyle.h"
#include "support/linestylepackets.h"
#include "display/driver/pagetest.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "format/breaks/rowplace.h"

namespace {

struct WIDTHS {
    WORD top, left, bottom, right;
    bool operator==(const WIDTHS&) const = default;
};
std::ostream& operator<<(std::ostream& os, const WIDTHS& w)
{
    return os << "{top " << w.top << ", left " << w.left << ", bottom " << w.bottom << ", right " << w.right << "}";
}

TEST(DspTableStyleFor, AnswersTheStyleLoadedForTheSideWithThatNumber)
{
    int left = 0, bottom = 0;
    BORDERSETTINGS s{};
    s.styles[0] = &left;
    s.styles[2] = &bottom;
    const WORD sides[4] = {7, 9, 4, 0};   // left, top, bottom, right
    EXPECT_EQ(DspTableStyleFor(sides, &s, 7), &left);
    EXPECT_EQ(DspTableStyleFor(sides, &s, 4), &bottom) << "the bottom side is the third";
    EXPECT_EQ(DspTableStyleFor(sides, &s, 9), nullptr) << "the top side has no style loaded";
    EXPECT_EQ(DspTableStyleFor(sides, &s, 5), nullptr) << "no side has that number";
    EXPECT_EQ(DspTableStyleFor(sides, &s, 0), nullptr) << "number 0 is no style, whatever the right side holds";
    EXPECT_EQ(DspTableStyleFor(sides, nullptr, 7), nullptr);
    EXPECT_EQ(DspTableStyleFor(nullptr, &s, 7), nullptr);
}

class DspCellBordersTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        settings = BORDERSETTINGS{30, 40, 50, 60, &def, {}, {}};
        table.borders = &settings;
        table.columnCount = 3;
        LINESEGMENT outer{}, inner{};
        outer.wWidth = 10;
        outer.wSpacing = 5;
        inner.wWidth = 20;
        twoLines.segments = {outer, inner};   // drawn width 35
    }
    // A table of the given rows, each with cells of the given (first column, span) pairs; the
    // context's current row and cell are those named. Row indexes start at 0, cells follow on.
    void Build(const std::vector<std::pair<BYTE, std::vector<DSPCELL>>>& rows, DWORD iRow, DWORD iCell)
    {
        ctx->state.word[kLsTable] = b.Add(kDspListTables, table);
        DWORD iNextCell = 0;
        for (const auto& [flags, cells] : rows) {
            DSPROW row{};
            row.rowFlags = flags;
            row.firstCell = iNextCell;
            row.cellCount = BYTE(cells.size());
            row.placement = 0;
            b.Add(kDspListRows, row);
            for (const DSPCELL& c : cells)
                iNextCell = b.Add(kDspListCells, c) + 1;
        }
        ctx->state.word[kLsRow] = iRow;
        ctx->state.word[kLsCell] = iCell;
    }
    static DSPCELL Cell(BYTE first, BYTE span, BYTE rowSpan = 1, BYTE rowsAbove = 0)
    {
        DSPCELL c{};
        c.firstColumn = first;
        c.columnSpan = span;
        c.rowSpan = rowSpan;
        c.rowsAbove = rowsAbove;
        return c;
    }
    WIDTHS Widths()
    {
        WIDTHS w{9, 9, 9, 9};
        DspCellBorderWidths(ctx.get(), &w.top, &w.left, &w.bottom, &w.right);
        return w;
    }
    BORDERDEF def{};
    BORDERSETTINGS settings{};
    DSPTABLE table{};
    LINESTYLEREC twoLines{};
};

TEST_F(DspCellBordersTest, OuterWidthsGoToTheSidesTheCellSharesWithTheTable)
{
    struct ROW {
        const char* name;
        BYTE first, span, rowFlags, kind;
        WORD spacing;
        WIDTHS want;
    };
    const ROW rows[] = {
        {"first column: the outer left", 0, 1, 0, 0, 0, {0, 30, 0, 0}},
        {"middle column: none", 1, 1, 0, 0, 0, {0, 0, 0, 0}},
        {"last column: the outer right", 2, 1, 0, 0, 0, {0, 0, 0, 40}},
        {"spanning to the last column", 1, 0x82, 0, 0, 0, {0, 0, 0, 40}},
        {"row flagged 0x01 and 0x02: outer top and bottom", 1, 1, 0x03, 0, 0, {50, 0, 60, 0}},
        {"placement kind 2 takes the spacing off the left", 0, 1, 0, 2, 12, {0, 18, 0, 0}},
        {"... not off a middle cell", 1, 1, 0, 2, 12, {0, 0, 0, 0}},
        {"placement kind 3 off the right", 2, 1, 0, 3, 15, {0, 0, 0, 25}},
        {"spacing past the width leaves 0", 2, 1, 0, 4, 500, {0, 0, 0, 0}},
    };
    CELLBORDERS block{};   // a block that sets no side: no default line goes to the right or bottom
    block.sides = kCbsFill;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        def = BORDERDEF{r.kind, 0, r.spacing, 0};
        DSPCELL c = Cell(r.first, r.span);
        c.borders = &block;
        b.Reset();
        for (DSPLISTSLOT& s : ctx->slots)
            s.index = kDspSlotEmpty;
        Build({{r.rowFlags, {c}}}, 0, 0);
        EXPECT_EQ(Widths(), r.want);
    }
    def.placementKind = 0;
    settings.definition = nullptr;
    EXPECT_EQ(Widths(), (WIDTHS{0, 0, 0, 0})) << "no outer border without a definition";
}

TEST_F(DspCellBordersTest, TheDefaultLineFillsTheSidesACellWithoutBlockDraws)
{
    table.defaultStyle = &twoLines;
    settings.definition = nullptr;
    Build({{0, {Cell(0, 1), Cell(1, 1), Cell(2, 1, 2)}}, {0x02, {Cell(2, 1, 1, 1)}}}, 0, 1);
    EXPECT_EQ(Widths(), (WIDTHS{35, 35, 35, 0})) << "a middle cell: left, top and its bottom";
    ctx->state.word[kLsCell] = 2;
    EXPECT_EQ(Widths(), (WIDTHS{35, 35, 0, 35})) << "a last-column cell spanning rows: no bottom yet";

    // A two-line style whose outer border the definition gives: the outer left stands, the
    // default goes only where nothing is yet.
    settings.definition = &def;
    ctx->state.word[kLsCell] = 0;
    EXPECT_EQ(Widths(), (WIDTHS{35, 30, 35, 0}));
    b.At<DSPTABLE>(kDspListTables, ctx->state.word[kLsTable])->defaultStyle = nullptr;
    EXPECT_EQ(Widths(), (WIDTHS{0, 30, 0, 0})) << "no default line";
}

TEST_F(DspCellBordersTest, RowFlagsComeFromThePlacementAndFromTheRowsACellSpans)
{
    // Row 0 starts the table part (0x01); its last cell spans into row 1, which ends it (0x02).
    Build({{0x01, {Cell(0, 2), Cell(2, 1, 2)}}, {0x02, {Cell(0, 2), Cell(2, 1, 1, 1)}}}, 0, 1);
    DWORD iMeasured = 99;
    EXPECT_EQ(DspCellRowFlags(ctx.get(), &iMeasured), 0x03) << "the bottom flag of the row it spans into";
    EXPECT_EQ(iMeasured, 1u);
    EXPECT_EQ(Widths(), (WIDTHS{50, 0, 60, 40}));
    EXPECT_EQ(ctx->slots[kSlotRow].index, 0u) << "the current row is in its slot again";
    EXPECT_EQ(ctx->slots[kSlotCell].index, 1u);

    // The part of that cell in row 1 reaches into the row above, which is flagged as going on
    // from the page before: its top flags count, and its cell is the one measured.
    b.At<DSPROW>(kDspListRows, 0)->rowFlags = 0x05;
    ctx->state.word[kLsRow] = 1;
    ctx->state.word[kLsCell] = 3;
    EXPECT_EQ(DspCellRowFlags(ctx.get(), &iMeasured), 0x07);
    EXPECT_EQ(iMeasured, 1u);
    EXPECT_EQ(ctx->slots[kSlotCell].index, 3u);

    // A kept row: the placement decides. One that is not the row's first and does not replace
    // its extent makes the row go on above and below, without the outer top and bottom.
    DSPROWPOS first{}, second{};
    first.placeFlags = 0x01;
    b.Add(kDspListRowPos, first);
    ctx->state.word[kLsRowPos] = b.Add(kDspListRowPos, second);
    DSPROW& kept = *b.At<DSPROW>(kDspListRows, 1);
    kept.rowFlags = kDrwKept | 0x03;
    EXPECT_EQ(DspCellRowFlags(ctx.get(), &iMeasured), 0x0C);
    EXPECT_EQ(iMeasured, 3u) << "a placed row measures its own cell";
    ctx->state.word[kLsRowPos] = 0;
    EXPECT_EQ(DspCellRowFlags(ctx.get(), &iMeasured), 0x03) << "its first placement, replacing the row";
}

TEST_F(DspCellBordersTest, CornersJoinTheSidePairsOfTheMaskWithTheCrossingWidths)
{
    // The table's left style has two lines (drawn width 35, last line 20); the others one.
    LINESTYLEREC oneLine{};
    oneLine.segments.resize(1);
    settings.styles[0] = &twoLines;
    settings.styles[1] = settings.styles[2] = settings.styles[3] = &oneLine;
    Build({{0, {Cell(0, 1)}}}, 0, 0);
    struct ROW {
        const char* name;
        UINT sides;
        UINT corners;
    };
    const ROW rows[] = {
        {"all four sides: every corner", 0x0F, 0xFF},
        {"top and left: top-left and left-top", 0x05, 0x05},
        {"right and bottom: right-bottom and bottom-right", 0x0A, 0xA0},
        {"left and right never meet", 0x03, 0x00},
        {"one side alone", 0x08, 0x00},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPJOINREC join{};
        EXPECT_EQ(DspCellCornerJoins(ctx.get(), r.sides, &join), r.corners);
        EXPECT_EQ(join.corners, r.corners);
    }
    DSPJOINREC join{};
    (void)DspCellCornerJoins(ctx.get(), 0x0F, &join);
    EXPECT_EQ(join.crossWidth[0], 35) << "top-left: the left side crosses with two lines";
    EXPECT_EQ(join.crossOffset[0], 20);
    EXPECT_EQ(join.crossWidth[6], 35) << "bottom-left";
    EXPECT_EQ(join.crossWidth[1] + join.crossWidth[2] + join.crossWidth[7], 0) << "one-line crossings give nothing";

    // Freeing takes only what the flags name.
    LineStylePackets packets;
    packets.Put(1, LineStylePackets::OneLine(10));
    join.styles[0] = BoxLoadLineStyle(1);
    join.styles[3] = BoxLoadLineStyle(1);
    LINESTYLEREC* const pKept = join.styles[3];
    join.buffers[1] = std::malloc(8);
    const long cLoaded = BoxLineStylesLoaded();
    DspFreeJoinStyles(&join, 0x01 | 0x20);
    EXPECT_EQ(BoxLineStylesLoaded(), cLoaded - 1);
    EXPECT_EQ(join.styles[0], nullptr);
    EXPECT_EQ(join.styles[3], pKept) << "its bit was not given";
    EXPECT_EQ(join.buffers[1], nullptr);
    DspFreeJoinStyles(&join, 0x3F);
    EXPECT_EQ(join.styles[3], nullptr);

    ctx->state.word[kLsTable] = 4;
    EXPECT_EQ(DspCellCornerJoins(ctx.get(), 0x0F, &join), 0u) << "no table";
}

TEST_F(DspCellBordersTest, ABorderBlockAddsTheSidesItSetsAndLeavesTheRestToItsNeighbours)
{
    // The table's loaded style number 7 (its left side) is the two-line style, drawn width 35;
    // style 3 is loaded (drawn width 12) and freed again; the default line is the two-line style.
    LINESTYLEREC narrow{};
    LINESEGMENT outer{}, inner{};
    outer.wWidth = 4;
    outer.wSpacing = 2;
    inner.wWidth = 6;
    narrow.segments = {outer, inner};
    LineStylePackets packets;
    packets.Put(3, narrow);
    settings.definition = nullptr;
    settings.styles[0] = &twoLines;
    settings.sideNumbers[0] = 7;
    table.defaultStyle = &twoLines;
    CELLBORDERS own{}, above{}, left{};
    // A 2 x 3 table; the current cell is the middle one of the first row.
    auto build = [&](const CELLBORDERS* pMiddle, const CELLBORDERS* pRight, const CELLBORDERS* pBelow) {
        b.Reset();
        for (DSPLISTSLOT& sl : ctx->slots)
            sl.index = kDspSlotEmpty;
        std::vector<DSPCELL> top{Cell(0, 1), Cell(1, 1), Cell(2, 1)}, bottom{Cell(0, 1), Cell(1, 1), Cell(2, 1)};
        top[1].borders = const_cast<CELLBORDERS*>(pMiddle);
        top[2].borders = const_cast<CELLBORDERS*>(pRight);
        bottom[1].borders = const_cast<CELLBORDERS*>(pBelow);
        Build({{0x01, top}, {0x02, bottom}}, 0, 1);
    };
    own.sides = kCbsLeft | kCbsTop;
    own.styleLeft = 7;
    own.styleTop = 3;
    build(&own, nullptr, nullptr);
    const long cLoaded = BoxLineStylesLoaded();
    EXPECT_EQ(Widths(), (WIDTHS{12, 35, 35, 35})) << "its own left and top; no neighbour takes the right or bottom";
    EXPECT_EQ(BoxLineStylesLoaded(), cLoaded) << "the style loaded for the top is freed";
    EXPECT_EQ(ctx->slots[kSlotCell].index, 1u) << "the current cell in its slot again";

    // Neighbours that set the shared sides take them.
    left.sides = kCbsLeft;
    above.sides = kCbsTop;
    build(&own, &left, &above);
    EXPECT_EQ(Widths(), (WIDTHS{12, 35, 0, 0}));

    // A block with a fill of its own leaves the sides it does not set alone.
    own.sides = kCbsFill;
    build(&own, nullptr, nullptr);
    EXPECT_EQ(Widths(), (WIDTHS{0, 0, 0, 0}));

    // The last column's right side lies on the table's edge; the first row's top too.
    own.sides = 0;
    build(nullptr, &own, nullptr);
    ctx->state.word[kLsCell] = 2;
    EXPECT_EQ(Widths(), (WIDTHS{0, 0, 35, 0}));
}

TEST_F(DspCellBordersTest, MissingRecordsGiveNoWidths)
{
    Build({{0x03, {Cell(0, 3)}}}, 0, 5);
    EXPECT_EQ(Widths(), (WIDTHS{0, 0, 0, 0})) << "no such cell";
    ctx->lists = nullptr;
    EXPECT_EQ(Widths(), (WIDTHS{0, 0, 0, 0}));
}

}  // namespace
