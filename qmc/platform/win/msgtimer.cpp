// msgtimer.cpp: timers. A timer is a due time on the tick clock (which tests drive); WM_TIMER
// is made from it only when the queue has nothing else, at most one per timer at a time.
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <climits>

namespace {

UINT TimerClampElapse(UINT uElapse)
{
    return std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
}

}  // namespace

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    MSGQUEUE& self = MsgCurrentQueue();
    UINT_PTR uResult = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        MSGQUEUE* pq = &self;
        if (hWnd != nullptr) {
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            if (p == nullptr) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return 0;
            }
            // A window's timers belong to the thread that owns the window.
            if (p->dwThreadId != self.dwThreadId) {
                SetLastError(ERROR_ACCESS_DENIED);
                return 0;
            }
        }
        MSGQUEUE& q = *pq;
        TIMEROBJ t;
        t.hWnd = hWnd;
        t.uElapse = TimerClampElapse(uElapse);
        t.pfn = lpTimerFunc;
        t.ullDue = GetTickCount64() + t.uElapse;
        // A window timer is named by its window and number; setting it again replaces it.
        // A thread timer with a number it already has is replaced too; otherwise it gets a
        // fresh number of its own.
        auto it = std::find_if(q.timers.begin(), q.timers.end(), [&](const TIMEROBJ& x) {
            return x.hWnd == hWnd && x.uId == nIDEvent && (hWnd != nullptr || nIDEvent != 0);
        });
        if (hWnd != nullptr) {
            t.uId = nIDEvent;
        } else if (it != q.timers.end()) {
            t.uId = nIDEvent;
        } else {
            do {
                t.uId = static_cast<UINT_PTR>(q.nNextTimerId++);
                if (q.nNextTimerId > 0x7FFF)
                    q.nNextTimerId = 1;
            } while (std::any_of(q.timers.begin(), q.timers.end(),
                                 [&](const TIMEROBJ& x) { return x.hWnd == nullptr && x.uId == t.uId; }));
        }
        if (it != q.timers.end())
            *it = t;
        else
            q.timers.push_back(t);
        uResult = hWnd != nullptr ? (nIDEvent != 0 ? nIDEvent : 1) : t.uId;
        WndNotifyLocked();
    }
    WndWakeOthers();
    return uResult;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    auto it = std::find_if(q.timers.begin(), q.timers.end(),
                           [&](const TIMEROBJ& x) { return x.hWnd == hWnd && x.uId == uIDEvent; });
    if (it == q.timers.end()) {
        SetLastError(hWnd != nullptr && WndFromHandleLocked(hWnd) == nullptr ? ERROR_INVALID_WINDOW_HANDLE
                                                                            : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    q.timers.erase(it);
    return TRUE;
}

ULONGLONG MsgNextTimerDueLocked(MSGQUEUE& q)
{
    ULONGLONG ull = ULLONG_MAX;
    for (const TIMEROBJ& t : q.timers)
        ull = std::min(ull, t.ullDue);
    return ull;
}

ULONGLONG MsgNextTimerAfterLocked(MSGQUEUE& q, ULONGLONG ullNow)
{
    ULONGLONG ull = ULLONG_MAX;
    for (const TIMEROBJ& t : q.timers)
        if (t.ullDue > ullNow)
            ull = std::min(ull, t.ullDue);
    return ull;
}

bool MsgMakeTimerLocked(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, MSG* pMsg)
{
    const ULONGLONG ullNow = GetTickCount64();
    TIMEROBJ* pBest = nullptr;
    for (TIMEROBJ& t : q.timers) {
        if (t.ullDue > ullNow)
            continue;
        if (!MsgMatchesFilterLocked(t.hWnd, WM_TIMER, hFilter, uMin, uMax))
            continue;
        if (pBest == nullptr || t.ullDue < pBest->ullDue)
            pBest = &t;
    }
    if (pBest == nullptr)
        return false;
    *pMsg = MSG{pBest->hWnd, WM_TIMER, pBest->uId, reinterpret_cast<LPARAM>(pBest->pfn), static_cast<DWORD>(ullNow),
                Wm().ptCursor};
    // The next one falls due a whole interval after this one was taken: time that passed
    // while nobody looked does not pile up into a burst of messages.
    if (bRemove)
        pBest->ullDue = ullNow + pBest->uElapse;
    return true;
}

bool MsgTimerProcValidLocked(MSGQUEUE& q, HWND hWnd, UINT_PTR uId, LPARAM lProc)
{
    return std::any_of(q.timers.begin(), q.timers.end(), [&](const TIMEROBJ& t) {
        return t.hWnd == hWnd && t.uId == uId && reinterpret_cast<LPARAM>(t.pfn) == lProc;
    });
}
