// fills.cpp: fills, frames, sides, corner marks, the marker fill and background tiles on the
// screen.
#include "display/screen/fills.h"

#include "engine/enghooks.h"

#include "display/screen/screenctx.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/viewunits.h"
#include "frame/panelayout.h"
#include "platform/win/rect.h"
#include "platform/win/caret.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>

POINT g_dspBrushOrigin;
HBRUSH g_dspFillBrush;

namespace {

COLORREF s_crMarker = RGB(255, 255, 0);

bool FillMode4()
{
    const VIEWSTATE* v = DspScreenView();
    return v != nullptr && (v->draw.drawFlags & kVwDrawMemoryDC) != 0;
}

// A document rectangle's caret test before drawing over it.
void FillHideCaret(LONG x, LONG y, LONG cx, LONG cy)
{
    DspHideCaretOver(x, y, cx, cy);
}

// A bar of pixels in a solid colour.
void FillBar(HDC hdc, LONG l, LONG t, LONG r, LONG b, COLORREF cr)
{
    if (r <= l || b <= t)
        return;
    HBRUSH h = CreateSolidBrush(cr);
    if (h == nullptr)
        return;
    const RECT rc{l, t, r, b};
    FillRect(hdc, &rc, h);
    DeleteObject(h);
}

// Patterns line up across lines: the brush starts again at the shared origin.
void FillAlignBrush(HDC hdc, HBRUSH h)
{
    UnrealizeObject(h);
    SetBrushOrgEx(hdc, g_dspBrushOrigin.x, g_dspBrushOrigin.y, nullptr);
}

LONG FillMod(LONG a, LONG m)
{
    const LONG r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace

void DspSetMarkerColor(COLORREF cr)
{
    s_crMarker = cr;
}

COLORREF DspMarkerColor()
{
    return s_crMarker;
}

void DspFillMarkerRect(HDC hdc, LONG x, LONG y, LONG width, LONG height)
{
    HBRUSH h = CreateSolidBrush(s_crMarker);
    if (h == nullptr)
        return;
    const HGDIOBJ hOld = SelectObject(hdc, h);
    PatBlt(hdc, x, y, width, height, kDspRopPatXnor);
    SelectObject(hdc, hOld);
    DeleteObject(h);
}

void DspTileBackground(HDC hdc, LONG x, LONG y, LONG width, LONG height, HBITMAP hTile)
{
    const VIEWSTATE* v = DspScreenView();
    BITMAP bm{};
    if (hdc == nullptr || hTile == nullptr || GetObjectA(hTile, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return;
    HDC hMem = CreateCompatibleDC(hdc);
    if (hMem == nullptr)
        return;
    const HGDIOBJ hOld = SelectObject(hMem, hTile);
    const LONG x0 = FillMod(x - FrmScaleX(v, g_dspScreen.originX), bm.bmWidth);
    const LONG y0 = FillMod(y - FrmScaleY(v, g_dspScreen.originY), bm.bmHeight);
    // Row by row and column by column; the first row and column start inside the tile.
    for (LONG ty = y, sy = y0; ty < y + height; ty += bm.bmHeight - sy, sy = 0) {
        const LONG ch = std::min<LONG>(bm.bmHeight - sy, y + height - ty);
        for (LONG tx = x, sx = x0; tx < x + width; tx += bm.bmWidth - sx, sx = 0) {
            const LONG cw = std::min<LONG>(bm.bmWidth - sx, x + width - tx);
            BitBlt(hdc, tx, ty, cw, ch, hMem, sx, sy, SRCCOPY);
        }
    }
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
}

// SEAM: see fills.h.
HBRUSH DspCurrentFillBrush()
{
    if (g_dspFillBrush != nullptr)
        return g_dspFillBrush;
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

int DspScreenFillRect(LONG left, LONG top, LONG right, LONG bottom, DWORD colour)
{
    const VIEWSTATE* pBound = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (pBound == nullptr || hdc == nullptr)
        return 0;
    // Step 1: a pattern fill is a turned page rectangle, a solid one pixels as given.
    const bool fPattern = (colour >> 24) == 0;
    const RECT rc = fPattern ? VwRotateRect(left, top, right - left, bottom - top) : RECT{left, top, right, bottom};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return 0;
    // Step 2.
    if (fPattern)
        FillHideCaret(left, top, right - left, bottom - top);
    // Steps 3 and 4: the brush, its alignment and the two colours of a monochrome pattern.
    HBRUSH hBrush = fPattern ? DspCurrentFillBrush() : CreateSolidBrush(colour & 0xFFFFFF);
    if (hBrush == nullptr)
        return 0;
    const DWORD rop = !fPattern || (colour & 0xFFFFFF) == 0 ? PATCOPY : kDspRopPatAnd;
    FillAlignBrush(hdc, hBrush);
    const HGDIOBJ hOld = SelectObject(hdc, hBrush);
    const bool fColours = fPattern && !FillMode4();
    const COLORREF crOldText = fColours ? SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT)) : 0;
    const COLORREF crOldBack = fColours ? SetBkColor(hdc, GetSysColor(COLOR_BTNFACE)) : 0;
    SetBkMode(hdc, fPattern ? OPAQUE : TRANSPARENT);
    // Step 5.
    PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, rop);
    SetBkMode(hdc, TRANSPARENT);
    if (fColours) {
        SetTextColor(hdc, crOldText);
        SetBkColor(hdc, crOldBack);
    }
    SelectObject(hdc, hOld);
    if (!fPattern)
        DeleteObject(hBrush);
    return 0;
}

int DspScreenFillSolid(LONG left, LONG top, LONG right, LONG bottom, UINT r, UINT g, UINT b)
{
    const VIEWSTATE* pBound = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (pBound == nullptr || hdc == nullptr)
        return 0;
    const RECT rc = VwRotateRect(left, top, right - left, bottom - top);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return 0;
    FillHideCaret(left, top, right - left, bottom - top);
    HBRUSH hMade = FillMode4() ? nullptr : CreateSolidBrush(RGB(r & 0xFF, g & 0xFF, b & 0xFF));
    const HGDIOBJ hOld = SelectObject(hdc, hMade != nullptr ? hMade : GetStockObject(BLACK_BRUSH));
    PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
    SelectObject(hdc, hOld);
    if (hMade != nullptr)
        DeleteObject(hMade);
    return 0;
}

int DspScreenDrawButtonFrame(LONG x, LONG y, LONG width, LONG height, const FILLREC* fill)
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr)
        return 0;
    // The far edges are the near ones moved by the size, both from the origin.
    const LONG l = x + g_dspScreen.originX;
    const LONG t = y + g_dspScreen.originY;
    RECT rc{FrmScaleX(v, l), FrmScaleY(v, t), FrmScaleX(v, l + width), FrmScaleY(v, t + height)};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return 0;
    FillHideCaret(x, y, width, height);
    COLORREF crFill = GetSysColor(COLOR_INFOBK);
    COLORREF crRec = 0;
    // The fill record is the box engine's: it gives the colour through the engine's hooks.
    if (fill != nullptr && g_engHooks.pfnFillRecColor != nullptr && g_engHooks.pfnFillRecColor(fill, &crRec))
        crFill = crRec;
    FillBar(hdc, rc.left, rc.top, rc.right, rc.bottom, crFill);
    HBRUSH hFrame = CreateSolidBrush(GetSysColor(COLOR_3DLIGHT));
    if (hFrame != nullptr) {
        FrameRect(hdc, &rc, hFrame);
        DeleteObject(hFrame);
    }
    // A sunken bevel two pixels inside.
    InflateRect(&rc, -2, -2);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    FillBar(hdc, rc.left, rc.top, rc.right, rc.top + 1, crShadow);
    FillBar(hdc, rc.left, rc.top, rc.left + 1, rc.bottom, crShadow);
    FillBar(hdc, rc.left + 1, rc.bottom - 1, rc.right, rc.bottom, crLight);
    FillBar(hdc, rc.right - 1, rc.top + 1, rc.right, rc.bottom, crLight);
    return 0;
}

int DspScreenDrawGuideLine(UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour)
{
    const VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    // Each side a bar one pixel thick in the fill pattern, through slot 35.
    const LONG ux = VwPixelsToDocX(v, 1);
    const LONG uy = VwPixelsToDocY(v, 1);
    const DWORD c = colour & 0xFFFFFF;
    if ((sides & 0x01) != 0)
        (void)DspScreenFillRect(x, y, x + ux, y + height, c);
    if ((sides & 0x02) != 0)
        (void)DspScreenFillRect(x + width - ux, y, x + width, y + height, c);
    if ((sides & 0x04) != 0)
        (void)DspScreenFillRect(x, y, x + width, y + uy, c);
    if ((sides & 0x08) != 0)
        (void)DspScreenFillRect(x, y + height - uy, x + width, y + height, c);
    return 0;
}

int DspScreenDrawRectSides(UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour, LONG skewDx,
                           LONG skewDy, UINT /*style*/)
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr)
        return 0;
    if (skewDx == 0 && skewDy == 0)
        return DspScreenDrawGuideLine(sides, x, y, width, height, colour);
    // A light grey pen for the skewed sides and the fill pattern for the straight ones.
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(196, 196, 196));
    const HGDIOBJ hOldPen = hPen != nullptr ? SelectObject(hdc, hPen) : nullptr;
    HBRUSH hBrush = DspCurrentFillBrush();
    FillAlignBrush(hdc, hBrush);
    const HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    DWORD rop = PATCOPY;
    COLORREF crOldText = 0;
    COLORREF crOldBack = 0;
    const bool fColours = !FillMode4();
    if (!fColours) {
        rop = (colour & 0xFFFFFF) != 0 ? kDspRopPatAnd : 0xF00021;
    } else {
        // The side colour: the given one, else the default border colour, grey on a page of
        // that colour; the page colour behind the pattern.
        COLORREF cr = colour & 0xFFFFFF;
        if (cr == 0) {
            cr = g_dspScreenSettings.crDefaultBorder;
            if (cr == DspGetPaperColor())
                cr = RGB(128, 128, 128);
        }
        crOldText = SetTextColor(hdc, cr);
        crOldBack = SetBkColor(hdc, DspGetPaperColor());
    }
    auto pt = [&](LONG dx, LONG dy) {
        return POINT{FrmScaleX(v, x + dx + g_dspScreen.originX), FrmScaleY(v, y + dy + g_dspScreen.originY)};
    };
    auto line = [&](POINT a, POINT b) {
        MoveToEx(hdc, a.x, a.y, nullptr);
        LineTo(hdc, b.x, b.y);
    };
    // A straight side is a bar one unit thick from a to b.
    auto bar = [&](POINT a, POINT b, bool fVertical) {
        const LONG t = fVertical ? std::max<LONG>(1, FrmScaleX(v, VwMulViewUnit(v, 1)))
                                 : std::max<LONG>(1, FrmScaleY(v, EngMulDocUnit(v, 1)));
        if (fVertical)
            PatBlt(hdc, a.x, std::min(a.y, b.y), t, std::abs(b.y - a.y), rop);
        else
            PatBlt(hdc, std::min(a.x, b.x), a.y, std::abs(b.x - a.x), t, rop);
    };
    if ((sides & 0x01) != 0) {
        if (skewDx != 0)
            line(pt(0, 0), pt(skewDx, height));
        else
            bar(pt(0, 0), pt(0, height), true);
    }
    if ((sides & 0x02) != 0) {
        if (skewDx != 0)
            line(pt(width, 0), pt(width + skewDx, height));
        else
            bar(pt(width, 0), pt(width, height), true);
    }
    if ((sides & 0x04) != 0) {
        if (skewDy != 0)
            line(pt(0, 0), pt(width, skewDy));
        else
            bar(pt(0, 0), pt(width, 0), false);
    }
    if ((sides & 0x08) != 0) {
        if (skewDy != 0)
            line(pt(skewDx, height), pt(width + skewDx, height + skewDy));
        else
            bar(pt(skewDx, height), pt(width + skewDx, height), false);
    }
    if (fColours) {
        SetTextColor(hdc, crOldText);
        SetBkColor(hdc, crOldBack);
    }
    SelectObject(hdc, hOldBrush);
    if (hOldPen != nullptr)
        SelectObject(hdc, hOldPen);
    if (hPen != nullptr)
        DeleteObject(hPen);
    return 0;
}

namespace {

// The L of a corner mark at pixels (X, Y), arm w, height h.
void FillCornerL(HDC hdc, UINT kind, LONG X, LONG Y, LONG w, LONG h)
{
    constexpr COLORREF kTeal = RGB(0, 128, 128);
    if (kind == 1) {
        // A bottom corner: down to the last row, then across to the left.
        FillBar(hdc, X, Y + h - w, X + 1, Y + h, kTeal);
        FillBar(hdc, X - w, Y + h - 1, X + 1, Y + h, kTeal);
        return;
    }
    // A top corner: up to the first row, then across to the right.
    FillBar(hdc, X, Y, X + 1, Y + w, kTeal);
    FillBar(hdc, X, Y, X + w + 1, Y + 1, kTeal);
}

}  // namespace

void DspDrawCornerMarkInWindow(UINT kind, LONG x, LONG y, LONG width, LONG height)
{
    const VIEWSTATE* v = DspScreenView();
    if (v == nullptr || v->hWnd == nullptr || v->hWnd == kVwReducedWindow)
        return;
    const LONG X = FrmScaleX(v, VwGetLeftOrigin(v) + x);
    const LONG Y = FrmScaleY(v, y - FrmGetPaneLayout(v));
    const LONG w = std::max<LONG>(1, FrmScaleX(v, width));
    const LONG h = FrmScaleY(v, height);
    if (kind == 2 || kind == 3) {
        const RECT rc = kind == 2 ? RECT{X - 1, Y, X + w + 1, Y + h} : RECT{X - w - 1, Y, X + 1, Y + h};
        InvalidateRect(v->hWnd, &rc, FALSE);
        return;
    }
    HideCaret(v->hWnd);
    const HDC hdc = GetDC(v->hWnd);
    if (hdc != nullptr) {
        FillCornerL(hdc, kind, X, Y, w, h);
        ReleaseDC(v->hWnd, hdc);
    }
    ShowCaret(v->hWnd);
}

int DspScreenCornerMark(UINT kind, LONG x, LONG y, LONG width, LONG height)
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr)
        return 0;
    const RECT rc = VwRotateRect(x, y, width, height);
    const LONG w = std::max<LONG>(1, FrmScaleX(v, width));
    const LONG h = FrmScaleY(v, height);
    FillCornerL(hdc, kind, rc.left, rc.top, w, h);
    return 0;
}
