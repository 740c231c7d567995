// cellsides.cpp: the fill and sides of one piece of a table cell, and a cell's diagonals, drawn
// through the box engine's line routine.
#include "display/lines/cellsides.h"

#include "boxes/draw/devgrid.h"
#include "boxes/lines/linestyle.h"
#include "display/driver/cellstyle.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/cellneighbours.h"
#include "display/lines/cellskew.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "format/breaks/rowplace.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>

namespace {

inline constexpr WORD kCsViewPrinting = 6;
inline constexpr BYTE kCsRowCutBelow = 0x08;        // DSPROW::rowFlags
inline constexpr SHORT kCsBuiltInStyle1 = -1;       // PfxGetTypeBPacket: built-in line style 1
inline constexpr DWORD kCsWholeScale = 0xFFFF0000;  // PushTransform: no scaling of its own
inline constexpr UINT kCsLineColourGroup = 2;       // CELLBORDERS::groups: the cell's line colour
inline constexpr BYTE kCsGroupUnset = 0xFF;         // a colour group's shade: the cell sets none

// Styles a drawing loaded, freed together when it ends.
struct CSLOADED {
    std::array<LINESTYLEREC*, 5> styles{};
    UINT count = 0;
    ~CSLOADED()
    {
        for (UINT i = 0; i < count; ++i)
            BoxFreeLineStyle(styles[i]);
    }
    void* Keep(LINESTYLEREC* p)
    {
        if (p != nullptr && count < styles.size())
            styles[count++] = p;
        return p;
    }
};

// The line of the table's outer border on side bSide (its loaded styles are kept in the order
// left, top, bottom, right); null when the table has no border or the border draws no line there.
void* CsOuterStyle(const DSPTABLE* pTable, BYTE bSide)
{
    const auto* pSettings = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr;
    if (pSettings == nullptr || pSettings->definition == nullptr)
        return nullptr;
    switch (bSide) {
    case kCbsLeft: return pSettings->styles[0];
    case kCbsTop: return pSettings->styles[1];
    case kCbsBottom: return pSettings->styles[2];
    default: return pSettings->styles[3];
    }
}

// Whether row iRow of the table is the first (fAbove) or the last of the table's part on its page:
// the table's first or last row, or a row whose neighbour on that side stands on another page. The
// context's row slot holds row iRow again afterwards.
bool CsRowEndsPagePart(DRAWCTX* pCtx, const DSPTABLE& rTable, DWORD iRow, bool fAbove)
{
    const DWORD iLast = rTable.firstRow + rTable.rowNumber;
    if (fAbove ? iRow <= rTable.firstRow : iRow >= iLast)
        return true;
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, iRow);
    const auto next = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, fAbove ? iRow - 1 : iRow + 1);
    (void)DspSlotRecord(&pCtx->slots[kSlotRow], &pCtx->lists->list[kDspListRows], iRow);
    return row && next && next->page != row->page;
}

// The style side bSide is drawn with: the block's for a side it sets (none for a side it sets to
// style 0, no line), else the table's default.
void* CsSideStyle(const DSPTABLE* pTable, const CELLBORDERS* pBlock, BYTE bSide, CSLOADED& loaded)
{
    const bool bSet = pBlock != nullptr && (pBlock->sides & bSide) != 0;
    if (!bSet)
        return pTable != nullptr ? pTable->defaultStyle : nullptr;
    const WORD wNumber = DspBlockSideStyle(*pBlock, bSide);
    if (wNumber == 0)
        return nullptr;
    const auto* pSettings = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr;
    if (void* p = DspTableStyleFor(pSettings != nullptr ? pSettings->sideNumbers : nullptr, pSettings, wNumber))
        return p;
    return loaded.Keep(BoxLoadLineStyle(wNumber));
}

// The colour a cell's own lines (its sides and its diagonals) are drawn in: the cell's line colour
// when it sets one, else the table's lines' colour when the table sets one; null otherwise, each
// line style's own colour.
const BYTE* CsLineColour(const DSPTABLE* pTable, const CELLBORDERS* pBlock)
{
    if (pBlock != nullptr && pBlock->groups[kCsLineColourGroup][3] != kCsGroupUnset)
        return pBlock->groups[kCsLineColourGroup];
    if (pTable != nullptr && (pTable->tableOptions & kDtbOptOwnLineColour) != 0)
        return pTable->lineColour;
    return nullptr;
}

// The block of the cell across side bSide of the context's current cell (the cell before or
// after it in the row, above or below it); null without a neighbour there or without a block.
// The context's row and cell slots hold the current row and cell again afterwards.
const CELLBORDERS* CsNeighbourBlock(DRAWCTX* pCtx, BYTE bSide)
{
    if (pCtx == nullptr || pCtx->lists == nullptr)
        return nullptr;
    const DWORD iCell = pCtx->state.word[kLsCell];
    const std::optional<DSPCELL> cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    if (!cell)
        return nullptr;
    const DWORD iOther = DspCellNeighbour(pCtx, iCell, *cell, bSide);
    std::optional<DSPCELL> other;
    if (iOther != kDspNoRecord)
        other = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iOther);
    (void)DspSlotRecord(&pCtx->slots[kSlotRow], &pCtx->lists->list[kDspListRows], pCtx->state.word[kLsRow]);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], iCell);
    return other ? other->borders : nullptr;
}

// The colour of the inner side bSide that the context's cell draws. A side is one line of the
// two cells beside it, the same whichever of them draws it (mostly the cell to its right or
// below): a side a cell sets with a line of its own is that cell's, in its
// colour; the table's default line between the two takes the colour of the cell of the two that
// has a line colour of its own, the drawing cell's when both have one; else the table's.
const BYTE* CsInnerSideColour(DRAWCTX* pCtx, const DSPTABLE* pTable, const CELLBORDERS* pBlock, BYTE bSide)
{
    const bool bOwnColour = pBlock != nullptr && pBlock->groups[kCsLineColourGroup][3] != kCsGroupUnset;
    const bool bOwnLine = pBlock != nullptr && (pBlock->sides & bSide) != 0;
    if (bOwnLine || bOwnColour)
        return CsLineColour(pTable, pBlock);
    const CELLBORDERS* pOther = CsNeighbourBlock(pCtx, bSide);
    if (pOther != nullptr && ((pOther->sides & DspOppositeSide(bSide)) != 0 ||
                              pOther->groups[kCsLineColourGroup][3] != kCsGroupUnset))
        return CsLineColour(pTable, pOther);
    return CsLineColour(pTable, pBlock);
}

// The table's fill that a cell without a fill of its own shows: the table's first or second fill
// by its alternation over the cell's row and column; null when there is none.
const void* CsTableFill(DRAWCTX* pCtx, const DSPTABLE* pTable)
{
    if (pCtx == nullptr || pTable == nullptr || pCtx->lists == nullptr)
        return nullptr;
    const std::optional<DSPCELL> cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, pCtx->state.word[kLsCell]);
    const DWORD iRow = pCtx->state.word[kLsRow];
    if (!cell || iRow < pTable->firstRow)
        return nullptr;
    return DspAltFillFor(pTable->altFill, UINT(iRow - pTable->firstRow), cell->column);
}

// The band of the context's current row in the current layout, page origin added: a kept row's
// placement gives it. False without a row record.
bool CsRowBand(DRAWCTX* pCtx, LONG* plTop, LONG* plHeight)
{
    const DRAWCTX& c = *pCtx;
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    if (!row)
        return false;
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    LONG top = LONG(bPageView ? row->topPage : row->topNormal) + c.pageOriginY;
    LONG height = bPageView ? row->heightPage : row->heightNormal;
    if ((row->rowFlags & kDrwKept) != 0) {
        if (const auto pos = DspSlotCopy<DSPROWPOS>(pCtx, kSlotRowPos, kDspListRowPos, c.state.word[kLsRowPos])) {
            top = LONG(bPageView ? pos->topPage : pos->topNormal) + c.pageOriginY;
            height = LONG(bPageView ? pos->bottomPage : pos->bottomNormal) + c.pageOriginY - top;
        }
    }
    *plTop = top;
    *plHeight = height;
    return true;
}

// The corners of the piece tl-br of the context's current cell, top-left first and clockwise: the
// rectangle, leaning with a cell of a skewed table's skewed row or column (DspCellSkewOffsets,
// measured from the cell's bottom: the bottom of its row band, or its own height's).
void CsPieceCorners(DRAWCTX* pCtx, const DSPTABLE* pTable, const POINT& tl, const POINT& br, POINT* pts)
{
    LONG o1 = 0, o2 = 0;
    UINT uFlags = 0;
    std::optional<DSPCELL> cell;
    if (pCtx != nullptr && pCtx->lists != nullptr && pTable != nullptr && (pTable->rowSkew != 0 || pTable->columnSkew != 0))
        cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, pCtx->state.word[kLsCell]);
    LONG top = 0, height = 0;
    if (cell && (cell->skewFlags & (kDceSkewRow | kDceSkewColumn)) != 0 && CsRowBand(pCtx, &top, &height)) {
        if (cell->height != 0xFFFF)
            height = cell->height;
        const LONG lBelow = std::max<LONG>(top + height - br.y, 0);
        DspCellSkewOffsets(*pTable, *cell, br.x - tl.x, br.y - tl.y, &o1, &o2, &uFlags, lBelow);
    }
    DspSkewedRectCorners(tl.x, tl.y, br.x - tl.x, br.y - tl.y, o1, o2, uFlags, pts);
}

}  // namespace

UINT DspDrawCellSides(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, CELLSEGDRAW* pRec, DRAWCTX* pCtx)
{
    if (pRec == nullptr || g_dsp.pView == nullptr)
        return 0;
    const auto* pBlock = static_cast<const CELLBORDERS*>(pRec->borders);
    const DSPTABLE* pTable = nullptr;
    std::optional<DSPTABLE> table;
    if (pCtx != nullptr && pCtx->lists != nullptr)
        table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, pCtx->state.word[kLsTable]);
    if (table)
        pTable = &*table;
    const POINT tl = *pTopLeft, br = *pBottomRight;
    // The fill goes through the box engine's device as a box's fill does, in page units like the
    // sides: on the screen and on paper alike (a print view's origin moves only the job's text).
    // A frame drawn over the cell's text leaves the fill its lines' erase drew under the text.
    const bool bFillUnderText = pCtx != nullptr && (pCtx->flags & kDcCellFillUnderText) != 0;
    if (pBlock != nullptr && (pBlock->sides & kCbsFill) != 0) {
        if (!bFillUnderText)
            EngCallHook(g_engHooks.pfnBoxDrawSolidFill, pBlock->fillColor, tl, br);
    } else if (!bFillUnderText && (pBlock == nullptr || (pBlock->marginFlags & kCbLineNoFill) == 0)) {
        (void)EngCallHook(g_engHooks.pfnBoxDrawFillRecordSolid, false, CsTableFill(pCtx, pTable), tl, br);
    }

    // A leaning cell's sides run between the corners of its skewed piece.
    struct SIDE {
        BYTE side;
        LONG x1, y1, x2, y2;
    };
    POINT pts[4];
    CsPieceCorners(pCtx, pTable, tl, br, pts);
    const SIDE sides[4] = {
        {kCbsLeft, pts[0].x, pts[0].y, pts[3].x, pts[3].y},
        {kCbsRight, pts[1].x, pts[1].y, pts[2].x, pts[2].y},
        {kCbsTop, pts[0].x, pts[0].y, pts[1].x, pts[1].y},
        {kCbsBottom, pts[3].x, pts[3].y, pts[2].x, pts[2].y},
    };
    // A side on the table's right or bottom edge stays before it on the device grid (the pixel of
    // the edge is the next line's, whose erase would take it): the last column's right (the
    // piece's position flag) and the bottom of the table's last row (the last row's number, kept
    // at the table's end). Every other side stands on the pixel that holds its edge.
    // A table split over pages is closed on each page: the bottom of the part's last row there
    // stays before its edge too (no row below draws the line on that pixel).
    const DWORD iRow = pCtx != nullptr ? pCtx->state.word[kLsRow] : 0;
    const bool bTableBottom = pTable != nullptr && iRow == pTable->firstRow + pTable->rowNumber;
    const bool bPartBottom = pTable != nullptr && !bTableBottom && (uSides & kCbsBottom) != 0 &&
                             CsRowEndsPagePart(pCtx, *pTable, iRow, false);
    UINT uBefore = pRec->sides & kCbsRight;
    if (bTableBottom || bPartBottom)
        uBefore |= kCbsBottom;
    // The sides on the table's outer edge: the left and right of the first and last column (the
    // piece's position flags), the top of the table's first row and the bottom of its last, and
    // of a table split over pages the top of the part's first row on a page and the bottom of
    // its last.
    UINT uOuter = pRec->sides & (kCbsLeft | kCbsRight);
    if (pTable != nullptr && (uSides & kCbsTop) != 0 && CsRowEndsPagePart(pCtx, *pTable, iRow, true))
        uOuter |= kCbsTop;
    uOuter |= uBefore & kCbsBottom;
    CSLOADED loaded;
    UINT uDrawn = 0;
    for (const SIDE& s : sides) {
        if ((uSides & s.side) == 0)
            continue;
        // The table's border takes the outer sides it draws a line on, in place of the cell's own
        // line or the default line there.
        // The border's line lies inside the table's edge on the left, the right and the top (the
        // first row's lines stand below it), its outer side on the edge; the bottom one below the
        // last row, in the room the table's end keeps: it reaches neither into the line above
        // the table nor over the last row's text.
        const void* pOuter = (uOuter & s.side) != 0 ? CsOuterStyle(pTable, s.side) : nullptr;
        const void* pStyle = pOuter != nullptr ? pOuter : CsSideStyle(pTable, pBlock, s.side, loaded);
        if (pStyle == nullptr)
            continue;
        LONG dx = 0, dy = 0;
        const BYTE* pColour = pOuter != nullptr             ? nullptr
                              : (uOuter & s.side) != 0     ? CsLineColour(pTable, pBlock)
                                                           : CsInnerSideColour(pCtx, pTable, pBlock, s.side);
        if (pOuter != nullptr) {
            const BORDERDEF* pDef = static_cast<const BORDERSETTINGS*>(pTable->borders)->definition;
            if ((pDef->flags & kBorderDefOwnColour) != 0)
                pColour = pDef->colour;
            const LONG lHalf = LONG(static_cast<const LINESTYLEREC*>(pOuter)->wTotal) / 2;
            dx = s.side == kCbsLeft ? lHalf : s.side == kCbsRight ? -lHalf : 0;
            // A part's bottom before the page's end has no room below its row: its line lies
            // inside the row, its outer side on the row's bottom.
            dy = s.side == kCbsTop ? lHalf : s.side == kCbsBottom ? (bPartBottom ? -lHalf : lHalf) : 0;
        }
        // A line across the piece that reaches the table's right edge ends on the right side's
        // line, which stays before the edge: the edge's pixel is the next line's.
        LONG x2 = s.x2;
        if ((s.side == kCbsTop || s.side == kCbsBottom) && (uBefore & kCbsRight) != 0)
            x2 -= std::max<LONG>(BoxDeviceUnitsX(g_dsp.pView, 1), 1);
        // So does an upright side down a piece that closes the table's bottom (or a part's on
        // its page): it ends on the bottom's line, before the edge, and leaves the pixel below
        // the table to the line there, whose erase the display does not repeat when it draws the
        // row alone (typing in a cell left a dot under each inner side). A leaning side keeps its
        // corners.
        LONG y2 = s.y2;
        if ((s.side == kCbsLeft || s.side == kCbsRight) && s.x1 == s.x2 && (uBefore & uSides & kCbsBottom) != 0)
            y2 -= std::max<LONG>(BoxDeviceUnitsY(g_dsp.pView, 1), 1);
        EngCallHook(g_engHooks.pfnBoxDrawStyledLine, pStyle, s.x1 + dx, s.y1 + dy, x2 + dx, y2 + dy, pColour,
                    (uBefore & s.side) != 0);
        uDrawn |= s.side;
    }
    return uDrawn;
}

void DspDrawCellDiagonals(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || g_dsp.pView == nullptr)
        return;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    const auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, c.state.word[kLsCell]);
    if (!table || !row || !cell || cell->borders == nullptr)
        return;
    const CELLBORDERS block = *cell->borders;
    if (block.diagonals <= kCbsDiagonalMin)
        return;
    const WORD wViewMode = DspCurrentViewMode();
    const bool bPrinting = wViewMode == kCsViewPrinting;
    if (bPrinting && cell->rowSpan >= 2 && (row->rowFlags & kCsRowCutBelow) == 0)
        return;

    // The cell's rectangle: the row's band (a kept row's placement), the cell's own height when
    // it has one.
    LONG top = 0, height = 0;
    if (!CsRowBand(pCtx, &top, &height))
        return;
    if (cell->height != 0xFFFF)
        height = cell->height;
    WORD wTop = 0, wLeft = 0, wBottom = 0, wRight = 0;
    DspCellBorderWidths(pCtx, &wTop, &wLeft, &wBottom, &wRight);
    // The diagonals run between the inner corners.
    const LONG x1 = LONG(cell->left) + wLeft;
    const LONG x2 = LONG(cell->left) + cell->width - wRight;
    const LONG y1 = top + wTop;
    const LONG y2 = top + height - wBottom;
    // A leaning cell's diagonals run between the corners of its skewed inner rectangle, whose
    // bottom stands the bottom width above the cell's.
    LONG o1 = 0, o2 = 0;
    UINT uFlags = 0;
    if ((cell->cellFlags & kDceOwnFrame) == 0)
        DspCellSkewOffsets(*table, *cell, x2 - x1, y2 - y1, &o1, &o2, &uFlags, wBottom);
    POINT pts[4];
    DspSkewedRectCorners(x1, y1, x2 - x1, y2 - y1, o1, o2, uFlags, pts);
    const POINT topLeft = pts[0], topRight = pts[1], bottomRight = pts[2], bottomLeft = pts[3];

    CSLOADED loaded;
    const void* pStyle = table->defaultStyle;
    if (pStyle == nullptr) {
        const DWORD dwPacket = PfxGetTypeBPacket(kCsBuiltInStyle1, nullptr, FALSE);
        pStyle = loaded.Keep(BoxLoadLineStyle(WORD(dwPacket)));
    }
    if (pStyle == nullptr)
        return;
    // Lines over the cell's fill: in the cell's line colour, never in the fill's.
    const BYTE* pColour = CsLineColour(&*table, &block);
    const VIEWOPS* ops = g_dsp.pView->ops;
    POINT origin{0, 0};
    if (!bPrinting) {
        origin = POINT{x1, y1};
        ops->PushDrawState();
        ops->MoveOrigin(x1, y1);
        ops->PushTransform(0, 0, x2 - x1, y2 - y1, 0, 0, kCsWholeScale, kCsWholeScale);
    }
    const auto line = [&](POINT a, POINT b) {
        EngCallHook(g_engHooks.pfnBoxDrawStyledLine, pStyle, a.x - origin.x, a.y - origin.y, b.x - origin.x,
                    b.y - origin.y, pColour, false);
    };
    if ((block.diagonals & kCbsFalling) != 0)
        line(topLeft, bottomRight);
    if ((block.diagonals & kCbsRising) != 0)
        line(bottomLeft, topRight);
    if (!bPrinting) {
        ops->PopTransform();
        ops->PopDrawState();
    }
}
