// cellstyle_test.cpp: a cell's appearance: the table's alternating fills, the cell's own fill and
// pattern, side styles through the style cache, and the frame's lines with the table's outer
// border and the skew of its row.
#include "display/driver/cellstyle.h"

#include "boxes/drawseams.h"
#include "boxes/lines/linestyle.h"
#include "support/linestylepackets.h"
#include "display/driver/pagetest.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "format/breaks/rowplace.h"

#include <optional>

namespace {

const int kFirst = 1, kSecond = 2;

// Stand-in line styles: the lines drawn are told apart by which of these they were drawn with.
// Loaded line styles with no lines: the frame code reads their widths as 0.
LINESTYLEREC s_frameStyles[9];
void* FrameStyle(int i)
{
    return &s_frameStyles[i];
}

// One line drawn through the box engine: the index of its style in s_frameStyles and its ends.
struct FRAMELINE {
    long style, x1, y1, x2, y2;
    bool operator==(const FRAMELINE&) const = default;
};
void PrintTo(const FRAMELINE& l, std::ostream* os)
{
    *os << "style " << l.style << " (" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}
// The lines drawn since the last look; the record cleared.
std::vector<FRAMELINE> DrawnFrameLines()
{
    std::vector<FRAMELINE> v;
    for (const BOXLINECALL& c : BoxDrawnLines())
        v.push_back({long(static_cast<const LINESTYLEREC*>(c.style) - s_frameStyles), c.x1, c.y1, c.x2, c.y2});
    BoxDrawnLines().clear();
    return v;
}

TEST(DspFrameSides, TheRecordsSkewKindMovesTheEndsOfTheSides)
{
    struct ROW {
        const char* name;
        DSPCELLDRAWREC rec;
        std::vector<FRAMELINE> lines;    // left, right, top, bottom
    };
    const std::vector<FRAMELINE> plain = {
        {0, 100, 200, 100, 700}, {1, 1100, 200, 1100, 700}, {2, 100, 200, 1100, 200}, {3, 100, 700, 1100, 700}};
    const ROW rows[] = {
        {"a plain frame", {0, 2.0, 300}, plain},
        {"the first row of a skewed table without a skewed end", {16, 2.0, 300}, plain},
        {"kind 18: the top ends go right by the start offset over the factor", {18, 2.0, 300},
         {{0, 250, 200, 100, 700}, {1, 1250, 200, 1100, 700}, {2, 250, 200, 1250, 200}, {3, 100, 700, 1100, 700}}},
        {"kind 20: the bottom ends", {20, 2.0, 300},
         {{0, 100, 200, 250, 700}, {1, 1100, 200, 1250, 700}, {2, 100, 200, 1100, 200}, {3, 250, 700, 1250, 700}}},
        {"kind 18 with no factor stays as it is", {18, 0.0, 300}, plain},
        {"kind 17: each end down by its distance from the left edge", {17, 0.5, 40},
         {{0, 100, 200, 100, 700}, {1, 1100, 700, 1100, 1200}, {2, 100, 200, 1100, 700}, {3, 100, 700, 1100, 1200}}},
        {"kind 25: ... from the right edge", {25, 0.5, 40},
         {{0, 100, 700, 100, 1200}, {1, 1100, 200, 1100, 700}, {2, 100, 700, 1100, 200}, {3, 100, 1200, 1100, 700}}},
    };
    void* const styles[4] = {FrameStyle(0), FrameStyle(1), FrameStyle(2), FrameStyle(3)};
    BoxDrawnLines().clear();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspDrawFrameSides(r.rec, RECT{100, 200, 1100, 700}, kDcsAll, styles), kDcsAll);
        EXPECT_EQ(DrawnFrameLines(), r.lines);
    }

    // Only the sides asked for, and of those only the ones with a style, are drawn.
    void* const some[4] = {FrameStyle(0), nullptr, FrameStyle(2), FrameStyle(3)};
    EXPECT_EQ(DspDrawFrameSides(DSPCELLDRAWREC{}, RECT{100, 200, 1100, 700}, kDcsLeft | kDcsRight | kDcsTop, some),
              kDcsLeft | kDcsTop);
    EXPECT_EQ(DrawnFrameLines(), (std::vector<FRAMELINE>{{0, 100, 200, 100, 700}, {2, 100, 200, 1100, 200}}));
}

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
        m_packets.emplace();
        for (WORD w : {5, 6, 9})
            m_packets->Put(w, LineStylePackets::OneLine(10));
        table.altFill = DSPALTFILL{&kFirst, &kSecond, kDafRows, 1, 1};
    }
    void TearDown() override
    {
        DspFreeStyleCache(&cache);
        m_packets.reset();
        DspPageTest::TearDown();
    }
    std::optional<LineStylePackets> m_packets;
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
    // Style 3 has no packet yet.
    const DSPTABLESTYLE tableStyle{{0, 3, 0, 0}, nullptr};
    DSPCELLSIDES sides{};
    DspResolveCellStyle(&sides, kDcsAll, &tableStyle, nullptr, &table, 0, 0, &cache);
    EXPECT_EQ(DspSidesPresent(kDcsAll, &sides), 0) << "no style number, or one that cannot be loaded";
    m_packets->Put(3, LineStylePackets::OneLine(10));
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
    // The table's loaded styles in the order left, top, bottom and right; none for the top.
    static BORDERSETTINGS s_settings{30, 40, 0, 0, &kLeftDef, {}};
    s_settings.styles[0] = FrameStyle(0);
    s_settings.styles[1] = nullptr;
    s_settings.styles[2] = FrameStyle(2);
    s_settings.styles[3] = FrameStyle(3);
    table.borders = &s_settings;
    table.columnCount = 2;
    table.verticalSkewFactor = 2.0;
    table.horizontalSkewFactor = 0.5;
    ctx->state.word[kLsTable] = b.Add(kDspListTables, table);
    DSPROW row{};
    ctx->state.word[kLsRow] = b.Add(kDspListRows, row);
    DSPCELL cell{};
    cell.recordedHeight = 300;
    cell.left = 40;
    ctx->state.word[kLsCell] = b.Add(kDspListCells, cell);
    DSPCELLSIDES sides{};
    sides.present = kDcsAll;
    for (int i = 0; i < 4; ++i)
        sides.styles[i] = FrameStyle(4 + i);   // left, right, top, bottom
    DSPTABLE& t = *b.At<DSPTABLE>(kDspListTables, ctx->state.word[kLsTable]);

    // A first-row cell on the table's left edge: its left and top go to the outer border, the
    // rest are its own, and its left edge moves out by the outer left width. The table has no
    // style of its own for the top and no default line: the outer top is not drawn, and not
    // drawn again as the cell's own.
    DSPCELLFRAME frame{{100, 200, 1100, 700}, kDcsLeft | kDcsTop};
    DSPCELLDRAWREC rec{};
    BoxDrawnLines().clear();
    EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec), kDcsLeft | kDcsRight | kDcsBottom);
    EXPECT_EQ(frame.rect.left, 70);
    EXPECT_EQ(frame.rect.top, 200);
    EXPECT_EQ(DrawnFrameLines(), (std::vector<FRAMELINE>{{0, 70, 200, 70, 700}, {5, 1100, 200, 1100, 700}, {7, 70, 700, 1100, 700}}));
    // With a default line the table's missing top style is drawn with it.
    t.defaultStyle = FrameStyle(8);
    frame = DSPCELLFRAME{{100, 200, 1100, 700}, kDcsLeft | kDcsTop};
    EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec), kDcsAll);
    EXPECT_EQ(DrawnFrameLines(), (std::vector<FRAMELINE>{
                                {0, 70, 200, 70, 700}, {8, 70, 200, 1100, 200}, {5, 1100, 200, 1100, 700}, {7, 70, 700, 1100, 700}}))
        << "the outer sides first, then the cell's own";

    // The skew of the row: the outer left side takes the record's kind, the cell's own right
    // side is drawn straight.
    struct ROW {
        const char* name;
        BYTE rowSkewFlags, cellSkewFlags;
        BYTE kind;
        FRAMELINE left;
    };
    const ROW rows[] = {
        {"the first row of a skewed table", 0x04, 0, 16, {0, 70, 200, 70, 700}},
        {"... its skewed end 0x02: the top end right by 300 / 2", 0x04, 0x02, 18, {0, 220, 200, 70, 700}},
        {"... its skewed end 0x04: the bottom end", 0x04, 0x04, 20, {0, 70, 200, 220, 700}},
        {"... both ends", 0x04, 0x06, 16, {0, 70, 200, 70, 700}},
        {"a skewed-row cell of one direction: the left edge stays", 0, 0x08, 17, {0, 70, 200, 70, 700}},
        {"... of the other: the left edge down by 1030 x 0.5", 0, 0x10, 25, {0, 70, 715, 70, 1215}},
    };
    t.rowSkew = 10;
    t.columnSkew = 5;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow])->rowSkewFlags = r.rowSkewFlags;
        b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->skewFlags = r.cellSkewFlags;
        frame = DSPCELLFRAME{{100, 200, 1100, 700}, kDcsLeft};
        EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsLeft | kDcsRight, &frame, &sides, &rec), kDcsLeft | kDcsRight);
        EXPECT_EQ(rec.kind, r.kind);
        EXPECT_EQ(DrawnFrameLines(), (std::vector<FRAMELINE>{r.left, {5, 1100, 200, 1100, 700}}));
    }
    b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->cellFlags = kDceOwnFrame;
    EXPECT_EQ(DspDrawCellFrame(ctx.get(), kDcsAll, &frame, &sides, &rec), kDcsOwnFrame);
    EXPECT_TRUE(DrawnFrameLines().empty()) << "a frame that counts as drawn";
}

}  // namespace
