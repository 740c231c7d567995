// msgwait.cpp: waiting for messages together with kernel objects (MsgWaitForMultipleObjects),
// and waking the threads that wait.
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/winerror.h"

#include <chrono>
#include <climits>

void WndWakeOthers()
{
    // FIXME: also wake the kernel-object waits once they can watch the queues.
}

// Waits until fnInput answers true (WAIT_OBJECT_0 + nCount) or the time-out passes on the
// tick clock (WAIT_TIMEOUT). FIXME: the handles join the wait once kernel objects can be
// waited on together with the queue; until then only nCount 0 is accepted.
DWORD MsgWaitKernel(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMs, const std::function<bool()>& fnInput)
{
    if (nCount != 0) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return WAIT_FAILED;
    }
    const ULONGLONG ullDeadline = dwMs == INFINITE ? ULLONG_MAX : GetTickCount64() + dwMs;
    WNDMGR& m = Wm();
    for (;;) {
        uint64_t nEpoch = 0;
        {
            std::lock_guard<std::mutex> guard(m.lock);
            nEpoch = m.nEpoch;
        }
        if (fnInput())
            return WAIT_OBJECT_0 + nCount;
        if (GetTickCount64() >= ullDeadline)
            return WAIT_TIMEOUT;
        std::unique_lock<std::mutex> lk(m.lock);
        if (m.nEpoch != nEpoch)
            continue;
        if (PlatClockIsDriven()) {
            m.cv.wait(lk, [&] { return m.nEpoch != nEpoch; });   // the clock's listener wakes us
            continue;
        }
        // Timers of the queue count as input: look again at least every few milliseconds.
        const ULONGLONG ullNow = GetTickCount64();
        const ULONGLONG ullLeft = ullDeadline == ULLONG_MAX ? 10 : (ullDeadline > ullNow ? ullDeadline - ullNow : 0);
        const ULONGLONG ullWait = std::min<ULONGLONG>(ullLeft, 10);
        m.cv.wait_for(lk, std::chrono::milliseconds(ullWait), [&] { return m.nEpoch != nEpoch; });
    }
}
