// markerdrag.cpp: marker drags: records and limits, the three modes, moving and the feedback.
#include "frame/ruler/markerdrag.h"

#include <algorithm>

#include "display/driver/services.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/viewstate.h"
#include "docwnd/guidestate.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/pageseams.h"
#include "frame/panelayout.h"
#include "frame/dragtip.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/readout.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tables/dragseams.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

// Carries ruler markers and page guidelines through a drag, from press to release. A begin call
// chooses the mode and builds a list of drag records: the grabbed marker first, then the markers
// that move with it. Pointer moves go through FrmDragOnMouseMove to FrmDragMoveTo, which turns
// pixels into document units, snaps and limits them and places the records, and the feedback is
// then drawn from those records. The markers themselves keep their starting positions here, so
// distances can be measured from them at any time. All of this shares one global state, so one
// drag runs at a time, and FrmEraseDragFeedback ends it.
FRMRULERDRAG g_frmRulerDrag{};

namespace {

FRMRULERDRAG& Drag() { return g_frmRulerDrag; }

// Whether a marker matches a kind of the searches (6: every marker but the indents).
bool MarkDragKindMatches(int nKind, const RULERMARKER* p)
{
    // Any other kind number is compared exactly, so the indents can still be searched for by their
    // own kind.
    if (nKind != kRulerKindAnyEdge)
        return p->nKind == nKind;
    return p->nKind == kRulerKindLeftEdge || p->nKind == kRulerKindRightEdge ||
           p->nKind == kRulerKindColumnBoundary || (p->nKind >= kRulerKindTopMargin && p->nKind <= kRulerKindColumnSplit);
}

// The head of the list a marker belongs to.
RULERMARKER* MarkDragListOf(const RULERMARKER* pMarker)
{
    // The guideline flag on the marker decides the list. A null marker falls to the current
    // window's list.
    return pMarker != nullptr && (pMarker->wFlags & kRulerMarkGuideline) != 0 ? FrmGuidelineMarkers()
                                                                              : FrmCurrentRulerMarkers();
}

// W: the least room between two edges a drag keeps.
LONG MarkDragSpacing()
{
    const WORD w = g_eng.doc.wMinSpacing;
    // A document that sets no spacing gets 120 units, so the limits built on multiples of this
    // value keep some room.
    return w != 0 ? LONG(w) : 120;
}

bool MarkDragInTable() { return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTableState & kEngTableIn) != 0; }

// The current cell's column definition (margins and width).
const FMTTBLCOLDEF& MarkDragCellColumn()
{
    // The index is forced into the table, so the returned reference is valid even when the
    // formatter's cell column is out of range.
    const int i = std::clamp(g_fmt.iCellColumn, 0, static_cast<int>(kFmtTableMaxColumns) - 1);
    return g_fmtTbl.columnDefs[static_cast<size_t>(i)];
}

// The first term is the page width less the right margin, so adding that margin back gives the
// full width.
LONG MarkDragPageWidth() { return FrmRulerRightMargin() + FrmRulerRightMarginWidth(); }

const RULERDRAG* MarkDragFirst() { return Drag().pRecords; }

bool MarkDragIsFirst(const RULERMARKER* pMarker)
{
    return MarkDragFirst() != nullptr && MarkDragFirst()->pMarker == pMarker;
}

// A follower for the first ruler marker of the kind, when there is one not yet dragged.
bool MarkDragFollow(int nKind)
{
    // A missing marker or one already in the drag counts as success. False is left for a record
    // that could not be made, which lets callers chain these calls and give up on the first
    // failure. The dragged flag keeps a marker from getting two records and moving twice.
    RULERMARKER* p = FrmFindRulerMarker(nKind);
    if (p == nullptr || (p->wFlags & kRulerMarkDragged) != 0)
        return true;
    return FrmDragAddRecord(p, TRUE, Drag().lPageLeft, Drag().lPageRight) != nullptr;
}

// The page limits of a drag: the page's left edge and its width.
void MarkDragPageLimits()
{
    Drag().lPageLeft = 0;
    Drag().lPageRight = MarkDragPageWidth();
}

// The mode a press starts: Ctrl on a left edge or a boundary moves everything to its right, Shift on
// a table edge or boundary re-spaces the table in proportion.
int MarkDragChooseMode(const RULERMARKER* pMarker)
{
    const bool fCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool fShift = GetKeyState(VK_SHIFT) < 0;
    const int nKind = pMarker->nKind;
    // These kinds have nothing to carry along to their right, so the keys are ignored for them.
    if (nKind == kRulerKindRightEdge || nKind == kRulerKindFirstIndent || nKind == kRulerKindRightIndent)
        return kRulerDragSingle;
    if (fCtrl && !fShift && (nKind == kRulerKindLeftEdge || nKind == kRulerKindColumnBoundary))
        return kRulerDragMoving;
    if (fShift && !fCtrl && ((pMarker->wFlags & kRulerMarkTableEdge) != 0 || nKind == kRulerKindColumnBoundary))
        return kRulerDragProportional;
    // Holding both keys, or a key that does not apply to the kind, falls back to moving the one
    // marker.
    return kRulerDragSingle;
}

// Collects the boundaries (and in mode 2 the right edges) after the grabbed marker; in mode 3 with
// the fixed widths and the shares of the free span. FALSE when a record cannot be made.
bool MarkDragCollect(RULERMARKER* pGrabbed, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    const bool fProportional = d.nMode == kRulerDragProportional;
    const RULERMARKER* pEnd = nullptr;
    if (fProportional) {
        // The end: the first right edge, or the first of the run of fixed boundaries before it.
        const RULERMARKER* pRun = nullptr;
        // A boundary without a fixed width breaks the run, so pRun ends up at the first of the
        // fixed boundaries standing directly before the right edge, or null when the last boundary
        // is not fixed.
        for (const RULERMARKER* p = pGrabbed->pNext; p != nullptr; p = p->pNext) {
            if (p->nKind == kRulerKindRightEdge) {
                pEnd = pRun != nullptr ? pRun : p;
                break;
            }
            if (p->nKind == kRulerKindColumnBoundary)
                pRun = (p->wFlags & kRulerMarkFixedWidth) != 0 ? (pRun != nullptr ? pRun : p) : nullptr;
        }
        // The free span stays 0 without a right edge. The divisor below is then not positive and
        // the shares become 0 instead of dividing by zero.
        d.lFreeSpan = pEnd != nullptr ? pEnd->lPos - pGrabbed->lPos : 0;
    }
    bool fPrevFixed = (pGrabbed->wFlags & kRulerMarkFixedWidth) != 0;
    LONG lPrevPos = pGrabbed->lPos;
    LONG lFixedSum = 0;
    for (RULERMARKER* p = pGrabbed->pNext; p != nullptr; p = p->pNext) {
        const bool fTake = p->nKind == kRulerKindColumnBoundary || (!fProportional && p->nKind == kRulerKindRightEdge);
        // Markers already dragged are passed over. In moving mode FrmBeginMarkerDrag has recorded
        // the right edge before it calls here.
        if (fTake && (p->wFlags & kRulerMarkDragged) == 0) {
            RULERDRAG* r = FrmDragAddRecord(p, FALSE, 0, kRulerDragNoLimit);
            if (r == nullptr)
                return false;
            if (fProportional) {
                // A fixed-width flag belongs to the column that starts at a marker, so it is the
                // previous marker's flag that tells whether the column ending here is fixed.
                if (fPrevFixed) {
                    r->fFixed = 1;
                    lFixedSum += p->lPos - lPrevPos;
                }
                // The sum of the fixed widths between the grabbed marker and this one.
                // FrmDragMoveTo adds it back unscaled.
                r->lFixedOffset = lFixedSum;
            }
            if (fFromDoc)
                r->fGuide = 1;
            // When the current cell's own edge moves, its indents must come along, or they would
            // stay behind in the old column.
            if ((p->wFlags & kRulerMarkCurrentLeft) != 0 &&
                (!MarkDragFollow(kRulerKindFirstIndent) || !MarkDragFollow(kRulerKindLeftIndent)))
                return false;
            if ((p->wFlags & kRulerMarkCurrentRight) != 0 && !MarkDragFollow(kRulerKindRightIndent))
                return false;
        }
        // This runs for dragged markers too, since the width of the next column is measured from
        // the last taken marker whether or not it got a new record.
        if (fTake) {
            fPrevFixed = (p->wFlags & kRulerMarkFixedWidth) != 0;
            lPrevPos = p->lPos;
        }
        if (p == pEnd)
            break;
    }
    if (!fProportional)
        return true;
    RULERDRAG* pFirst = d.pRecords;
    // The grabbed marker's record holds the total of the fixed widths, which FrmDragMoveTo takes
    // off the room left to share.
    pFirst->lFixedOffset = lFixedSum;
    const LONG lDivisor = d.lFreeSpan - lFixedSum;
    for (RULERDRAG* r = pFirst->pNext; r != nullptr; r = r->pNext) {
        if (r->fFollower != 0)
            continue;
        const LONG lShare = std::max<LONG>(0, r->lPos - r->lFixedOffset - pFirst->lPos);
        // The share is a whole percentage of the span that is not fixed. With the grabbed marker
        // at 1000, a fixed boundary at 2000, a plain one at 3000 and the right edge at 5000, the
        // span is 4000 and the fixed sum 1000. The boundary at 2000 gets 1000 * 100 / 3000 = 33,
        // and the one at 3000 also gets 33 after its fixed offset of 1000 is taken off.
        r->wShare = lDivisor > 0 ? WORD(lShare * 100 / lDivisor) : WORD(0);
    }
    return true;
}

// Pixels of the window to document units: across by the ruler's scale (from the document window
// through the margin scale, whose pixel 0 is position 0), down by the vertical scale.
// The margin scale's pixel of a pointer x of the drag's window (from the document window mapped
// through the scale, whose pixel 0 is position 0).
LONG MarkDragScalePixel(HWND hWnd, LONG lPointer)
{
    // A drag begun on the margin scale already delivers its own pixels, so nothing is mapped.
    if (!Drag().fFromDoc)
        return lPointer;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    HWND hScale = pInfo != nullptr && pInfo->rulerFrame != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame)->hScale
                                                                   : nullptr;
    if (hScale == nullptr)
        return lPointer;
    POINT pt{lPointer, 0};
    MapWindowPoints(hWnd, hScale, &pt, 1);
    return pt.x;
}

LONG MarkDragPointerUnits(HWND hWnd, LONG lPointer, bool fVertical)
{
    // The vertical scale is held to at least 1, so a zero zoom value cannot collapse every row to
    // position 0.
    if (fVertical)
        return lPointer * std::max<LONG>(1, g_eng.wZoomV);
    return FrmRulerPixelsToUnits(MarkDragScalePixel(hWnd, lPointer), FrmRulerShownUnit(hWnd));
}

// The window row of a guideline's position: its pixel row less the rows the view is scrolled
// down by (the pointer's rows count from the top of the page stack).
LONG MarkDragPixelY(LONG lPos)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const LONG lTop = pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->lTopPos : 0;
    // Both positions are turned into pixel rows before the subtraction, so the result is a
    // difference of whole rows.
    return FrmUnitsToPixelsY(lPos) - FrmUnitsToPixelsY(lTop);
}

// The window pixel of a position: on the margin scale its own x, else mapped from the scale; a
// window without a ruler counts from the document position at its left edge (the origin a ruler
// would have).
LONG MarkDragPixelX(HWND hWnd, LONG lPos)
{
    LONG x = FrmUnitsToPixelsX(lPos);
    if (!Drag().fFromDoc)
        return x;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return x;
    HWND hScale = pInfo->rulerFrame != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame)->hScale : nullptr;
    if (hScale == nullptr)
        return x - FrmUnitsToPixelsX(FrmRulerOrigin(pInfo->frameWnd, -1, FALSE));
    POINT pt{x, 0};
    MapWindowPoints(hScale, hWnd, &pt, 1);
    return pt.x;
}

// Draws the feedback in a context of the window.
void MarkDragDraw(HWND hWnd, BOOL fFirst, BOOL fFromDoc)
{
    // Without a window the context is null, and FrmDrawDragFeedback then returns before drawing.
    const HDC hdc = hWnd != nullptr ? GetDC(hWnd) : nullptr;
    FrmDrawDragFeedback(hWnd, hdc, fFirst, fFromDoc);
    if (hdc != nullptr)
        ReleaseDC(hWnd, hdc);
}

}  // namespace

// ---- Marker lists ----

RULERMARKER* FrmMarkerNextOfKind(int nKind, const RULERMARKER* pMarker)
{
    // The search starts behind the marker, so the marker itself is not an answer, and a null
    // marker gives null.
    for (RULERMARKER* p = pMarker != nullptr ? pMarker->pNext : nullptr; p != nullptr; p = p->pNext)
        if (MarkDragKindMatches(nKind, p))
            return p;
    return nullptr;
}

RULERMARKER* FrmMarkerPrevOfKind(int nKind, const RULERMARKER* pMarker)
{
    RULERMARKER* pFound = nullptr;
    // The list is linked forwards only, so the predecessor is found by walking from the head and
    // remembering the last match. With a null marker the walk runs to the end and answers the last
    // match in the window's list.
    for (RULERMARKER* p = MarkDragListOf(pMarker); p != nullptr && p != pMarker; p = p->pNext)
        if (MarkDragKindMatches(nKind, p))
            pFound = p;
    return pFound;
}

RULERMARKER* FrmFindRulerMarker(int nKind)
{
    // The kind is compared exactly here, so the any-edge number has no special meaning, unlike in
    // the next and previous searches.
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        if (p->nKind == nKind)
            return p;
    return nullptr;
}

RULERMARKER* FrmFindGuideMarker(int nKind)
{
    for (RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext)
        if (p->nKind == nKind)
            return p;
    return nullptr;
}

RULERMARKER* FrmFindMarkerByFlag(WORD wBits)
{
    // One matching bit is enough when several are asked for. The guideline list is not searched.
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        if ((p->wFlags & wBits) != 0)
            return p;
    return nullptr;
}

void FrmRemoveMarkersOfKind(int nKind)
{
    // Both heads are read before anything is freed. Drag records point straight at markers and
    // write to them when released, so a kind must not be removed while a record still refers to
    // one of its markers.
    for (RULERMARKER* pHead : {FrmCurrentRulerMarkers(), FrmGuidelineMarkers()}) {
        RULERMARKER* pPrev = nullptr;
        for (RULERMARKER* p = pHead; p != nullptr;) {
            // The successor is read before the node is freed.
            RULERMARKER* pNext = p->pNext;
            if (p->nKind == nKind) {
                // Without a kept marker in front, the removed one was the head, and its own flag
                // tells which list gets the new head. pPrev moves on past kept markers alone, so
                // runs of removed ones unlink correctly.
                if (pPrev != nullptr)
                    pPrev->pNext = pNext;
                else
                    FrmSetMarkerListHead((p->wFlags & kRulerMarkGuideline) != 0, pNext);
                HeapFree(EngHeap(), 0, p);
            } else {
                pPrev = p;
            }
            p = pNext;
        }
    }
}

void FrmClearMarkerFlags(WORD wBits)
{
    // Clears the bits in both lists, since a drag may have flagged markers in either.
    for (RULERMARKER* pHead : {FrmCurrentRulerMarkers(), FrmGuidelineMarkers()})
        for (RULERMARKER* p = pHead; p != nullptr; p = p->pNext)
            p->wFlags = WORD(p->wFlags & ~wBits);
}

RULERMARKER* FrmHitColumnGap(int x, int y, BOOL fLoose)
{
    FRMRULERDRAG& d = Drag();
    (void)d;
    int cyScale = 0;
    // The loose test skips the check of the row and judges by x alone. The strict one needs y
    // inside the scale, and without a scale the height stays 0, so every y is refused.
    if (!fLoose) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        HWND hScale = pInfo != nullptr && pInfo->rulerFrame != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame)->hScale
                                                                       : nullptr;
        RECT rc{};
        if (hScale != nullptr)
            GetClientRect(hScale, &rc);
        cyScale = rc.bottom;
        if (y < 0 || y >= cyScale)
            return nullptr;
    }
    // A gap is known by the right edge on its left side, which is also the marker answered and the
    // one FrmBeginGapDrag expects. A right edge with no left edge after it bounds no gap.
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext) {
        if (p->nKind != kRulerKindRightEdge || (p->wFlags & kRulerMarkColumnEdge) == 0)
            continue;
        const RULERMARKER* pLeft = FrmMarkerNextOfKind(kRulerKindLeftEdge, p);
        if (pLeft == nullptr)
            continue;
        // From one pixel right of the right edge to one pixel left of the next left edge's picture.
        const int xStart = FrmUnitsToPixelsX(p->lPos) + 1;
        // The offset function gives where the left edge's picture is drawn rather than its bare
        // position, so a press on the picture goes to the edge and not to the gap.
        const int xEnd = FrmRulerMarkerOffset(kRulerKindLeftEdge, pLeft->lPos, FALSE) - 1;
        if (x >= xStart && x <= xEnd)
            return p;
    }
    return nullptr;
}

// ---- Drag records ----

RULERDRAG* FrmDragAddRecord(RULERMARKER* pMarker, BOOL fFollower, LONG lLow, LONG lHigh)
{
    // A null marker is accepted and answered with null, so callers can pass a search result
    // straight in.
    if (pMarker == nullptr)
        return nullptr;
    auto* r = static_cast<RULERDRAG*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(RULERDRAG)));
    if (r == nullptr)
        return nullptr;
    r->lPos = pMarker->lPos;
    r->lLow = lLow;
    r->lHigh = lHigh;
    r->nKind = pMarker->nKind;
    r->hImage = pMarker->hImage;
    r->pMarker = pMarker;
    r->fFollower = fFollower != FALSE ? 1 : 0;
    // The record goes to the tail, which keeps the grabbed marker first. Much of the drag reads
    // the first record as the one under the pointer.
    RULERDRAG** ppTail = &Drag().pRecords;
    while (*ppTail != nullptr)
        ppTail = &(*ppTail)->pNext;
    *ppTail = r;
    // The flag marks the marker as taken until FrmDragFreeRecords clears it.
    pMarker->wFlags |= kRulerMarkDragged;
    // Limits are computed after linking, because the neighbour searches apply only to the marker
    // of the first record and look it up in the list. Computed earlier, the grabbed marker would
    // get the plain defaults. The mode must be set by then too.
    FrmDragComputeLimits(r);
    return r;
}

void FrmDragFreeRecords()
{
    FRMRULERDRAG& d = Drag();
    while (d.pRecords != nullptr) {
        RULERDRAG* pNext = d.pRecords->pNext;
        // The flag is cleared through the record, so the markers have to be alive still when the
        // records go.
        if (d.pRecords->pMarker != nullptr)
            d.pRecords->pMarker->wFlags = WORD(d.pRecords->pMarker->wFlags & ~kRulerMarkDragged);
        HeapFree(EngHeap(), 0, d.pRecords);
        d.pRecords = pNext;
    }
    // The gap fields are left as they are. FrmBeginGapDrag sets them before FrmBeginMarkerDrag
    // calls this function, and they must survive that call.
    d.nMode = kRulerDragNone;
    d.pMarker = nullptr;
}

LONG FrmDragPrevLimit(const RULERMARKER* pMarker, int nKind, LONG lDefault)
{
    // Neighbours limit the grabbed marker alone. Markers that move with it take the caller's
    // default, since their neighbours may be moving as well.
    if (!MarkDragIsFirst(pMarker))
        return lDefault;
    const RULERMARKER* p = FrmMarkerPrevOfKind(nKind, pMarker);
    return p != nullptr ? p->lPos : lDefault;
}

LONG FrmDragNextLimit(const RULERMARKER* pMarker, int nKind, LONG lDefault)
{
    if (!MarkDragIsFirst(pMarker))
        return lDefault;
    const FRMRULERDRAG& d = Drag();
    const LONG W = MarkDragSpacing();
    LONG lLimit = 0;
    if (d.fGapDrag) {
        const RULERMARKER* pRight = FrmMarkerNextOfKind(kRulerKindRightEdge, pMarker);
        // The whole gap moves, so the column behind it must keep 3W. With W 120, the next right
        // edge at 9000 and a gap of 700, the right edge may go to 9000 - 360 - 700 = 7940.
        lLimit = pRight != nullptr ? pRight->lPos - 3 * W - d.lGapWidth : 0;
    } else if (d.nMode == kRulerDragProportional) {
        // The room the columns after the grabbed marker need: fixed columns their widths, the others
        // 3W each.
        LONG lSum = 0, lFirstWidth = -1;
        // For example, with W 120, a plain column from 1000 to 2000, a fixed one to 3000 and a
        // plain one to the right edge at 5000, the sum is 360 + 1000 and the limit is 5000 - 1360
        // = 3640. The last column adds nothing when it is not fixed.
        bool fAdded3W = false, fStoppedAfterFixed = false;
        bool fStartFixed = (pMarker->wFlags & kRulerMarkFixedWidth) != 0;
        LONG lStart = pMarker->lPos;
        const RULERMARKER* pStop = nullptr;
        for (const RULERMARKER* p = FrmMarkerNextOfKind(kRulerKindAnyEdge, pMarker); p != nullptr;
             p = FrmMarkerNextOfKind(kRulerKindAnyEdge, p)) {
            if (fStartFixed) {
                const LONG lWidth = p->lPos - lStart;
                lSum += lWidth;
                if (lFirstWidth < 0)
                    lFirstWidth = lWidth;
                if (p->nKind == kRulerKindRightEdge) {
                    pStop = p;
                    fStoppedAfterFixed = true;
                    break;
                }
            } else {
                if (p->nKind == kRulerKindRightEdge) {
                    pStop = p;
                    break;
                }
                lSum += 3 * W;
                fAdded3W = true;
            }
            lStart = p->lPos;
            fStartFixed = p->nKind == kRulerKindColumnBoundary && (p->wFlags & kRulerMarkFixedWidth) != 0;
        }
        // When all the columns walked are fixed, the first one's width is given back, or the
        // marker could not move into it. Fixed columns from 1000 to 2000 and on to a right edge at
        // 3000 sum to 2000, less 1000, which leaves a limit of 2000.
        if ((fStoppedAfterFixed || pStop == nullptr) && !fAdded3W && lFirstWidth >= 0)
            lSum -= lFirstWidth;
        lLimit = (pStop != nullptr ? pStop->lPos : d.lPageRight) - lSum;
    } else if (d.nMode == kRulerDragMoving) {
        const RULERMARKER* pLeft = FrmMarkerNextOfKind(kRulerKindLeftEdge, pMarker);
        // E is how far the block may reach: the next column's left edge for a column marker,
        // otherwise the page's right edge.
        const LONG E = (pMarker->wFlags & kRulerMarkColumnEdge) != 0 ? (pLeft != nullptr ? pLeft->lPos : d.lPageRight)
                                                                    : d.lPageRight;
        const RULERMARKER* pRight = FrmMarkerNextOfKind(kRulerKindRightEdge, pMarker);
        const LONG R = pRight != nullptr ? pRight->lPos : E;
        // Everything up to R shifts together, so the marker can travel as far as the room between
        // R and E. At 1000, with R at 9000 and E at 12240, the limit is 4240. A block already past
        // E gives 0.
        lLimit = E < R ? 0 : pMarker->lPos + E - R;
    } else {
        const RULERMARKER* p = FrmMarkerNextOfKind(nKind, pMarker);
        lLimit = p != nullptr ? p->lPos : 0;
    }
    // Zero stands for no limit found, and the caller's default takes its place.
    return lLimit != 0 ? lLimit : lDefault;
}

void FrmDragComputeLimits(RULERDRAG* r)
{
    if (r == nullptr)
        return;
    const FRMRULERDRAG& d = Drag();
    const RULERMARKER* m = r->pMarker;
    const LONG W = MarkDragSpacing();
    const LONG lPos = m->lPos;
    const RULERDRAG* pFirst = d.pRecords;
    const bool fTable = MarkDragInTable();
    switch (r->nKind) {
    case kRulerKindLeftEdge: {
        // In moving mode the column keeps its width, so W is enough. Otherwise the column shrinks
        // as the edge goes right, and 3W must remain.
        const LONG D = d.nMode == kRulerDragMoving ? W : 3 * W;
        r->lLow = FrmDragPrevLimit(m, kRulerKindAnyEdge, r->lLow);
        // The distance is added to the default and taken off the result, so a real neighbour is
        // kept at a distance while the default comes back unchanged. With W 120, a next edge at
        // 9000 gives 8640, and a default of 12240 stays 12240. The other cases use the same
        // pattern.
        r->lHigh = FrmDragNextLimit(m, kRulerKindAnyEdge, r->lHigh + D) - D;
        // The limit is not allowed below the present position, so an edge that already stands too
        // close does not jump at the first move.
        r->lHigh = std::max({r->lHigh, lPos, d.lPageLeft});
        break;
    }
    case kRulerKindRightEdge:
        // The minimum with the present position serves a column already narrower than 3W: the edge
        // may stay where it is but not go further left.
        r->lLow = std::min(FrmDragPrevLimit(m, kRulerKindAnyEdge, r->lLow - 3 * W) + 3 * W, lPos);
        r->lHigh = FrmDragNextLimit(m, kRulerKindAnyEdge, r->lHigh);
        break;
    case kRulerKindFirstIndent:
        r->lLow = FrmDragPrevLimit(m, kRulerKindRightEdge, r->lLow - 3 * W) + 3 * W;
        r->lHigh = FrmDragNextLimit(m, kRulerKindRightIndent, r->lHigh + 3 * W) - 3 * W;
        break;
    case kRulerKindLeftIndent:
        if (!fTable) {
            r->lLow = FrmDragPrevLimit(m, kRulerKindRightEdge, r->lLow - 3 * W) + 3 * W;
            r->lHigh = FrmDragNextLimit(m, kRulerKindRightIndent, r->lHigh + 3 * W) - 3 * W;
        } else {
            const FMTTBLCOLDEF& c = MarkDragCellColumn();
            // The record being limited is linked already. When the indent follows a cell edge, the
            // first record is that edge, and an indent with no gap of its own shares the edge's
            // limit.
            const LONG lFirstLow = pFirst != nullptr ? pFirst->lLow : r->lLow;
            if (c.gapLeft < c.width) {
                r->lLow = c.gapLeft == 0 ? lFirstLow : FrmDragPrevLimit(m, kRulerKindAnyEdge, r->lLow);
                r->lHigh = FrmDragNextLimit(m, kRulerKindRightIndent, r->lHigh);
            } else {
                // A gap as wide as the column leaves nothing to the right, so the indent can move
                // back only as far as the cell's edge, its position less the gap.
                r->lLow = c.gapLeft == 0 ? lFirstLow : lPos - LONG(c.gapLeft);
                r->lHigh = lPos;
            }
        }
        break;
    case kRulerKindRightIndent:
        if (!fTable) {
            r->lLow = FrmDragPrevLimit(m, kRulerKindLeftIndent, r->lLow - 3 * W) + 3 * W;
            r->lHigh = FrmDragNextLimit(m, kRulerKindLeftEdge, r->lHigh + 3 * W) - 3 * W;
        } else {
            const FMTTBLCOLDEF& c = MarkDragCellColumn();
            const LONG lFirstHigh = pFirst != nullptr ? pFirst->lHigh : r->lHigh;
            if (c.gapRight < c.width) {
                r->lLow = FrmDragPrevLimit(m, kRulerKindLeftIndent, r->lLow);
                r->lHigh = c.gapRight == 0 ? lFirstHigh : FrmDragNextLimit(m, kRulerKindAnyEdge, r->lHigh);
            } else {
                // The mirror of the left indent: it can move only outwards, through its own gap to
                // the cell's edge.
                r->lLow = lPos;
                r->lHigh = lPos + LONG(c.gapRight);
            }
        }
        break;
    case kRulerKindColumnBoundary: {
        const LONG P = FrmDragPrevLimit(m, kRulerKindAnyEdge, r->lLow);
        // A boundary keeps W to the edge before it, and one that is closer already may not move
        // left at all. At 3000 with the previous edge at 2000 the limit is 2120; with the previous
        // edge at 2950 it is 3000.
        r->lLow = r->lPos - P < W ? lPos : P + W;
        const LONG N = FrmDragNextLimit(m, kRulerKindAnyEdge, r->lHigh);
        // In moving mode the columns to the right travel along, so no room has to be kept in front
        // of them.
        const LONG L = d.nMode == kRulerDragMoving ? 0 : W;
        r->lHigh = N - lPos < L ? lPos : N - L;
        break;
    }
    case kRulerKindTopMargin:
        // The page's margins must stay W apart. This works because FrmAddPageGuides puts both
        // guidelines in the list, even when one is dragged.
        if (const RULERMARKER* p = FrmMarkerNextOfKind(kRulerKindBottomMargin, m); p != nullptr)
            r->lHigh = std::min(r->lHigh, p->lPos - W);
        break;
    case kRulerKindBottomMargin:
        if (const RULERMARKER* p = FrmMarkerPrevOfKind(kRulerKindTopMargin, m); p != nullptr)
            r->lLow = std::max(r->lLow, p->lPos + W);
        break;
    case kRulerKindColumnSplit:
        // A splitting line stays within the marked cells. A missing anchor leaves the page limit
        // in place on that side.
        if (const RULERMARKER* p = FrmFindMarkerByFlag(kRulerMarkAnchorLeft); p != nullptr)
            r->lLow = p->lPos;
        if (const RULERMARKER* p = FrmFindMarkerByFlag(kRulerMarkAnchorRight); p != nullptr)
            r->lHigh = p->lPos;
        break;
    default:
        break;
    }
}

// ---- Drags ----

BOOL FrmBeginMarkerDrag(HWND hWnd, RULERMARKER* pMarker, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    if (pMarker == nullptr)
        return FALSE;
    // A drag on the ruler has no vertical extent in the document yet, so an extent kept from an
    // earlier drag is cleared.
    if (!fFromDoc) {
        d.yGuideTop = 0;
        d.yGuideBottom = 0;
    }
    d.hWnd = hWnd;
    d.fFromDoc = fFromDoc;
    // The page limits come first, as the records below take them as their starting range.
    MarkDragPageLimits();
    if (!d.fGapDrag || pMarker->nKind == kRulerKindRightEdge)
        FrmDragFreeRecords();
    // The mode is set after the old records are freed, which resets it, and before the first
    // record is added, whose limits depend on it.
    d.nMode = MarkDragChooseMode(pMarker);
    d.pMarker = pMarker;
    d.lFreeSpan = 0;
    RULERDRAG* pFirst = FrmDragAddRecord(pMarker, FALSE, d.lPageLeft, d.lPageRight);
    if (pFirst == nullptr) {
        FrmDragFreeRecords();
        return FALSE;
    }
    pFirst->fGuide = 1;
    const bool fTable = MarkDragInTable();
    const WORD wFlags = pMarker->wFlags;
    bool fOk = true;
    int nReadout = kRulerReadNone;
    LONG lReadout = pMarker->lPos;
    switch (pMarker->nKind) {
    case kRulerKindLeftEdge:
        if (d.nMode == kRulerDragMoving) {
            // Moving a left edge carries its column's right edge along with its width kept. A
            // missing right edge is no failure here: the record is null and the drag goes on
            // without it.
            if (RULERDRAG* r = FrmDragAddRecord(FrmMarkerNextOfKind(kRulerKindRightEdge, pMarker), FALSE, d.lPageLeft,
                                                d.lPageRight);
                r != nullptr)
                r->fSecondGuide = 1;
            if ((wFlags & kRulerMarkCurrentLeft) != 0)
                fOk = MarkDragFollow(kRulerKindRightIndent);
        }
        if (fOk && (wFlags & kRulerMarkCurrentLeft) != 0)
            fOk = MarkDragFollow(kRulerKindLeftIndent) && MarkDragFollow(kRulerKindFirstIndent);
        // Collecting comes last, so the right edge recorded above is already flagged and not taken
        // twice.
        if (fOk && d.nMode != kRulerDragSingle && (wFlags & kRulerMarkTableEdge) != 0)
            fOk = MarkDragCollect(pMarker, fFromDoc);
        nReadout = (wFlags & kRulerMarkTableEdge) != 0    ? kRulerReadTableEdge
                   : (wFlags & kRulerMarkColumnEdge) != 0 ? kRulerReadLeftEdge
                                                          : kRulerReadLeftMargin;
        break;
    case kRulerKindRightEdge:
        if (d.fGapDrag) {
            RULERMARKER* pLeft = FrmMarkerNextOfKind(kRulerKindLeftEdge, pMarker);
            RULERDRAG* r = FrmDragAddRecord(pLeft, FALSE, d.lPageLeft, d.lPageRight);
            // Without a left edge behind the gap no record is made and the drag fails, so pLeft is
            // not read below when it is null.
            fOk = r != nullptr;
            if (fOk)
                r->fSecondGuide = 1;
            if (fOk && (wFlags & kRulerMarkCurrentRight) != 0)
                fOk = MarkDragFollow(kRulerKindRightIndent);
            if (fOk && (pLeft->wFlags & kRulerMarkCurrentLeft) != 0)
                fOk = MarkDragFollow(kRulerKindLeftIndent) && MarkDragFollow(kRulerKindFirstIndent);
        } else if ((wFlags & kRulerMarkCurrentRight) != 0) {
            fOk = MarkDragFollow(kRulerKindRightIndent);
        }
        nReadout = kRulerReadRightEdge;
        break;
    case kRulerKindFirstIndent:
        nReadout = kRulerReadFirstIndent;
        break;
    case kRulerKindLeftIndent:
        // The first indent travels with the left indent, so the paragraph keeps its first-line
        // offset. Dragging the first indent moves it alone.
        fOk = MarkDragFollow(kRulerKindFirstIndent);
        nReadout = fTable ? kRulerReadLeftEdge : kRulerReadLeftIndent;
        // In a table the readout shows the cell's own margin, not a position on the page.
        if (fTable)
            lReadout = MarkDragCellColumn().gapLeft;
        break;
    case kRulerKindRightIndent:
        nReadout = fTable ? kRulerReadRightCell : kRulerReadRightIndent;
        if (fTable)
            lReadout = MarkDragCellColumn().gapRight;
        break;
    case kRulerKindColumnBoundary:
        if ((wFlags & kRulerMarkCurrentLeft) != 0)
            fOk = MarkDragFollow(kRulerKindLeftIndent) && MarkDragFollow(kRulerKindFirstIndent);
        if (fOk && (wFlags & kRulerMarkCurrentRight) != 0)
            fOk = MarkDragFollow(kRulerKindRightIndent);
        if (fOk && d.nMode != kRulerDragSingle)
            fOk = MarkDragCollect(pMarker, fFromDoc);
        nReadout = kRulerReadTableEdge;
        break;
    default:
        break;
    }
    // A follower that could not be recorded cancels the whole drag, since a partial one would pull
    // the columns apart from their indents. Freeing also clears the flags set so far.
    if (!fOk) {
        FrmDragFreeRecords();
        return FALSE;
    }
    d.nReadoutKind = nReadout;
    MarkDragDraw(hWnd, TRUE, fFromDoc);
    // The readout belongs to drags on the ruler, and FrmEraseDragFeedback ends it under the same
    // condition.
    if (!fFromDoc)
        FrmReadoutBegin(FrmRulerFrameOf(hWnd), nReadout, lReadout, 0);
    return TRUE;
}

BOOL FrmBeginGapDrag(HWND hWnd, RULERMARKER* pEdge, int x, BOOL fFromDoc)
{
    if (pEdge == nullptr)
        return FALSE;
    FRMRULERDRAG& d = Drag();
    // The gap state is filled in before the drag begins, because the limits of the first record
    // already read the flag and the width.
    d.fGapDrag = TRUE;
    // The distance in pixels from the right edge to the press. With the edge at 300 and a press at
    // 312 it is 12, and a later pointer at 350 places the edge at 338 in a document drag, without
    // a jump at the start.
    d.xGapOffset = x - FrmUnitsToPixelsX(pEdge->lPos);
    const RULERMARKER* pLeft = FrmMarkerNextOfKind(kRulerKindLeftEdge, pEdge);
    d.lGapWidth = pLeft != nullptr ? pLeft->lPos - pEdge->lPos : 0;
    return FrmBeginMarkerDrag(hWnd, pEdge, fFromDoc);
}

// Gives the outer range of a guideline from the page state. FrmDragComputeLimits may narrow it
// further by other guidelines in the list.
RULERLIMITS FrmGuideDragLimits(int nKind)
{
    const VWGUIDESTATE& g = g_vwGuideState;
    // The page record keeps a binding outside the page (its height is what the binding leaves),
    // so the page's own top and bottom are the margins' limits; no bound below while no page was
    // taken. A header or footer guideline goes no further than the bound its hit found (the
    // body's other edge), or the page's edge without one.
    const LONG lTop = g.lPageTop;
    const LONG lBottom = g.lPageHeight > 0 ? VwGuidePageBottom(g) : kRulerDragNoLimit;
    switch (nKind) {
    case kRulerKindTopMargin:
    case kRulerKindBottomMargin:
        return {lTop, lBottom};
    case kRulerKindHeaderDistance:
        return {g.lGuide2 - g.lGuide1, g.lGuideBound > 0 ? g.lGuideBound : lBottom};
    case kRulerKindRowBottom:
        // The row's top is its bottom less its height, so the border can close the row but not
        // pass its top. A bottom of 5000 and a height of 800 give 4200 as the lower limit.
        return {g.lRowBottom - g.lRowHeight, lBottom};
    case kRulerKindRowSplit:
        // A split stays between the row's own top and bottom.
        return {g.lRowBottom - g.lRowHeight, g.lRowBottom};
    default:
        return {g.lGuideBound > 0 ? g.lGuideBound : lTop, g.lGuide1 + g.lGuide2};
    }
}

BOOL FrmBeginGuideDrag(HWND hWnd, RULERMARKER* pMarker, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    if (pMarker == nullptr)
        return FALSE;
    // Freeing resets the mode, so it comes before the fields are set.
    FrmDragFreeRecords();
    d.hWnd = hWnd;
    d.fFromDoc = fFromDoc;
    d.nMode = kRulerDragSingle;
    d.pMarker = pMarker;
    const RULERLIMITS span = FrmGuideDragLimits(pMarker->nKind);
    // A guideline takes no followers, so this one record is the whole drag.
    RULERDRAG* r = FrmDragAddRecord(pMarker, FALSE, span.lLow, span.lHigh);
    if (r == nullptr) {
        FrmDragFreeRecords();
        return FALSE;
    }
    r->fGuide = 1;
    MarkDragDraw(hWnd, TRUE, fFromDoc);
    return TRUE;
}

BOOL FrmBeginSplitDrag(HWND hWnd, RULERMARKER* pRowSplit, RULERMARKER* pColumnSplit, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    FrmDragFreeRecords();
    d.hWnd = hWnd;
    d.fFromDoc = fFromDoc;
    d.nMode = kRulerDragSingle;
    d.pMarker = pColumnSplit;
    MarkDragPageLimits();
    // The column split goes first on purpose: FrmDragMoveTo and FrmDragOnMouseMove read the
    // direction of the drag from the first record, and this one makes it horizontal.
    RULERDRAG* pCol = FrmDragAddRecord(pColumnSplit, FALSE, d.lPageLeft, d.lPageRight);
    RULERDRAG* pRow = pCol != nullptr ? FrmDragAddRecord(pRowSplit, FALSE, 0, kRulerDragNoLimit) : nullptr;
    // Either record failing cancels both. A null marker counts as a failure, so both splits are
    // needed.
    if (pRow == nullptr) {
        FrmDragFreeRecords();
        return FALSE;
    }
    pCol->fGuide = 1;
    pRow->fGuide = 1;
    MarkDragDraw(hWnd, TRUE, fFromDoc);
    return TRUE;
}

LONG FrmDragClampSnap(HWND hWnd, const RULERDRAG* r, LONG lDelta)
{
    const LONG v = r->lPos + lDelta;
    // A position at or past a limit takes the limit itself, even when it lies off the snapping
    // grid, so a marker can be pushed right up to its end.
    if (v <= r->lLow)
        return r->lLow;
    if (v >= r->lHigh)
        return r->lHigh;
    // Snapping may step over a limit, so the result is held again. The two tests above have shown
    // that lLow is below lHigh, which the clamp requires.
    return std::clamp(FrmRulerSnapUnits(hWnd, v, FALSE), r->lLow, r->lHigh);
}

BOOL FrmDragSnapToCell(const RULERDRAG* pRec, LONG lUnits, LONG* plPos)
{
    const RULERMARKER* pList = MarkDragListOf(pRec->pMarker);
    const RULERMARKER* pLeft = nullptr;
    const RULERMARKER* pRight = nullptr;
    for (const RULERMARKER* p = pList; p != nullptr; p = p->pNext) {
        if (pLeft == nullptr && (p->wFlags & kRulerMarkAnchorLeft) != 0)
            pLeft = p;
        if (pRight == nullptr && (p->wFlags & kRulerMarkAnchorRight) != 0)
            pRight = p;
    }
    // Both anchors are needed and must enclose some width. Otherwise nothing is written and the
    // caller goes on to its other snapping.
    if (pLeft == nullptr || pRight == nullptr || pRight->lPos <= pLeft->lPos)
        return FALSE;
    const LONG lLeft = pLeft->lPos;
    const LONG lRight = pRight->lPos;
    // A boundary or right edge strictly inside the cell, close to the pointer.
    for (const RULERMARKER* p = pList; p != nullptr; p = p->pNext) {
        if ((p->nKind == kRulerKindColumnBoundary || p->nKind == kRulerKindRightEdge) && p->lPos > lLeft &&
            p->lPos < lRight && std::abs(p->lPos - lUnits) < kRulerCellSnapReach) {
            *plPos = p->lPos;
            return TRUE;
        }
    }
    // The cell's middle is tried after the existing boundaries, so a boundary near the middle
    // wins. Edges at 1000 and 1500 give 1250.
    const LONG lMiddle = (lLeft + lRight) / 2;
    if (std::abs(lUnits - lMiddle) < kRulerCellSnapReach) {
        *plPos = lMiddle;
        return TRUE;
    }
    // The next step of W after the pointer, counted from the cell's left edge.
    const LONG w = MarkDragSpacing();
    // The division rounds down and one step is added, so the result lies to the right of the
    // pointer. From a left edge of 1000 with W 120, a pointer at 1130 gives 1240, and one exactly
    // on 1120 gives 1240 too.
    LONG lStep = lLeft + ((std::max(lUnits, lLeft) - lLeft) / w + 1) * w;
    if (lStep < pRec->lLow)
        lStep = lLeft + w;
    if (lStep > pRec->lHigh)
        lStep = lLeft + std::max<LONG>(1, (lRight - lLeft - 1) / w) * w;
    *plPos = lStep;
    return TRUE;
}

BOOL FrmDragSnapToRow(const RULERDRAG* pRec, LONG lUnits, LONG* plPos)
{
    const RULERMARKER* pPrev = nullptr;
    const RULERMARKER* pBeforePrev = nullptr;
    LONG lPrevDistance = 0;
    int cSeen = 0;
    bool fFirst = true;
    for (const RULERMARKER* p = MarkDragListOf(pRec->pMarker); p != nullptr; p = p->pNext) {
        if (p->nKind != kRulerKindRowBottom)
            continue;
        if (fFirst) {
            fFirst = false;   // the block's top is no boundary to snap to
            continue;
        }
        const LONG lDistance = std::abs(p->lPos - lUnits);
        // The markers are in position order, so once the distance stops shrinking the previous
        // boundary was the nearest. With boundaries at 2000 and 3000 and a pointer at 2100, the
        // distances 100 and 900 give 2000.
        if (pPrev != nullptr && lDistance >= lPrevDistance) {
            *plPos = pPrev->lPos;
            return TRUE;
        }
        pBeforePrev = pPrev;
        pPrev = p;
        lPrevDistance = lDistance;
        ++cSeen;
    }
    // Reached when the pointer was still nearing the last boundary. With boundaries at 2000, 3000
    // and 4000 and a pointer at 3900 the answer is 3000. With two or fewer there is no snap.
    if (cSeen > 2 && pBeforePrev != nullptr) {
        *plPos = pBeforePrev->lPos;
        return TRUE;
    }
    return FALSE;
}

BOOL FrmDragMoveTo(HWND hWnd, LONG lPointer)
{
    FRMRULERDRAG& d = Drag();
    RULERDRAG* pFirst = d.pRecords;
    // TRUE tells the caller that there is nothing to redraw, here because no drag is running.
    if (pFirst == nullptr)
        return TRUE;
    const bool fVertical = (pFirst->pMarker->wFlags & kRulerMarkGuideline) != 0;
    const LONG lUnits = MarkDragPointerUnits(hWnd, lPointer, fVertical);
    // A table drag in a cell or row scope snaps to the table's own places first.
    const BYTE bScope = TblDragScope();
    LONG lSnapped = 0;
    bool fSnapped = false;
    if ((bScope & (kTblDragColumns | kTblDragCells)) != 0) {
        const LONG lCellUnits = fVertical ? lUnits : FrmRulerPixelsToSnappedUnits(hWnd, MarkDragScalePixel(hWnd, lPointer), FALSE);
        fSnapped = FrmDragSnapToCell(pFirst, lCellUnits, &lSnapped) != FALSE;
    }
    // A cell scope tries the columns first and the rows after them.
    if (!fSnapped && (bScope & (kTblDragRows | kTblDragCells)) != 0)
        fSnapped = FrmDragSnapToRow(pFirst, lUnits, &lSnapped) != FALSE;
    // Positions from the table skip the ruler's grid and are held to the limits alone. Other
    // positions go through the grid.
    const LONG lNew = fSnapped ? std::clamp(lSnapped, pFirst->lLow, pFirst->lHigh)
                               : FrmDragClampSnap(hWnd, pFirst, lUnits - pFirst->lPos);
    // An unchanged position needs no redraw once the feedback has been shown. Before that FALSE is
    // answered, so it is drawn at least once.
    if (lNew == pFirst->lPos)
        return pFirst->fDrawn != 0 ? TRUE : FALSE;
    const LONG lDelta = lNew - pFirst->lPos;
    const bool fProportional = d.nMode == kRulerDragProportional &&
                               (pFirst->nKind == kRulerKindLeftEdge || pFirst->nKind == kRulerKindColumnBoundary);
    if (fProportional) {
        const RULERDRAG* pLast = pFirst;
        for (const RULERDRAG* r = pFirst->pNext; r != nullptr; r = r->pNext)
            if (r->fFollower == 0)
                pLast = r;
        const RULERMARKER* pEnd = pLast->pMarker;
        // When the last moved marker is a boundary, the column behind it must take its part too,
        // so the span is measured to the next edge, which itself stays in place.
        if (pEnd->nKind != kRulerKindRightEdge)
            if (const RULERMARKER* pAfter = FrmMarkerNextOfKind(kRulerKindAnyEdge, pEnd); pAfter != nullptr)
                pEnd = pAfter;
        // The room to share after the move. In the example with markers at 1000, 2000, 3000 and
        // 5000 and a fixed sum of 1000, moving the first to 1300 leaves 2700.
        const LONG lFree = pEnd->lPos - pFirst->lFixedOffset - lNew;
        LONG lPrevPlaced = lNew;
        LONG lPrevMarker = pFirst->pMarker->lPos;
        for (RULERDRAG* r = pFirst->pNext; r != nullptr; r = r->pNext) {
            if (r->fFollower != 0)
                continue;
            // A fixed column keeps its original width behind the marker just placed, and others
            // get their share of the room. The 33 percent boundary lands on 1300 + 891 = 2191 and
            // the fixed column's end on 3191. Widths come from the markers' starting places, so
            // rounding does not build up from one move to the next.
            r->lPos = r->fFixed != 0 ? lPrevPlaced + (r->pMarker->lPos - lPrevMarker)
                                     : lNew + r->lFixedOffset + lFree * LONG(r->wShare) / 100;
            lPrevPlaced = r->lPos;
            lPrevMarker = r->pMarker->lPos;
        }
    } else {
        // The others shift by the same distance, each snapped and held to its own limits.
        for (RULERDRAG* r = pFirst->pNext; r != nullptr; r = r->pNext)
            r->lPos = FrmDragClampSnap(hWnd, r, lDelta);
    }
    // The grabbed record is updated before the followers are placed, as it may itself be the
    // current column's edge.
    pFirst->lPos = lNew;
    if (fProportional) {
        // Followers keep their distance to the current column's moved edges.
        const RULERDRAG* pLeftEdge = nullptr;
        const RULERDRAG* pRightEdge = nullptr;
        for (const RULERDRAG* r = pFirst; r != nullptr; r = r->pNext) {
            if (r->fFollower != 0)
                continue;
            if ((r->pMarker->wFlags & kRulerMarkCurrentLeft) != 0)
                pLeftEdge = r;
            if ((r->pMarker->wFlags & kRulerMarkCurrentRight) != 0)
                pRightEdge = r;
        }
        for (RULERDRAG* r = pFirst->pNext; r != nullptr; r = r->pNext) {
            if (r->fFollower == 0)
                continue;
            // The right indent goes with the right edge and the other indents with the left one. A
            // left edge moved from 2000 to 2191 takes an indent at 2100 to 2291. Without a
            // recorded edge the follower stays put.
            const RULERDRAG* e = r->nKind == kRulerKindRightIndent ? pRightEdge : pLeftEdge;
            if (e != nullptr)
                r->lPos = e->lPos + (r->pMarker->lPos - e->pMarker->lPos);
        }
    }
    return FALSE;
}

void FrmDragOnMouseMove(HWND hWnd, int x, int y, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    const RULERDRAG* pFirst = d.pRecords;
    if (pFirst == nullptr)
        return;
    const bool fVertical = (pFirst->pMarker->wFlags & kRulerMarkGuideline) != 0;
    LONG lPointer = fVertical ? y : x;
    // Takes off the press distance kept by FrmBeginGapDrag, so the edge keeps its place under the
    // pointer.
    if (fFromDoc && d.fGapDrag)
        lPointer -= d.xGapOffset;
    if (FrmDragMoveTo(hWnd, lPointer))
        return;
    FrmUpdateGuidelineReadout();
    MarkDragDraw(hWnd, FALSE, fFromDoc);
    LONG lValue = pFirst->lPos;
    // In a table an indent is read as its distance from the cell's edge, here taken from the
    // record's limit. A limit of 5000 and a position of 4900 show 100.
    if (MarkDragInTable() && pFirst->nKind == kRulerKindRightIndent)
        lValue = pFirst->lHigh - pFirst->lPos;
    else if (MarkDragInTable() && pFirst->nKind == kRulerKindLeftIndent)
        lValue = pFirst->lPos - pFirst->lLow;
    FrmReadoutSetValues(lValue, 0);
}

void FrmEraseDragFeedback(HWND hWnd, BOOL fFromDoc)
{
    FrmEraseGuideLines(hWnd, fFromDoc ? FALSE : TRUE);
    FrmDrawHorizontalGuide(hWnd, 0, FALSE, fFromDoc);
    const HWND hScale = Drag().fFromDoc ? nullptr : Drag().hWnd;
    // The records go before the repaint, which clears the dragged flags so that the scale shows
    // those markers again. Lines come off first, while the screen still holds what was drawn.
    FrmDragFreeRecords();
    if (fFromDoc)
        return;
    FrmReadoutEnd();
    // The window the drag began in is preferred, since the caller may pass another one, and it may
    // have been destroyed in the meantime.
    HWND hRepaint = hScale != nullptr ? hScale : hWnd;
    if (hRepaint != nullptr && IsWindow(hRepaint))
        RedrawWindow(hRepaint, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Feedback ----

namespace {
// The horizontal guide line shown, in the window it was drawn in.
struct MARKDRAGHLINE {
    // The window is kept with the line, because the line has to be taken off where it was drawn.
    HWND hWnd = nullptr;
    LONG y = 0;
    BOOL fShown = FALSE;
};
MARKDRAGHLINE s_markDragHLine;

void MarkDragInvertRow(HWND hWnd, LONG y)
{
    HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // With this drawing mode a second line over the same row restores the screen, so one function
    // both draws and erases. The row must be the same both times.
    const int nOld = SetROP2(hdc, R2_NOTXORPEN);
    MoveToEx(hdc, rc.left, y, nullptr);
    LineTo(hdc, rc.right, y);
    SetROP2(hdc, nOld);
    ReleaseDC(hWnd, hdc);
}
}  // namespace

void FrmDrawHorizontalGuide(HWND hWnd, LONG y, BOOL fShow, BOOL /*fFromDoc*/)
{
    MARKDRAGHLINE& h = s_markDragHLine;
    // The old line comes off before a new one is drawn, so a single horizontal guide shows at a
    // time. A window destroyed meanwhile took its line with it, and the record is just cleared.
    if (h.fShown && h.hWnd != nullptr && IsWindow(h.hWnd))
        MarkDragInvertRow(h.hWnd, h.y);
    h.fShown = FALSE;
    if (!fShow || hWnd == nullptr)
        return;
    MarkDragInvertRow(hWnd, y);
    h = MARKDRAGHLINE{hWnd, y, TRUE};
}

void FrmDrawDragFeedback(HWND hWnd, HDC hdc, BOOL fFirst, BOOL fFromDoc)
{
    FRMRULERDRAG& d = Drag();
    if (d.pRecords == nullptr || hWnd == nullptr)
        return;
    if (!fFromDoc) {
        // The scale repaints without the dragged markers; each record's picture goes at its place.
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (RULERDRAG* r = d.pRecords; r != nullptr; r = r->pNext) {
            if (hdc != nullptr && r->hImage != nullptr) {
                // A temporary marker stands in at the record's position, since the one in the list
                // still holds the place where the drag began.
                RULERMARKER shown{r->nKind, r->lPos, r->hImage, nullptr, 0};
                (void)FrmDrawRulerMarker(hdc, &shown, FALSE);
            }
            r->xLine = FrmUnitsToPixelsX(r->lPos);
            // From now on FrmDragMoveTo can report an unchanged position as needing no redraw.
            r->fDrawn = 1;
            if (r->fGuide != 0)
                FrmDrawGuideLine(hWnd, kRulerGuideMargin, r->xLine, TRUE, TRUE);
            if (r->fSecondGuide != 0)
                FrmDrawGuideLine(hWnd, kRulerGuideTab, r->xLine, TRUE, TRUE);
        }
        (void)fFirst;
        return;
    }
    for (RULERDRAG* r = d.pRecords; r != nullptr; r = r->pNext) {
        // The document window shows lines and no marker pictures, so followers without a guide are
        // left out.
        if (r->fGuide == 0 && r->fSecondGuide == 0)
            continue;
        if ((r->pMarker->wFlags & kRulerMarkGuideline) != 0) {
            // For a guideline this field holds a row and not a column.
            r->xLine = MarkDragPixelY(r->lPos);
            FrmDrawHorizontalGuide(hWnd, r->xLine, TRUE, fFromDoc);
        } else {
            r->xLine = MarkDragPixelX(hWnd, r->lPos);
            FrmDrawGuideLine(hWnd, r->fSecondGuide != 0 ? kRulerGuideTab : kRulerGuideMargin, r->xLine, TRUE, TRUE);
        }
        r->fDrawn = 1;
    }
}

// ---- The paragraph's extent in the document window ----

namespace {

// Whether two lines keep the same margin of the end code.
bool ParaSameMargin(WORD wEndCode, const DSPLINE& a, const DSPLINE& b)
{
    const bool fLeft = a.marginLeft == b.marginLeft;
    const bool fRight = a.marginRight == b.marginRight;
    switch (wEndCode) {
    case kRulerEndLeftMargin: return fLeft;
    case kRulerEndRightMargin: return fRight;
    // Any other code asks for both margins to agree.
    default: return fLeft && fRight;
    }
}

// The window row of a place of page iPage (lOffset below the page's top, as the line records
// measure it in the view's mode).
LONG ParaWindowRow(const VIEWSTATE* pView, DWORD iPage, LONG lOffset)
{
    DAMLIST& pages = g_dsp.pDspLists->list[kDspListPages];
    // A page record that cannot be reached gives row 0.
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&pages, iPage));
    if (pPage == nullptr)
        return 0;
    const bool fPageView = pView->wViewMode >= kVwViewPage;
    // The centring offset counts in page view alone, as the other views measure from the plain
    // page top.
    const LONG lTop = DspPageTop(*pPage) + (fPageView ? FmtCenterOffset(*pPage) : 0);
    return FrmScaleY(pView, lTop + lOffset - FrmGetPaneLayout(pView));
}

// The window row of the top (fBottom false) or the bottom of the run of lines about the
// insertion point's line; lDefault without one.
LONG ParaRunEdge(WORD wEndCode, LONG lDefault, LONG* plCached, bool fBottom)
{
    LONG lAnswer = lDefault;
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView != nullptr && g_dsp.pDspLists != nullptr) {
        DAMLIST& lines = g_dsp.pDspLists->list[kDspListLines];
        const DWORD iCurrent = lines.iCurrent;
        DSPLINE here{};
        // The record is copied, and an index beyond the list or a failed copy leaves the caller's
        // default as the answer.
        if (iCurrent < lines.cRecords && DAMcopy(&lines, iCurrent, &here) != 0) {
            const bool fPageView = pView->wViewMode >= kVwViewPage;
            DSPLINE edge = here;
            DWORD i = iCurrent;
            // Walk away from the insertion point's line while the next line keeps the margin
            // and stands on the same page.
            while (fBottom ? i + 1 < lines.cRecords : i > 0) {
                DSPLINE next{};
                // Each line is compared with the insertion point's line and not with its
                // neighbour, so the whole run has one margin.
                if (DAMcopy(&lines, fBottom ? i + 1 : i - 1, &next) == 0 || next.page != here.page ||
                    !ParaSameMargin(wEndCode, here, next))
                    break;
                edge = next;
                i = fBottom ? i + 1 : i - 1;
            }
            const LONG lTop = fPageView ? edge.topPage : edge.topNormal;
            const LONG lHeight = fPageView ? edge.heightPage : edge.heightNormal;
            lAnswer = ParaWindowRow(pView, edge.page, fBottom ? lTop + lHeight : lTop);
        }
    }
    // The default is stored as well, so the cache holds what was answered in each case.
    if (plCached != nullptr)
        *plCached = lAnswer;
    return lAnswer;
}

}  // namespace

LONG FrmParagraphTopY(WORD wEndCode, LONG lDefault, LONG* plCached)
{
    return ParaRunEdge(wEndCode, lDefault, plCached, false);
}

LONG FrmParagraphBottomY(WORD wEndCode, LONG lDefault, LONG* plCached)
{
    return ParaRunEdge(wEndCode, lDefault, plCached, true);
}

// ---- Guideline markers ----

void FrmAddMarginMarkers()
{
    // The edges carry the current flags, which is what makes FrmBeginMarkerDrag take the indents
    // along when one of them is dragged.
    const LONG lLeft = FrmRulerLeftMargin();
    const LONG lRight = FrmRulerRightMargin();
    (void)FrmInsertRulerMarker(kRulerKindLeftEdge, lLeft, kRulerMarkCurrentLeft);
    (void)FrmInsertRulerMarker(kRulerKindRightEdge, lRight, kRulerMarkCurrentRight);
    FrmInsertIndentMarkers(lLeft, lRight);
}

RULERMARKER* FrmAddPageGuides(WORD wHitBits)
{
    // The page under the pointer as the document window keeps it (R, G2, the header and the page
    // height) and the page format in force (the top and bottom margins).
    const VWGUIDESTATE& g = g_vwGuideState;
    // The marker just added: the last of its kind at its place (the row guides of the block may
    // stand before it in the list).
    const auto add = [](int nKind, LONG lPos) -> RULERMARKER* {
        // The insertion answers only success, so the new marker has to be looked up. It goes
        // behind others at its position, and the last match is therefore the new one.
        if (!FrmInsertRulerMarker(nKind, lPos, kRulerMarkGuideline))
            return nullptr;
        RULERMARKER* pFound = nullptr;
        for (RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext)
            if (p->nKind == nKind && p->lPos == lPos)
                pFound = p;
        return pFound;
    };
    // The bits are tested in a fixed order and the first group found decides. Both margins are
    // added whichever was hit, because each limits the other, and the bottom one is answered when
    // its bit is set.
    if ((wHitBits & (kRulerHitTopMargin | kRulerHitBottomMargin)) != 0) {
        RULERMARKER* pTop = add(kRulerKindTopMargin, g.lPageTop + g_fmt.pageFormat.yTopMargin);
        RULERMARKER* pBottom = add(kRulerKindBottomMargin, VwGuidePageBottom(g) - g_fmt.pageFormat.yBottomMargin);
        return (wHitBits & kRulerHitBottomMargin) != 0 ? pBottom : pTop;
    }
    if ((wHitBits & kRulerHitHeader) != 0)
        return add(kRulerKindHeaderDistance, g.lGuide2 - g.lHeaderHeight);
    if ((wHitBits & kRulerHitFooter) != 0)
        return add(kRulerKindFooterDistance, g.lGuide2);
    if ((wHitBits & kRulerHitRowBorder) != 0)
        return add(kRulerKindRowBottom, g.lRowBottom);
    return nullptr;
}

void FrmAddRowGuides()
{
    // The block's top, then each boundary inside it: the row heights of the block's rows added up
    // from its first row, as long as the sum stays above R (R itself is the dragged guideline).
    const VWGUIDESTATE& g = g_vwGuideState;
    if (g.lRowHeight <= 0)
        return;
    // The block's top goes in first, and FrmDragSnapToRow skips the first row guideline for that
    // reason. Later guides depend on this one, so a failure ends the work.
    LONG lPos = g.lRowBottom - g.lRowHeight;
    if (!FrmInsertRulerMarker(kRulerKindRowBottom, lPos, kRulerMarkGuideline))
        return;
    if (g.iRowFirst == kVwNoRowRecord || g_dsp.pDspLists == nullptr)
        return;
    DAMLIST& rows = g_dsp.pDspLists->list[kDspListRows];
    const bool fPage = g_dsp.pView != nullptr && g_dsp.pView->wViewMode >= kVwViewPage;
    for (DWORD i = g.iRowFirst; i < rows.cRecords; ++i) {
        const auto* pRow = static_cast<const DSPROW*>(DAMlock(&rows, i));
        const LONG lHeight = pRow != nullptr ? LONG(fPage ? pRow->heightPage : pRow->heightNormal) : 0;
        // A row without a height, or one that cannot be reached, ends the list, since the
        // positions after it would be wrong.
        if (lHeight <= 0)
            return;
        lPos += lHeight;
        // With a bottom of 5000, a height of 3000 and rows of 900, 1100 and 1000, the guides stand
        // at 2000, 2900 and 4000. The third sum reaches 5000 and stops the loop, so the dragged
        // border gets no second guideline.
        if (lPos >= g.lRowBottom || !FrmInsertRulerMarker(kRulerKindRowBottom, lPos, kRulerMarkGuideline))
            return;
    }
}

void FrmMarkCellRange()
{
    // The anchor cell's edges are flagged by the ruler's build from the table selection.
}
