// cellstyle.cpp: a table cell's appearance: side line styles, the cell's own fill or pattern,
// the table's alternating fills, and the frame with the outer border.
#include "display/driver/cellstyle.h"

#include "boxes/lines/linestyle.h"
#include "display/driver/drawctx.h"
#include "display/lines/cellborders.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "engine/enghooks.h"
#include "format/breaks/rowplace.h"

#include <algorithm>
#include <cstring>

namespace {

// The table's loaded styles are kept in the order left, top, bottom and right.
constexpr UINT kCsTableSideOrder[4] = {0, 3, 1, 2};   // by side index left, right, top, bottom
// The position here is the side index that sideStyles, styles and the side ends in
// DspDrawFrameSides share, so all of them must keep this order.
constexpr BYTE kCsSides[4] = {kDcsLeft, kDcsRight, kDcsTop, kDcsBottom};
constexpr BYTE kCsSkewFirstRow = 0x04;       // DSPROW::rowSkewFlags: first row of a skewed table
constexpr BYTE kCsKindFirstRow = 16, kCsKindRowLeft = 17, kCsKindRowRight = 25;
constexpr BYTE kCsKindEndA = 0x02, kCsKindEndB = 0x04;
constexpr BYTE kCsKindTopEnds = kCsKindFirstRow + kCsKindEndA, kCsKindBottomEnds = kCsKindFirstRow + kCsKindEndB;

// Expects exactly one side bit; a combined or unknown value falls through to index 0, the left
// side.
UINT CsSideIndex(BYTE bSide)
{
    for (UINT i = 0; i < 4; ++i)
        if (kCsSides[i] == bSide)
            return i;
    return 0;
}

// Whether a period test puts index i on the first fill.
bool CsFirst(UINT i, const DSPALTFILL& f)
{
    // With firstCount 2 and secondCount 1 the period is 3: indexes 0 and 1 take the first fill, 2
    // the second, 3 the first again. A zero period is never first, which also keeps the modulo
    // from dividing by zero.
    const UINT period = UINT(f.firstCount) + f.secondCount;
    return period != 0 && i % period < f.firstCount;
}

}  // namespace

// Resetting the whole record leaves an empty cache that can be used again. Pointers
// DspCellSideStyle handed out from it are dead afterwards, including those kept in a DSPCELLSIDES.
void DspFreeStyleCache(DSPSTYLECACHE* pCache)
{
    for (UINT i = 0; i < pCache->count; ++i)
        BoxFreeLineStyle(pCache->styles[i]);
    *pCache = DSPSTYLECACHE{};
}

const void* DspAltFillFor(const DSPALTFILL& fill, UINT iRow, UINT iColumn)
{
    switch (fill.kind & kDafKindMask) {
    case kDafNone: return fill.first;
    case kDafRows: return CsFirst(iRow, fill) ? fill.first : fill.second;
    case kDafColumns: return CsFirst(iColumn, fill) ? fill.first : fill.second;
    // Rows and columns combine into a checkerboard: with counts of 1 and 1, cell (0,0) takes the
    // first fill, (0,1) the second and (1,1) the first. With a zero period both tests are false
    // and therefore equal, so the first fill is used.
    default: return CsFirst(iRow, fill) == CsFirst(iColumn, fill) ? fill.first : fill.second;
    }
}

// The number comes from the cell, or from the table style when the cell has 0; the style is then
// sought in the table's settings, in the cache and finally by loading. The caller must not free
// the result: a cached style belongs to the cache and lives until it is pushed out or the cache is
// freed. pwNumber receives the number even when loading fails.
void* DspCellSideStyle(WORD wNumber, BYTE bSide, const DSPTABLESTYLE* pTableStyle, const DSPTABLE* pTable,
                       DSPSTYLECACHE* pCache, WORD* pwNumber)
{
    const UINT iSide = CsSideIndex(bSide);
    if (wNumber == 0 && pTableStyle != nullptr)
        wNumber = pTableStyle->sideStyles[iSide];
    *pwNumber = wNumber;
    if (wNumber == 0)
        return nullptr;
    const auto* pSettings = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr;
    if (void* p = DspTableStyleFor(pSettings != nullptr ? pSettings->sideNumbers : nullptr, pSettings, wNumber))
        return p;
    for (UINT i = 0; i < pCache->count; ++i)
        if (pCache->numbers[i] == wNumber)
            return pCache->styles[i];
    LINESTYLEREC* pStyle = BoxLoadLineStyle(wNumber);
    // A failed load is not remembered, so the next request for the number tries again.
    if (pStyle == nullptr)
        return nullptr;
    // Entries stay in loading order and a hit does not move them, so index 0 is the one loaded
    // first, not the one unused longest.
    if (pCache->count == std::size(pCache->numbers)) {
        // A full cache gives up its oldest style.
        BoxFreeLineStyle(pCache->styles[0]);
        std::move(pCache->numbers + 1, pCache->numbers + pCache->count, pCache->numbers);
        std::move(pCache->styles + 1, pCache->styles + pCache->count, pCache->styles);
        --pCache->count;
    }
    pCache->numbers[pCache->count] = wNumber;
    pCache->styles[pCache->count] = pStyle;
    ++pCache->count;
    return pStyle;
}

// Rebuilds the record from its defaults, so an ownFrame value set before the call is lost. The
// background has one source: the cell's own fill wins over its pattern, and the table's
// alternating fill is used only when the cell has neither.
void DspResolveCellStyle(DSPCELLSIDES* pSides, BYTE bMask, const DSPTABLESTYLE* pTableStyle,
                         const DSPCELLSTYLE* pCellStyle, const DSPTABLE* pTable, UINT iRow, UINT iColumn,
                         DSPSTYLECACHE* pCache)
{
    *pSides = DSPCELLSIDES{};
    pSides->mask = bMask;
    for (UINT i = 0; i < 4; ++i) {
        if ((bMask & kCsSides[i]) == 0)
            continue;
        const WORD wOwn = pCellStyle != nullptr ? pCellStyle->sideStyles[i] : 0;
        WORD wUsed = 0;
        pSides->styles[i] = DspCellSideStyle(wOwn, kCsSides[i], pTableStyle, pTable, pCache, &wUsed);
        // present can hold fewer sides than mask, because a side without a number or whose style
        // fails to load is left out.
        if (pSides->styles[i] != nullptr)
            pSides->present |= kCsSides[i];
    }
    if (pCellStyle != nullptr && (pCellStyle->flags & kDcstOwnFill) != 0) {
        pSides->hasFill = 1;
        std::memcpy(pSides->fillColour, pCellStyle->fillColour, sizeof(pSides->fillColour));
        return;
    }
    if (pCellStyle != nullptr && (pCellStyle->flags & kDcstPattern) != 0) {
        pSides->pattern = pCellStyle->pattern;
        // A pattern colour without its flag keeps the record's default value.
        if ((pCellStyle->flags & kDcstPatternColour1) != 0)
            std::memcpy(pSides->patternColours[0], pCellStyle->patternColours[0], 4);
        if ((pCellStyle->flags & kDcstPatternColour2) != 0)
            std::memcpy(pSides->patternColours[1], pCellStyle->patternColours[1], 4);
        return;
    }
    if (pTable != nullptr)
        pSides->tableFill = DspAltFillFor(pTable->altFill, iRow, iColumn);
}

bool DspNeighbourSideShown(const DSPCELLSIDES* pNeighbour, BYTE bSide)
{
    if (pNeighbour == nullptr)
        return false;
    if (pNeighbour->ownFrame != 0)
        return true;
    // The shared edge is the neighbour's opposite side: for this cell's right side the neighbour's
    // left is tested.
    const BYTE bOpposite = bSide == kDcsLeft ? kDcsRight : bSide == kDcsRight ? kDcsLeft : bSide == kDcsTop ? kDcsBottom : kDcsTop;
    return (pNeighbour->present & bOpposite) != 0;
}

BYTE DspSidesPresent(BYTE bMask, const DSPCELLSIDES* pSides)
{
    if (pSides->ownFrame != 0)
        return kDcsOwnFrame;
    return BYTE(bMask & pSides->present);
}

// Draws the table's outer border on the sides lying at the table's edge, then the cell's own
// styles on the others, and returns the sides drawn. A cell with its own frame returns
// kDcsOwnFrame with nothing drawn or changed. pRec is written only when an outer side is handled.
BYTE DspDrawCellFrame(DRAWCTX* pCtx, BYTE bMask, DSPCELLFRAME* pFrame, const DSPCELLSIDES* pSides, DSPCELLDRAWREC* pRec)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr)
        return 0;
    const auto* pTable = static_cast<const DSPTABLE*>(
        DspSlotRecord(&c.slots[kSlotTable], &c.lists->list[kDspListTables], c.state.word[kLsTable]));
    const auto* pRow = static_cast<const DSPROW*>(
        DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
    const auto* pCell = static_cast<const DSPCELL*>(
        DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
    if (pTable == nullptr || pRow == nullptr || pCell == nullptr)
        return 0;
    if ((pCell->cellFlags & kDceOwnFrame) != 0)
        return kDcsOwnFrame;

    // This is the caller's rectangle, so the widening below stays in pFrame and a second call with
    // the same frame would widen it again.
    RECT& rc = pFrame->rect;
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(pTable->borders);
    const BORDERDEF* pDef = pSettings != nullptr ? pSettings->definition : nullptr;
    const BYTE bKind = pDef != nullptr ? pDef->placementKind : 0;
    const bool bTopSide = (pFrame->tableSides & kDcsTop) != 0;
    // A non-zero kind implies a definition and therefore settings, so pSettings needs no test
    // here. With left 100 and outerLeft 4 the edge moves to 96.
    if ((bKind == 1 || bKind == 2) && (pFrame->tableSides & kDcsLeft) != 0) {
        rc.left -= pSettings->outerLeft;
        if (bTopSide && pTable->rowSkew > 0 && pTable->columnSkew > 0 && (pCell->skewFlags & 0x08) != 0)
            rc.top -= pSettings->outerLeft;
    }
    if ((bKind == 3 || bKind == 4) && (pFrame->tableSides & kDcsRight) != 0) {
        rc.right += pSettings->outerRight;
        if (bTopSide && pTable->rowSkew < 0 && pTable->columnSkew > 0 && (pCell->skewFlags & 0x10) != 0)
            rc.top -= pSettings->outerRight;
    }

    BYTE bDrawn = 0;
    // Without a border definition no side counts as outer, and the cell's own styles serve the
    // table's edge too.
    const BYTE bOuter = pDef != nullptr ? BYTE(pFrame->tableSides & bMask & kDcsAll) : 0;
    if (bOuter != 0) {
        WORD wTop = 0, wLeft = 0, wBottom = 0, wRight = 0;
        DspCellBorderWidths(pCtx, &wTop, &wLeft, &wBottom, &wRight);
        DSPJOINREC join{};
        (void)DspCellCornerJoins(pCtx, bOuter, &join);
        DspFreeJoinStyles(&join, 0x3F);
        *pRec = DSPCELLDRAWREC{};
        if (pTable->rowSkew != 0 || pTable->columnSkew != 0) {
            if ((pRow->rowSkewFlags & kCsSkewFirstRow) != 0) {
                const BYTE bEnds = pCell->skewFlags & (kCsKindEndA | kCsKindEndB);
                // Exactly one end bit gives 18 or 20; with both or neither the kind stays 16,
                // which DspDrawFrameSides draws unshifted.
                pRec->kind = BYTE(kCsKindFirstRow + (bEnds == kCsKindEndA ? kCsKindEndA : bEnds == kCsKindEndB ? kCsKindEndB : 0));
                pRec->factor = pTable->verticalSkewFactor;
                pRec->startOffset = pCell->recordedHeight;
            }
            // Comes second on purpose of order: a cell in a skewed row replaces the kind, factor
            // and offset set for the first row.
            if ((pCell->skewFlags & kDceSkewRow) != 0) {
                pRec->kind = (pCell->skewFlags & 0x08) != 0 ? kCsKindRowLeft : kCsKindRowRight;
                pRec->factor = pTable->horizontalSkewFactor;
                pRec->startOffset = pCell->left;
            }
        }
        void* outerStyles[4];
        for (UINT i = 0; i < 4; ++i) {
            // Side index 1, right, reads entry 3 of the loaded styles. A side with neither its own
            // style nor a default stays null and is skipped when drawn.
            void* p = pSettings->styles[kCsTableSideOrder[i]];
            outerStyles[i] = p != nullptr ? p : pTable->defaultStyle;
        }
        bDrawn |= DspDrawFrameSides(*pRec, rc, bOuter, outerStyles);
    }
    // The cell's own sides for the rest; a side the outer border took is not drawn again.
    const BYTE bOwn = BYTE(DspSidesPresent(BYTE(bMask & ~bOuter), pSides) & kDcsAll);
    // A default record is passed, so the skew placed in pRec for the outer border does not move
    // these sides.
    if (bOwn != 0)
        bDrawn |= DspDrawFrameSides(DSPCELLDRAWREC{}, rc, bOwn, pSides->styles);
    return bDrawn;
}

// ppStyles is indexed by side index, and a null entry leaves its side undrawn and out of the
// result.
BYTE DspDrawFrameSides(const DSPCELLDRAWREC& rec, const RECT& rc, UINT uSides, void* const ppStyles[4])
{
    // Where the record's skew puts the end (x, y) of a side.
    const auto place = [&](LONG x, LONG y) {
        POINT pt{x, y};
        switch (rec.kind) {
        case kCsKindTopEnds:
        case kCsKindBottomEnds:
            // Only ends on the chosen edge shift, so that edge slides sideways and the left and
            // right sides lean. An offset of 30 with factor 1.5 moves them by 20; a zero factor
            // moves nothing.
            if (rec.factor != 0 && y == (rec.kind == kCsKindTopEnds ? rc.top : rc.bottom))
                pt.x += LONG(double(rec.startOffset) / rec.factor);
            break;
        // The left edge stays put and y changes with the distance from it: from left 100 to right
        // 300 with factor 0.25 the right end moves down 50. The next case mirrors this from the
        // right edge.
        case kCsKindRowLeft: pt.y += LONG(double(x - rc.left) * rec.factor); break;
        case kCsKindRowRight: pt.y += LONG(double(rc.right - x) * rec.factor); break;
        default: break;
        }
        return pt;
    };
    struct END {
        LONG x1, y1, x2, y2;
    };
    const END ends[4] = {
        {rc.left, rc.top, rc.left, rc.bottom},
        {rc.right, rc.top, rc.right, rc.bottom},
        {rc.left, rc.top, rc.right, rc.top},
        {rc.left, rc.bottom, rc.right, rc.bottom},
    };
    BYTE bDrawn = 0;
    for (UINT i = 0; i < 4; ++i) {
        if ((uSides & kCsSides[i]) == 0 || ppStyles[i] == nullptr)
            continue;
        const POINT a = place(ends[i].x1, ends[i].y1), b = place(ends[i].x2, ends[i].y2);
        EngCallHook(g_engHooks.pfnBoxDrawStyledLine, ppStyles[i], a.x, a.y, b.x, b.y, nullptr, false);
        // The side counts as drawn once the hook has been called; the hook's result is not
        // examined.
        bDrawn |= kCsSides[i];
    }
    return bDrawn;
}
