// gdiregion.cpp: HRGN objects over REGION, and a DC's clip region (kept in device units).
#include "platform/win/dcwindow.h"
#include "platform/win/gdiint.h"

#include <algorithm>

namespace {

// Builds and edits region objects behind HRGN handles, and keeps each DC's optional clip region in
// device units. The exported calls look handles up under GDI_LOCK and work on the REGION inside.
// Ellipses, rounded rectangles and polygons are first turned into pixel spans, then into regions.
// Changes to a DC's clip store the new region, and what callers are told about it comes from that
// region cut to the device. Logical coordinates must be converted before they reach the stored
// clip.
int RegionKind(const REGION& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    // Counts stored rectangles, so an L-shaped area, which needs at least two, is complex.
    return r.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Ordered(int x1, int y1, int x2, int y2)
{
    // Corners may come in either order: (10, 20, 5, 8) becomes {5, 8, 10, 20}.
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

HRGN NewRegion(REGION rgn)
{
    return GdiHrgnFromRegion(rgn);
}

// The region a DC may draw into when it has no clip region: its whole device.
REGION DeviceRegion(const DCOBJ& dc)
{
    switch (dc.dckind) {
    case DCKIND::Window: {
        REGION r = dc.rgnVisible;
        // Shifts the visible region so that the DC's origin becomes 0,0, the space the clip is
        // kept in. With an origin of (100, 50), a visible left edge of 100 moves to 0.
        r.Offset(-dc.ptOrigin.x, -dc.ptOrigin.y);
        return r;
    }
    case DCKIND::Display:
        return dc.rgnVisible;
    case DCKIND::Info:
    case DCKIND::Metafile:
        // No drawable area, so the effective clip is empty and its kind is NULLREGION whatever
        // clip is stored.
        return REGION{};
    case DCKIND::Printer:
        return RgnFromRect(RECT{0, 0, dc.cxInfo, dc.cyInfo});
    case DCKIND::Memory: {
        const BITMAPOBJ* pBmp = GdiBitmap(dc.st.hBitmap);
        // The bitmap's size bounds a memory DC; without a bitmap nothing can be drawn.
        return pBmp == nullptr ? REGION{} : RgnFromRect(RECT{0, 0, pBmp->cx, pBmp->cy});
    }
    }
    return REGION{};
}

// The clip as the DC sees it: its clip region within its device.
REGION EffectiveClip(const DCOBJ& dc)
{
    REGION dev = DeviceRegion(dc);
    // The stored clip may reach past the device, so it is cut here on each query. A stored 50..150
    // on a bitmap 100 wide gives 50..100.
    return dc.st.rgnClip ? RgnCombine(dev, *dc.st.rgnClip, RGNOP::And) : dev;
}

int ClipResult(const DCOBJ& dc)
{
    return RegionKind(EffectiveClip(dc));
}

// Combines a device-unit region into the DC's clip. With no clip region yet, the DC's
// whole device stands in for it.
int CombineClip(DCOBJ& dc, const REGION& rgn, int mode)
{
    // Starting from the device gives the first RGN_DIFF something to cut from: excluding 0..10
    // from a device 100 wide leaves 10..100.
    const REGION cur = dc.st.rgnClip ? *dc.st.rgnClip : DeviceRegion(dc);
    switch (mode) {
    case RGN_AND: dc.st.rgnClip = RgnCombine(cur, rgn, RGNOP::And); break;
    case RGN_OR: dc.st.rgnClip = RgnCombine(cur, rgn, RGNOP::Or); break;
    case RGN_XOR: dc.st.rgnClip = RgnCombine(cur, rgn, RGNOP::Xor); break;
    case RGN_DIFF: dc.st.rgnClip = RgnCombine(cur, rgn, RGNOP::Diff); break;
    // Stored uncut, even where it lies outside the device; EffectiveClip does the cutting.
    case RGN_COPY: dc.st.rgnClip = rgn; break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // Reports the kind of the effective clip, not of the region just stored: a clip wholly outside
    // the device gives NULLREGION.
    return ClipResult(dc);
}

}  // namespace

// ---- Region objects ----

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(RgnFromRect(Ordered(x1, y1, x2, y2)));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect)
{
    if (lprect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN WINAPI CreatePolyPolygonRgn(const POINT* pptl, const INT* pc, int cPoly, int iMode)
{
    if (pptl == nullptr || pc == nullptr || cPoly <= 0 || (iMode != ALTERNATE && iMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::vector<POINT>> polys;
    const POINT* p = pptl;
    for (int i = 0; i < cPoly; ++i) {
        // Must come before the pointer arithmetic below, which needs a count of zero or more.
        if (pc[i] < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        polys.emplace_back(p, p + pc[i]);
        // The points of all polygons lie end to end: counts {3, 4} take points 0 to 2, then 3 to
        // 6.
        p += pc[i];
    }
    // A pixel belongs when its centre is inside, so the square (0,0) to (4,4) covers columns and
    // rows 0 to 3.
    return NewRegion(GdiRegionFromSpans(GdiPolygonSpans(polys, iMode)));
}

HRGN WINAPI CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    // The single count serves as a one-element array, so the checks are those of the poly-polygon
    // call.
    return CreatePolyPolygonRgn(pptl, &cPoint, 1, iMode);
}

HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    // Ordering matters: the span builder returns nothing when right <= left or bottom <= top.
    const RECT rc = Ordered(x1, y1, x2, y2);
    // In a 4 by 4 box the first row is inset by about 0.68, so it covers columns 1 and 2, while
    // the second row covers all four.
    return NewRegion(GdiRegionFromSpans(GdiEllipseSpans(rc.left, rc.top, rc.right, rc.bottom)));
}

HRGN WINAPI CreateEllipticRgnIndirect(const RECT* lprect)
{
    if (lprect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN WINAPI CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    const RECT rc = Ordered(x1, y1, x2, y2);
    // The signs of w and h are dropped and corners are limited to the box, so a w and h at least
    // its size give an ellipse.
    return NewRegion(GdiRegionFromSpans(GdiRoundRectSpans(rc.left, rc.top, rc.right, rc.bottom, w, h)));
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    GDI_LOCK;
    RGNOBJ* pDst = GdiRgn(hrgnDst);
    RGNOBJ* pA = GdiRgn(hrgnSrc1);
    // RGN_COPY ignores the second source; reusing the first lets the null check below pass.
    RGNOBJ* pB = iMode == RGN_COPY ? pA : GdiRgn(hrgnSrc2);
    if (pDst == nullptr || pA == nullptr || pB == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // Each result is worked out before it is assigned, so the destination may also be a source.
    switch (iMode) {
    case RGN_AND: pDst->rgn = RgnCombine(pA->rgn, pB->rgn, RGNOP::And); break;
    case RGN_OR: pDst->rgn = RgnCombine(pA->rgn, pB->rgn, RGNOP::Or); break;
    case RGN_XOR: pDst->rgn = RgnCombine(pA->rgn, pB->rgn, RGNOP::Xor); break;
    case RGN_DIFF: pDst->rgn = RgnCombine(pA->rgn, pB->rgn, RGNOP::Diff); break;
    case RGN_COPY: pDst->rgn = pA->rgn; break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    return RegionKind(pDst->rgn);
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    p->rgn.Offset(x, y);
    return RegionKind(p->rgn);
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    if (p == nullptr || lprc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    *lprc = p->rgn.Bounds();
    return RegionKind(p->rgn);
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    GDI_LOCK;
    RGNOBJ* a = GdiRgn(hrgn1);
    RGNOBJ* b = GdiRgn(hrgn2);
    if (a == nullptr || b == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    return a->rgn == b->rgn ? TRUE : FALSE;
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Replaces the contents only; the handle stays the same.
    p->rgn = RgnFromRect(Ordered(left, top, right, bottom));
    return TRUE;
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    // A bad handle simply answers FALSE here, with no last error set.
    return p != nullptr && p->rgn.Contains(POINT{x, y}) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN hrgn, const RECT* lprect)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    if (p == nullptr || lprect == nullptr)
        return FALSE;
    return p->rgn.Intersects(Ordered(lprect->left, lprect->top, lprect->right, lprect->bottom)) ? TRUE : FALSE;
}

// ---- Clipping ----

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (hrgn == nullptr) {
        // Only RGN_COPY may name no region: it removes the clip region.
        if (mode != RGN_COPY) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
        pDc->st.rgnClip.reset();
        return ClipResult(*pDc);
    }
    RGNOBJ* pRgn = GdiRgn(hrgn);
    if (pRgn == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // The region's coordinates are taken as device units, with no conversion, unlike the clip
    // rectangle calls.
    return CombineClip(*pDc, pRgn->rgn, mode);
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn)
{
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // Comes first with the logical coordinates; when it returns true, the DC's clip is not touched
    // here.
    if (GdiMetaCall(hdc, kMfIntersectClipRect, {left, top, right, bottom}))
        return SIMPLEREGION;
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // With no clip yet, the rectangle is intersected with the whole device, so the stored clip
    // starts within it.
    return CombineClip(*pDc, RgnFromRect(GdiLrToDr(*pDc, RECT{left, top, right, bottom})), RGN_AND);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    if (GdiMetaCall(hdc, kMfExcludeClipRect, {left, top, right, bottom}))
        return SIMPLEREGION;
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    return CombineClip(*pDc, RgnFromRect(GdiLrToDr(*pDc, RECT{left, top, right, bottom})), RGN_DIFF);
}

int WINAPI OffsetClipRgn(HDC hdc, int x, int y)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (pDc->st.rgnClip) {
        // The converted length is treated as a magnitude and the sign put back: x = -5 at two
        // device units each gives dx = -10.
        const int dx = GdiLenToDevX(*pDc, x) * (x < 0 ? -1 : 1);
        const int dy = GdiLenToDevY(*pDc, y) * (y < 0 ? -1 : 1);
        pDc->st.rgnClip->Offset(dx, dy);
    }
    return ClipResult(*pDc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || lprect == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    const REGION clip = EffectiveClip(*pDc);
    const RECT rc = clip.Bounds();
    // The mapping can flip an axis, so the corners are reordered after conversion: device rows 0
    // and 100 may become 0 and -100, and -100 is then the top.
    const POINT a = GdiDpToLp(*pDc, POINT{rc.left, rc.top});
    const POINT b = GdiDpToLp(*pDc, POINT{rc.right, rc.bottom});
    *lprect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return RegionKind(clip);
}

int WINAPI GetClipRgn(HDC hdc, HRGN hrgn)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    RGNOBJ* pRgn = GdiRgn(hrgn);
    if (pDc == nullptr || pRgn == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    if (!pDc->st.rgnClip)
        return 0;  // no clip region: the region is left as it was
    // Hands out the stored clip, not cut to the device, so its bounds can exceed what GetClipBox
    // reports.
    pRgn->rgn = *pDc->st.rgnClip;
    return 1;
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    // The point is logical and the clip is in device units, hence the conversion before the test.
    return EffectiveClip(*pDc).Contains(GdiLpToDp(*pDc, POINT{x, y})) ? TRUE : FALSE;
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* lprect)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || lprect == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return EffectiveClip(*pDc).Intersects(GdiLrToDr(*pDc, *lprect)) ? TRUE : FALSE;
}

// The finished path becomes (or is combined into) the clip region, and is used up.
BOOL WINAPI SelectClipPath(HDC hdc, int mode)
{
    if (GdiMetaCall(hdc, kMfSelectClipPath, {mode}))
        return TRUE;
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Checked before the path is touched, so a bad mode does not use it up.
    if (mode < RGN_AND || mode > RGN_COPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    REGION rgn;
    if (!GdiPathRegion(*pDc, &rgn))
        return FALSE;
    // Reached only once the region exists; a failure above returns before this reset.
    pDc->path = PATHREC{};
    // An empty resulting clip still counts as success, since NULLREGION differs from ERROR.
    return CombineClip(*pDc, rgn, mode) != ERROR;
}
