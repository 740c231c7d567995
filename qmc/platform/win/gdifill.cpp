// gdifill.cpp: rectangle and region fills with a brush: FillRect, FrameRect, InvertRect,
// DrawFocusRect, DrawEdge, FillRgn, FrameRgn, PaintRgn and InvertRgn.
#include "platform/win/gdiint.h"

#include <algorithm>

namespace {

SPANS RectSpans(const RECT& rc)
{
    SPANS spans;
    for (int y = rc.top; y < rc.bottom; ++y)
        spans.push_back(SPAN{y, rc.left, rc.right});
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
    RECT rcDev;
    {
        GDI_LOCK;
        DCOBJ* pDc = GdiDc(hDC);
        if (pDc == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        rcDev = GdiLrToDr(*pDc, *lprc);
    }
    return FillDevSpans(hDC, RectSpans(rcDev), hbr, R2_COPYPEN, rcDev);
}
