// wnddc.cpp: window device contexts over the top-level images (made through the GDI layer),
// the HRGN bridge, and the default background.
#include "platform/win/dcwindow.h"
#include "platform/win/msgqueue.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndpaint.h"

#include <unordered_map>

namespace {

// A window DC handed out and not yet released: its window and the bounds of the pixels it may
// touch, which is what its release reports as changed.
struct WNDDCINFO {
    HWND hWnd;
    RECT rcBounds;
};

std::unordered_map<HDC, WNDDCINFO>& WndDCs()
{
    static auto* s_p = new std::unordered_map<HDC, WNDDCINFO>;
    return *s_p;
}

}  // namespace

HDC WndMakeDCLocked(WNDOBJ& w, bool bWindowDC, const REGION* prgnVisible)
{
    WNDOBJ* pTop = w.hWnd == Wm().hDesktop ? &w : WndFromHandleLocked(WndTopLevelLocked(w.hWnd));
    if (pTop == nullptr)
        return nullptr;
    cairo_surface_t* pSurface = WndSurfaceLocked(*pTop);
    if (pSurface == nullptr)
        return nullptr;
    const REGION rgn = prgnVisible != nullptr ? *prgnVisible : WndVisibleRegionLocked(w, bWindowDC, false, false);
    HDC hdc = GdiCreateWindowDC(w.hWnd, pSurface, WndDCOriginLocked(w, bWindowDC), rgn);
    if (hdc != nullptr)
        WndDCs()[hdc] = WNDDCINFO{w.hWnd, rgn.Bounds()};
    return hdc;
}

bool WndFreeDC(HDC hdc, HWND* phWnd, RECT* prcTouched)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        auto it = WndDCs().find(hdc);
        if (it == WndDCs().end())
            return false;
        *phWnd = it->second.hWnd;
        *prcTouched = it->second.rcBounds;
        WndDCs().erase(it);
    }
    GdiDestroyWindowDC(hdc);
    return true;
}

HWND WndFromDC(HDC hdc)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    auto it = WndDCs().find(hdc);
    return it == WndDCs().end() ? nullptr : it->second.hWnd;
}

bool WndRegionFromHrgn(HRGN hrgn, REGION* pRgn)
{
    const REGION* p = GdiRegionFromHrgn(hrgn);
    if (p == nullptr)
        return false;
    *pRgn = *p;
    return true;
}

bool WndSetHrgn(HRGN hrgn, const REGION& rgn)
{
    if (GdiRegionFromHrgn(hrgn) == nullptr)
        return false;
    HRGN hTemp = GdiHrgnFromRegion(rgn);
    const bool bOk = CombineRgn(hrgn, hTemp, nullptr, RGN_COPY) != ERROR;
    DeleteObject(hTemp);
    return bOk;
}

// WM_ERASEBKGND by default fills the client area with the class brush; a brush given as a
// system colour number plus one stands for that colour's brush.
void WndEraseBackground(HWND hWnd, HDC hdc, LRESULT* plr)
{
    *plr = 0;
    HBRUSH hbr = nullptr;
    RECT rc{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || p->pClass == nullptr || hdc == nullptr)
            return;
        hbr = p->pClass->hbrBackground;
        rc = RECT{0, 0, p->rcClient.right - p->rcClient.left, p->rcClient.bottom - p->rcClient.top};
    }
    if (hbr == nullptr)
        return;
    const ULONG_PTR u = reinterpret_cast<ULONG_PTR>(hbr);
    if (u <= static_cast<ULONG_PTR>(kSysColorCount)) {
        HBRUSH hbrColor = CreateSolidBrush(GetSysColor(static_cast<int>(u - 1)));
        FillRect(hdc, &rc, hbrColor);
        DeleteObject(hbrColor);
    } else {
        FillRect(hdc, &rc, hbr);
    }
    *plr = 1;
}
