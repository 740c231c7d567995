// cellsegment.cpp: whether the table-cell guides are shown, and the drawing of one piece of a
// table cell: formula indicator, guidelines, borders and guides, row by row.
#include "display/lines/cellsegment.h"

#include "boxes/draw/devgrid.h"
#include "boxes/draw/marker.h"
#include "core/displaysettings.h"
#include "display/driver/drawctx.h"
#include "display/driver/linebackground.h"
#include "display/driver/services.h"
#include "display/dspstate.h"
#include "display/lines/cellborders.h"
#include "display/lines/cellneighbours.h"
#include "display/lines/cellsides.h"
#include "display/lines/cellskew.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"

#include <algorithm>
#include <optional>

namespace {

inline constexpr WORD kVcsViewPrinting = 6;      // view mode 6: borders only, no guides
inline constexpr UINT kVcsLeft = 0x01;
inline constexpr UINT kVcsRight = 0x02;
inline constexpr UINT kVcsTop = 0x04;
inline constexpr UINT kVcsBottom = 0x08;
inline constexpr BYTE kVcsStateSplit = 0x08;     // CELLSEGDRAW::state: the piece is split
inline constexpr BYTE kVcsSkewKinds = 0x19;      // DSPCELL::skewFlags: a skewed column or row
inline constexpr BYTE kVcsOptionCloseBottom = 0x02;   // DSPTABLE::tableOptions
inline constexpr BYTE kVcsRowHeaderLink = 0x04;  // the row flag a repeated-header table keeps out
inline constexpr int kVcsMaxRows = 0x10000;      // the walk down a cell never takes more rows

// The row of the context as the cell's line: its top and bottom in the current layout, page
// origin added, and its flags.
struct VCSLINE {
    LONG top;
    LONG bottom;
    BYTE rowFlags;
};

std::optional<VCSLINE> VcsLine(DRAWCTX* pCtx)
{
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, pCtx->state.word[kLsRow]);
    if (!row)
        return std::nullopt;
    const bool bPage = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    LONG top = bPage ? row->topPage : row->topNormal;
    LONG bottom = top + (bPage ? row->heightPage : row->heightNormal);
    // A kept row, or a line drawn at a row's placement, finds the row at its placement.
    const DSPLINE* pLine = pCtx->lineRec != nullptr ? pCtx->lineRec : pCtx->line;
    const bool bPlacedLine =
        pLine != nullptr && (pLine->kindFlags & (kDlTableLine | kDlRowPlacement)) == (kDlTableLine | kDlRowPlacement);
    if ((row->rowFlags & kDrwKept) != 0 || bPlacedLine) {
        const DWORD iPos = row->placement + (pLine != nullptr ? pLine->rowPosBase : 0);
        // Read as a copy: the row drawers keep the placement slot locked on their own record.
        DSPROWPOS pos{};
        if (DAMcopy(&pCtx->lists->list[kDspListRowPos], iPos, &pos) == 0)
            return std::nullopt;
        top = bPage ? pos.topPage : pos.topNormal;
        bottom = bPage ? pos.bottomPage : pos.bottomNormal;
    }
    return VCSLINE{top + pCtx->pageOriginY, bottom + pCtx->pageOriginY, row->rowFlags};
}

// The cell record iCell of list 7 as a copy, the slot brought back to the context's own cell.
std::optional<DSPCELL> VcsCellCopy(DRAWCTX* pCtx, DWORD iCell)
{
    auto cell = DspSlotCopy<DSPCELL>(pCtx, kSlotCell, kDspListCells, iCell);
    (void)DspSlotRecord(&pCtx->slots[kSlotCell], &pCtx->lists->list[kDspListCells], pCtx->state.word[kLsCell]);
    return cell;
}

LONG VcsDeviceRound(LONG y)
{
    return BoxDocUnitsY(g_dsp.pView, BoxDeviceUnitsY(g_dsp.pView, y));
}

// What one drawing of a piece reads.
struct VCSPIECE {
    DRAWCTX* ctx;
    CELLSEGDRAW* rec;
    const DSPTABLE* table;
    const DSPCELL* cell;
    const VCSLINE* line;
    bool mode6;
};

// The formula indicator of a formula cell, with the edges of the table's border.
void VcsDrawIndicator(const VCSPIECE& p, const POINT& br)
{
    if ((p.cell->cellFlags & kDceColumnLayout) == 0 || g_appDisplaySettings.fTableFormulaIndicators == 0)
        return;
    if (const auto* pSettings = static_cast<const BORDERSETTINGS*>(p.table->borders)) {
        if (pSettings->styles[2] != nullptr && (p.rec->sides & kVcsBottom) != 0)
            DspDrawIndicator(kBoxIndicatorEdge, br.x, br.y, kVcsBottom);
        if (pSettings->styles[3] != nullptr && (p.rec->sides & kVcsRight) != 0)
            DspDrawIndicator(kBoxIndicatorEdge, br.x, br.y, kVcsRight);
    }
    DspDrawIndicator(kBoxIndicatorMark, br.x, br.y, 0);
}

// The borders through the page display's border routine; the sides it drew.
UINT VcsDrawBorders(const VCSPIECE& p, UINT uSides, const POINT& tl, const POINT& br, bool bCellEnds)
{
    CELLSEGDRAW* pRec = p.rec;
    const void* pGiven = pRec->borders;
    const auto* pBlock = static_cast<const CELLBORDERS*>(pGiven);
    CELLBORDERS copy{};
    if (pBlock != nullptr && bCellEnds && ((pBlock->sides & kCbsBottom) == 0 || pBlock->styleBottom == 0) &&
        p.table->borders == nullptr) {
        // A cell without a bottom of its own closes with the top of the cell below.
        copy = *pBlock;
        DWORD iBelow = kDspNoRecord;
        if (DspCellBelow(p.ctx, p.cell, 0, &iBelow) != 0) {
            const auto below = VcsCellCopy(p.ctx, iBelow);
            if (below && below->borders != nullptr && (below->borders->sides & kCbsTop) != 0) {
                copy.sides |= kCbsBottom;
                copy.styleBottom = below->borders->styleTop;
            }
        }
        pRec->borders = &copy;
    }
    pRec->lineFlags = p.line->rowFlags;
    if (p.table->rowLink != -1)
        pRec->lineFlags &= BYTE(~kVcsRowHeaderLink);
    POINT a = tl, b = br;
    const UINT uDrawn = DspDrawCellSides(uSides, &a, &b, pRec, p.ctx);
    pRec->borders = pGiven;
    return uDrawn;
}

// Whether the neighbour's block sets side bSide with a style.
bool VcsSetsSide(const std::optional<DSPCELL>& cell, BYTE bSide)
{
    if (!cell || cell->borders == nullptr || (cell->borders->sides & bSide) == 0)
        return false;
    return (bSide == kCbsBottom ? cell->borders->styleBottom : cell->borders->styleRight) != 0;
}

// The guides round the piece.
void VcsDrawGuides(const VCSPIECE& p, UINT uSides, const POINT& tl, const POINT& br, bool bCellEnds, UINT uDrawn)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (p.mode6 || pView->wKind == kVwKindReduced || g_dsp.printPreview != 0)
        return;
    const bool bGuideMode = VwTableCellGuidesBit(p.ctx) != 0;
    if (!bGuideMode && (g_appDisplaySettings.dwGuidelineFlags & kAppGuideTable) == 0)
        return;
    UINT sides = (p.rec->sides & (kVcsRight | kVcsBottom)) | (uSides & (kVcsLeft | kVcsTop));
    if (bCellEnds && (uSides & kVcsBottom) != 0)
        sides |= kVcsBottom;
    sides &= ~uDrawn;
    if (!bGuideMode && (p.table->flags & kDtbAttrBlocks) != 0) {
        // A neighbour's real border stands there already.
        DWORD iAbove = kDspNoRecord;
        if ((sides & kVcsTop) != 0 && DspCellAbove(p.ctx, p.cell, 0, &iAbove) != 0 &&
            VcsSetsSide(VcsCellCopy(p.ctx, iAbove), kCbsBottom))
            sides &= ~kVcsTop;
        if ((sides & kVcsLeft) != 0 && (p.rec->sides & kVcsLeft) == 0) {
            const DWORD iPrevious = DspCellPrevious(p.ctx, p.ctx->state.word[kLsCell]);
            if (iPrevious != kDspNoRecord && VcsSetsSide(VcsCellCopy(p.ctx, iPrevious), kCbsRight))
                sides &= ~kVcsLeft;
        }
    }
    if (sides == 0)
        return;
    const VIEWOPS* ops = pView->ops;
    if ((p.cell->skewFlags & kVcsSkewKinds) != 0) {
        // The guide leans with the cell over the row's band: the view operation takes the top's
        // corner and how far the bottom stands from it (across for a leaning row, down for a
        // sloping column).
        const LONG cy = p.line->bottom - p.line->top;
        LONG o1 = 0, o2 = 0;
        UINT uFlags = 0;
        DspCellSkewOffsets(*p.table, *p.cell, br.x - tl.x, cy, &o1, &o2, &uFlags);
        if ((uFlags & kDspSkewVertical) != 0)
            ops->DrawRectSides(sides, tl.x, p.line->top + o1, br.x - tl.x + 1, cy, 0, 0, o2 - o1, 0);
        else
            ops->DrawRectSides(sides, tl.x + o1, p.line->top, br.x - tl.x + 1, cy, 0, o2 - o1, 0, 0);
    } else if ((p.cell->cellFlags & kDceOwnFrame) == 0) {
        ops->DrawGuideLine(sides, tl.x, tl.y, br.x - tl.x + 1, br.y - tl.y + 1, 0);
    }
}

// One drawing of the piece: indicator, guidelines, borders, guides; the four values cleared.
void VcsDraw(const VCSPIECE& p, UINT uSides, const POINT& tl, const POINT& br)
{
    const bool bCellEnds = p.cell->rowSpan <= 1;
    VcsDrawIndicator(p, br);
    const DRAWCTX& c = *p.ctx;
    if ((g_appDisplaySettings.dwGuidelineFlags & (kAppGuideMargin | kAppGuideHeaderFooter)) != 0 && !p.mode6 &&
        (p.rec->sides & (kVcsLeft | kVcsRight)) != 0)
        DspDrawGuidelines(p.ctx, nullptr, c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight, 0, 0);
    UINT uDrawn = 0;
    if (p.mode6 || VwTableCellGuidesBit(p.ctx) == 0 || g_dsp.printPreview != 0)
        uDrawn = VcsDrawBorders(p, uSides, tl, br, bCellEnds);
    VcsDrawGuides(p, uSides, tl, br, bCellEnds, uDrawn);
    std::fill(std::begin(p.rec->values), std::end(p.rec->values), WORD(0));
}

}  // namespace

BYTE VwTableCellGuidesBit(const DRAWCTX* /*pCtx*/)
{
    return (g_eng.bTableGuides & kEngTableGuidesOn) != 0 ? kVwTableCellGuidesBit : 0;
}

void VwDrawCellSegment(DRAWCTX* pCtx, CELLSEGDRAW* pRec, UINT uSides, POINT* pTopLeft, POINT* pBottomRight)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || g_dsp.pView == nullptr)
        return;
    const LONG keptTop = pTopLeft->y;
    LONG keptBottom = pBottomRight->y;
    pRec->state |= kCsdDrawing;
    const bool bMode6 = DspCurrentViewMode() == kVcsViewPrinting;
    const DWORD iRowKept = c.state.word[kLsRow];
    const DWORD iCellKept = c.state.word[kLsCell];
    const BYTE bSidesKept = pRec->sides;
    const BYTE bSides2Kept = pRec->sides2;
    const auto table = DspSlotCopy<DSPTABLE>(pCtx, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    auto cell = VcsCellCopy(pCtx, iCellKept);
    auto line = VcsLine(pCtx);
    if (!table || !cell || !line)
        return;

    // The bottom sides put aside while a cell spanning rows is drawn row by row, and those the
    // walk notes for the row reaching the piece's bottom.
    bool bCallBottom = false, bRecBottom = false, bNoteCall = false, bNoteRec = false;
    bool bWalk = false;
    if (!bMode6) {
        if ((line->rowFlags & kCbRowCutBelow) != 0) {
            if (pTopLeft->y > line->bottom)
                return;
            if (pBottomRight->y > line->bottom)
                pBottomRight->y = keptBottom = line->bottom;
        }
        if (UINT(cell->rowSpan) + cell->rowsAbove <= 1) {
            if (cell->rowsAbove == 0 && pBottomRight->y > line->bottom)
                pBottomRight->y = keptBottom = line->bottom;
        } else if (cell->rowsAbove == 0) {
            pRec->state |= kCsdContinues;
            bCallBottom = (uSides & kVcsBottom) != 0;
            bRecBottom = (pRec->sides & kVcsBottom) != 0;
            uSides &= ~kVcsBottom;
            pRec->sides &= BYTE(~kVcsBottom);
            pRec->sides2 &= BYTE(~kVcsBottom);
            bWalk = true;
        } else if ((pRec->state & kVcsStateSplit) != 0) {
            pRec->state |= kCsdMoreFollows;
        }
    }

    // The next row of the cell: its record and line, the top side left out from here on.
    auto nextRow = [&]() -> bool {
        uSides &= ~kVcsTop;
        pRec->sides &= BYTE(~kVcsTop);
        pRec->sides2 &= BYTE(~kVcsTop);
        pRec->state = BYTE((pRec->state | kCsdMoreFollows) & ~kCsdDrawing);
        DWORD iBelow = kDspNoRecord;
        if (DspCellBelow(pCtx, &*cell, 0, &iBelow) == 0) {
            std::fill(std::begin(pRec->values), std::end(pRec->values), WORD(0));
            return false;
        }
        c.state.word[kLsRow] += 1;
        c.state.word[kLsCell] = iBelow;
        cell = VcsCellCopy(pCtx, iBelow);
        line = VcsLine(pCtx);
        if (!cell || !line)
            return false;
        const LONG lBottom = std::min(VcsDeviceRound(line->bottom), keptBottom);
        if (cell->rowSpan == 1 && (table->tableOptions & kVcsOptionCloseBottom) != 0 && lBottom == keptBottom) {
            bNoteCall = true;
            if ((line->rowFlags & kCbRowTableBottom) != 0)
                bNoteRec = true;
        }
        return true;
    };
    // The piece of the row: from the row's top (or the piece's) to its bottom (or the piece's).
    auto takeRow = [&]() -> bool {
        for (int n = 0; n < kVcsMaxRows; ++n) {
            if (line->top > pTopLeft->y)
                pTopLeft->y = line->top;
            if (line->bottom >= pTopLeft->y)
                break;
            if (!nextRow())
                return false;
        }
        pBottomRight->y = keptBottom;
        if (line->bottom < pBottomRight->y)
            pBottomRight->y = VcsDeviceRound(line->bottom);
        if (pBottomRight->y == keptBottom) {
            if (bCallBottom || bNoteCall) {
                uSides |= kVcsBottom;
                pRec->sides2 |= kVcsBottom;
            }
            if (bRecBottom || bNoteRec)
                pRec->sides |= kVcsBottom;
        }
        return true;
    };

    bool bGoOn = !bWalk || takeRow();
    for (int n = 0; bGoOn && n < kVcsMaxRows; ++n) {
        VcsDraw(VCSPIECE{pCtx, pRec, &*table, &*cell, &*line, bMode6}, uSides, *pTopLeft, *pBottomRight);
        if ((pRec->state & kCsdContinues) == 0 || keptBottom <= pBottomRight->y)
            break;
        bGoOn = nextRow() && takeRow();
    }
    if ((pRec->state & kCsdContinues) != 0) {
        c.state.word[kLsRow] = iRowKept;
        c.state.word[kLsCell] = iCellKept;
        (void)DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], iRowKept);
        (void)DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], iCellKept);
        pRec->sides = bSidesKept;
        pRec->sides2 = bSides2Kept;
    }
    pTopLeft->y = keptTop;
    pBottomRight->y = keptBottom;
    pRec->state &= BYTE(~kCsdMoreFollows);
}
