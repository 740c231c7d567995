// tablerow.cpp: a table row drawn at its last line: the cells' extents with their vertical
// alignment, rows split over pages, the gap below the table, and each cell erased, filled,
// guided and framed in horizontal bands.
#include "display/driver/tablerow.h"

#include "display/driver/picturecache.h"
#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "display/lines/cellsides.h"
#include "display/lines/cellskew.h"
#include "display/lines/cellborders.h"
#include "display/lines/columnborder.h"
#include "display/lines/pageborder.h"
#include "display/lines/rowcells.h"
#include "display/driver/drawsetup.h"
#include "display/driver/linebackground.h"
#include "display/driver/services.h"
#include "display/hitareas.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/lines/rowpart.h"
#include "display/screen/highlight.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "format/fonts/typingpath.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr WORD kTrViewPrinting = 6;
constexpr DWORD kTrWholeScale = 0xFFFF0000;   // PushTransform: no scaling of its own
constexpr WORD kTrModeNoLeftLines = 0x40;     // FmtTestModeFlags: no inner left lines
constexpr WORD kTrDrawFirst = 0x4000;         // draw flags: the cell's first piece
constexpr WORD kTrDrawLast = 0x8000;          // ... its last piece
constexpr WORD kTrDrawCarried = 0x5000;       // taken off the line's flag word for the draw flags
constexpr BYTE kTrRowTopSide = 0x01, kTrRowBottomSide = 0x02, kTrRowContinued = 0x04, kTrRowEndsPart = 0x08;
constexpr BYTE kTrRowLowFlags = 0x0F;
constexpr BYTE kTrRowSkewLeft = 0x08, kTrRowSkewRow = 0x10;
constexpr BYTE kTrTableNoOuterSkew = 0x20;
constexpr BYTE kTrPlaceFlagRecorded = 0x10;   // kDrpReplacesRow as recorded with the row flags

// The selected cells' bands the row drawing erased, inverted after their lines (DSPCELLINVERT).
std::vector<DSPCELLINVERT>& TrErasedSelection()
{
    static std::vector<DSPCELLINVERT> s_bands;
    return s_bands;
}

// Inverts the part x..x + cx, y..y + cy of a selected cell whose bottom lies lBelow above the
// row's foot: a leaning cell's part leans with it (DspCellSkewOffsets, across in the drawing's
// units), any other cell's is the rectangle.
void TrInvertCellPart(const VIEWOPS* ops, const DSPTABLE& table, const DSPCELL& cell, LONG x, LONG y, LONG cx, LONG cy,
                      LONG lBelow, WORD wDiv)
{
    LONG o1 = 0, o2 = 0;
    UINT uFlags = 0;
    DspCellSkewOffsets(table, cell, cx * wDiv, cy, &o1, &o2, &uFlags, std::max<LONG>(lBelow, 0));
    if ((uFlags & kDspSkewVertical) == 0) {
        o1 /= wDiv;
        o2 /= wDiv;
    }
    if (o1 == 0 && o2 == 0) {
        ops->InvertRect(x, y, cx, cy, 0, 0);
        return;
    }
    DspInvertSkewedRect(x, y, cx, cy, o1, o2, uFlags);
}

bool TrPageView()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

template <class T>
T* TrSlot(DRAWCTX& c, UINT iSlot, UINT iList, DWORD i)
{
    return static_cast<T*>(DspSlotRecord(&c.slots[iSlot], &c.lists->list[iList], i));
}

template <class T>
T* TrAt(DRAWCTX& c, UINT iList, DWORD i)
{
    DAMLIST* p = &c.lists->list[iList];
    return i < p->cRecords ? static_cast<T*>(DAMlock(p, i)) : nullptr;
}

// The alignment offset of the cell that starts the span of a cell reaching into rows above: the
// rows above are searched upwards for the cell covering the same first column, until one that
// reaches into no row above; 0 when none is found.
WORD TrSpanStartOffset(DRAWCTX& c, DWORD iRow, BYTE bColumn)
{
    while (iRow > 0) {
        --iRow;
        const auto* pRow = TrAt<DSPROW>(c, kDspListRows, iRow);
        if (pRow == nullptr)
            return 0;
        DWORD iCell = pRow->firstCell;
        if (DspRowCellAt(&c, &iCell, DWORD(pRow->firstCell) + pRow->cellCount, bColumn, 0) == FALSE)
            return 0;
        const auto* pCell = TrAt<DSPCELL>(c, kDspListCells, iCell);
        if (pCell == nullptr)
            return 0;
        if (pCell->rowsAbove == 0)
            return pCell->alignOffset;
    }
    return 0;
}

}  // namespace

void DspSetCellRect(WORD* pwRecord, WORD x, WORD y, WORD width, WORD height, WORD k, WORD a, WORD b, WORD d)
{
    const WORD w[8] = {x, y, width, height, k, a, b, d};
    std::copy(w, w + 8, pwRecord);
}

void DspDrawCellBorders(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height, WORD k, WORD a, WORD b, WORD d)
{
    DRAWCTX& c = *pCtx;
    if ((c.flags & kDcBordersDrawn) != 0 || c.lists == nullptr)
        return;
    auto* pTable = TrSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    auto* pRow = TrSlot<DSPROW>(c, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    auto* pCell = TrSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]);
    if (pTable == nullptr || pRow == nullptr || pCell == nullptr)
        return;
    const bool bPageView = TrPageView();
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    LONG top = y, bottom = y + height;
    LONG t = LONG(bPageView ? pRow->topPage : pRow->topNormal) + c.pageOriginY;
    LONG rowLeft = pRow->offset, rowRight = pRow->rightEnd;
    bool bPlacedBottom = false;
    if ((pRow->rowFlags & kDrwKept) != 0) {
        const DWORD iPos = pRow->placement + (c.lineRec != nullptr ? c.lineRec->rowPosBase : 0);
        if (const auto* pPos = TrSlot<DSPROWPOS>(c, kSlotRowPos, kDspListRowPos, iPos)) {
            t = LONG(bPageView ? pPos->topPage : pPos->topNormal) + c.pageOriginY;
            rowLeft = pPos->offset;
            rowRight = LONG(pRow->rightEnd) - pRow->offset + pPos->offset;
            if ((pPos->placeFlags & kDrpReplacesRow) != 0 && ((k & kDlCellLast) != 0 || (b & 0x20) != 0)) {
                bottom = LONG(bPageView ? pPos->bottomPage : pPos->bottomNormal) + c.pageOriginY;
                bPlacedBottom = true;
            }
            if ((d & kTrDrawFirst) != 0 && iPos != pRow->placement && (pRow->rowFlags & kTrRowContinued) == 0)
                pCell->cellFlags |= kDceTopPiece;
        }
    }
    // A row that runs over a page end: its part on the line's page, closed at the cut.
    bool bCutAbove = false, bCutBelow = false;
    if (LONG partBottom = 0; c.lineRec != nullptr &&
                             DspRowPagePart(pCtx, *pRow, c.lineRec->page, &t, &partBottom, &bCutBelow)) {
        bCutAbove = c.lineRec->page != pRow->page && DspCellPartEnd(pCtx, *c.lineRec, true);
        bCutBelow = bCutBelow && ((d & kTrDrawLast) != 0 || DspCellPartEnd(pCtx, *c.lineRec, false));
    }
    top = std::max(top, t);
    bottom = std::max(bottom, t);

    UINT s = 0, p = 0;
    LONG left = x, right = x + width;
    if ((a & 0x4000) == 0 && FmtTestModeFlags(kTrModeNoLeftLines) == 0) {
        s |= 0x01;
        if (pCell->firstColumn == 0) {
            left = rowLeft / wDiv;
            p |= 0x01;
        }
    }
    const bool bLastColumn = pCell->firstColumn + (pCell->columnSpan & 0x7F) == pTable->columnCount;
    if ((b & 0x08) == 0) {
        s |= 0x02;
        if (bLastColumn) {
            right = rowRight / wDiv;
            p |= 0x02;
        }
    }
    const bool bFirstLine = (k & kDlCellFirst) != 0 || (b & 0x10) != 0 || bCutAbove;
    if (bFirstLine || (d & kTrDrawFirst) != 0) {
        s |= 0x04;
        if ((pRow->rowFlags & kTrRowTopSide) != 0 && bFirstLine)
            p |= 0x04;
    }
    const bool bLastLine = (k & kDlCellLast) != 0 || (b & 0x20) != 0 || (d & kTrDrawLast) != 0 || bCutBelow;
    if (bLastLine && (pCell->rowSpan <= 1 || (pRow->rowFlags & kTrRowEndsPart) != 0)) {
        s |= 0x08;
        if (bCutBelow)
            p |= 0x08;
        if ((d & kTrDrawLast) != 0 && !bPlacedBottom && (pRow->rowFlags & kTrRowEndsPart) == 0)
            pCell->cellFlags |= kDceBottomPiece;
        if ((pRow->rowFlags & kTrRowBottomSide) != 0 && ((pRow->rowFlags & kDrwKept) == 0 || bPlacedBottom))
            p |= 0x08;
    }
    if ((pCell->skewFlags & kDceSkewed) != 0 && (pTable->skewFlags & kTrTableNoOuterSkew) == 0) {
        if ((pCell->skewFlags & kDceSkewRow) != 0 && ((k & kDlCellFirst) != 0 || (d & kTrDrawFirst) != 0))
            p |= 0x04;
        else
            p |= (pRow->rowSkewFlags & kTrRowSkewLeft) != 0 ? 0x01 : 0x02;
    }
    POINT tl{left, top}, br{right, bottom};
    // The sides are drawn through the box engine's line routine on the view's device: a drawing
    // is opened for them as for a paragraph border (on the screen the device takes its drawing DC
    // and the view's scale with the transform), in the cell's own document units.
    const VIEWOPS* ops = g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
    if (ops != nullptr) {
        (void)ops->PushDrawState();
        (void)ops->PushTransform(0, 0, right, bottom, 0, 0, kTrWholeScale, kTrWholeScale);
    }
    DspDrawRowCells(pCtx, p, s, &tl, &br);
    if (ops != nullptr) {
        (void)ops->PopTransform();
        (void)ops->PopDrawState();
    }
    pCell->cellFlags &= BYTE(~(kDceTopPiece | kDceBottomPiece));
}

int DspDrawTableRow(DRAWCTX* pCtx, bool bCut)
{
    DRAWCTX& c = *pCtx;
    if ((c.mode & kDrawNoFurniture) != 0 && (c.flags & kDcBordersDrawn) != 0)
        return kDspRowNothing;
    DSPLINE* pLine = c.line != nullptr ? c.line : c.lineRec;
    VIEWSTATE* v = g_dsp.pView;
    if (pLine == nullptr || c.lists == nullptr || v == nullptr || c.pageRec == nullptr)
        return kDspRowNothing;
    const WORD k = WORD(pLine->kindFlags & ~kDlCellFirst);
    const DWORD iTable = c.state.word[kLsTable] - ((k & kDlTableLast) != 0 ? 1 : 0);
    const DWORD iRow = c.state.word[kLsRow] - ((k & kDlRowLast) != 0 ? 1 : 0);
    auto* pTable = TrSlot<DSPTABLE>(c, kSlotTable, kDspListTables, iTable);
    auto* pRow = TrSlot<DSPROW>(c, kSlotRow, kDspListRows, iRow);
    if (pTable == nullptr || pRow == nullptr)
        return kDspRowNothing;
    const LINESTATE savedState = c.state;
    const DSPLISTSLOT savedPosSlot = c.slots[kSlotRowPos];
    c.state.word[kLsTable] = iTable;
    c.state.word[kLsRow] = iRow;

    const WORD wViewMode = DspCurrentViewMode();
    const bool bPageView = TrPageView();
    const bool bReformat = (c.flags & kDcReformat) != 0;
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    const LONG o = c.pageOriginY;
    const WORD wRowHeight = bPageView ? pRow->heightPage : pRow->heightNormal;
    LONG rowTop = LONG(bPageView ? pRow->topPage : pRow->topNormal) + o;
    LONG rowBottom = rowTop + wRowHeight;
    const bool bKept = (pRow->rowFlags & kDrwKept) != 0;
    const BYTE bRowLow = pRow->rowFlags & kTrRowLowFlags;
    const DSPROWPOS* pPos = nullptr;
    DWORD iPos = 0;
    BYTE bPlaceBit = 0;
    LONG hOffset = 0;
    if (bKept) {
        iPos = pRow->placement + pLine->rowPosBase;
        pPos = TrSlot<DSPROWPOS>(c, kSlotRowPos, kDspListRowPos, iPos);
        if (pPos != nullptr) {
            rowTop = LONG(bPageView ? pPos->topPage : pPos->topNormal) + o;
            rowBottom = LONG(bPageView ? pPos->bottomPage : pPos->bottomNormal) + o;
            c.state.word[kLsTextArea] = pPos->textAreaIndex;
            c.state.word[kLsColSet] = pPos->columnSetIndex;
            hOffset = LONG(pPos->offset) - pRow->offset;
            bPlaceBit = (pPos->placeFlags & kDrpReplacesRow) != 0 ? kTrPlaceFlagRecorded : 0;
        }
    }

    // A row that runs over a page end is drawn in its part on the line's page: each page's part
    // at its page's last line of the row (bCut) and at the row's end.
    const bool bPagePart = !bKept && DspRowPagePart(pCtx, *pRow, pLine->page, &rowTop, &rowBottom);
    if (bCut && !bPagePart) {
        c.state = savedState;
        return kDspRowNothing;
    }

    // The column's limits: the page, or inside the column at a column segment's end.
    LONG limitLeft = 0, limitRight = c.pageRec->pageWidth / wDiv;
    const DSPCOLSET* pSet = nullptr;
    if ((k & kDlColumnSegmentLast) != 0) {
        if (!bKept || pPos == nullptr) {
            if ((k & kDlTextAreaLast) != 0)
                --c.state.word[kLsTextArea];
            if ((k & kDlColSetLast) != 0)
                --c.state.word[kLsColSet];
        }
        const auto* pCol = TrSlot<DSPCOLUMN>(c, kSlotColumn, kDspListColumns, c.state.word[kLsTextArea]);
        pSet = TrSlot<DSPCOLSET>(c, kSlotColSet, kDspListColSets, c.state.word[kLsColSet]);
        if (pCol != nullptr && pSet != nullptr) {
            if (pCol->number != 1)
                limitLeft = pCol->left / wDiv;
            if (pCol->number != pSet->columnCount)
                limitRight = (LONG(pCol->left) + pCol->width) / wDiv;
        }
    }
    if (pTable->gapBelow != 0 && (k & kDlTableLast) != 0)
        (void)DspEraseRect(pCtx, WORD(limitLeft), WORD(rowBottom), WORD(limitRight - limitLeft), pTable->gapBelow);

    int nAnswer = kDspRowNothing;
    auto Mark = [&](DSPCELL* pCell, int nAtLeast) {
        pCell->cellFlags |= kDceRedraw;
        if (nAtLeast == kDspRowRedrawTurned)
            nAnswer = kDspRowRedrawTurned;
        else if (nAnswer != kDspRowRedrawPage && nAnswer != kDspRowRedrawTurned)
            nAnswer = kDspRowRedrawCells;
    };
    // The rows are the one painter of a table-cell selection: each cell of its block is inverted as
    // it is drawn. Not while the highlight is off or suppressed, nor on paper.
    const WORD wSelection = g_eng.hDocCurrent != nullptr && g_eng.doc.fHighlightOff == 0 && g_dsp.fHighlightSuppress == 0 &&
                                    wViewMode != kTrViewPrinting
                                ? g_eng.doc.wSelection
                                : 0;
    EDTCELLRANGE selection{};
    const bool bCellSelection = (wSelection & kEngSelCellKind) != 0 &&
                                EngCallHook(g_engHooks.pfnTableSelectionRange, FALSE, &selection) != FALSE;
    const DWORD iFirst = pRow->firstCell;
    const DWORD iEnd = bCut ? iFirst + pRow->cellCount : savedState.word[kLsCell] + ((k & kDlCellLast) != 0 ? 0 : 1);
    DWORD iCellPos = pPos != nullptr ? pPos->firstCellPos : 0;
    DSPBOXPICTURE& box = g_dspPictures.box;
    const bool bBoxValid = box.valid != 0;
    const VIEWOPS* ops = v->ops;
    // Every line of the row was drawn just now by this walk, each erasing its own area first (a
    // cell's last line down to the row's bottom): the row frames those cells over their text
    // instead of erasing them, which would take the text and have it written a second time.
    const bool bLinesJustDrawn = c.rowLinesDrawn != 0 && !bKept && (c.flags & kDcOutsideWalk) == 0;
    for (DWORD i = iFirst; i < iEnd; ++i) {
        DSPCELL* pCell = TrAt<DSPCELL>(c, kDspListCells, i);
        if (pCell == nullptr)
            break;
        c.state.word[kLsCell] = i;
        c.flags &= WORD(~kDcCellFillsRow);
        LONG x = pCell->left / wDiv;
        LONG w = (LONG(pCell->left) + pCell->width) / wDiv - x;
        LONG y = LONG(bPageView ? pCell->topPage : pCell->topNormal) + o;
        const bool bSkewed = wViewMode != kTrViewPrinting &&
                             ((pCell->skewFlags & kDceSkewRow) != 0 || (pRow->rowSkewFlags & kTrRowSkewRow) != 0) &&
                             (pRow->rowFlags & kTrRowBottomSide) != 0;
        const bool bOneRow = pCell->rowSpan <= 1 && pCell->rowsAbove == 0;
        WORD wTopSpacing = pCell->topSpacing;
        WORD wDraw = kTrDrawFirst | kTrDrawLast;

        // The kept row's part of this cell: its list-22 entry and list-23 entry.
        DSPCELLPOS* pCellPos = nullptr;
        bool bPart = true;
        if (bKept && pPos != nullptr) {
            const auto* pKept = TrAt<DSPKEPTCELL>(c, kDspListKeptRows, pRow->list22Index + (i - iFirst));
            bPart = pKept != nullptr && iPos >= pKept->firstPlacement && iPos < pKept->firstPlacement + pKept->placements;
            if (bPart)
                pCellPos = TrAt<DSPCELLPOS>(c, kDspListKeptRows2, iCellPos + (iPos - pKept->firstPlacement));
            if (pKept != nullptr)
                iCellPos += pKept->placements;
        }

        // Vertical alignment.
        if (wViewMode >= kVwViewPage) {
            WORD wNew = pCellPos != nullptr ? pCellPos->alignOffset : pCell->alignOffset;
            WORD wApplied = pCellPos != nullptr ? pCellPos->appliedOffset : pCell->appliedOffset;
            if ((pCell->cellFlags & kDceContinued) != 0)
                wNew = wApplied = 0;
            if ((pCell->alignKind & kDceAlignMask) != 0 && pCell->rowsAbove != 0 && pCell->rowSpan > 1)
                wNew = TrSpanStartOffset(c, iRow, pCell->firstColumn);
            if (wNew != wApplied) {
                if (bOneRow)
                    Mark(pCell, kDspRowRedrawCells);
                else if (nAnswer != kDspRowRedrawTurned)
                    nAnswer = kDspRowRedrawPage;
                if (pCellPos != nullptr)
                    pCellPos->appliedOffset = wNew;
                else
                    pCell->appliedOffset = wNew;
            }
            y += wNew;
            if (pCell->rowsAbove != 0 && y < rowTop)
                y = rowTop;
        }

        bool bUnchanged;
        if (bKept && pPos != nullptr) {
            if (bPart && pCellPos != nullptr) {
                y = LONG(bPageView ? pCellPos->topPage : pCellPos->topNormal) + o +
                    (wViewMode >= kVwViewPage ? pCellPos->alignOffset : 0);
                wDraw = WORD(((WORD(pLine->tableFlags) << 8) | pLine->markerState) & ~kTrDrawCarried);
                bUnchanged = pCellPos->recordedHeight == wRowHeight && pCellPos->recordedFlags == (bRowLow | bPlaceBit);
            } else {
                y = rowTop - (pTable->columnSkew < 0 ? pTable->skewOffset : 0);
                wDraw = kTrDrawFirst | kTrDrawLast;
                wTopSpacing = 0;
                bUnchanged = false;
            }
            x += hOffset / wDiv;
        } else if (bPagePart) {
            // A cell whose text starts on an earlier page (or a later one) stands from the top of
            // the row's part here.
            DSPLINE first{};
            if (DAMcopy(&c.lists->list[kDspListLines], pCell->firstLine, &first) == 0 || first.page != pLine->page ||
                pCell->lineCount == 0) {
                y = rowTop;
                wTopSpacing = 0;
            }
            bUnchanged = false;
        } else {
            // A whole-area pass draws over a window whose content it does not know (an expose, a
            // repaint): a cell drawn before at this height is drawn again all the same, as the
            // strip beside it out to the column's limits is erased only here.
            bUnchanged = (c.mode & kDrawWholeArea) == 0 && pCell->drawnHeight == wRowHeight &&
                         pCell->drawnFlags == bRowLow;
        }

        // Cells whose text is drawn again.
        if (c.pass == 1 || c.pass == 2) {
            if ((pCell->skewFlags & kDceRotated) != 0)
                Mark(pCell, kDspRowRedrawTurned);
            else if ((pCell->skewFlags & kDceSkewRow) != 0)
                Mark(pCell, kDspRowRedrawCells);
        }
        if (bReformat && c.pass == 0 && !bUnchanged) {
            if ((pCell->skewFlags & kDceSkewRow) != 0 && wTopSpacing != 0)
                Mark(pCell, kDspRowRedrawCells);
            if ((pCell->cellFlags & kDceRedraw) != 0)
                Mark(pCell, kDspRowRedrawCells);
            const WORD wCellHeight = pCell->height == 0xFFFF ? wRowHeight : pCell->height;
            if (!bKept && wCellHeight - pRow->spaceAbove == wRowHeight - pRow->spaceAbove &&
                pCell->drawnHeight != wRowHeight)
                c.flags |= kDcCellFillsRow;
        }

        if (y > rowBottom)
            continue;
        LONG h = rowBottom - y;
        if (pTable->columnSkew > 0 &&
            ((pRow->rowFlags & (kTrRowBottomSide | kTrRowEndsPart)) != 0 ||
             (pPos != nullptr && (pPos->placeFlags & kDrpReplacesRow) == 0))) {
            h += pTable->skewOffset;
            bUnchanged = false;
        }
        // A cell in the block of a table-cell selection is drawn (and inverted) in any case.
        const bool bSelected = bCellSelection &&
                               DspPositionInCellRange(selection, WORD(pCell->table), pCell->column, i - pTable->firstCell) != FALSE;
        if ((h == 0 || (bOneRow && bUnchanged)) && !bSelected)
            continue;
        if ((c.mode & kDrawWholeArea) == 0) {
            if (pCellPos != nullptr) {
                pCellPos->recordedHeight = wRowHeight;
                pCellPos->recordedFlags = BYTE(bRowLow | bPlaceBit);
            } else {
                pCell->drawnHeight = wRowHeight;
                pCell->drawnFlags = bRowLow;
            }
        }
        WORD kk = k;
        if ((pCell->cellFlags & kDceContinued) != 0 && (pRow->rowFlags & kTrRowContinued) != 0)
            kk |= kDlCellFirst;
        if (pCell->firstColumn == 0) {
            w += x - limitLeft;
            x = limitLeft;
        }
        if (pCell->firstColumn + (pCell->columnSpan & 0x7F) == pTable->columnCount)
            w = limitRight - x;
        if (w <= 0 || DspLineVisible(pCtx, WORD(x), WORD(y), WORD(w), WORD(h)) == 0)
            continue;
        // A selected cell is inverted over its own extent, not out to the column's limits.
        const LONG selLeft = pCell->left / wDiv;
        const LONG selWidth = (LONG(pCell->left) + pCell->width) / wDiv - selLeft;
        if (c.pass == 2 && bSelected && (!bOneRow || (pCell->cellFlags & kDceContinued) != 0))
            TrInvertCellPart(ops, *pTable, *pCell, selLeft, y, selWidth, h, rowBottom - (y + h), wDiv);

        // A one-row cell whose lines were just drawn and are not to be drawn again is framed
        // over them; only what lies beside its own extent (out to the column's limits) is erased.
        // The lines' erase drew the cell's fill under their text: the frame draws none over it.
        const bool bOverText = bLinesJustDrawn && bOneRow && (pCell->cellFlags & kDceRedraw) == 0 &&
                               (pCell->skewFlags & kDceRotated) == 0;
        if (bOverText && (c.mode & kDrawNoFurniture) == 0) {
            const LONG ownLeft = pCell->left / wDiv, ownRight = (LONG(pCell->left) + pCell->width) / wDiv;
            if (ownLeft > x)
                (void)DspEraseRect(pCtx, WORD(x), WORD(y), WORD(ownLeft - x), WORD(h));
            if (x + w > ownRight)
                (void)DspEraseRect(pCtx, WORD(ownRight), WORD(y), WORD(x + w - ownRight), WORD(h));
        }

        // The cell in bands no higher than the off-screen line.
        const bool bNoFurniture = (c.mode & kDrawNoFurniture) != 0;
        // The overlap pass draws the lines it meets again without their erase: over a selected
        // cell's highlight their text would be lost. Such a cell is erased and its lines drawn
        // again after the row, the highlight over them (as a cell erased in the first pass).
        const bool bSelectedAgain = bSelected && bNoFurniture && c.pass == 2;
        LONG n = 1, band = h;
        if (!bNoFurniture && g_dsp.offscreenBand != 0xFFFF) {
            const LONG b = DspBandHeight(WORD(h));
            n = std::max<LONG>(1, (h + b - 1) / b);
            band = (h + n - 1) / n;
        }
        for (LONG j = 0; j < n; ++j) {
            const LONG bandTop = y + j * band;
            const LONG bh = j == n - 1 ? h - j * band : band;
            const bool bFirst = j == 0, bLast = j == n - 1;
            const WORD bandK = WORD((kk & ~(kDlCellFirst | kDlCellLast)) | (bFirst ? kk & kDlCellFirst : 0) |
                                    (bLast ? kk & kDlCellLast : 0));
            const WORD bandD = WORD((wDraw & ~(kTrDrawFirst | kTrDrawLast)) | (bFirst ? wDraw & kTrDrawFirst : 0) |
                                    (bLast ? wDraw & kTrDrawLast : 0));
            if (bh <= 0 || DspLineVisible(pCtx, WORD(x), WORD(bandTop), WORD(w), WORD(bh)) == 0)
                continue;
            const WORD sl = c.boxLeft, st = c.boxTop, sw = c.boxWidth, sh = c.boxHeight;
            const LONG partHeight = std::min(bandTop + bh, rowBottom) - bandTop;
            const bool bSetBorder = pSet != nullptr && pSet->borderRef != kDspNoBorderRef;
            if (!bNoFurniture) {
                c.boxLeft = WORD(x);
                c.boxTop = WORD(bandTop);
                c.boxWidth = WORD(w);
                c.boxHeight = WORD(bh);
                if (bBoxValid) {
                    if (c.pageRec->borderRef != 0xFFFFFFFF)
                        box.repaint |= kDspRepaintBorder;
                    if (bSetBorder) {
                        box.repaint |= kDspRepaintColumn;
                        DspRecordColumnBorder(&box, x, bandTop, w, bh, bandK, 0x1000, pLine->extraFlags);
                    }
                    if (pCell->borders != nullptr && pCell->borders->diagonals > kCbsDiagonalMin)
                        box.repaint |= kDspRepaintDiagonals;
                    if (!bSkewed && partHeight > 0) {
                        box.repaint |= kDspRepaintCell;
                        DspSetCellRect(box.cellRect, WORD(x), WORD(bandTop), WORD(w), WORD(partHeight), bandK, 0, 0,
                                       bandD);
                    }
                }
                if (!bOverText) {
                    ops->BeginDisplayLine(pCtx, x, bandTop, w, bh, 0, 0);
                    // The erase takes the cell's text, drawn with its lines before the row: the
                    // cell is marked so that the page drawer draws its lines again over the row.
                    Mark(pCell, kDspRowRedrawCells);
                }
            } else if (bSelectedAgain) {
                ops->BeginDisplayLine(pCtx, x, bandTop, w, bh, 0, 0);
                Mark(pCell, kDspRowRedrawCells);
            }
            // Over the text the lines' own erase has drawn the page's and the column's border
            // already: a fill drawn again would cover the text.
            if (!bOverText && !(bBoxValid && (box.repaint & kDspRepaintBorder) != 0) && DspHasBorderFill(pCtx))
                DspDrawBorderRect(pCtx, x, bandTop, w, bh);
            if (!bOverText && bSetBorder && !(bBoxValid && (box.repaint & kDspRepaintColumn) != 0))
                DspDrawColumnBorder(pCtx, x, bandTop, w, bh, bandK, 0x1000, pLine->extraFlags);
            const WORD wSavedKind = pLine->kindFlags;
            const BYTE bSavedRowFlags = pRow->rowFlags;
            if (bandTop + bh < rowBottom)
                pLine->kindFlags &= WORD(~(kDlTextAreaLast | kDlColSetLast));
            if (bFirst && i == iFirst && (wDraw & kTrDrawFirst) != 0)
                pRow->rowFlags |= kTrRowContinued;
            DspDrawGuidelines(pCtx, pLine, WORD(x), WORD(bandTop), WORD(w), WORD(bh), 0, 0);
            pLine->kindFlags = wSavedKind;
            pRow->rowFlags = bSavedRowFlags;
            if (!(bBoxValid && (box.repaint & kDspRepaintCell) != 0) && !bSkewed && partHeight > 0) {
                if (bOverText)
                    c.flags |= kDcCellFillUnderText;
                DspDrawCellBorders(pCtx, x, bandTop, w, partHeight, bandK, 0, 0, bandD);
                c.flags &= WORD(~kDcCellFillUnderText);
            }
            // The diagonals find their own way through a skewed cell; a cell without them draws none.
            if (!(bBoxValid && (box.repaint & kDspRepaintDiagonals) != 0))
                DspDrawCellDiagonals(pCtx);
            box.repaint = 0;
            if (bKept && !bPart)
                pCell->cellFlags &= BYTE(~kDceRedraw);
            if (bReformat && c.pass == 0 && (pCell->cellFlags & kDceRedraw) != 0)
                Mark(pCell, kDspRowRedrawCells);
            // A band this drawing erased gets its cell's lines drawn again after the row (the
            // cell is marked): it is inverted after them, not under them.
            const bool bErased = bNoFurniture ? bSelectedAgain : !bOverText;
            if (bSelected && bErased)
                TrErasedSelection().push_back(DSPCELLINVERT{iTable, i, selLeft, bandTop, selWidth, bh,
                                                            rowBottom - (bandTop + bh), wDiv});
            else if (bSelected)
                TrInvertCellPart(ops, *pTable, *pCell, selLeft, bandTop, selWidth, bh, rowBottom - (bandTop + bh), wDiv);
            if (bSelectedAgain)
                ops->EndDisplayLine(pCtx);
            if (!bNoFurniture) {
                if (!bOverText)
                    ops->EndDisplayLine(pCtx);
                c.boxLeft = sl;
                c.boxTop = st;
                c.boxWidth = sw;
                c.boxHeight = sh;
            }
        }
    }
    c.state = savedState;
    c.slots[kSlotRowPos] = savedPosSlot;
    return nAnswer;
}

std::vector<DSPCELLINVERT> DspTakeErasedSelection()
{
    std::vector<DSPCELLINVERT> v;
    v.swap(TrErasedSelection());
    return v;
}

void DspInvertErasedSelection(DRAWCTX* pCtx, const std::vector<DSPCELLINVERT>& bands)
{
    const VIEWSTATE* v = g_dsp.pView;
    if (pCtx == nullptr || pCtx->lists == nullptr || v == nullptr || v->ops == nullptr)
        return;
    for (const DSPCELLINVERT& b : bands) {
        const auto* pTable = TrAt<DSPTABLE>(*pCtx, kDspListTables, b.iTable);
        const auto* pCell = TrAt<DSPCELL>(*pCtx, kDspListCells, b.iCell);
        if (pTable != nullptr && pCell != nullptr)
            TrInvertCellPart(v->ops, *pTable, *pCell, b.x, b.y, b.cx, b.cy, b.lBelow, b.wDiv);
    }
}

bool DspRowPagePart(DRAWCTX* pCtx, const DSPROW& row, DWORD iPage, LONG* plTop, LONG* plBottom, bool* pbCutBelow)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr)
        return false;
    LONG top = 0, bottom = 0;
    if (!DspRowExtentOnPage(&c.lists->list[kDspListCells], &c.lists->list[kDspListLines], row, iPage, TrPageView(),
                            &top, &bottom, pbCutBelow))
        return false;
    *plTop = top + c.pageOriginY;
    *plBottom = bottom + c.pageOriginY;
    return true;
}

bool DspCellPartEnd(DRAWCTX* pCtx, const DSPLINE& line, bool bFirst)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr)
        return false;
    DSPCELL cell{};
    if (DAMcopy(&c.lists->list[kDspListCells], c.state.word[kLsCell], &cell) == 0 || cell.lineCount == 0)
        return false;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    // The cell's lines on the line's page, from the end asked for: the first met is that end.
    for (DWORD n = 0; n < cell.lineCount; ++n) {
        const DWORD i = bFirst ? cell.firstLine + n : cell.firstLine + cell.lineCount - 1 - n;
        DSPLINE other{};
        if (DAMcopy(pLines, i, &other) == 0)
            return false;
        if (other.page == line.page)
            return other.topPage == line.topPage && other.topNormal == line.topNormal;
    }
    return false;
}

DWORD DspKeptCellPosIndex(DRAWCTX* pCtx, const DSPROW& row, DWORD iPlacement, DWORD iCell)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || iCell < row.firstCell)
        return kDspNoCellPos;
    DSPROWPOS pos{};
    if (DAMcopy(&c.lists->list[kDspListRowPos], iPlacement, &pos) == 0)
        return kDspNoCellPos;
    DWORD iEntry = pos.firstCellPos;
    for (DWORD i = row.firstCell;; ++i) {
        DSPKEPTCELL kept{};
        if (DAMcopy(&c.lists->list[kDspListKeptRows], row.list22Index + (i - row.firstCell), &kept) == 0)
            return kDspNoCellPos;
        if (i == iCell) {
            if (iPlacement < kept.firstPlacement || iPlacement >= kept.firstPlacement + kept.placements)
                return kDspNoCellPos;
            return iEntry + (iPlacement - kept.firstPlacement);
        }
        iEntry += kept.placements;
    }
}
