// caretshape.cpp: the caret's bitmap, drawn once per style and size into a cached memory bitmap.
#include "display/screen/caretshape.h"

#include "display/screen/screenctx.h"
#include "display/vwmodule.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

constexpr int kCaretIBeam = 1;
constexpr int kCaretBroken = 2;
constexpr int kCaretTriangles = 3;
constexpr int kCaretDotted = 4;
constexpr int kCaretStem = 5;

constexpr LONG kCaretFailWidth = 2;

// The one cached bitmap, the memory DC it is drawn in, and what it was drawn for.
struct CARETCACHE {
    HDC hdcMem;
    HBITMAP hbm;
    UINT uFlags;
    LONG cx, cy;
};
CARETCACHE s_caret{};

void CaretReleaseCache()
{
    if (s_caret.hbm != nullptr)
        DeleteObject(s_caret.hbm);
    if (s_caret.hdcMem != nullptr)
        DeleteDC(s_caret.hdcMem);
    s_caret = CARETCACHE{};
}

// The colour the caret is drawn in: XORed over the window colour it gives the window-text
// colour; white when the two are alike (so that a black window still shows a white caret).
COLORREF CaretColour()
{
    const COLORREF cr = (GetSysColor(COLOR_WINDOW) ^ GetSysColor(COLOR_WINDOWTEXT)) & 0xFFFFFF;
    return cr == 0 ? RGB(255, 255, 255) : cr;
}

void CaretBar(HDC hdc, HBRUSH hbr, LONG x, LONG top, LONG bottom)
{
    const RECT rc{x, top, x + 2, bottom};
    FillRect(hdc, &rc, hbr);
}

// An arrow of eight points at mid-height y: its tip at xTip, its head m wide and m / 2 long, its
// shaft m2 wide reaching c beyond the head; dir -1 points left, +1 right.
void CaretArrow(HDC hdc, LONG xTip, LONG y, const DSPCARETSIZE& sz, int dir)
{
    const LONG head = sz.m / 2;
    const LONG half = sz.m / 2;
    const LONG shaft = std::max<LONG>(sz.m2 / 2, 0);
    const LONG xHead = xTip - dir * head;
    const LONG xEnd = xHead - dir * sz.c;
    const POINT pts[8] = {{xTip, y},           {xHead, y - half},  {xHead, y - shaft}, {xEnd, y - shaft},
                          {xEnd, y + shaft},   {xHead, y + shaft}, {xHead, y + half},  {xTip, y}};
    Polygon(hdc, pts, 8);
}

// A triangle of size t with its base on row yBase and its apex t / 2 rows towards yApexSide.
void CaretTriangle(HDC hdc, LONG t, LONG yBase, int dir)
{
    const POINT pts[3] = {{0, yBase}, {t, yBase}, {t / 2, yBase + dir * (t / 2)}};
    Polygon(hdc, pts, 3);
}

void CaretDraw(HDC hdc, HBRUSH hbr, int nStyle, UINT f, const DSPCARETSIZE& sz, LONG cy)
{
    const LONG mid = cy / 2;
    if ((f & kDspCaretDirections) != 0) {
        // The bar, and the arrows beside it.
        const bool bLeft = (f & (kDspCaretArrowsBoth | kDspCaretArrowLeft)) != 0;
        const bool bRight = (f & (kDspCaretArrowsBoth | kDspCaretArrowRight)) != 0;
        const LONG xBar = bLeft ? sz.side + 4 : 0;
        CaretBar(hdc, hbr, xBar, 0, cy);
        if (bLeft)
            CaretArrow(hdc, 0, mid, sz, -1);
        if (bRight)
            CaretArrow(hdc, xBar + 2 + 1 + sz.side, mid, sz, +1);
        return;
    }
    switch (nStyle) {
    case kCaretIBeam: {
        // Serifs of three pixels on both sides of a two-pixel stem, at the top and the bottom.
        CaretBar(hdc, hbr, 3, 0, cy);
        const RECT top{0, 0, 8, 1};
        const RECT bottom{0, cy - 1, 8, cy};
        FillRect(hdc, &top, hbr);
        FillRect(hdc, &bottom, hbr);
        return;
    }
    case kCaretBroken:
        CaretBar(hdc, hbr, 0, 0, cy / 3);
        CaretBar(hdc, hbr, 0, cy - cy / 3, cy);
        return;
    case kCaretTriangles:
        CaretTriangle(hdc, sz.t, cy - 1, -1);
        CaretTriangle(hdc, sz.t, 0, +1);
        return;
    case kCaretStem: {
        CaretTriangle(hdc, sz.t, cy - 1, -1);
        const RECT stem{sz.t / 2, mid, sz.t / 2 + 1, cy - 1 - sz.t / 2};
        FillRect(hdc, &stem, hbr);
        return;
    }
    case kCaretDotted:
        if ((f & kDspCaretPlain) != 0) {
            // A dotted two-pixel bar: two dotted lines side by side.
            for (LONG x : {0, 1}) {
                MoveToEx(hdc, x, 0, nullptr);
                LineTo(hdc, x, cy);
            }
            return;
        }
        CaretBar(hdc, hbr, 0, 0, cy);
        return;
    default:
        CaretBar(hdc, hbr, 0, 0, cy);
        return;
    }
}

}  // namespace

DSPCARETSIZE DspCaretSize(int nStyle, UINT uFlags, LONG h)
{
    DSPCARETSIZE sz{};
    const UINT f = (uFlags & 0x3F) != 0 ? (uFlags & 0x3F) : kDspCaretPlain;
    if (nStyle >= kCaretTriangles && nStyle <= kCaretStem)
        sz.t = std::clamp<LONG>(h / 4, 3, 25);
    LONG m = std::min<LONG>(h / 2, 35);
    if (m % 2 == 0)
        --m;
    if (m > 3) {
        sz.m = m;
        sz.m2 = m / 2;
        if (sz.m2 % 2 == 0)
            --sz.m2;
        sz.c = sz.m2 / 2 + 1;
    } else {
        sz.m = 3;
    }
    sz.side = sz.c + sz.m / 2;
    if ((f & kDspCaretArrowsBoth) != 0) {
        sz.width = 2 * sz.side + 11;
        sz.offsetX = -(sz.width / 2);
    } else if ((f & (kDspCaretArrowLeft | kDspCaretArrowRight)) != 0) {
        sz.width = sz.side + 7;
        sz.offsetX = (f & kDspCaretArrowLeft) != 0 ? -(sz.side + 7) : 0;
    } else if (nStyle == kCaretIBeam) {
        sz.width = 8;
        sz.offsetX = -4;
    } else if (nStyle >= kCaretTriangles && nStyle <= kCaretStem) {
        sz.width = sz.t + 1;
        sz.offsetX = -(sz.t / 2);
    } else {
        sz.width = 2;
    }
    return sz;
}

HBITMAP DspCaretBitmap(HDC hdc, LONG* pWidth, LONG* pHeight, UINT uFlags, LONG* pOffsetX)
{
    if (pWidth == nullptr && pHeight == nullptr) {
        CaretReleaseCache();
        return nullptr;
    }
    const int nStyle = g_dspScreenSettings.bCaretStyle;
    const UINT f = (uFlags & 0x3F) != 0 ? (uFlags & 0x3F) : kDspCaretPlain;
    const LONG cy = pHeight != nullptr ? *pHeight : 0;
    const DSPCARETSIZE sz = DspCaretSize(nStyle, f, cy);
    if (pOffsetX != nullptr)
        *pOffsetX = sz.offsetX;
    auto fail = [&]() -> HBITMAP {
        CaretReleaseCache();
        if (pWidth != nullptr)
            *pWidth = kCaretFailWidth;
        return nullptr;
    };
    if (pWidth == nullptr || hdc == nullptr || cy <= 0)
        return fail();
    *pWidth = sz.width;
    // The same caret as last time: the cached bitmap as it is.
    if (s_caret.hbm != nullptr && s_caret.uFlags == f && s_caret.cx == sz.width && s_caret.cy == cy)
        return s_caret.hbm;

    if (s_caret.hbm != nullptr) {
        DeleteObject(s_caret.hbm);
        s_caret.hbm = nullptr;
    }
    if (s_caret.hdcMem == nullptr) {
        s_caret.hdcMem = CreateCompatibleDC(hdc);
        if (s_caret.hdcMem == nullptr)
            return fail();
        SetTextAlign(s_caret.hdcMem, TA_BASELINE);
        SetBkMode(s_caret.hdcMem, TRANSPARENT);
    }
    HBITMAP hbm = CreateCompatibleBitmap(hdc, sz.width, cy);
    if (hbm == nullptr)
        return fail();
    s_caret.hbm = hbm;
    // Two-colour displays map the monochrome caret through the window's own colours; palette
    // displays take the application palette and a palette-relative caret colour.
    const int nColours = GetDeviceCaps(hdc, NUMCOLORS);
    if (nColours > 0 && nColours <= 2) {
        SetTextColor(s_caret.hdcMem, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(s_caret.hdcMem, GetSysColor(COLOR_WINDOW));
    }
    // The palette is selected only while the caret is drawn: the cached DC outlives it.
    HPALETTE hOldPal = nullptr;
    if (g_vw.hPalette != nullptr) {
        hOldPal = SelectPalette(s_caret.hdcMem, g_vw.hPalette, FALSE);
        RealizePalette(s_caret.hdcMem);
    }
    COLORREF cr = CaretColour();
    if ((GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0)
        cr = PALETTERGB(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    const bool bDotted = nStyle == kCaretDotted && (f & kDspCaretPlain) != 0;
    HPEN hPen = CreatePen(bDotted ? PS_DOT : PS_SOLID, 1, cr);
    HBRUSH hBrush = CreateSolidBrush(cr);
    if (hPen == nullptr || hBrush == nullptr) {
        if (hPen != nullptr)
            DeleteObject(hPen);
        if (hBrush != nullptr)
            DeleteObject(hBrush);
        return fail();
    }
    const HGDIOBJ hOldBm = SelectObject(s_caret.hdcMem, hbm);
    const HGDIOBJ hOldPen = SelectObject(s_caret.hdcMem, hPen);
    const HGDIOBJ hOldBrush = SelectObject(s_caret.hdcMem, hBrush);
    PatBlt(s_caret.hdcMem, 0, 0, sz.width, cy, BLACKNESS);
    CaretDraw(s_caret.hdcMem, hBrush, nStyle, f, sz, cy);
    SelectObject(s_caret.hdcMem, hOldBrush);
    SelectObject(s_caret.hdcMem, hOldPen);
    SelectObject(s_caret.hdcMem, hOldBm);
    if (hOldPal != nullptr)
        SelectPalette(s_caret.hdcMem, hOldPal, FALSE);
    DeleteObject(hPen);
    DeleteObject(hBrush);
    s_caret.uFlags = f;
    s_caret.cx = sz.width;
    s_caret.cy = cy;
    return hbm;
}
