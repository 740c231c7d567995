// waitable.cpp: the wait core shared by WaitForSingleObject, WaitForMultipleObjects and the
// message queues' waits.
#include "platform/win/waitable.h"

#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"

#include <chrono>
#include <condition_variable>
#include <vector>

namespace {

// How often a waiter looks again at objects that another process can change.
constexpr DWORD kPollMs = 5;

struct WAITCORE {
    std::mutex lock;
    std::condition_variable cv;
    KWAITSTATS stats;
};

WAITCORE& Core()
{
    static WAITCORE* s_pCore = new WAITCORE;
    return *s_pCore;
}

// Waiters on a time-out must look again when a test drives the clock.
void KwaitListenToClock()
{
    static const int s_nListener = PlatClockAddListener([] { KwaitWakeAll(); });
    (void)s_nListener;
}

// Tries to end the wait now; answers the wait result or WAIT_TIMEOUT meaning "not yet".
DWORD KwaitTry(const std::vector<std::shared_ptr<KWAITABLE>>& objs, BOOL bWaitAll, DWORD tid)
{
    const DWORD n = static_cast<DWORD>(objs.size());
    if (n == 0)
        return WAIT_TIMEOUT;                            // nothing here can end the wait
    if (!bWaitAll) {
        for (DWORD i = 0; i < n; ++i) {
            if (!objs[i]->KwIsSignalled(tid))
                continue;
            const bool bAbandoned = objs[i]->KwIsAbandoned();
            objs[i]->KwSatisfy(tid);
            return (bAbandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
        }
        return WAIT_TIMEOUT;
    }
    // All at once or none: look at every object first, take them only when all are ready.
    DWORD iReady = 0;
    while (iReady < n && objs[iReady]->KwIsSignalled(tid))
        ++iReady;
    if (iReady < n) {
        for (DWORD i = 0; i < iReady; ++i)
            objs[i]->KwUnreserve(tid);
        return WAIT_TIMEOUT;
    }
    DWORD dwResult = WAIT_OBJECT_0;
    for (DWORD i = 0; i < n; ++i) {
        if (dwResult == WAIT_OBJECT_0 && objs[i]->KwIsAbandoned())
            dwResult = WAIT_ABANDONED_0 + i;
        objs[i]->KwSatisfy(tid);
    }
    return dwResult;
}

}  // namespace

std::mutex& KwaitLock()
{
    return Core().lock;
}

void KwaitWakeAll()
{
    WAITCORE& c = Core();
    // Passing through the lock orders this wake after any waiter's look at its objects: a
    // change made under another lock (a message queue's) cannot slip between a waiter's look
    // and its sleep.
    { std::lock_guard<std::mutex> guard(c.lock); }
    c.cv.notify_all();
}

DWORD KwaitForObjects(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                      const std::function<bool()>& fnExtra)
{
    if (nCount > MAXIMUM_WAIT_OBJECTS || (nCount != 0 && pHandles == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KWAITABLE>> objs;
    objs.reserve(nCount);
    bool bPoll = false;
    for (DWORD i = 0; i < nCount; ++i) {
        std::shared_ptr<KWAITABLE> p = KobjFromHandleAs<KWAITABLE>(pHandles[i]);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (bWaitAll) {
            for (const auto& q : objs) {
                if (q == p) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return WAIT_FAILED;
                }
            }
        }
        bPoll = bPoll || p->KwNeedsPolling();
        objs.push_back(std::move(p));
    }
    KwaitListenToClock();

    const DWORD tid = GetCurrentThreadId();
    const ULONGLONG ullDeadline = GetTickCount64() + dwMilliseconds;
    WAITCORE& c = Core();
    std::unique_lock<std::mutex> guard(c.lock);
    bool bRegistered = false;
    DWORD dwResult = WAIT_TIMEOUT;
    for (;;) {
        ++c.stats.nPasses;
        if (bWaitAll && fnExtra && nCount != 0) {
            // Waiting for everything includes the extra condition: the objects are taken only
            // once it holds too.
            if (fnExtra()) {
                dwResult = KwaitTry(objs, TRUE, tid);
                if (dwResult != WAIT_TIMEOUT)
                    break;
            }
        } else {
            dwResult = KwaitTry(objs, bWaitAll, tid);
            if (dwResult != WAIT_TIMEOUT)
                break;
            if (fnExtra && fnExtra()) {
                dwResult = WAIT_OBJECT_0 + nCount;
                break;
            }
        }
        const ULONGLONG ullNow = GetTickCount64();
        if (dwMilliseconds != INFINITE && ullNow >= ullDeadline)
            break;
        if (!bRegistered) {
            for (const auto& p : objs)
                p->KwWaitBegin(tid);
            bRegistered = true;
            ++c.stats.nSleepers;
        }
        // The driven clock wakes us through its listener; the real clock needs a deadline.
        const bool bTimed = dwMilliseconds != INFINITE && !PlatClockIsDriven();
        if (!bTimed && !bPoll) {
            c.cv.wait(guard);
            continue;
        }
        ULONGLONG ullWait = bTimed ? ullDeadline - ullNow : kPollMs;
        if (bPoll && ullWait > kPollMs)
            ullWait = kPollMs;
        c.cv.wait_for(guard, std::chrono::milliseconds(ullWait));
    }
    if (bRegistered) {
        for (const auto& p : objs)
            p->KwWaitEnd(tid);
        --c.stats.nSleepers;
    }
    return dwResult;
}

KWAITSTATS KwaitStats()
{
    WAITCORE& c = Core();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.stats;
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return KwaitForObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WINAPI WaitForSingleObjectEx(HANDLE hHandle, DWORD dwMilliseconds, BOOL bAlertable)
{
    return KwaitForObjects(1, &hHandle, FALSE, dwMilliseconds);
}

DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    if (nCount == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);          // only message waits may wait on nothing
        return WAIT_FAILED;
    }
    return KwaitForObjects(nCount, lpHandles, bWaitAll, dwMilliseconds);
}

DWORD WINAPI WaitForMultipleObjectsEx(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                                      BOOL bAlertable)
{
    return WaitForMultipleObjects(nCount, lpHandles, bWaitAll, dwMilliseconds);
}
