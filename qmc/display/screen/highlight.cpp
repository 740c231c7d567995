// highlight.cpp: the screen's selection inversions (slots 32 and 33) and the skewed rectangles
// of table cells handed to them.
#include "display/screen/highlight.h"

#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/lines/dsptables.h"
#include "display/screen/fills.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/statetest.h"
#include "display/screen/invert.h"
#include "format/state/linewalk.h"
#include "frame/panelayout.h"


namespace {

// The outline of the rectangle, from the top-left corner clockwise back to it, with a one-pixel
// pen in R2_NOTXORPEN: every pixel is met once, so drawing it twice gives the screen back.
void HlDrawDragOutline(HDC hdc, const RECT& rc)
{
    HPEN hPen = CreatePen(PS_SOLID, 1, EngCallHook(g_engHooks.pfnDragOutlineColor, RGB(0, 0, 0)));
    if (hPen == nullptr)
        return;
    const HGDIOBJ hOld = SelectObject(hdc, hPen);
    const int nOldRop = SetROP2(hdc, R2_NOTXORPEN);
    const LONG r = rc.right - 1;
    const LONG b = rc.bottom - 1;
    MoveToEx(hdc, rc.left, rc.top, nullptr);
    LineTo(hdc, r, rc.top);
    LineTo(hdc, r, b);
    LineTo(hdc, rc.left, b);
    LineTo(hdc, rc.left, rc.top);
    SetROP2(hdc, nOldRop);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
}

}  // namespace

int DspScreenInvertRect(LONG x, LONG y, LONG width, LONG height, UINT /*flags*/, UINT /*kind*/)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr || g_dspScreen.curDC == nullptr)
        return 0;
    const RECT rc = VwRotateRect(x, y, width, height);
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    // Marking mode paints the selection with the marker colour.
    if (EngCallHook(g_engHooks.pfnStyMarkingModeActive, FALSE)) {
        DspFillMarkerRect(g_dspScreen.curDC, rc.left, rc.top, cx, cy);
        return 0;
    }
    // A line composed off screen is inverted after it is copied.
    if ((v->draw.drawFlags & kVwDrawMemoryDC) != 0) {
        g_dspScreen.pendingInvert = DSPRECT16{static_cast<SHORT>(rc.left), static_cast<SHORT>(rc.top),
                                              static_cast<SHORT>(cx), static_cast<SHORT>(cy)};
        return 0;
    }
    DspHideCaretOver(x, y, width, height);
    if (!EngStateTest(&g_eng.dwStateFlags, kDspStateModeOwnsCursor)) {
        PatBlt(g_dspScreen.curDC, rc.left, rc.top, cx, cy, DSTINVERT);
        return 0;
    }
    if (EngStateTest(&g_eng.dwStateFlags, kDspStateDragOutline) && cx > 0 && cy > 0)
        HlDrawDragOutline(g_dspScreen.curDC, rc);
    return 0;
}

int DspScreenInvertQuad(const POINT* corners)
{
    const VIEWSTATE* v = DspScreenView();
    if (v == nullptr || corners == nullptr || g_dspScreen.curDC == nullptr)
        return 0;
    POINT pts[4];
    for (int i = 0; i < 4; ++i)
        pts[i] = POINT{FrmScaleX(v, corners[i].x + g_dspScreen.originX), FrmScaleY(v, corners[i].y + g_dspScreen.originY)};
    HRGN h = CreatePolygonRgn(pts, 4, WINDING);
    if (h == nullptr)
        return 0;
    InvertRgn(g_dspScreen.curDC, h);
    DeleteObject(h);
    return 0;
}

void DspInvertSkewedRect(LONG x, LONG y, LONG cx, LONG cy, LONG o1, LONG o2, UINT uFlags)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->ops == nullptr)
        return;
    // Step 1: an unskewed rectangle is a plain one.
    if (o1 == 0 && o2 == 0) {
        pView->ops->InvertRect(x, y, cx, cy, 0, 0);
        return;
    }
    // Step 2: a drag draws no skewed highlight.
    if (EngStateTest(&g_eng.dwStateFlags, kDspStateModeOwnsCursor))
        return;
    // Step 3: the corners, top-left first, clockwise.
    POINT pts[4];
    DspSkewedRectCorners(x, y, cx, cy, o1, o2, uFlags, pts);
    // Step 4: slot 33 adds the origin, converts to pixels and inverts the region.
    pView->ops->InvertQuad(pts);
}

void DspLayOutHighlightedLines()
{
    const VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr)
        return;
    FmtLayOutAhead(v->lTopPos + v->lVisibleHeight);
}

namespace {

// A place in the display lines: a line of the line list and an x on it (document units).
struct DSPTEXTPLACE {
    DWORD iLine;
    LONG x;
};

bool HlBefore(const DSPTEXTPLACE& a, const DSPTEXTPLACE& b)
{
    return a.iLine < b.iLine || (a.iLine == b.iLine && a.x < b.x);
}

bool HlSame(const DSPTEXTPLACE& a, const DSPTEXTPLACE& b)
{
    return a.iLine == b.iLine && a.x == b.x;
}

// Inverts the text between two places over the view's visible band.
void HlInvertRange(const DSPTEXTPLACE& a, const DSPTEXTPLACE& b, BOOL fBlock)
{
    const VIEWSTATE* v = g_dsp.pView;
    DspInvertTextRange(a.x, a.iLine, b.x, b.iLine, fBlock, v->lTopPos, v->lVisibleHeight, 0, 0, FALSE, 0);
}

}  // namespace

void DspInvertSelectionChange(LONG xAnchor, DWORD iAnchorLine, LONG xOld, DWORD iOldLine, LONG xNew, DWORD iNewLine)
{
    const DSPTEXTPLACE anchor{iAnchorLine, xAnchor};
    const DSPTEXTPLACE oldEnd{iOldLine, xOld};
    const DSPTEXTPLACE newEnd{iNewLine, xNew};
    const bool fBlock = (g_eng.doc.wSelection & kEngSelRectangular) != 0;
    if (g_dsp.drawHoldCount != 0) {
        g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        return;
    }
    if (g_dsp.fHighlightSuppress != 0 || g_dsp.pView == nullptr || HlSame(oldEnd, newEnd))
        return;
    const bool bOldAfter = HlBefore(anchor, oldEnd);
    const bool bNewAfter = HlBefore(anchor, newEnd);
    const bool bCrossed = bOldAfter != bNewAfter && !HlSame(anchor, oldEnd) && !HlSame(anchor, newEnd);
    if (fBlock) {
        if (oldEnd.x != newEnd.x || bCrossed) {
            // The column range changed: the old extent goes, the new one comes.
            HlInvertRange(anchor, oldEnd, TRUE);
            HlInvertRange(anchor, newEnd, TRUE);
            return;
        }
        // One column: only the lines between the ends, clipped to the anchor's and the end's x.
        if (oldEnd.iLine == newEnd.iLine)
            return;
        const bool bGrew = bNewAfter ? newEnd.iLine > oldEnd.iLine : newEnd.iLine < oldEnd.iLine;
        const DSPTEXTPLACE& outer = bGrew ? newEnd : oldEnd;
        const DSPTEXTPLACE& inner = bGrew ? oldEnd : newEnd;
        const DWORD iFirst = bNewAfter ? inner.iLine + 1 : outer.iLine;
        const DWORD iLast = bNewAfter ? outer.iLine : inner.iLine - 1;
        HlInvertRange(DSPTEXTPLACE{iFirst, anchor.x}, DSPTEXTPLACE{iLast, newEnd.x}, TRUE);
        return;
    }
    if (bCrossed) {
        HlInvertRange(oldEnd, anchor, FALSE);
        HlInvertRange(anchor, newEnd, FALSE);
        return;
    }
    HlInvertRange(oldEnd, newEnd, FALSE);
}
