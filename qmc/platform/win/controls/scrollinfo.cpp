// scrollinfo.cpp: scroll-bar values (SetScrollInfo and kin) for a window's own bars and for
// scroll-bar controls, and the geometry and drawing that both kinds of bar share.
#include "platform/win/controls/internal.h"

#include "platform/win/sysinfo.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// A window's own bars, by window. Window handles are never reused, so entries of windows
// that are gone are swept out from time to time rather than on destruction.
struct WNDBARS {
    // Indexed directly by SB_HORZ (0) and SB_VERT (1); CtlWindowScrollData turns other values away
    // before indexing.
    SCROLLDATA bars[2];
};

// The lock covers finding, adding and sweeping entries. CtlWindowScrollData releases it on return,
// so callers use the values behind the pointer without holding it.
struct BARTABLE {
    std::mutex lock;
    std::map<HWND, WNDBARS> map;
    // The number of entries at which the next lookup sweeps; it is reset after each sweep.
    size_t nSweepAt = 64;
};

BARTABLE& Bars()
{
    // Allocated once and never deleted, so the table is still there for calls made while static
    // objects are being destroyed at exit.
    static BARTABLE* s_p = new BARTABLE;
    return *s_p;
}

int CtlScrollClampPos(const SCROLLDATA& sd, int nPos)
{
    // std::clamp needs its upper bound to be no less than its lower one, so a largest position
    // below nMin is raised to nMin.
    return std::clamp(nPos, sd.nMin, std::max(sd.nMin, CtlScrollMaxPos(sd)));
}

void CtlRedrawBar(HWND hWnd)
{
    CtlDrawNonClient(hWnd);
}

}  // namespace

// The largest position is the one where the last page ends at nMax: a range of 0 to 99 with a page
// of 10 gives 90. No page behaves like a page of 1, giving 99.
int CtlScrollMaxPos(const SCROLLDATA& sd)
{
    if (sd.nPage == 0)
        return sd.nMax;
    return sd.nMax - static_cast<int>(sd.nPage) + 1;
}

// The order matters: the range comes first because it limits the page, and the position comes last
// because both limit it. Fields not named in fMask keep their old values.
int CtlScrollApply(SCROLLDATA& sd, const SCROLLINFO& si)
{
    if ((si.fMask & SIF_RANGE) != 0) {
        sd.nMin = si.nMin;
        // A maximum below the minimum collapses the range to the single value nMin.
        sd.nMax = std::max(si.nMin, si.nMax);
    }
    // The page never exceeds the range: a page of the whole range means nothing to scroll.
    if ((si.fMask & SIF_PAGE) != 0)
        sd.nPage = std::min<UINT>(si.nPage, static_cast<UINT>(sd.nMax - sd.nMin + 1));
    if ((si.fMask & SIF_POS) != 0)
        sd.nPos = si.nPos;
    // Done even without SIF_POS, so new limits pull the old position in: position 90 becomes 40
    // when the range becomes 0 to 49 with a page of 10.
    sd.nPos = CtlScrollClampPos(sd, sd.nPos);
    return sd.nPos;
}

// Writes only the fields named in fMask. A caller whose structure ends before nTrackPos must
// therefore leave out SIF_TRACKPOS.
void CtlScrollFill(const SCROLLDATA& sd, SCROLLINFO& si)
{
    if ((si.fMask & SIF_RANGE) != 0) {
        si.nMin = sd.nMin;
        si.nMax = sd.nMax;
    }
    if ((si.fMask & SIF_PAGE) != 0)
        si.nPage = sd.nPage;
    if ((si.fMask & SIF_POS) != 0)
        si.nPos = sd.nPos;
    if ((si.fMask & SIF_TRACKPOS) != 0)
        si.nTrackPos = sd.nTrackPos;
}

// A vertical bar 16 wide and 116 high has arrows of 16 and a track of 84. For a range of 0 to 99,
// a page of 25 and position 25, the thumb is 84 * 25 / 100 = 21 long, leaving 63 free. The largest
// position is 75, so the offset is 63 * 25 / 75 = 21 and the thumb runs from 37 to 58.
SCROLLGEOM CtlScrollGeom(const RECT& rcBar, bool bVert, const SCROLLDATA& sd)
{
    SCROLLGEOM g{};
    g.bVert = bVert;
    g.rcBar = rcBar;
    const int nLen = bVert ? rcBar.bottom - rcBar.top : rcBar.right - rcBar.left;
    const int nThick = bVert ? rcBar.right - rcBar.left : rcBar.bottom - rcBar.top;
    // Arrows are square, shrinking when the bar is too short for two squares.
    const int nArrow = std::min(nThick, nLen / 2);
    // Turns two distances from the bar's start into a rectangle across its full thickness, so the
    // steps below need not care about direction.
    const auto along = [&](int a, int b) {
        return bVert ? RECT{rcBar.left, rcBar.top + a, rcBar.right, rcBar.top + b}
                     : RECT{rcBar.left + a, rcBar.top, rcBar.left + b, rcBar.bottom};
    };
    g.rcArrow1 = along(0, nArrow);
    g.rcArrow2 = along(nLen - nArrow, nLen);
    g.nTrack0 = nArrow;
    g.nTrackLen = std::max(0, nLen - 2 * nArrow);
    // Both ends count: 0 to 99 holds 100 values.
    const int nRange = sd.nMax - sd.nMin + 1;
    const int nMaxPos = CtlScrollMaxPos(sd);
    // rcThumb then stays all zero, and callers recognise the missing thumb with IsRectEmpty.
    if (g.nTrackLen < 8 || nMaxPos <= sd.nMin)
        return g;   // no thumb: no room, or nothing to scroll
    // The thumb's share of the track is the page's share of the range; without a page it is
    // a square. It never gets shorter than half the bar's thickness.
    int nThumb = sd.nPage == 0 ? nThick : static_cast<int>(static_cast<long long>(g.nTrackLen) * sd.nPage / nRange);
    // A page of 1 in 1000 on a track of 84 works out as 0 and is raised to 10 for a bar 16 thick.
    // The inner minimum keeps the lower bound within a track shorter than that.
    nThumb = std::clamp(nThumb, std::min(nThick / 2 + 2, g.nTrackLen), g.nTrackLen);
    const int nFree = g.nTrackLen - nThumb;
    const int nOffset =
        static_cast<int>(static_cast<long long>(nFree) * (sd.nPos - sd.nMin) / std::max(1, nMaxPos - sd.nMin));
    g.rcThumb = along(g.nTrack0 + nOffset, g.nTrack0 + nOffset + nThumb);
    return g;
}

// Answers the vertical names for both directions, as their horizontal twins have equal values.
// Without a thumb only the arrows respond and the track gives -1. After the other tests fail, the
// point must be on the track, before or after the thumb.
int CtlScrollHit(const SCROLLGEOM& g, POINT pt)
{
    if (!PtInRect(&g.rcBar, pt))
        return -1;
    if (PtInRect(&g.rcArrow1, pt))
        return SB_LINEUP;
    if (PtInRect(&g.rcArrow2, pt))
        return SB_LINEDOWN;
    if (IsRectEmpty(&g.rcThumb))
        return -1;
    if (PtInRect(&g.rcThumb, pt))
        return SB_THUMBTRACK;
    const int nAt = g.bVert ? pt.y : pt.x;
    const int nThumb0 = g.bVert ? g.rcThumb.top : g.rcThumb.left;
    return nAt < nThumb0 ? SB_PAGEUP : SB_PAGEDOWN;
}

// The reverse of CtlScrollGeom: nPixel is where the thumb's leading edge should be, in the
// coordinates of rcBar. With the bar of 16 by 116 traced there, pixel 37 gives offset 21 and (21 *
// 75 + 31) / 63 = 25, the position it came from.
int CtlScrollPosFromPixel(const SCROLLGEOM& g, const SCROLLDATA& sd, int nPixel)
{
    const int nThumb = g.bVert ? g.rcThumb.bottom - g.rcThumb.top : g.rcThumb.right - g.rcThumb.left;
    const int nFree = g.nTrackLen - nThumb;
    const int nBar0 = g.bVert ? g.rcBar.top : g.rcBar.left;
    // Dragging beyond either end of the track holds the thumb at that end.
    const int nOffset = std::clamp(nPixel - nBar0 - g.nTrack0, 0, std::max(0, nFree));
    // A thumb that fills the track cannot move; leaving here also avoids dividing by zero below.
    if (nFree <= 0)
        return sd.nMin;
    const int nMaxPos = CtlScrollMaxPos(sd);
    // Round to the nearest position so the thumb lands where it was let go.
    return sd.nMin + static_cast<int>((static_cast<long long>(nOffset) * (nMaxPos - sd.nMin) + nFree / 2) / nFree);
}

namespace {

// An arrow button: a raised square with a small triangle pointing along the bar.
void CtlDrawArrow(HDC hdc, RECT rc, bool bVert, bool bFirst, bool bEnabled)
{
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RECT rcEdge = rc;
    DrawEdge(hdc, &rcEdge, EDGE_RAISED, BF_RECT);
    const int cx = (rc.left + rc.right) / 2;
    const int cy = (rc.top + rc.bottom) / 2;
    // For a button of 16 by 16 at the origin n is 4: the up arrow has its base at y 10 from x 4 to
    // 12 and its tip at y 6. At least 1 keeps a tiny triangle from collapsing to a point.
    const int n = std::max(1, std::min(rc.right - rc.left, rc.bottom - rc.top) / 4);
    POINT pts[3];
    if (bVert) {
        // -1 points the tip towards the start of the bar, 1 towards its end.
        const int d = bFirst ? -1 : 1;
        pts[0] = POINT{cx - n, cy - d * n / 2};
        pts[1] = POINT{cx + n, cy - d * n / 2};
        pts[2] = POINT{cx, cy + d * (n - n / 2)};
    } else {
        const int d = bFirst ? -1 : 1;
        pts[0] = POINT{cx - d * n / 2, cy - n};
        pts[1] = POINT{cx - d * n / 2, cy + n};
        pts[2] = POINT{cx + d * (n - n / 2), cy};
    }
    HBRUSH hbr = GetSysColorBrush(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    HGDIOBJ hOldBrush = SelectObject(hdc, hbr);
    // Polygon would otherwise outline the triangle with whatever pen the caller had selected.
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, pts, 3);
    // The device context belongs to the caller, so its own pen and brush are put back.
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
}

}  // namespace

void CtlScrollDraw(HDC hdc, const SCROLLGEOM& g, bool bEnabled, HBRUSH hbrTrack)
{
    FillRect(hdc, &g.rcBar, hbrTrack);
    CtlDrawArrow(hdc, g.rcArrow1, g.bVert, true, bEnabled);
    CtlDrawArrow(hdc, g.rcArrow2, g.bVert, false, bEnabled);
    // A disabled bar shows its track and greyed arrows but no thumb.
    if (!bEnabled || IsRectEmpty(&g.rcThumb))
        return;
    RECT rc = g.rcThumb;
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
}

// The first request for a window creates its entry, so null means a dead window or a bar other
// than SB_HORZ or SB_VERT, not a bar without values.
SCROLLDATA* CtlWindowScrollData(HWND hWnd, int nBar)
{
    if (!IsWindow(hWnd) || (nBar != SB_HORZ && nBar != SB_VERT))
        return nullptr;
    BARTABLE& t = Bars();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.map.size() >= t.nSweepAt) {
        std::erase_if(t.map, [](const auto& e) { return !IsWindow(e.first); });
        // Doubling keeps sweeps rare as the table grows: 54 survivors put the next sweep at 108
        // entries, 20 survivors at the floor of 64.
        t.nSweepAt = std::max<size_t>(64, t.map.size() * 2);
    }
    // Entries are never moved by a std::map insertion, so the pointer stays good.
    return &t.map[hWnd].bars[nBar];
}

// For a window at (100, 100) whose client area starts at screen (104, 123) and measures 200 by
// 150, the client rectangle is (4, 23) to (204, 173). The vertical bar then starts at x 204 and
// the horizontal one at y 173. Whether the window has the bar's style is not considered.
RECT CtlWindowScrollRect(HWND hWnd, int nBar)
{
    RECT rcWin{};
    RECT rcCli{};
    GetWindowRect(hWnd, &rcWin);
    GetClientRect(hWnd, &rcCli);
    POINT pt{0, 0};
    ClientToScreen(hWnd, &pt);
    // The client rectangle in window coordinates; the bars lie along its right and bottom.
    const RECT c{pt.x - rcWin.left, pt.y - rcWin.top, pt.x - rcWin.left + rcCli.right, pt.y - rcWin.top + rcCli.bottom};
    if (nBar == SB_VERT)
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// True means the press fell on a scroll bar and is dealt with, even where no part responds. A
// press yields one action followed by SB_ENDSCROLL.
bool CtlNcScrollPress(HWND hWnd, int nHit, POINT ptScreen)
{
    if (nHit != HTVSCROLL && nHit != HTHSCROLL)
        return false;
    const int nBar = nHit == HTVSCROLL ? SB_VERT : SB_HORZ;
    SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
    if (pData == nullptr)
        return false;
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    // Window coordinates, to match the rectangle from CtlWindowScrollRect.
    const POINT pt{ptScreen.x - rcWin.left, ptScreen.y - rcWin.top};
    const SCROLLGEOM g = CtlScrollGeom(CtlWindowScrollRect(hWnd, nBar), nBar == SB_VERT, *pData);
    int nAction = CtlScrollHit(g, pt);
    if (nAction < 0)
        return true;
    const UINT uMsg = nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // A press on the thumb without a drag loop lands it where it is: a thumb position.
    WPARAM wParam = static_cast<WPARAM>(nAction);
    if (nAction == SB_THUMBTRACK)
        wParam = MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pData->nPos));
    SendMessageA(hWnd, uMsg, wParam, 0);
    // The window's own handler may have destroyed it during the first message.
    if (IsWindow(hWnd))
        SendMessageA(hWnd, uMsg, SB_ENDSCROLL, 0);
    return true;
}

int WINAPI SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw)
{
    // Two sizes are accepted: the full structure and the one without the trailing nTrackPos.
    if (lpsi == nullptr || (lpsi->cbSize != sizeof(SCROLLINFO) && lpsi->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With SB_CTL, hWnd is the scroll bar control itself, which keeps its own values instead of
    // using the table.
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessageA(hWnd, SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(lpsi)));
    SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
    if (pData == nullptr) {
        // A live window here means nBar was wrong; otherwise the handle was.
        SetLastError(IsWindow(hWnd) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const int nPos = CtlScrollApply(*pData, *lpsi);
    if (bRedraw)
        CtlRedrawBar(hWnd);
    return nPos;
}

BOOL WINAPI GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    if (lpsi == nullptr || (lpsi->cbSize != sizeof(SCROLLINFO) && lpsi->cbSize != sizeof(SCROLLINFO) - sizeof(int))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (nBar == SB_CTL)
        return SendMessageA(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)) != 0 ? TRUE : FALSE;
    SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
    if (pData == nullptr) {
        SetLastError(IsWindow(hWnd) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window without the bar's style has no bar to ask about.
    const DWORD dwStyle = CtlStyle(hWnd);
    // SetScrollInfo stores values whatever the style, but they can be read back only while the
    // window has the bar.
    if ((dwStyle & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0) {
        SetLastError(ERROR_NO_SCROLLBARS);
        return FALSE;
    }
    CtlScrollFill(*pData, *lpsi);
    return TRUE;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
    if (nBar == SB_CTL) {
        si.fMask = SIF_POS;
        SendMessageA(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si));
        // Read before the new position is set; si started as zero, so a control that does not fill
        // it in yields 0.
        const int nOld = si.nPos;
        si.fMask = SIF_POS;
        si.nPos = nPos;
        SetScrollInfo(hWnd, nBar, &si, bRedraw);
        return nOld;
    }
    SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
    if (pData == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // pData points at the live values, so the old position must be saved before SetScrollInfo
    // overwrites it.
    const int nOld = pData->nPos;
    si.nPos = nPos;
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return nOld;
}

// 0 is both a real position and the answer on failure.
int WINAPI GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hWnd, nBar, &si))
        return 0;
    return si.nPos;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    // Checked beforehand because SetScrollInfo answers a position, from which a failure cannot be
    // told.
    if (nBar != SB_CTL && CtlWindowScrollData(hWnd, nBar) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    if (lpMinPos == nullptr || lpMaxPos == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
    *lpMinPos = 0;
    *lpMaxPos = 0;
    // A live window without the bar counts as success with a range of 0 to 0, which is why the
    // results are zeroed first.
    if (!GetScrollInfo(hWnd, nBar, &si))
        return nBar == SB_CTL ? FALSE : IsWindow(hWnd);
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (wBar == SB_CTL) {
        ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    // A window's bars are its WS_HSCROLL and WS_VSCROLL styles; the frame changes with them.
    DWORD dwBits = 0;
    if (wBar == SB_HORZ || wBar == SB_BOTH)
        dwBits |= WS_HSCROLL;
    if (wBar == SB_VERT || wBar == SB_BOTH)
        dwBits |= WS_VSCROLL;
    const DWORD dwOld = CtlStyle(hWnd);
    const DWORD dwNew = bShow ? (dwOld | dwBits) : (dwOld & ~dwBits);
    if (dwNew == dwOld)
        return TRUE;
    SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
    // SWP_FRAMECHANGED makes the window work out its frame again; a style change alone would leave
    // the client area the same size.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// For a window's own bars, SB_BOTH visits both entries, and one changed bar is enough for TRUE and
// a redraw.
BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (wSBflags == SB_CTL)
        return SendMessageA(hWnd, SBM_ENABLE_ARROWS, wArrows, 0) != 0 ? TRUE : FALSE;
    bool bAny = false;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != nBar)
            continue;
        SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
        if (pData == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Compared before being overwritten, and kept true once either bar has differed.
        bAny = bAny || pData->uArrowsOff != wArrows;
        pData->uArrowsOff = wArrows;
    }
    if (bAny)
        CtlRedrawBar(hWnd);
    // FALSE when the arrows already were as asked, as Win32 answers.
    return bAny ? TRUE : FALSE;
}
