// linebackground.cpp: what lies under a line: whether it has a fill, erasing its area before its
// text is drawn, repainting the fills and borders over it, and a table line's rectangle in its
// row and cell.
#include "display/driver/linebackground.h"

#include "boxes/styles/borderfill.h"
#include "display/borderseams.h"
#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "display/lines/cellsides.h"
#include "display/driver/services.h"
#include "display/driver/tablerow.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "display/lines/cellsides.h"
#include "display/lines/columnborder.h"
#include "display/lines/pageborder.h"
#include "display/lines/textborder.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/afteredit.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr WORD kLbViewPrinting = 6;
constexpr BYTE kLbUnsetGroup = 0xFF;          // CELLBORDERS: a group whose last byte is this is unset
constexpr UINT kLbFillGroup = 2;
constexpr BYTE kLbRowSkewed = 0x01, kLbRowEnds = 0x0A;
constexpr WORD kLbAfterEditLines = kDxParagraphStart | kDxOutlineA;

template <class T>
T* LbSlot(DRAWCTX& c, UINT iSlot, UINT iList, DWORD i)
{
    return static_cast<T*>(DspSlotRecord(&c.slots[iSlot], &c.lists->list[iList], i));
}

bool LbPageView()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

// A fill counts when it is given and its pattern is not 0 (the transparent fill).
bool LbFillVisible(const BOXFILL* pFill)
{
    return pFill != nullptr && pFill->wPattern != 0;
}

bool LbRefFillVisible(DRAWCTX& c, DWORD iRef)
{
    if (iRef == kDspNoBorderRef)
        return false;
    const auto* pRef = LbSlot<DSPBORDERREF>(c, kSlotBorderRef, kDspListBorderRefs, iRef);
    return pRef != nullptr && LbFillVisible(pRef->fill);
}


}  // namespace

int DspLineHasFill(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const DSPLINE* pLine = c.lineRec;
    if (pLine == nullptr || c.lists == nullptr)
        return 0;
    if (pLine->lineObject != kDspNoObject) {
        const auto* pObj = LbSlot<DSPLINEOBJ>(c, kSlotLineObj, kDspListLineObjs, pLine->lineObject);
        if (pObj != nullptr && LbRefFillVisible(c, pObj->borderRef))
            return 1;
    }
    if ((pLine->kindFlags & kDlTextAreaStart) != 0 && (pLine->kindFlags & kDlTableLine) != 0 &&
        (VwGetDrawMode(g_dsp.pView) & kVwDrawModeColour) == 0) {
        const auto* pTable = LbSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]);
        if (pTable != nullptr && LbFillVisible(static_cast<const BOXFILL*>(pTable->altFill.first)))
            return 1;
        const auto* pCell = LbSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]);
        if (pCell != nullptr && pCell->borders != nullptr && pCell->borders->groups[kLbFillGroup][3] != kLbUnsetGroup)
            return 1;
    }
    if ((pLine->kindFlags & kDlColSetLast) != 0) {
        const auto* pSet = LbSlot<DSPCOLSET>(c, kSlotColSet, kDspListColSets, c.state.word[kLsColSet]);
        if (pSet != nullptr && LbRefFillVisible(c, pSet->borderRef))
            return 1;
    }
    if ((c.mode & kDrawSingleArea) != 0)
        return c.areaBorder != nullptr && LbFillVisible(c.areaBorder->fill) ? 1 : 0;
    return c.pageRec != nullptr && LbRefFillVisible(c, c.pageRec->borderRef) ? 1 : 0;
}

namespace {

// A drop cap's line erases the part of the bands of the lines beside it that they leave to the
// cap (left of where their text starts, down to the cap's bottom) before the cap is drawn: what
// stood there before (their text when it began at the margin) goes, and the overlap pass, which
// draws the cap's line again over those lines, draws the letter once on the paper, as the first
// pass did, not twice over itself.
void DspEraseUnderDropCap(DRAWCTX& c, const DSPLINE& line, VIEWSTATE* v)
{
    if ((line.markerState & kDmDropCap) == 0 || line.underhang == 0 || (line.kindFlags & kDlTableLine) != 0 ||
        c.lists == nullptr || v->ops == nullptr || v->ops->FillBackground == nullptr)
        return;
    // The line drawn is the first of the run not yet drawn (the walk's line index is past the run).
    const auto* pNext = static_cast<const DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], c.runFirst + 1));
    if (pNext == nullptr || (pNext->extraFlags2 & kDx2BesideDropCap) == 0)
        return;
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    const LONG x = c.boxLeft;
    const LONG lRight = std::min<LONG>(LONG(pNext->firstX) / wDiv, x + c.boxWidth);
    if (lRight > x)
        (void)v->ops->FillBackground(&c, x, LONG(c.boxTop) + c.boxHeight, lRight - x, LONG(line.underhang) / wDiv);
}

}  // namespace

void DspEraseLineArea(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const DSPLINE* pLine = c.lineRec;
    VIEWSTATE* v = g_dsp.pView;
    if (pLine == nullptr || v == nullptr)
        return;
    DspEraseUnderDropCap(c, *pLine, v);
    if ((c.mode & kDrawNoFurniture) != 0) {
        if (c.pass == 2 && (pLine->kindFlags & kDlHasSegments) != 0)
            g_fmt.grp.bRedraw |= kFmtRedrawSegmentsRedone;
        return;
    }
    // Mode 8 erases only below the text, where the line asks for attribute drawing; a paragraph's
    // first line or an outline line asks for it while the after-edit update writes its brackets.
    const bool bAfterEdit = (g_eng.bDisplayBits & kEngDisplayAfterEdit) != 0;
    const bool bAsks = (pLine->extraFlags2 & kDx2Attributes2) != 0 || (pLine->markerState & 0x05) != 0 ||
                       ((pLine->extraFlags & kLbAfterEditLines) != 0 && bAfterEdit);
    const bool bPrintShade = (c.textState.attributes & 0x04) != 0 && (c.printSettings & kDcPrintSettingsMask) != 0;
    const bool bFillOk = (VwGetDrawMode(g_dsp.pView) & kVwDrawModeColour) != 0 || DspLineHasFill(pCtx) == 0;
    const UINT uMode = (pLine->extraFlags2 & kDx2Attributes1) == 0 && bFillOk && !bPrintShade && bAsks ? 8 : 0;

    LONG x = c.boxLeft, w = c.boxWidth, top = c.boxTop, h = c.boxHeight;
    if ((pLine->kindFlags & kDlCellFirst) == 0 && (pLine->extraFlags2 & kDx2TopToRow) == 0 && top > c.inkTop) {
        h += top - c.inkTop;
        top = c.inkTop;
    }
    if ((pLine->kindFlags & kDlTableLine) != 0 && c.lists != nullptr) {
        const auto* pCell = LbSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]);
        const auto* pRow = LbSlot<DSPROW>(c, kSlotRow, kDspListRows, c.state.word[kLsRow]);
        if (pCell != nullptr && pRow != nullptr) {
            const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
            const bool bPageView = LbPageView();
            x = pCell->left / wDiv;
            w = (LONG(pCell->left) + pCell->width) / wDiv - x;
            LONG rowTop = LONG(bPageView ? pRow->topPage : pRow->topNormal) + c.pageOriginY;
            LONG rowBottom = rowTop + (bPageView ? pRow->heightPage : pRow->heightNormal);
            if ((pRow->rowFlags & kDrwKept) != 0) {
                if (const auto* pPos = LbSlot<DSPROWPOS>(c, kSlotRowPos, kDspListRowPos, pRow->placement + pLine->rowPosBase)) {
                    rowTop = LONG(bPageView ? pPos->topPage : pPos->topNormal) + c.pageOriginY;
                    rowBottom = LONG(bPageView ? pPos->bottomPage : pPos->bottomNormal) + c.pageOriginY;
                }
            } else {
                (void)DspRowPagePart(pCtx, *pRow, pLine->page, &rowTop, &rowBottom);
            }
            if ((pCell->skewFlags & kDceSkewRow) != 0) {
                if (const auto* pTable = LbSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]))
                    rowBottom += pTable->skewOffset;
            }
            top = std::max(top, rowTop);
            h = std::min(LONG(top) + h, rowBottom) - top;
        }
    }
    if (c.pageRec != nullptr && DspCurrentViewMode() == kVwViewPage && x + w >= c.pageRec->pageWidth &&
        (c.pageRec->pageFlags & kDpEdgeRight) == 0 && c.pageRec->extraRight == 0)
        w -= EngMulDocUnit(v, 1);
    // A drop cap's letter reaches down from its line over the lines beside it, left of where
    // their text starts: they leave that part of their bands to it (DspEraseUnderDropCap).
    if ((pLine->extraFlags2 & kDx2BesideDropCap) != 0 && (pLine->kindFlags & kDlTableLine) == 0) {
        const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
        const LONG lText = LONG(pLine->firstX) / wDiv;
        if (lText > x) {
            w -= lText - x;
            x = lText;
        }
    }
    if (w <= 0 || h <= 0)
        return;
    v->ops->BeginDisplayLine(pCtx, x, top, w, h, 0, uMode);
}

int DspRepaintLineDecor(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const DSPLINE* pLine = c.lineRec;
    VIEWSTATE* v = g_dsp.pView;
    if ((c.flags & kDcBordersDrawn) != 0 || c.boxWidth == 0 || c.boxHeight == 0 || pLine == nullptr ||
        v == nullptr || c.lists == nullptr)
        return 0;
    const VIEWOPS* ops = v->ops;
    const bool bPageView = LbPageView();
    const LONG x = c.boxLeft, y = c.boxTop, w = c.boxWidth;
    LONG h = c.boxHeight;
    const bool bTableLine = (pLine->kindFlags & kDlTableLine) != 0;
    const DSPTABLE* pTable = bTableLine ? LbSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]) : nullptr;
    const DSPROW* pRow = bTableLine ? LbSlot<DSPROW>(c, kSlotRow, kDspListRows, c.state.word[kLsRow]) : nullptr;
    const DSPCELL* pCell = bTableLine ? LbSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]) : nullptr;
    if (pTable != nullptr && pRow != nullptr && pCell != nullptr && (pCell->skewFlags & kDceSkewRow) != 0 &&
        pTable->columnSkew < 0 && (pRow->rowFlags & 0x02) != 0)
        h = LONG(bPageView ? pRow->topPage : pRow->topNormal) + (bPageView ? pRow->heightPage : pRow->heightNormal) +
            c.pageOriginY - y;

    // Text that asks for the overlap pass is left untouched by what is drawn over the area.
    const bool bClip = (pLine->extraFlags2 & kDx2OverlapAsked) != 0 && (c.pass == 1 || c.pass == 2);
    if (bClip) {
        ops->PushClip();
        ops->BeginExcludeClip();
        ops->ExcludeClipRect(pLine->left, y, pLine->firstX, y + h);
        ops->ApplyClip();
    }
    const bool bBorder = (c.mode & kDrawSingleArea) != 0 ? c.areaBorder != nullptr
                                                          : c.pageRec != nullptr && c.pageRec->borderRef != 0xFFFFFFFF;
    const bool bPictureHolds = g_dspPictures.box.valid != 0 && (g_dspPictures.box.repaint & kDspRepaintBorder) != 0;
    if (bBorder && !bPictureHolds)
        DspDrawBorderRect(pCtx, x, y, w, h);
    if ((pLine->kindFlags & kDlColumnSegmentLast) != 0) {
        const auto* pSet = LbSlot<DSPCOLSET>(c, kSlotColSet, kDspListColSets, c.state.word[kLsColSet]);
        if (pSet != nullptr && pSet->borderRef != kDspNoBorderRef)
            DspDrawColumnBorder(pCtx, x, y, w, h, pLine->kindFlags, 0, pLine->extraFlags);
    }
    if (pTable != nullptr && pRow != nullptr && pCell != nullptr) {
        const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
        const LONG cx = pCell->left / wDiv;
        const LONG cw = (LONG(pCell->left) + pCell->width) / wDiv - cx;
        LONG cy = y, ch = h;
        if ((pLine->kindFlags & (kDlCellFirst | kDlCellLast)) != 0) {
            cy -= (pLine->kindFlags & kDlCellFirst) != 0 ? pRow->spaceAbove : 0;
            ch += pTable->skewOffset + pRow->spaceAbove;
        }
        const CELLBORDERS* pBlock = pCell->borders;
        DspDrawCellBorders(pCtx, cx, cy, cw, ch, pLine->kindFlags, 0, 0, 0);
        if (pBlock != nullptr && pBlock->diagonals > kCbsDiagonalMin)
            DspDrawCellDiagonals(pCtx);
    }
    // Every line of a bordered paragraph draws its part of the frame (the sides and the fill over
    // its band; the top and bottom only on the lines that open and close it).
    if (pLine->lineObject != kDspNoObject) {
        // The paragraph's frame stands at its border record's edges, as printing draws it, not
        // across the line's erased area, which spans the page's width; a record without edges
        // keeps the line's.
        LONG bx = x, bw = w;
        if (const auto* pBorder = LbSlot<DSPLINEOBJ>(c, kSlotLineObj, kDspListLineObjs, pLine->lineObject);
            pBorder != nullptr && pBorder->right > pBorder->left) {
            const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
            bx = pBorder->left / wDiv;
            bw = pBorder->right / wDiv - bx;
        }
        DspDrawTextBorder(pCtx, pLine->lineObject, bx, y, bw, h, pLine->extraFlags, 0);
    }
    if (bClip)
        ops->PopClip();
    return 0;
}

void DspTableLineRect(DRAWCTX* pCtx, const DSPLINE* pLine, LONG* plTop, LONG* plHeight)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || pLine == nullptr)
        return;
    const auto* pTable = LbSlot<DSPTABLE>(c, kSlotTable, kDspListTables, c.state.word[kLsTable]);
    auto* pCell = LbSlot<DSPCELL>(c, kSlotCell, kDspListCells, c.state.word[kLsCell]);
    const auto* pRow = LbSlot<DSPROW>(c, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    if (pTable == nullptr || pCell == nullptr || pRow == nullptr)
        return;
    const WORD wViewMode = DspCurrentViewMode();
    const bool bPageView = LbPageView();
    const bool bPrinting = wViewMode == kLbViewPrinting;
    const WORD k = pLine->kindFlags;
    LONG rowTop = LONG(bPageView ? pRow->topPage : pRow->topNormal) + c.pageOriginY;
    LONG rowHeight = bPageView ? pRow->heightPage : pRow->heightNormal;
    const bool bKept = (pRow->rowFlags & kDrwKept) != 0;
    DSPROWPOS* pPos = bKept ? LbSlot<DSPROWPOS>(c, kSlotRowPos, kDspListRowPos, pRow->placement + pLine->rowPosBase)
                            : nullptr;
    // A row that runs over a page end: its part on the line's page; a cell's last line there
    // before the cut reaches down to it as the cell's last line does to the row's bottom.
    bool bCutBelow = false;
    if (LONG partTop = 0, partBottom = 0; !bKept && DspRowPagePart(pCtx, *pRow, pLine->page, &partTop, &partBottom, &bCutBelow)) {
        rowTop = partTop;
        rowHeight = partBottom - partTop;
        bCutBelow = bCutBelow && DspCellPartEnd(pCtx, *pLine, false);
    }
    const bool bEndLine = (k & kDlCellLast) != 0 || (pLine->extraFlags2 & kDx2CellTextLast) != 0 ||
                          (pLine->tableFlags & kDtCellEnd) != 0 || bCutBelow;
    const bool bSkewRowCell = (pCell->skewFlags & kDceSkewRow) != 0;
    LONG top = *plTop, h = *plHeight;
    bool bMoved = false;

    // The table's skew.
    if (!bPrinting && pTable->columnSkew != 0 && pTable->skewOffset != 0) {
        const bool bAsks = (k & kDlCellFirst) != 0 ? (pRow->rowFlags & 0x05) != 0
                                                    : (pLine->tableFlags & kDtCellFirstSpaced) != 0;
        if (bSkewRowCell && pTable->columnSkew > 0) {
            h += pTable->skewOffset;
        } else if (bEndLine) {
            const bool bRowEnds = (pRow->rowFlags & kLbRowEnds) != 0 || (pPos != nullptr && (pPos->placeFlags & kDrpClosed) != 0);
            if ((bRowEnds && pTable->columnSkew > 0) || (!bRowEnds && bSkewRowCell && pTable->columnSkew < 0))
                h += pTable->skewOffset;
        }
        if (pTable->columnSkew < 0 && (bAsks || bSkewRowCell)) {
            LONG amount = pTable->skewOffset;
            if ((pRow->rowFlags & kLbRowSkewed) != 0 && pTable->rowSkew != 0)
                amount -= std::max<LONG>(0, SHORT(pTable->skewDepth));
            amount = std::clamp<LONG>(amount, 0, top);
            top -= amount;
            h += amount;
            bMoved = true;
            if (bSkewRowCell)
                h += LONG(-pTable->horizontalSkewFactor * pLine->heightPage);
        }
    }
    // Turned text in a row that follows the row skew takes the whole row.
    if (!bPrinting && pTable->rowSkew != 0 && (pRow->rowFlags & kLbRowSkewed) != 0 && (pCell->skewFlags & kDceRotated) != 0) {
        *plTop = rowTop;
        *plHeight = rowHeight;
        return;
    }
    if (wViewMode < kVwViewPage && !bEndLine) {
        *plTop = top;
        *plHeight = h;
        return;
    }
    if ((pLine->extraFlags2 & kDx2TopToRow) != 0) {
        top -= pRow->spaceAbove;
        h += pRow->spaceAbove;
    }
    // A kept row's part on this page: from the cell's column-position entry in the placement
    // down to the placement's bottom. A cell without an entry there has no part to reach down to.
    LONG rowBottom = rowTop + rowHeight;
    bool bHasBottom = true;
    DSPCELLPOS* pCellPos = nullptr;
    if (pPos != nullptr) {
        const DWORD iCellPos = DspKeptCellPosIndex(pCtx, *pRow, pRow->placement + pLine->rowPosBase, c.state.word[kLsCell]);
        if (iCellPos != kDspNoCellPos)
            pCellPos = LbSlot<DSPCELLPOS>(c, kSlotColPos, kDspListKeptRows2, iCellPos);
        bHasBottom = pCellPos != nullptr;
        if (bHasBottom) {
            const LONG cellTop = bPageView ? pCellPos->topPage : pCellPos->topNormal;
            const LONG part = LONG(bPageView ? pPos->bottomPage : pPos->bottomNormal) - cellTop;
            rowBottom = cellTop + c.pageOriginY + part;
        }
    }

    // The vertical alignment and the top spacing; a kept row's cell keeps its offsets in its
    // column-position entry of the placement.
    if (wViewMode >= kVwViewPage) {
        const LONG o = pCellPos != nullptr ? pCellPos->alignOffset : pCell->alignOffset;
        const LONG s = bMoved || (pCell->skewFlags & kDceRotated) != 0 ? 0 : pCell->topSpacing;
        const bool bFirst = (k & kDlCellFirst) != 0 || (pLine->extraFlags2 & kDx2TopToRow) != 0 ||
                            (pLine->tableFlags & kDtCellFirstSpaced) != 0;
        if (!bPrinting && bFirst) {
            h += s + o;
            top -= s;
            if (pCellPos != nullptr)
                pCellPos->appliedOffset = WORD(o);
            else if ((pCell->columnSpan & 0x80) == 0)
                pCell->appliedOffset = WORD(o);
        } else {
            top += o - s;
        }
    }
    // The last line of a one-row cell reaches down to the row's bottom.
    if (!bPrinting && bHasBottom && bEndLine && pCell->rowSpan <= 1 && pCell->rowsAbove == 0 &&
        (pLine->extraFlags & kDxSharesBand) == 0 && rowBottom > top + h)
        h = rowBottom - top;
    *plTop = top;
    *plHeight = h;
}
