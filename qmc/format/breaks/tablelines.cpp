// tablelines.cpp: the table, row and cell records a line of a table fills when it opens.
#include "format/breaks/tablerows.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "format/breaks/columns.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/borders.h"
#include "format/listrelease.h"
#include "platform/win/heap.h"
#include "tables/tbllayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr BYTE kTlHeaderCell = 0x80;       // FMTTABLESTATE::cellFlagByte: a header cell
constexpr BYTE kTlRowSkewFirst = 0x04;     // DSPROW::rowSkewFlags: the first row of a skewed table
constexpr BYTE kTlRowSkewLeft = 0x08;      // the skewed side: the left, else the right
constexpr BYTE kTlRowSkewRight = 0x10;
constexpr BYTE kTlCellSkewLeft = 0x08;     // DSPCELL::skewFlags: a skewed-row cell on the left's side
constexpr BYTE kTlCellSkewRight = 0x10;    // ... on the right's (the last column leans)
constexpr BYTE kTlGroupUnset = 0xFF;
constexpr WORD kTlLongestLink = 0xFFFF;     // lines a row link can span
constexpr WORD kTlColumnBreak = 0x02;       // the break flags' bit of a column break
constexpr UINT kTlBorderSlot = 1;           // FMTTABLESTATE::packetIds: the border style's packet
constexpr UINT kTlDefaultLineSlot = 2;      // ... the default line's packet
constexpr BYTE kTlOwnLineColour = 0x01;     // FMTTABLESTATE::tableFlags: tableBytes hold the lines' colour
// Skew flags of the table's layout record (TBLLAYOUT::skewFlags).
constexpr BYTE kTlSkewSquareFirst = 0x04;   // the skewed row's first column is drawn square
constexpr BYTE kTlSkewSquareLast = 0x08;    // ... and its last
constexpr BYTE kTlSkewLastColumn = 0x10;    // the skewed column is the last, else the first
constexpr BYTE kTlSkewJoined = 0x20;        // the skewed row and column meet in a joined corner

DWORD TlIndex(UINT iList)
{
    const DAMLIST& l = g_eng.doc.aLists[iList];
    return l.pCurrent != nullptr ? l.iCurrent : 0;
}

// Whether the open cell's margins or groups say anything: then it gets an attribute block.
bool TlCellHasAttributes(const CELLBORDERS& c)
{
    for (const WORD w : c.margins)
        if (w != 0)
            return true;
    if (c.marginFlags != 0)
        return true;
    for (const auto& g : c.groups)
        if (g[3] != kTlGroupUnset)
            return true;
    return false;
}

// A copy of src on the engine heap, or null (no block: the cell draws without one).
CELLBORDERS* TlCopyBlock(const CELLBORDERS& src)
{
    HANDLE hHeap = EngHeap();
    auto* p = hHeap != nullptr ? static_cast<CELLBORDERS*>(HeapAlloc(hHeap, 0, sizeof(CELLBORDERS))) : nullptr;
    if (p != nullptr)
        *p = src;
    return p;
}

// Where the line-style ids of a cell stand among its margins, and the line-flag bit of each side
// (the same bits as the display's kCbs* side bits).
struct TLSIDE {
    UINT iMargin;
    BYTE bSide;
    WORD CELLBORDERS::*pStyle;
};
constexpr TLSIDE kTlSides[4] = {
    {0, kCbsTop, &CELLBORDERS::styleTop},
    {1, kCbsLeft, &CELLBORDERS::styleLeft},
    {2, kCbsBottom, &CELLBORDERS::styleBottom},
    {3, kCbsRight, &CELLBORDERS::styleRight},
};
constexpr UINT kTlFillMargin = 4;             // CELLBORDERS::margins: the cell's fill style id
constexpr BYTE kTlLineDiagonals = kCbsFalling | kCbsRising;
constexpr UINT kTlShade = 3;                  // the shade byte of a colour group
constexpr BYTE kTlWebView = 0x01;             // FMTSTATE::bViewFlags

UINT TlColumn()
{
    return std::min<UINT>(UINT(std::max(g_fmt.iCellColumn, 0)), kFmtTableMaxColumns - 1);
}

}  // namespace

void FmtCellBlockForDisplay(CELLBORDERS* pBlock)
{
    CELLBORDERS& b = *pBlock;
    const BYTE bLines = b.marginFlags;
    b.sides = 0;
    for (const TLSIDE& s : kTlSides) {
        const WORD wId = b.margins[s.iMargin];
        b.*s.pStyle = wId;
        if (wId != 0 || (bLines & s.bSide) != 0)
            b.sides |= s.bSide;
    }
    b.diagonals = BYTE(bLines & kTlLineDiagonals);
    std::fill(std::begin(b.fillColor), std::end(b.fillColor), BYTE(0));
    if ((bLines & kCbLineNoFill) != 0 || (g_fmt.bViewFlags & kTlWebView) != 0)
        return;
    // The first fill colour draws the fill; the second stands in when only it is set.
    for (const auto& group : {b.groups[0], b.groups[1]}) {
        if (group[kTlShade] == kTlGroupUnset)
            continue;
        std::copy(group, group + 4, b.fillColor);
        b.sides |= kCbsFill;
        return;
    }
    // A fill style without colours of the cell's own draws in the style's foreground colour.
    const WORD wFill = b.margins[kTlFillMargin];
    if (wFill != 0 && g_fmtRowHooks.pfnFillStyleColour != nullptr && g_fmtRowHooks.pfnFillStyleColour(wFill, b.fillColor))
        b.sides |= kCbsFill;
}

namespace {

// The table's skew as its first line opens, from the layout record the definition (and the
// table's style) filled: the row angle and the factor the layout and the drawing lean its first
// row by, which column leans and whether its corner joins the row. The skewed first row is as
// deep as the skew made it; a table without a row skew keeps no depth (a row skew laid out later
// takes the line's). The column's angle is not taken into the record: the cells of a sloping
// column would fall by their width x tan(angle) into the rows beside and below them, for which
// the layout keeps no room (the skew offset it reserves is a line height's), so the column is
// laid out and drawn upright.
void TlTakeSkew(DSPTABLE& table)
{
    const TBLLAYOUT& r = g_tblLayout;
    table.rowSkew = SHORT(r.skewAngles[0]);
    table.verticalSkewFactor = table.rowSkew != 0 ? r.tanFirst : 1.0;
    table.skewFlags = BYTE(((r.skewFlags & kTlSkewLastColumn) != 0 ? kDtbSkewLastColumn : 0) |
                           ((r.skewFlags & kTlSkewJoined) != 0 ? kDtbSkewJoined : 0));
    table.skewDepth = table.rowSkew != 0 ? r.skewedRowHeight : 0;
}

// The skew bits of a new cell: a cell of the skewed row leans (its side of the table's skewed
// column), the first and the last of that row keeping their outer side upright when the skew
// squares them; a cell of the skewed column slopes. None outside row-layout mode's ordinary
// tables: the whole-row layout draws no skew.
BYTE TlCellSkew(const DSPTABLE& table, bool bSkewedColumn)
{
    const FMTSTATE& f = g_fmt;
    if ((f.tblLayoutFlags & kFmtLayoutWholeRows) != 0)
        return 0;
    BYTE b = 0;
    if (table.columnSkew != 0 && bSkewedColumn)
        b |= kDceSkewColumn;
    if (table.rowSkew != 0 && f.iCellRow == 0) {
        b |= (table.skewFlags & kDtbSkewLastColumn) != 0 ? kTlCellSkewRight : kTlCellSkewLeft;
        const BYTE bSquare = g_tblLayout.skewFlags;
        if ((bSquare & kTlSkewSquareFirst) != 0 && TlColumn() == 0)
            b |= kDceTextSide;
        if ((bSquare & kTlSkewSquareLast) != 0 &&
            FmtCellReachesLastColumn(int(TlColumn()), f.tblCellSpan & BYTE(~kFmtSpanFlag)))
            b |= kDceTextSideRight;
    }
    return b;
}

// A new cell: its record from the running state.
void TlNewCell(DSPCELL& cell, DSPROW* pRow, DSPTABLE& table, WORD wLeft, WORD wWidth)
{
    FMTSTATE& f = g_fmt;
    const FMTTABLESTATE& t = g_fmtTbl;
    EngHeapFree(cell.borders);   // a record formatted again drops its old block
    cell = DSPCELL{};
    cell.table = TlIndex(kDspListTables);
    cell.column = WORD(TlColumn());
    cell.firstLine = TlIndex(kDspListLines);
    cell.left = SHORT(wLeft);
    cell.right = SHORT(wLeft + wWidth);
    cell.width = wWidth;
    cell.height = 0xFFFF;
    cell.topNormal = SHORT(f.vPos2);
    cell.topPage = SHORT(f.vPos);
    cell.bottomNormal = cell.topNormal;
    cell.bottomPage = cell.topPage;
    cell.heightNormal = WORD(f.lineRec.heightNormal);
    cell.heightPage = WORD(f.lineRec.heightPage);
    cell.optionByte = t.cellFlagByte;
    cell.firstColumn = BYTE(TlColumn());
    cell.columnSpan = f.tblCellSpan;
    cell.rowSpan = f.tblRowSpan;
    cell.rowsAbove = BYTE(std::max(int(f.tblRowSpan & ~kFmtSpanFlag) - 1, 0));
    if ((f.tblRowSpan & ~kFmtSpanFlag) > 1 && pRow != nullptr)
        pRow->rowFlags |= kDrwSpanned;
    // The skewed column's cells start below the slant.
    const bool bSkewedColumn = (table.skewFlags & kDtbSkewLastColumn) != 0
                                   ? FmtCellReachesLastColumn(int(TlColumn()), f.tblCellSpan & BYTE(~kFmtSpanFlag))
                                   : TlColumn() == 0;
    if (table.columnSkew != 0 && bSkewedColumn)
        cell.recordedHeight = SHORT(-SHORT(table.skewOffset));
    cell.skewFlags = TlCellSkew(table, bSkewedColumn);
    if ((t.cellFlagByte & kTlHeaderCell) != 0 && (t.headerByte & kFmtTblHeaderRow) == 0)
        cell.cellFlags |= kDceHeader;
    if (!t.formula.empty() && t.formula[0] != kFmtFormulaNumber)
        cell.cellFlags |= kDceColumnLayout;
    if (TlCellHasAttributes(t.cell)) {
        cell.borders = TlCopyBlock(t.cell);
        if (cell.borders != nullptr) {
            FmtCellBlockForDisplay(cell.borders);
            table.tableOptions |= kDtbOptAttrBlocks;
        }
    }
}

// A cell continued from an earlier page: a copy of its column's first record with the rows
// passed taken off its span and its own attribute block.
void TlContinuedCell(DSPCELL& cell, DSPROW* pRow, WORD wLeft)
{
    FMTSTATE& f = g_fmt;
    const FMTTBLCOLUMN& col = g_fmtTbl.columns[TlColumn()];
    DAMLIST& cells = g_eng.doc.aLists[kDspListCells];
    const DWORD iHere = cells.iCurrent;
    if (col.firstCell == iHere)
        return;
    DSPCELL first{};
    if (!DAMcopy(&cells, col.firstCell, &first))
        return;
    EngHeapFree(cell.borders);
    cell = first;
    cell.borders = first.borders != nullptr ? TlCopyBlock(*first.borders) : nullptr;
    // The column's entry holds the row after the last one the cell spans.
    const int iSpan = first.rowSpan & ~kFmtSpanFlag;
    const int iPassed = std::max(f.iCellRow, 0) - (int(col.rowStart) - iSpan);
    const int iLeft = std::max(iSpan - iPassed, 1);
    cell.rowSpan = BYTE((first.rowSpan & kFmtSpanFlag) | iLeft);
    if (pRow != nullptr)
        pRow->rowFlags |= kDrwSpanned;
    if (first.firstLine < TlIndex(kDspListLines) || first.left != SHORT(wLeft)) {
        cell.cellFlags |= kDceContinued;
        cell.topNormal = SHORT(f.vPos2);
        cell.topPage = SHORT(f.vPos);
    }
}

// The extra depth a line takes below a column or page end inside columns with a border spacing:
// the column border's top inset.
WORD TlExtraDepth(WORD wFlags)
{
    const FMTSTATE& f = g_fmt;
    if (f.iColumn == 0 || (f.paraBorderState & kFmtBorderSpacing) == 0
        || (wFlags & (kFmtBreakColumn | kFmtBreakPage)) == 0)
        return 0;
    FMTBORDERINSETS ins{};
    FmtBorderInsetValues(&ins);
    return ins.spacing;
}

// The table's default line style and its outer border, loaded from its definition's line packet
// and border style packet as the table's first row opens (a table laid out again from its start
// takes changed ones); none for packet 0 ("no line", "no border"). The record owns them: the next
// load and the list release free them.
void TlLoadDefaultLine(DSPTABLE& table)
{
    FmtReleaseTableLines(&table);
    const WORD wPacket = g_fmtTbl.packetIds[kTlDefaultLineSlot];
    if (wPacket != 0 && g_fmtRowHooks.pfnLoadLineStyle != nullptr)
        table.defaultStyle = g_fmtRowHooks.pfnLoadLineStyle(wPacket);
    const WORD wBorder = g_fmtTbl.packetIds[kTlBorderSlot];
    if (wBorder != 0 && g_fmtRowHooks.pfnLoadTableBorder != nullptr)
        table.borders = g_fmtRowHooks.pfnLoadTableBorder(wBorder);
    // The border's bottom side lies below the table's last row: the table's end keeps its room.
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table.borders);
    table.tableDepth = pSettings != nullptr ? pSettings->outerBottom : 0;
    // The colour the definition gives the lines between cells.
    const FMTTABLESTATE& t = g_fmtTbl;
    const bool fOwnColour = (t.tableFlags & kTlOwnLineColour) != 0;
    table.tableOptions = fOwnColour ? BYTE(table.tableOptions | kDtbOptOwnLineColour)
                                    : BYTE(table.tableOptions & ~kDtbOptOwnLineColour);
    std::copy(t.tableBytes.begin(), t.tableBytes.end(), table.lineColour);
}

// A row's first line: the row record from the running state and the list indexes; its tops lie
// wExtra below vPos2/vPos.
void TlRowStart(DSPROW& row, DSPTABLE& table, WORD wCellLeft, WORD wExtra)
{
    FMTSTATE& f = g_fmt;
    const DWORD iRow = TlIndex(kDspListRows);
    if (f.iCellRow == 0) {
        table.rowLink = -1;
        table.rowCount = 0;
        table.skewOffset = 0;
        TlLoadDefaultLine(table);
        if (table.columnSkew != 0 && table.horizontalSkewFactor != 0.0) {
            const WORD wHeight = WORD(std::max<SHORT>(f.lineRec.heightPage, 0));
            table.skewOffset = WORD(std::abs(int(FmtSkewClamp(wHeight * table.horizontalSkewFactor))));
        }
    }
    // The table's style as its cells will take it (FmtApplyTableStyle at each cell start) and its
    // alternating fills as the page display draws them, asked at every row: rows laid out again
    // after the table's style changed take the new one.
    table.styleData = nullptr;
    table.styleSize = 0;
    if (g_fmtRowHooks.pfnTableStyleData != nullptr) {
        const BYTE* pData = nullptr;
        DWORD cbData = 0;
        if (g_fmtRowHooks.pfnTableStyleData(&pData, &cbData)) {
            table.styleData = pData;
            table.styleSize = cbData;
        }
    }
    table.altFill = DSPALTFILL{};
    if (g_fmtRowHooks.pfnTableAltFill != nullptr)
        (void)g_fmtRowHooks.pfnTableAltFill(&table.altFill);
    f.rowMaxPage = FmtPageIndex();
    row.page = FmtPageIndex();
    g_fmtTbl.rowStartLists = {TlIndex(kDspListColSets), TlIndex(kDspListColGaps), TlIndex(kDspListColumns),
                              TlIndex(kDspListRowPos)};
    row.columnSetIndex = g_fmtTbl.rowStartLists[0];
    row.gapIndex = g_fmtTbl.rowStartLists[1];
    row.columnIndex = g_fmtTbl.rowStartLists[2];
    row.placement = g_fmtTbl.rowStartLists[3];
    row.list22Index = TlIndex(kDspListKeptRows);
    // The table's place among the tables of its page: the page's start state holds the table
    // list's position when the page began.
    const DSPPAGE* pPage = FmtCurrentPage();
    const DWORD iFirstTable = pPage != nullptr ? pPage->startState.word[kLsTable] : 0;
    const DWORD iTable = TlIndex(kDspListTables);
    row.tableOnPage = BYTE(std::min<DWORD>(iTable > iFirstTable ? iTable - iFirstTable : 0, 0xFF));
    row.rowSkewFlags = 0;
    if (f.iCellRow == 0 && table.rowSkew != 0)
        row.rowSkewFlags |= kTlRowSkewFirst;
    if (table.rowSkew != 0 || table.columnSkew != 0)
        row.rowSkewFlags |= (table.skewFlags & kDtbSkewLastColumn) != 0 ? kTlRowSkewRight : kTlRowSkewLeft;
    row.firstCell = TlIndex(kDspListCells);
    const bool bSkewedFirst = f.iCellRow == 0 && table.rowSkew != 0 && table.skewDepth != 0;
    row.heightNormal = bSkewedFirst ? table.skewDepth : WORD(std::max<SHORT>(f.lineRec.heightNormal, 0));
    row.heightPage = bSkewedFirst ? table.skewDepth : WORD(std::max<SHORT>(f.lineRec.heightPage, 0));
    row.topNormal = SHORT(f.vPos2 + wExtra);
    row.topPage = SHORT(f.vPos + wExtra);
    row.offset = wCellLeft;
    row.spaceAbove = f.rowSpaceAbove;
    row.spaceBelow = f.rowSpaceBelow;
    // A fixed or at-least height the row's items gave already holds from its first line on.
    FmtApplyRowHeightKind(row);
    WORD wLast = 0, wLastWidth = 0;
    FmtCellColumnEdges(std::max<UINT>(FmtTableCellCount(), 1) - 1, &wLast, &wLastWidth);
    row.rightEnd = WORD(wLast + wLastWidth);
    // The header rows: the first row of such a table marks where they stand; a later row on the
    // same page keeps its distance in lines from them.
    if ((f.tblRowFlags & kFmtRowHeader) == 0)
        return;
    if (f.iCellRow == 0) {
        table.tableFirstLine = TlIndex(kDspListLines);
        table.rowListIndex = iRow;
        table.tablePage = FmtPageIndex();
        return;
    }
    const DWORD cLines = TlIndex(kDspListLines) - table.tableFirstLine;
    if (table.tablePage == FmtPageIndex() && cLines < kTlLongestLink)
        table.rowLink = SHORT(cLines);
    else
        table.rowLink = -1;
}

}  // namespace

void FmtLoadTableLines()
{
    if (DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr)
        TlLoadDefaultLine(*pTable);
}

void FmtCellRetakeBlock()
{
    DSPTABLE* pTable = FmtCurrentTable();
    DSPCELL* pCell = FmtCurrentCell();
    if (pTable == nullptr || pCell == nullptr || (g_fmt.lineRec.kindFlags & kDlCellFirst) == 0 ||
        pCell->firstLine != TlIndex(kDspListLines))
        return;
    EngHeapFree(pCell->borders);
    pCell->borders = nullptr;
    if (!TlCellHasAttributes(g_fmtTbl.cell))
        return;
    pCell->borders = TlCopyBlock(g_fmtTbl.cell);
    if (pCell->borders != nullptr) {
        FmtCellBlockForDisplay(pCell->borders);
        pTable->tableOptions |= kDtbOptAttrBlocks;
    }
}

void FmtTableLineRecords(WORD wFlags)
{
    FMTSTATE& f = g_fmt;
    DSPTABLE* pTable = FmtCurrentTable();
    DSPCELL* pCell = FmtCurrentCell();
    if (pTable == nullptr || pCell == nullptr)
        return;
    DSPLINE& r = f.lineRec;
    DSPROW* pRow = FmtCurrentRow();
    r.kindFlags |= kDlTableLine;
    WORD wLeft = 0, wWidth = 0;
    // The table's skew holds for all its cells: it is taken as the first one opens.
    if ((wFlags & kFmtBreakCell) != 0 && f.iCellColumn == 0 && f.iCellRow == 0 && (f.tblRowSpan & kFmtSpanFlag) == 0)
        TlTakeSkew(*pTable);
    if ((wFlags & kFmtBreakCell) != 0) {
        FmtCellEdges(&wLeft, &wWidth);
        if ((f.tblRowSpan & kFmtSpanFlag) == 0) {
            r.kindFlags |= kDlCellFirst;
            TlNewCell(*pCell, pRow, *pTable, wLeft, wWidth);
        } else {
            TlContinuedCell(*pCell, pRow, wLeft);
        }
    }
    if ((wFlags & kFmtBreakRow) != 0 && pRow != nullptr) {
        r.kindFlags |= kDlRowFirst;
        const WORD wExtra = TlExtraDepth(wFlags);
        TlRowStart(*pRow, *pTable, wLeft, wExtra);
        // After a column end, or in a table whose cells have attribute blocks, the cell starts
        // below the inset as well.
        if ((wFlags & kTlColumnBreak) != 0 || (pTable->tableOptions & kDtbOptAttrBlocks) != 0) {
            pCell->topNormal = SHORT(pCell->topNormal + wExtra);
            pCell->topPage = SHORT(pCell->topPage + wExtra);
            pCell->bottomNormal = SHORT(pCell->bottomNormal + wExtra);
            pCell->bottomPage = SHORT(pCell->bottomPage + wExtra);
        }
        // A row that must stay whole is placed as one, from where its first line stands now: a
        // placement an earlier layout of the row made (before the row was moved on to the next
        // page or column) is the row's no more.
        pRow->rowFlags &= BYTE(~kDrwKept);
        if (FmtRowHolds() || (pRow->rowFlags & kDrwSpanned) != 0)
            (void)FmtKeepRowPlacement();
    }
    if ((wFlags & kFmtBreakCell) != 0 && f.iCellColumn == 0 && f.iCellRow == 0) {
        r.kindFlags |= kDlTableMarker;
        pTable->firstRow = TlIndex(kDspListRows);
        pTable->firstCell = TlIndex(kDspListCells);
        // The columns the definition's column codes gave: the display closes the cell of the
        // last column with the table's right side.
        pTable->columnCount = WORD(FmtTableCellCount());
        pTable->tableOptions &= BYTE(~kDtbOptHeaderRows);
    }
    // Each line of a leaning cell keeps inside the cell's sides where they stand over it.
    if ((pCell->skewFlags & kDceSkewRow) != 0 && (pCell->skewFlags & kDceRotated) == 0)
        FmtPlaceSkewedCell(wFlags);
    FmtKeptRowLineAfterEnd(wFlags);
}
