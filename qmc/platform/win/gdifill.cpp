// gdifill.cpp: rectangle and region fills with a brush: FillRect, FrameRect, InvertRect,
// DrawFocusRect, DrawEdge, FillRgn, FrameRgn, PaintRgn and InvertRgn.
#include "platform/win/gdiint.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

SPANS RectSpans(const RECT& rc)
{
    // Rows and columns beyond the reach of any surface are left out (kGdiCoordLimit).
    SPANS spans;
    const int x0 = std::clamp<int>(rc.left, -kGdiCoordLimit, kGdiCoordLimit);
    const int x1 = std::clamp<int>(rc.right, -kGdiCoordLimit, kGdiCoordLimit);
    const int y0 = std::clamp<int>(rc.top, -kGdiCoordLimit, kGdiCoordLimit);
    const int y1 = std::clamp<int>(rc.bottom, -kGdiCoordLimit, kGdiCoordLimit);
    for (int y = y0; y < y1; ++y)
        spans.push_back(SPAN{y, x0, x1});
    return spans;
}

RECT SurfRect(const GDISURF& s, const RECT& rcDev)
{
    return RECT{rcDev.left + s.org.x, rcDev.top + s.org.y, rcDev.right + s.org.x, rcDev.bottom + s.org.y};
}

}  // namespace

// Fills device spans with a brush as PATCOPY does: the DC's binary raster operation does not
// apply to these fills.
static BOOL FillDevSpans(HDC hdc, const SPANS& spans, HBRUSH hbr, int rop2, const RECT& rcBounds)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || (hbr != nullptr && GdiBrush(hbr) == nullptr)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    GDISURF s;
    if (!GdiSurfBegin(*pDc, s))
        return FALSE;
    PAINTSRC src;
    if (hbr != nullptr) {
        src = GdiBrushSource(*pDc, s, hbr);
    } else {
        src.kind = PAINTSRC::Solid;  // inversions: the pen is all ones
        src.fg = 0xFFFFFF;
    }
    GdiPaintSpans(s, spans, src, rop2);
    GdiSurfEnd(s, SurfRect(s, rcBounds));
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    if (lprc == nullptr || hbr == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A small number in place of a brush is a system colour index plus one.
    const uintptr_t nSys = reinterpret_cast<uintptr_t>(hbr);
    if (nSys <= static_cast<uintptr_t>(kSysColorCount)) {
        HBRUSH hSys = CreateSolidBrush(GetSysColor(static_cast<int>(nSys) - 1));
        const int nResult = FillRect(hDC, lprc, hSys);
        DeleteObject(hSys);
        return nResult;
    }
    RECT rcDev;
    SPANS spans;
    {
        GDI_LOCK;
        DCOBJ* pDc = GdiDc(hDC);
        if (pDc == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (MFRECORDER* pMf = GdiMetaRecorder(hDC))
            return GdiMetaRecordFillRect(*pMf, *pDc, *lprc, hbr);
        rcDev = GdiLrToDr(*pDc, *lprc);
        spans = RectSpans(rcDev);
        // A turned transform makes the rectangle a quadrilateral on the device.
        if (GdiXfTurns(*pDc)) {
            std::vector<POINT> quad;
            for (const POINT& p : {POINT{lprc->left, lprc->top}, POINT{lprc->right, lprc->top},
                                   POINT{lprc->right, lprc->bottom}, POINT{lprc->left, lprc->bottom}})
                quad.push_back(GdiLpToDp(*pDc, p));
            spans = GdiPolygonSpans({quad}, ALTERNATE);
            rcDev = RECT{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
            for (const POINT& p : quad)
                rcDev = RECT{std::min(rcDev.left, p.x), std::min(rcDev.top, p.y), std::max(rcDev.right, p.x + 1),
                             std::max(rcDev.bottom, p.y + 1)};
        }
    }
    return FillDevSpans(hDC, spans, hbr, R2_COPYPEN, rcDev);
}

namespace {

bool DeviceRect(HDC hdc, const RECT* lprc, RECT* pDev)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || lprc == nullptr) {
        SetLastError(pDc == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return false;
    }
    *pDev = GdiLrToDr(*pDc, *lprc);
    return true;
}

// A region given in logical units, in device units (rectangle by rectangle, which is exact
// for every mapping without rotation).
bool DeviceRegion(HDC hdc, HRGN hrgn, REGION* pOut)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    RGNOBJ* pRgn = GdiRgn(hrgn);
    if (pDc == nullptr || pRgn == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (pDc->st.nMapMode == MM_TEXT) {
        *pOut = pRgn->rgn;
        pOut->Offset(pDc->st.ptVpOrg.x - pDc->st.ptWinOrg.x, pDc->st.ptVpOrg.y - pDc->st.ptWinOrg.y);
        return true;
    }
    std::vector<RECT> rcs;
    for (const RECT& rc : pRgn->rgn.rects)
        rcs.push_back(GdiLrToDr(*pDc, rc));
    *pOut = RgnFromRects(rcs);
    return true;
}

SPANS RegionSpans(const REGION& rgn)
{
    SPANS spans;
    for (const RECT& rc : rgn.rects)
        for (LONG y = rc.top; y < rc.bottom; ++y)
            spans.push_back(SPAN{static_cast<int>(y), static_cast<int>(rc.left), static_cast<int>(rc.right)});
    return spans;
}

// The band of a region's pixels within w pixels horizontally or h vertically of its edge.
REGION FrameOf(const REGION& rgn, int w, int h)
{
    REGION inner = rgn;
    for (const POINT d : {POINT{w, 0}, POINT{-w, 0}, POINT{0, h}, POINT{0, -h}}) {
        REGION moved = rgn;
        moved.Offset(d.x, d.y);
        inner = RgnCombine(inner, moved, RGNOP::And);
    }
    return RgnCombine(rgn, inner, RGNOP::Diff);
}

}  // namespace

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    RECT rc;
    if (hbr == nullptr || !DeviceRect(hDC, lprc, &rc))
        return FALSE;
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return TRUE;
    return FillDevSpans(hDC, RegionSpans(FrameOf(RgnFromRect(rc), 1, 1)), hbr, R2_COPYPEN, rc);
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc)
{
    RECT rc;
    if (!DeviceRect(hDC, lprc, &rc))
        return FALSE;
    return FillDevSpans(hDC, RectSpans(rc), nullptr, R2_XORPEN, rc);
}

// The focus rectangle is drawn by inverting every other pixel of its frame, so drawing it a
// second time takes it away.
BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc)
{
    RECT rc;
    if (!DeviceRect(hDC, lprc, &rc))
        return FALSE;
    SPANS spans;
    for (const SPAN& sp : RegionSpans(FrameOf(RgnFromRect(rc), 1, 1)))
        for (int x = sp.x0; x < sp.x1; ++x)
            if (((x + sp.y) & 1) == 0)
                spans.push_back(SPAN{sp.y, x, x + 1});
    return FillDevSpans(hDC, spans, nullptr, R2_XORPEN, rc);
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    REGION rgn;
    if (hbr == nullptr || !DeviceRegion(hdc, hrgn, &rgn))
        return FALSE;
    return FillDevSpans(hdc, RegionSpans(rgn), hbr, R2_COPYPEN, rgn.Bounds());
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    REGION rgn;
    if (hbr == nullptr || w <= 0 || h <= 0 || !DeviceRegion(hdc, hrgn, &rgn))
        return FALSE;
    return FillDevSpans(hdc, RegionSpans(FrameOf(rgn, w, h)), hbr, R2_COPYPEN, rgn.Bounds());
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn)
{
    REGION rgn;
    if (!DeviceRegion(hdc, hrgn, &rgn))
        return FALSE;
    HBRUSH hbr;
    int rop2;
    {
        GDI_LOCK;
        DCOBJ* pDc = GdiDc(hdc);
        hbr = pDc->st.hBrush;
        rop2 = pDc->st.nRop2;
    }
    return FillDevSpans(hdc, RegionSpans(rgn), hbr, rop2, rgn.Bounds());
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN hrgn)
{
    REGION rgn;
    if (!DeviceRegion(hdc, hrgn, &rgn))
        return FALSE;
    return FillDevSpans(hdc, RegionSpans(rgn), nullptr, R2_XORPEN, rgn.Bounds());
}

// ---- Three-dimensional edges ----

namespace {

void EdgeLine(HDC hdc, const RECT& rc, UINT grfFlags, COLORREF crTopLeft, COLORREF crBottomRight)
{
    HBRUSH hTL = CreateSolidBrush(crTopLeft);
    HBRUSH hBR = CreateSolidBrush(crBottomRight);
    // Bottom and right sides first, so the top-left colour owns the two odd corners.
    if (grfFlags & BF_BOTTOM) {
        RECT r{rc.left, rc.bottom - 1, rc.right, rc.bottom};
        FillRect(hdc, &r, hBR);
    }
    if (grfFlags & BF_RIGHT) {
        RECT r{rc.right - 1, rc.top, rc.right, rc.bottom};
        FillRect(hdc, &r, hBR);
    }
    if (grfFlags & BF_TOP) {
        RECT r{rc.left, rc.top, rc.right - 1, rc.top + 1};
        FillRect(hdc, &r, hTL);
    }
    if (grfFlags & BF_LEFT) {
        RECT r{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
        FillRect(hdc, &r, hTL);
    }
    DeleteObject(hTL);
    DeleteObject(hBR);
}

}  // namespace

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    if (qrc == nullptr || GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT rc = *qrc;
    const UINT outer = edge & BDR_OUTER;
    const UINT inner = edge & BDR_INNER;
    // Outer line: raised is light over dark shadow, sunken shadow over highlight; the inner line
    // raised is highlight over shadow, sunken dark shadow over light. Flat and mono edges use
    // one colour for both sides.
    auto colours = [grfFlags](bool bOuter, UINT bits, COLORREF* pTL, COLORREF* pBR) {
        if (grfFlags & BF_MONO) {
            *pTL = *pBR = GetSysColor(COLOR_WINDOWFRAME);
            return;
        }
        if (grfFlags & BF_FLAT) {
            *pTL = *pBR = GetSysColor(bOuter ? COLOR_BTNSHADOW : COLOR_BTNFACE);
            return;
        }
        const bool bRaised = bOuter ? (bits & BDR_RAISEDOUTER) != 0 : (bits & BDR_RAISEDINNER) != 0;
        if (bOuter) {
            *pTL = GetSysColor(bRaised ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
            *pBR = GetSysColor(bRaised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
            return;
        }
        *pTL = GetSysColor(bRaised ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
        *pBR = GetSysColor(bRaised ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
    };
    for (int pass = 0; pass < 2; ++pass) {
        const UINT bits = pass == 0 ? outer : inner;
        if (bits == 0)
            continue;
        COLORREF tl, br;
        colours(pass == 0, bits, &tl, &br);
        EdgeLine(hdc, rc, grfFlags, tl, br);
        if (grfFlags & BF_LEFT) ++rc.left;
        if (grfFlags & BF_TOP) ++rc.top;
        if (grfFlags & BF_RIGHT) --rc.right;
        if (grfFlags & BF_BOTTOM) --rc.bottom;
    }
    if ((grfFlags & BF_MIDDLE) && rc.right > rc.left && rc.bottom > rc.top) {
        HBRUSH hFace = CreateSolidBrush(GetSysColor((grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
        FillRect(hdc, &rc, hFace);
        DeleteObject(hFace);
    }
    if (grfFlags & BF_ADJUST)
        *qrc = rc;
    return TRUE;
}
