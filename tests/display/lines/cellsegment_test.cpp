// cellsegment_test.cpp: whether the table-cell guides are shown, and the drawing of one piece of
// a table cell: who draws borders and guides in which view, the guide's sides, the cut at a row
// cut below, a cell spanning rows drawn row by row, a bottom taken from the cell below, and the
// formula indicator.
#include "display/dspstate.h"
#include "display/lines/cellsegment.h"

#include "boxes/drawseams.h"
#include "display/driver/pagetest.h"
#include "display/lines/cellborders.h"
#include "display/lines/cellsides.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "support/linestylepackets.h"
#include "support/pixels.h"

namespace {

using Log = std::vector<std::string>;

TEST(CellSegment, TheGuidesBitFollowsTheTableGuidesSetting)
{
    const BYTE bSaved = g_eng.bTableGuides;
    struct Row {
        BYTE bSetting;
        BYTE bBit;
    };
    // 0x80 alone gives nothing and 0x81 gives the same as 0x01, so only the lowest bit of the
    // setting counts. The answer is the bit 0x20, not 1.
    for (const Row& r : {Row{0x00, 0}, Row{0x01, 0x20}, Row{0x80, 0}, Row{0x81, 0x20}}) {
        SCOPED_TRACE(int(r.bSetting));
        g_eng.bTableGuides = r.bSetting;
        EXPECT_EQ(VwTableCellGuidesBit(nullptr), r.bBit);
    }
    // The setting is global to the engine and would otherwise carry over into the tests that
    // follow.
    g_eng.bTableGuides = bSaved;
}

// A table of one column and two rows (1000-1500 and 1500-2000, normal view) with a cell in each,
// 100 to 1100; the context stands on the first row's cell.
class VwCellSegmentTest : public DspPageTest {
protected:
    // Row r starts at 1000 + 500 * r and owns the cell with the same index, so row 1 runs from
    // 1500 to 2000. Each cell points at its entry in blocks, which starts with no side set; a test
    // can therefore change a cell's borders after the lists are built.
    void SetUp() override
    {
        DspPageTest::SetUp();
        BoxDrawnLines().clear();
        DSPTABLE t{};
        t.columnCount = 1;
        t.rowLink = -1;
        ctx->state.word[kLsTable] = b.Add(kDspListTables, t);
        for (int r = 0; r < 2; ++r) {
            DSPROW row{};
            row.firstCell = DWORD(r);
            row.cellCount = 1;
            row.topNormal = SHORT(1000 + 500 * r);
            row.heightNormal = 500;
            b.Add(kDspListRows, row);
            DSPCELL c{};
            c.columnSpan = 1;
            c.rowSpan = 1;
            c.left = 100;
            c.width = 1000;
            c.borders = &blocks[r];
            b.Add(kDspListCells, c);
        }
        ctx->state.word[kLsRow] = 0;
        ctx->state.word[kLsCell] = 0;
    }
    // The guides and preview settings are globals that the tests overwrite without restoring, so
    // they are set back to 0 here.
    void TearDown() override
    {
        g_eng.bTableGuides = 0;
        g_dsp.printPreview = 0;
        BoxDrawnLines().clear();
        DspPageTest::TearDown();
    }
    DSPTABLE& Table() { return *b.At<DSPTABLE>(kDspListTables, 0); }
    DSPROW& Row(DWORD i) { return *b.At<DSPROW>(kDspListRows, i); }
    DSPCELL& Cell(DWORD i) { return *b.At<DSPCELL>(kDspListCells, i); }
    // Draws the first row's cell from top to bottom with position flags p and call sides s; the
    // drawing record after.
    CELLSEGDRAW Draw(UINT p, UINT s, LONG top = 1000, LONG bottom = 1500)
    {
        // The flags p go into both side bytes of the record, while s is passed as the call's own
        // argument; the two can differ. The 7 put into values gives the clearing after the drawing
        // something to clear.
        CELLSEGDRAW rec{};
        rec.borders = Cell(0).borders;
        rec.sides = BYTE(p);
        rec.sides2 = BYTE(p);
        rec.values[1] = 7;
        // The corners are members because the drawing may change them: after Draw a test reads tl
        // and br to see what came back.
        tl = POINT{100, top};
        br = POINT{1100, bottom};
        VwDrawCellSegment(ctx.get(), &rec, s, &tl, &br);
        return rec;
    }
    CELLBORDERS blocks[2]{};
    POINT tl{}, br{};
};

TEST_F(VwCellSegmentTest, BordersAndGuidesAreDrawnByTheViewAndTheSettings)
{
    // The block sets a fill and no side, so drawing the borders shows up as exactly one recorded
    // fill.
    blocks[0].sides = kCbsFill;
    // A flag in the row makes the copy into lineFlags distinguishable from the zero the record
    // starts with.
    Row(0).rowFlags = kCbRowTableTop;
    struct ROW {
        const char* name;
        BYTE guidesShown, preview;
        WORD viewMode, kind;
        DWORD guidelines;
        bool fill, guide;
    };
    // Borders give way to guides only when the cell guides are shown, outside print preview and
    // outside view mode 6. Guides need either setting, the cell guides or the table guidelines,
    // and preview, view mode 6 and the kind-20 view suppress them.
    const ROW rows[] = {
        {"cell guides hidden: borders, and the table guidelines", 0, 0, kVwViewDraft, 2, kAppGuideTable, true, true},
        {"cell guides shown on screen: guides instead of borders", 1, 0, kVwViewDraft, 2, kAppGuideTable, false, true},
        {"... in print preview: borders and no guides", 1, 1, kVwViewDraft, 2, kAppGuideTable, true, false},
        {"view mode 6: borders always, never guides", 1, 0, 6, 2, kAppGuideTable, true, false},
        {"a kind-20 view draws no guides", 0, 0, kVwViewDraft, kVwKindReduced, kAppGuideTable, true, false},
        {"table guidelines and cell guides off: borders only", 0, 0, kVwViewDraft, 2, 0, true, false},
        {"cell guides shown without the table guidelines", 1, 0, kVwViewDraft, 2, 0, false, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Every setting is written in each round, so no case depends on the one before it.
        g_eng.bTableGuides = r.guidesShown;
        g_dsp.printPreview = r.preview;
        view.wViewMode = r.viewMode;
        view.wKind = r.kind;
        g_appDisplaySettings.dwGuidelineFlags = r.guidelines;
        RecordFills();
        const CELLSEGDRAW rec = Draw(0x0F, 0x0F);
        EXPECT_EQ(Fills().size(), r.fill ? 1u : 0u);
        // The guide's size is one more than the difference of the corners: 1100 - 100 + 1 = 1001
        // wide and 500 + 1 = 501 high. The 15 is all four sides: left 1, right 2, top 4, bottom 8.
        EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}),
                  r.guide ? Log{"DrawGuideLine(15, 100, 1000, 1001, 501, 0x00000000)"} : Log{});
        EXPECT_EQ(rec.values[1], 0) << "the four values are cleared after the drawing";
        // The row's flags reach the record only when the borders are drawn; otherwise the field
        // keeps its zero.
        EXPECT_EQ(rec.lineFlags, r.fill ? Row(0).rowFlags : 0);
    }
}

TEST_F(VwCellSegmentTest, TheGuideTakesTheEdgeFlagsRightAndBottomAndTheCallsLeftAndTop)
{
    struct ROW {
        const char* name;
        UINT p, s;
        BYTE cellFlags, skewFlags;
        Log want;
    };
    // With p 0x00 and s 0x0F the result is 13, so the right bit of s is not taken. With p 0x05 and
    // s 0x02 nothing is left, since left and top do not count in p. The skewed cell gets height
    // 500, not the 501 of the plain guide.
    const ROW rows[] = {
        {"an inner cell: left, top and its bottom", 0x00, 0x0F, 0, 0, {"DrawGuideLine(13, 100, 1000, 1001, 501, 0x00000000)"}},
        {"on the table's right and bottom edge", 0x0A, 0x00, 0, 0, {"DrawGuideLine(10, 100, 1000, 1001, 501, 0x00000000)"}},
        {"no side asked: nothing", 0x05, 0x02, 0, 0, {}},
        {"a cell whose frame counts as drawn", 0x0F, 0x0F, kDceOwnFrame, 0, {}},
        {"a skewed cell through slot 37", 0x0F, 0x0F, 0, kDceSkewColumn,
         {"DrawRectSides(15, 100, 1000, 1001, 500, 0x00000000, 0, 0, 0)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Cell(0).cellFlags = r.cellFlags;
        Cell(0).skewFlags = r.skewFlags;
        (void)Draw(r.p, r.s);
        EXPECT_EQ(RecVopTakeOf({"DrawGuideLine", "DrawRectSides"}), r.want);
    }
}

TEST_F(VwCellSegmentTest, ARowCutBelowLimitsThePiece)
{
    Row(0).rowFlags = kCbRowCutBelow;
    RecordFills();
    (void)Draw(0x0F, 0x0F, 1600, 1900);
    EXPECT_TRUE(RecVopTakeOf({"DrawGuideLine"}).empty()) << "starting below the row: nothing";
    EXPECT_TRUE(Fills().empty()) << "starting below the row: no fill";
    // A piece that starts below the row's bottom at 1500 leaves the caller's bottom uncut.
    EXPECT_EQ(br.y, 1900);

    (void)Draw(0x0F, 0x0F, 1000, 1800);
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), Log{"DrawGuideLine(15, 100, 1000, 1001, 501, 0x00000000)"})
        << "cut at the row's bottom";
    EXPECT_EQ(tl.y, 1000);
    EXPECT_EQ(br.y, 1500) << "the bottom comes back as cut";
}

TEST_F(VwCellSegmentTest, AKeptRowIsFoundAtItsPlacement)
{
    Row(0).rowFlags = kDrwKept;
    // This is an index into the placement list and has to name the record added below. The row's
    // own 1000 to 1500 would not cover the piece drawn here.
    Row(0).placement = 0;
    DSPROWPOS pos{};
    pos.topNormal = 3000;
    pos.bottomNormal = 3400;
    b.Add(kDspListRowPos, pos);
    (void)Draw(0x0F, 0x0F, 3000, 3600);
    // The piece asks for 3600 but the placement ends at 3400, which gives the height 3400 - 3000 +
    // 1 = 401.
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), Log{"DrawGuideLine(15, 100, 3000, 1001, 401, 0x00000000)"})
        << "a cell of one row ends with its row's placement";
}

TEST_F(VwCellSegmentTest, ACellSpanningRowsIsDrawnRowByRow)
{
    // The span is described from both ends: the first cell counts two rows, and the cell in the
    // second row says that one row of it lies above.
    Cell(0).rowSpan = 2;
    Cell(1).rowsAbove = 1;
    // The range covers both rows, so one call yields two guides: 15 - 8 = 7 without the bottom,
    // then 15 - 4 = 11 without the top, starting at 1500.
    const CELLSEGDRAW rec = Draw(0x0F, 0x0F, 1000, 2000);
    // The first row without the bottom, the second without the top and with the bottom back.
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), (Log{"DrawGuideLine(7, 100, 1000, 1001, 501, 0x00000000)",
                                                    "DrawGuideLine(11, 100, 1500, 1001, 501, 0x00000000)"}));
    EXPECT_EQ(rec.sides, 0x0F) << "the side bytes are put back";
    EXPECT_EQ(rec.sides2, 0x0F);
    EXPECT_EQ(rec.state & (kCsdMoreFollows | kCsdDrawing), 0);
    // Drawing the second row moves the context to row 1. Its row, cell and cell slot must all be
    // back, or whatever is drawn next would use the wrong cell.
    EXPECT_EQ(ctx->state.word[kLsRow], 0u) << "the context's row and cell are put back";
    EXPECT_EQ(ctx->state.word[kLsCell], 0u);
    EXPECT_EQ(ctx->slots[kSlotCell].index, 0u);
    EXPECT_EQ(tl.y, 1000);
    EXPECT_EQ(br.y, 2000);

    // A later row of the span is drawn as it stands.
    ctx->state.word[kLsRow] = 1;
    ctx->state.word[kLsCell] = 1;
    CELLSEGDRAW later{};
    later.sides = later.sides2 = 0x0F;
    POINT a{100, 1500}, z{1100, 2000};
    VwDrawCellSegment(ctx.get(), &later, 0x0B, &a, &z);
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), Log{"DrawGuideLine(11, 100, 1500, 1001, 501, 0x00000000)"});
}

TEST_F(VwCellSegmentTest, ACellWithoutABottomTakesTheTopOfTheCellBelow)
{
    LineStylePackets packets;
    packets.Put(3, LineStylePackets::OneLine(10));   // the cell below's top style
    // The upper cell's own block sets no side, so the line found at 1500 can only come from this
    // top.
    blocks[1].sides = kCbsTop;
    blocks[1].styleTop = 3;
    (void)Draw(0x0F, 0x0F);
    ASSERT_EQ(BoxDrawnLines().size(), 1u) << "the bottom, in the style of the cell below's top";
    EXPECT_EQ(BoxDrawnLines()[0].y1, 1500);
    EXPECT_EQ(BoxDrawnLines()[0].y2, 1500);
    // The bottom bit is taken out of the guide, 15 - 8 = 7, because a border already lies there.
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), Log{"DrawGuideLine(7, 100, 1000, 1001, 501, 0x00000000)"})
        << "no guide where the border was drawn";
    // The log of lines adds up across drawings, so it is emptied before checking that the second
    // one adds none.
    BoxDrawnLines().clear();

    blocks[1].sides = 0;
    (void)Draw(0x0F, 0x0F);
    EXPECT_TRUE(BoxDrawnLines().empty()) << "a cell below without a top gives nothing";
    EXPECT_EQ(RecVopTakeOf({"DrawGuideLine"}), Log{"DrawGuideLine(15, 100, 1000, 1001, 501, 0x00000000)"});
}

TEST_F(VwCellSegmentTest, AFormulaCellShowsItsIndicatorWithTheTableBordersEdges)
{
    // The view's screen device draws on a bitmap, ten document units a pixel: the cell's
    // bottom-right corner (1100, 1500) is the pixel corner (110, 150).
    CGIWINDISPLAY dev;
    // The bitmap reaches past the pixel corner (110, 150), so anything painted outside the cell
    // would still show in the bounds.
    DibDc dc{160, 160};
    (void)dev.DCSet(dc.hdc);
    (void)dev.TfmScale(0.1, 0.1);
    view.pDevice = &dev;
    // The lowest and rightmost painted pixel; (-1, -1) when nothing is painted.
    const auto corner = [&dc] {
        const RECT rc = dc.PaintedBounds(0xFFFFFF);
        return POINT{rc.right, rc.bottom};
    };
    Cell(0).cellFlags = kDceColumnLayout;
    int style = 0;
    BORDERSETTINGS settings{};
    // Both edges have a style in every round; what changes between the first two cases is whether
    // the flags put the cell on those edges.
    settings.styles[2] = &style;    // bottom
    settings.styles[3] = &style;    // right
    Table().borders = &settings;
    g_appDisplaySettings.fTableFormulaIndicators = 1;
    struct Row {
        const char* name;
        UINT sides;
        BYTE indicators;
        POINT corner;
    };
    // Without an edge the last painted pixel is (109, 149), just inside the corner (110, 150).
    // With right and bottom, 0x0A, each coordinate drops by one to (108, 148).
    const Row rows[] = {
        {"the table's bottom and right edges move it up and left by a pixel", 0x0A, 1, {108, 148}},
        {"no edge off the table's edge", 0x00, 1, {109, 149}},
        {"indicators off: nothing", 0x0A, 0, {-1, -1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Filling with the background colour removes the previous round's indicator, which would
        // otherwise count in the bounds.
        dc.Fill(0xFFFFFF);
        g_appDisplaySettings.fTableFormulaIndicators = r.indicators;
        (void)Draw(r.sides, r.sides == 0 ? 0x0F : 0x00);
        const POINT pt = corner();
        EXPECT_EQ(pt.x, r.corner.x);
        EXPECT_EQ(pt.y, r.corner.y);
    }
    g_appDisplaySettings.fTableFormulaIndicators = 0;
    // The table and the view belong to the fixture and outlive this body, while settings and dev
    // are locals, so the pointers to them are cleared before they go.
    Table().borders = nullptr;
    view.pDevice = nullptr;
}

}  // namespace
