// rowplace_test.cpp: the placements of kept table rows across a page end, the re-anchoring of a
// kept row that stayed on its page, the border spacing and the depth of a page's boxes.
#include "tabletest.h"

#include "display/lines/dspcolumns.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/pagetrans.h"
#include "engine/redrawflags.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "support/packedvalue.h"

#include <tuple>

namespace {

class RowPlace : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FMTSTATE& f = g_fmt;
        (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 0);
        f.lineRec.heightNormal = 180;
        f.lineRec.heightPage = 200;
        pTable->tableFirstLine = 7;
        pRow->offset = 50;
        pRow->page = 0;
    }
    // The text of the open cell has reached this depth (page view; the normal view 100 less): its
    // line in hand stands there, and the running position with it.
    static void At(WORD wPage)
    {
        g_fmt.vPos = wPage;
        g_fmt.vPos2 = WORD(wPage - 100);
        g_fmt.lineRec.topPage = SHORT(g_fmt.vPos);
        g_fmt.lineRec.topNormal = SHORT(g_fmt.vPos2);
    }
    static DSPROWPOS Pos(DWORD i) { return Peek<DSPROWPOS>(kDspListRowPos, i); }
    static DSPCELLPOS CellPos(DWORD i) { return Peek<DSPCELLPOS>(kDspListKeptRows2, i); }
    static DSPKEPTCELL Kept(DWORD i) { return Peek<DSPKEPTCELL>(kDspListKeptRows, i); }
    // The open cell of the row kept at 1000 reaches 3000, where a page end closes the placement,
    // and goes on at 1200 on the next page, in the row's second placement. False when a
    // placement could not be kept.
    static bool CellOverAPageEnd()
    {
        At(1000);
        if (!FmtKeepRowPlacement())
            return false;
        At(3000);
        FmtCloseRowPlacement();
        (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1);
        At(1200);
        return FmtKeepRowPlacement();
    }
};

// Cell 0 runs onto the next page, cell 1 stays on the first: the row gets two placements, cell 0
// an entry in each, cell 1 one, and the row ends at the bottom of the second placement.
TEST_F(RowPlace, AKeptRowAcrossAPageEndGetsAPlacementOnEachPage)
{
    At(1000);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(pRow->rowFlags & kDrwKept, kDrwKept);
    EXPECT_EQ(pRow->placement, 0u);
    EXPECT_EQ(pRow->list22Index, 0u);
    EXPECT_EQ(Pos(0).topPage, 1000);
    EXPECT_EQ(Pos(0).topNormal, 900);
    EXPECT_EQ(Pos(0).bottomPage, 1200) << "the first line's height";
    EXPECT_EQ(Pos(0).bottomNormal, 1080);
    EXPECT_EQ(Pos(0).offset, 50);
    EXPECT_EQ(Pos(0).placeFlags, kDrpReplacesRow);
    EXPECT_EQ(ValueOf(Pos(0).tableFirstLine), 7u);
    EXPECT_TRUE(FmtKeepRowPlacement()) << "the open placement goes on";
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u);

    // A page end inside cell 0 closes the placement; the cell's first line on the next page
    // opens the next one.
    At(3000);
    FmtCloseRowPlacement();
    EXPECT_EQ(Pos(0).bottomPage, 3200) << "the bottom of the line that ends";
    EXPECT_EQ(Pos(0).bottomNormal, 3080);
    EXPECT_EQ(Pos(0).placeFlags, kDrpReplacesRow | kDrpClosed);
    EXPECT_EQ(CellPos(0).recordedHeight, 2200);
    (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1);
    At(1200);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 1u);
    EXPECT_EQ(Pos(1).topPage, 1200);
    EXPECT_EQ(ValueOf(Pos(1).page), 1);
    EXPECT_EQ(ValueOf(Pos(1).firstCellPos), ValueOf(Pos(0).firstCellPos)) << "every placement names the row's first entry";
    EXPECT_EQ(Kept(0).placements, 2);
    EXPECT_EQ(CellPos(1).topPage, 1200);

    // Cell 0 ends on the second page; cell 1 starts over at the row's top on the first: the
    // page list and the page counters go back with it.
    g_fmtPg.pageCount = 5;
    g_fmtPg.pageCount2 = 5;
    g_fmtPg.pageNumberCount = 5;
    At(1500);
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    EXPECT_EQ(CellPos(1).recordedHeight, 500);
    EXPECT_EQ(Pos(1).bottomPage, 1700);
    FmtCellTransition(false);
    EXPECT_EQ(g_fmt.rowMaxPage, 1);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u) << "back at the row's first placement";
    EXPECT_EQ(FmtPageIndex(), 0) << "back on the row's first page";
    EXPECT_EQ(g_fmtPg.pageCount, 4);
    EXPECT_EQ(g_fmtPg.pageCount2, 4);
    EXPECT_EQ(g_fmtPg.pageNumberCount, 4);
    EXPECT_EQ(g_fmt.vPos, 1000) << "at the row's top";
    EXPECT_EQ(g_fmt.vPos2, 900);
    EXPECT_EQ(g_fmt.absTop, LONG(Page()->absTopPage) + 1000);
    EXPECT_EQ(Kept(1).firstPlacement, 0u);
    EXPECT_EQ(Kept(1).placements, 1);
    EXPECT_EQ(CellPos(2).topPage, 1000);

    // Cell 1 ends the row on the first page: the row stays kept and ends below its last
    // placement, on that placement's page.
    At(1400);
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    EXPECT_EQ(pRow->rowFlags & kDrwKept, kDrwKept) << "the row reached a second placement";
    EXPECT_EQ(CellPos(2).recordedHeight, 600);
    EXPECT_EQ(Pos(0).bottomPage, 3200) << "a shallower cell does not raise the bottom";
    FmtCellTransition(true);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 1u);
    EXPECT_EQ(FmtPageIndex(), 1);
    EXPECT_EQ(g_fmtPg.pageCount, 5);
    FmtRowTransition();
    EXPECT_EQ(g_fmt.vPos, 1700);
    EXPECT_EQ(g_fmt.vPos2, 1580);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 2u) << "the next kept row takes a new placement";
    EXPECT_EQ(List(kDspListKeptRows)->iCurrent, 2u);
    EXPECT_EQ(List(kDspListKeptRows2)->iCurrent, 3u);
}

// In a set of two columns, cell 0 of a kept row runs on from column 1 into column 2: cell 1
// starts over in column 1 at the row's top, and the row ends below its placement in column 2.
TEST_F(RowPlace, ACellThatRanIntoTheNextColumnTakesTheColumnCursorsBack)
{
    FMTSTATE& f = g_fmt;
    *static_cast<DSPCOLSET*>(EngListSeek(List(kDspListColSets), 0)) = DSPCOLSET{};
    const DSPCOLUMN cols[] = {{100, 2000, 1}, {2500, 2000, 2}};
    for (DWORD i = 0; i < std::size(cols); ++i) {
        auto* pCol = static_cast<DSPCOLUMN*>(EngListSeek(List(kDspListColumns), i));
        *pCol = cols[i];
        pCol->colSetMaxPage = WORD(3 + i);
        auto* pGap = static_cast<DSPCOLGAP*>(EngListSeek(List(kDspListColGaps), i));
        *pGap = DSPCOLGAP{};
        pGap->bottomPage = WORD(9000 + i);
    }
    const auto inColumn = [&f](DWORD i) {
        (void)EngListSeek(List(kDspListColumns), i);
        (void)EngListSeek(List(kDspListColGaps), i);
        f.iColumn = WORD(i + 1);
        f.colLimitLeft = 0;
    };
    g_fmtPg.colCount = 2;
    inColumn(0);
    At(1000);
    ASSERT_TRUE(FmtKeepRowPlacement());
    At(3000);
    FmtCloseRowPlacement();
    inColumn(1);
    At(800);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(ValueOf(Pos(1).columnIndex), 1u);
    At(1400);
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    FmtCellTransition(false);
    EXPECT_EQ(List(kDspListColumns)->iCurrent, 0u);
    EXPECT_EQ(List(kDspListColGaps)->iCurrent, 0u);
    EXPECT_EQ(f.iColumn, 1);
    EXPECT_EQ(g_fmtPg.colSetMaxPage, 3) << "from the column's record";
    EXPECT_EQ(g_fmtPg.colBottom, 9000) << "from the column's gap record";
    EXPECT_EQ(f.colLimitLeft, 100);
    EXPECT_EQ(f.vPos, 1000) << "at the row's top in column 1";

    At(1200);
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    FmtCellTransition(true);
    EXPECT_EQ(List(kDspListColumns)->iCurrent, 1u);
    EXPECT_EQ(f.iColumn, 2);
    EXPECT_EQ(f.colLimitLeft, 2500);
    FmtRowTransition();
    EXPECT_EQ(f.vPos, 1600) << "below the row's placement in column 2";
}

// A line of a kept row's cell stands where the row's placement puts the row: in its first
// placement at the cell's own edges, in a placement in the next column moved by the distance the
// table's start moved.
TEST_F(RowPlace, AKeptRowsLineStandsWhereItsPlacementPutsTheRow)
{
    FMTSTATE& f = g_fmt;
    f.cTableColumns = 3;
    f.iCellColumn = 1;
    f.iColumn = 1;         // in newspaper columns
    f.colLimitLeft = 50;   // the table starts at the column's left (tableLeft 0): the row's offset
    pCell->left = 2000;
    pCell->right = 3000;
    const auto closeLine = [&f] {
        f.lineRec.kindFlags = kDlTableLine;
        f.lineRec.extraFlags = 0;
        FmtCloseLine(kFmtKindHard, 1);
        return std::pair{int(f.lineRec.left), int(f.lineRec.width)};
    };
    EXPECT_EQ(closeLine(), (std::pair{2000, 1000})) << "an ordinary row";
    At(1000);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(closeLine(), (std::pair{2000, 1000})) << "in the row's first placement";
    At(3000);
    FmtCloseRowPlacement();
    f.colLimitLeft = 5050;   // the next column
    At(1200);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(Pos(1).offset, 5050) << "where the table starts in that column";
    EXPECT_EQ(closeLine(), (std::pair{7000, 1000}));
    EXPECT_EQ(FmtKeptRowShift(), 5000);
}

// Stepping back over the page end that took a kept row's cell on to its next placement puts the
// cell back in the placement before, open again; formatting forward over the end moves it on to
// the same placement. A cell end at a page end, and a row that is not kept, step nothing back.
TEST_F(RowPlace, SteppingBackOverAPageEndGoesBackToThePlacementBefore)
{
    ASSERT_TRUE(CellOverAPageEnd());
    ASSERT_EQ(List(kDspListRowPos)->iCurrent, 1u);
    ASSERT_EQ(List(kDspListKeptRows2)->iCurrent, 1u);

    FmtPageStepBack(kFmtKindHard, kFmtBreakPage | kFmtBreakCell);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 1u) << "a cell end steps its placements back itself";
    (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1);

    FmtPageStepBack(kFmtKindHard, kFmtBreakPage);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u);
    EXPECT_EQ(List(kDspListKeptRows2)->iCurrent, 0u);
    EXPECT_EQ(Pos(0).placeFlags & kDrpClosed, 0) << "the placement is open again";
    EXPECT_EQ(Kept(0).placements, 1);
    EXPECT_TRUE(FmtKeepRowPlacement()) << "a line that stays in it stays there";
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u);
    FmtPageStepBack(kFmtKindHard, kFmtBreakPage);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u) << "not before the row's first placement";

    // Forward over the page end again: the cell goes on into the same second placement.
    At(3000);
    FmtCloseRowPlacement();
    (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1);
    At(1200);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 1u);
    EXPECT_EQ(List(kDspListKeptRows2)->iCurrent, 1u);
    EXPECT_EQ(Kept(0).placements, 2);
    EXPECT_EQ(g_fmtTbl.keptLastPlacement, 1u) << "no third placement";

    pRow->rowFlags &= BYTE(~kDrwKept);
    FmtPageStepBack(kFmtKindHard, kFmtBreakPage);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 1u) << "a row that is not kept";
}

// Stepping back over a cell end and a row end of a kept row takes lists 22 to 24 back to where
// the cell ended: formatting forward over the end again gives the same entries, not a second set.
TEST_F(RowPlace, SteppingBackOverAKeptRowsCellAndRowEndsTakesItsListsBack)
{
    const auto cursors = [] {
        return std::tuple{List(kDspListKeptRows)->iCurrent, List(kDspListKeptRows2)->iCurrent,
                          List(kDspListRowPos)->iCurrent};
    };
    // Cell 0 runs on to a second placement and ends there.
    ASSERT_TRUE(CellOverAPageEnd());
    At(1500);
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    const auto atCellEnd = cursors();
    ASSERT_EQ(atCellEnd, (std::tuple{0u, 1u, 1u}));
    FmtCellTransition(false);
    const auto afterCell = cursors();
    ASSERT_EQ(afterCell, (std::tuple{1u, 2u, 0u}));
    FmtRowPlacementCellBack();
    EXPECT_EQ(cursors(), atCellEnd) << "the cell's entries in its last placement";
    (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1);
    FmtCellTransition(false);
    EXPECT_EQ(cursors(), afterCell) << "forward again: the same entries for cell 1";
    EXPECT_EQ(Kept(1).firstPlacement, 0u);

    // Cell 1 stays in the first placement and ends the row: the row transition takes list 24
    // behind the row's last placement.
    At(1400);
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    const auto atRowEnd = cursors();
    FmtCellTransition(true);
    FmtRowTransition();
    const auto afterRow = cursors();
    ASSERT_EQ(afterRow, (std::tuple{2u, 3u, 2u}));
    (void)EngListSeek(List(kDspListRows), 0);   // the row list back at the row, as the step back does
    FmtRowPlacementCellBack();
    EXPECT_EQ(cursors(), atRowEnd);
    FmtCellTransition(true);
    FmtRowTransition();
    EXPECT_EQ(cursors(), afterRow);

    // A row that is not kept steps nothing back.
    (void)EngListSeek(List(kDspListRows), 0);
    pRow->rowFlags &= BYTE(~kDrwKept);
    FmtRowPlacementCellBack();
    EXPECT_EQ(cursors(), afterRow);
}

// A kept row whose cells all ended in its first placement is an ordinary row again: its heights
// are the depth reached plus the table border's spacing, and its records are used again.
TEST_F(RowPlace, AKeptRowThatStayedOnItsPageIsAnchoredAgain)
{
    BORDERDEF def{3, kBorderDefSecondSpacing, 10, 25};
    BORDERSETTINGS settings{};
    settings.definition = &def;
    pTable->borders = &settings;
    pCell->firstLine = 3;
    pRow->firstCell = 0;
    (void)EngListSeek(List(kDspListLines), 6);
    g_eng.redraw = DSPREDRAW{};
    At(1000);
    ASSERT_TRUE(FmtKeepRowPlacement());
    At(1300);
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    FmtCellTransition(false);
    At(1600);
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    EXPECT_EQ(pRow->rowFlags & kDrwKept, 0);
    EXPECT_EQ(pRow->topPage, 1000);
    EXPECT_EQ(pRow->heightPage, 800 + 25) << "to the bottom of the deepest cell's last line";
    EXPECT_EQ(pRow->heightNormal, 780 + 25);
    EXPECT_EQ(List(kDspListKeptRows)->iCurrent, 0u);
    EXPECT_EQ(List(kDspListKeptRows2)->iCurrent, 0u);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 3u) << "the row's lines are drawn again from its first";
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 6u);
    FmtCellTransition(true);
    FmtRowTransition();
    EXPECT_EQ(g_fmt.vPos, 1000 + 825);
    EXPECT_EQ(List(kDspListRowPos)->iCurrent, 0u) << "the placement is free for the next kept row";
    pTable->borders = nullptr;

    // A cell end that does not end the row, and a row that is not kept, change nothing.
    pRow->heightPage = 5;
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    EXPECT_EQ(pRow->heightPage, 5);
}

// A cell's first line stands below its top by the row's spacing once it was begun, and its closed
// height holds that spacing: the row reaches the line's top plus its height, counting the spacing
// once, and a placement opened with the line (before it was begun) reaches its opened height.
TEST_F(RowPlace, ASpacedFirstLineReachesItsTopPlusItsHeight)
{
    FMTSTATE& f = g_fmt;
    pCell->firstLine = 3;
    pRow->firstCell = 0;
    (void)EngListSeek(List(kDspListLines), 6);
    f.rowSpaceAbove = 300;
    // Each cell's one line: opened at the row's top with the text's height, begun below the
    // spacing, closed with the spacing in its height.
    const auto cellLine = [&f](WORD wTextHeight) {
        f.lineRec.kindFlags = kDlCellFirst;
        At(1000);
        f.lineRec.heightPage = SHORT(wTextHeight);
        f.lineRec.heightNormal = SHORT(wTextHeight - 20);
    };
    const auto begun = [&f] {
        f.vPos = WORD(f.vPos + f.rowSpaceAbove);
        f.vPos2 = WORD(f.vPos2 + f.rowSpaceAbove);
        f.lineRec.heightPage = SHORT(f.lineRec.heightPage + f.rowSpaceAbove);
        f.lineRec.heightNormal = SHORT(f.lineRec.heightNormal + f.rowSpaceAbove);
    };
    cellLine(200);
    ASSERT_TRUE(FmtKeepRowPlacement());
    EXPECT_EQ(Pos(0).topPage, 1000);
    EXPECT_EQ(Pos(0).bottomPage, 1200) << "the line as opened, from its top";
    EXPECT_EQ(Pos(0).bottomNormal, 1080);
    begun();
    FmtCellEndBookkeeping(0, kFmtBreakCell);
    EXPECT_EQ(CellPos(0).recordedHeight, 500) << "the spacing counted once";
    EXPECT_EQ(Pos(0).bottomPage, 1500);
    FmtCellTransition(false);
    EXPECT_EQ(f.vPos, 1000) << "the next cell starts at the row's top";
    cellLine(260);
    begun();
    FmtCellEndBookkeeping(0, kFmtBreakCell | kFmtBreakRow);
    EXPECT_EQ(pRow->rowFlags & kDrwKept, 0);
    EXPECT_EQ(pRow->heightPage, 560) << "the deeper cell's line: its top plus its height";
    EXPECT_EQ(pRow->heightNormal, 540);
    FmtCellTransition(true);
    FmtRowTransition();
    EXPECT_EQ(f.vPos, 1560) << "the next row starts below the row, not the spacing further";
}

TEST_F(RowPlace, NoRowOpenKeepsNothing)
{
    g_fmt.iCellRow = -1;
    EXPECT_FALSE(FmtKeepRowPlacement());
    FmtCloseRowPlacement();
    EXPECT_EQ(List(kDspListRowPos)->cRecords, 0u);
}

TEST_F(RowPlace, BorderSpacingByPlacementKind)
{
    struct ROW { const char* name; BORDERDEF def; WORD want; };
    const ROW rows[] = {
        {"kind a, first spacing", {3, 0, 10, 25}, 10},
        {"kind b, second spacing", {4, kBorderDefSecondSpacing, 10, 25}, 25},
        {"another kind", {1, kBorderDefSecondSpacing, 10, 25}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtBorderSpacing2(&r.def, 3, 4), r.want);
    }
    EXPECT_EQ(FmtBorderSpacing2(nullptr, 3, 4), 0);
}

TEST_F(RowPlace, BoxesDepthCountsThePagesOwnWrappedBoxesFromItsFirst)
{
    Page()->pageId = 9;
    Page()->firstBox = 1;
    struct BOX { WORD pageId; BYTE wrap; WORD kind; WORD y, height; };
    const BOX boxes[] = {
        {9, kDbWrapRange, 0x10, 5000, 100},     // before the page's first box
        {9, kDbWrapRange, 0x10, 800, 400},
        {9, kDbWrapNone, 0x10, 6000, 100},      // no wrap
        {3, kDbWrapRange, 0x10, 7000, 100},     // another page's
        {9, kDbWrapLine, 0x22, 8000, 100},      // the kind left out
        {9, kDbWrapBefore, 0x10, 300, 900},
    };
    for (DWORD i = 0; i < std::size(boxes); ++i) {
        auto* p = static_cast<DSPBOX*>(EngListSeek(List(kDspListBoxes), i));
        *p = DSPBOX{};
        p->pageId = boxes[i].pageId;
        p->wrapKind = boxes[i].wrap;
        p->kind = boxes[i].kind;
        p->y = boxes[i].y;
        p->height = boxes[i].height;
    }
    EngListSeek(List(kDspListBoxes), 2);
    WORD wTop = 0xFFFF, wDepth = 0;
    EXPECT_EQ(FmtBoxesDepth(1, 0x22, &wTop, &wDepth), 2u);
    EXPECT_EQ(wDepth, 1200);
    EXPECT_EQ(wTop, 300);
    EXPECT_EQ(List(kDspListBoxes)->iCurrent, 2u) << "the list's cursor stays";
    wTop = 0xFFFF;
    wDepth = 1500;
    EXPECT_EQ(FmtBoxesDepth(0, 0, &wTop, &wDepth), 3u);
    EXPECT_EQ(wDepth, 8100);
    EXPECT_EQ(wTop, 0xFFFF) << "mode 0 leaves the top";
}

}  // namespace
