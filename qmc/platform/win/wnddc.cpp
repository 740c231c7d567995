// wnddc.cpp: window device contexts over the top-level images (made through the GDI layer),
// the HRGN bridge, and the default background.
#include "platform/win/dcwindow.h"
#include "platform/win/msgqueue.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndpaint.h"

#include <unordered_map>
#include <vector>

namespace {

// A window DC handed out and not yet released: its window and the bounds of the pixels it may
// touch, which is what its release reports as changed. A lasting DC (of a class with
// CS_CLASSDC or CS_OWNDC) stays in the table after its release.
struct WNDDCINFO {
    HWND hWnd;
    RECT rcBounds;
    bool fLasting;
};

std::unordered_map<HDC, WNDDCINFO>& WndDCs()
{
    static auto* s_p = new std::unordered_map<HDC, WNDDCINFO>;
    return *s_p;
}

// The lasting DCs: one per class with CS_CLASSDC (keyed by the class), one per window with
// CS_OWNDC (keyed by the window), with the image they draw into.
struct LASTINGDC {
    HDC hdc;
    cairo_surface_t* pSurface;
};

std::unordered_map<const void*, LASTINGDC>& LastingDCs()
{
    static auto* s_p = new std::unordered_map<const void*, LASTINGDC>;
    return *s_p;
}

// Lasting DCs whose window or image is gone, ended at the next release outside the lock.
std::vector<HDC>& DCsToEnd()
{
    static auto* s_p = new std::vector<HDC>;
    return *s_p;
}

const void* WndLastingKeyLocked(const WNDOBJ& w)
{
    if (w.pClass == nullptr)
        return nullptr;
    if ((w.pClass->style & CS_OWNDC) != 0)
        return w.hWnd;
    if ((w.pClass->style & CS_CLASSDC) != 0)
        return w.pClass.get();
    return nullptr;
}

void WndEndPendingDCs()
{
    std::vector<HDC> ahdc;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        ahdc.swap(DCsToEnd());
    }
    for (HDC hdc : ahdc)
        GdiDestroyWindowDC(hdc);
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
    const POINT ptOrigin = WndDCOriginLocked(w, bWindowDC);
    const void* pKey = bWindowDC ? nullptr : WndLastingKeyLocked(w);
    if (pKey != nullptr) {
        // The same DC again, its objects and settings kept, moved to this window.
        auto it = LastingDCs().find(pKey);
        if (it != LastingDCs().end() && it->second.pSurface == pSurface) {
            GdiSetWindowDCVisible(it->second.hdc, ptOrigin, rgn);
            WndDCs()[it->second.hdc] = WNDDCINFO{w.hWnd, rgn.Bounds(), true};
            return it->second.hdc;
        }
        if (it != LastingDCs().end()) {
            WndDCs().erase(it->second.hdc);
            DCsToEnd().push_back(it->second.hdc);
            LastingDCs().erase(it);
        }
    }
    HDC hdc = GdiCreateWindowDC(w.hWnd, pSurface, ptOrigin, rgn);
    if (hdc != nullptr) {
        WndDCs()[hdc] = WNDDCINFO{w.hWnd, rgn.Bounds(), pKey != nullptr};
        if (pKey != nullptr)
            LastingDCs()[pKey] = LASTINGDC{hdc, pSurface};
    }
    return hdc;
}

bool WndFreeDC(HDC hdc, HWND* phWnd, RECT* prcTouched)
{
    bool fLasting = false;
    bool fFound = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        auto it = WndDCs().find(hdc);
        if (it != WndDCs().end()) {
            fFound = true;
            *phWnd = it->second.hWnd;
            *prcTouched = it->second.rcBounds;
            fLasting = it->second.fLasting;
            if (!fLasting)
                WndDCs().erase(it);
        }
    }
    if (fFound && !fLasting)
        GdiDestroyWindowDC(hdc);
    // Lasting DCs of gone windows end at any release, the screen's included.
    WndEndPendingDCs();
    return fFound;
}

void WndDropOwnDCLocked(const WNDOBJ& w)
{
    auto it = LastingDCs().find(w.hWnd);
    if (it == LastingDCs().end())
        return;
    WndDCs().erase(it->second.hdc);
    DCsToEnd().push_back(it->second.hdc);
    LastingDCs().erase(it);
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
