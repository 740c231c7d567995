// cellhighlight.cpp: the selection highlighting of text turned inside table cells: the turned
// rectangle of the selected part of a line, inverted as a quadrilateral.
#include "display/screen/cellhighlight.h"

#include "core/qmexception.h"
#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/celltextoffset.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/screen/highlight.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/driver/drawformat.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

#include <algorithm>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

POINT ChPoint(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

// The height of the cell's text block: its lines' heights in the view's measure.
LONG ChTextHeight(DSPLISTS* pLists, const DSPCELL& cell, bool bPageView)
{
    LONG h = 0;
    DAMLIST& lines = pLists->list[kDspListLines];
    for (DWORD i = 0; i < cell.lineCount; ++i) {
        DSPLINE line{};
        if (!DAMcopy(&lines, cell.firstLine + i, &line))
            break;
        const LONG cy = bPageView ? line.heightPage : line.heightNormal;
        if (cy > 0)
            h += cy;
    }
    return h;
}

}  // namespace

void DspTurnedCellCorners(const DSPCELL& cell, LONG hText, bool bPageView, LONG x, LONG y, LONG cx, LONG cy,
                          POINT* pts)
{
    const int a = cell.rotationAngle % 3600;
    const bool bUp = a <= 900;
    const double t = a * std::numbers::pi / 1800.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const LONG top = bPageView ? cell.topPage : cell.topNormal;
    const LONG bottom = bPageView ? cell.bottomPage : cell.bottomNormal;
    // The directions along the text and across it (down its lines), y growing downwards.
    const double ax = c, ay = -s;
    const double dx = s, dy = c;
    // The text block (as long as the cell is along the text, hText across) turned about its
    // first corner; its extent fixes where that corner stands: the block's left edge on the cell's
    // left, its bottom on the cell's bottom when turned up to a right angle, else its top on the
    // cell's top.
    const double len = std::fabs(c) >= std::fabs(s) ? (cell.right - cell.left) / std::fabs(c) : (bottom - top) / std::fabs(s);
    const double xs[4] = {0.0, len * ax, len * ax + hText * dx, hText * dx};
    const double ys[4] = {0.0, len * ay, len * ay + hText * dy, hText * dy};
    const double xMin = *std::min_element(xs, xs + 4);
    const double yMin = *std::min_element(ys, ys + 4);
    const double yMax = *std::max_element(ys, ys + 4);
    const double x0 = cell.left - xMin;
    const double y0 = bUp ? bottom - yMax : top - yMin;
    // The selection's offsets inside the block.
    const double along = x - cell.left;
    const double across = y - top;
    const double px = x0 + along * ax + across * dx;
    const double py = y0 + along * ay + across * dy;
    pts[0] = ChPoint(px, py);
    pts[1] = ChPoint(px + cx * ax, py + cx * ay);
    pts[2] = ChPoint(px + cx * ax + cy * dx, py + cx * ay + cy * dy);
    pts[3] = ChPoint(px + cy * dx, py + cy * dy);
}

void DspInvertTurnedCellText(const DSPCELL& cell, DWORD /*iCell*/, LONG x, LONG y, LONG cx, LONG cy)
{
    const VIEWSTATE* pView = g_dsp.pView;
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr)
        return;
    if ((cell.skewFlags & kDceRotated) == 0 || cell.rotationAngle == 0 || cx <= 0 || cy <= 0)
        return;
    const bool bPageView = (pView->wViewMode & 3) == kVwViewPage;
    POINT pts[4];
    DspTurnedCellCorners(cell, ChTextHeight(pLists, cell, bPageView), bPageView, x, y, cx, cy, pts);
    pView->ops->InvertQuad(pts);
}

namespace {

// One cell record of the table with its place in the table's grid.
struct CHGRIDCELL {
    DSPCELL cell;
    DWORD row, rowLast;
    DWORD col, colLast;
};

// The table's cell records with their rows: each row record's cells run from its first cell to the
// next row record's (or the table's last cell); a row record that starts with a continued cell
// goes on with the row before.
std::vector<CHGRIDCELL> ChTableGrid(DSPLISTS* pLists, DWORD iTable, const DSPTABLE& table)
{
    std::vector<CHGRIDCELL> grid;
    DAMLIST& rows = pLists->list[kDspListRows];
    DAMLIST& cells = pLists->list[kDspListCells];
    // The row records that belong to the table, with their first cells.
    std::vector<std::pair<DWORD, DWORD>> rowStarts;   // first cell, logical row
    std::vector<DSPROW> rowRecords;
    DWORD logical = 0;
    for (DWORD i = table.firstRow; i < rows.cRecords; ++i) {
        DSPROW row{};
        DSPCELL first{};
        if (!DAMcopy(&rows, i, &row) || !DAMcopy(&cells, row.firstCell, &first) || first.table != iTable)
            break;
        if (!rowStarts.empty() && (first.cellFlags & kDceContinued) == 0)
            ++logical;
        rowStarts.emplace_back(row.firstCell, logical);
        rowRecords.push_back(row);
    }
    for (size_t r = 0; r < rowStarts.size(); ++r) {
        const DWORD end = r + 1 < rowStarts.size() ? rowStarts[r + 1].first : cells.cRecords;
        for (DWORD i = rowStarts[r].first; i < end; ++i) {
            CHGRIDCELL g{};
            if (!DAMcopy(&cells, i, &g.cell) || g.cell.table != iTable)
                break;
            const DWORD rowSpan = std::max<DWORD>(g.cell.rowSpan, 1);
            const DWORD colSpan = std::max<DWORD>(g.cell.columnSpan & 0x7F, 1);
            g.row = rowStarts[r].second;
            g.rowLast = g.row + rowSpan - 1;
            g.col = g.cell.column;
            g.colLast = g.col + colSpan - 1;
            // A cell is as high as its row: the formatter leaves the cell's own bottom at its top.
            const DSPROW& row = rowRecords[r];
            g.cell.bottomNormal = std::max<SHORT>(g.cell.bottomNormal, SHORT(row.topNormal + row.heightNormal));
            g.cell.bottomPage = std::max<SHORT>(g.cell.bottomPage, SHORT(row.topPage + row.heightPage));
            grid.push_back(g);
        }
    }
    return grid;
}

}  // namespace

// The table of the formatter's current line: that of the cell whose lines hold it.
bool DspCursorTable(DSPLISTS* pLists, DWORD* piTable)
{
    DAMLIST& cells = pLists->list[kDspListCells];
    const DWORD iLine = FmtLineIndex();
    for (DWORD i = 0; i < cells.cRecords; ++i) {
        DSPCELL cell{};
        if (!DAMcopy(&cells, i, &cell))
            return false;
        if (iLine >= cell.firstLine && iLine - cell.firstLine < cell.lineCount) {
            *piTable = cell.table;
            return true;
        }
    }
    return false;
}

void DspHighlightTableSelection(int nR1, int nC1, int nR2, int nC2, int /*ra*/, int /*ca*/, int nMode)
{
    const DWORD r1 = static_cast<DWORD>(std::max(nR1, 0));
    const DWORD r2 = static_cast<DWORD>(std::max(nR2, 0));
    const DWORD c1 = static_cast<DWORD>(std::max(nC1, 0));
    const DWORD c2 = static_cast<DWORD>(std::max(nC2, 0));
    const UINT uMode = static_cast<UINT>(nMode);
    // Step 1: held updates redraw the whole window later; a suppressed highlight shows nothing.
    if (g_dsp.drawHoldCount != 0) {
        g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        return;
    }
    if (g_dsp.fHighlightSuppress != 0)
        return;
    VIEWSTATE* pView = g_dsp.pView;
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr)
        return;

    // Step 2: the cursor's page and the visible range formatted, the cursor kept: it comes back
    // with formatting, so that the table state is its cell's again (a plain seek back left the
    // state where the formatting ended, and the visible range's formatting moved the cursor on).
    const BYTE hMark = EngMarkHere();
    DSPLINE cursorLine{};
    if (DAMcopy(&pLists->list[kDspListLines], FmtLineIndex(), &cursorLine))
        (void)EngFormatPagesThrough(cursorLine.page, FALSE);
    (void)EngFormatToDepth(pView->lTopPos + pView->lVisibleHeight, FALSE);
    if (hMark != kEngMarkNone)
        EngMarkReturn(hMark);

    DWORD iTable = 0;
    DSPTABLE table{};
    if (!DspCursorTable(pLists, &iTable) || !DAMcopy(&pLists->list[kDspListTables], iTable, &table))
        return;
    std::vector<CHGRIDCELL> grid = ChTableGrid(pLists, iTable, table);

    // The block, in order, widened to whole rows or columns and by the cells reaching into it.
    DWORD rTop = std::min(r1, r2), rBottom = std::max(r1, r2);
    DWORD cLeft = std::min(c1, c2), cRight = std::max(c1, c2);
    if ((uMode & kDspTblSelWholeRows) != 0 && table.columnCount > 0) {
        cLeft = 0;
        cRight = table.columnCount - 1U;
    }
    if ((uMode & kDspTblSelWholeColumns) != 0 && !grid.empty()) {
        rTop = 0;
        for (const CHGRIDCELL& g : grid)
            rBottom = std::max(rBottom, g.rowLast);
    }
    for (bool bWidened = true; bWidened;) {
        bWidened = false;
        for (const CHGRIDCELL& g : grid) {
            const bool bMeets = g.row <= rBottom && g.rowLast >= rTop && g.col <= cRight && g.colLast >= cLeft;
            if (!bMeets)
                continue;
            if (g.row < rTop || g.rowLast > rBottom || g.col < cLeft || g.colLast > cRight) {
                rTop = std::min(rTop, g.row);
                rBottom = std::max(rBottom, g.rowLast);
                cLeft = std::min(cLeft, g.col);
                cRight = std::max(cRight, g.colLast);
                bWidened = true;
            }
        }
    }

    // Step 3: the view is drawn again. The table's rows invert the cells of the selection as they
    // draw them (DspDrawTableRow), so the cells show the selection as it stands when they are
    // drawn, once, and nothing is inverted over a drawing. The whole view, not the cells' band: a
    // table's rows are drawn with their lines, and a band drawn alone may hold a row's lines without
    // the row (or the row without its lines). Nothing while no cell of the block has a height.
    const bool bPageView = (pView->wViewMode & 3) == kVwViewPage;
    const bool bLaidOut = std::any_of(grid.begin(), grid.end(), [&](const CHGRIDCELL& g) {
        if (g.row < rTop || g.rowLast > rBottom || g.col < cLeft || g.colLast > cRight)
            return false;
        const LONG top = bPageView ? g.cell.topPage : g.cell.topNormal;
        const LONG bottom = bPageView ? g.cell.bottomPage : g.cell.bottomNormal;
        return g.cell.right > g.cell.left && bottom > top;
    });
    if (bLaidOut)
        (void)pView->ops->RedrawArea(pView, 0, 0, 0, 0);
}

LONG DspTurnedCaretAngle(int nTextAngle)
{
    const LONG lDegrees = nTextAngle / 10;
    return lDegrees + 90 - (lDegrees >= 270 ? 360 : 0);
}

BOOL DspCaretInTurnedCell(DWORD iLine, LONG* px, LONG* py)
{
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pLists == nullptr)
        throw CQuillmarkException(1);
    // A list's records lie at any byte offset: the line is copied out, never read in place.
    DSPLINE line{};
    if (!DAMcopy(&pLists->list[kDspListLines], iLine, &line))
        throw CQuillmarkException(1);
    if ((line.kindFlags & kDlTableLine) == 0)
        return FALSE;
    // The cell whose lines hold the caret's line.
    DAMLIST& cells = pLists->list[kDspListCells];
    DSPCELL cell{};
    DWORD iCell = 0;
    bool bFound = false;
    for (; iCell < cells.cRecords && !bFound; ++iCell) {
        if (!DAMcopy(&cells, iCell, &cell))
            return FALSE;
        bFound = iLine >= cell.firstLine && iLine - cell.firstLine < cell.lineCount;
    }
    if (!bFound || (cell.skewFlags & kDceRotated) == 0)
        return FALSE;
    DSPTABLE table{};
    if (!DAMcopy(&pLists->list[kDspListTables], cell.table, &table))
        return FALSE;
    const VIEWSTATE* pView = g_dsp.pView;
    const bool bPageView = pView != nullptr && (pView->wViewMode & 3) == kVwViewPage;
    double x = *px;
    double y = *py;
    if ((cell.skewFlags & kDceSkewRow) != 0 && table.rowSkew != 0) {
        const double r = table.rowSkew * std::numbers::pi / 180.0;
        const double d = x - cell.left;
        x = cell.left + d * std::cos(r);
        y += d * std::sin(r);
    }
    if ((cell.skewFlags & kDceSkewColumn) != 0 && table.columnSkew != 0 && std::isfinite(table.horizontalSkewFactor)) {
        const LONG bottom = bPageView ? cell.bottomPage : cell.bottomNormal;
        x += (bottom - y) * table.horizontalSkewFactor;
    }
    y += DspCellTextOffset(cell, iCell - 1, iLine);
    if (bPageView) {
        DSPPAGE page{};
        if (DAMcopy(&pLists->list[kDspListPages], line.page, &page)) {
            x += page.leftOffset;
            y += page.topOffset;
        }
    }
    *px = static_cast<LONG>(std::lround(x));
    const LONG lAngle = DspTurnedCaretAngle(cell.rotationAngle);
    *py = static_cast<LONG>((static_cast<DWORD>(lAngle) << 16) | (static_cast<DWORD>(std::lround(y)) & 0xFFFF));
    return TRUE;
}
