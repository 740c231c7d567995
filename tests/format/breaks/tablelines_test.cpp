// tablelines_test.cpp: the table, row and cell records a table line fills as it opens: a new
// cell, a row start, the table's start, a header or formula cell, a spanning cell that keeps its
// row whole, the skewed column and a cell continued from an earlier page.
#include "tabletest.h"

#include "display/lines/dsprow.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "support/packedvalue.h"
#include "tables/tbllayout.h"

namespace {

class TableLines : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FMTSTATE& f = g_fmt;
        f.colLimitLeft = 500;
        f.pageBodyLeft = 500;  // no columns: the table starts at the page body's left
        f.cTableColumns = 2;
        f.tblRowSpan = 1;
        f.tblCellSpan = 1;
        f.tblRowFlags = kFmtRowMaySplit;   // rows may split: only a spanning one is kept
        (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 3);
        f.vPos = 2000;
        f.vPos2 = 1900;
        f.lineRec = DSPLINE{};
        f.lineRec.heightNormal = 180;
        f.lineRec.heightPage = 200;
        f.rowSpaceAbove = 100;
        f.rowSpaceBelow = 48;
        g_fmt.cTableColumns = 2;
        g_fmtTbl.columnDefs[0].width = 1000;
        g_fmtTbl.columnDefs[1].width = 2000;
        pTable->tableLeft = 100;
        EngListSeek(List(kDspListLines), 4);
    }
    void TearDown() override
    {
        DAMLIST* pCells = List(kDspListCells);
        for (DWORD i = 0; i < pCells->cRecords; ++i) {
            auto* p = static_cast<DSPCELL*>(EngListSeek(pCells, i));
            EngHeapFree(p->borders);
            p->borders = nullptr;
        }
        LineTest::TearDown();
    }
};

TEST_F(TableLines, TheFirstLineOfATableFillsItsTableRowAndCell)
{
    g_fmtTbl.cell.margins[0] = 30;
    FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
    const DSPLINE& r = g_fmt.lineRec;
    EXPECT_EQ(r.kindFlags, kDlTableLine | kDlCellFirst | kDlRowFirst | kDlTableMarker);
    EXPECT_EQ(ValueOf(pCell->left), 600);
    EXPECT_EQ(pCell->width, 1000);
    EXPECT_EQ(pCell->height, 0xFFFF);
    EXPECT_EQ(ValueOf(pCell->topPage), 2000);
    EXPECT_EQ(ValueOf(pCell->topNormal), 1900);
    EXPECT_EQ(pCell->heightPage, 200);
    EXPECT_EQ(ValueOf(pCell->firstLine), 4u);
    EXPECT_EQ(pCell->rowSpan, 1);
    EXPECT_EQ(pCell->cellFlags, 0);
    ASSERT_NE(ValueOf(pCell->borders), nullptr) << "the cell's margins make an attribute block";
    EXPECT_EQ(pCell->borders->margins[0], 30);
    EXPECT_EQ(pTable->tableOptions & kDtbOptAttrBlocks, kDtbOptAttrBlocks);
    EXPECT_EQ(pRow->page, 3);
    EXPECT_EQ(pRow->topPage, 2000);
    EXPECT_EQ(pRow->heightPage, 200);
    EXPECT_EQ(pRow->offset, 600);
    EXPECT_EQ(pRow->rightEnd, 600 + 1000 + 2000);
    EXPECT_EQ(pRow->spaceAbove, 100);
    EXPECT_EQ(pRow->rowFlags & kDrwKept, 0);
    EXPECT_EQ(ValueOf(pTable->rowLink), -1);
    EXPECT_EQ(ValueOf(pTable->firstRow), 0u);
    EXPECT_EQ(ValueOf(pTable->columnCount), 2);

    // A later line of the same cell is a table line and nothing more.
    g_fmt.lineRec.kindFlags = 0;
    pCell->height = 5;
    FmtTableLineRecords(0);
    EXPECT_EQ(g_fmt.lineRec.kindFlags, kDlTableLine);
    EXPECT_EQ(pCell->height, 5);
}

TEST_F(TableLines, HeaderFormulaSpanAndSkewMarkTheCell)
{
    struct ROW {
        const char* name;
        BYTE cellFlagByte, headerByte;
        std::vector<BYTE> formula;
        BYTE rowSpan;
        SHORT columnSkew;
        BYTE cellFlags;
        SHORT recordedHeight;
        bool bKept;
    };
    const ROW rows[] = {
        {"a header cell", 0x80, 0, {}, 1, 0, kDceHeader, 0, false},
        {"a header cell under the header lock", 0x80, kFmtTblHeaderRow, {}, 1, 0, 0, 0, false},
        {"a compiled formula", 0, 0, {5, 1}, 1, 0, kDceColumnLayout, 0, false},
        {"a plain number", 0, 0, {kFmtFormulaNumber, 1}, 1, 0, 0, 0, false},
        {"a cell spanning two rows keeps its row whole", 0, 0, {}, 2, 0, 0, 0, true},
        {"the skewed column starts below the slant", 0, 0, {}, 1, 30, 0, -120, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        *pRow = DSPROW{};
        g_fmtTbl.cellFlagByte = r.cellFlagByte;
        g_fmtTbl.headerByte = r.headerByte;
        g_fmtTbl.formula = r.formula;
        g_fmt.tblRowSpan = r.rowSpan;
        g_fmt.iCellRow = 1;
        pTable->columnSkew = r.columnSkew;
        pTable->skewOffset = 120;
        FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
        EXPECT_EQ(pCell->cellFlags, r.cellFlags);
        EXPECT_EQ(pCell->recordedHeight, r.recordedHeight);
        EXPECT_EQ((pRow->rowFlags & kDrwKept) != 0, r.bKept);
        EXPECT_EQ((pRow->rowFlags & kDrwSpanned) != 0, r.rowSpan > 1);
    }
}

// Which cells start below the slant of a skewed column: those of the first column, or with the
// table's last-column flag those that reach the last of the columns the column codes gave (a
// joined cell covering it among them); the table's column count is that count.
TEST_F(TableLines, TheSkewedColumnIsTheFirstOrTheLastOfTheColumnCodes)
{
    const struct {
        const char* name;
        int cColumns;
        BYTE skewFlags;
        int iColumn;
        BYTE span;
        bool bSkewed;
    } rows[] = {
        {"the first column", 3, 0, 0, 1, true},
        {"a later column is not the first", 3, 0, 2, 1, false},
        {"the last of three columns", 3, kDtbSkewLastColumn, 2, 1, true},
        {"the middle column is not the last", 3, kDtbSkewLastColumn, 1, 1, false},
        {"the first of three columns is not the last", 3, kDtbSkewLastColumn, 0, 1, false},
        {"a joined cell covering the last column", 3, kDtbSkewLastColumn, 1, 2, true},
        {"a one-column table's only cell", 1, kDtbSkewLastColumn, 0, 1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        *pRow = DSPROW{};
        *pCell = DSPCELL{};
        g_fmt.cTableColumns = r.cColumns;
        g_fmt.iCellColumn = r.iColumn;
        g_fmt.tblCellSpan = r.span;
        g_fmt.iCellRow = 0;
        // The table's first cell takes which column is skewed from the layout record.
        g_tblLayout.skewFlags = r.skewFlags;
        pTable->columnSkew = 30;
        pTable->skewOffset = 120;
        pTable->skewFlags = r.skewFlags;
        FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
        EXPECT_EQ(pCell->recordedHeight, r.bSkewed ? -120 : 0);
        // A copy: the packed record's field may stand at an odd address.
        const auto cColumns = pTable->columnCount;
        EXPECT_EQ(cColumns, r.iColumn == 0 ? r.cColumns : 0) << "the table's start records its columns";
        pTable->columnCount = 0;
    }
    g_tblLayout = TBLLAYOUT{};
}

// The table's first cell takes the skew the definition (or the table's style) left in the layout
// record: the row angle, its factor, the skewed row's depth and which column leans; each cell of
// the first row then leans (on the side of the skewed column), its squared ends upright. A later
// row's cells do not lean; row-layout mode marks none. The column's slope is kept out: the column
// is laid out upright.
TEST_F(TableLines, TheFirstCellTakesTheTablesSkewAndEachCellItsLean)
{
    struct ROW {
        const char* name;
        SHORT rowAngle, columnAngle;
        BYTE layoutFlags;      // TBLLAYOUT::skewFlags
        BYTE wholeRows;        // FMTSTATE::tblLayoutFlags
        int iRow;
        BYTE cells[3];         // each cell's skew bits
        BYTE tableFlags;       // DSPTABLE::skewFlags
    };
    const ROW rows[] = {
        {"no skew", 0, 0, 0, 0, 0, {0, 0, 0}, 0},
        {"a leaning first row", 30, 0, 0, 0, 0, {0x08, 0x08, 0x08}, 0},
        {"its second row stands upright", 30, 0, 0, 0, 1, {0, 0, 0}, 0},
        {"the squared ends keep their outer sides upright", 30, 0, 0x04 | 0x08, 0,
         0, {0x08 | kDceTextSide, 0x08, 0x08 | kDceTextSideRight}, 0},
        {"the last column leans: the row leans on its side", -20, 15, 0x10, 0, 0, {0x10, 0x10, 0x10},
         kDtbSkewLastColumn},
        {"a column skew alone stands upright, its corner joined", 0, -45, 0x20, 0, 1, {0, 0, 0}, kDtbSkewJoined},
        {"row-layout mode draws no lean", 30, 15, 0, kFmtLayoutWholeRows, 0, {0, 0, 0}, 0},
    };
    g_fmtTbl.columnDefs[2].width = 500;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tblLayout = TBLLAYOUT{};
        g_tblLayout.skewAngles = {WORD(r.rowAngle), WORD(r.columnAngle)};
        g_tblLayout.skewFlags = r.layoutFlags;
        g_tblLayout.skewedRowHeight = 720;
        g_tblLayout.tanFirst = 1.7;
        g_tblLayout.tanSecond = 0.3;
        *pTable = DSPTABLE{};
        g_fmt.cTableColumns = 3;
        g_fmt.tblLayoutFlags = r.wholeRows;
        // The table's first cell, then the cells of the row looked at.
        *pRow = DSPROW{};
        *pCell = DSPCELL{};
        g_fmt.iCellRow = 0;
        g_fmt.iCellColumn = 0;
        FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
        for (int i = 0; i < 3; ++i) {
            *pCell = DSPCELL{};
            g_fmt.iCellRow = r.iRow;
            g_fmt.iCellColumn = i;
            FmtTableLineRecords(kFmtBreakCell);
            EXPECT_EQ(pCell->skewFlags, r.cells[i]) << "cell " << i;
        }
        EXPECT_EQ(ValueOf(pTable->rowSkew), r.rowAngle);
        EXPECT_EQ(ValueOf(pTable->columnSkew), 0) << "the column's angle is not taken";
        EXPECT_EQ(ValueOf(pTable->verticalSkewFactor), r.rowAngle != 0 ? 1.7 : 1.0);
        EXPECT_EQ(ValueOf(pTable->skewDepth), r.rowAngle != 0 ? 720 : 0) << "the skewed row's fixed height";
        EXPECT_EQ(pTable->skewFlags, r.tableFlags);
    }
    g_fmt.tblLayoutFlags = 0;
    g_tblLayout = TBLLAYOUT{};
}

// A cell spanning rows 0 to 2 (started in cell record 0) continues on a new page in row 2: a
// copy with one row of its span left and its own attribute block.
TEST_F(TableLines, ACellContinuedFromAnEarlierPageCopiesItsFirstRecord)
{
    g_fmtTbl.cell.groups[0][3] = 1;
    g_fmt.tblRowSpan = 3;
    FmtTableLineRecords(kFmtBreakCell);
    ASSERT_NE(ValueOf(pCell->borders), nullptr);
    g_fmtTbl.columns[0].firstCell = 0;
    g_fmtTbl.columns[0].rowStart = 3;

    DSPCELL* pNext = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 5));
    EngListSeek(List(kDspListLines), 40);
    g_fmt.iCellRow = 2;
    g_fmt.tblRowSpan = kFmtSpanFlag | 3;
    g_fmt.vPos = 1200;
    g_fmt.lineRec.kindFlags = 0;
    FmtTableLineRecords(kFmtBreakCell);
    EXPECT_EQ(g_fmt.lineRec.kindFlags & kDlCellFirst, 0);
    pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    const CELLBORDERS* pFirstBlock = pCell->borders;
    pNext = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 5));
    EXPECT_EQ(pNext->rowSpan, 1);
    EXPECT_EQ(pNext->cellFlags & kDceContinued, kDceContinued);
    EXPECT_EQ(pNext->topPage, 1200);
    ASSERT_NE(ValueOf(pNext->borders), nullptr);
    EXPECT_NE(ValueOf(pNext->borders), pFirstBlock) << "its own copy of the block";
    EXPECT_EQ(pNext->borders->groups[0][3], 1);
}

TEST_F(TableLines, NoCellOpenFillsNothing)
{
    g_fmt.iCellColumn = -1;
    FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
    EXPECT_EQ(g_fmt.lineRec.kindFlags, 0);
    EXPECT_EQ(pRow->page, 0);
}

}  // namespace

namespace {

// A row counts its table among the tables of its page from the table list's position when the
// page began (the page's start state); a page that began later than the table counts it as 0.
TEST_F(TableLines, ARowCountsItsTableFromThePagesFirstTable)
{
    const struct {
        const char* name;
        DWORD iPageFirst;
        DWORD iTable;
        BYTE bWant;
    } rows[] = {
        {"the page's first table", 2, 2, 0},
        {"the third table of the page", 1, 3, 2},
        {"the first table of the document", 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Page()->startState.word[kLsTable] = r.iPageFirst;
        EngListSeek(List(kDspListTables), r.iTable);
        g_fmt.iCellRow = 1;
        FmtTableLineRecords(kFmtBreakCell | kFmtBreakRow);
        EXPECT_EQ(pRow->tableOnPage, r.bWant);
    }
}

// A row that starts after a column or page end inside columns with a border spacing lies the
// column border's top inset lower; its first cell does too after a column end or when the table's
// cells have attribute blocks.
TEST_F(TableLines, ARowAfterAColumnEndInBorderedColumnsStartsBelowTheBorderInset)
{
    struct ROW {
        const char* name;
        int iColumn;
        BYTE bBorderState;
        WORD wFlags;
        BYTE bTableOptions;
        SHORT rowTop, cellTop;
    };
    const WORD wRowStart = kFmtBreakCell | kFmtBreakRow;
    const ROW rows[] = {
        {"after a column end", 1, kFmtBorderSpacing, WORD(wRowStart | 0x02), 0, 2040, 2040},
        {"after a page end", 1, kFmtBorderSpacing, WORD(wRowStart | 0x08), 0, 2040, 2000},
        {"after a page end, with attribute blocks", 1, kFmtBorderSpacing, WORD(wRowStart | 0x08),
         kDtbOptAttrBlocks, 2040, 2040},
        {"without a column end", 1, kFmtBorderSpacing, wRowStart, 0, 2000, 2000},
        {"without columns", 0, kFmtBorderSpacing, WORD(wRowStart | 0x02), 0, 2000, 2000},
        {"without a border spacing", 1, 0, WORD(wRowStart | 0x02), 0, 2000, 2000},
    };
    BorderInsets(40, 0, 0, 0);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.iColumn = r.iColumn;
        g_fmt.paraBorderState = r.bBorderState;
        g_fmt.iCellRow = 1;   // not the table's first row, whose cell sets the table's options
        pTable->tableOptions = r.bTableOptions;
        FmtTableLineRecords(r.wFlags);
        EXPECT_EQ(pRow->topPage, r.rowTop);
        EXPECT_EQ(pRow->topNormal, r.rowTop - 100);
        EXPECT_EQ(ValueOf(pCell->topPage), r.cellTop);
        EXPECT_EQ(ValueOf(pCell->topNormal), r.cellTop - 100);
    }
}

}  // namespace
