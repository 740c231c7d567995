// windowimage.h: the started program's main window as the user sees it, read from its image:
// the pixels after what is pending was painted, a window's place in it and the ink in a part.
#pragma once

#include "core/app.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

// Ink is what is darker than the desk around the pages: text, guides and page edges.
inline bool WndImageIsInk(uint32_t px)
{
    const uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r + g + b < 3 * 100;
}

// Everything pending painted (not painted again), then the main window's image, 0xRRGGBB a pixel.
// The messages waiting are handled first (at most 500).
inline std::vector<uint32_t> WndMainImage()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
    RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    cairo_surface_t* pImage = WndGetSurface(g_hWndMain);
    std::vector<uint32_t> v = pImage != nullptr ? PixCopy(pImage) : std::vector<uint32_t>{};
    for (uint32_t& u : v)
        u &= 0xFFFFFF;
    return v;
}

// The width of the main window's image in pixels.
inline int WndMainImageWidth()
{
    cairo_surface_t* pImage = WndGetSurface(g_hWndMain);
    return pImage != nullptr ? cairo_image_surface_get_width(pImage) : 0;
}

// The rectangle rc of hWnd's client area (client pixels) in the main window's image.
inline RECT WndClientInMainImage(HWND hWnd, const RECT& rc)
{
    POINT pt{rc.left, rc.top};
    ClientToScreen(hWnd, &pt);
    RECT rcMain{};
    GetWindowRect(g_hWndMain, &rcMain);
    const LONG x = pt.x - rcMain.left, y = pt.y - rcMain.top;
    return RECT{x, y, x + rc.right - rc.left, y + rc.bottom - rc.top};
}

// The ink pixels inside rc of an image cx pixels wide.
inline long WndImageInk(const std::vector<uint32_t>& img, int cx, const RECT& rc)
{
    long n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x)
            n += WndImageIsInk(img[size_t(y) * size_t(cx) + size_t(x)]) ? 1 : 0;
    return n;
}
