// pixels.h: pixel access for drawing tests: read a pixel of a cairo image surface or a
// bitmap, count the pixels of a colour in a rectangle, and save either as PNG for a look.
#pragma once

#include "platform/win/wingdi.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// The colour (as COLORREF, 0x00BBGGRR) of a surface pixel; CLR_INVALID outside the surface.
COLORREF PixAt(cairo_surface_t* pSurface, int x, int y);
// Every pixel of the surface (0x00RRGGBB, rows top-down), to compare two states of an image.
std::vector<uint32_t> PixCopy(cairo_surface_t* pSurface);
// The number of pixels in rc (clipped to the surface) whose colour is cr.
long PixCount(cairo_surface_t* pSurface, const RECT& rc, COLORREF cr);
// The number of pixels in rc that satisfy pred(colour).
template <class F>
long PixCountIf(cairo_surface_t* pSurface, const RECT& rc, F pred);
// Writes the surface as a PNG file; false on failure.
bool PixSavePng(cairo_surface_t* pSurface, const std::string& strPath);

// The same for a bitmap (a DDB or a DIB section), read through GetDIBits, so that the
// bitmap may be selected into a DC or not.
COLORREF PixAt(HBITMAP hbm, int x, int y);
long PixCount(HBITMAP hbm, const RECT& rc, COLORREF cr);
bool PixSavePng(HBITMAP hbm, const std::string& strPath);
// The bitmap's pixels as a new 32-bit cairo surface (the caller destroys it).
cairo_surface_t* PixSurfaceFromBitmap(HBITMAP hbm);

// A memory DC holding a top-down 32-bit DIB section of cx by cy pixels, whose bits the test
// reads and writes directly (0x00RRGGBB per pixel). Everything is released on destruction.
struct DibDc {
    HDC hdc = nullptr;
    HBITMAP hbm = nullptr;
    HGDIOBJ hOld = nullptr;
    uint32_t* bits = nullptr;
    int cx, cy;
    DibDc(int w, int h);
    ~DibDc();
    DibDc(const DibDc&) = delete;
    DibDc& operator=(const DibDc&) = delete;
    void Fill(uint32_t v);
    uint32_t& At(int x, int y) { return bits[y * cx + x]; }
    // The smallest rectangle (corners inclusive) holding every pixel other than uBackground
    // (0x00RRGGBB) after GdiFlush; right and bottom -1 when there is none.
    RECT PaintedBounds(uint32_t uBackground);
};

template <class F>
long PixCountIf(cairo_surface_t* pSurface, const RECT& rc, F pred)
{
    long n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x) {
            const COLORREF cr = PixAt(pSurface, x, y);
            if (cr != CLR_INVALID && pred(cr))
                ++n;
        }
    return n;
}
