// tablerow_test.cpp: a table row drawn at its last line: the answers that ask for text to be
// drawn again, the cells erased in bands with their borders, the gap below the table and a row
// placed on a later page.
#include "display/driver/tablerow.h"

#include "display/driver/pagetest.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/enghooks.h"
#include "commands/seams.h"
#include "boxes/drawseams.h"
#include "support/recordingviewops.h"

#include <cstdio>
#include "reference/borderdraw.h"
#include "support/linestylepackets.h"
#include "display/dspstate.h"

namespace {

using Log = std::vector<std::string>;

// A table of three columns with one row (page view, top 1000, height 500) of three cells 2,000
// wide; the context stands after the row's last line.
// The sides of the guides drawn round the cell pieces since the last look (the table guidelines
// are on): the position flags' right and bottom with the inner-line mask's left, top and bottom.
std::vector<LONG> GuideSides(const std::vector<std::string>& calls)
{
    std::vector<LONG> v;
    for (const std::string& call : calls) {
        unsigned sides = 0;
        EXPECT_EQ(std::sscanf(call.c_str(), "DrawGuideLine(%u,", &sides), 1);
        v.push_back(LONG(sides));
    }
    return v;
}
// The same, the recording's log emptied.
std::vector<LONG> CellSegs()
{
    return GuideSides(RecVopTakeOf({"DrawGuideLine"}));
}

// The slanted lines drawn through the box engine since the last look (the cell diagonals; the
// sides are straight); the record cleared.
size_t SlantedLines()
{
    const size_t n = size_t(std::count_if(BoxDrawnLines().begin(), BoxDrawnLines().end(),
                                          [](const BOXLINECALL& l) { return l.x1 != l.x2 && l.y1 != l.y2; }));
    BoxDrawnLines().clear();
    return n;
}

class DspTableRowTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        RecVopTakeOf({"DrawGuideLine"});
        RefBorderBoxCalls().clear();
        view.wViewMode = kVwViewPage;
        DSPTABLE t{};
        t.columnCount = 3;
        iTable = b.Add(kDspListTables, t);
        DSPROW r{};
        r.topPage = r.topNormal = 1000;
        r.heightPage = r.heightNormal = 500;
        r.rightEnd = 6000;
        r.cellCount = 3;
        r.rowFlags = 0x01 | 0x02;
        iRow = b.Add(kDspListRows, r);
        for (BYTE i = 0; i < 3; ++i) {
            DSPCELL c{};
            c.left = SHORT(2000 * i);
            c.width = 2000;
            c.topPage = c.topNormal = 1000;
            c.firstColumn = i;
            c.columnSpan = 1;
            c.rowSpan = 1;
            b.Add(kDspListCells, c);
        }
        lineIndex = b.Line(kDlTableLine | kDlCellLast | kDlRowLast, iPage);
        ctx->line = b.At<DSPLINE>(kDspListLines, lineIndex);
        ctx->state.word[kLsTable] = iTable;
        ctx->state.word[kLsRow] = iRow + 1;
        ctx->state.word[kLsCell] = 3;
        ctx->pass = 0;
    }

public:
    DSPCELL& Cell(DWORD i) { return *b.At<DSPCELL>(kDspListCells, i); }
    DSPROW& Row() { return *b.At<DSPROW>(kDspListRows, iRow); }
    // Every cell recorded as drawn at the row's height and flags: nothing is to be drawn.
    void AllDrawn()
    {
        for (DWORD i = 0; i < 3; ++i) {
            Cell(i).drawnHeight = 500;
            Cell(i).drawnFlags = Row().rowFlags & 0x0F;
        }
    }
    DWORD iTable = 0, iRow = 0, lineIndex = 0;
};

TEST_F(DspTableRowTest, TheAnswerSaysWhichTextIsDrawnAgain)
{
    struct ROW {
        const char* name;
        BYTE pass;
        WORD viewMode;
        void (*change)(DspTableRowTest&);
        int want;
        BYTE marked;          // cellFlags 0x80 by cell, bit i for cell i
    };
    const ROW rows[] = {
        {"nothing changed", 0, kVwViewPage, [](DspTableRowTest&) {}, kDspRowNothing, 0},
        {"a one-row cell's alignment changed", 0, kVwViewPage,
         [](DspTableRowTest& t) { t.Cell(1).alignOffset = 100; }, kDspRowRedrawCells, 0x02},
        {"the draft view does not align", 0, kVwViewDraft,
         [](DspTableRowTest& t) { t.Cell(1).alignOffset = 100; }, kDspRowNothing, 0},
        {"a continued cell counts its offsets as 0", 0, kVwViewPage,
         [](DspTableRowTest& t) {
             t.Cell(1).alignOffset = 100;
             t.Cell(1).cellFlags = kDceContinued;
         },
         kDspRowNothing, 0},
        {"a spanning cell's change wins over a one-row cell's", 0, kVwViewPage,
         [](DspTableRowTest& t) {
             t.Cell(0).alignOffset = 100;
             t.Cell(2).alignOffset = 50;
             t.Cell(2).rowSpan = 2;
         },
         kDspRowRedrawPage, 0x05},   // the spanning cell, erased, is marked as well
        {"pass 1: rotated text", 1, kVwViewPage, [](DspTableRowTest& t) { t.Cell(2).skewFlags = kDceRotated; },
         kDspRowRedrawTurned, 0x04},
        {"pass 2: a skewed-row cell", 2, kVwViewPage, [](DspTableRowTest& t) { t.Cell(0).skewFlags = 0x08; },
         kDspRowRedrawCells, 0x01},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (DWORD i = 0; i < 3; ++i) {
            Cell(i).alignOffset = Cell(i).appliedOffset = 0;
            Cell(i).cellFlags = 0;
            Cell(i).skewFlags = 0;
            Cell(i).rowSpan = 1;
        }
        AllDrawn();
        r.change(*this);
        view.wViewMode = r.viewMode;
        ctx->pass = r.pass;
        const LINESTATE before = ctx->state;
        EXPECT_EQ(DspDrawTableRow(ctx.get()), r.want);
        BYTE marked = 0;
        for (DWORD i = 0; i < 3; ++i)
            marked |= (Cell(i).cellFlags & kDceRedraw) != 0 ? BYTE(1u << i) : 0;
        EXPECT_EQ(marked, r.marked);
        EXPECT_EQ(std::memcmp(&before, &ctx->state, sizeof(LINESTATE)), 0) << "the state is put back";
    }
    EXPECT_EQ(Cell(0).appliedOffset, 0) << "the offsets applied are recorded";
    view.wViewMode = kVwViewPage;
    ctx->pass = 0;
    Cell(0).skewFlags = 0;
    Cell(1).alignOffset = 80;
    (void)DspDrawTableRow(ctx.get());
    EXPECT_EQ(Cell(1).appliedOffset, 80);
    EXPECT_EQ(DspDrawTableRow(ctx.get()), kDspRowNothing) << "drawn once, it is unchanged";

    ctx->mode = kDrawNoFurniture;
    ctx->flags = kDcBordersDrawn;
    EXPECT_EQ(DspDrawTableRow(ctx.get()), kDspRowNothing);
    ctx->mode = 0;
    ctx->flags = 0;
    ctx->state.word[kLsTable] = 9;
    EXPECT_EQ(DspDrawTableRow(ctx.get()), kDspRowNothing) << "no table record";
}

TEST_F(DspTableRowTest, ChangedCellsAreErasedAndFramedInBands)
{
    LineStylePackets packets;   // the built-in style the diagonal draws with is made here
    AllDrawn();
    Cell(1).drawnHeight = 0;     // only the middle cell is drawn
    Cell(1).height = 0xFFFF;
    g_dsp.offscreenBand = 10;    // bands of at most 10 units
    Row().heightPage = 25;
    Cell(0).drawnHeight = Cell(2).drawnHeight = 25;
    CELLBORDERS block{};
    block.diagonals = kCbsFalling;
    Cell(1).borders = &block;
    BoxDrawnLines().clear();
    EXPECT_EQ(DspDrawTableRow(ctx.get()), kDspRowRedrawCells) << "the erased cell's text is drawn again";
    EXPECT_NE(Cell(1).cellFlags & kDceRedraw, 0);
    EXPECT_EQ(Cell(0).cellFlags & kDceRedraw, 0) << "an unchanged cell is neither erased nor marked";
    EXPECT_EQ(SlantedLines(), 3u) << "the cell's diagonal over each band";
    const std::vector<LONG> guides = GuideSides(RecVopLogOf({"DrawGuideLine"}));
    EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine", "EndDisplayLine"}),
              (Log{"BeginDisplayLine(ctx, 2000, 1000, 2000, 9, 0, 0)", "EndDisplayLine(ctx)",
                   "BeginDisplayLine(ctx, 2000, 1009, 2000, 9, 0, 0)", "EndDisplayLine(ctx)",
                   "BeginDisplayLine(ctx, 2000, 1018, 2000, 7, 0, 0)", "EndDisplayLine(ctx)"}));
    // The borders of each band: left and right always, the top on the first band, the bottom
    // (with its position flag, the row's 0x02) on the last; the guides show the left, the top
    // and the bottom (the right is the next cell's left).
    EXPECT_EQ(guides, (std::vector<LONG>{0x05, 0x01, 0x09}));
    EXPECT_EQ(Cell(1).drawnHeight, 25) << "recorded for the next drawing";

    // In a pass without furniture one band and no erase.
    EngSeamCallsClear();
    Cell(1).drawnHeight = 0;
    ctx->mode = kDrawNoFurniture;
    (void)DspDrawTableRow(ctx.get());
    EXPECT_TRUE(RecVopLogOf({"BeginDisplayLine"}).empty());
    EXPECT_EQ(CellSegs(), std::vector<LONG>{0x0D});
}

TEST_F(DspTableRowTest, TheGapBelowTheTableIsErasedAndEdgeCellsReachTheColumnLimits)
{
    view.wViewMode = kVwViewDraft;   // (page view keeps the page's last pixel column)
    b.At<DSPTABLE>(kDspListTables, iTable)->gapBelow = 60;
    ctx->line->kindFlags |= kDlTableLast;
    ctx->state.word[kLsTable] = iTable + 1;
    AllDrawn();
    Cell(0).drawnHeight = Cell(2).drawnHeight = 0;
    (void)DspDrawTableRow(ctx.get());
    EXPECT_EQ(RecVopTakeOf({"FillBackground", "BeginDisplayLine"}),
              (Log{"FillBackground(ctx, 0, 1500, 10000, 60)",
                   "BeginDisplayLine(ctx, 0, 1000, 2000, 500, 0, 0)",        // from the column's left limit
                   "BeginDisplayLine(ctx, 4000, 1000, 6000, 500, 0, 0)"}));  // to its right limit
}

TEST_F(DspTableRowTest, ARowPlacedOnALaterPageTakesItsExtentFromItsPlacement)
{
    DSPROW& r = Row();
    r.rowFlags = kDrwKept | 0x02;
    r.list22Index = b.lists.list[kDspListKeptRows].cRecords;
    r.placement = b.lists.list[kDspListRowPos].cRecords;
    // Placement 0 on the page before, placement 1 on this page (the line's rowPosBase).
    DSPROWPOS pos{};
    pos.topPage = pos.topNormal = 200;
    pos.bottomPage = pos.bottomNormal = 700;
    pos.placeFlags = kDrpReplacesRow;
    pos.firstCellPos = 0;
    b.Add(kDspListRowPos, DSPROWPOS{});
    b.Add(kDspListRowPos, pos);
    ctx->line->rowPosBase = 1;
    // Cells 0 and 2 run on into placement 1; cell 1 ended in placement 0.
    const DSPKEPTCELL kept[3] = {{r.placement, 2}, {r.placement, 1}, {r.placement, 2}};
    for (const DSPKEPTCELL& k : kept)
        b.Add(kDspListKeptRows, k);
    for (int i = 0; i < 5; ++i) {
        DSPCELLPOS cp{};
        cp.topPage = cp.topNormal = 300;
        b.Add(kDspListKeptRows2, cp);
    }
    Cell(1).cellFlags = kDceRedraw;
    (void)DspDrawTableRow(ctx.get());
    EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine"}),
              (Log{"BeginDisplayLine(ctx, 0, 300, 2000, 400, 0, 0)",      // its part's top in the placement
                   "BeginDisplayLine(ctx, 2000, 200, 2000, 500, 0, 0)",   // no part here: the row's top
                   "BeginDisplayLine(ctx, 4000, 300, 6000, 400, 0, 0)"}));
    EXPECT_EQ(Cell(1).cellFlags & kDceRedraw, 0) << "a cell without a part here loses its mark";
    EXPECT_EQ(b.At<DSPCELLPOS>(kDspListKeptRows2, 1)->recordedHeight, 500) << "recorded in its entry";
}

TEST_F(DspTableRowTest, ACellInATableCellSelectionIsDrawnAndInverted)
{
    AllDrawn();
    // The selection is the current document's, as the program keeps it (a document is current).
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    const WORD wSelectionWas = g_eng.doc.wSelection;
    g_eng.doc.wSelection = kEngSelCellKind;
    // The block as the selection hands it over: table record 0, columns 1 and 2, cells 1 and 2.
    auto* const pfnWas = g_engHooks.pfnTableSelectionRange;
    g_engHooks.pfnTableSelectionRange = [](EDTCELLRANGE* pRange) -> BOOL {
        *pRange = EDTCELLRANGE{0, 1, 2, 1, 2};
        return TRUE;
    };
    for (DWORD i = 0; i < 3; ++i)
        Cell(i).column = WORD(i);
    (void)DspDrawTableRow(ctx.get());
    // The row erased the cells: their lines are drawn again over them after the row, and the
    // highlight waits for them, handed over to the page drawer.
    EXPECT_TRUE(RecVopLogOf({"InvertRect"}).empty()) << "nothing inverted under the lines drawn again";
    EXPECT_NE(Cell(1).cellFlags & kDceRedraw, 0) << "the erased cell's lines are drawn again";
    DspInvertErasedSelection(ctx.get(), DspTakeErasedSelection());
    EXPECT_TRUE(DspTakeErasedSelection().empty()) << "handed over once";
    // The last cell's frame reaches out to the column's limit (6000 wide); its highlight is its own
    // extent.
    EXPECT_EQ(RecVopTakeOf({"InvertRect"}),
              (Log{"InvertRect(2000, 1000, 2000, 500, 0, 0)", "InvertRect(4000, 1000, 2000, 500, 0, 0)"}))
        << "the cells in the block, drawn although unchanged";
    // The highlight switched off, or suppressed: the cells are drawn without it.
    for (BYTE* pfOff : {&g_eng.doc.fHighlightOff, &g_dsp.fHighlightSuppress}) {
        *pfOff = 1;
        (void)DspDrawTableRow(ctx.get());
        EXPECT_TRUE(DspTakeErasedSelection().empty());
        EXPECT_TRUE(RecVopTakeOf({"InvertRect"}).empty()) << "the highlight is off";
        *pfOff = 0;
    }
    g_eng.doc.wSelection = 0;
    (void)DspDrawTableRow(ctx.get());
    EXPECT_TRUE(RecVopTakeOf({"InvertRect", "BeginDisplayLine"}).empty()) << "no selection: nothing to draw";
    g_eng.doc.wSelection = wSelectionWas;
    g_eng.hDocCurrent = nullptr;
    g_engHooks.pfnTableSelectionRange = pfnWas;
}

// The selected cells of a leaning first row (45 degrees) are inverted leaning as they are drawn:
// each one's quadrilateral, its top as far right of its foot as the row is high.
TEST_F(DspTableRowTest, ASelectedLeaningCellIsInvertedLeaning)
{
    AllDrawn();
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    const WORD wSelectionWas = g_eng.doc.wSelection;
    g_eng.doc.wSelection = kEngSelCellKind;
    auto* const pfnWas = g_engHooks.pfnTableSelectionRange;
    g_engHooks.pfnTableSelectionRange = [](EDTCELLRANGE* pRange) -> BOOL {
        *pRange = EDTCELLRANGE{0, 1, 2, 1, 2};
        return TRUE;
    };
    DSPTABLE* pTable = b.At<DSPTABLE>(kDspListTables, iTable);
    pTable->rowSkew = 45;
    pTable->verticalSkewFactor = 1.0;
    for (DWORD i = 0; i < 3; ++i) {
        Cell(i).column = WORD(i);
        Cell(i).skewFlags = 0x08;
    }
    Cell(2).skewFlags |= kDceTextSideRight;   // the squared last cell
    (void)DspDrawTableRow(ctx.get());
    DspInvertErasedSelection(ctx.get(), DspTakeErasedSelection());
    EXPECT_TRUE(RecVopLogOf({"InvertRect"}).empty()) << "no upright rectangle";
    EXPECT_EQ(RecVopTakeOf({"InvertQuad"}),
              (Log{"InvertQuad([(2500, 1000), (4500, 1000), (4000, 1500), (2000, 1500)])",
                   "InvertQuad([(4500, 1000), (6000, 1000), (6000, 1500), (4000, 1500)])"}));
    g_eng.doc.wSelection = wSelectionWas;
    g_eng.hDocCurrent = nullptr;
    g_engHooks.pfnTableSelectionRange = pfnWas;
}

TEST_F(DspTableRowTest, CellBordersGetTheirInnerLinesAndPositionFlags)
{
    ctx->state.word[kLsRow] = iRow;
    struct ROW {
        const char* name;
        DWORD cell;
        WORD k, a, b, d;
        BYTE rowFlags;
        DWORD modeFlags;
        LONG want;          // the guide's sides: p's 0x0A with s's 0x05, and s's 0x08 (0: none)
    };
    const ROW rows[] = {
        {"a middle cell's middle line: left and right (the right is the next cell's left)", 1, 0, 0, 0, 0, 0x03, 0, 0x01},
        {"the first column: its left", 0, 0, 0, 0, 0, 0x03, 0, 0x01},
        {"... unless the left lines are off by its side flags", 0, 0, 0x4000, 0, 0, 0x03, 0, 0},
        {"... or by the mode flags", 0, 0, 0, 0, 0, 0x03, 0x40, 0},
        {"the last column: p 0x02 draws the table's right edge", 2, 0, 0, 0, 0, 0x03, 0, 0x03},
        {"... unless its line flags hold the right side back", 2, 0, 0, 0x08, 0, 0x03, 0, 0x01},
        {"a cell's first line: the top", 1, kDlCellFirst, 0, 0, 0, 0x01, 0, 0x05},
        {"a cell's last line: the bottom, p 0x08 in a row with 0x02", 1, kDlCellLast, 0, 0, 0, 0x02, 0, 0x09},
        {"the first piece of a drawing: the top", 1, 0, 0, 0, 0x4000, 0x01, 0, 0x05},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EngSeamCallsClear();
        ctx->state.word[kLsCell] = r.cell;
        DspSlotClear(&ctx->slots[kSlotCell]);
        Row().rowFlags = r.rowFlags;
        g_eng.dwModeFlags = r.modeFlags;
        DspDrawCellBorders(ctx.get(), 2000 * LONG(r.cell), 1000, 2000, 500, r.k, r.a, r.b, r.d);
        EXPECT_EQ(CellSegs(), r.want == 0 ? std::vector<LONG>{} : std::vector<LONG>{r.want});
    }
    g_eng.dwModeFlags = 0;
    EngSeamCallsClear();
    ctx->flags = kDcBordersDrawn;
    DspDrawCellBorders(ctx.get(), 0, 1000, 2000, 500, 0, 0, 0, 0);
    EXPECT_TRUE(CellSegs().empty()) << "nothing while the borders are done";
}

TEST_F(DspTableRowTest, ACellSpanningFromARowAboveTakesTheOffsetOfTheCellStartingIt)
{
    // A second row below the first: its last cell continues the first row's last cell.
    Cell(2).alignOffset = 70;
    Cell(2).rowSpan = 2;
    DSPROW r = Row();
    r.firstCell = 3;
    r.topPage = r.topNormal = 1500;
    const DWORD iRow2 = b.Add(kDspListRows, r);
    for (BYTE i = 0; i < 3; ++i) {
        DSPCELL c = Cell(i);
        c.topPage = c.topNormal = 1500;
        c.alignOffset = c.appliedOffset = 0;
        c.rowSpan = 1;
        b.Add(kDspListCells, c);
    }
    DSPCELL& spanning = Cell(5);
    spanning.alignKind = 1;    // centred
    spanning.rowsAbove = 1;
    spanning.rowSpan = 2;
    for (DWORD i = 3; i < 6; ++i) {
        Cell(i).drawnHeight = 500;
        Cell(i).drawnFlags = Row().rowFlags & 0x0F;
    }
    ctx->state.word[kLsRow] = iRow2 + 1;
    ctx->state.word[kLsCell] = 6;
    EXPECT_EQ(DspDrawTableRow(ctx.get()), kDspRowRedrawPage) << "a spanning cell moved";
    EXPECT_EQ(Cell(5).appliedOffset, 70);
    EXPECT_NE(Cell(5).cellFlags & kDceRedraw, 0) << "erased, so marked; the page's lines are drawn again";
}

TEST_F(DspTableRowTest, AValidBoxPictureIsToldWhatToDrawOverEachBand)
{
    AllDrawn();
    Cell(1).drawnHeight = 0;
    page().borderRef = 0;
    g_dspPictures.box.valid = 1;
    CELLBORDERS block{};
    block.diagonals = kCbsRising;
    Cell(1).borders = &block;
    BoxDrawnLines().clear();
    (void)DspDrawTableRow(ctx.get());
    EXPECT_EQ(SlantedLines(), 0u) << "the box picture's replay draws the diagonals (its bit 0x10)";
    // The erase of the band (slot 41, whose slot 31 replays them) draws the border fill and the
    // cell's borders: the row draws neither itself.
    EXPECT_TRUE(CellSegs().empty());
    EXPECT_TRUE(RefBorderBoxCalls().empty());
    const WORD* r = g_dspPictures.box.cellRect;
    EXPECT_EQ((std::vector<WORD>(r, r + 4)), (std::vector<WORD>{2000, 1000, 2000, 500}));
    EXPECT_EQ(r[7], 0xC000) << "the whole cell: its first and last piece";
    EXPECT_EQ(g_dspPictures.box.repaint, 0) << "cleared after the band";
}

}  // namespace
