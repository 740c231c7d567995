// cellstyle_test.cpp: a cell's appearance: the table's alternating fills, the cell's own fill and
// pattern, side styles through the style cache, and the frame with the table's outer border.
#include "display/driver/cellstyle.h"

#include "boxes/linestyleseams.h"
#include "display/driver/pagetest.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "format/breaks/rowplace.h"

namespace {

const int kFirst = 1, kSecond = 2;

TEST(DspAltFill, RowsColumnsAndBothAlternateByTheirPeriod)
{
    struct ROW {
        const char* name;
        BYTE kind, g, h;
        bool noSecond;
        const char* rows;   // for (row, column) pairs (0,0) (1,0) (2,0) (3,0) (0,1) (0,2) (2,2): F first, S second, - none
    };
    const ROW rows[] = {
        {"no alternation: the first fill", kDafNone, 2, 1, false, "FFFFFFF"},
        {"by rows, g 2 h 1: rows 0 and 1, then row 2 the second", kDafRows, 2, 1, false, "FFSFFFS"},
        {"by columns", kDafColumns, 2, 1, false, "FFFFFSS"},
        {"both: the first where the tests agree", kDafBoth, 2, 1, false, "FFSFFSF"},
        {"an absent second fill leaves the cell without", kDafRows, 1, 1, true, "F-F-FFF"},
    };
    const std::pair<UINT, UINT> cells[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {2, 2}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DSPALTFILL f{&kFirst, r.noSecond ? nullptr : &kSecond, r.kind, r.g, r.h};
        std::string got;
        for (const auto& [row, col] : cells) {
            const void* p = DspAltFillFor(f, row, col);
            got += p == &kFirst ? 'F' : p == &kSecond ? 'S' : '-';
        }
        EXPECT_EQ(got, r.rows);
    }
}

class DspCellStyleTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        g_boxLineStyleSeams = BOXLINESTYLESEAMS{};
        table.altFill = DSPALTFILL{&kFirst, &kSecond, kDafRows, 1, 1};
    }
    void TearDown() override
    {
        DspFreeStyleCache(&cache);
        g_boxLineStyleSeams = BOXLINESTYLESEAMS{};
        DspPageTest::TearDown();
    }
    DSPTABLE table{};
    DSPSTYLECACHE cache{};
};

TEST_F(DspCellStyleTest, TheCellsOwnFillOrPatternWinsOverTheTablesFill)
{
    const DSPTABLESTYLE tableStyle{{5, 5, 6, 6}, nullptr};
    DSPCELLSTYLE own{};
    own.sideStyles[0] = 9;   // its own left line
    DSPCELLSIDES sides{};
    DspResolveCellStyle(&sides, kDcsLeft | kDcsTop, &tableStyle, &own, &table, 1, 0, &cache);
    EXPECT_EQ(sides.present, kDcsLeft | kDcsTop) << "the sides asked for, each with a style";
    EXPECT_EQ(sides.tableFill, &kSecond) << "row 1 by rows of period 2";
    EXPECT_EQ(cache.count, 2u);
    EXPECT_EQ(cache.numbers[0], 9);
    EXPECT_EQ(cache.numbers[1], 6) << "the table's top style";

    own.flags = kDcstOwnFill;
    own.fillColour[0] = 0x12;
    DspResolveCellStyle(&sides, kDcsLeft, &tableStyle, &own, &table, 1, 0, &cache);
    EXPECT_EQ(sides.hasFill, 1);
    EXPECT_EQ(sides.fillColour[0], 0x12);
    EXPECT_EQ(sides.tableFill, nullptr);
    EXPECT_EQ(cache.count, 2u) << "style 9 comes from the cache";

    own.flags = kDcstPattern | kDcstPatternColour2;
    own.pattern = 7;
    own.patternColours[0][0] = 0x33;
    own.patternColours[1][0] = 0x44;
    DspResolveCellStyle(&sides, 0, &tableStyle, &own, &table, 0, 0, &cache);
    EXPECT_EQ(sides.pattern, 7);
    EXPECT_EQ(sides.patternColours[0][0], 0) << "only the second colour is the cell's own";
    EXPECT_EQ(sides.patternColours[1][0], 0x44);
    EXPECT_EQ(sides.tableFill, nullptr);
}

TEST_F(DspCellStyleTest, SidesWithoutAStyleAreNotPresent)
{
    g_boxLineStyleSeams.fLoadFails = 1;
    const DSPTABLESTYLE tableStyle{{0, 3, 0, 0}, nullptr};
    DSPCELLSIDES sides{};
    DspResolveCellStyle(&sides, kDcsAll, &tableStyle, nullptr, &table, 0, 0, &cache);
    EXPECT_EQ(DspSidesPresent(kDcsAll, &sides), 0) << "no style number, or one that cannot be loaded";
    g_boxLineStyleSeams.fLoadFails = 0;
    DspResolveCellStyle(&sides, kDcsAll, &tableStyle, nullptr, &table, 0, 0, &cache);
    EXPECT_EQ(DspSidesPresent(kDcsAll, &sides), kDcsRight);
    EXPECT_TRUE(DspNeighbourSideShown(&sides, kDcsLeft)) << "its right side is its left neighbour's shared one";
    EXPECT_FALSE(DspNeighbourSideShown(&sides, kDcsTop));
    sides.ownFrame = 1;
    EXPECT_EQ(DspSidesPresent(kDcsAll, &sides), kDcsOwnFrame);
}

TEST_F(DspCellStyleTest, TheFrameTakesTheOuterBorderAndTheSkewOfItsRow)
{
    static const BORDERDEF kLeftDef{1, 0, 0, 0};
    static BORDERSETTINGS s_settings{30, 40, 0, 0, &kLeftDef, {}};
    table.borders = &s_settings;
    table.columnCount = 2;
    ctx->state.word[kLsTable] = b.Add(kDspListTables, table);
    DSPROW row{};
    ctx->state.word[kLsRow] = b.Add(kDspListRows, row);
    DSPCELL cell{};
    ctx->state.word[kLsCell] = b.Add(kDspListCells, cell);
    DSPCELLSIDES sides{};
    sides.present = kDcsAll;

    // A first-row cell on the table's left edge: its left and top go to the outer border, the
    // rest are its own, and its left edge moves out by the outer left width.
    DSPCELLFRAME frame{{100, 200, 1100, 700}, kDcsLeft | kDcsTop};
    DSPCELLDRAWREC rec{};
    EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec), kDcsAll);
    EXPECT_EQ(frame.rect.left, 70);
    EXPECT_EQ(frame.rect.top, 200);
    EXPECT_EQ(Seams("DspDrawFrameSides"), (std::vector<LONG>{kDcsLeft | kDcsTop, kDcsRight | kDcsBottom}))
        << "the top side is not drawn again as the cell's own";

    struct ROW {
        const char* name;
        BYTE rowSkewFlags, cellSkewFlags;
        BYTE kind;
    };
    const ROW rows[] = {
        {"the first row of a skewed table", 0x04, 0, 16},
        {"... its skewed end 0x02", 0x04, 0x02, 18},
        {"... its skewed end 0x04", 0x04, 0x04, 20},
        {"... both ends", 0x04, 0x06, 16},
        {"a skewed-row cell of one direction", 0, 0x08, 17},
        {"... of the other", 0, 0x10, 25},
    };
    DSPTABLE& t = *b.At<DSPTABLE>(kDspListTables, ctx->state.word[kLsTable]);
    t.rowSkew = 10;
    t.columnSkew = 5;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow])->rowSkewFlags = r.rowSkewFlags;
        b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->skewFlags = r.cellSkewFlags;
        frame = DSPCELLFRAME{{100, 200, 1100, 700}, kDcsLeft};
        (void)DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec);
        EXPECT_EQ(rec.kind, r.kind);
    }
    b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->cellFlags = kDceOwnFrame;
    EngSeamCallsClear();
    EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec), kDcsOwnFrame);
    EXPECT_TRUE(Seams("DspDrawFrameSides").empty()) << "a frame that counts as drawn";
}

}  // namespace
