// presentwnd.cpp: the desktop windows that mirror the top-level windows (made, shown, hidden,
// moved, resized, renamed, minimised, maximised, raised and destroyed as the program's window
// is), the copying of changed pixels from the images to them, and the pointer's shape.
#include "platform/win/caret.h"
#include "platform/win/cursor.h"
#include "platform/win/imm.h"
#include "platform/win/present/internal.h"
#include "platform/win/rect.h"
#include "platform/win/wndsurface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace {

// What the presenter needs of one top-level window, read through the window system's calls.
struct TOPINFO {
    HWND hWnd = nullptr;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    RECT rcWindow{};
    HWND hOwner = nullptr;
    bool bVisible = false;
    bool bIconic = false;
    bool bZoomed = false;
    std::string strTitle;
};

BOOL CALLBACK PresCollect(HWND hWnd, LPARAM lParam)
{
    auto* pList = reinterpret_cast<std::vector<TOPINFO>*>(lParam);
    TOPINFO t;
    t.hWnd = hWnd;
    t.dwStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    t.dwExStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE));
    GetWindowRect(hWnd, &t.rcWindow);
    t.hOwner = GetWindow(hWnd, GW_OWNER);
    t.bVisible = IsWindowVisible(hWnd) != FALSE;
    t.bIconic = IsIconic(hWnd) != FALSE;
    t.bZoomed = IsZoomed(hWnd) != FALSE;
    const int cch = GetWindowTextLengthA(hWnd);
    if (cch > 0) {
        t.strTitle.resize(static_cast<size_t>(cch) + 1);
        t.strTitle.resize(static_cast<size_t>(std::max(0, GetWindowTextA(hWnd, t.strTitle.data(), cch + 1))));
    }
    pList->push_back(std::move(t));
    return TRUE;
}

bool PresIsDecorated(DWORD dwStyle)
{
    return (dwStyle & WS_CAPTION) == WS_CAPTION;
}

// The edges the desktop draws for a window with a caption: its frame and caption, not the
// menu bar, which stays part of what we show.
RECT PresInsets(DWORD dwStyle, DWORD dwExStyle)
{
    if (!PresIsDecorated(dwStyle))
        return RECT{};
    RECT rc{0, 0, 0, 0};
    AdjustWindowRectEx(&rc, dwStyle, /*bMenu=*/FALSE, dwExStyle);
    return RECT{-rc.left, -rc.top, rc.right, rc.bottom};
}

// The part of the window rectangle shown on the desktop, in screen coordinates.
RECT PresShownRect(const RECT& rcWindow, const RECT& rcInset)
{
    RECT rc{rcWindow.left + rcInset.left, rcWindow.top + rcInset.top, rcWindow.right - rcInset.right,
            rcWindow.bottom - rcInset.bottom};
    rc.right = std::max(rc.right, rc.left + 1);
    rc.bottom = std::max(rc.bottom, rc.top + 1);
    return rc;
}

int PresShowStateOf(const TOPINFO& t)
{
    return t.bIconic ? 1 : t.bZoomed ? 2 : 0;
}

bool PresMakeWindow(PRESENTER& p, const TOPINFO& t)
{
    PRESWND w;
    w.hWnd = t.hWnd;
    w.bDecorated = PresIsDecorated(t.dwStyle);
    w.bPopup = !w.bDecorated && (t.hOwner != nullptr || (t.dwExStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0);
    w.rcInset = PresInsets(t.dwStyle, t.dwExStyle);
    w.hOwner = t.hOwner;
    w.strTitle = t.strTitle;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!w.bDecorated)
        flags |= SDL_WINDOW_BORDERLESS;
    if (w.bDecorated && (t.dwStyle & WS_THICKFRAME) != 0)
        flags |= SDL_WINDOW_RESIZABLE;
    // Menus, tips and drop-down lists stay above their owner and never take the focus.
    if (w.bPopup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    w.bTopmost = (t.dwExStyle & WS_EX_TOPMOST) != 0;
    if (w.bTopmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if ((t.dwExStyle & WS_EX_TOOLWINDOW) != 0)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    const RECT rc = PresShownRect(t.rcWindow, w.rcInset);
    w.pWin = SDL_CreateWindow(t.strTitle.c_str(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, flags);
    if (w.pWin == nullptr)
        return false;
    w.idWin = SDL_GetWindowID(w.pWin);
    w.rcShown = rc;
    w.rcProg = rc;
    w.nProgState = w.nShowState = 0;
    auto itOwner = p.wnds.find(t.hOwner);
    if (w.bDecorated && itOwner != p.wnds.end())
        SDL_SetWindowModalFor(w.pWin, itOwner->second.pWin);
    p.wnds.emplace(t.hWnd, w);
    // The image may have been painted before the window was seen: take all of it.
    PresOnSurfaceChanged(t.hWnd, RECT{0, 0, 0x3FFFFFFF, 0x3FFFFFFF});
    return true;
}

// The desktop's keyboard goes to the active window (not a pop-up's).
void PresGiveBackKeyboard(PRESENTER& p)
{
    auto itActive = p.wnds.find(GetActiveWindow());
    if (itActive != p.wnds.end() && itActive->second.bVisible && !itActive->second.bPopup)
        SDL_SetWindowInputFocus(itActive->second.pWin);
}

void PresDropWindow(PRESENTER& p, HWND hWnd)
{
    auto it = p.wnds.find(hWnd);
    if (it == p.wnds.end())
        return;
    // A menu's window that goes gives the keyboard back to the active window first: without a
    // window manager the desktop's focus would otherwise be nobody's and the next keys lost.
    // Keys the desktop sent to the menu's window before that are taken in now: SDL drops the
    // events of a window it no longer knows (a second Escape typed quickly after the first,
    // which closes the menu's window, would be lost).
    if (it->second.bPopup) {
        PresGiveBackKeyboard(p);
        PresDesktopRoundTrip(it->second.pWin);
        PresTakeEvents(p);
    }
    SDL_DestroyWindow(it->second.pWin);
    p.wnds.erase(it);
    std::lock_guard<std::mutex> guard(p.lockStage);
    p.stages.erase(hWnd);
}

// Brings one desktop window in line with its program window.
void PresSyncOne(PRESENTER& p, PRESWND& w, const TOPINFO& t)
{
    if (t.strTitle != w.strTitle) {
        w.strTitle = t.strTitle;
        SDL_SetWindowTitle(w.pWin, w.strTitle.c_str());
    }
    const int nState = PresShowStateOf(t);
    if (t.bVisible && !w.bVisible) {
        SDL_ShowWindow(w.pWin);
        w.bVisible = true;
        w.bNeedsFull = true;
    } else if (!t.bVisible && w.bVisible) {
        // A pop-up that hides (a combo box's list) gives the keyboard back as one that goes
        // does, before it hides, so that no key falls between.
        if (w.bPopup)
            PresGiveBackKeyboard(p);
        SDL_HideWindow(w.pWin);
        w.bVisible = false;
    }
    // Only a change on the program's side goes out: a change the user made on the desktop
    // reaches the program as a system command first, and must not be undone meanwhile.
    if (nState != w.nProgState) {
        w.nProgState = nState;
        if (nState != w.nShowState) {
            w.nShowState = nState;
            if (nState == 1)
                SDL_MinimizeWindow(w.pWin);
            else if (nState == 2)
                SDL_MaximizeWindow(w.pWin);
            else
                SDL_RestoreWindow(w.pWin);
        }
    }
    // A minimised or maximised window is placed by the desktop; the program follows it.
    const RECT rc = PresShownRect(t.rcWindow, w.rcInset);
    if (EqualRect(&rc, &w.rcProg))
        return;
    w.rcProg = rc;
    if (nState != 0 || w.nShowState != 0)
        return;
    if (rc.left != w.rcShown.left || rc.top != w.rcShown.top)
        SDL_SetWindowPosition(w.pWin, rc.left, rc.top);
    if (rc.right - rc.left != w.rcShown.right - w.rcShown.left || rc.bottom - rc.top != w.rcShown.bottom - w.rcShown.top) {
        SDL_SetWindowSize(w.pWin, rc.right - rc.left, rc.bottom - rc.top);
        w.bNeedsFull = true;
    }
    w.rcShown = rc;
}

SDL_SystemCursor PresSystemCursor(UINT uStdId)
{
    switch (uStdId) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32640:
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// A cursor of the program's resources as a desktop cursor. The desktop's bits: data 1 with mask
// 1 is black, data 0 with mask 1 white, mask 0 leaves the screen (data 1 inverting it).
SDL_Cursor* PresPictureCursor(const PLATCURSORPIC& pic)
{
    if (pic.cx % 8 != 0 || pic.cx <= 0 || pic.cy <= 0)
        return nullptr;
    const size_t cbRow = static_cast<size_t>(pic.cx / 8);
    std::vector<Uint8> data(cbRow * static_cast<size_t>(pic.cy), 0);
    std::vector<Uint8> mask(data.size(), 0);
    for (int y = 0; y < pic.cy; ++y) {
        for (int x = 0; x < pic.cx; ++x) {
            const size_t i = static_cast<size_t>(y * pic.cx + x);
            const bool bShown = pic.mask[i] == 0;
            const bool bData = bShown ? pic.picture[i] == 0 : pic.picture[i] != 0;
            const Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
            const size_t iByte = static_cast<size_t>(y) * cbRow + static_cast<size_t>(x / 8);
            if (bData)
                data[iByte] |= bit;
            if (bShown)
                mask[iByte] |= bit;
        }
    }
    return SDL_CreateCursor(data.data(), mask.data(), pic.cx, pic.cy, pic.xHot, pic.yHot);
}

void PresSyncCursor(PRESENTER& p)
{
    HCURSOR hCursor = GetCursor();
    const bool bShown = hCursor != nullptr && PlatCursorShowCount() >= 0;
    if (bShown != p.bLastCursorShown) {
        p.bLastCursorShown = bShown;
        SDL_ShowCursor(bShown ? SDL_ENABLE : SDL_DISABLE);
    }
    if (hCursor == p.hLastCursor || hCursor == nullptr)
        return;
    p.hLastCursor = hCursor;
    PLATCURSORPIC pic;
    if (PlatCursorPicture(hCursor, pic)) {
        SDL_Cursor*& pPicture = p.pictureCursors[hCursor];
        if (pPicture == nullptr)
            pPicture = PresPictureCursor(pic);
        if (pPicture != nullptr) {
            SDL_SetCursor(pPicture);
            return;
        }
    }
    const SDL_SystemCursor id = PresSystemCursor(PlatCursorStdId(hCursor));
    SDL_Cursor*& pCursor = p.cursors[id];
    if (pCursor == nullptr)
        pCursor = SDL_CreateSystemCursor(id);
    if (pCursor != nullptr)
        SDL_SetCursor(pCursor);
}

// The desktop's input method opens its composition window where the focus window asked for
// it (ImmSetCompositionWindow), otherwise at the caret.
void PresSyncCaret(PRESENTER& p)
{
    HWND hCaret = nullptr;
    RECT rc{};
    const bool bCaret = CaretGetRect(&hCaret, &rc);
    HWND hFocus = GetFocus();
    POINT ptComp{};
    if (hFocus != nullptr && ImmCompositionPoint(hFocus, &ptComp)) {
        // The caret's height when it is in that window, so the list opens below the line.
        const LONG cy = (bCaret && hCaret == hFocus) ? std::max<LONG>(1, rc.bottom - rc.top) : 1;
        hCaret = hFocus;
        rc = RECT{ptComp.x, ptComp.y, ptComp.x + 1, ptComp.y + cy};
    } else if (!bCaret) {
        return;
    }
    POINT pt{rc.left, rc.top};
    ClientToScreen(hCaret, &pt);
    OffsetRect(&rc, pt.x - rc.left, pt.y - rc.top);
    if (EqualRect(&rc, &p.rcLastCaret))
        return;
    auto it = p.wnds.find(GetAncestor(hCaret, GA_ROOT));
    if (it == p.wnds.end())
        return;
    p.rcLastCaret = rc;
    const POINT o = PresOrigin(it->second);
    SDL_Rect r{rc.left - o.x, rc.top - o.y, std::max<int>(1, rc.right - rc.left), std::max<int>(1, rc.bottom - rc.top)};
    SDL_SetTextInputRect(&r);
}

}  // namespace

PRESWND* PresFromSdlId(Uint32 idWin)
{
    for (auto& [h, w] : Pres().wnds)
        if (w.idWin == idWin)
            return &w;
    return nullptr;
}

POINT PresOrigin(const PRESWND& w)
{
    RECT rc{};
    GetWindowRect(w.hWnd, &rc);
    return POINT{rc.left + w.rcInset.left, rc.top + w.rcInset.top};
}

void PresSyncWindows()
{
    PRESENTER& p = Pres();
    std::vector<TOPINFO> tops;
    EnumWindows(PresCollect, reinterpret_cast<LPARAM>(&tops));
    // Gone windows first, so that a handle is never matched to a stale desktop window.
    std::vector<HWND> gone;
    for (auto& [h, w] : p.wnds) {
        const bool bAlive = std::any_of(tops.begin(), tops.end(), [h = h](const TOPINFO& t) { return t.hWnd == h; });
        if (!bAlive)
            gone.push_back(h);
    }
    for (HWND h : gone)
        PresDropWindow(p, h);
    // Owners before the windows they own (EnumWindows gives the topmost first), so that an
    // owned window finds its owner's desktop window when it is made.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const TOPINFO& t = *it;
        auto itW = p.wnds.find(t.hWnd);
        if (itW == p.wnds.end()) {
            if (!t.bVisible || !PresMakeWindow(p, t))
                continue;
            itW = p.wnds.find(t.hWnd);
        }
        PresSyncOne(p, itW->second, t);
    }
    // The window the program activated comes to the front of the desktop and takes its
    // keyboard: without a window manager nobody else gives it back when a dialog that had it
    // goes away.
    HWND hActive = GetActiveWindow();
    if (hActive != p.hLastActive) {
        p.hLastActive = hActive;
        auto it = p.wnds.find(hActive);
        if (it != p.wnds.end() && it->second.bVisible && !it->second.bPopup) {
            SDL_RaiseWindow(it->second.pWin);
            SDL_SetWindowInputFocus(it->second.pWin);
            // Its pop-ups stay above it, and so do the topmost windows: with no window manager
            // the desktop keeps no "above" state of its own, and a message box raised over would
            // be lost behind the window.
            for (auto& [h, w] : p.wnds)
                if (w.bPopup && w.bVisible && w.hOwner == hActive)
                    SDL_RaiseWindow(w.pWin);
            for (auto& [h, w] : p.wnds)
                if (w.bTopmost && w.bVisible && h != hActive)
                    SDL_RaiseWindow(w.pWin);
        }
    }
    PresSyncCursor(p);
    PresSyncCaret(p);
    const bool bCapture = GetCapture() != nullptr;
    if (bCapture != p.bLastCapture) {
        p.bLastCapture = bCapture;
        SDL_CaptureMouse(bCapture ? SDL_TRUE : SDL_FALSE);
    }
}

void PresOnSurfaceChanged(HWND hTop, const RECT& rcChanged)
{
    PRESENTER& p = Pres();
    if (!p.bActive || hTop == GetDesktopWindow())
        return;
    cairo_surface_t* pSurf = WndGetSurface(hTop);
    if (pSurf == nullptr)
        return;
    cairo_surface_flush(pSurf);
    const unsigned char* pData = cairo_image_surface_get_data(pSurf);
    const int nStride = cairo_image_surface_get_stride(pSurf);
    const int cx = cairo_image_surface_get_width(pSurf);
    const int cy = cairo_image_surface_get_height(pSurf);
    if (pData == nullptr || cx <= 0 || cy <= 0)
        return;
    {
        std::lock_guard<std::mutex> guard(p.lockStage);
        PRESSTAGE& st = p.stages[hTop];
        RECT rc = rcChanged;
        if (st.cx != cx || st.cy != cy) {
            st.px.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
            st.cx = cx;
            st.cy = cy;
            rc = RECT{0, 0, cx, cy};
            st.rcDirty = RECT{};
        }
        const RECT rcImage{0, 0, cx, cy};
        IntersectRect(&rc, &rc, &rcImage);
        if (IsRectEmpty(&rc))
            return;
        for (int y = rc.top; y < rc.bottom; ++y)
            std::memcpy(&st.px[static_cast<size_t>(y) * cx + rc.left], pData + static_cast<size_t>(y) * nStride + rc.left * 4,
                        static_cast<size_t>(rc.right - rc.left) * 4);
        UnionRect(&st.rcDirty, &st.rcDirty, &rc);
    }
    // Painting outside the message waits (a caret blink, a drawing through GetDC) still
    // reaches the desktop at the next wait.
    WndAskPresenterPump();
}

void PresCopyPixels()
{
    PRESENTER& p = Pres();
    for (auto& [h, w] : p.wnds) {
        if (!w.bVisible || w.nShowState == 1)
            continue;
        SDL_Surface* pDst = SDL_GetWindowSurface(w.pWin);
        if (pDst == nullptr)
            continue;
        std::lock_guard<std::mutex> guard(p.lockStage);
        auto it = p.stages.find(h);
        if (it == p.stages.end() || it->second.cx == 0)
            continue;
        PRESSTAGE& st = it->second;
        RECT rc = w.bNeedsFull ? RECT{0, 0, st.cx, st.cy} : st.rcDirty;
        // Only the part the desktop window shows, moved to its coordinates.
        const RECT rcShown{w.rcInset.left, w.rcInset.top, st.cx - w.rcInset.right, st.cy - w.rcInset.bottom};
        IntersectRect(&rc, &rc, &rcShown);
        OffsetRect(&rc, -w.rcInset.left, -w.rcInset.top);
        const RECT rcDst{0, 0, pDst->w, pDst->h};
        IntersectRect(&rc, &rc, &rcDst);
        st.rcDirty = RECT{};
        w.bNeedsFull = false;
        if (IsRectEmpty(&rc))
            continue;
        const uint32_t* pSrc = &st.px[static_cast<size_t>(rc.top + w.rcInset.top) * st.cx + rc.left + w.rcInset.left];
        if (SDL_MUSTLOCK(pDst))
            SDL_LockSurface(pDst);
        auto* pOut = static_cast<unsigned char*>(pDst->pixels) + static_cast<size_t>(rc.top) * pDst->pitch +
                     static_cast<size_t>(rc.left) * pDst->format->BytesPerPixel;
        // The images keep BGRX pixels (cairo's ARGB32 with an alpha nobody reads).
        SDL_ConvertPixels(rc.right - rc.left, rc.bottom - rc.top, SDL_PIXELFORMAT_RGB888, pSrc, st.cx * 4,
                          pDst->format->format, pOut, pDst->pitch);
        if (SDL_MUSTLOCK(pDst))
            SDL_UnlockSurface(pDst);
        const SDL_Rect r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
        SDL_UpdateWindowSurfaceRects(w.pWin, &r, 1);
    }
}

void PresDestroyAll()
{
    PRESENTER& p = Pres();
    for (auto& [h, w] : p.wnds)
        SDL_DestroyWindow(w.pWin);
    p.wnds.clear();
    for (auto& [id, pCursor] : p.cursors)
        SDL_FreeCursor(pCursor);
    p.cursors.clear();
    for (auto& [h, pCursor] : p.pictureCursors)
        SDL_FreeCursor(pCursor);
    p.pictureCursors.clear();
}
