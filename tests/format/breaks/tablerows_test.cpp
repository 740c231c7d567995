// tablerows_test.cpp: table cells' edges and limits, the cell, row and table-end transitions, the
// table's offset and the skew of skewed tables.
#include "tabletest.h"

#include "display/lines/dsprow.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "support/packedvalue.h"

#include <cmath>

namespace {

class TableRows : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FMTSTATE& f = g_fmt;
        f.iCellRow = -1;       // no row or cell open until OpenRow
        f.iCellColumn = -1;
        f.pageBodyLeft = 500;  // no columns: the table's column is the page body
        f.pageBodyRight = 9500;
        f.colLimitLeft = 500;
        f.colLimitRight = 9500;
        f.cTableColumns = 3;
        const WORD widths[] = {1000, 2000, 3000};
        for (UINT i = 0; i < 3; ++i)
            g_fmtTbl.columnDefs[i].width = widths[i];
        pTable->tableLeft = 100;
    }
    // Makes row record 0 and cell record 0 current: a row is open.
    DSPROW* OpenRow()
    {
        g_fmt.iCellRow = 0;
        g_fmt.iCellColumn = 0;
        EngListSeek(List(kDspListCells), 0);
        return static_cast<DSPROW*>(EngListSeek(List(kDspListRows), 0));
    }
};

TEST_F(TableRows, CellEdgesAddTheColumnsBeforeAndTheColumnsSpanned)
{
    WORD wLeft = 0, wWidth = 0;
    FmtCellColumnEdges(2, &wLeft, &wWidth);
    EXPECT_EQ(wLeft, 100 + 500 + 1000 + 2000);
    EXPECT_EQ(wWidth, 3000);
    FmtCellColumnEdges(65, &wLeft, &wWidth);     // past the limit: column 0
    EXPECT_EQ(wLeft, 600);
    EXPECT_EQ(wWidth, 1000);

    g_fmt.iCellColumn = 1;
    g_fmt.tblCellSpan = 0x80 | 2;                // the span's top bit is a flag, not a column
    FmtCellEdges(&wLeft, &wWidth);
    EXPECT_EQ(wLeft, 1600);
    EXPECT_EQ(wWidth, 5000);
}

// With columns on, a table starts at its text column's left limit; without them at the page
// body's left, whatever an earlier column setting left in the column limit.
TEST_F(TableRows, CellEdgesStartAtTheTextColumnOrThePageBody)
{
    WORD wLeft = 0, wWidth = 0;
    g_fmt.colLimitLeft = 2500;
    FmtCellColumnEdges(0, &wLeft, &wWidth);
    EXPECT_EQ(wLeft, 100 + 500);
    EXPECT_EQ(FmtTableLeftEdge(), 100 + 500) << "the table's edge is its first cell's";
    g_fmt.iColumn = 1;
    FmtCellColumnEdges(0, &wLeft, &wWidth);
    EXPECT_EQ(wLeft, 100 + 2500);
    EXPECT_EQ(FmtTableLeftEdge(), 100 + 2500);
    // Whatever cell is open: the table's left edge is not the open cell's.
    g_fmt.iCellColumn = 2;
    EXPECT_EQ(FmtTableLeftEdge(), 100 + 2500);
}

TEST_F(TableRows, CellLimitsKeepTheGapsOnlyInsideAnOpenCell)
{
    struct ROW {
        const char* name;
        SHORT cell;
        BYTE tableState;
        WORD gapLeft, gapRight;
        WORD left, right;
    };
    const ROW rows[] = {
        {"inside the gaps", 1, 0, 50, 70, 1650, 3530},
        {"gaps as wide as the cell", 1, 0, 1000, 1000, 1600, 3600},
        {"no cell open", -1, 0, 50, 70, 11, 22},
        {"the table engine lays it out", 1, kEngTableEngineLayout, 50, 70, 11, 22},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.iCellColumn = r.cell;
        g_fmt.tblCellSpan = 1;
        g_eng.doc.bTableState = r.tableState;
        g_fmtTbl.columnDefs[1].gapLeft = r.gapLeft;
        g_fmtTbl.columnDefs[1].gapRight = r.gapRight;
        WORD wLeft = 11, wRight = 22;
        FmtCellLimits(&wLeft, &wRight);
        EXPECT_EQ(wLeft, r.left);
        EXPECT_EQ(wRight, r.right);
    }
    g_eng.doc.bTableState = 0;
}

TEST_F(TableRows, ARowEndMovesBelowTheRowAndStartsTheNextRowAfresh)
{
    // A row that may split, on the page it starts on, ends its heights below its top, wherever
    // its last cell's last line left the running position (its cells all start at its top); a
    // row that must stay whole and is not kept was anchored as an ordinary row, and ends its
    // heights below its top too.
    const struct {
        const char* name;
        BYTE bRowFlags;
        WORD wVPos, wVPos2;
    } rows[] = {
        {"a row that may split", kFmtRowMaySplit, 1100, 1800},
        {"a single-line row, anchored", kFmtRowSingleLine | kFmtRowMaySplit, 1100, 1800},
        {"a row that may not split, anchored", kFmtRowWhole | kFmtRowMaySplit, 1100, 1800},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPROW* pRow = OpenRow();
        pRow->topPage = 700;
        pRow->topNormal = 1500;
        pRow->heightNormal = 300;
        pRow->heightPage = 400;
        pRow->cellCount = 3;
        FMTSTATE& f = g_fmt;
        f.vPos = 1000;
        f.vPos2 = 2000;
        f.tblRowFlags = r.bRowFlags;
        f.tblRowSpan = 1;
        f.rowSpaceAbove = 1;
        f.rowSpaceBelow = 2;
        FmtRowTransition();
        EXPECT_EQ(f.vPos, r.wVPos);
        EXPECT_EQ(f.vPos2, r.wVPos2);
        EXPECT_EQ(List(kDspListRows)->iCurrent, 1u);
        EXPECT_EQ(Rec<DSPROW>(kDspListRows, 1).cellCount, 0);
        EXPECT_EQ(f.iCellRow, 1);
        EXPECT_EQ(f.tblRowFlags, 0);
        EXPECT_EQ(f.tblRowSpan, 1);
        EXPECT_EQ(f.rowSpaceAbove, 100);
        EXPECT_EQ(f.rowSpaceBelow, 48);
    }
}

TEST_F(TableRows, TheFirstRowOfARepeatedHeaderTakesTheHeaderCount)
{
    struct ROW {
        const char* name;
        WORD headerRepeat;
        BYTE layoutFlags;
        SHORT rowBefore;
        BYTE span, flags;
    };
    const ROW rows[] = {
        {"repeated header, first row", 1, 0, -1, 2, kFmtRowWhole},
        {"a later row", 1, 0, 0, 1, 0},
        {"no repeated header", 0, 0, -1, 1, 0},
        {"row-layout mode", 1, kFmtLayoutWholeRows, -1, 1, 0},
    };
    pTable->headerCount = 2;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        pTable->headerRepeat = r.headerRepeat;
        g_fmt.tblLayoutFlags = r.layoutFlags;
        g_fmt.iCellRow = r.rowBefore;
        FmtRowTransition();
        EXPECT_EQ(g_fmt.tblRowSpan, r.span);
        EXPECT_EQ(g_fmt.tblRowFlags, r.flags);
    }
}

// A row's cell count is the cells recorded from its first one: a row laid out again from its
// start keeps the cells laid out after the insertion point until its last cell end counts them
// exactly, and a row entered again where it was laid out keeps its count; a row record that
// starts elsewhere starts with none.
TEST_F(TableRows, ARowCountsTheCellsRecordedFromItsFirst)
{
    DSPROW* pRow = OpenRow();
    pRow->firstCell = 3;
    pRow->cellCount = 5;               // laid out before: cells 3 to 7
    g_fmt.tblRowSpan = 1;
    EngListSeek(List(kDspListCells), 3);
    FmtCellTransition(false);
    EXPECT_EQ(Rec<DSPROW>(kDspListRows, 0).cellCount, 5) << "the cells after the first stay counted";
    FmtCellTransition(true);
    EXPECT_EQ(Rec<DSPROW>(kDspListRows, 0).cellCount, 2) << "the row's end counts its cells";

    // The next row record: the same row entered again at its first cell, or another.
    for (const auto& [iFirst, cExpected] : {std::pair{DWORD(5), 4}, std::pair{DWORD(9), 0}}) {
        SCOPED_TRACE(testing::Message() << "next row's first cell " << iFirst);
        auto* pNext = static_cast<DSPROW*>(EngListSeek(List(kDspListRows), 1));
        pNext->firstCell = iFirst;
        pNext->cellCount = 4;
        (void)EngListSeek(List(kDspListRows), 0);
        g_fmt.iCellRow = 0;
        FmtRowTransition();
        EXPECT_EQ(List(kDspListRows)->iCurrent, 1u);
        EXPECT_EQ(Rec<DSPROW>(kDspListRows, 1).cellCount, cExpected);
    }
}

TEST_F(TableRows, ACellEndStepsTheCellsAndKeepsASpanningCellInItsColumn)
{
    DSPROW* pRow = OpenRow();
    pRow->page = 4;
    pRow->columnIndex = 7;
    pRow->firstCell = 5;
    FMTSTATE& f = g_fmt;
    f.iCellRow = 2;
    f.iCellColumn = 1;
    f.tblRowSpan = 3;
    EngListSeek(List(kDspListCells), 5);
    FmtCellTransition(false);
    EXPECT_EQ(g_fmtTbl.columns[1].firstCell, 5u);
    EXPECT_EQ(g_fmtTbl.columns[1].rowStart, 5u);    // rows 2, 3 and 4 are its
    EXPECT_EQ(List(kDspListCells)->iCurrent, 6u);
    EXPECT_EQ(Rec<DSPROW>(kDspListRows, 0).cellCount, 1);
    EXPECT_EQ(f.rowMaxPage, 4);
    EXPECT_EQ(f.rowMaxColumn, 7u);

    // Without a row open only the spanning cell's column entry changes.
    f.iCellRow = -1;
    f.tblRowSpan = 1;
    FmtCellTransition(false);
    EXPECT_EQ(List(kDspListCells)->iCurrent, 6u);
}

TEST_F(TableRows, TheTableEndAddsItsSkewOffsetAndDepthAndLeavesTheTable)
{
    struct ROW {
        const char* name;
        SHORT skewOffset;
        WORD depth;
        BYTE layoutFlags;
        WORD vPos;
    };
    const ROW rows[] = {
        {"offset and depth", 300, 40, 0, 1340},
        {"a negative offset", -300, 40, 0, 1040},
        {"row-layout mode takes no skew", 300, 40, kFmtLayoutWholeRows, 1040},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.lTablePos = 0;
        f.iCellRow = 3;
        f.tblLayoutFlags = r.layoutFlags;
        f.wColumnState = 0x0041;
        pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
        pTable->skewOffset = WORD(r.skewOffset);
        pTable->tableDepth = r.depth;
        f.vPos = 1000;
        f.vPos2 = 1000;
        EXPECT_EQ(FmtTableEndTransition(), 0);
        EXPECT_EQ(f.vPos, r.vPos);
        EXPECT_EQ(f.vPos2, r.vPos);
        EXPECT_EQ(List(kDspListTables)->iCurrent, 1u);
        EXPECT_EQ(f.wColumnState, 0x0001);
        EXPECT_EQ(f.lTablePos, kFmtTablePosUnset);
        EXPECT_EQ(f.iCellRow, -1);
    }
}

TEST_F(TableRows, TheTableOffsetFollowsItsAlignment)
{
    struct ROW {
        const char* name;
        BYTE alignment;
        WORD position;
        WORD colRight;
        BYTE viewFlags;
        WORD offset;
    };
    // The columns are 6000 wide; the column runs from 500.
    const ROW rows[] = {
        {"left", 0, 0, 9500, 0, 0},
        {"right", 1, 0, 9500, 0, 3000},
        {"center", 2, 0, 9500, 0, 1500},
        {"right, no room", 1, 0, 6000, 0, 0},
        {"absolute", 4, 2500, 9500, 0, 2000},
        {"full", 3, 0, 9500, 0, 0},
        {"absolute in the web view", 4, 2500, 9500, 0x01, 0},
        {"center in the web view", 2, 0, 9500, 0x01, 1500},
    };
    // In a text column the room is the column's; the page body is left without room, so a web
    // table's widths stay as they are.
    g_fmt.iColumn = 1;
    g_fmt.pageBodyRight = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.colLimitRight = r.colRight;
        g_fmt.bViewFlags = r.viewFlags;
        EXPECT_EQ(FmtTableOffset(r.alignment, r.position), r.offset);
    }
    g_fmt.iColumn = 0;
    g_fmt.bViewFlags = 0;
}

// Without text columns a table stands in the page body, as its cells are measured from: the
// column limits that an earlier column setting left are not its room.
TEST_F(TableRows, WithoutTextColumnsTheOffsetIsMeasuredInThePageBody)
{
    struct ROW {
        const char* name;
        BYTE alignment;
        WORD position;
        WORD bodyRight;
        WORD offset;
    };
    // The columns are 6000 wide; the page body runs from 500; stale column limits 2500 to 4000.
    const ROW rows[] = {
        {"left", 0, 0, 9500, 0},
        {"right", 1, 0, 9500, 3000},
        {"center", 2, 0, 9500, 1500},
        {"right, no room", 1, 0, 6000, 0},
        {"absolute: from the page's edge", 4, 2500, 9500, 2000},
    };
    g_fmt.iColumn = 0;
    g_fmt.colLimitLeft = 2500;
    g_fmt.colLimitRight = 4000;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.pageBodyRight = r.bodyRight;
        EXPECT_EQ(FmtTableOffset(r.alignment, r.position), r.offset);
    }
}

TEST_F(TableRows, TheOffsetGoesByResolvedWidthsWhereTheTableAsksForThem)
{
    struct ROW {
        const char* name;
        BYTE alignment;
        BYTE viewFlags;
        BYTE widthFlags2;     // the third column's width flags and stored width
        WORD stored2;
        WORD tableWidth;      // the columns' widths after the offset was measured
        WORD offset;
    };
    // The text and the column run from 500 to 9500; the columns are 1000, 2000 and 3000 wide; a
    // web table is half the text width.
    const ROW rows[] = {
        {"centre, automatic columns as they are", 2, 0, 0, 3000, 6000, 1500},
        {"centre, a percentage column", 2, 0, kTblWidthPercent, 50, 9000, 0},
        {"full: the columns fill the text", 3, 0, 0, 3000, 9000, 0},
        {"right, a relative column", 1, 0, kTblWidthRelative, 3000, 9000, 0},
        {"right in the web view", 1, 0x01, 0, 3000, 4500, 4500},
    };
    g_fmt.pageBodyLeft = 500;
    g_fmt.pageBodyRight = 9500;
    g_fmtTbl.webBytes = {3, 0};
    g_fmtTbl.webWords = {0, 0, 50, 0, 0};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD widths[] = {1000, 2000, 3000};
        for (UINT i = 0; i < 3; ++i) {
            g_fmtTbl.columnDefs[i].width = widths[i];
            g_fmtTbl.columnDefs[i].widthFlags = 0;
        }
        g_fmtTbl.columnDefs[2].widthFlags = r.widthFlags2;
        g_fmtTbl.columnDefs[2].storedWidth = r.stored2;
        if (r.widthFlags2 == kTblWidthPercent)
            g_fmtTbl.columnDefs[2].width = 0;      // as decoded: 0 until resolved
        g_fmt.bViewFlags = r.viewFlags;
        EXPECT_EQ(FmtTableOffset(r.alignment, 0), r.offset);
        EXPECT_EQ(FmtTableColumnsWidth(), r.tableWidth);
    }
    g_fmt.bViewFlags = 0;
}

TEST_F(TableRows, SkewFactorsAreExactForNoAngleAndAbsentForARightAngle)
{
    EXPECT_EQ(FmtSkewFactor(0, true), 1.0);
    EXPECT_EQ(FmtSkewFactor(0, false), 1.0);
    EXPECT_EQ(FmtSkewFactor(90, true), 0.0);       // tan(0): the row has no skew
    EXPECT_NEAR(FmtSkewFactor(45, false), 1.0, 1e-12);
    EXPECT_NEAR(FmtSkewFactor(30, true), std::tan(60 * 0.017453292519943295), 1e-12);
    EXPECT_EQ(FmtSkewClamp(1e9), 32767);
    EXPECT_EQ(FmtSkewClamp(-1e9), -32768);
    EXPECT_EQ(FmtSkewClamp(std::nan("")), 0);
    EXPECT_EQ(FmtSkewClamp(-12.9), -12);
}

TEST_F(TableRows, ASkewedRowFixesItsDepthAndANegativeColumnAngleMovesDown)
{
    struct ROW {
        const char* name;
        SHORT rowSkew, columnSkew;
        WORD depthBefore;
        WORD depth, offset, vPos;
    };
    // Line height 200; tan(30) x 200 = 115.47.
    const ROW rows[] = {
        {"row skew fixes the depth", 20, 0, 0, 348, 0, 1000},
        {"a depth already set stays", 20, 0, 500, 500, 0, 1000},
        {"positive column angle: offset only", 0, 30, 0, 0, 115, 1000},
        {"negative column angle moves down", 0, -30, 0, 0, 115, 1115},
        {"with a row skew less its depth", 20, -30, 0, 348, 115, 1000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.lineAscent = 150;
        f.lineDescent = 50;
        f.vPos = 1000;
        f.vPos2 = 1000;
        pTable->rowSkew = r.rowSkew;
        pTable->columnSkew = r.columnSkew;
        pTable->horizontalSkewFactor = FmtSkewFactor(r.columnSkew, false);
        pTable->skewDepth = r.depthBefore;
        pTable->skewOffset = 0;
        FmtSkewRowOffset(nullptr, 0, 0x20, 0);
        EXPECT_EQ(ValueOf(pTable->skewDepth), r.depth);
        EXPECT_EQ(ValueOf(pTable->skewOffset), r.offset);
        EXPECT_EQ(f.vPos, r.vPos);
        EXPECT_EQ(f.vPos2, r.vPos);
    }
    // Row-layout mode: nothing.
    g_fmt.tblLayoutFlags = kFmtLayoutWholeRows;
    pTable->skewDepth = 0;
    FmtSkewRowOffset(nullptr, 0, 0x20, 0);
    EXPECT_EQ(ValueOf(pTable->skewDepth), 0);
}

TEST_F(TableRows, ACellOfTheSkewedColumnTakesTheVerticalFactor)
{
    pTable->verticalSkewFactor = 2.0;
    pTable->horizontalSkewFactor = 0.5;
    auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    g_fmt.iCellColumn = 0;
    double d = -1;
    pCell->skewFlags = 0x20 | kDceSkewColumn;
    EXPECT_EQ(FmtCellSkewFactor(&d), 1);
    EXPECT_EQ(d, 2.0);
    pCell->skewFlags = 0x20;
    EXPECT_EQ(FmtCellSkewFactor(&d), 1);
    EXPECT_EQ(d, 0.5);
    d = -1;
    pCell->skewFlags = kDceSkewColumn;
    EXPECT_EQ(FmtCellSkewFactor(&d), 0);
    EXPECT_EQ(d, -1);
    g_fmt.iCellColumn = -1;                     // no cell open
    pCell->skewFlags = 0x20;
    EXPECT_EQ(FmtCellSkewFactor(&d), 0);
}

}  // namespace

namespace {

TEST_F(TableRows, ACellCodesIdsBecomeTheFirstFiveMargins)
{
    const WORD ids[] = {11, 12, 13, 14, 15, 16};
    const BYTES data{1, 2};
    VARCODEDEF def{0xD4, 0x2C, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 6;
    def.pData = data.data();
    def.cbData = UINT(data.size());
    Make({EngVarCodeMake(def), Ch("a")}, 0);
    WORD* m = g_fmtTbl.cell.margins;
    m[5] = 99;
    FmtCellIdsFromCode();
    EXPECT_EQ(std::vector<WORD>(m, m + 6), (std::vector<WORD>{11, 12, 13, 14, 15, 99}));

    def.nIds = 2;
    Make({EngVarCodeMake(def), Ch("a")}, 0);
    FmtCellIdsFromCode();
    EXPECT_EQ(std::vector<WORD>(m, m + 6), (std::vector<WORD>{11, 12, 0, 0, 0, 99}));

    Make({Ch("a")}, 0);                          // no code after the cursor: nothing changes
    FmtCellIdsFromCode();
    EXPECT_EQ(m[0], 11);
}

}  // namespace

#include "format/handlers/tabledef.h"
#include "tables/tablemodel.h"

namespace {

TEST_F(TableRows, TheColumnCodeSetsTheTablesOffsetOrGoesWithoutATable)
{
    TblEnterTable(0);
    g_fmtTbl.tableAlign = 2;                     // centred: (9000 - 6000) / 2
    pTable->tableLeft = 7;
    EXPECT_EQ(FmtApplyTableColumns(0, nullptr, nullptr), 0);
    EXPECT_EQ(ValueOf(pTable->tableLeft), 1500);

    // No table open: deleted with its contents. A table's columns stay decoded after its end.
    for (const bool fTableBit : {true, false}) {
        SCOPED_TRACE(fTableBit ? "no columns" : "after the table's end");
        g_fmt.cTableColumns = fTableBit ? 0 : 2;
        if (fTableBit)
            TblEnterTable(0);
        else
            TblLeaveTable();
        pTable->tableLeft = 7;
        EXPECT_EQ(FmtApplyTableColumns(0, nullptr, nullptr), 2);
        EXPECT_EQ(ValueOf(pTable->tableLeft), 7);
    }
}

}  // namespace

namespace {

// The line of a skewed cell (cell 1: limits 1600 to 3600, line height 200, its line 300 below
// the cell's top, in a row 800 deep) against the cell's skew flags and the table's angles. A
// cell of the leaning first row keeps its line inside its sides where they stand over the line:
// at a row angle of 45 degrees they lean 500 at the line's top (500 above the row's foot) and 300
// at its bottom, so the left limit moves by the top's lean and the right by the bottom's.
TEST_F(TableRows, ASkewedCellsLineMovesItsLimitsAndKeepsTheShift)
{
    struct ROW {
        const char* name;
        BYTE skewFlags;
        SHORT rowSkew, columnSkew;
        double factor;
        BYTE layoutFlags;
        WORD left, right;
        SHORT shift, shift2;
        double vertical = 1.0;    // the table's vertical factor, tan(90 - row angle)
    };
    const ROW rows[] = {
        {"row cell leaning right", 0x08, 45, 0, 1.0, 0, 2100, 3900, 500, 300},
        {"row cell on the right's side leans alike", 0x10, 45, 30, 1.0, 0, 2100, 3900, 500, 300},
        {"row cell leaning left", 0x08, -45, 0, 1.0, 0, 1300, 3100, -300, -500, -1.0},
        {"a shallower lean", 0x08, 30, 0, 1.0, 0, 1600 + 289, 3600 + 173, 289, 173, std::sqrt(3.0)},
        {"the row's squared first cell keeps its left side", 0x08 | 0x02, 45, 0, 1.0, 0, 1600, 3900, 0, 300},
        {"its squared last cell keeps its right side", 0x08 | 0x04, 45, 0, 1.0, 0, 2100, 3600, 500, 0},
        {"no row angle: no lean", 0x08, 0, 45, 1.0, 0, 1600, 3600, 0, 0},
        {"row cell, skewed text, cosine of a negative angle", 0x28, 0, -60, 1.0, 0, 1600, 3500, 100, 100},
        {"column cell, text side 0x04", 0x05, 0, 30, 0.5, 0, 1600, 3750, 150, 0},
        {"column cell, text side 0x02", 0x03, 0, 30, 0.5, 0, 1600, 3450, 150, 150},
        {"column cell, skewed text in the first row", 0x21, 0, 30, 0.5, 0, 1900, 3600, 2000, 0},
        {"a cell that is not skewed", 0x06, 0, 30, 0.5, 0, 11, 22, 7, 7},
        {"row-layout mode", 0x10, 0, 45, 1.0, kFmtLayoutWholeRows, 11, 22, 7, 7},
        {"no angle", 0x10, 0, 0, 1.0, 0, 11, 22, 7, 7},
    };
    OpenRow();
    FMTSTATE& f = g_fmt;
    f.iCellColumn = 1;
    f.tblCellSpan = 1;
    f.lineAscent = 150;
    f.lineDescent = 50;
    f.vPos = 1300;
    auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    pCell->topPage = 1000;
    DSPROW* pRow = static_cast<DSPROW*>(EngListSeek(List(kDspListRows), 0));
    pRow->topPage = 1000;
    pRow->heightPage = 800;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        pCell->skewFlags = r.skewFlags;
        pTable->rowSkew = r.rowSkew;
        pTable->columnSkew = r.columnSkew;
        pTable->horizontalSkewFactor = r.factor;
        pTable->verticalSkewFactor = r.vertical;
        f.tblLayoutFlags = r.layoutFlags;
        f.wLimitLeft = 11;
        f.wLimitRight = 22;
        f.lineRec.skewShift = f.lineRec.skewShift2 = 7;
        FmtPlaceSkewedCell(kFmtBreakCell);
        EXPECT_EQ(f.wLimitLeft, r.left);
        EXPECT_EQ(f.wLimitRight, r.right);
        EXPECT_EQ(f.lineRec.skewShift, r.shift);
        EXPECT_EQ(f.lineRec.skewShift2, r.shift2);
    }
    f.tblLayoutFlags = 0;
}

// A factor near a right angle would overflow the shift: it stays inside 16 bits and the limits
// keep at least a unit between them, for a skewed column's cell and for a leaning row's.
TEST_F(TableRows, AHugeSkewShiftIsClampedAndTheLimitsStayApart)
{
    OpenRow();
    FMTSTATE& f = g_fmt;
    f.iCellColumn = 1;
    f.tblCellSpan = 1;
    f.lineAscent = 200;
    f.vPos = 100;
    auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    pCell->skewFlags = 0x03;
    pCell->topPage = 0;
    pTable->columnSkew = 89;
    pTable->horizontalSkewFactor = 1e9;
    FmtPlaceSkewedCell(kFmtBreakCell);
    EXPECT_EQ(f.lineRec.skewShift, 32767);
    EXPECT_EQ(f.wLimitRight, 1601);

    // The line's foot on the row's: its left side leans past the right limit, which stays.
    pCell->skewFlags = 0x10;
    pTable->rowSkew = 89;
    pTable->verticalSkewFactor = 1e-9;
    FmtPlaceSkewedCell(kFmtBreakCell);
    EXPECT_EQ(f.lineRec.skewShift, 32767);
    EXPECT_EQ(f.lineRec.skewShift2, 0);
    EXPECT_EQ(f.wLimitRight, 3600);
    EXPECT_EQ(f.wLimitLeft, 3599);
}

}  // namespace
