// dcwindow.cpp: device contexts over a top-level window's image surface, made and ended by
// the window system, and the REGION behind HRGN objects for it.
#include "platform/win/dcwindow.h"

#include "platform/win/gdiint.h"

// Wraps a cairo image surface in a device context object and hands out a handle by which the later
// calls find it again. The window system creates the DC, may replace its origin and visible region
// while it lives, and finally destroys it. These steps run under GDI_LOCK, and the last two ignore
// a handle that is not a window DC. The remaining functions answer a DC's window and convert
// between HRGN handles and REGION values.
HDC GdiCreateWindowDC(HWND hWnd, cairo_surface_t* pSurface, POINT ptOrigin, const REGION& rgnVisible)
{
    if (pSurface == nullptr || cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const cairo_format_t fmt = cairo_image_surface_get_format(pSurface);
    // Both accepted formats use 32 bits per pixel; others, such as A8 or RGB16_565, are refused.
    if (fmt != CAIRO_FORMAT_RGB24 && fmt != CAIRO_FORMAT_ARGB32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GDI_LOCK;
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Window;
    p->hWnd = hWnd;
    // The DC holds its own reference, which GdiDestroyWindowDC drops.
    p->surfWindow = cairo_surface_reference(pSurface);
    p->ptOrigin = ptOrigin;
    p->rgnVisible = rgnVisible;
    GdiInitState(p->st);
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

void GdiSetWindowDCVisible(HDC hdc, POINT ptOrigin, const REGION& rgnVisible)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || pDc->dckind != DCKIND::Window)
        return;
    pDc->ptOrigin = ptOrigin;
    pDc->rgnVisible = rgnVisible;
}

void GdiDestroyWindowDC(HDC hdc)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || pDc->dckind != DCKIND::Window)
        return;
    cairo_surface_destroy(pDc->surfWindow);
    pDc->surfWindow = nullptr;
    // The current and saved states are taken out before GdiErase ends the object, because their
    // handles are still needed below.
    DCSTATE st = pDc->st;
    std::vector<DCSTATE> saved = std::move(pDc->saved);
    GdiErase(hdc);
    // Objects deleted while this DC held them can go now.
    for (const DCSTATE* p : {&st}) {
        for (HGDIOBJ h : {static_cast<HGDIOBJ>(p->hPen), static_cast<HGDIOBJ>(p->hBrush),
                          static_cast<HGDIOBJ>(p->hFont), static_cast<HGDIOBJ>(p->hPal)})
            GdiReleasePending(h);
    }
    // Each saved state can hold other objects than the current one, so its handles are released
    // too.
    for (const DCSTATE& s : saved)
        for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.hPen), static_cast<HGDIOBJ>(s.hBrush),
                          static_cast<HGDIOBJ>(s.hFont), static_cast<HGDIOBJ>(s.hPal)})
            GdiReleasePending(h);
}

HWND WINAPI WindowFromDC(HDC hdc)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    return pDc == nullptr ? nullptr : pDc->hWnd;
}

// The lock ends on return, so the caller reads the region through the pointer without it.
const REGION* GdiRegionFromHrgn(HRGN hrgn)
{
    GDI_LOCK;
    RGNOBJ* p = GdiRgn(hrgn);
    return p == nullptr ? nullptr : &p->rgn;
}

HRGN GdiHrgnFromRegion(const REGION& rgn)
{
    auto p = std::make_unique<RGNOBJ>();
    p->rgn = rgn;
    return static_cast<HRGN>(GdiInsert(std::move(p)));
}
