// screendc.cpp: the screen's device context. Every drawing call on it copies the pixels of the
// top-level windows into the DC's screen image, draws there, and copies the changed pixels back
// into the image of the window that is topmost at each point; so an inversion drawn twice
// restores every window image, and reading the screen (BitBlt from it) sees the windows.
#include "platform/win/screendc.h"

#include "platform/win/gdiint.h"
#include "platform/win/rect.h"
#include "platform/win/wndobj.h"
#include "platform/win/wndpaint.h"

#include <algorithm>
#include <cstring>

// One window's share of the screen: the pixels where it is the topmost visible window.
struct SCREENPART {
    HWND hWnd = nullptr;
    cairo_surface_t* pSurface = nullptr;   // a reference of the window's image
    POINT ptOrigin{0, 0};                  // the window rectangle's top-left corner on the screen
    REGION rgn;                            // screen coordinates
    RECT rcTouched{};                      // window coordinates, empty until drawn on
};

struct SCREENVIEW {
    std::vector<SCREENPART> parts;         // topmost first
    SCREENVIEW() = default;
    SCREENVIEW(const SCREENVIEW&) = delete;
    SCREENVIEW& operator=(const SCREENVIEW&) = delete;
    ~SCREENVIEW()
    {
        for (SCREENPART& part : parts)
            cairo_surface_destroy(part.pSurface);
    }
};

namespace {

// The top-level windows from the topmost down, each with the part of the screen it shows.
void ScreenCollectLocked(SCREENVIEW& view, const RECT& rcScreen)
{
    WNDOBJ* pDesktop = WndDesktopLocked();
    REGION rgnCovered;
    const std::vector<HWND> tops = pDesktop->children;
    for (HWND h : tops) {
        WNDOBJ* p = WndFromHandleLocked(h);
        if (p == nullptr || !WndIsVisibleLocked(*p) || (p->dwStyle & WS_MINIMIZE) != 0)
            continue;
        RECT rc = p->rcWindow;
        rc.left = std::max(rc.left, rcScreen.left);
        rc.top = std::max(rc.top, rcScreen.top);
        rc.right = std::min(rc.right, rcScreen.right);
        rc.bottom = std::min(rc.bottom, rcScreen.bottom);
        if (rc.right <= rc.left || rc.bottom <= rc.top)
            continue;
        const REGION rgnWindow = RgnFromRect(rc);
        REGION rgnShown = RgnCombine(rgnWindow, rgnCovered, RGNOP::Diff);
        rgnCovered = RgnCombine(rgnCovered, rgnWindow, RGNOP::Or);
        if (rgnShown.IsEmpty())
            continue;
        cairo_surface_t* pSurface = WndSurfaceLocked(*p);
        if (pSurface == nullptr)
            continue;
        SCREENPART part;
        part.hWnd = h;
        part.pSurface = cairo_surface_reference(pSurface);
        part.ptOrigin = POINT{p->rcWindow.left, p->rcWindow.top};
        part.rgn = std::move(rgnShown);
        view.parts.push_back(std::move(part));
    }
}

// Copies the pixels of rc (screen coordinates) between the screen image and a window's image.
void ScreenCopy(cairo_surface_t* pScreen, const SCREENPART& part, const RECT& rc, bool bToWindow)
{
    uint32_t* pxScreen = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pScreen));
    uint32_t* pxWindow = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(part.pSurface));
    if (pxScreen == nullptr || pxWindow == nullptr)
        return;
    const int nStrideScreen = cairo_image_surface_get_stride(pScreen) / 4;
    const int nStrideWindow = cairo_image_surface_get_stride(part.pSurface) / 4;
    const int cxScreen = cairo_image_surface_get_width(pScreen);
    const int cyScreen = cairo_image_surface_get_height(pScreen);
    const int cxWindow = cairo_image_surface_get_width(part.pSurface);
    const int cyWindow = cairo_image_surface_get_height(part.pSurface);
    // The window's image may be older than its rectangle: keep to what both images hold.
    const int x0 = std::max({static_cast<int>(rc.left), 0, static_cast<int>(part.ptOrigin.x)});
    const int y0 = std::max({static_cast<int>(rc.top), 0, static_cast<int>(part.ptOrigin.y)});
    const int x1 = std::min({static_cast<int>(rc.right), cxScreen, static_cast<int>(part.ptOrigin.x) + cxWindow});
    const int y1 = std::min({static_cast<int>(rc.bottom), cyScreen, static_cast<int>(part.ptOrigin.y) + cyWindow});
    for (int y = y0; y < y1; ++y) {
        uint32_t* pS = pxScreen + static_cast<size_t>(y) * nStrideScreen;
        uint32_t* pW = pxWindow + static_cast<size_t>(y - part.ptOrigin.y) * nStrideWindow - part.ptOrigin.x;
        for (int x = x0; x < x1; ++x) {
            if (bToWindow)
                pW[x] = pS[x] | 0xFF000000u;   // window images are opaque ARGB
            else
                pS[x] = pW[x];
        }
    }
}

RECT ScreenUnion(const RECT& a, const RECT& b)
{
    if (a.right <= a.left || a.bottom <= a.top)
        return b;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

HDC ScreenCreateDC()
{
    auto pView = std::make_shared<SCREENVIEW>();
    RECT rcScreen{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        rcScreen = WndScreenRect();
        ScreenCollectLocked(*pView, rcScreen);
    }
    rcScreen.right = std::max<LONG>(rcScreen.right, 1);
    rcScreen.bottom = std::max<LONG>(rcScreen.bottom, 1);
    GDI_LOCK;
    auto p = std::make_unique<DCOBJ>();
    p->dckind = DCKIND::Display;
    p->rgnVisible = RgnFromRect(rcScreen);
    p->pScreen = std::move(pView);
    GdiInitState(p->st);
    return static_cast<HDC>(GdiInsert(std::move(p)));
}

bool ScreenSurfBegin(DCOBJ& dc)
{
    if (dc.surfOwned == nullptr) {
        const RECT b = dc.rgnVisible.Bounds();
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max<LONG>(b.right, 1),
                                                           std::max<LONG>(b.bottom, 1));
        if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surf);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        dc.surfOwned = surf;
    }
    if (dc.pScreen == nullptr)
        return true;
    cairo_surface_flush(dc.surfOwned);
    for (const SCREENPART& part : dc.pScreen->parts) {
        cairo_surface_flush(part.pSurface);
        for (const RECT& rc : part.rgn.rects)
            ScreenCopy(dc.surfOwned, part, rc, /*bToWindow=*/false);
    }
    cairo_surface_mark_dirty(dc.surfOwned);
    return true;
}

void ScreenSurfEnd(SCREENVIEW& view, cairo_surface_t* pScreen, const RECT& rcChanged)
{
    cairo_surface_flush(pScreen);
    const REGION rgnChanged = RgnFromRect(rcChanged);
    for (SCREENPART& part : view.parts) {
        const REGION rgn = RgnCombine(part.rgn, rgnChanged, RGNOP::And);
        if (rgn.IsEmpty())
            continue;
        cairo_surface_flush(part.pSurface);
        for (const RECT& rc : rgn.rects)
            ScreenCopy(pScreen, part, rc, /*bToWindow=*/true);
        RECT b = rgn.Bounds();
        OffsetRect(&b, -part.ptOrigin.x, -part.ptOrigin.y);
        cairo_surface_mark_dirty_rectangle(part.pSurface, b.left, b.top, b.right - b.left, b.bottom - b.top);
        part.rcTouched = ScreenUnion(part.rcTouched, b);
    }
}

bool ScreenIsDC(HDC hdc)
{
    GDI_LOCK;
    const DCOBJ* p = GdiDc(hdc);
    return p != nullptr && p->pScreen != nullptr;
}

std::vector<std::pair<HWND, RECT>> ScreenTakeTouched(HDC hdc)
{
    std::vector<std::pair<HWND, RECT>> out;
    GDI_LOCK;
    DCOBJ* p = GdiDc(hdc);
    if (p == nullptr || p->pScreen == nullptr)
        return out;
    for (SCREENPART& part : p->pScreen->parts) {
        if (part.rcTouched.right <= part.rcTouched.left || part.rcTouched.bottom <= part.rcTouched.top)
            continue;
        out.emplace_back(part.hWnd, part.rcTouched);
        part.rcTouched = RECT{};
    }
    return out;
}

void ScreenTellTouched(const std::vector<std::pair<HWND, RECT>>& touched)
{
    for (const auto& [hWnd, rc] : touched)
        WndSurfaceChanged(hWnd, rc);
}
