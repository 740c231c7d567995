// msgwait.cpp: waiting for messages together with kernel objects (MsgWaitForMultipleObjects),
// and waking the threads that wait.
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <climits>

void WndWakeOthers()
{
    // Kernel-object waits that also watch a queue (MsgWaitForMultipleObjects) look again.
    KwaitWakeAll();
}

// Waits for the objects or for fnInput to answer true (WAIT_OBJECT_0 + nCount). fnInput runs
// under the kernel wait's lock and takes the window manager's: that is the one order the two
// locks are ever taken in, and the window manager never wakes kernel waits under its own.
DWORD MsgWaitKernel(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMs, const std::function<bool()>& fnInput)
{
    const ULONGLONG ullDeadline = dwMs == INFINITE ? ULLONG_MAX : GetTickCount64() + dwMs;
    MSGQUEUE& q = MsgCurrentQueue();
    for (;;) {
        // On the real clock nothing wakes the wait when a timer falls due, so it wakes
        // itself then and looks again.
        const ULONGLONG ullNow = GetTickCount64();
        ULONGLONG ullWake = ullDeadline;
        if (!PlatClockIsDriven()) {
            std::lock_guard<std::mutex> guard(Wm().lock);
            ullWake = std::min(ullWake, MsgNextTimerAfterLocked(q, ullNow));
        }
        const DWORD dwWait = ullWake == ULLONG_MAX ? INFINITE
                             : ullWake <= ullNow  ? 0
                                                  : static_cast<DWORD>(std::min<ULONGLONG>(ullWake - ullNow, 0x7FFFFFF0));
        // A presenter's thread also wakes when the desktop has events: they are pumped into
        // the queue here and the wait looks again.
        MsgRunPumpForWait(q);
        bool bPumpAsked = false;
        const auto fnWake = [&fnInput, &bPumpAsked] {
            bPumpAsked = false;
            if (fnInput())
                return true;
            bPumpAsked = WndPresenterPumpAsked();
            return bPumpAsked;
        };
        const DWORD dw = KwaitForObjects(nCount, pHandles, bWaitAll, dwWait, fnWake);
        if (dw == WAIT_OBJECT_0 + nCount && bPumpAsked) {
            MsgRunPumpForWait(q);
            if (fnInput())
                return dw;
            if (GetTickCount64() >= ullDeadline)
                return WAIT_TIMEOUT;
            continue;
        }
        if (dw != WAIT_TIMEOUT || GetTickCount64() >= ullDeadline)
            return dw;
    }
}
