// gdibitmap.cpp: bitmaps: device-dependent bitmaps (1 and 32 bits per pixel), DIB sections,
// and the conversion between a DIB's rows and the 32-bit surface every bitmap draws on.
#include "platform/win/gdiint.h"

#include <algorithm>
#include <cstring>

BITMAPOBJ* GdiNewBitmap(int cx, int cy, int bpp, HBITMAP* phbm)
{
    *phbm = nullptr;
    if (cx <= 0 || cy <= 0 || cx > 0x7FFF * 4 || cy > 0x7FFF * 4) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A new bitmap of either kind starts with all bits zero, which is black.
    cairo_surface_flush(surf);
    std::memset(cairo_image_surface_get_data(surf), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(surf)) * cy);
    cairo_surface_mark_dirty(surf);
    auto p = std::make_unique<BITMAPOBJ>();
    p->cx = cx;
    p->cy = cy;
    p->bpp = bpp == 1 ? 1 : 32;
    p->surf = surf;
    BITMAPOBJ* pRaw = p.get();
    *phbm = static_cast<HBITMAP>(GdiInsert(std::move(p)));
    return pRaw;
}

HBITMAP GdiStockBitmap()
{
    GDI_LOCK;
    static HBITMAP s_hbm = nullptr;
    if (s_hbm == nullptr) {
        BITMAPOBJ* p = GdiNewBitmap(1, 1, 1, &s_hbm);
        p->bStock = true;
    }
    return s_hbm;
}

void GdiDibPull(BITMAPOBJ& bmp)
{
    (void)bmp;
}

void GdiDibPush(BITMAPOBJ& bmp)
{
    (void)bmp;
}
