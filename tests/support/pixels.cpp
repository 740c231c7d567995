// pixels.cpp: pixel access for drawing tests over cairo image surfaces, bitmaps and DIB-section DCs.
#include "support/pixels.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Reads pixels back from 32-bit cairo image surfaces and GDI bitmaps, so that tests can check what
// was drawn. The bitmap overloads copy the bitmap into a temporary surface, hand it to the surface
// overload of the same name and destroy it, so both kinds share one set of rules for bounds and
// colours. DibDc stands apart: it owns a memory DC and a DIB section whose pixels are reached
// directly through bits. PixAt and PixCount speak COLORREF (red lowest), while PixCopy and DibDc
// use 0x00RRGGBB.
COLORREF PixAt(cairo_surface_t* pSurface, int x, int y)
{
    if (pSurface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(pSurface)
        || y >= cairo_image_surface_get_height(pSurface))
        return CLR_INVALID;
    // Finishes cairo's pending drawing, so that the memory read below holds it.
    cairo_surface_flush(pSurface);
    const unsigned char* pRow = cairo_image_surface_get_data(pSurface)
                                + static_cast<size_t>(y) * cairo_image_surface_get_stride(pSurface);
    uint32_t p;
    std::memcpy(&p, pRow + static_cast<size_t>(x) * 4, 4);
    // Swaps red and blue: p = 0x00112233 gives red 0x11, green 0x22, blue 0x33, and so the
    // COLORREF 0x00332211.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

std::vector<uint32_t> PixCopy(cairo_surface_t* pSurface)
{
    if (pSurface == nullptr)
        return {};
    cairo_surface_flush(pSurface);
    const int cx = cairo_image_surface_get_width(pSurface);
    const int cy = cairo_image_surface_get_height(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    std::vector<uint32_t> out(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y) {
        const unsigned char* pRow = cairo_image_surface_get_data(pSurface) + static_cast<size_t>(y) * nStride;
        for (int x = 0; x < cx; ++x) {
            uint32_t p;
            std::memcpy(&p, pRow + static_cast<size_t>(x) * 4, 4);
            // The top byte is dropped because it carries no colour in an RGB24 surface and could
            // make equal images compare as different. The result is packed at cx pixels a row,
            // without the stride's padding.
            out[static_cast<size_t>(y) * cx + x] = p & 0xFFFFFF;
        }
    }
    return out;
}

long PixCount(cairo_surface_t* pSurface, const RECT& rc, COLORREF cr)
{
    return PixCountIf(pSurface, rc, [cr](COLORREF c) { return c == cr; });
}

bool PixSavePng(cairo_surface_t* pSurface, const std::string& strPath)
{
    return pSurface != nullptr && cairo_surface_write_to_png(pSurface, strPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* PixSurfaceFromBitmap(HBITMAP hbm)
{
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = -bm.bmHeight;  // top-down, like the surface
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bm.bmWidth, bm.bmHeight);
    std::vector<uint32_t> bits(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    // Fewer rows than asked for counts as failure, so a caller never gets a partly filled surface.
    if (GetDIBits(nullptr, hbm, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bmi, DIB_RGB_COLORS) != bm.bmHeight) {
        cairo_surface_destroy(surf);
        return nullptr;
    }
    cairo_surface_flush(surf);
    unsigned char* pData = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    // Goes row by row because the surface's stride may be wider than the packed rows of bits.
    for (int y = 0; y < bm.bmHeight; ++y)
        std::memcpy(pData + static_cast<size_t>(y) * stride, &bits[static_cast<size_t>(y) * bm.bmWidth],
                    static_cast<size_t>(bm.bmWidth) * 4);
    // Tells cairo that its pixels were changed directly, not through its own drawing.
    cairo_surface_mark_dirty(surf);
    return surf;
}

COLORREF PixAt(HBITMAP hbm, int x, int y)
{
    cairo_surface_t* surf = PixSurfaceFromBitmap(hbm);
    const COLORREF cr = PixAt(surf, x, y);
    if (surf != nullptr)
        cairo_surface_destroy(surf);
    return cr;
}

long PixCount(HBITMAP hbm, const RECT& rc, COLORREF cr)
{
    cairo_surface_t* surf = PixSurfaceFromBitmap(hbm);
    // -1 keeps an unreadable bitmap apart from one with no matching pixel, which gives 0.
    if (surf == nullptr)
        return -1;
    const long n = PixCount(surf, rc, cr);
    cairo_surface_destroy(surf);
    return n;
}

bool PixSavePng(HBITMAP hbm, const std::string& strPath)
{
    cairo_surface_t* surf = PixSurfaceFromBitmap(hbm);
    const bool bOk = PixSavePng(surf, strPath);
    if (surf != nullptr)
        cairo_surface_destroy(surf);
    return bOk;
}

DibDc::DibDc(int w, int h) : cx(w), cy(h)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    // The negative height puts the top row first in memory, which At's y * cx + x relies on.
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    hdc = CreateCompatibleDC(nullptr);
    void* pv = nullptr;
    hbm = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    bits = static_cast<uint32_t*>(pv);
    hOld = SelectObject(hdc, hbm);
}

DibDc::~DibDc()
{
    // The bitmap has to leave the DC before it is deleted, so the old object goes back first.
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

void DibDc::Fill(uint32_t v)
{
    for (int i = 0; i < cx * cy; ++i)
        bits[i] = v;
}

RECT DibDc::PaintedBounds(uint32_t uBackground)
{
    GdiFlush();
    // Starts inside out, so the first differing pixel sets all four sides. Pixels at (3,5) and
    // (7,2) end as {3, 2, 7, 5}, which is 7 - 3 + 1 = 5 pixels wide.
    RECT rc{cx, cy, -1, -1};
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((At(x, y) & 0xFFFFFF) != uBackground) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x);
                rc.bottom = std::max<LONG>(rc.bottom, y);
            }
    return rc;
}
