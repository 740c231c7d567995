// guidefeedback.cpp: the document window's guideline drags as ruler drags started from the
// document window: the marker of the guideline, its drag record with limits, the lines drawn
// through the window as the pointer moves, and the commit at the release.
#include "frame/ruler/guidefeedback.h"

#include <algorithm>
#include <cstdlib>

#include "docwnd/guidestate.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

namespace {

struct GUIDEFEEDBACK {
    HWND hWnd = nullptr;     // the document window the drag runs in
    WORD wKind = 0;          // its drag kind
    BOOL fHidden = FALSE;    // the lines are off while the pointer is outside the page
};
GUIDEFEEDBACK s_guide;

// The margin scale of the current window's ruler, null without one.
HWND GuideScale()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return nullptr;
    return FrmRulerFrameInfo(pInfo->rulerFrame)->hScale;
}

// The table marker a vertical cell line pressed in the document window stands for: of the
// table's edges and column boundaries, the one nearest the press, within the loose band the
// document window's marker hits take (max(3, the pixels of 60 units)); null when none is that
// near. The markers are the insertion point's row as the press left it: a ruler's are made
// again (the press may have moved the insertion point into another table or row since the idle
// round built them), a window without a ruler makes the table's beside its margins.
RULERMARKER* GuideTableLineMarker()
{
    if (HWND hScale = GuideScale(); hScale != nullptr) {
        (void)FrmRedrawRuler(FrmCurDocWnd());
    } else {
        bool fTable = false;
        for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr && !fTable; p = p->pNext)
            fTable = (p->wFlags & kRulerMarkTableEdge) != 0;
        if (!fTable)
            FrmInsertTableMarkers();
    }
    LONG xPress = 0, yPress = 0;
    VwPointToGuidePos(VwPackPoint(g_vwMouse.pressX, g_vwMouse.pressY), &xPress, &yPress);
    const LONG lBand = std::max<LONG>(3, FrmUnitsToPixelsX(60));
    RULERMARKER* pNearest = nullptr;
    LONG lNearest = lBand + 1;
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext) {
        const bool fTableEdge = (p->nKind == kRulerKindLeftEdge || p->nKind == kRulerKindRightEdge) &&
                                (p->wFlags & kRulerMarkTableEdge) != 0;
        if (!fTableEdge && p->nKind != kRulerKindColumnBoundary)
            continue;
        const LONG lDistance = std::labs(FrmUnitsToPixelsX(p->lPos) - xPress);
        if (lDistance < lNearest) {
            lNearest = lDistance;
            pNearest = p;
        }
    }
    return pNearest;
}

// The ruler marker a vertical guideline moves: the page margins and the current column's edges
// are the current edges; the gutter is held by the current column's right edge; a table's cell
// line is the table marker at the press. A window without a ruler makes the margins and indents
// at the insertion point for the drag in a list of its own.
RULERMARKER* GuideVerticalMarker(WORD wKind)
{
    if (GuideScale() == nullptr)
        FrmFreeRulerMarkers(nullptr);
    if (FrmCurrentRulerMarkers() == nullptr)
        FrmAddMarginMarkers();
    switch (wKind) {
    case kVwDragColumnBorder:
        return GuideTableLineMarker();
    case kVwDragLeftMargin:
    case kVwDragColumnLeft:
        return FrmFindMarkerByFlag(kRulerMarkCurrentLeft);
    case kVwDragRightMargin:
    case kVwDragColumnRight:
    case kVwDragGutter:
        return FrmFindMarkerByFlag(kRulerMarkCurrentRight);
    default:
        return nullptr;
    }
}

// The pointer coordinate the drag takes for a guideline point (the document window's
// VwPointToGuidePos: pixels from the page's left edge across, pixel rows from the top of the
// page stack down). Across, the page's left edge is the margin scale's x 0, so the point is a
// scale pixel, given to the drag as a pixel of the document window; down, the drag takes the
// row as it is (its units are the row times the vertical divisor).
int GuidePointerX(LONG x)
{
    POINT pt{static_cast<int>(x), 0};
    if (HWND hScale = GuideScale(); hScale != nullptr && s_guide.hWnd != nullptr)
        MapWindowPoints(hScale, s_guide.hWnd, &pt, 1);
    return pt.x;
}

int GuidePointerY(LONG y)
{
    return static_cast<int>(y);
}

}  // namespace

BOOL FrmGuideFeedbackStart(HWND hWnd, WORD wKind, BOOL fHorizontal)
{
    FrmGuideFeedbackClose();
    s_guide = GUIDEFEEDBACK{hWnd, wKind, FALSE};
    BOOL fStarted = FALSE;
    // The bottom margin and the footer are measured up from the page's bottom, a row border on its
    // row block: while the document window knows neither, the drag would commit a place measured
    // from nothing (a negative margin, a row as high as the page is deep).
    const VWGUIDESTATE& g = g_vwGuideState;
    const bool fFromBottom = wKind == kVwDragBottomMargin || wKind == kVwDragFooter;
    if ((fFromBottom && g.lPageHeight <= 0) || (wKind == kVwDragRowBorder && g.lRowHeight <= 0)) {
        s_guide = GUIDEFEEDBACK{};
        return FALSE;
    }
    if (fHorizontal) {
        if (wKind == kVwDragRowBorder)
            FrmAddRowGuides();
        fStarted = FrmBeginGuideDrag(hWnd, FrmAddPageGuides(wKind), /*fFromDoc=*/TRUE);
    } else if (RULERMARKER* p = GuideVerticalMarker(wKind); p != nullptr) {
        fStarted = wKind == kVwDragGutter ? FrmBeginGapDrag(hWnd, p, GuidePointerX(p->lPos), /*fFromDoc=*/TRUE)
                                          : FrmBeginMarkerDrag(hWnd, p, /*fFromDoc=*/TRUE);
    }
    if (!fStarted) {
        FrmDragFreeRecords();
        FrmFreeGuidelineMarkers();
        s_guide = GUIDEFEEDBACK{};
    }
    return fStarted;
}

void FrmGuideFeedbackDraw(LONG x, LONG y)
{
    if (s_guide.hWnd == nullptr || g_frmRulerDrag.pRecords == nullptr)
        return;
    if (s_guide.fHidden) {
        // The lines were taken off: the next move draws them even at the same place.
        for (RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
            r->fDrawn = 0;
        s_guide.fHidden = FALSE;
    }
    FrmDragOnMouseMove(s_guide.hWnd, GuidePointerX(x), GuidePointerY(y), /*fFromDoc=*/TRUE);
    // The drag tip follows the pointer, sized to its new values, as on the ruler.
    if (FrmDragTipHandle() != nullptr)
        (void)FrmPlaceDragTip(TRUE, nullptr);
}

void FrmGuideFeedbackHide()
{
    if (s_guide.hWnd == nullptr || s_guide.fHidden)
        return;
    FrmEraseGuideLines(s_guide.hWnd, /*fRulerSide=*/FALSE);
    FrmDrawHorizontalGuide(s_guide.hWnd, 0, FALSE, /*fFromDoc=*/TRUE);
    s_guide.fHidden = TRUE;
}

void FrmGuideFeedbackClose()
{
    if (s_guide.hWnd == nullptr)
        return;
    if (g_frmRulerDrag.fFromDoc && g_frmRulerDrag.pRecords != nullptr)
        FrmEraseDragFeedback(s_guide.hWnd, /*fFromDoc=*/TRUE);
    FrmFreeGuidelineMarkers();
    // A window without a ruler made its markers for this drag alone.
    if (GuideScale() == nullptr)
        FrmFreeRulerMarkers(nullptr);
    g_frmRulerDrag.fGapDrag = FALSE;
    g_frmRulerDrag.xGapOffset = 0;
    s_guide = GUIDEFEEDBACK{};
}

void FrmGuideApply(WORD /*wKind*/, LONG x, LONG y)
{
    if (s_guide.hWnd == nullptr || g_frmRulerDrag.pRecords == nullptr)
        return;
    FrmEndMarkerDrag(s_guide.hWnd, GuidePointerX(x), GuidePointerY(y), /*fFromDoc=*/TRUE, /*fSendUnchanged=*/FALSE);
}

HWND FrmGuideFeedbackWindow()
{
    return s_guide.hWnd;
}
