// cellsides_test.cpp: a cell piece's fill and sides through the box engine's line routine, a
// cell's diagonals between its inner corners, and the neighbour finders with the segment link.
#include "display/lines/cellsides.h"

#include "boxes/drawseams.h"
#include "boxes/lines/linestyle.h"
#include "support/linestylepackets.h"
#include "display/driver/pagetest.h"
#include "display/lines/cellneighbours.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "format/breaks/rowplace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct LINE {
    const void* style;
    LONG x1, y1, x2, y2;
    bool operator==(const LINE&) const = default;
};
std::ostream& operator<<(std::ostream& os, const LINE& l)
{
    return os << "{" << l.style << " (" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")}";
}

// A table of two rows of two cells 1000 wide from x 0; rows 400 high from 1000 (page view).
class DspCellSidesTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        view.wViewMode = kVwViewPage;
        BoxDrawnLines().clear();
        m_packets.emplace();
        LINESEGMENT one{};
        one.wWidth = 10;
        defaultLine.segments = {one};   // one line: drawn width 0
        table.columnCount = 2;
        table.defaultStyle = &defaultLine;
        b.Add(kDspListTables, table);
        for (int r = 0; r < 2; ++r) {
            DSPROW row{};
            row.firstCell = DWORD(2 * r);
            row.cellCount = 2;
            row.topPage = SHORT(1000 + 400 * r);
            row.heightPage = 400;
            row.rowFlags = r == 0 ? 0x01 : 0x0A;
            b.Add(kDspListRows, row);
            for (int k = 0; k < 2; ++k) {
                DSPCELL c{};
                c.firstColumn = BYTE(k);
                c.columnSpan = 1;
                c.rowSpan = 1;
                c.left = SHORT(1000 * k);
                c.width = 1000;
                c.height = 0xFFFF;
                b.Add(kDspListCells, c);
            }
        }
    }
    void TearDown() override
    {
        m_packets.reset();
        BoxDrawnLines().clear();
        DspPageTest::TearDown();
    }
    std::vector<LINE> Lines()
    {
        std::vector<LINE> v;
        for (const BOXLINECALL& c : BoxDrawnLines())
            v.push_back({c.style, c.x1, c.y1, c.x2, c.y2});
        BoxDrawnLines().clear();
        return v;
    }
    DSPCELL& cell(DWORD i) { return *b.At<DSPCELL>(kDspListCells, i); }
    void Current(DWORD iRow, DWORD iCell)
    {
        ctx->state.word[kLsRow] = iRow;
        ctx->state.word[kLsCell] = iCell;
    }
    DSPTABLE table{};
    LINESTYLEREC defaultLine{};
    std::optional<LineStylePackets> m_packets;
};

TEST_F(DspCellSidesTest, APieceGetsItsFillAndEachAskedSideWithItsStyle)
{
    m_packets->Put(5, LineStylePackets::OneLine(10));
    CELLBORDERS block{};
    block.sides = kCbsLeft | kCbsFill;
    block.styleLeft = 5;
    block.fillColor[0] = 200;
    block.fillColor[1] = 100;
    block.fillColor[2] = 50;
    block.fillColor[3] = 100;
    CELLSEGDRAW rec{};
    rec.borders = &block;
    const POINT tl{100, 200}, br{600, 900};
    // The fill goes through the box engine's device, as a box's fill does.
    RecordFills();
    const long cLoaded = BoxLineStylesLoaded();
    EXPECT_EQ(DspDrawCellSides(0x0D, &tl, &br, &rec, ctx.get()), 0x0Du);
    const std::vector<std::string>& log = fillDevice.CallLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "ColorSetRgbt(200, 100, 50, 0, 1, 0)"), log.end()) << "in the block's colour";
    EXPECT_EQ(Fills(), (std::vector<std::string>{"RectSqr(8192, 100, 200, 600, 900)"}));
    const void* pOwn = BoxDrawnLines().empty() ? nullptr : BoxDrawnLines()[0].style;
    // The piece closes the table's bottom: its upright sides end a device pixel (one unit here)
    // before the bottom edge, on the bottom's line.
    EXPECT_EQ(Lines(), (std::vector<LINE>{{pOwn, 100, 200, 100, 899},
                                          {&defaultLine, 100, 200, 600, 200},
                                          {&defaultLine, 100, 900, 600, 900}}))
        << "the left side with the block's style, the others with the table's default line";
    EXPECT_EQ(BoxLineStylesLoaded(), cLoaded) << "the style loaded for the call is freed";

    // A frame drawn over the cell's text draws its sides and leaves the fill the lines' erase
    // drew under the text.
    ctx->flags |= kDcCellFillUnderText;
    EXPECT_EQ(DspDrawCellSides(0x0D, &tl, &br, &rec, ctx.get()), 0x0Du);
    EXPECT_TRUE(Fills().empty()) << "no fill over the text";
    EXPECT_EQ(Lines().size(), 3u) << "the sides all the same";
    ctx->flags &= WORD(~kDcCellFillUnderText);

    // A side the block sets to style 0 has no line: the table's default line stays off it.
    block.sides = kCbsLeft | kCbsTop;
    block.styleTop = 0;
    EXPECT_EQ(DspDrawCellSides(0x0D, &tl, &br, &rec, ctx.get()), 0x09u);
    const void* pLeft = BoxDrawnLines().empty() ? nullptr : BoxDrawnLines()[0].style;
    EXPECT_EQ(Lines(), (std::vector<LINE>{{pLeft, 100, 200, 100, 899}, {&defaultLine, 100, 900, 600, 900}}));

    // Without a default line only the sides the block sets are drawn; no fill without its flag.
    b.At<DSPTABLE>(kDspListTables, 0)->defaultStyle = nullptr;
    DspSlotClear(&ctx->slots[kSlotTable]);
    block.sides = kCbsLeft;
    EXPECT_EQ(DspDrawCellSides(0x0F, &tl, &br, &rec, ctx.get()), 0x01u);
    EXPECT_TRUE(Fills().empty());
    m_packets->Damage(5);
    EXPECT_EQ(DspDrawCellSides(0x0F, &tl, &br, &rec, ctx.get()), 0u) << "a style that cannot be loaded";
}

// A table with a border: the sides on the table's outer edge (the piece's position flags for the
// left and right, the first row's top, the last row's bottom) take the border's lines in the
// border's own colour, the left, right and top moved in by half their width, the bottom moved
// out below the last row; a side where the border has no line and every inner side keep the
// default line.
TEST_F(DspCellSidesTest, TheTablesBorderTakesItsOuterSidesInsideTheEdge)
{
    LINESTYLEREC thick = LineStylePackets::OneLine(100), top = LineStylePackets::OneLine(60);
    thick.wTotal = 100;
    top.wTotal = 60;
    BORDERDEF def{0, kBorderDefOwnColour, 0, 0, {255, 0, 0, 100}};
    // Left, top, bottom (no line), right.
    BORDERSETTINGS settings{100, 100, 60, 0, &def, {&thick, &top, nullptr, &thick}, {7, 8, 0, 7}};
    DSPTABLE* pTable = b.At<DSPTABLE>(kDspListTables, 0);
    pTable->borders = &settings;
    pTable->rowNumber = 1;   // the last row's number
    DspSlotClear(&ctx->slots[kSlotTable]);
    struct ROW {
        const char* name;
        DWORD row, cell;
        BYTE positions;   // the piece's position flags
        POINT tl, br;
        std::vector<LINE> lines;
        std::vector<bool> coloured;
    };
    const ROW rows[] = {
        {"the first row's first cell", 0, 0, kCbsLeft, {0, 1000}, {1000, 1400},
         {{&thick, 50, 1000, 50, 1400}, {&defaultLine, 1000, 1000, 1000, 1400}, {&top, 0, 1030, 1000, 1030},
          {&defaultLine, 0, 1400, 1000, 1400}},
         {true, false, true, false}},
        // The lines across the last column end a device pixel (one unit here) before the
        // table's right edge, on the right side's line; the sides down the last row end a pixel
        // before its bottom edge, on the bottom's line.
        {"the last row's last cell", 1, 3, kCbsRight, {1000, 1400}, {2000, 1800},
         {{&defaultLine, 1000, 1400, 1000, 1799}, {&thick, 1950, 1400, 1950, 1799}, {&defaultLine, 1000, 1400, 1999, 1400},
          {&defaultLine, 1000, 1800, 1999, 1800}},
         {false, true, false, false}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Current(r.row, r.cell);
        CELLSEGDRAW rec{};
        rec.sides = r.positions;
        EXPECT_EQ(DspDrawCellSides(0x0F, &r.tl, &r.br, &rec, ctx.get()), 0x0Fu);
        std::vector<bool> coloured;
        for (const BOXLINECALL& c : BoxDrawnLines()) {
            coloured.push_back(c.hasColour);
            if (c.hasColour) {
                EXPECT_EQ(c.colour[0], 255);
            }
        }
        EXPECT_EQ(coloured, r.coloured);
        EXPECT_EQ(Lines(), r.lines);
    }
    // A bottom side of the border lies below the last row, in the room the table's end keeps.
    settings.styles[2] = &top;
    Current(1, 3);
    {
        CELLSEGDRAW rec{};
        rec.sides = kCbsRight;
        const POINT tl{1000, 1400}, br{2000, 1800};
        EXPECT_EQ(DspDrawCellSides(kCbsBottom, &tl, &br, &rec, ctx.get()), UINT(kCbsBottom));
        EXPECT_EQ(Lines(), (std::vector<LINE>{{&top, 1000, 1830, 1999, 1830}}));
    }
    // Settings without a definition are no border: the default line all round.
    settings.definition = nullptr;
    Current(0, 0);
    CELLSEGDRAW rec{};
    rec.sides = kCbsLeft;
    const POINT tl{0, 1000}, br{1000, 1400};
    EXPECT_EQ(DspDrawCellSides(0x0F, &tl, &br, &rec, ctx.get()), 0x0Fu);
    for (const LINE& l : Lines())
        EXPECT_EQ(l.style, &defaultLine);
    pTable->borders = nullptr;
}

TEST_F(DspCellSidesTest, DiagonalsRunBetweenTheInnerCorners)
{
    CELLBORDERS block{};
    for (auto& g : block.groups)
        g[3] = 0xFF;   // the cell sets no colour of its own
    block.diagonals = kCbsFalling | kCbsRising;
    block.sides = kCbsFill;
    block.fillColor[0] = 9;
    cell(1).borders = &block;
    Current(0, 1);
    RecVopReset();
    DspDrawCellDiagonals(ctx.get());
    // The cell from 1000 to 2000, the row from 1000 to 1400; one-line styles have no width, so
    // the inner corners are the cell's; lines relative to the corner the origin moved to.
    EXPECT_EQ(RecVopTakeOf({"PushDrawState", "MoveOrigin", "PushTransform", "PopTransform", "PopDrawState"}),
              (std::vector<std::string>{"PushDrawState()", "MoveOrigin(1000, 1000)",
                                        "PushTransform(0, 0, 1000, 400, 0, 0, 0xFFFF0000, 0xFFFF0000)",
                                        "PopTransform()", "PopDrawState()"}));
    ASSERT_EQ(BoxDrawnLines().size(), 2u);
    // Over the cell's fill the diagonals keep their line's colour: in the fill's they could not
    // be seen.
    EXPECT_FALSE(BoxDrawnLines()[0].hasColour) << "not the block's fill colour";
    EXPECT_EQ(Lines(), (std::vector<LINE>{{&defaultLine, 0, 0, 1000, 400}, {&defaultLine, 0, 400, 1000, 0}}));

    // Printing draws at the page's positions, without the view's transform; the cell's own height.
    view.wViewMode = 6;
    cell(1).height = 300;
    block.diagonals = kCbsRising;
    RecVopReset();
    DspDrawCellDiagonals(ctx.get());
    EXPECT_TRUE(RecVopTakeOf({"PushDrawState", "PushTransform"}).empty());
    EXPECT_EQ(Lines(), (std::vector<LINE>{{&defaultLine, 1000, 1300, 2000, 1000}}));

    // ... but not for a cell spanning rows from a row that is not cut below.
    cell(1).rowSpan = 2;
    DspDrawCellDiagonals(ctx.get());
    EXPECT_TRUE(Lines().empty());
    cell(1).rowSpan = 1;

    // A block whose diagonals byte is 63 or less asks for none; a cell without a block neither.
    block.diagonals = 0x3F;
    DspDrawCellDiagonals(ctx.get());
    cell(1).borders = nullptr;
    DspDrawCellDiagonals(ctx.get());
    EXPECT_TRUE(Lines().empty());
}

// A cell of a leaning first row (45 degrees: its sides stand as far right of their foot as they
// stand above it) draws its sides between its skewed corners, each piece measured from the row's
// foot so that the pieces of one cell meet; a squared cell keeps its outer side upright; its
// diagonals run between the skewed corners too. A cell of the row below stands upright.
TEST_F(DspCellSidesTest, ALeaningCellsSidesRunBetweenItsSkewedCorners)
{
    DSPTABLE* pTable = b.At<DSPTABLE>(kDspListTables, 0);
    pTable->rowSkew = 45;
    pTable->verticalSkewFactor = 1.0;
    DspSlotClear(&ctx->slots[kSlotTable]);
    cell(0).skewFlags = 0x08;
    cell(1).skewFlags = 0x08 | kDceTextSideRight;
    CELLSEGDRAW rec{};
    const struct {
        const char* name;
        DWORD iRow, iCell;
        POINT tl, br;
        std::vector<LINE> lines;   // left, right, top, bottom
    } rows[] = {
        {"the whole cell", 0, 0, {0, 1000}, {1000, 1400},
         {{&defaultLine, 400, 1000, 0, 1400}, {&defaultLine, 1400, 1000, 1000, 1400},
          {&defaultLine, 400, 1000, 1400, 1000}, {&defaultLine, 0, 1400, 1000, 1400}}},
        {"its upper piece", 0, 0, {0, 1000}, {1000, 1200},
         {{&defaultLine, 400, 1000, 200, 1200}, {&defaultLine, 1400, 1000, 1200, 1200},
          {&defaultLine, 400, 1000, 1400, 1000}, {&defaultLine, 200, 1200, 1200, 1200}}},
        {"its lower piece meets it", 0, 0, {0, 1200}, {1000, 1400},
         {{&defaultLine, 200, 1200, 0, 1400}, {&defaultLine, 1200, 1200, 1000, 1400},
          {&defaultLine, 200, 1200, 1200, 1200}, {&defaultLine, 0, 1400, 1000, 1400}}},
        // The rows close the table's part on the page: an upright side ends a pixel before the
        // bottom edge, a leaning one at its corner.
        {"the squared last cell keeps its right side upright", 0, 1, {1000, 1000}, {2000, 1400},
         {{&defaultLine, 1400, 1000, 1000, 1400}, {&defaultLine, 2000, 1000, 2000, 1399},
          {&defaultLine, 1400, 1000, 2000, 1000}, {&defaultLine, 1000, 1400, 2000, 1400}}},
        {"the row below stands upright", 1, 2, {0, 1400}, {1000, 1800},
         {{&defaultLine, 0, 1400, 0, 1799}, {&defaultLine, 1000, 1400, 1000, 1799},
          {&defaultLine, 0, 1400, 1000, 1400}, {&defaultLine, 0, 1800, 1000, 1800}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Current(r.iRow, r.iCell);
        EXPECT_EQ(DspDrawCellSides(0x0F, &r.tl, &r.br, &rec, ctx.get()), 0x0Fu);
        EXPECT_EQ(Lines(), r.lines);
    }
    // Printed (page positions), the leaning cell's diagonals between its skewed corners.
    view.wViewMode = 6;
    CELLBORDERS block{};
    for (auto& g : block.groups)
        g[3] = 0xFF;
    block.diagonals = kCbsFalling | kCbsRising;
    cell(0).borders = &block;
    Current(0, 0);
    DspDrawCellDiagonals(ctx.get());
    EXPECT_EQ(Lines(), (std::vector<LINE>{{&defaultLine, 400, 1000, 1000, 1400}, {&defaultLine, 0, 1400, 1400, 1000}}));
    cell(0).borders = nullptr;
}

// A cell's sides and diagonals are drawn in the cell's line colour when it sets one, else in the
// table's lines' colour when the table sets one, else in each style's own; the table's border
// keeps its own colour on the outer sides.
TEST_F(DspCellSidesTest, ACellsLinesTakeItsLineColourElseTheTables)
{
    CELLBORDERS block{};
    for (auto& g : block.groups)
        g[3] = 0xFF;
    block.diagonals = kCbsFalling;
    cell(1).borders = &block;
    Current(0, 1);
    CELLSEGDRAW rec{};
    rec.borders = &block;
    const POINT tl{1000, 1000}, br{2000, 1400};
    struct ROW {
        const char* name;
        bool cellColour;
        bool tableColour;
        int expectRed;   // -1: no colour of its own
    } rows[] = {
        {"neither sets a colour", false, false, -1},
        {"the table's colour", false, true, 70},
        {"the cell's colour before the table's", true, true, 30},
        {"the cell's colour alone", true, false, 30},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        block.groups[2][0] = 30;
        block.groups[2][3] = r.cellColour ? 100 : 0xFF;
        DSPTABLE& t = *b.At<DSPTABLE>(kDspListTables, 0);
        t.lineColour[0] = 70;
        t.lineColour[3] = 100;
        t.tableOptions = r.tableColour ? kDtbOptOwnLineColour : 0;
        DspSlotClear(&ctx->slots[kSlotTable]);
        BoxDrawnLines().clear();
        EXPECT_EQ(DspDrawCellSides(kCbsTop | kCbsBottom, &tl, &br, &rec, ctx.get()), UINT(kCbsTop | kCbsBottom));
        DspDrawCellDiagonals(ctx.get());
        ASSERT_EQ(BoxDrawnLines().size(), 3u) << "two sides and the diagonal";
        for (const BOXLINECALL& c : BoxDrawnLines()) {
            EXPECT_EQ(c.hasColour, r.expectRed >= 0);
            if (c.hasColour && r.expectRed >= 0) {
                EXPECT_EQ(int(c.colour[0]), r.expectRed);
                EXPECT_EQ(int(c.colour[3]), 100);
            }
        }
        BoxDrawnLines().clear();
    }
}

TEST_F(DspCellSidesTest, WithoutADefaultLineTheDiagonalsTakeBuiltInStyleOne)
{
    b.At<DSPTABLE>(kDspListTables, 0)->defaultStyle = nullptr;
    CELLBORDERS block{};
    block.diagonals = kCbsFalling;
    cell(0).borders = &block;
    Current(0, 0);
    const long cLoaded = BoxLineStylesLoaded();
    DspDrawCellDiagonals(ctx.get());
    const std::vector<LINE> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].style, nullptr);
    EXPECT_EQ(BoxLineStylesLoaded(), cLoaded) << "loaded and freed after";
}

TEST_F(DspCellSidesTest, ASharedSideIsAsWideAsTheWiderOfTheTwoCellsLines)
{
    LINESEGMENT outer{}, inner{};
    outer.wWidth = 10;
    outer.wSpacing = 5;
    inner.wWidth = 20;
    defaultLine.segments = {outer, inner};   // two lines: drawn width 35
    LINESTYLEREC wide{};
    outer.wWidth = 20;
    outer.wSpacing = 10;
    wide.segments = {outer, inner};          // drawn width 50
    m_packets->Put(5, wide);
    const DSPCELLWALKER walker{nullptr, 1, 1, 2, 1000, 0x0F};
    CELLBORDERS left{}, right{};
    cell(0).borders = &left;
    cell(1).borders = &right;
    Current(0, 1);
    struct ROW {
        const char* name;
        BYTE leftSides, rightSides;
        WORD want;
    };
    const ROW rows[] = {
        {"neither sets it: the default line on both", 0, 0, 35},
        {"the neighbour sets it wider: its width", kCbsRight, 0, 50},
        {"the neighbour frames itself on all sides: none", kCbsAllSides, 0, 0},
        {"only one of the two has a fill: none", kCbsFill, 0, 0},
        {"both have fills: the default line again", kCbsFill, kCbsFill, 35},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        left = CELLBORDERS{};
        left.sides = r.leftSides;
        left.styleRight = 5;
        right.sides = r.rightSides;
        EXPECT_EQ(DspSharedSideWidth(ctx.get(), walker, kDspHorizontalFinder, 1), r.want);
        EXPECT_EQ(ctx->slots[kSlotCell].index, 1u);
    }
    // A side the walker's mask leaves out has no width; the table's edge neither.
    WORD w = 9, o = 9;
    DspCellSideWidth(ctx.get(), DSPCELLWALKER{nullptr, 1, 1, 2, 1000, 0x0E}, kDspHorizontalFinder, 0x0F, 1, 0x01, &w, &o);
    EXPECT_EQ(w, 0);
    DspCellSideWidth(ctx.get(), walker, kDspHorizontalFinder, 0x0F, 1, 0x02, &w, &o);
    EXPECT_EQ(w, 0) << "the last column's right side";
    DspCellSideWidth(ctx.get(), walker, kDspHorizontalFinder, 0x0F, 1, 0x08, &w, &o);
    EXPECT_EQ(w, 35);
    EXPECT_EQ(o, 20) << "the last line's width";

    // The vertical finder: the cell above, in the same column, not across a table part.
    left = CELLBORDERS{};
    right = CELLBORDERS{};
    Current(1, 3);
    EXPECT_EQ(DspSharedSideWidth(ctx.get(), walker, kDspVerticalFinder, 3), 35);
    b.At<DSPROW>(kDspListRows, 1)->rowFlags = 0x04;
    DspSlotClear(&ctx->slots[kSlotRow]);
    EXPECT_EQ(DspSharedSideWidth(ctx.get(), walker, kDspVerticalFinder, 3), 0) << "a row going on from another part";
}

TEST_F(DspCellSidesTest, TheFindersReachTheNeighboursOfACell)
{
    // A third row of one cell spanning both columns.
    DSPROW row{};
    row.firstCell = 4;
    row.cellCount = 1;
    b.Add(kDspListRows, row);
    DSPCELL wide{};
    wide.columnSpan = 2;
    wide.rowSpan = 1;
    wide.rowsAbove = 1;
    b.Add(kDspListCells, wide);
    Current(1, 3);
    DWORD i = 0;
    EXPECT_NE(DspCellAbove(ctx.get(), &cell(3), 0, &i), 0);
    EXPECT_EQ(i, 1u) << "the cell above covering column 1";
    EXPECT_NE(DspCellBelow(ctx.get(), &cell(3), 0, &i), 0);
    EXPECT_EQ(i, 4u) << "the spanning cell below covers column 1";
    EXPECT_EQ(ctx->slots[kSlotRow].index, 1u) << "the current row and cell in their slots again";
    EXPECT_EQ(ctx->slots[kSlotCell].index, 3u);
    EXPECT_EQ(DspCellPrevious(ctx.get(), 3), 2u);
    EXPECT_EQ(DspCellNext(ctx.get(), 3), kDspNoRecord) << "the last column has none";
    EXPECT_EQ(DspCellPrevious(ctx.get(), 2), kDspNoRecord) << "the first column has none";
    EXPECT_EQ(DspCellNext(ctx.get(), 2), 3u);

    Current(0, 0);
    EXPECT_EQ(DspCellAbove(ctx.get(), &cell(0), 0, &i), 0) << "the table's first row";
    EXPECT_EQ(i, kDspNoRecord);
    // The last row: beyond it nothing is laid out, and these lists cannot be formatted further.
    Current(2, 4);
    BOOL fFormatted = TRUE;
    EXPECT_EQ(DspNextRowWith(ctx.get(), 2, 0, &fFormatted), kDspNoRecord);
    EXPECT_EQ(DspCellBelow(ctx.get(), &wide, 0, &i), 0);
    // A table whose end is laid out ends its rows there.
    b.At<DSPTABLE>(kDspListTables, 0)->rowNumber = 2;
    DspSlotClear(&ctx->slots[kSlotTable]);
    Current(0, 0);
    EXPECT_EQ(DspNextRowWith(ctx.get(), 0, 0, &fFormatted), 1u);
    EXPECT_EQ(DspNextRowWith(ctx.get(), 0, 0x08, &fFormatted), 1u) << "the row flagged 0x08";
    EXPECT_EQ(DspNextRowWith(ctx.get(), 0, 0x04, &fFormatted), kDspNoRecord) << "no row so flagged";
    EXPECT_FALSE(fFormatted);

    // The segment link: back from a cell reaching into a row above, forward from one spanning on.
    Current(2, 4);
    DSPCELL linked{};
    EXPECT_EQ(DspCellSegmentLink(ctx.get(), &cell(4), kDspLinkBack, &linked), &linked);
    EXPECT_EQ(linked.left, 0) << "the first column's cell above";
    EXPECT_EQ(DspCellSegmentLink(ctx.get(), &cell(4), kDspLinkForward, &linked), nullptr) << "it spans no further";
    EXPECT_EQ(DspCellSegmentLink(ctx.get(), &cell(4), 0x100, &linked), nullptr);
}

}  // namespace
