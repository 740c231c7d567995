// autoscroll.h: automatic scrolling of the document window: the tracker that turns the strip of
// the vertical scroll bar (the pane) into a scroll indicator and scrolls by the pointer's
// distance from its mark, and the ticker, a worker thread that paces the scrolling by posting
// one tick at a time to the pane.
#pragma once

#include "platform/win/winuser.h"
#include "platform/win/wintypes.h"

#include <atomic>
#include <thread>

struct VIEWSTATE;

// The tick the ticker posts to the pane.
inline constexpr UINT kScrollTickMessage = 0x401;

// The worker: waits the period (or a new period, or the stop), then waits until the pane has
// acknowledged the tick before (or the stop), then posts the next one; so at most one tick is
// queued, and a slow pane slows the ticks down.
class CScrollTicker {
public:
    // Makes the three events and starts the thread; throws the integer -1 when an event or the
    // thread cannot be made (the events made so far are closed).
    CScrollTicker(HWND hWnd, UINT uMsg, DWORD dwPeriod, LPARAM lParam);
    ~CScrollTicker();
    CScrollTicker(const CScrollTicker&) = delete;
    CScrollTicker& operator=(const CScrollTicker&) = delete;

    void SetPeriod(DWORD dwMs);
    void Acknowledge();
    // Sets the stop event, waits for the thread to end and takes every tick still queued for
    // the window out of the queue. The events are closed by the destructor, after the thread.
    void Stop();

private:
    void Run();
    void CloseEvents();

    HANDLE m_hStop = nullptr;
    HANDLE m_hPeriod = nullptr;
    HANDLE m_hAck = nullptr;
    std::atomic<DWORD> m_dwPeriod;
    HWND m_hWnd;
    UINT m_uMsg;
    LPARAM m_lParam;
    std::thread m_thread;
};

// One tracker at a time (CScrollTracker::Current()). Mode 1: started by a middle click, the
// pointer kept on the pane's centre line; mode 0: a held middle button or AutoscrollOn, the
// pointer moved to the document window's centre.
class CScrollTracker {
public:
    CScrollTracker(HINSTANCE hInstance, HWND hDocWnd, HWND hPane, HWND hScrollBar, VIEWSTATE* pView);
    ~CScrollTracker();
    CScrollTracker(const CScrollTracker&) = delete;
    CScrollTracker& operator=(const CScrollTracker&) = delete;

    [[nodiscard]] static CScrollTracker* Current();
    // 1 when tracking runs; on a failure the tracker stops itself (Stop(FALSE)) and answers 0.
    BOOL Start(int nMode);
    // Ends tracking; with fClickThrough in mode 0 the ending click also clicks the text. Asks the
    // document window to end the mode, which deletes the tracker: nothing may touch it after.
    void Stop(BOOL fClickThrough);

    // The speed for the pointer at y (pane coordinates in mode 1, screen in mode 0).
    void SetSpeedFrom(int y);
    // The pane's tick: the new period to the ticker, one round of the message loop, then (while
    // the tracker still exists) the acknowledgement and one step of scrolling.
    void OnTick();

    [[nodiscard]] int Mode() const { return m_nMode; }
    [[nodiscard]] int Speed() const { return m_nSpeed; }
    [[nodiscard]] BOOL Upward() const { return m_fUpward; }
    [[nodiscard]] DWORD Period() const { return m_dwPeriod; }
    [[nodiscard]] int BandTop() const { return m_nBandTop; }
    [[nodiscard]] int BandBottom() const { return m_nBandBottom; }
    [[nodiscard]] const int* Speeds() const { return m_pSpeeds; }
    [[nodiscard]] POINT StartPoint() const { return m_ptStart; }
    [[nodiscard]] HWND DocWindow() const { return m_hDocWnd; }

    static LRESULT CALLBACK PaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DocProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);

private:
    void TakeBack();
    void Paint();
    void DrawThumb(HDC hdc);
    void SetCursorShape();

    int m_nMode = 0;
    HINSTANCE m_hInstance;
    HWND m_hDocWnd;
    HWND m_hPane;
    HWND m_hScrollBar;
    VIEWSTATE* m_pView;
    POINT m_ptStart{};
    RECT m_rcPane{};            // the pane's client rectangle on the screen (mode 1: its centre line)
    RECT m_rcThumb{};
    BOOL m_fThumbShown = FALSE;
    int m_nPaneTop = 0;
    int m_nPaneBottom = 0;
    int m_nBandTop = 0;
    int m_nBandBottom = 0;
    int m_nLastY = 0;
    BOOL m_fUpward = FALSE;
    int m_nSpeed = 1;
    LONG m_lStep = 0;
    int* m_pSpeeds = nullptr;
    const DWORD* m_pPeriods = nullptr;
    DWORD m_dwPeriod = 0;
    BOOL m_fPeriodChanged = FALSE;
    BOOL m_fIgnoreRelease = FALSE;
    BOOL m_fStopped = FALSE;
    BOOL m_fTaken = FALSE;      // the procedures, hook, caret, capture and clip are given back
    WNDPROC m_pfnDocProc = nullptr;
    WNDPROC m_pfnPaneProc = nullptr;
    HHOOK m_hHook = nullptr;
    CScrollTicker* m_pTicker = nullptr;
};

// The tables by zone: 20 speeds (the last three computed when tracking starts) and 6 periods in
// milliseconds, for each mode.
[[nodiscard]] const int* BarScrollSpeedTable(int nMode);
[[nodiscard]] const DWORD* BarScrollPeriodTable(int nMode);
