// wndpaint.cpp: update regions and WM_PAINT, BeginPaint and EndPaint, the window DCs and
// what they may touch, scrolling, and the images of top-level windows.
#include "platform/win/caret.h"
#include "platform/win/msgqueue.h"
#include "platform/win/rect.h"
#include "platform/win/screendc.h"
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/wndpaint.h"
#include "platform/win/wndsurface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>

WNDSURFACE::~WNDSURFACE()
{
    if (pSurface != nullptr)
        cairo_surface_destroy(pSurface);
}

namespace {

struct SURFLISTENERS {
    std::mutex lock;
    std::map<int, std::function<void(HWND, const RECT&)>> fns;
    int nNext = 1;
};

SURFLISTENERS& Listeners()
{
    static auto* s_p = new SURFLISTENERS;
    return *s_p;
}

RECT WndClientRectLocked(const WNDOBJ& w)
{
    return RECT{0, 0, std::max<LONG>(0, w.rcClient.right - w.rcClient.left),
                std::max<LONG>(0, w.rcClient.bottom - w.rcClient.top)};
}

}  // namespace

// ---- Images ----

cairo_surface_t* WndSurfaceLocked(WNDOBJ& w)
{
    if (!WndIsTopLevelLocked(w) && w.hWnd != Wm().hDesktop)
        return nullptr;
    const int cx = std::max(1, static_cast<int>(w.rcWindow.right - w.rcWindow.left));
    const int cy = std::max(1, static_cast<int>(w.rcWindow.bottom - w.rcWindow.top));
    if (w.pSurface != nullptr && (w.pSurface->cx != cx || w.pSurface->cy != cy))
        w.pSurface.reset();
    if (w.pSurface == nullptr) {
        auto p = std::make_unique<WNDSURFACE>();
        p->pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
        if (cairo_surface_status(p->pSurface) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        p->cx = cx;
        p->cy = cy;
        w.pSurface = std::move(p);
    }
    return w.pSurface->pSurface;
}

void WndDropSurfaceLocked(WNDOBJ& w)
{
    w.pSurface.reset();
}

cairo_surface_t* WndGetSurface(HWND hWndTop)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWndTop);
    if (p == nullptr)
        return nullptr;
    return WndSurfaceLocked(*p);
}

int WndAddSurfaceListener(std::function<void(HWND)> fn)
{
    return WndAddSurfaceRectListener([fn = std::move(fn)](HWND hTop, const RECT&) { fn(hTop); });
}

int WndAddSurfaceRectListener(std::function<void(HWND, const RECT&)> fn)
{
    SURFLISTENERS& l = Listeners();
    std::lock_guard<std::mutex> guard(l.lock);
    const int n = l.nNext++;
    l.fns.emplace(n, std::move(fn));
    return n;
}

void WndRemoveSurfaceListener(int nId)
{
    SURFLISTENERS& l = Listeners();
    std::lock_guard<std::mutex> guard(l.lock);
    l.fns.erase(nId);
}

void WndSurfaceChanged(HWND hTop)
{
    WndSurfaceChanged(hTop, RECT{0, 0, 0x3FFFFFFF, 0x3FFFFFFF});   // all of it
}

void WndSurfaceChanged(HWND hTop, const RECT& rcChanged)
{
    if (IsRectEmpty(&rcChanged))
        return;
    std::vector<std::function<void(HWND, const RECT&)>> fns;
    {
        SURFLISTENERS& l = Listeners();
        std::lock_guard<std::mutex> guard(l.lock);
        for (auto& [n, fn] : l.fns)
            fns.push_back(fn);
    }
    for (auto& fn : fns)
        fn(hTop, rcChanged);
}

// ---- What a DC may touch ----

REGION WndVisibleRegionLocked(const WNDOBJ& w, bool bWindowDC, bool bClipChildren, bool bClipSiblings)
{
    WNDMGR& m = Wm();
    if (!WndIsVisibleLocked(w))
        return REGION{};
    const WNDOBJ* pTop = WndFromHandleLocked(WndTopLevelLocked(w.hWnd));
    if (pTop == nullptr)
        return REGION{};
    const POINT oTop = w.hWnd == m.hDesktop ? POINT{0, 0} : WndWindowOriginLocked(*pTop);
    const auto toSurface = [&oTop](RECT rc, POINT o) {
        OffsetRect(&rc, o.x - oTop.x, o.y - oTop.y);
        return rc;
    };
    // Start from the window's own rectangle, then cut it down to each ancestor's client area.
    const POINT oSelf = bWindowDC ? WndWindowOriginLocked(w) : WndClientOriginLocked(w);
    const RECT rcSelf = bWindowDC ? RECT{0, 0, w.rcWindow.right - w.rcWindow.left, w.rcWindow.bottom - w.rcWindow.top}
                                  : WndClientRectLocked(w);
    REGION rgn = RgnFromRect(toSurface(rcSelf, oSelf));
    const WNDOBJ* pChild = &w;
    const WNDOBJ* pAnc = WndFromHandleLocked(w.hParent);
    const bool bSelfClipSiblings = bClipSiblings || (w.dwStyle & WS_CLIPSIBLINGS) != 0;
    while (pAnc != nullptr && pAnc->hWnd != m.hDesktop) {
        rgn = RgnCombine(rgn, RgnFromRect(toSurface(WndClientRectLocked(*pAnc), WndClientOriginLocked(*pAnc))), RGNOP::And);
        // Siblings above a window that clips its siblings hide part of it.
        const bool bClip = pChild == &w ? bSelfClipSiblings : (pChild->dwStyle & WS_CLIPSIBLINGS) != 0;
        if (bClip) {
            const POINT oAnc = WndClientOriginLocked(*pAnc);
            for (HWND h : pAnc->children) {
                if (h == pChild->hWnd)
                    break;
                const WNDOBJ* s = WndFromHandleLocked(h);
                if ((s->dwStyle & WS_VISIBLE) == 0)
                    continue;
                rgn = RgnCombine(rgn, RgnFromRect(toSurface(s->rcWindow, oAnc)), RGNOP::Diff);
            }
        }
        pChild = pAnc;
        pAnc = WndFromHandleLocked(pAnc->hParent);
    }
    if (bClipChildren || (w.dwStyle & WS_CLIPCHILDREN) != 0) {
        const POINT oCli = WndClientOriginLocked(w);
        const RECT rcOwnClient = WndClientRectLocked(w);
        for (HWND h : w.children) {
            const WNDOBJ* c = WndFromHandleLocked(h);
            if ((c->dwStyle & WS_VISIBLE) == 0)
                continue;
            // A child shows only inside this window's client area: a child reaching past it (a
            // maximised MDI child's frame lies outside its client's) hides none of the border,
            // edge or scroll bars around it, which a window DC draws.
            RECT rcShown{};
            if (IntersectRect(&rcShown, &c->rcWindow, &rcOwnClient))
                rgn = RgnCombine(rgn, RgnFromRect(toSurface(rcShown, oCli)), RGNOP::Diff);
        }
    }
    return rgn;
}

// The origin of a DC of this window in its top-level window's image.
POINT WndDCOriginLocked(const WNDOBJ& w, bool bWindowDC)
{
    if (w.hWnd == Wm().hDesktop)
        return POINT{0, 0};
    const WNDOBJ* pTop = WndFromHandleLocked(WndTopLevelLocked(w.hWnd));
    const POINT oTop = WndWindowOriginLocked(*pTop);
    const POINT o = bWindowDC ? WndWindowOriginLocked(w) : WndClientOriginLocked(w);
    return POINT{o.x - oTop.x, o.y - oTop.y};
}

// ---- Update regions ----

bool WndNeedsPaintLocked(const WNDOBJ& w)
{
    return !w.rgnUpdate.IsEmpty() || w.bInternalPaint || w.bNcPaint;
}

bool WndDrawsOwnFrameLocked(const WNDOBJ& w)
{
    return (w.dwStyle & WS_CHILD) != 0 && ((w.dwStyle & WS_CAPTION) == WS_CAPTION || (w.dwStyle & WS_THICKFRAME) != 0);
}

bool WndHasChildNonClientLocked(const WNDOBJ& w)
{
    if ((w.dwStyle & WS_CHILD) == 0)
        return false;
    if (WndDrawsOwnFrameLocked(w))
        return true;
    // A border, an edge or scroll bars take room around the client area, and only the
    // window's WM_NCPAINT draws them: nothing else paints there, not even the parent, whose
    // paint stops at the child's window rectangle.
    return (w.dwStyle & (WS_BORDER | WS_DLGFRAME | WS_HSCROLL | WS_VSCROLL)) != 0 ||
           (w.dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) != 0;
}

void WndOweNcPaintLocked(WNDOBJ& w)
{
    if (WndHasChildNonClientLocked(w) && (w.dwStyle & WS_VISIBLE) != 0)
        w.bNcPaint = true;
}

void WndSendOwedNcPaint(HWND hWnd)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || !p->bNcPaint)
            return;
        p->bNcPaint = false;
    }
    SendMessageA(hWnd, WM_NCPAINT, 1, 0);
}

void WndInvalidateLocked(WNDOBJ& w, const REGION& rgnIn, UINT uFlags)
{
    if ((w.dwStyle & WS_VISIBLE) == 0 && (uFlags & RDW_INVALIDATE) != 0)
        return;   // a hidden window is painted whole when it shows
    const REGION rgn = RgnCombine(rgnIn, RgnFromRect(WndClientRectLocked(w)), RGNOP::And);
    if ((uFlags & RDW_INVALIDATE) != 0 && !rgn.IsEmpty()) {
        w.rgnUpdate = RgnCombine(w.rgnUpdate, rgn, RGNOP::Or);
        if ((uFlags & RDW_ERASE) != 0)
            w.bErase = true;
    }
    if ((uFlags & RDW_VALIDATE) != 0) {
        w.rgnUpdate = RgnCombine(w.rgnUpdate, rgn, RGNOP::Diff);
        if (w.rgnUpdate.IsEmpty() || (uFlags & RDW_NOERASE) != 0)
            w.bErase = false;
    }
    if ((uFlags & RDW_INTERNALPAINT) != 0)
        w.bInternalPaint = true;
    if ((uFlags & RDW_FRAME) != 0 && (uFlags & RDW_INVALIDATE) != 0)
        WndOweNcPaintLocked(w);
    if ((uFlags & RDW_NOINTERNALPAINT) != 0)
        w.bInternalPaint = false;
    // Children share the change unless the parent clips them out (or the caller says).
    const bool bChildren = (uFlags & RDW_ALLCHILDREN) != 0 ||
                           ((uFlags & RDW_NOCHILDREN) == 0 && (w.dwStyle & WS_CLIPCHILDREN) == 0);
    if (bChildren) {
        for (HWND h : w.children) {
            WNDOBJ* c = WndFromHandleLocked(h);
            if ((c->dwStyle & WS_VISIBLE) == 0)
                continue;
            REGION part = RgnCombine(rgnIn, RgnFromRect(c->rcWindow), RGNOP::And);
            if (part.IsEmpty())
                continue;
            // A frame of its own is drawn again with any part of the child; a border, edge or
            // scroll bar when the part covers some of them.
            if ((uFlags & RDW_INVALIDATE) != 0 &&
                (WndDrawsOwnFrameLocked(*c) || !RgnCombine(part, RgnFromRect(c->rcClient), RGNOP::Diff).IsEmpty()))
                WndOweNcPaintLocked(*c);
            part.Offset(-c->rcClient.left, -c->rcClient.top);
            WndInvalidateLocked(*c, part, uFlags & ~RDW_INTERNALPAINT);
        }
    }
    WndNotifyLocked();
}

namespace {

// Sends WM_PAINT at once to the window and, when asked, its children that need painting.
void WndUpdateNow(HWND hWnd, bool bChildren)
{
    std::vector<HWND> hs{hWnd};
    if (bChildren) {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WndCollectLocked(hWnd, hs);
    }
    for (HWND h : hs) {
        bool bNeeds = false;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(h);
            bNeeds = p != nullptr && WndIsVisibleLocked(*p) && WndNeedsPaintLocked(*p);
        }
        if (!bNeeds)
            continue;
        WndSendOwedNcPaint(h);
        SendMessageA(h, WM_PAINT, 0, 0);
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (WNDOBJ* p = WndFromHandleLocked(h))
            p->bInternalPaint = false;
    }
}

BOOL WndRedraw(HWND hWnd, const RECT* prc, const REGION* pRgn, UINT uFlags)
{
    std::vector<HWND> targets;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // No window means every top-level window.
        if (hWnd == nullptr || hWnd == Wm().hDesktop) {
            for (HWND h : WndDesktopLocked()->children)
                targets.push_back(h);
        } else {
            if (WndFromHandleLocked(hWnd) == nullptr) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            targets.push_back(hWnd);
        }
        for (HWND h : targets) {
            WNDOBJ* p = WndFromHandleLocked(h);
            REGION rgn;
            if (pRgn != nullptr && h == hWnd)
                rgn = *pRgn;
            else if (prc != nullptr && h == hWnd)
                rgn = RgnFromRect(*prc);
            else
                rgn = RgnFromRect(WndClientRectLocked(*p));
            WndInvalidateLocked(*p, rgn, uFlags);
        }
    }
    WndWakeOthers();
    if ((uFlags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
        for (HWND h : targets)
            WndUpdateNow(h, (uFlags & RDW_NOCHILDREN) == 0);
    return TRUE;
}

}  // namespace

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    return WndRedraw(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    if (hRgn == nullptr)
        return InvalidateRect(hWnd, nullptr, bErase);
    REGION rgn;
    if (!WndRegionFromHrgn(hRgn, &rgn)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return WndRedraw(hWnd, nullptr, &rgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

// Validating takes the area out of this window's own update region only: a child still paints
// what it owes, whether or not the parent clips its children.
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect)
{
    return WndRedraw(hWnd, lpRect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL WINAPI ValidateRgn(HWND hWnd, HRGN hRgn)
{
    if (hRgn == nullptr)
        return ValidateRect(hWnd, nullptr);
    REGION rgn;
    if (!WndRegionFromHrgn(hRgn, &rgn)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return WndRedraw(hWnd, nullptr, &rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    if (hrgnUpdate != nullptr) {
        REGION rgn;
        if (!WndRegionFromHrgn(hrgnUpdate, &rgn)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return WndRedraw(hWnd, nullptr, &rgn, flags);
    }
    return WndRedraw(hWnd, lprcUpdate, nullptr, flags);
}

BOOL WINAPI UpdateWindow(HWND hWnd)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    WndUpdateNow(hWnd, true);
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    RECT rc{};
    bool bEraseNow = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        rc = p->rgnUpdate.Bounds();
        bEraseNow = bErase && p->bErase && !p->rgnUpdate.IsEmpty();
    }
    if (bEraseNow)
        WndEraseNow(hWnd);
    if (lpRect != nullptr)
        *lpRect = rc;
    return IsRectEmpty(&rc) ? FALSE : TRUE;
}

int WINAPI GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    REGION rgn;
    bool bEraseNow = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return ERROR;
        }
        rgn = p->rgnUpdate;
        bEraseNow = bErase && p->bErase && !p->rgnUpdate.IsEmpty();
    }
    if (bEraseNow)
        WndEraseNow(hWnd);
    if (!WndSetHrgn(hRgn, rgn))
        return ERROR;
    return rgn.IsEmpty() ? NULLREGION : (rgn.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// ---- Painting ----

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    if (lpPaint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A frame still owed is drawn first, however the WM_PAINT arrived.
    WndSendOwedNcPaint(hWnd);
    *lpPaint = PAINTSTRUCT{};
    bool bErase = false;
    HDC hdc = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The update region becomes the DC's clip, and the window is valid from here on.
        const REGION rgnUpdate = p->rgnUpdate;
        bErase = p->bErase;
        p->rgnUpdate = REGION{};
        p->bErase = false;
        p->bInternalPaint = false;
        lpPaint->rcPaint = rgnUpdate.Bounds();
        REGION rgnClip = rgnUpdate;
        const POINT o = WndDCOriginLocked(*p, false);
        rgnClip.Offset(o.x, o.y);
        rgnClip = RgnCombine(rgnClip, WndVisibleRegionLocked(*p, false, false, false), RGNOP::And);
        hdc = WndMakeDCLocked(*p, false, &rgnClip);
        WndNotifyLocked();
    }
    // A caret in the window comes off the screen for the paint, so the painter never draws
    // over inverted pixels; EndPaint puts it back.
    CaretBeginPaint(hWnd);
    lpPaint->hdc = hdc;
    // WM_ERASEBKGND answers whether the background was erased; fErase tells the painter
    // whether it still has to.
    lpPaint->fErase = FALSE;
    if (bErase)
        lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0 ? TRUE : FALSE;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (lpPaint == nullptr)
        return FALSE;
    if (lpPaint->hdc != nullptr)
        ReleaseDC(hWnd, lpPaint->hdc);
    CaretEndPaint(hWnd);
    return TRUE;
}

// Erases the update region at once (GetUpdateRect with bErase).
void WndEraseNow(HWND hWnd)
{
    HDC hdc = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return;
        REGION rgnClip = p->rgnUpdate;
        const POINT o = WndDCOriginLocked(*p, false);
        rgnClip.Offset(o.x, o.y);
        rgnClip = RgnCombine(rgnClip, WndVisibleRegionLocked(*p, false, false, false), RGNOP::And);
        p->bErase = false;
        hdc = WndMakeDCLocked(*p, false, &rgnClip);
    }
    SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (hdc != nullptr)
        ReleaseDC(hWnd, hdc);
}

HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    if (hWnd == nullptr) {
        // The screen: drawing lands in the windows the user sees (screendc.cpp).
        HDC hdc = ScreenCreateDC();
        if (hdc != nullptr && hrgnClip != nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0)
            ExtSelectClipRgn(hdc, hrgnClip, (flags & DCX_INTERSECTRGN) != 0 ? RGN_AND : RGN_DIFF);
        return hdc;
    }
    REGION rgnExtra;
    const bool bExtra = hrgnClip != nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0;
    if (bExtra && !WndRegionFromHrgn(hrgnClip, &rgnExtra)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = hWnd == nullptr ? WndDesktopLocked() : WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const bool bWindowDC = (flags & DCX_WINDOW) != 0;
    REGION rgnVis = WndVisibleRegionLocked(*p, bWindowDC, (flags & DCX_CLIPCHILDREN) != 0, (flags & DCX_CLIPSIBLINGS) != 0);
    const POINT o = WndDCOriginLocked(*p, bWindowDC);
    if (bExtra) {
        // The region is given in the DC's own coordinates.
        rgnExtra.Offset(o.x, o.y);
        rgnVis = RgnCombine(rgnVis, rgnExtra, (flags & DCX_INTERSECTRGN) != 0 ? RGNOP::And : RGNOP::Diff);
    }
    REGION rgnUpdate = p->rgnUpdate;
    rgnUpdate.Offset(o.x, o.y);
    if ((flags & DCX_INTERSECTUPDATE) != 0)
        rgnVis = RgnCombine(rgnVis, rgnUpdate, RGNOP::And);
    if ((flags & DCX_EXCLUDEUPDATE) != 0)
        rgnVis = RgnCombine(rgnVis, rgnUpdate, RGNOP::Diff);
    if ((flags & DCX_VALIDATE) != 0 && (flags & DCX_INTERSECTUPDATE) != 0) {
        p->rgnUpdate = REGION{};
        p->bErase = false;
    }
    return WndMakeDCLocked(*p, bWindowDC, &rgnVis);
}

HDC WINAPI GetDC(HWND hWnd)
{
    return GetDCEx(hWnd, nullptr, 0);
}

HDC WINAPI GetWindowDC(HWND hWnd)
{
    return GetDCEx(hWnd, nullptr, DCX_WINDOW);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC)
{
    HWND hOwner = nullptr;
    RECT rcTouched{};
    if (!WndFreeDC(hDC, &hOwner, &rcTouched))
        return ScreenIsDC(hDC) && DeleteDC(hDC) ? 1 : 0;
    HWND hTop = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        hTop = hOwner == nullptr ? Wm().hDesktop : WndTopLevelLocked(hOwner);
    }
    if (hTop != nullptr)
        WndSurfaceChanged(hTop, rcTouched);
    return 1;
}

BOOL WINAPI LockWindowUpdate(HWND hWndLock)
{
    // Nothing else draws on these windows' images, so there is nothing to hold back.
    return hWndLock == nullptr || IsWindow(hWndLock);
}

// ---- Scrolling ----

namespace {

// Moves the pixels of area (surface coordinates) by (dx, dy) within the top-level image,
// writing only inside rgnDest. Pixels whose source lies outside rgnSource are not copied.
void WndMovePixelsLocked(cairo_surface_t* pSurf, const REGION& rgnSource, const REGION& rgnDest, int dx, int dy)
{
    if (pSurf == nullptr || (dx == 0 && dy == 0))
        return;
    REGION rgnShifted = rgnSource;
    rgnShifted.Offset(dx, dy);
    const REGION rgnCopy = RgnCombine(rgnDest, rgnShifted, RGNOP::And);
    if (rgnCopy.IsEmpty())
        return;
    cairo_surface_flush(pSurf);
    unsigned char* pData = cairo_image_surface_get_data(pSurf);
    const int nStride = cairo_image_surface_get_stride(pSurf);
    const int cx = cairo_image_surface_get_width(pSurf);
    const int cy = cairo_image_surface_get_height(pSurf);
    if (pData == nullptr)
        return;
    // Read everything from a copy first: destination rectangles may overlap sources.
    const std::vector<unsigned char> copy(pData, pData + static_cast<size_t>(nStride) * cy);
    for (const RECT& r : rgnCopy.rects) {
        const int x0 = std::max<int>(r.left, std::max(0, dx));
        const int x1 = std::min<int>(r.right, std::min(cx, cx + dx));
        if (x1 <= x0)
            continue;
        for (int y = std::max<int>(r.top, std::max(0, dy)); y < std::min<int>(r.bottom, std::min(cy, cy + dy)); ++y) {
            std::memcpy(pData + static_cast<size_t>(y) * nStride + static_cast<size_t>(x0) * 4,
                        copy.data() + static_cast<size_t>(y - dy) * nStride + static_cast<size_t>(x0 - dx) * 4,
                        static_cast<size_t>(x1 - x0) * 4);
        }
    }
    cairo_surface_mark_dirty(pSurf);
}

// Scrolls part of a window's client area; answers the uncovered part (client coordinates).
REGION WndScrollLocked(WNDOBJ& w, int dx, int dy, const RECT* prcScroll, const RECT* prcClip)
{
    const RECT rcClient = WndClientRectLocked(w);
    RECT rcScroll = rcClient;
    if (prcScroll != nullptr)
        IntersectRect(&rcScroll, prcScroll, &rcClient);
    RECT rcClip = rcClient;
    if (prcClip != nullptr)
        IntersectRect(&rcClip, prcClip, &rcClient);
    const REGION rgnSrc = RgnFromRect(rcScroll);
    REGION rgnDst = rgnSrc;
    rgnDst.Offset(dx, dy);
    rgnDst = RgnCombine(rgnDst, RgnFromRect(rcClip), RGNOP::And);
    // What the scroll leaves behind inside the clip must be painted again.
    const REGION rgnUncovered = RgnCombine(RgnCombine(rgnSrc, RgnFromRect(rcClip), RGNOP::And), rgnDst, RGNOP::Diff);
    // Move the pixels that are seen, from where they are seen.
    WNDOBJ* pTop = WndFromHandleLocked(WndTopLevelLocked(w.hWnd));
    if (pTop != nullptr && WndIsVisibleLocked(w)) {
        const POINT o = WndDCOriginLocked(w, false);
        const REGION rgnVis = WndVisibleRegionLocked(w, false, false, false);
        REGION rgnSrcS = RgnCombine(rgnSrc, RgnFromRect(rcClient), RGNOP::And);
        rgnSrcS.Offset(o.x, o.y);
        rgnSrcS = RgnCombine(rgnSrcS, rgnVis, RGNOP::And);
        REGION rgnDstS = rgnDst;
        rgnDstS.Offset(o.x, o.y);
        rgnDstS = RgnCombine(rgnDstS, rgnVis, RGNOP::And);
        WndMovePixelsLocked(WndSurfaceLocked(*pTop), rgnSrcS, rgnDstS, dx, dy);
    }
    // The part of the update region inside the scrolled area moves with the pixels.
    const REGION rgnUpdIn = RgnCombine(w.rgnUpdate, rgnSrc, RGNOP::And);
    if (!rgnUpdIn.IsEmpty()) {
        REGION moved = rgnUpdIn;
        moved.Offset(dx, dy);
        moved = RgnCombine(moved, RgnFromRect(rcClip), RGNOP::And);
        w.rgnUpdate = RgnCombine(RgnCombine(w.rgnUpdate, rgnUpdIn, RGNOP::Diff), moved, RGNOP::Or);
    }
    return rgnUncovered;
}

int WndRegionKind(const REGION& rgn)
{
    return rgn.IsEmpty() ? NULLREGION : (rgn.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

}  // namespace

int WINAPI ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                          LPRECT prcUpdate, UINT flags)
{
    REGION rgnUncovered;
    HWND hTop = nullptr;
    RECT rcMoved{};        // the pixels the scroll may have moved, in the top-level image
    std::vector<HWND> moveChildren;
    // A caret in the window comes off the screen for the move and goes back after it: moved
    // with the pixels, its inverted image would stay behind where the caret no longer is.
    CaretBeginPaint(hWnd);
    struct CARETBACK {
        HWND h;
        ~CARETBACK() { CaretEndPaint(h); }
    } caretBack{hWnd};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return ERROR;
        }
        rgnUncovered = WndScrollLocked(*p, dx, dy, prcScroll, prcClip);
        hTop = WndTopLevelLocked(hWnd);
        rcMoved = WndVisibleRegionLocked(*p, false, false, false).Bounds();
        if ((flags & SW_INVALIDATE) != 0)
            WndInvalidateLocked(*p, rgnUncovered, RDW_INVALIDATE | ((flags & SW_ERASE) != 0 ? RDW_ERASE : 0));
        if ((flags & SW_SCROLLCHILDREN) != 0) {
            for (HWND h : p->children) {
                const WNDOBJ* c = WndFromHandleLocked(h);
                if (prcScroll == nullptr || RgnFromRect(*prcScroll).Intersects(c->rcWindow))
                    moveChildren.push_back(h);
            }
        }
        WndNotifyLocked();
    }
    WndWakeOthers();
    for (HWND h : moveChildren) {
        RECT rc{};
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* c = WndFromHandleLocked(h);
            if (c == nullptr)
                continue;
            rc = c->rcWindow;
        }
        SetWindowPos(h, nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (hrgnUpdate != nullptr)
        WndSetHrgn(hrgnUpdate, rgnUncovered);
    if (prcUpdate != nullptr)
        *prcUpdate = rgnUncovered.Bounds();
    if (hTop != nullptr)
        WndSurfaceChanged(hTop, rcMoved);
    return WndRegionKind(rgnUncovered);
}

BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    // Without a rectangle the children move with the client area.
    const UINT uFlags = SW_INVALIDATE | SW_ERASE | (lpRect == nullptr ? SW_SCROLLCHILDREN : 0);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, uFlags) != ERROR;
}

BOOL WINAPI ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
                     LPRECT lprcUpdate)
{
    HWND hWnd = WndFromDC(hDC);
    REGION rgnUncovered;
    HWND hTop = nullptr;
    RECT rcMoved{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        rcMoved = WndVisibleRegionLocked(*p, false, false, false).Bounds();
        // Only the pixels move; the update region is the caller's business.
        const REGION rgnSaved = p->rgnUpdate;
        rgnUncovered = WndScrollLocked(*p, dx, dy, lprcScroll, lprcClip);
        p->rgnUpdate = rgnSaved;
        hTop = WndTopLevelLocked(hWnd);
    }
    if (hrgnUpdate != nullptr)
        WndSetHrgn(hrgnUpdate, rgnUncovered);
    if (lprcUpdate != nullptr)
        *lprcUpdate = rgnUncovered.Bounds();
    if (hTop != nullptr)
        WndSurfaceChanged(hTop, rcMoved);
    return TRUE;
}
