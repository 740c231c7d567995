// hittest.cpp: the hit list of a document window point: boxes and graphics lines, page areas,
// the line under the point, selection handles, guidelines, table cells, the line's margins and
// icons, and the text record.
#include "docwnd/hittest.h"
#include "docwnd/uphooks.h"

#include "core/qmexception.h"
#include "display/dspstate.h"
#include "display/hitareas.h"
#include "display/lines/dspareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/lines/rowpart.h"
#include "display/lines/cellskew.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/driver/drawformat.h"
#include "display/driver/services.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/pagefind.h"
#include "engine/selkinds.h"
#include "engine/tokenparam.h"
#include "display/viewunits.h"
#include "format/pageareas.h"
#include "format/pageseams.h"
#include "graphics/selrec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

VWHITSTATE g_vwHit{};

namespace {

constexpr LONG kBoxGrowPixels = 8;     // a box selected for editing grows this far for the hit
constexpr LONG kThinSidePixels = 3;    // a graphics line is at least this thick for the hit
constexpr LONG kMarginZoneMin = 120;   // the line-margin zone is at least this wide
constexpr BYTE kHitBoxBody = 0x01;     // box flag: the point lies on the box's body
constexpr BYTE kHitBoxFlowThrough = 0x04;
constexpr BYTE kDbWrapKindPlain = kDbWrapNone;   // a box of this kind has no body of its own
constexpr LONG kHandleSquare = 60;     // a selection handle's square
constexpr LONG kGuideTolerance = 60;   // a guideline is hit this close, or within its pixels
constexpr BYTE kLineObjectFlag = kDmStyleMarker;   // the line holds an in-line object
constexpr WORD kSubKindBoxText = 10;    // sub-document kinds (DOCSTATE::wContextKind)
constexpr WORD kSubKindBoxText2 = 11;
constexpr WORD kSubKindEquation = 12;
constexpr WORD kSubKindComment = 13;
constexpr LONG kCellPixelMin = 60;     // a cell's border pixel is at least this wide
constexpr LONG kCornerReach = 90;      // the corner triangle of a cell: dx + dy at most this

// The scratch list: at most 75 cells; a record that does not fit is dropped.
struct HITLIST {
    TOKENPARAM cells[kHitMaxCells];
    UINT cCells = 0;

    void Add(LONG key, LONG v1, LONG v2)
    {
        if (cCells + 3 > kHitMaxCells)
            return;
        cells[cCells++].SetTypeF(key, 0);
        cells[cCells++].SetTypeF(v1, 0);
        cells[cCells++].SetTypeF(v2, 0);
    }
};

bool PageView()
{
    return g_dsp.pView != nullptr && g_dsp.pView->wViewMode >= kVwViewPage;
}

// The page's vertical centring offset, which page view adds to every top on the page; 0 in
// the other views.
LONG PageCentre(const DSPPAGE& page)
{
    return PageView() ? FmtCenterOffset(page) : 0;
}

template <typename T>
T* LockRecord(UINT iList, DWORD i)
{
    auto* p = static_cast<T*>(DAMlock(&g_dsp.pDspLists->list[iList], i));
    if (p == nullptr)
        throw CQuillmarkException(1);   // a block of the list cannot be made current
    return p;
}

// A thin side of a graphics line grows to cMin: its start moves back by half the old side plus
// cMin (truncated), not below 0.
void WidenThin(LONG& lStart, LONG& lSide, LONG cMin)
{
    if (lSide >= cMin)
        return;
    const LONG back = (lSide + cMin) / 2;
    lStart = lStart <= back ? 0 : lStart - back;
    lSide = cMin;
}

// Step 2: the boxes and graphics lines of the page, last to first; answers whether one was hit.
bool VwHitObjects(LONG x, LONG y, const DSPPAGE& page, HITLIST& list)
{
    const UINT c0 = list.cCells;
    const bool bGrow = g_gfxSel.bState == 1;
    const LONG lShift = g_dsp.pView != nullptr ? EngBoxDraftShift(page, g_dsp.pView->wViewMode) : 0;
    for (DWORD n = page.boxCount; n-- > 0;) {
        const DWORD iBox = DWORD(page.firstBox) + n;
        const DSPBOX* pBox = LockRecord<DSPBOX>(kDspListBoxes, iBox);
        if (pBox->pageId != page.pageId)
            continue;
        // The box where the view draws it: the draft view stands it higher by the page's top margin.
        LONG left = pBox->x, top = LONG(pBox->y) - lShift, width = pBox->width, height = pBox->height;
        if (pBox->kind == kHitGraphicsLine) {
            WidenThin(left, width, kThinSidePixels * VwPixelH());
            WidenThin(top, height, kThinSidePixels * VwPixelV());
        } else if (bGrow) {
            left -= kBoxGrowPixels * VwPixelH();
            top -= kBoxGrowPixels * VwPixelV();
            width += 2 * kBoxGrowPixels * VwPixelH();
            height += 2 * kBoxGrowPixels * VwPixelV();
        }
        // Compared as the display stores them: signed 16-bit.
        const SHORT sx = SHORT(x), sy = SHORT(y);
        if (sx < SHORT(left) || sx >= SHORT(left + width) || sy < SHORT(top) || sy >= SHORT(top + height))
            continue;
        if (pBox->kind == kHitGraphicsLine) {
            list.Add(pBox->kind, LONG(pBox->contentRef) + 1, 0);
            continue;
        }
        BYTE bFlags = (pBox->flags & kDbFlowThrough) != 0 ? kHitBoxFlowThrough : 0;
        if (pBox->kind == kHitBox && pBox->wrapKind != kDbWrapKindPlain)
            bFlags |= kHitBoxBody;
        if (pBox->wrapKind == kDbWrapKindPlain && (bFlags & kHitBoxBody) == 0 && (pBox->flags & kDbInFront) == 0)
            bFlags &= BYTE(~kHitBoxFlowThrough);
        list.Add(pBox->kind, LONG(pBox->contentRef) + 1, bFlags);
    }
    return list.cCells != c0;
}

// Step 3: the header and footer areas, the footnotes, then above the body or below it; nothing
// in draft view. Answers the cells added; a header or footer hit ends the step.
UINT VwHitAreas(LONG x, LONG y, DWORD iPage, const DSPPAGE& page, HITLIST& list)
{
    if (g_dsp.pView != nullptr && g_dsp.pView->wViewMode == kVwViewDraft)
        return 0;
    const UINT c0 = list.cCells;
    // A sub-document open with a page context of its own takes the place of the page areas:
    // above or below its extent (for box text, left of or beyond the page's width).
    LONG lSubTop = 0, lSubBottom = 0;
    if (EngCallHook(g_engHooks.pfnSubDocPageExtent, FALSE, &lSubTop, &lSubBottom)) {
        const WORD wKind = g_eng.doc.wContextKind;
        const bool bBoxText = wKind == kSubKindBoxText || wKind == kSubKindBoxText2;
        const LONG v = bBoxText ? x : y;
        const LONG lLow = bBoxText ? 0 : lSubTop;
        const LONG lHigh = bBoxText ? LONG(page.pageWidth) : lSubBottom;
        if (v < lLow)
            list.Add(kHitAboveMargin, 0, 0);
        else if (v > lHigh)
            list.Add(kHitBelowMargin, 0, 0);
        return list.cCells - c0;
    }
    const LONG height = PageView() ? page.pageHeightPage : page.pageHeightNormal;
    y = std::min(y, height);
    for (UINT slot = kDpAreaHeaderA; slot <= kDpAreaFooterB; ++slot) {
        if ((page.areaIds[slot] & kDpAreaNoneBit) != 0)
            continue;
        const bool bHeader = slot <= kDpAreaHeaderB;
        if (bHeader ? y <= LONG(page.bodyOffset) : y > LONG(page.bodyBottom))
            list.Add(kHitHeaderA + 256 * LONG(slot), page.areaIds[slot], LONG(iPage));
    }
    if (list.cCells != c0)
        return list.cCells - c0;
    // The page's footnotes: the first whose area holds the point.
    for (WORD n = 0; n < page.footnoteCount; ++n) {
        const DWORD iNote = DWORD(page.firstFootnote) + n;
        const DSPNOTEENTRY* pNote = LockRecord<DSPNOTEENTRY>(kDspListNotes, iNote);
        const LONG top = LONG(pNote->areaTop) + PageCentre(page);
        const LONG bottom = top + pNote->height + pNote->spaceBelow;
        if (x >= pNote->areaLeft && x < LONG(pNote->areaLeft) + pNote->areaWidth && y >= top && y < bottom) {
            list.Add(kHitFootnote, LONG(iNote), 0);
            return list.cCells - c0;
        }
    }
    if (y < LONG(page.bodyOffset))
        list.Add(kHitAboveMargin, 0, 0);
    else if (y > LONG(page.bodyBottom))
        list.Add(kHitBelowMargin, 0, 0);
    return list.cCells - c0;
}

// Step 8: left or right of the line's margins by more than the zone, else inside a selection
// that is not one of table cells.
void VwHitLineMargins(LONG viewX, LONG x, const DSPLINE& line, DWORD iLine, HITLIST& list)
{
    const LONG zone = std::max(VwPixelH(), kMarginZoneMin);
    const LONG left = line.marginLeft;
    const LONG right = line.marginRight;
    if (left >= zone && viewX >= 0 && x < left - zone) {
        list.Add(kHitLeftMargin, 0, 0);
        return;
    }
    if (x > right + zone) {
        list.Add(kHitRightMargin, 0, 0);
        return;
    }
    const WORD wSel = g_eng.hDocCurrent != nullptr ? g_eng.doc.wSelection : 0;
    if (wSel != 0 && (wSel & kEngSelCellKind) == 0 && VwPointInSelection(line, iLine, viewX, x))
        list.Add(kHitInSelection, 0, wSel);
}

LONG LineTop(const DSPLINE& line)
{
    return PageView() ? line.topPage : line.topNormal;
}

LONG LineHeight(const DSPLINE& line)
{
    return PageView() ? line.heightPage : line.heightNormal;
}

// Step 5: the selection handles of the view, each a 60-unit square, when its line is one of the
// page's: the start square hangs below and right of the start handle's point, the end square
// above and left of the end handle's. A point in both is the end handle's.
void VwHitSelectionHandles(const DSPPAGE& page, LONG x, LONG y, DWORD iLine, HITLIST& list)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return;
    const auto onPage = [&](const VWSELHANDLE& h) {
        return h.fShown && h.iLine >= page.firstLine && h.iLine - page.firstLine < page.lineCount;
    };
    bool bStart = false;
    bool bEnd = false;
    if (onPage(pView->selStart)) {
        const DSPLINE* pLine = LockRecord<DSPLINE>(kDspListLines, pView->selStart.iLine);
        const LONG hx = pView->selStart.x;
        const LONG hy = LineTop(*pLine) + pView->selStart.yOffset;
        bStart = x >= hx && x <= hx + kHandleSquare - 1 && y >= hy && y <= hy + kHandleSquare - 1;
    }
    if (onPage(pView->selEnd)) {
        const DSPLINE* pLine = LockRecord<DSPLINE>(kDspListLines, pView->selEnd.iLine);
        const LONG hx = pView->selEnd.x;
        const LONG hy = LineTop(*pLine) + pView->selEnd.yOffset + LineHeight(*pLine);
        bEnd = x >= hx - (kHandleSquare - 1) && x <= hx && y >= hy - (kHandleSquare - 1) && y <= hy;
    }
    if (bEnd)
        list.Add(kHitEndHandle, LONG(iLine), 1);
    else if (bStart)
        list.Add(kHitStartHandle, LONG(iLine), 1);
}

bool IsAreaKey(LONG key)
{
    switch (key) {
    case 0x00D6: case 0x01D6: case 0x02D6: case 0x03D6: case 0x00D7: case 0x02D7:
    case kHitAboveMargin: case kHitBelowMargin:
        return true;
    default: break;
    }
    return false;
}

// Takes the area records out of the list; answers whether there were any.
bool RemoveAreaRecords(HITLIST& list)
{
    UINT cKept = 0;
    for (UINT i = 0; i < list.cCells; i += 3) {
        if (IsAreaKey(list.cells[i].GetValue()))
            continue;
        for (UINT k = 0; k < 3; ++k)
            list.cells[cKept + k] = list.cells[i + k];
        cKept += 3;
    }
    const bool bRemoved = cKept != list.cCells;
    for (UINT i = cKept; i < list.cCells; ++i)
        list.cells[i] = TOKENPARAM{};
    list.cCells = cKept;
    return bRemoved;
}

bool HasAreaRecord(const HITLIST& list)
{
    for (UINT i = 0; i < list.cCells; i += 3) {
        if (IsAreaKey(list.cells[i].GetValue()))
            return true;
    }
    return false;
}

// Step 6, the columns: the edges and gutters of the line's column block.
void HitColumnGuides(const DSPPAGE& page, const DSPLINE& line, LONG x, LONG y, LONG tolH, HITLIST& list)
{
    const DSPCOLSET* pSet = DspColumnBlockOfLine(g_dsp.pDspLists, line);
    if (pSet == nullptr || pSet->columnCount == 0)
        return;
    const LONG top = (PageView() ? pSet->topPage : pSet->topNormal) + PageCentre(page);
    const LONG height = PageView() ? pSet->endPage - pSet->topPage : pSet->endNormal - pSet->topNormal;
    if (height == 0 || y < top || y > top + height)
        return;
    const LONG pixH = VwPixelH();
    LONG bPrev = 0;
    for (WORD i = 0; i < pSet->columnCount; ++i) {
        const DWORD r = pSet->firstColumn + i;
        const DSPCOLUMN* pCol = LockRecord<DSPCOLUMN>(kDspListColumns, r);
        const LONG a = pCol->offLeft, b = pCol->offRight;
        const LONG L = LONG(pCol->left) + a;
        const LONG R = LONG(pCol->left) + LONG(pCol->width) - b;
        const bool bFirst = i == 0;
        const bool bLast = i + 1 == pSet->columnCount;
        if (x > L - pixH && x <= L + tolH) {
            if (bFirst || x >= L - a) {
                list.Add(kHitColumnGuide, LONG(r), 0);
                return;
            }
        } else if (x >= R - tolH && x < R + pixH) {
            if (bLast || x < R + b)
                list.Add(kHitColumnGuide, LONG(r), 1);
            return;
        } else if (!bFirst && x >= L - a - bPrev && x <= L) {
            list.Add(kHitColumnGuide, LONG(r), 2);
            return;
        }
        bPrev = b;
    }
}

// The separation the page's headers (or footers) keep from the body: from the lowest header
// bottom to the body's top T (from the body's bottom B to the highest footer top), not below 0.
// The areas are those the page's area entries name; with none laid out, the default gap.
LONG AreaGap(const DSPPAGE& page, bool bFooter)
{
    const DAMLIST& areas = g_dsp.pDspLists->list[kDspListAreas];
    const int iFirst = bFooter ? kDpAreaFooterA : kDpAreaHeaderA;
    bool bAny = false;
    LONG lEdge = 0;
    for (int k = iFirst; k <= iFirst + 1; ++k) {
        const WORD wId = page.areaIds[k];
        if ((wId & kDpAreaNoneBit) != 0 || wId >= areas.cRecords)
            continue;
        const DSPAREAREC* pArea = LockRecord<DSPAREAREC>(kDspListAreas, wId);
        const LONG l = bFooter ? LONG(pArea->top) : LONG(pArea->top) + pArea->height;
        lEdge = !bAny ? l : bFooter ? std::min(lEdge, l) : std::max(lEdge, l);
        bAny = true;
    }
    if (!bAny)
        return kFmtAreaGapDefault;
    return std::max<LONG>(0, bFooter ? lEdge - LONG(page.bodyBottom) : LONG(page.bodyOffset) - lEdge);
}

// Step 6: the margin, header and footer guidelines, then the column guidelines. A guideline
// found takes the area records out of the list (for a top, bottom, header or footer guideline,
// or when y lies outside the body) rather than leaving them as text records.
void VwHitGuidelines(const DSPPAGE& page, const DSPLINE& line, LONG viewX, LONG x, LONG y,
                   DWORD iLine, HITLIST& list)
{
    const VIEWSTATE* pView = g_dsp.pView;
    const WORD wSubKind = g_eng.doc.wContextKind;
    if (pView == nullptr || pView->bGuides == 0 || wSubKind == kSubKindEquation)
        return;
    const LONG pixH = VwPixelH(), pixV = VwPixelV();
    const LONG tolH = 2 * pixH > kGuideTolerance ? 2 * pixH : kGuideTolerance;
    const LONG tolV = pixV > kGuideTolerance ? pixV : kGuideTolerance;
    const bool bPage = PageView();
    const bool bMainText = wSubKind == 0;
    const bool bBoxOrComment = wSubKind == kSubKindBoxText || wSubKind == kSubKindBoxText2 ||
                               wSubKind == kSubKindComment;
    const bool bWeb = g_eng.hDocCurrent != nullptr && (g_eng.hDocCurrent->bDocMode & kEngDocModeWeb) != 0;
    // The body's edges carry the header and footer guidelines; the margin lines stand where the
    // page draws its margin guides, outside the header and footer zones (the same lines as the
    // body's edges while the page has no header or footer).
    const LONG T = page.bodyOffset, B = page.bodyBottom;
    const LONG mT = page.topAreaHeight, mB = DspPageHeight(page) - LONG(page.bottomAreaHeight);
    WORD wKey = 0;
    if ((pView->bGuides & kVwGuideMargins) != 0 && !bWeb && !bBoxOrComment) {
        const LONG left = page.leftOffset;
        if (bPage && bMainText && viewX >= left && viewX <= left + LONG(page.pageWidth)) {
            if (y > mT - tolV && y <= mT + pixV)
                wKey = kHitAboveMargin;
            else if (y >= mB - pixV && y < mB + tolV)
                wKey = kHitBelowMargin;
        }
        if (wKey == 0 && ((bPage && bMainText) || (y > mT && y < mB))) {
            const LONG ml = line.marginLeft, mr = line.marginRight;
            if ((x <= ml - pixH && x > ml - tolH) || (ml == 0 && viewX > -tolH && viewX < 0))
                wKey = kHitLeftMargin;
            else if (x >= mr && x < mr + tolH && (line.kindFlags & kDlColumnSegmentLast) == 0)
                wKey = kHitRightMargin;
        }
    }
    if (wKey == 0 && bPage && !bWeb && (pView->bGuides & kVwGuideHeaders) != 0) {
        const bool bHeaders = ((page.areaIds[kDpAreaHeaderA] & page.areaIds[kDpAreaHeaderB]) & kDpAreaNoneBit) == 0;
        const bool bFooters = ((page.areaIds[kDpAreaFooterA] & page.areaIds[kDpAreaFooterB]) & kDpAreaNoneBit) == 0;
        if (bHeaders && y >= T - tolV && y <= T + pixV) {
            wKey = kHitHeaderGuide;
            g_vwHit.lGuidePos = T;
            g_vwHit.lGuideLimit = B;
            g_vwHit.lGuideGap = AreaGap(page, false);
        } else if (bFooters && y >= B - pixV && y <= B + tolV) {
            wKey = kHitFooterGuide;
            g_vwHit.lGuidePos = B;
            g_vwHit.lGuideLimit = T;
            g_vwHit.lGuideGap = AreaGap(page, true);
        }
    }
    if (wKey != 0) {
        const bool bOutsideBody = y < T || y > B;
        const bool bHadArea = HasAreaRecord(list);
        if ((wKey & 0xFF) == 0xD1 || bOutsideBody)
            RemoveAreaRecords(list);
        const bool bVertical = wKey == kHitLeftMargin || wKey == kHitRightMargin;
        if (!(bVertical && bHadArea && (!bMainText || !bOutsideBody)))
            list.Add(wKey, LONG(iLine), 1);
    }
    if ((pView->bGuides & kVwGuideColumns) != 0)
        HitColumnGuides(page, line, x, y, tolH, list);
}

// The outline family icon before a paragraph's first line: from L - 2w to L - w when that fits
// right of the line's left extent E, else from E to E + w (start included, end excluded).
void HitOutlineIcon(LONG x, const DSPLINE& line, DWORD iLine, HITLIST& list)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->wOutlineIconWidth == 0 || (line.extraFlags & kDxParagraphStart) == 0)
        return;
    if ((line.extraFlags & kDxOutlineB) != 0 && (line.extraFlags & kDxOutlineA) == 0 &&
        (line.markerState & kLineObjectFlag) != 0)
        return;
    const LONG w = pView->wOutlineIconWidth;
    const LONG L = std::min<LONG>(line.marginLeft, line.firstX);
    const LONG E = line.left;
    const LONG start = 2 * w < L - E ? L - 2 * w : E;
    if (x < start || x >= start + w)
        return;
    const LONG lFamily = (line.markerState & kDmOutlineMask) |
                         ((line.extraFlags & kDxOutlineA) != 0 ? (line.extraFlags & kDxOutlineLevelMask) : 8);
    list.Add(kHitOutlineIcon, LONG(iLine), lFamily);
}

// The page's cell records: from the record current as the page began to the one current as the
// next page began, that one included: a row running over the page end began it on this page,
// and with it the row's later cells, whose text begins on the next page but whose empty tops
// stand on this one. The first may be a cell of the page before; CellOnPage tells them apart.
void PageCells(const DSPPAGE& page, DWORD iPage, DWORD* piFirst, DWORD* piEnd)
{
    const DWORD cCells = g_dsp.pDspLists->list[kDspListCells].cRecords;
    *piFirst = page.listPos[kDspListCells];
    *piEnd = cCells;
    if (iPage + 1 < EngPageCount()) {
        const DSPPAGE* pNext = LockRecord<DSPPAGE>(kDspListPages, iPage + 1);
        const DWORD iNextRow = pNext->listPos[kDspListRows];
        *piEnd = std::min(cCells, pNext->listPos[kDspListCells] + 1);
        if (iNextRow < g_dsp.pDspLists->list[kDspListRows].cRecords) {
            const DSPROW row = *LockRecord<DSPROW>(kDspListRows, iNextRow);
            if (row.page <= iPage && row.cellCount != 0)
                *piEnd = std::min(cCells, std::max(*piEnd, row.firstCell + row.cellCount));
        }
        return;
    }
    // After the last page's cells the list may hold records left from a longer layout: a cell of
    // the page has lines among the page's lines (its first, or those it continues with here), or
    // is the piece of a joined cell continued onto the page.
    while (*piEnd > *piFirst) {
        const DSPCELL* pCell = LockRecord<DSPCELL>(kDspListCells, *piEnd - 1);
        const DWORD iEndLine = pCell->firstLine + pCell->lineCount;
        if ((pCell->cellFlags & kDceContinued) != 0 ||
            (pCell->lineCount != 0 && pCell->firstLine < page.firstLine + page.lineCount && iEndLine > page.firstLine))
            break;
        --*piEnd;
    }
}

// The row of the page that holds cell iCell (a copy) and its record number; false when the page
// holds none.
bool CellRow(const DSPPAGE& page, DWORD iCell, DSPROW* pOut, DWORD* piRow)
{
    const DAMLIST& rows = g_dsp.pDspLists->list[kDspListRows];
    bool bFound = false;
    for (DWORD i = page.listPos[kDspListRows]; i < rows.cRecords; ++i) {
        const DSPROW row = *LockRecord<DSPROW>(kDspListRows, i);
        if (row.firstCell > iCell || (bFound && row.firstCell <= pOut->firstCell))
            break;
        *pOut = row;
        *piRow = i;
        bFound = true;
    }
    return bFound;
}

// The bottom of cell iCell in the view's measure. A cell is as high as its row (the formatter
// leaves the cell's own bottom at its top): the row of the page that holds the cell gives it.
LONG CellBottom(const DSPPAGE& page, DWORD iCell, const DSPCELL& cell, bool bPage)
{
    const LONG top = bPage ? cell.topPage : cell.topNormal;
    const LONG bottom = bPage ? cell.bottomPage : cell.bottomNormal;
    if (bottom > top)
        return bottom;
    DSPROW row{};
    DWORD iRow = 0;
    if (!CellRow(page, iCell, &row, &iRow))
        return bottom;
    const LONG rowBottom = bPage ? LONG(row.topPage) + row.heightPage : LONG(row.topNormal) + row.heightNormal;
    return std::max(bottom, rowBottom);
}

// A cell's place on one page: its sides and, in the view's measure, its top and bottom there.
struct CELLPLACE {
    LONG left = 0;
    LONG right = 0;
    LONG top = 0;
    LONG bottom = 0;
};

// Where cell iCell stands on page iPage; false when it has no part there, *pwPage then telling
// the page it belongs to; *pbRowPart tells whether the place is a row's part on the page. A row
// that runs over a page end has a part on every page its lines reach, and each of its cells
// stands over the whole of that part: the continued part of a cell whose text goes on from the
// page before, the empty top of one whose text begins on the next. Any other cell stands where
// its record puts it, on its row's page (the piece of a joined cell continued from an earlier
// page carries the tops of the page it continues on).
bool CellOnPage(const DSPPAGE& page, DWORD iPage, DWORD iCell, const DSPCELL& cell, CELLPLACE* pPlace,
                WORD* pwPage = nullptr, bool* pbRowPart = nullptr)
{
    const bool bPage = PageView();
    *pPlace = CELLPLACE{cell.left, cell.right, bPage ? cell.topPage : cell.topNormal, 0};
    DSPROW row{};
    DWORD iRow = 0;
    const bool bRow = CellRow(page, iCell, &row, &iRow);
    DSPLISTS* pLists = g_dsp.pDspLists;
    const bool bPart = bRow && DspRowExtentOnPage(&pLists->list[kDspListCells], &pLists->list[kDspListLines], row,
                                                  iPage, bPage, &pPlace->top, &pPlace->bottom);
    if (pbRowPart != nullptr)
        *pbRowPart = bPart;
    if (bPart)
        return true;
    WORD wPage = WORD(iPage);
    if (bRow)
        wPage = row.page;
    else if (cell.lineCount != 0)
        wPage = LockRecord<DSPLINE>(kDspListLines, cell.firstLine)->page;
    if (pwPage != nullptr)
        *pwPage = wPage;
    if (wPage != iPage)
        return false;
    pPlace->bottom = CellBottom(page, iCell, cell, bPage);
    return true;
}

// The x of the side from a to b at height y, or its y at x (bAtY false), by linear steps
// between the corners.
LONG SideAt(const POINT& a, const POINT& b, LONG v, bool bAtY)
{
    const double a0 = bAtY ? a.y : a.x, b0 = bAtY ? b.y : b.x;
    const double a1 = bAtY ? a.x : a.y, b1 = bAtY ? b.x : b.y;
    if (a0 == b0)
        return LONG(a1);
    return LONG(std::lround(a1 + (b1 - a1) * (double(v) - a0) / (b0 - a0)));
}

// The sides of a cell's place where the point lies: its left and right at y, its top and bottom
// at x. A cell of a skewed column or row leans as the display draws it, the skew over its place
// (DspCellSkewOffsets): its sides are those of that quadrilateral.
CELLPLACE SidesAtPoint(const DSPCELL& cell, const CELLPLACE& place, LONG x, LONG y)
{
    const LONG cx = place.right - place.left, cy = place.bottom - place.top;
    if ((cell.skewFlags & (kDceSkewColumn | kDceSkewRow)) == 0 || cx <= 0 || cy <= 0)
        return place;
    const DSPTABLE table = *LockRecord<DSPTABLE>(kDspListTables, cell.table);
    LONG o1 = 0, o2 = 0;
    UINT uFlags = 0;
    DspCellSkewOffsets(table, cell, cx, cy, &o1, &o2, &uFlags);
    POINT pts[4];
    DspSkewedRectCorners(place.left, place.top, cx, cy, o1, o2, uFlags, pts);
    return CELLPLACE{SideAt(pts[0], pts[3], y, true), SideAt(pts[1], pts[2], y, true), SideAt(pts[0], pts[1], x, false),
                     SideAt(pts[3], pts[2], x, false)};
}

// The page whose lines a search in the cell visits: this page when the cell's lines reach it;
// else (the empty top of a cell whose text begins on the next page, the piece of a joined cell
// whose text stands on an earlier one) the page of its text nearest to this one.
DWORD CellLinePage(const DSPCELL& cell, DWORD iPage)
{
    if (cell.lineCount == 0)
        return iPage;
    const DWORD iFirstPage = LockRecord<DSPLINE>(kDspListLines, cell.firstLine)->page;
    const DWORD iLastPage = LockRecord<DSPLINE>(kDspListLines, cell.firstLine + cell.lineCount - 1)->page;
    if (iFirstPage > iPage)
        return iFirstPage;
    return iLastPage < iPage ? iLastPage : iPage;
}

// The cell of the page that holds line iLine; kHitNoCell when none does.
DWORD CellOfLine(const DSPPAGE& page, DWORD iPage, DWORD iLine)
{
    DWORD i = 0, end = 0;
    PageCells(page, iPage, &i, &end);
    for (; i < end; ++i) {
        const DSPCELL* pCell = LockRecord<DSPCELL>(kDspListCells, i);
        if (iLine >= pCell->firstLine && iLine - pCell->firstLine < pCell->lineCount)
            return i;
    }
    return kHitNoCell;
}

// The row block of cell iCell: the rows its height covers (one row, or those a cell joined
// down spans), from its own row down to the cell's bottom; page-relative in the view's measure.
// False when the page holds no row of the cell.
bool CellRowBlock(const DSPPAGE& page, DWORD iCell, LONG* plBottom, LONG* plHeight, DWORD* piRow)
{
    const bool bPage = PageView();
    DSPROW row{};
    DWORD iRow = 0;
    if (!CellRow(page, iCell, &row, &iRow))
        return false;
    const LONG top = bPage ? row.topPage : row.topNormal;
    const DSPCELL cell = *LockRecord<DSPCELL>(kDspListCells, iCell);
    const LONG bottom = CellBottom(page, iCell, cell, bPage);
    if (bottom <= top)
        return false;
    *plBottom = bottom;
    *plHeight = bottom - top;
    *piRow = iRow;
    return true;
}

// Step 7: the cell under the point with the borders near it: the table, the cell segment with
// its border mask, the corner triangle (the frame's table corner state) and the cell.
void VwHitTableCell(const DSPPAGE& page, DWORD iPage, LONG x, LONG y, DWORD iCell, bool bInEdge, HITLIST& list)
{
    const DSPCELL cell = *LockRecord<DSPCELL>(kDspListCells, iCell);
    const DSPCELL* pCell = &cell;
    // The borders where the cell stands on this page (its part there when its row runs over the
    // page end; the formatter leaves a cell's own bottom at its top, and its row gives the line
    // the bottom border stands on), slanted with a skewed cell's sides.
    CELLPLACE place{};
    bool bRowPart = false;
    if (!CellOnPage(page, iPage, iCell, cell, &place, nullptr, &bRowPart))
        return;
    const CELLPLACE sides = SidesAtPoint(cell, place, x, y);
    const DSPTABLE* pTable = LockRecord<DSPTABLE>(kDspListTables, pCell->table);
    const LONG pix = std::max<LONG>(VwPixelH(), kCellPixelMin);
    const LONG left = sides.left, right = sides.right;
    const LONG top = sides.top, bottom = sides.bottom;
    const bool bWeb = g_eng.hDocCurrent != nullptr && (g_eng.hDocCurrent->bDocMode & kEngDocModeWeb) != 0;
    // Beside the cell only the table's outer columns count, within a pixel.
    if (x < left && (pCell->column != 0 || left - x > pix))
        return;
    if (x > right && (pCell->column + 1 != pTable->columnCount || x - right > pix))
        return;
    LONG mask = 0;
    if (y > bottom - pix)
        mask |= y > bottom - 40 ? 0x48 : 0x08;
    if (2 * y < 2 * top + 3 * pix)   // within 1.5 pixels of the top
        mask |= 0x04;
    if (x > right - pix)
        mask |= x >= right - 30 ? 0x12 : 0x02;
    if (x < left + pix) {
        const bool bVeryNear = x <= left + 20 && (!bWeb || pCell->column != 0);
        mask |= bVeryNear ? 0x11 : 0x01;
    }
    // The cell's skew: its text side, skewed borders, a skewed row, turned text, the skewed column.
    const BYTE skew = pCell->skewFlags;
    if ((skew & kDceTextSide) != 0)
        mask |= 0x20;
    if ((skew & kDceSkewed) != 0)
        mask &= ~0x10;
    // A row that runs over a page end has no one bottom line to drag: its parts' bottoms are cuts
    // but on its last page, and its height is not one rectangle's.
    if ((skew & kDceSkewRow) != 0 || bRowPart)
        mask &= ~0x40;
    if (mask == 0) {
        if ((skew & kDceRotated) != 0)
            mask |= 0x80;
        if ((skew & kDceSkewColumn) != 0)
            mask |= 0x100;
        if ((skew & kDceSkewRow) != 0)
            mask |= 0x200;
    }
    // In a table-cell selection the page display tells whether the cell lies in its block.
    const WORD wSel = g_eng.hDocCurrent != nullptr ? g_eng.doc.wSelection : 0;
    const DWORD dwInTable = iCell - pTable->firstCell;
    EDTCELLRANGE range{};
    const bool bInSel = (wSel & kEngSelCellKind) != 0 &&
                        EngCallHook(g_engHooks.pfnTableSelectionRange, FALSE, &range) != FALSE &&
                        DspPositionInCellRange(range, WORD(pCell->table), pCell->column, dwInTable);
    if (mask == 0 && !bInSel && bInEdge)
        return;
    if ((pTable->flags & kDtbClosed) != 0) {
        list.Add(kHitTable, -1, -1);
        return;
    }
    list.Add(kHitTable, pTable->number, 0);
    list.Add(kHitCellEdge, LONG(pCell->segment), mask);
    const LONG dx = right - x, dy = bottom - y;
    if (dx >= 0 && dy >= 0 && dx + dy <= kCornerReach)
        EngCallHook(g_wndUpHooks.pfnFrmTableCornerState, TRUE);
    list.Add(kHitCell, LONG(dwInTable), pCell->column);
    if (bInSel)
        list.Add(kHitInSelection, 0, wSel);
}

// After the cell's records: when they report the cell's bottom line (border bit 0x40), the row
// block it closes is kept for a row border drag, moved into the hit cells' measure by lOffset
// (the page's top in the stack).
void RecordRowBorder(const DSPPAGE& page, DWORD iCell, LONG lOffset, const HITLIST& list)
{
    bool bRowBorder = false;
    for (UINT i = 0; i + 2 < list.cCells; i += 3) {
        if (list.cells[i].GetValue() == kHitCellEdge)
            bRowBorder = (list.cells[i + 2].GetValue() & 0x40) != 0;
    }
    LONG lBottom = 0, lHeight = 0;
    DWORD iRow = 0;
    if (!bRowBorder || !CellRowBlock(page, iCell, &lBottom, &lHeight, &iRow))
        return;
    g_vwHit.lRowBottom = lBottom + lOffset;
    g_vwHit.lRowHeight = lHeight;
    g_vwHit.iRowFirst = iRow;
}

LONG Clamp32(double d)
{
    constexpr LONG kMin = std::numeric_limits<LONG>::min();
    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    if (!(d > double(kMin)))
        return kMin;
    if (d > double(kMax))
        return kMax;
    return LONG(d);
}

}  // namespace

LONG VwPixelH()
{
    return std::max<LONG>(1, VwMulViewUnit(1));
}

LONG VwPixelV()
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return 1;
    // The screen's views leave the unit factor at 1 and say a pixel's height by their vertical
    // scale, the one the window is drawn with.
    const LONG lUnit = EngMulDocUnit(pView, 1);
    return std::max<LONG>(1, lUnit > 1 ? lUnit : VwPixelsToDocY(pView, 1));
}

BOOL VwFindCellAtPoint(const DSPPAGE& page, DWORD iPage, LONG x, LONG y, DWORD* piCell)
{
    DWORD lo = 0, hi = 0;
    PageCells(page, iPage, &lo, &hi);
    // The cells follow each other by row band, then left to right: narrow to the half that
    // holds y, and within the probe's band to the half that holds x, each cell where it stands
    // on this page with its skew. A record of another page among the page's (the cell current
    // as the page began, of the page before, or the one current as the next page began) lies
    // before the page's cells or after them.
    while (lo < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        const DSPCELL cell = *LockRecord<DSPCELL>(kDspListCells, mid);
        CELLPLACE place{};
        WORD wPage = 0;
        if (!CellOnPage(page, iPage, mid, cell, &place, &wPage)) {
            if (wPage < iPage)
                lo = mid + 1;
            else
                hi = mid;
            continue;
        }
        const CELLPLACE sides = SidesAtPoint(cell, place, x, y);
        if (y < sides.top)
            hi = mid;
        else if (y >= sides.bottom)
            lo = mid + 1;
        else if (x < sides.left)
            hi = mid;
        else if (x > sides.right)
            lo = mid + 1;
        else {
            *piCell = mid;
            return TRUE;
        }
    }
    return FALSE;
}

void VwLineIterNext(VWLINEITER* pIter, const DSPLINE& line, DWORD iPage)
{
    constexpr WORD kContinued = 0x300A;
    ++pIter->iLine;
    if ((line.kindFlags & kDlHasSegments) != 0)
        pIter->iSegment += line.segmentCount;
    if ((line.kindFlags & kContinued) != kContinued || line.page >= iPage)
        return;
    --pIter->iLine;
    if ((line.kindFlags & kDlColSetLast) != 0)
        --pIter->iSegment;
}

DSPLINE* VwFindLineAtPoint(const DSPPAGE& page, DWORD iPage, LONG* px, LONG* py, DWORD* piLine,
                           LONG* plSegment, DWORD* piCell, BYTE* pbFlags)
{
    *pbFlags = 0;
    *piCell = kHitNoCell;
    *plSegment = -1;
    const bool bPageView = PageView();
    DWORD iFirst = page.firstLine;
    DWORD cLines = page.lineCount;
    bool bRotated = false;
    DWORD iCell = 0;
    VWLINEITER it{page.firstLine, page.startState.word[kLsSegment]};
    bool bInCell = false;
    DWORD iLinePage = iPage;
    if (VwFindCellAtPoint(page, iPage, *px, *py, &iCell)) {
        const DSPCELL* pCell = LockRecord<DSPCELL>(kDspListCells, iCell);
        *piCell = iCell;
        bInCell = true;
        it = VWLINEITER{pCell->firstLine, pCell->segment};
        iFirst = pCell->firstLine;
        cLines = pCell->lineCount;
        iLinePage = CellLinePage(*pCell, iPage);
        const WORD angle = pCell->rotationAngle;
        if ((pCell->skewFlags & kDceRotated) != 0 && angle >= 1 && angle <= 3599) {
            bRotated = true;
            const LONG y0 = bPageView ? pCell->topPage : pCell->topNormal;
            const LONG h = (bPageView ? pCell->bottomPage : pCell->bottomNormal) - y0;
            VwMapRotatedPoint(angle, pCell->left, pCell->right - pCell->left, y0, h, *px, *py, px, py);
        }
    }
    if (cLines == 0)
        return nullptr;
    const LONG x = *px, y = *py;
    const LONG lCentre = PageCentre(page);
    DSPLINE* pTaken = nullptr;
    DSPLINE* pFallback = nullptr;
    DSPLINE* pLast = nullptr;
    DWORD iTaken = 0;
    VWLINEITER itTaken{}, itFallback{}, itLast{};
    bool bForgetNext = false;
    bool bDropCap = false;
    for (DWORD n = 0; n < cLines; ++n, VwLineIterNext(&it, *LockRecord<DSPLINE>(kDspListLines, iFirst + n - 1), iLinePage)) {
        const DWORD i = iFirst + n;
        DSPLINE* pLine = LockRecord<DSPLINE>(kDspListLines, i);
        if (pLine->page != iLinePage)
            continue;
        // A cell whose text stands on another page gives its line nearest to this page, no
        // line taken: the first of a text that begins on a later page, the last of one before.
        if (iLinePage != iPage) {
            pLast = pLine, itLast = it;
            if (iLinePage > iPage)
                break;
            continue;
        }
        const LONG top = (bPageView ? pLine->topPage : pLine->topNormal) + lCentre;
        const LONG bottom = top + (bPageView ? pLine->heightPage : pLine->heightNormal);
        const bool bInX = x >= LONG(pLine->left) && x <= LONG(pLine->left) + LONG(pLine->width);
        if (n == 0 && y < top) {
            pTaken = pLine, iTaken = i, itTaken = it;   // above the first line: the first line
            break;
        }
        // A drop cap spans several lines: a point in its area takes its line at once.
        if ((pLine->markerState & kDmDropCap) != 0 && DspDropCapHit(g_dsp.pDspLists, i, x, y, lCentre, bPageView)) {
            pTaken = pLine, iTaken = i, itTaken = it;
            bDropCap = true;
            break;
        }
        // In rotated text a point above a line once the search has begun counts as in it.
        if ((y >= top || (bRotated && n > 0)) && y < bottom) {
            g_vwHit.fInLowerPart = y >= top + (bottom - top) * 6 / 10;
            if (bInX || bRotated) {
                pTaken = pLine, iTaken = i, itTaken = it;
                break;
            }
        }
        // Fallback: a text area's last line under x; after a column set's last line the next
        // visited line forgets it.
        if (bForgetNext && (pLine->markerState & kDmDropCap) == 0)
            pFallback = nullptr;
        bForgetNext = (pLine->kindFlags & kDlColSetLast) != 0;
        if ((pLine->kindFlags & kDlTextAreaLast) != 0 && bInX)
            pFallback = pLine, itFallback = it;
        pLast = pLine, itLast = it;
    }
    DSPLINE* pResult = pTaken;
    VWLINEITER itResult = itTaken;
    if (pTaken != nullptr) {
        *pbFlags = BYTE(kHitLineTaken | (bDropCap ? kHitLineDropCap : 0));
    } else if (pFallback != nullptr) {
        pResult = pFallback, itResult = itFallback;
    } else {
        pResult = pLast, itResult = itLast;
    }
    if (pResult == nullptr)
        return nullptr;
    *piLine = itResult.iLine;
    if (bInCell || (pResult->kindFlags & kDlHasSegments) != 0)
        *plSegment = LONG(itResult.iSegment);
    if (EngCallHook(g_engHooks.pfnQm9Selection, FALSE))
        return pResult;
    if (pTaken == nullptr) {
        g_vwHit.fInLowerPart = true;
        return pResult;
    }
    // The lower-part mark holds only in a paragraph's last line: the next line of the range (the
    // line itself at the range's end) begins a paragraph.
    const DWORD iNext = iTaken + 1 < iFirst + cLines ? iTaken + 1 : iTaken;
    const DSPLINE* pNext = LockRecord<DSPLINE>(kDspListLines, iNext);
    if (iNext != iTaken && (pNext->extraFlags & kDxParagraphStart) == 0)
        g_vwHit.fInLowerPart = false;
    return pResult;
}

BOOL VwPointInSelection(const DSPLINE& line, DWORD iLine, LONG /*viewX*/, LONG x)
{
    constexpr WORD kSelColumnLike = 0x60;
    constexpr WORD kSelRectangle = 0x40;
    if ((g_eng.bDragSelect & 0x01) != 0 || g_dsp.pView == nullptr || g_eng.hDocCurrent == nullptr)
        return FALSE;
    const WORD wSel = g_eng.doc.wSelection;
    if (wSel == 0)
        return FALSE;
    VWSELHANDLE first = g_dsp.pView->selStart;
    VWSELHANDLE last = g_dsp.pView->selEnd;
    if (last.iLine < first.iLine || (last.iLine == first.iLine && last.x < first.x))
        std::swap(first, last);
    if ((wSel & kSelColumnLike) != 0 && last.x < first.x)
        std::swap(first.x, last.x);
    if (iLine < first.iLine || iLine > last.iLine)
        return FALSE;
    if ((wSel & kSelRectangle) != 0)
        return x > first.x && x < last.x;
    if (iLine > first.iLine && iLine < last.iLine)
        return TRUE;
    const LONG lineStart = line.left;
    const LONG lineEnd = LONG(line.left) + line.width;
    if (iLine == first.iLine && x >= first.x && x < (iLine == last.iLine ? last.x : lineEnd))
        return TRUE;
    return iLine == last.iLine && iLine != first.iLine && x < last.x && x >= lineStart;
}

void VwMapRotatedPoint(int nAngle, LONG x0, LONG w, LONG y0, LONG h, LONG x, LONG y, LONG* pxOut,
                       LONG* pyOut)
{
    constexpr double kPi = std::numbers::pi;
    const bool bUpToQuarter = nAngle <= 900;
    const double theta = (bUpToQuarter ? nAngle : nAngle - 3600) * kPi / 1800.0;
    // At a half turn the sine is 0 and the quotient by it has no value; at a quarter turn (900 or
    // 2700) the tangent has none. Those terms are left out, decided by the angle itself since
    // the computed values there are only near 0 or very large.
    const bool bNoSine = nAngle == 1800;
    const bool bNoTangent = nAngle == 900 || nAngle == 2700;
    const double s = std::sin(theta);
    const double t = bNoTangent ? 0.0 : (nAngle == 1800 ? 0.0 : std::tan(theta));
    double xr, yr;
    if (bUpToQuarter) {
        xr = double(x0) + (bNoSine ? 0.0 : double(y0 + h - y) / s);
        yr = double(y0) + double(x) + t * double(y - h - y0) - double(x0);
    } else {
        xr = double(x0) - (bNoSine ? 0.0 : double(y - y0) / s);
        yr = double(y0) + double(x0 + w) - (t * double(y - y0 - h) + double(x));
    }
    *pxOut = Clamp32(xr);
    *pyOut = Clamp32(yr);
}

TOKENPARAM* VwHitTest(WORD /*wQuery*/, TOKENPARAM* pCells, int /*cCells*/, int* pcOut)
{
    g_vwHit.fOutsidePage = false;
    g_vwHit.lRowBottom = g_vwHit.lRowHeight = 0;
    g_vwHit.lPageTop = g_vwHit.lPageHeight = 0;
    *pcOut = 0;   // set on every way out, so a caller never reads a stale count
    if (g_eng.cRefreshHold != 0 || pCells == nullptr)
        return nullptr;
    const LONG xView = pCells[0].GetValue();
    LONG x = xView;
    LONG y = pCells[1].GetValue();
    DWORD iPage = 0;
    LONG iColumn = -1;
    const DSPPAGE* pPage = EngFindPageAtPoint(&x, &y, &iPage, &iColumn);
    if (pPage == nullptr)
        return nullptr;
    g_vwHit.lPageTop = pCells[1].GetValue() - y;
    g_vwHit.lPageHeight = PageView() ? pPage->pageHeightPage : pPage->pageHeightNormal;
    auto list = std::make_unique<HITLIST>();
    const bool bObjects = VwHitObjects(x, y, *pPage, *list);
    const UINT cAreas = VwHitAreas(x, y, iPage, *pPage, *list);
    // The horizontal position is clamped to the page; in page view a point beside the page is
    // outside it.
    const LONG xBefore = x;   // page-relative
    if (PageView() && (x > LONG(pPage->pageWidth) || x < 0)) {
        x = x < 0 ? 0 : LONG(pPage->pageWidth);
        g_vwHit.fOutsidePage = true;
    } else if (!PageView() && x > LONG(pPage->pageWidth)) {
        x = pPage->pageWidth;
    }
    DWORD iLine = 0;
    DWORD iCell = kHitNoCell;
    BYTE bLineFlags = 0;
    LONG yLine = y;
    LONG lFoundSegment = -1;
    const DSPLINE* pLine = VwFindLineAtPoint(*pPage, iPage, &x, &yLine, &iLine, &lFoundSegment, &iCell, &bLineFlags);
    if (x != xBefore)
        pCells[0].SetTypeF(xView + (x - xBefore), 0);
    LONG lLine = 0, lSegment = -1;
    if (pLine != nullptr) {
        lLine = LONG(iLine);
        lSegment = lFoundSegment;
        // A table line reached from beside its cell: the cell that holds it, whose segment the
        // text record names as well.
        if (cAreas == 0 && (pLine->kindFlags & kDlTableLine) != 0 && iCell == kHitNoCell) {
            iCell = CellOfLine(*pPage, iPage, iLine);
            if (iCell != kHitNoCell)
                lSegment = LONG(LockRecord<DSPCELL>(kDspListCells, iCell)->segment);
        }
        if (cAreas == 0 && iCell != kHitNoCell && (pLine->kindFlags & kDlTableLine) != 0) {
            const LONG lineBottom = LineTop(*pLine) + PageCentre(*pPage) + LineHeight(*pLine);
            const bool bInEdge = bObjects && ((pLine->markerState & kLineObjectFlag) != 0 ||
                                              ((pLine->kindFlags & kDlCellLast) != 0 && y > lineBottom));
            VwHitTableCell(*pPage, iPage, xBefore, y, iCell, bInEdge, *list);
            RecordRowBorder(*pPage, iCell, pCells[1].GetValue() - y, *list);
        }
        VwHitSelectionHandles(*pPage, x, y, iLine, *list);
        VwHitGuidelines(*pPage, *pLine, xView, x, y, iLine, *list);
        // Steps 8 and 9 run only when step 3 hit no area.
        const bool bTaken = (bLineFlags & kHitLineTaken) != 0;
        if (cAreas == 0 && bTaken) {
            VwHitLineMargins(xView, x, *pLine, iLine, *list);
            if ((bLineFlags & kHitLineDropCap) != 0)
                list->Add(kHitDropCap, lLine, 0);
            // The page display's tests of what is drawn inside the line append their records.
            const LONG lineTop = LineTop(*pLine) + PageCentre(*pPage);
            DspLinksAt(*pLine, iLine, x, y, lineTop, list->cells, &list->cCells, kHitMaxCells);
            DspMarginIconAt(*pLine, iLine, x, y, lineTop, list->cells, &list->cCells, kHitMaxCells);
            DspObjectsAt(*pLine, iLine, x, y, lineTop, list->cells, &list->cCells, kHitMaxCells);
            HitOutlineIcon(x, *pLine, iLine, *list);
        }
        if (cAreas == 0 && (!bObjects || (bTaken && (pLine->markerState & kLineObjectFlag) == 0)))
            list->Add(kHitText, lLine, lSegment);
    }
    if (list->cCells == 0)
        list->Add(kHitText, lLine, lSegment);
    TOKENPARAM* pOut = EngParamArrayAlloc(list->cCells);
    if (pOut == nullptr)
        return nullptr;
    std::copy(list->cells, list->cells + list->cCells, pOut);
    *pcOut = int(list->cCells);
    return pOut;
}
