// scrollbar.cpp: the "SCROLLBAR" class: a horizontal (SBS_HORZ) or vertical (SBS_VERT) bar
// that sends WM_HSCROLL or WM_VSCROLL to its parent as it is pressed, dragged or keyed.
// The parent moves it with SetScrollInfo or SetScrollPos; the bar moves only its thumb
// while it is dragged.
#include "platform/win/controls/internal.h"

#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

// Runs a scroll bar control from its window procedure: each message finds the bar's SCROLLSTATE
// and goes through SbMessage. A press is hit-tested against the geometry, captured and kept as the
// held action, which timer ticks repeat or pointer moves turn into a thumb drag. The bar reports
// actions to its parent, and its position changes when SBM_ messages come back through SbApply; a
// drag alters only the tracking position. Since a parent may destroy the bar while handling a
// report, IsWindow is tested before the bar is used again.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;   // a held arrow or page press repeats after this
// The first tick re-arms the timer with this shorter period, so a held arrow acts at about 0, 400,
// 450 and 500 ms.
constexpr UINT kRepeatMs = 50;

// SB_LINEUP is 0, so "nothing held" has to be -1 and tests compare nAction with 0 by sign.
// bTracking is set only together with nAction SB_THUMBTRACK, and both are cleared together.
struct SCROLLSTATE {
    SCROLLDATA sd;
    int nAction = -1;          // the part held down: SB_LINEUP ... or SB_THUMBTRACK, -1 none
    bool bTracking = false;    // dragging the thumb
    int nGrab = 0;             // pixels from the thumb's leading edge to where it was taken
    bool bFocus = false;
    // In client coordinates. Refreshed by the press and by each captured move, because WM_TIMER
    // brings no client position to test.
    POINT ptLast{};            // the pointer while a part is held
};

bool SbVert(HWND hWnd)
{
    return (CtlStyle(hWnd) & SBS_VERT) != 0;
}

// Works on a copy, so during a drag the thumb is laid out at nTrackPos while st.sd.nPos keeps the
// value last set.
SCROLLGEOM SbGeom(HWND hWnd, const SCROLLSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    SCROLLDATA shown = st.sd;
    if (st.bTracking)
        shown.nPos = shown.nTrackPos;
    return CtlScrollGeom(rc, SbVert(hWnd), shown);
}

// Tells the parent of an action; a thumb action carries the position in the high word.
void SbSend(HWND hWnd, int nAction, int nPos = 0)
{
    HWND hParent = GetParent(hWnd);
    if (hParent == nullptr)
        return;
    // Only the low 16 bits of the position fit here: 70000 arrives as 4464. The full value can be
    // had through SBM_GETSCROLLINFO with SIF_TRACKPOS. The bar's handle in lParam tells the parent
    // this is a control; a window's own bars send 0.
    SendMessageA(hParent, SbVert(hWnd) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(nAction), static_cast<WORD>(nPos)), reinterpret_cast<LPARAM>(hWnd));
}

void SbRedraw(HWND hWnd)
{
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void SbPaint(HWND hWnd, HDC hdc, const SCROLLSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, WM_CTLCOLORSCROLLBAR);
    // A size box has no arrows, track or thumb, so it is a plain face-coloured square.
    if ((dwStyle & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // Turning off a single arrow still leaves the bar drawn as enabled; only both together grey
    // it.
    const bool bEnabled = IsWindowEnabled(hWnd) && st.sd.uArrowsOff != ESB_DISABLE_BOTH;
    const SCROLLGEOM g = SbGeom(hWnd, st);
    CtlScrollDraw(hdc, g, bEnabled, hbr);
    if (st.bFocus && !IsRectEmpty(&g.rcThumb)) {
        RECT rcFocus = g.rcThumb;
        // Two pixels in, the focus rectangle lies inside the raised edge that CtlScrollDraw put
        // round the thumb.
        InflateRect(&rcFocus, -2, -2);
        DrawFocusRect(hdc, &rcFocus);
    }
}

int SbLeading(const SCROLLGEOM& g, POINT pt)
{
    return g.bVert ? pt.y : pt.x;
}

// The part under the pointer still asks for the held action: repeats stop when the pointer
// leaves it (or, for a page press, when the thumb reaches the pointer).
bool SbStillOnPart(HWND hWnd, const SCROLLSTATE& st)
{
    // The geometry is worked out afresh on each call. If a page-down press is held at pixel 100
    // and the thumb arrives there, the hit becomes SB_THUMBTRACK and no longer equals SB_PAGEDOWN.
    return CtlScrollHit(SbGeom(hWnd, st), st.ptLast) == st.nAction;
}

// Covers horizontal bars too, as SB_LINELEFT and SB_LINERIGHT have the same values as SB_LINEUP
// and SB_LINEDOWN.
bool SbArrowDisabled(const SCROLLSTATE& st, int nAction)
{
    if (nAction == SB_LINEUP)
        return (st.sd.uArrowsOff & ESB_DISABLE_LTUP) != 0;
    if (nAction == SB_LINEDOWN)
        return (st.sd.uArrowsOff & ESB_DISABLE_RTDN) != 0;
    return false;
}

LRESULT SbMouse(HWND hWnd, SCROLLSTATE& st, UINT uMsg, LPARAM lParam)
{
    // The signed macros matter: with the mouse captured, the pointer can be left of or above the
    // bar and its coordinates negative.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (uMsg) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and must scroll like the first.
    case WM_LBUTTONDBLCLK: {
        if ((CtlStyle(hWnd) & WS_TABSTOP) != 0 && GetFocus() != hWnd) {
            // Focus handlers run inside this call and may destroy the bar, so st is not touched
            // until the window is known to exist.
            SetFocus(hWnd);
            if (!IsWindow(hWnd))
                return 0;
        }
        const SCROLLGEOM g = SbGeom(hWnd, st);
        const int nAction = CtlScrollHit(g, pt);
        if (nAction < 0 || SbArrowDisabled(st, nAction) || st.sd.uArrowsOff == ESB_DISABLE_BOTH)
            return 0;
        // The held part is recorded before the parent is told, so messages handled during SbSend
        // already see it.
        st.nAction = nAction;
        st.ptLast = pt;
        SetCapture(hWnd);
        if (nAction == SB_THUMBTRACK) {
            st.bTracking = true;
            // Starting from the current position means a press and release without movement
            // reports that same position.
            st.sd.nTrackPos = st.sd.nPos;
            // With the thumb's edge at 40 and the pointer at 47, nGrab is 7; moving the pointer to
            // 60 then puts the edge at 53, so the thumb does not jump under the pointer.
            st.nGrab = SbLeading(g, pt) - (g.bVert ? g.rcThumb.top : g.rcThumb.left);
            return 0;
        }
        SbSend(hWnd, nAction);
        if (IsWindow(hWnd))
            SetTimer(hWnd, kRepeatTimer, kFirstRepeatMs, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (st.nAction < 0 || GetCapture() != hWnd)
            return 0;
        st.ptLast = pt;
        if (!st.bTracking)
            return 0;
        const SCROLLGEOM g = SbGeom(hWnd, st);
        const int nPos = CtlScrollPosFromPixel(g, st.sd, SbLeading(g, pt) - st.nGrab);
        // Several pixels can map to one position; the parent hears only when the position changes.
        if (nPos == st.sd.nTrackPos)
            return 0;
        st.sd.nTrackPos = nPos;
        SbRedraw(hWnd);
        SbSend(hWnd, SB_THUMBTRACK, nPos);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (st.nAction < 0)
            return 0;
        KillTimer(hWnd, kRepeatTimer);
        const bool bThumb = st.bTracking;
        // Copied to a local because the parent's handlers may change the bar's values before it is
        // reported.
        const int nTrack = st.sd.nTrackPos;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler then finds
        // nothing held and does not treat the release as a lost capture.
        st.nAction = -1;
        st.bTracking = false;
        if (GetCapture() == hWnd)
            ReleaseCapture();
        // With bTracking off, the thumb is drawn at nPos again, so it springs back unless the
        // parent answers SB_THUMBPOSITION by setting the position.
        SbRedraw(hWnd);
        if (bThumb)
            SbSend(hWnd, SB_THUMBPOSITION, nTrack);
        if (IsWindow(hWnd))
            SbSend(hWnd, SB_ENDSCROLL);
        return 0;
    }
    default:
        return 0;
    }
}

// Arrow keys that run across the bar give -1 and are dropped, while the page, Home and End keys
// serve both directions. A key press is a complete action, so SB_ENDSCROLL follows at once.
void SbKeyDown(HWND hWnd, WPARAM vk)
{
    const bool bVert = SbVert(hWnd);
    int nAction = -1;
    switch (vk) {
    case VK_UP: nAction = bVert ? SB_LINEUP : -1; break;
    case VK_DOWN: nAction = bVert ? SB_LINEDOWN : -1; break;
    case VK_LEFT: nAction = bVert ? -1 : SB_LINELEFT; break;
    case VK_RIGHT: nAction = bVert ? -1 : SB_LINERIGHT; break;
    case VK_PRIOR: nAction = SB_PAGEUP; break;
    case VK_NEXT: nAction = SB_PAGEDOWN; break;
    case VK_HOME: nAction = SB_TOP; break;
    case VK_END: nAction = SB_BOTTOM; break;
    default: break;
    }
    if (nAction < 0)
        return;
    SbSend(hWnd, nAction);
    if (IsWindow(hWnd))
        SbSend(hWnd, SB_ENDSCROLL);
}

// Moves the bar to new values; answers the position. Repaints when asked.
int SbApply(HWND hWnd, SCROLLSTATE& st, const SCROLLINFO& si, bool bRedraw)
{
    // The comparison is made after clamping, so asking for a position past the end when the bar is
    // already at the end causes no repaint.
    const SCROLLDATA before = st.sd;
    const int nPos = CtlScrollApply(st.sd, si);
    const bool bChanged = before.nMin != st.sd.nMin || before.nMax != st.sd.nMax || before.nPage != st.sd.nPage ||
                          before.nPos != st.sd.nPos;
    if (bChanged && bRedraw)
        SbRedraw(hWnd);
    return nPos;
}

LRESULT SbMessage(HWND hWnd, SCROLLSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            SbPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        SbPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    // Claims the erase as done, since painting covers the whole client area and a separate erase
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_CREATE:
        // A new bar runs from 0 to 0: nothing to scroll until its parent says.
        st.sd.nMin = 0;
        st.sd.nMax = 0;
        return 0;
    case WM_ENABLE:
        SbRedraw(hWnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st.bFocus = uMsg == WM_SETFOCUS;
        SbRedraw(hWnd);
        return 0;
    // Keeps a dialog from using the arrow keys to move between controls, so that they reach
    // WM_KEYDOWN.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        SbKeyDown(hWnd, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return SbMouse(hWnd, st, uMsg, lParam);
    case WM_CAPTURECHANGED:
        // Capture taken by another window cancels the hold: the thumb returns to nPos and the
        // parent gets neither SB_THUMBPOSITION nor SB_ENDSCROLL.
        if (reinterpret_cast<HWND>(lParam) != hWnd && st.nAction >= 0) {
            KillTimer(hWnd, kRepeatTimer);
            st.nAction = -1;
            st.bTracking = false;
            SbRedraw(hWnd);
        }
        return 0;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return 0;
        // Ends a timer that was started after the hold was already over, as when the button came
        // up during the first SbSend.
        if (st.nAction < 0 || st.bTracking) {
            KillTimer(hWnd, kRepeatTimer);
            return 0;
        }
        // The same timer id replaces the running timer. It keeps ticking while the pointer is off
        // the part, so repeats resume when the pointer returns.
        SetTimer(hWnd, kRepeatTimer, kRepeatMs, nullptr);
        if (SbStillOnPart(hWnd, st))
            SbSend(hWnd, st.nAction);
        return 0;
    case SBM_SETPOS: {
        // Answers the position before the change, whereas SBM_SETSCROLLINFO answers the one after
        // it.
        const int nOld = st.sd.nPos;
        SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SbApply(hWnd, st, si, lParam != 0);
        return nOld;
    }
    case SBM_GETPOS:
        return st.sd.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int nOld = st.sd.nPos;
        SCROLLINFO si{sizeof(si), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SbApply(hWnd, st, si, uMsg == SBM_SETRANGEREDRAW);
        return nOld;
    }
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = st.sd.nMin;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = st.sd.nMax;
        return 0;
    case SBM_ENABLE_ARROWS: {
        // TRUE means the arrows changed; EnableScrollBar passes this answer on to its caller.
        const UINT uNew = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        if (uNew == st.sd.uArrowsOff)
            return FALSE;
        st.sd.uArrowsOff = uNew;
        SbRedraw(hWnd);
        return TRUE;
    }
    case SBM_SETSCROLLINFO: {
        const auto* psi = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (psi == nullptr)
            return 0;
        return SbApply(hWnd, st, *psi, wParam != 0);
    }
    case SBM_GETSCROLLINFO: {
        auto* psi = reinterpret_cast<SCROLLINFO*>(lParam);
        if (psi == nullptr)
            return FALSE;
        CtlScrollFill(st.sd, *psi);
        return TRUE;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK CtlScrollBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<SCROLLSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* pSt = CtlState<SCROLLSTATE>(hWnd);
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return SbMessage(hWnd, *pSt, uMsg, wParam, lParam);
}
