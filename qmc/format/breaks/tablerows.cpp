// tablerows.cpp: the table state, the cell edges and limits, the transitions at a cell end, a row
// end and the table end, the table's offset and the skew of a skewed table's rows.
#include "format/breaks/tablerows.h"

#include "display/lines/cellskew.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/rowpart.h"
#include "display/lines/dsptables.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/columns.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/justify.h"
#include "format/interp/codeview.h"
#include "format/state/cursor.h"
#include "format/state/linewalk.h"
#include "format/state/restore.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblcolumn.h"
#include "tables/tbllayout.h"

#include <algorithm>
#include <cmath>

FMTTABLESTATE g_fmtTbl;

namespace {

inline constexpr WORD kTrRowSpaceAbove = 100;      // a row's spacing above and below its lines
inline constexpr WORD kTrRowSpaceBelow = 48;
// The row spacing of row-layout mode over the table's border widths, and where those widths stand
// in the table state's web words.
inline constexpr WORD kTrLayoutSpaceAbove = 50;
inline constexpr WORD kTrLayoutSpaceBelow = 24;
inline constexpr size_t kTrWebTableBorder = 0;
inline constexpr size_t kTrWebCellBorder = 1;
inline constexpr WORD kTrSkewDepthExtra = 148;     // added to the line height of a skewed row
inline constexpr LONG kTrHalvingViewUnit = 20;     // a view of this unit word halves the offset
inline constexpr BYTE kTrCellSkewText = 0x20;      // DSPCELL::skewFlags
inline constexpr BYTE kTrAlignRight = 1;           // table alignments
inline constexpr BYTE kTrAlignCenter = 2;
inline constexpr BYTE kTrAlignFull = 3;
inline constexpr BYTE kTrAlignAbsolute = 4;
inline constexpr UINT kTrCellIds = 5;           // ids a cell code carries into the margins
inline constexpr double kTrDegree = 0.017453292519943295;
inline constexpr BYTE kTrCellOwnAttrs = 0x01;      // FMTTABLESTATE::cellAttrFlags: the item gave a word
inline constexpr WORD kTrWebAttrMask = 0x777F;     // no outline, double underline or small caps
inline constexpr BYTE kTrRowSkewFirst = 0x04;      // DSPROW::rowSkewFlags: a skewed table's first row
inline constexpr BYTE kTrRowKindMask = 0xE0;       // the row-state byte's height kind
inline constexpr BYTE kTrRowKindAtLeast = 0x40;    // the automatic kind 3: at least the stored height


bool TrRowLayout()
{
    return (g_fmt.tblLayoutFlags & kFmtLayoutWholeRows) != 0;
}

// The first row of a table whose header repeats, outside row-layout mode: it stays whole.
bool TrRepeatedHeaderRow()
{
    const DSPTABLE* pTable = FmtCurrentTable();
    return !TrRowLayout() && g_fmt.iCellRow == 0 && pTable != nullptr && pTable->headerRepeat != 0;
}

bool TrWebView()
{
    return (g_fmt.bViewFlags & 0x01) != 0;
}

// Whether a column of the current table has a width kind (relative, percentage or another).
bool TrColumnsHaveWidthKinds()
{
    const UINT c = FmtTableCellCount();
    for (UINT i = 0; i < c; ++i) {
        if ((g_fmtTbl.columnDefs[i].widthFlags & kTblWidthKindMask) != 0)
            return true;
    }
    return false;
}

WORD TrLineHeight()
{
    return WORD(g_fmt.lineAscent + g_fmt.lineDescent);
}

void TrAddToVPos(WORD w)
{
    g_fmt.vPos = WORD(g_fmt.vPos + w);
    g_fmt.vPos2 = WORD(g_fmt.vPos2 + w);
}

}  // namespace

void FmtTableStateReset()
{
    g_fmtTbl = FMTTABLESTATE{};
}

void FmtCellStateReset()
{
    FMTTABLESTATE& t = g_fmtTbl;
    t.cellJust = t.paraJust;
    g_fmt.justifyKind = t.paraJust;
    t.cellAttrFlags = 0;
    t.shading = 0;
    t.attrWord = 0;
    t.cellWord = 0;
    t.cellFlagByte = 0;
    t.cellWidthByte = 0;
    t.cellWord2 = 0;
    t.formula.clear();
    t.numberFormat = {};
    t.heldValue = false;
    t.cell = FMTTABLESTATE{}.cell;
    t.cellSetFlags = 0;
    t.cellChanged = 0;
    // The ended cell's attributes leave the text: the new cell's items and style give its own.
    (void)FmtSyncAttrWord();
}

WORD FmtCellTextAttrs()
{
    if (!FmtCursorInTable() || g_fmt.iCellColumn < 0)
        return 0;
    const FMTTABLESTATE& t = g_fmtTbl;
    // The cell's format item's word, even 0, when the item gives one.
    if ((t.cellAttrFlags & kTrCellOwnAttrs) != 0)
        return t.attrWord;
    // Else its column's; a web page leaves out what it cannot show.
    const UINT iColumn = std::min<UINT>(UINT(g_fmt.iCellColumn), kFmtTableMaxColumns - 1);
    WORD wColumn = t.columnDefs[iColumn].attr;
    if (TrWebView())
        wColumn &= kTrWebAttrMask;
    if (wColumn != 0)
        return wColumn;
    // Else the one its table style gave (FmtApplyTableStyle), or none.
    return t.attrWord;
}

bool FmtCellOwnAttrs()
{
    return FmtCursorInTable() && g_fmt.iCellColumn >= 0 && (g_fmtTbl.cellAttrFlags & kTrCellOwnAttrs) != 0;
}

UINT FmtTableCellCount()
{
    return UINT(std::clamp(g_fmt.cTableColumns, 0, int(kFmtTableMaxColumns)));
}

bool FmtCellReachesLastColumn(int iColumn, UINT cSpan)
{
    const UINT cCells = FmtTableCellCount();
    return cCells != 0 && iColumn >= 0 && UINT(iColumn) + std::max<UINT>(cSpan, 1) >= cCells;
}

bool FmtCellJustDefault()
{
    const FMTTABLESTATE& t = g_fmtTbl;
    return t.cellJust == t.paraJust && g_fmt.justifyKind == t.paraJust;
}

DSPTABLE* FmtCurrentTable()
{
    if (!FmtCursorInTable())
        return nullptr;
    return reinterpret_cast<DSPTABLE*>(g_eng.doc.aLists[kDspListTables].pCurrent);
}

DSPCELL* FmtCurrentCell()
{
    if (!FmtCursorInTable() || g_fmt.iCellColumn < 0)
        return nullptr;
    return reinterpret_cast<DSPCELL*>(g_eng.doc.aLists[kDspListCells].pCurrent);
}

void FmtCellColumnEdges(UINT iColumn, WORD* pwLeft, WORD* pwWidth)
{
    if (iColumn > kFmtTableMaxColumns)
        iColumn = 0;
    iColumn = std::min<UINT>(iColumn, kFmtTableMaxColumns - 1);
    const DSPTABLE* pTable = FmtCurrentTable();
    // The column's left limit: that of the current text column, or without columns the page
    // body's (the one column is the page's text area; colLimitLeft is kept only with columns).
    const WORD wColumnLeft = g_fmt.iColumn != 0 ? g_fmt.colLimitLeft : g_fmt.pageBodyLeft;
    WORD wLeft = WORD((pTable != nullptr ? pTable->tableLeft : 0) + wColumnLeft);
    for (UINT i = 0; i < iColumn; ++i)
        wLeft = WORD(wLeft + g_fmtTbl.columnDefs[i].width);
    *pwLeft = wLeft;
    *pwWidth = g_fmtTbl.columnDefs[iColumn].width;
}

LONG FmtTableLeftEdge()
{
    WORD wLeft = 0, wWidth = 0;
    FmtCellColumnEdges(0, &wLeft, &wWidth);
    return wLeft;
}

void FmtCellEdges(WORD* pwLeft, WORD* pwWidth)
{
    const UINT iCell = g_fmt.iCellColumn < 0 ? 0 : UINT(g_fmt.iCellColumn);
    FmtCellColumnEdges(iCell, pwLeft, pwWidth);
    const UINT cSpan = g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag);
    WORD wWidth = *pwWidth;
    for (UINT i = 1; i < cSpan && iCell + i < kFmtTableMaxColumns; ++i)
        wWidth = WORD(wWidth + g_fmtTbl.columnDefs[iCell + i].width);
    *pwWidth = wWidth;
}

void FmtCellLimits(WORD* pwLeft, WORD* pwRight)
{
    if (!FmtCursorInTable() || g_fmt.iCellColumn < 0 || (g_eng.doc.bTableState & kEngTableEngineLayout) != 0)
        return;
    WORD wLeft = 0, wWidth = 0;
    FmtCellEdges(&wLeft, &wWidth);
    const UINT iCell = std::min<UINT>(UINT(g_fmt.iCellColumn), kFmtTableMaxColumns - 1);
    const FMTTBLCOLDEF& def = g_fmtTbl.columnDefs[iCell];
    // The table's outer border stands inside its edge: the first column's text starts past its
    // left side, the last column's ends before its right side.
    UINT cLeft = def.gapLeft, cRight = def.gapRight;
    const DSPTABLE* pTable = FmtCurrentTable();
    if (const auto* pBorder = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr) {
        if (iCell == 0)
            cLeft += pBorder->outerLeft;
        if (FmtCellReachesLastColumn(int(iCell), g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag)))
            cRight += pBorder->outerRight;
    }
    // A cell narrower than its gaps keeps its edges: its text would have no room at all.
    if (wWidth > cLeft + cRight) {
        *pwLeft = WORD(wLeft + cLeft);
        *pwRight = WORD(wLeft + wWidth - cRight);
        return;
    }
    *pwLeft = wLeft;
    *pwRight = WORD(wLeft + wWidth);
}

void FmtCellIdsFromCode()
{
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v) || !v.fWhole)
        return;
    VARCODEVIEW code{};
    if (!EngVarCodeParse(v.pCode, v.cbSize, &code))
        return;
    WORD* pMargins = g_fmtTbl.cell.margins;
    const UINT n = std::min<UINT>(code.nIds, kTrCellIds);
    for (UINT i = 0; i < kTrCellIds; ++i)
        pMargins[i] = i < n ? WdsGetU16(code.pIds + 2 * i) : 0;
}

int FmtCellSkewFactor(double* pdFactor)
{
    const DSPCELL* pCell = FmtCurrentCell();
    const DSPTABLE* pTable = FmtCurrentTable();
    if (pCell == nullptr || pTable == nullptr || (pCell->skewFlags & kTrCellSkewText) == 0)
        return 0;
    *pdFactor = (pCell->skewFlags & kDceSkewColumn) != 0 ? pTable->verticalSkewFactor
                                                         : pTable->horizontalSkewFactor;
    return 1;
}

void FmtCellTransition(bool bRowEnd)
{
    FMTSTATE& f = g_fmt;
    const UINT iCell = f.iCellColumn < 0 ? 0 : std::min<UINT>(UINT(f.iCellColumn), kFmtTableMaxColumns - 1);
    // A cell that spans rows is found again from its column when the rows below it are laid out.
    const BYTE cRowSpan = f.tblRowSpan & BYTE(~kFmtSpanFlag);
    if (cRowSpan > 1) {
        g_fmtTbl.columns[iCell].firstCell = g_eng.doc.aLists[kDspListCells].iCurrent;
        g_fmtTbl.columns[iCell].rowStart = DWORD(std::max(f.iCellRow, 0)) + cRowSpan;
    }
    DSPROW* pRow = FmtCurrentRow();
    if (pRow == nullptr)
        return;
    FmtListAdvance(kDspListCells);
    // The cells recorded in the row: those from its first cell up to this one. The row's cells
    // laid out further on keep their count until the row's end passes (a row laid out again from
    // its start keeps the cells after the insertion point, which the display draws); the row's
    // last cell end counts them exactly.
    const DWORD iNext = g_eng.doc.aLists[kDspListCells].iCurrent;
    const DWORD cSoFar = std::min<DWORD>(iNext > pRow->firstCell ? iNext - pRow->firstCell : 0, 0xFF);
    pRow->cellCount = BYTE(bRowEnd ? cSoFar : std::max<DWORD>(cSoFar, pRow->cellCount));
    if ((pRow->rowFlags & kDrwKept) != 0) {
        // The next cell goes back to the row's top (the page and column cursors: see there).
        FmtRowPlacementAtCell(bRowEnd);
        return;
    }
    // The row record is packed: its fields are read as values, never bound by reference.
    f.rowMaxPage = std::max(f.rowMaxPage, WORD(pRow->page));
    f.rowMaxColumn = std::max(f.rowMaxColumn, DWORD(pRow->columnIndex));
    // The next cell starts at the top of the row's part on the current page: the row's top on the
    // page it starts on (a row that must stay whole and is not kept was anchored as an ordinary
    // row, which stayed in its first placement, as the kept row's cells did). A row that may span
    // pages and whose cell ran on over a page end goes on there: its lines are in page order, so
    // the next cell begins at the top of the row's part on that page.
    if (!bRowEnd) {
        DSPROWPART part{};
        if (FmtPageIndex() != pRow->page && FmtRowPartHere(*pRow, &part)) {
            f.vPos2 = WORD(part.topNormal);
            f.vPos = WORD(part.topPage);
        } else {
            f.vPos2 = WORD(pRow->topNormal);
            f.vPos = WORD(pRow->topPage);
        }
        FmtUpdateAbsTop();
    }
}

void FmtRowTransition()
{
    FMTSTATE& f = g_fmt;
    if (DSPROW* pRow = FmtCurrentRow(); pRow != nullptr) {
        const auto* pPos = static_cast<const DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent));
        if ((pRow->rowFlags & kDrwKept) != 0 && pPos != nullptr) {
            // A kept row ends at the bottom of its last placement; the next kept row takes the
            // next one.
            f.vPos2 = pPos->bottomNormal;
            f.vPos = pPos->bottomPage;
            (void)FmtListAdvance(kDspListRowPos);
        } else if (DSPROWPART part{}; FmtPageIndex() != pRow->page && FmtRowPartHere(*pRow, &part)) {
            // A row that ran on over a page end ends below its deepest line on this page.
            f.vPos2 = WORD(part.bottomNormal + FmtRowSpacing());
            f.vPos = WORD(part.bottomPage + FmtRowSpacing());
        } else if (FmtRowHolds() || FmtPageIndex() == pRow->page) {
            // A row that must stay whole and is not kept was anchored as an ordinary row at its
            // end (FmtCellEndBookkeeping): it ends its heights below its top, however its end was
            // reached (laid out, or passed as it was stored). So does a row on the page it
            // starts on, whose cells all start at its top.
            f.vPos2 = WORD(pRow->topNormal + pRow->heightNormal);
            f.vPos = WORD(pRow->topPage + pRow->heightPage);
        } else {
            f.vPos2 = WORD(f.vPos2 + pRow->heightNormal);
            f.vPos = WORD(f.vPos + pRow->heightPage);
        }
        FmtUpdateAbsTop();
        // The next row starts with no cell recorded, unless it is the row laid out there before,
        // entered again at its first cell: its cells stay counted until its own cell ends count
        // them again.
        auto* pNext = static_cast<DSPROW*>(FmtListAdvance(kDspListRows));
        if (pNext->firstCell != g_eng.doc.aLists[kDspListCells].iCurrent)
            pNext->cellCount = 0;
    }
    ++f.iCellRow;
    f.tblRowSpan = 1;              // a row of its own: the span's neutral value
    if (const DSPTABLE* pTable = FmtCurrentTable(); TrRepeatedHeaderRow())
        f.tblRowSpan = BYTE(pTable->headerCount);
    FmtResetRowState();
}

namespace {

// The room the table's border takes above its first row (its top side's width): the first row's
// lines stand below it. 0 for a table without a border.
WORD TrBorderTop()
{
    constexpr UINT kBorderSlot = 1;   // FMTTABLESTATE::packetIds: the border style's packet
    const WORD wBorder = g_fmtTbl.packetIds[kBorderSlot];
    if (wBorder == 0 || g_fmtRowHooks.pfnLoadTableBorder == nullptr || g_fmtRowHooks.pfnFreeTableBorder == nullptr)
        return 0;
    void* p = g_fmtRowHooks.pfnLoadTableBorder(wBorder);
    if (p == nullptr)
        return 0;
    const WORD wTop = static_cast<const BORDERSETTINGS*>(p)->outerTop;
    g_fmtRowHooks.pfnFreeTableBorder(p);
    return wTop;
}

}  // namespace

void FmtResetRowState()
{
    FMTSTATE& f = g_fmt;
    // The row's own state comes from its start code's item 0x80, applied after the transition; a
    // row without one has none (a fixed height or kind of the row before does not carry over).
    FmtTakeRowFlags(0);
    g_fmtTbl.rowState = 0;
    g_fmtTbl.rowWord = 0;
    g_fmtTbl.rowOffset = 0;
    f.rowSpaceAbove = WORD(kTrRowSpaceAbove + (f.iCellRow == 0 ? TrBorderTop() : 0));
    f.rowSpaceBelow = kTrRowSpaceBelow;
}

void FmtRowBeginsPagePart()
{
    FMTSTATE& f = g_fmt;
    if (f.iCellRow > 0 && f.rowSpaceAbove == kTrRowSpaceAbove)
        f.rowSpaceAbove = WORD(f.rowSpaceAbove + TrBorderTop());
}

void FmtRowEndsPagePart()
{
    DSPROW* pRow = FmtCurrentRow();
    const DSPTABLE* pTable = FmtCurrentTable();
    const auto* pBorder = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr;
    if (pRow == nullptr || pBorder == nullptr || (pRow->rowFlags & kDrwKept) != 0)
        return;
    pRow->heightPage = WORD(pRow->heightPage + pBorder->outerBottom);
    pRow->heightNormal = WORD(pRow->heightNormal + pBorder->outerBottom);
}

void FmtApplyRowHeightKind(DSPROW& row)
{
    const FMTTABLESTATE& t = g_fmtTbl;
    row.heightKind = 0;
    const WORD wHeight = t.rowWord;
    if (wHeight == 0 || (row.rowSkewFlags & kTrRowSkewFirst) != 0)
        return;
    const BYTE bFixed = BYTE(t.rowState & (kFmtRowWhole | kFmtRowHeightGives));
    if (bFixed == kFmtRowWhole) {
        row.heightNormal = wHeight;
        row.heightPage = wHeight;
        row.heightKind = kDrhFixed;
        return;
    }
    if (bFixed == (kFmtRowWhole | kFmtRowHeightGives) || (t.rowState & kTrRowKindMask) == kTrRowKindAtLeast) {
        row.heightNormal = std::max(WORD(row.heightNormal), wHeight);
        row.heightPage = std::max(WORD(row.heightPage), wHeight);
    }
}

namespace {

// The height the open row's own kind asks for (fixed or at least); 0 when its lines give it.
WORD TrRowOwnHeight()
{
    const FMTTABLESTATE& t = g_fmtTbl;
    if ((t.rowState & kFmtRowWhole) != 0 || (t.rowState & kTrRowKindMask) == kTrRowKindAtLeast)
        return t.rowWord;
    return 0;
}

}  // namespace

LONG FmtRowOwnBottom()
{
    if (!FmtCursorInTable())
        return 0;
    const DSPROW* pRow = FmtCurrentRow();
    const WORD wHeight = TrRowOwnHeight();
    if (pRow == nullptr || wHeight == 0 || pRow->page != FmtPageIndex() || (pRow->rowSkewFlags & kTrRowSkewFirst) != 0)
        return 0;
    return LONG(pRow->topPage) + wHeight;
}

void FmtTakeRowFlags(BYTE bRowState)
{
    g_fmt.tblRowFlags = TrRepeatedHeaderRow() ? BYTE(bRowState | kFmtRowWhole) : bRowState;
}

void FmtSkewOffsetAtBreak()
{
    if (g_fmt.lTablePos == kFmtTablePosUnset || TrRowLayout())
        return;
    const DSPTABLE* pTable = FmtCurrentTable();
    if (pTable != nullptr && pTable->columnSkew < 0 && pTable->rowLink == -1)
        TrAddToVPos(pTable->skewOffset);
}

void FmtRowLayoutSpacing()
{
    FMTSTATE& f = g_fmt;
    const FMTTABLESTATE& t = g_fmtTbl;
    const LONG lBorder = EngCallHook(g_engHooks.pfnMulViewUnit, LONG(t.webWords[kTrWebTableBorder]),
                                     LONG(t.webWords[kTrWebTableBorder]));
    const LONG lBase = lBorder == 0 ? 0
                                    : EngCallHook(g_engHooks.pfnMulViewUnit, LONG(t.webWords[kTrWebCellBorder]),
                                                  LONG(t.webWords[kTrWebCellBorder]));
    f.rowSpaceAbove = WORD(lBase + kTrLayoutSpaceAbove + (f.iCellRow == 0 ? lBorder : 0));
    f.rowSpaceBelow = WORD(lBase + kTrLayoutSpaceBelow);
}

WORD FmtTableEndTransition()
{
    FMTSTATE& f = g_fmt;
    // The last cell's own justification ends with the table; its end saved it (sub-code 0x03).
    f.justifyKind = g_fmtTbl.paraJust;
    if (const DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr) {
        // The definition opened the table's style (its packet in the table engine's record).
        if ((f.bStyleTrack & kFmtStyleTracking) != 0 && g_tblLayout.stylePacket != 0)
            (void)FmtStylePop();
        if (!TrRowLayout() && SHORT(pTable->skewOffset) > 0)
            TrAddToVPos(pTable->skewOffset);
        if (pTable->tableDepth != 0)
            TrAddToVPos(pTable->tableDepth);
        FmtUpdateAbsTop();
        FmtListAdvance(kDspListTables);
    }
    f.wColumnState &= WORD(~kFmtColumnLines);
    EngCallHook(g_fmtRowHooks.pfnLeaveTable);
    f.iCellRow = -1;
    f.iCellColumn = -1;
    return 0;
}

WORD FmtTableColumnsWidth()
{
    const UINT c = FmtTableCellCount();
    WORD w = 0;
    for (UINT i = 0; i < c; ++i)
        w = WORD(w + g_fmtTbl.columnDefs[i].width);
    return w;
}

WORD FmtTableOffset(BYTE bAlignment, WORD wPosition)
{
    const FMTSTATE& f = g_fmt;
    // A web table, a full-width table and one with relative or percentage columns take their
    // widths from the room they have: resolve them before the offset is measured against them.
    if (TrWebView() || bAlignment == kTrAlignFull || TrColumnsHaveWidthKinds())
        EngCallHook(g_fmtRowHooks.pfnResolveColumnWidths);
    if (TrWebView() && bAlignment != kTrAlignRight && bAlignment != kTrAlignCenter)
        return 0;
    // The table stands in its text column, or without columns in the page body (the column
    // limits are kept only with columns), as its cells are measured from (FmtCellColumnEdges).
    const LONG lLeft = f.iColumn != 0 ? f.colLimitLeft : f.pageBodyLeft;
    const LONG lRight = f.iColumn != 0 ? f.colLimitRight : f.pageBodyRight;
    if (bAlignment == kTrAlignAbsolute)
        return WORD(wPosition - lLeft);
    if (bAlignment != kTrAlignRight && bAlignment != kTrAlignCenter)
        return 0;
    const LONG lRoom = lRight - lLeft - LONG(FmtTableColumnsWidth());
    if (lRoom <= 0)
        return 0;
    return WORD(bAlignment == kTrAlignCenter ? lRoom / 2 : lRoom);
}

double FmtSkewFactor(SHORT nAngle, bool bRow)
{
    if (nAngle == 0)
        return 1.0;
    const double d = std::tan((bRow ? 90.0 - nAngle : double(nAngle)) * kTrDegree);
    // A right angle gives a factor of 0 (or one that is not finite): that direction has no skew.
    if (!std::isfinite(d) || std::fabs(d) < 1e-12)
        return 0.0;
    return d;
}

SHORT FmtSkewClamp(double d)
{
    if (!std::isfinite(d))
        return 0;
    d = std::trunc(d);
    return SHORT(std::clamp(d, -32768.0, 32767.0));
}

void FmtSkewRowOffset(BYTE* /*pPayload*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    DSPTABLE* pTable = FmtCurrentTable();
    if (pTable == nullptr || TrRowLayout())
        return;
    if (pTable->rowSkew != 0 && pTable->skewDepth == 0)
        pTable->skewDepth = WORD(TrLineHeight() + kTrSkewDepthExtra);
    if (pTable->columnSkew == 0 || pTable->horizontalSkewFactor == 0.0)
        return;
    const SHORT nOffset = FmtSkewClamp(std::fabs(TrLineHeight() * pTable->horizontalSkewFactor));
    pTable->skewOffset = WORD(nOffset);
    if (pTable->columnSkew > 0)
        return;
    LONG lAdd = nOffset;
    if (pTable->rowSkew != 0)
        lAdd = std::max<LONG>(lAdd - pTable->skewDepth, 0);
    const VIEWSTATE* pView = g_eng.doc.pScreenView;
    if (pView != nullptr && EngCallHook(g_engHooks.pfnViewDisplayUnit, LONG(0), pView) == kTrHalvingViewUnit)
        lAdd /= 2;
    TrAddToVPos(WORD(lAdd));
    FmtUpdateAbsTop();
}

namespace {

// Bits of DSPCELL::skewFlags the placement of a skewed cell reads.
constexpr BYTE kTrSkewRowLeft = 0x08;      // a skewed-row cell slanted on its left side
constexpr BYTE kTrSkewRowRight = 0x10;     // on its right side
constexpr BYTE kTrTextSideLeft = 0x02;     // a skewed-column cell's text side
constexpr BYTE kTrTextSideRight = 0x04;
// A cell whose lines the skew places: in the skewed column or a skewed row.
constexpr BYTE kTrSkewedCell = kDceSkewColumn | kDceSkewRow;

// The shift stored in the line record when the cell's slanted side matches the column angle's
// sign (left with a negative angle, right with a positive one), else 0.
SHORT TrSideShift(BYTE bSkew, SHORT nAngle, SHORT nShift)
{
    const bool bRight = (bSkew & kTrSkewRowRight) != 0;
    return (bRight ? nAngle > 0 : nAngle < 0) ? nShift : 0;
}

WORD TrMoveLimit(WORD wLimit, int iBy)
{
    return WORD(std::clamp(int(wLimit) + iBy, 0, 0xFFFF));
}

// The line of a cell of the skewed row: the cell's sides lean as the display draws them
// (DspSkewRowLean, measured up from the row's foot), so the line's limits move with the sides
// where they stand over the line's height: the left limit to the left side's furthest right, the
// right limit to the right side's furthest left; a side the skew keeps upright (the row's squared
// first or last cell) keeps its limit. skewShift and skewShift2 take the two moves. The limits
// stay a unit apart.
void TrPlaceLeaningLine(const DSPTABLE& table, const DSPCELL& cell, WORD wLeft, WORD wRight, WORD wHeight)
{
    FMTSTATE& f = g_fmt;
    const DSPROW* pRow = FmtCurrentRow();
    const LONG lTop = pRow != nullptr ? std::max<LONG>(LONG(f.vPos) - pRow->topPage, 0) : 0;
    const LONG lRow = std::max<LONG>(pRow != nullptr ? LONG(pRow->heightPage) : 0, lTop + wHeight);
    const LONG lAtTop = DspSkewRowLean(table, cell, lRow - lTop);
    const LONG lAtBottom = DspSkewRowLean(table, cell, lRow - lTop - wHeight);
    const LONG lLeftMove = (cell.skewFlags & kDceTextSide) != 0 ? 0 : std::max(lAtTop, lAtBottom);
    const LONG lRightMove = (cell.skewFlags & kDceTextSideRight) != 0 ? 0 : std::min(lAtTop, lAtBottom);
    const long long llRight = std::clamp<long long>(static_cast<long long>(wRight) + lRightMove, 1, 0xFFFF);
    const long long llLeft = std::clamp<long long>(static_cast<long long>(wLeft) + lLeftMove, 0, llRight - 1);
    f.wLimitLeft = WORD(llLeft);
    f.wLimitRight = WORD(llRight);
    f.lineRec.skewShift = FmtSkewClamp(double(lLeftMove));
    f.lineRec.skewShift2 = FmtSkewClamp(double(lRightMove));
    // A line with nothing measured yet starts at its new left limit, its running widths with it.
    if (f.lineTextChars == 0 && f.lineCodeChars == 0) {
        FmtSetLineStart((f.pageState & kFmtPsSoftEnd) != 0);
        f.lineWidth = f.lineStartX;
        f.lineWidth2 = f.lineStartX2;
    }
}

}  // namespace

void FmtPlaceSkewedCell(WORD /*wFlags*/)
{
    const DSPTABLE* pTable = FmtCurrentTable();
    const DSPCELL* pCell = FmtCurrentCell();
    if (pTable == nullptr || pCell == nullptr || TrRowLayout())
        return;
    if (pTable->rowSkew == 0 && pTable->columnSkew == 0)
        return;
    const BYTE b = pCell->skewFlags;
    if ((b & kTrSkewedCell) == 0)
        return;
    FMTSTATE& f = g_fmt;
    DSPLINE& line = f.lineRec;
    const WORD wHeight = TrLineHeight();
    WORD wLeft = f.wLimitLeft, wRight = f.wLimitRight;
    FmtCellLimits(&wLeft, &wRight);
    f.wLimitLeft = wLeft;
    f.wLimitRight = wRight;
    if ((b & kDceSkewRow) != 0) {
        SHORT nShift = 0;
        if ((b & kDceRotated) == 0) {
            TrPlaceLeaningLine(*pTable, *pCell, wLeft, wRight, wHeight);
            FmtUpdateLineLimits();
            return;
        }
        {
            // Skewed text: its run follows the column angle.
            const double dAngle = pTable->columnSkew * kTrDegree;
            const bool bCosine = (b & kTrSkewRowLeft) != 0 && pTable->columnSkew < 0;
            nShift = FmtSkewClamp((bCosine ? std::cos(dAngle) : std::sin(dAngle)) * wHeight);
            f.wLimitRight = std::max(TrMoveLimit(wRight, -nShift), WORD(wLeft + 1));
        }
        line.skewShift = TrSideShift(b, pTable->columnSkew, nShift);
        line.skewShift2 = line.skewShift;
        FmtUpdateLineLimits();
        return;
    }
    // A cell of the skewed column: the line's depth in the cell times the slant.
    const int iDepth = int(f.vPos) - int(pCell->topPage);
    SHORT nShift = FmtSkewClamp(iDepth * pTable->horizontalSkewFactor);
    line.skewShift2 = 0;
    if ((b & kDceRotated) != 0) {
        if (f.iCellRow == 0) {
            const UINT iColumn = std::min<UINT>(UINT(std::max(f.iCellColumn, 0)), kFmtTableMaxColumns - 1);
            line.skewShift = SHORT(g_fmtTbl.columnDefs[iColumn].width);
            nShift = FmtSkewClamp(iDepth * std::sin((90.0 - pTable->rowSkew) * kTrDegree));
            if (nShift < 0) {
                nShift = SHORT(wHeight);
                line.skewShift = 0;
            }
        }
        f.wLimitLeft = std::min(TrMoveLimit(wLeft, nShift), WORD(wRight > 0 ? wRight - 1 : 0));
    } else if ((b & kTrTextSideRight) != 0) {
        f.wLimitRight = TrMoveLimit(wRight, nShift);
        line.skewShift = nShift;
    } else if ((b & kTrTextSideLeft) != 0) {
        f.wLimitRight = std::max(TrMoveLimit(wRight, -nShift), WORD(wLeft + 1));
        line.skewShift = nShift;
        line.skewShift2 = nShift;
    } else {
        line.skewShift = nShift;
    }
    FmtUpdateLineLimits();
}

void FmtStoreSkewState(std::vector<BYTE>& data)
{
    const DSPCELL* pCell = FmtCurrentCell();
    if (pCell == nullptr || (pCell->skewFlags & kTrSkewedCell) == 0)
        return;
    const FMTSTATE& f = g_fmt;
    const WORD aw[] = {f.wLimitRight, f.lineReserve, f.lineLimit, WORD(f.lineRec.skewShift), WORD(f.lineRec.skewShift2)};
    BYTE payload[sizeof aw];
    for (UINT i = 0; i < std::size(aw); ++i)
        WdsPutU16(payload + 2 * i, aw[i]);
    (void)FmtSubcodeAppend(data, kFmtSubSkewState, payload, sizeof payload);
}
