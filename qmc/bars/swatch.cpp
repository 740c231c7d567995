// swatch.cpp: the paint of the property bar's swatch buttons.
#include "bars/swatch.h"

#include "engine/seamlog.h"
#include "platform/win/win32.h"

// Paints a swatch button from the record in its window's user data: the face and edge first, by
// the state bits, then the content from BarDrawSwatchKind, all in a memory bitmap that is copied
// to the window in one step. The inside rectangle shrinks with the edge drawn, and focus and
// content are placed from it. Each early return answers 0 with nothing drawn.
int BarSwatchPaint(HWND hWnd)
{
    const auto* pSwatch = reinterpret_cast<const BARSWATCH*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pSwatch == nullptr)
        return 0;
    RECT rc{};
    if (!GetClientRect(hWnd, &rc) || rc.right <= 0 || rc.bottom <= 0)
        return 0;
    // Drawn off the screen first, so the button never shows half painted.
    HDC hdcWnd = GetDC(hWnd);
    if (hdcWnd == nullptr)
        return 0;
    HDC hdcMem = CreateCompatibleDC(hdcWnd);
    HBITMAP hBitmap = hdcMem != nullptr ? CreateCompatibleBitmap(hdcWnd, rc.right, rc.bottom) : nullptr;
    // Also reached when the memory DC itself failed, since no bitmap is asked for then.
    if (hBitmap == nullptr) {
        if (hdcMem != nullptr)
            DeleteDC(hdcMem);
        ReleaseDC(hWnd, hdcWnd);
        return 0;
    }
    HGDIOBJ hOld = SelectObject(hdcMem, hBitmap);
    HBRUSH hFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdcMem, &rc, hFace);
    DeleteObject(hFace);
    RECT rcInside = rc;
    if ((pSwatch->wState & kSwatchPressed) != 0)
        DrawEdge(hdcMem, &rcInside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if ((pSwatch->wState & kSwatchRaised) != 0)
        DrawEdge(hdcMem, &rcInside, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    if ((pSwatch->wState & kSwatchFocus) != 0) {
        RECT rcFocus = rcInside;
        InflateRect(&rcFocus, -1, -1);
        DrawFocusRect(hdcMem, &rcFocus);
    }
    if (IsWindowEnabled(hWnd) && pSwatch->wKind >= kSwatchKindFirst && pSwatch->wKind <= kSwatchKindLast) {
        RECT rcContent = rcInside;
        InflateRect(&rcContent, -2, -2);
        if (rcContent.right > rcContent.left && rcContent.bottom > rcContent.top)
            BarDrawSwatchKind(hdcMem, rcContent, *pSwatch);
    }
    BitBlt(hdcWnd, 0, 0, rc.right, rc.bottom, hdcMem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(hdcMem, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hdcMem);
    ReleaseDC(hWnd, hdcWnd);
    return 1;
}

// SEAM: see swatch.h.
void BarDrawSwatchKind(HDC hdc, const RECT& rc, const BARSWATCH& swatch)
{
    EngSeamRecord("BarDrawSwatchKind", swatch.wKind);
    // Clearing the top byte keeps the value a plain RGB colour and not a palette reference.
    HBRUSH hBrush = CreateSolidBrush(swatch.dwValue & 0x00FFFFFF);
    FillRect(hdc, &rc, hBrush);
    DeleteObject(hBrush);
}
