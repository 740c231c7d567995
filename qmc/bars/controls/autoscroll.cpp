// autoscroll.cpp: the automatic-scrolling tracker and its ticker thread.
#include "bars/controls/autoscroll.h"

#include "core/appstate.h"
#include "display/lines/scrollcursor.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/cursors.h"
#include "docwnd/mouse.h"
#include "display/scrollby.h"
#include "platform/win/caret.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/rect.h"
#include "platform/win/sync.h"
#include "platform/win/sysinfo.h"
#include "platform/win/waitable.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

// The window procedures and the keyboard hook are static and get no object pointer, so they find
// the running tracker here.
CScrollTracker* s_pCurrent = nullptr;

constexpr int kZones = 20;
constexpr int kPeriodZones = 6;
constexpr int kModeZoneSize = 10;     // mode 0: screen pixels per zone
constexpr int kBandHalf = 3;
constexpr int kBandLeast = 14;        // a lower pane has no band
constexpr int kCursorAbove = 30;
constexpr int kCursorInside = 31;
constexpr int kCursorBelow = 32;

// The speeds keep their last three zones as computed by the last start.
int s_aSpeedsClick[kZones] = {1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 9, 9, 9};
// Pixels per tick by zone, for mode 0. Start overwrites the last three entries in place, so these
// two tables cannot be const and the values outlive the tracker.
int s_aSpeedsHold[kZones] = {1, 1, 1, 1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 26, 26, 26};
constexpr DWORD kPeriodsClick[kPeriodZones] = {1000, 500, 250, 125, 60, 1};
constexpr DWORD kPeriodsHold[kPeriodZones] = {500, 250, 125, 1, 1, 1};

// The visible height in screen pixels, or 0 without a view; Start then falls back to its fixed
// least speeds.
LONG ViewStepPixels(const VIEWSTATE* pView)
{
    return pView != nullptr ? static_cast<LONG>(VwDocToPixelsY(pView, static_cast<DWORD>(pView->lVisibleHeight))) : 0;
}

}  // namespace

const int* BarScrollSpeedTable(int nMode)
{
    // Every mode but 1 gets the mode 0 table, as in Start.
    return nMode == 1 ? s_aSpeedsClick : s_aSpeedsHold;
}

const DWORD* BarScrollPeriodTable(int nMode)
{
    return nMode == 1 ? kPeriodsClick : kPeriodsHold;
}

// ---- CScrollTicker ----

CScrollTicker::CScrollTicker(HWND hWnd, UINT uMsg, DWORD dwPeriod, LPARAM lParam)
    : m_dwPeriod(dwPeriod), m_hWnd(hWnd), m_uMsg(uMsg), m_lParam(lParam)
{
    m_hStop = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hPeriod = m_hStop != nullptr ? CreateEventA(nullptr, FALSE, FALSE, nullptr) : nullptr;
    // The acknowledgement starts out set, so the first tick is posted without an earlier one
    // having been handled. Each event is made only if the one before it was, so testing this
    // handle covers all three.
    m_hAck = m_hPeriod != nullptr ? CreateEventA(nullptr, FALSE, TRUE, nullptr) : nullptr;
    if (m_hAck == nullptr) {
        CloseEvents();
        throw -1;
    }
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the events have to be closed here.
        CloseEvents();
        throw -1;
    }
}

CScrollTicker::~CScrollTicker()
{
    // The thread waits on these handles, so it must have ended before they are closed.
    Stop();
    CloseEvents();
}

void CScrollTicker::CloseEvents()
{
    for (HANDLE* ph : {&m_hStop, &m_hPeriod, &m_hAck}) {
        if (*ph != nullptr)
            CloseHandle(*ph);
        *ph = nullptr;
    }
}

void CScrollTicker::SetPeriod(DWORD dwMs)
{
    // The new value is stored before the event is set, so the worker that wakes up loads the new
    // period and not the old one.
    m_dwPeriod.exchange(dwMs);
    SetEvent(m_hPeriod);
}

void CScrollTicker::Acknowledge()
{
    SetEvent(m_hAck);
}

void CScrollTicker::Stop()
{
    // A second call, such as the destructor's after an explicit Stop, finds no thread to join and
    // returns.
    if (!m_thread.joinable())
        return;
    SetEvent(m_hStop);
    m_thread.join();
    MSG msg;
    // Once the thread is joined no new tick can arrive, so this empties the queue for good.
    // PeekMessage sees only the calling thread's messages, so Stop belongs on the thread that owns
    // the window.
    while (PeekMessageA(&msg, m_hWnd, m_uMsg, m_uMsg, PM_REMOVE)) {
    }
}

void CScrollTicker::Run()
{
    for (;;) {
        const HANDLE aWait[2] = {m_hStop, m_hPeriod};
        // A timeout means a tick is due. The period event only starts the wait again with the new
        // length, and the stop event, being first in the array, wins when both are set.
        const DWORD dw = WaitForMultipleObjects(2, aWait, FALSE, m_dwPeriod.load());
        if (dw == WAIT_OBJECT_0)
            return;
        if (dw == WAIT_OBJECT_0 + 1)
            continue;
        const HANDLE aTick[2] = {m_hStop, m_hAck};
        // The period event is not watched here. It stays set until the outer wait, which then
        // starts over with the new period.
        if (WaitForMultipleObjects(2, aTick, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
        ResetEvent(m_hAck);
        // Posting does not wait for the pane, so the pane's thread can join this one in Stop
        // without a deadlock.
        PostMessageA(m_hWnd, m_uMsg, 0, m_lParam);
    }
}

// ---- CScrollTracker ----

CScrollTracker::CScrollTracker(HINSTANCE hInstance, HWND hDocWnd, HWND hPane, HWND hScrollBar, VIEWSTATE* pView)
    : m_hInstance(hInstance), m_hDocWnd(hDocWnd), m_hPane(hPane), m_hScrollBar(hScrollBar), m_pView(pView)
{
    m_lStep = ViewStepPixels(pView);
    RECT rc{};
    GetClientRect(hPane, &rc);
    const int cy = rc.bottom - rc.top;
    // A pane 14 pixels high gets the band 4 to 10. In a lower one both edges stay 0, and a zero
    // bottom edge is what the other methods test for "no band".
    if (cy >= kBandLeast) {
        m_nBandTop = cy / 2 - kBandHalf;
        m_nBandBottom = cy / 2 + kBandHalf;
    }
    m_fTaken = TRUE;   // nothing is taken until Start
    s_pCurrent = this;
}

CScrollTracker::~CScrollTracker()
{
    TakeBack();
    // Stop may have cleared the pointer already and another tracker may have taken the place, so
    // only this tracker's own entry is removed.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

CScrollTracker* CScrollTracker::Current()
{
    return s_pCurrent;
}

BOOL CScrollTracker::Start(int nMode)
{
    m_nMode = nMode == 1 ? 1 : 0;
    m_pSpeeds = m_nMode == 1 ? s_aSpeedsClick : s_aSpeedsHold;
    m_pPeriods = BarScrollPeriodTable(m_nMode);
    // The fastest zones grow with the window: a step of 900 pixels gives 50, 56 and 64. The second
    // argument is the floor for low windows and for a missing view.
    m_pSpeeds[17] = std::max<int>(static_cast<int>(m_lStep / 18), 18);
    m_pSpeeds[18] = std::max<int>(static_cast<int>(m_lStep / 16), 16);
    m_pSpeeds[19] = std::max<int>(static_cast<int>(m_lStep / 14), 14);
    // Mode 1 puts the pointer back at this point when it stops; mode 0 replaces it with the
    // document window's centre.
    GetCursorPos(&m_ptStart);
    if (m_nMode == 0) {
        RECT rcDoc{};
        GetClientRect(m_hDocWnd, &rcDoc);
        POINT pt{(rcDoc.left + rcDoc.right) / 2, (rcDoc.top + rcDoc.bottom) / 2};
        ClientToScreen(m_hDocWnd, &pt);
        m_ptStart = pt;
        SetCursorPos(pt.x, pt.y);
        // The first left or middle button release that reaches the pane is swallowed instead of
        // ending the mode.
        m_fIgnoreRelease = TRUE;
        // The band follows the mark, which stands at the start point's height.
        if (m_nBandBottom != 0) {
            // From here on the mode 0 band is in screen coordinates: a centre at 400 gives 397 to
            // 403. SetSpeedFrom must then get screen values too, while Paint converts back.
            m_nBandTop = pt.y - kBandHalf;
            m_nBandBottom = pt.y + kBandHalf;
        }
    }
    // Cleared before the first thing is taken, so that each failure below can call Stop and have
    // TakeBack undo whatever was done so far.
    m_fTaken = FALSE;
    SetCapture(m_hDocWnd);
    HideCaret(m_hDocWnd);
    m_pfnDocProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hDocWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CScrollTracker::DocProc)));
    try {
        m_pTicker = new CScrollTicker(m_hPane, kScrollTickMessage, 1, 0);
    } catch (int) {
        m_pTicker = nullptr;
    }
    if (m_pfnDocProc == nullptr || m_pTicker == nullptr) {
        // Stop ends in the deletion of this object, so the failure paths return at once without
        // touching a member.
        Stop(FALSE);
        return 0;
    }
    m_pfnPaneProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hPane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CScrollTracker::PaneProc)));
    RECT rc{};
    GetClientRect(m_hPane, &rc);
    m_nPaneTop = rc.top;
    m_nPaneBottom = rc.bottom;
    POINT aCorners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ClientToScreen(m_hPane, &aCorners[0]);
    ClientToScreen(m_hPane, &aCorners[1]);
    m_rcPane = RECT{aCorners[0].x, aCorners[0].y, aCorners[1].x, aCorners[1].y};
    if (m_nMode == 1) {
        // A clip rectangle one pixel wide leaves the pointer free to move up and down only.
        const LONG x = (m_rcPane.left + m_rcPane.right) / 2;
        m_rcPane.left = x;
        m_rcPane.right = x + 1;
        if (!ClipCursor(&m_rcPane)) {
            Stop(FALSE);
            return 0;
        }
    }
    InvalidateRect(m_hPane, nullptr, TRUE);
    // The hook covers the current thread alone, so keys typed in other programs are not affected.
    m_hHook = SetWindowsHookExA(WH_KEYBOARD, &CScrollTracker::KeyboardHook, m_hInstance, GetCurrentThreadId());
    if (m_hHook == nullptr) {
        Stop(FALSE);
        return 0;
    }
    UpdateWindow(m_hPane);
    if (m_nBandBottom != 0) {
        if (m_nMode == 1) {
            // Mode 1 starts just below the band, so scrolling begins slowly downward. In a pane
            // 440 high the band is 217 to 223 and y is 243: zone 2, speed 1, a tick every 250 ms.
            const int y = m_nBandBottom + (m_nPaneBottom - m_nPaneTop) / 22;
            SetSpeedFrom(y);
            POINT pt{(rc.left + rc.right) / 2, y};
            ClientToScreen(m_hPane, &pt);
            SetCursorPos(pt.x, pt.y);
        } else {
            // The middle of the band gives speed 0, so mode 0 stands still until the pointer
            // moves.
            SetSpeedFrom((m_nBandTop + m_nBandBottom) / 2);
        }
    }
    return 1;
}

void CScrollTracker::TakeBack()
{
    if (m_fTaken)
        return;
    // Set first, so a call that comes in while things are being given back does nothing.
    m_fTaken = TRUE;
    if (m_pfnDocProc != nullptr)
        SetWindowLongPtrA(m_hDocWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnDocProc));
    m_pfnDocProc = nullptr;
    delete m_pTicker;   // stops the thread and drains the ticks first
    m_pTicker = nullptr;
    // The pane's own procedure returns only after the ticker is gone, so no leftover tick message
    // reaches it.
    if (m_pfnPaneProc != nullptr)
        SetWindowLongPtrA(m_hPane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPaneProc));
    m_pfnPaneProc = nullptr;
    if (m_hHook != nullptr)
        UnhookWindowsHookEx(m_hHook);
    m_hHook = nullptr;
    // Hiding the caret is counted, so this must match the one HideCaret in Start.
    ShowCaret(m_hDocWnd);
    if (GetCapture() == m_hDocWnd)
        ReleaseCapture();
    ClipCursor(nullptr);
}

void CScrollTracker::Stop(BOOL fClickThrough)
{
    if (m_fStopped)
        return;
    m_fStopped = TRUE;
    // The document's own procedure must be back before the clicks below are sent, or DocProc would
    // forward them to the pane.
    TakeBack();
    if (m_nMode == 1) {
        SetCursorPos(m_ptStart.x, m_ptStart.y);
    } else if (fClickThrough) {
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(m_hDocWnd, &pt);
        SendMessageA(m_hDocWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageA(m_hDocWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    InvalidateRect(m_hPane, nullptr, TRUE);
    PostMessageA(m_hDocWnd, WM_MBUTTONUP, 0, 0);
    const HWND hDocWnd = m_hDocWnd;
    // Cleared before the deletion, so a message that arrives meanwhile finds no tracker to work
    // on.
    s_pCurrent = nullptr;
    VwAutoscroll(hDocWnd, 2);   // deletes this tracker
}

// Turns the pointer's distance from the band into direction, speed and period. y must be in the
// band's own coordinates, and both band edges count as inside, where the speed is 0.
void CScrollTracker::SetSpeedFrom(int y)
{
    m_nLastY = y;
    int nDistance = 0;
    BOOL fUp = FALSE;
    if (y < m_nBandTop) {
        nDistance = m_nBandTop - y;
        fUp = TRUE;
    } else if (y > m_nBandBottom) {
        nDistance = y - m_nBandBottom;
    } else {
        m_nSpeed = 0;
        return;
    }
    int nZone = kModeZoneSize;
    // Mode 1 divides the pane's part beyond the band into 20 zones, at least one pixel each, so
    // the full range fits any pane height. Mode 0 keeps 10 screen pixels per zone.
    if (m_nMode == 1)
        nZone = std::max(1, (fUp ? m_nBandTop - m_nPaneTop : m_nPaneBottom - m_nBandBottom) / kZones);
    const int c = nDistance / nZone;
    int nBase = 0;
    int nNext = 0;
    if (c < kZones) {
        nBase = c == 0 ? 0 : m_pSpeeds[c - 1];
        nNext = m_pSpeeds[c];
    } else {
        // Beyond the last zone the last two speeds stay in use, which also keeps the index inside
        // the table.
        nBase = m_pSpeeds[kZones - 2];
        nNext = m_pSpeeds[kZones - 1];
    }
    m_fUpward = fUp;
    // The speed is interpolated within the zone. In mode 0, 65 pixels off is zone 6, halfway from
    // 4 to 6, so 4 + 2 * 5 / 10 = 5. A table step that falls counts as 0, and outside the band the
    // result is at least 1.
    m_nSpeed = std::max(1, nBase + std::max(nNext - nBase, 0) * (nDistance % nZone) / nZone);
    const DWORD dwPeriod = m_pPeriods[std::min(c, kPeriodZones - 1)];
    if (dwPeriod != m_dwPeriod) {
        m_dwPeriod = dwPeriod;
        // Only marked here; OnTick passes the period to the ticker, so many pointer moves between
        // two ticks cost one restart of its wait.
        m_fPeriodChanged = TRUE;
    }
}

void CScrollTracker::OnTick()
{
    if (m_fPeriodChanged && m_pTicker != nullptr) {
        m_pTicker->SetPeriod(m_dwPeriod);
        m_fPeriodChanged = FALSE;
    }
    (void)EngPumpMessages(0, 0);
    // The message round may have handled a key or click that stopped and deleted this tracker, so
    // the static pointer is compared before any member is read.
    if (s_pCurrent != this || m_pTicker == nullptr)
        return;
    // Given even at speed 0: without it the ticker would wait forever and scrolling could not
    // start again when the pointer leaves the band.
    m_pTicker->Acknowledge();
    if (m_nSpeed == 0 || m_pView == nullptr)
        return;
    // One tick moves at most one visible height, so no text is jumped over.
    LONG lAmount = std::min(VwPixelsToDocY(m_pView, m_nSpeed), m_pView->lVisibleHeight);
    if (!m_fUpward)
        lAmount = DspClampScrollTop(m_pView, lAmount, FALSE);
    if (lAmount > 0)
        (void)EngScrollViewBy(m_pView, 0, m_fUpward ? -lAmount : lAmount);
    if (const HDC hdc = GetDC(m_hPane); hdc != nullptr) {
        DrawThumb(hdc);
        ReleaseDC(m_hPane, hdc);
    }
}

// The thumb is drawn by inverting pixels, so inverting the same rectangle again removes it.
// m_rcThumb must therefore hold exactly what is on the screen.
void CScrollTracker::DrawThumb(HDC hdc)
{
    RECT rc{};
    GetClientRect(m_hPane, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (m_hScrollBar == nullptr || !GetScrollInfo(m_hScrollBar, SB_CTL, &si))
        return;
    const int nRange = std::max(1, si.nMax - static_cast<int>(si.nPage) - si.nMin);
    const int cyThumb = std::max(1, cx - 1);
    // The product is formed in 64 bits because long documents could overflow an int. With range 0
    // to 999, page 100, position 450 and a pane 440 high, y is 440 * 450 / 899 = 220.
    int y = static_cast<int>(static_cast<long long>(cy) * (si.nPos - si.nMin) / nRange);
    y = std::clamp(y, 0, std::max(0, cy - cyThumb));
    const RECT rcNew{rc.left + 1, y, rc.right, y + cyThumb};
    // An unchanged thumb is left alone, which avoids flicker on every tick.
    if (m_fThumbShown && EqualRect(&rcNew, &m_rcThumb))
        return;
    if (m_fThumbShown)
        InvertRect(hdc, &m_rcThumb);
    InvertRect(hdc, &rcNew);
    m_rcThumb = rcNew;
    m_fThumbShown = TRUE;
}

void CScrollTracker::Paint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(m_hPane, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(m_hPane, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_SCROLLBAR));
    m_fThumbShown = FALSE;   // the fill took the old thumb away
    if (m_nBandBottom != 0) {
        // The mark: pointed at the band's top and bottom, its sides along the pane's edges.
        int yTop = m_nBandTop;
        int yBottom = m_nBandBottom;
        if (m_nMode == 0) {
            // The mode 0 band is kept in screen coordinates and drawing needs the pane's, so both
            // edges are converted.
            POINT aBand[2] = {{0, m_nBandTop}, {0, m_nBandBottom}};
            ScreenToClient(m_hPane, &aBand[0]);
            ScreenToClient(m_hPane, &aBand[1]);
            yTop = aBand[0].y;
            yBottom = aBand[1].y;
        }
        const int xMid = (rc.left + rc.right) / 2;
        const int cyEdge = std::max(1, (yBottom - yTop) / 3);
        const POINT apt[7] = {{xMid, yTop},
                              {rc.right - 1, yTop + cyEdge},
                              {rc.right - 1, yBottom - cyEdge},
                              {xMid, yBottom},
                              {rc.left, yBottom - cyEdge},
                              {rc.left, yTop + cyEdge},
                              {xMid, yTop}};
        static const WORD kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        // A monochrome pattern brush takes its two colours from the device context's text and
        // background colours, which are set below before the polygon is drawn.
        const HBITMAP hbm = CreateBitmap(8, 8, 1, 1, kHalftone);
        const HBRUSH hbr = hbm != nullptr ? CreatePatternBrush(hbm) : nullptr;
        const HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_SCROLLBAR));
        const COLORREF crText = SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        const COLORREF crBack = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
        const HGDIOBJ hOldBrush = hbr != nullptr ? SelectObject(hdc, hbr) : nullptr;
        const HGDIOBJ hOldPen = hPen != nullptr ? SelectObject(hdc, hPen) : nullptr;
        Polygon(hdc, apt, 7);
        // Pen and brush must be out of the device context before they can be deleted.
        if (hOldPen != nullptr)
            SelectObject(hdc, hOldPen);
        if (hOldBrush != nullptr)
            SelectObject(hdc, hOldBrush);
        SetTextColor(hdc, crText);
        SetBkColor(hdc, crBack);
        const int yMid = (yTop + yBottom) / 2;
        const RECT rcDot{xMid - 2, yMid - 2, xMid + 3, yMid + 2};
        FillRect(hdc, &rcDot, GetSysColorBrush(COLOR_SCROLLBAR));
        if (hPen != nullptr)
            DeleteObject(hPen);
        if (hbr != nullptr)
            DeleteObject(hbr);
        if (hbm != nullptr)
            DeleteObject(hbm);
    }
    DrawThumb(hdc);
    EndPaint(m_hPane, &ps);
    SetCursorShape();
}

void CScrollTracker::SetCursorShape()
{
    if (m_nLastY < m_nBandTop)
        (void)VwSetMouseCursor(kCursorAbove);
    else if (m_nLastY > m_nBandBottom)
        (void)VwSetMouseCursor(kCursorBelow);
    else
        (void)VwSetMouseCursor(kCursorInside);
}

LRESULT CALLBACK CScrollTracker::PaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CScrollTracker* p = s_pCurrent;
    // While Start is still swapping the procedure, or with no tracker, there is no old procedure
    // to call, so the default one answers.
    if (p == nullptr || p->m_hPane != hWnd || p->m_pfnPaneProc == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_PAINT:
        p->Paint();
        return 0;
    case WM_SETCURSOR:
        p->SetCursorShape();
        return TRUE;
    case WM_MOUSEMOVE: {
        // The casts keep the sign: with the mouse captured, positions above or left of the window
        // are negative.
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        if (p->m_nMode == 0)
            ClientToScreen(hWnd, &pt);
        p->SetSpeedFrom(pt.y);
        p->SetCursorShape();
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
        if (p->m_fIgnoreRelease) {
            p->m_fIgnoreRelease = FALSE;
            return 0;
        }
        p->Stop(FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        // Stop deletes the tracker, so p must not be used after it; these cases return a constant.
        p->Stop(TRUE);
        return 0;
    case kScrollTickMessage:
        p->OnTick();
        return 0;
    default: return CallWindowProcA(p->m_pfnPaneProc, hWnd, uMsg, wParam, lParam);
    }
}

// The document window holds the capture, so the mouse messages arrive here and are handed to the
// pane, where PaneProc decides.
LRESULT CALLBACK CScrollTracker::DocProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CScrollTracker* p = s_pCurrent;
    if (p == nullptr || p->m_hDocWnd != hWnd || p->m_pfnDocProc == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const bool bMouse = (uMsg >= WM_LBUTTONDOWN && uMsg <= WM_MBUTTONDBLCLK) || uMsg == WM_MOUSEWHEEL;
    if (uMsg == WM_MOUSEMOVE) {
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ClientToScreen(hWnd, &pt);
        ScreenToClient(p->m_hPane, &pt);
        return SendMessageA(p->m_hPane, WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
    }
    // Button and wheel messages keep the document's coordinates, because the pane's cases for them
    // do not read lParam.
    if (uMsg == WM_SETCURSOR || bMouse)
        return SendMessageA(p->m_hPane, uMsg, wParam, lParam);
    return CallWindowProcA(p->m_pfnDocProc, hWnd, uMsg, wParam, lParam);
}

// Bit 31 of lParam is set on a key's release, so only a press ends the mode. The tracker is gone
// by the time that key is released, and the release is passed on.
LRESULT CALLBACK CScrollTracker::KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CScrollTracker* p = s_pCurrent;
    if (nCode < 0 || p == nullptr)
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    // Any key ends the mode and is swallowed; any key but Esc also clicks at the pointer.
    if ((static_cast<DWORD>(lParam) & 0x80000000u) == 0)
        p->Stop(wParam != VK_ESCAPE);
    return 1;
}
