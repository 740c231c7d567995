// thread.cpp: threads over POSIX threads. A thread is a KTHREAD in the handle table; its
// state lives under the wait lock so that waits on thread handles use the common wait core.
// POSIX threads (rather than std::thread) let ExitThread unwind the stack with pthread_exit.
#include "platform/win/thread.h"

#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {

const HANDLE kCurrentThreadPseudo = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

struct KTHREAD : KWAITABLE {
    LPTHREAD_START_ROUTINE pfnStart = nullptr;
    LPVOID pvParam = nullptr;
    DWORD tid = 0;                    // 0 until the thread has begun
    DWORD nSuspend = 0;
    bool bPastGate = false;           // left the start gate: running its routine
    bool bEnded = false;
    DWORD dwExitCode = STILL_ACTIVE;
    DWORD dwExitPending = 0;          // written by the thread itself, read as it ends
    int nPriority = THREAD_PRIORITY_NORMAL;

    KOBJKIND Kind() const override { return KOBJKIND::Thread; }
    bool KwIsSignalled(DWORD) override { return bEnded; }
};

// The calling thread's own record when we started it.
thread_local KTHREAD* t_pSelf = nullptr;
// Priority of a thread we did not start (the main thread), for the pseudo handle.
thread_local int t_nForeignPriority = THREAD_PRIORITY_NORMAL;

// Marks the thread ended when its routine returns or ExitThread unwinds it.
struct THREADEND {
    KTHREAD& t;
    ~THREADEND()
    {
        KmutexAbandonThread(t.tid);           // before the handle says the thread is gone
        {
            std::lock_guard<std::mutex> guard(KwaitLock());
            t.dwExitCode = t.dwExitPending;
            t.bEnded = true;
        }
        KwaitWakeAll();
        t_pSelf = nullptr;
    }
};

void* ThreadMain(void* pv)
{
    auto* pHold = static_cast<std::shared_ptr<KTHREAD>*>(pv);
    std::shared_ptr<KTHREAD> p = std::move(*pHold);   // keeps the record alive until the end
    delete pHold;
    t_pSelf = p.get();
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        p->tid = GetCurrentThreadId();
    }
    KwaitWakeAll();
    // The start gate: a suspended thread waits here until its suspend count falls to 0.
    KwaitForObjects(0, nullptr, FALSE, INFINITE, [&p] {
        if (p->nSuspend != 0)
            return false;
        p->bPastGate = true;
        return true;
    });
    THREADEND end{*p};
    p->dwExitPending = p->pfnStart(p->pvParam);
    return nullptr;
}

// The record behind a thread handle. The pseudo handle names the caller's own record, which
// the running thread keeps alive itself, so the answer holds no reference then; it is null for
// a thread we did not start.
std::shared_ptr<KTHREAD> ThreadFromHandle(HANDLE h)
{
    if (h == kCurrentThreadPseudo)
        return std::shared_ptr<KTHREAD>(std::shared_ptr<KTHREAD>(), t_pSelf);
    return KobjFromHandleAs<KTHREAD>(h);
}

}  // namespace

namespace {
thread_local bool t_bFailNextThread = false;
}  // namespace

void PlatFailNextThreadForTest()
{
    t_bFailNextThread = true;
}

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                           LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    if (t_bFailNextThread) {
        t_bFailNextThread = false;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpStartAddress == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_shared<KTHREAD>();
    p->pfnStart = lpStartAddress;
    p->pvParam = lpParameter;
    p->nSuspend = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
    p->nPriority = THREAD_PRIORITY_NORMAL;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (dwStackSize != 0) {
        const SIZE_T cbMin = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
        const SIZE_T cbStack = dwStackSize < cbMin ? cbMin : dwStackSize;
        pthread_attr_setstacksize(&attr, cbStack);
    }
    auto* pHold = new std::shared_ptr<KTHREAD>(p);
    pthread_t th;
    const int nErr = pthread_create(&th, &attr, ThreadMain, pHold);
    pthread_attr_destroy(&attr);
    if (nErr != 0) {
        delete pHold;
        SetLastError(nErr == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : PlatErrorFromErrno(nErr));
        return nullptr;
    }
    // The id is the new thread's own GetCurrentThreadId, so wait for it to say it.
    KwaitForObjects(0, nullptr, FALSE, INFINITE, [&p] { return p->tid != 0; });
    if (lpThreadId != nullptr)
        *lpThreadId = p->tid;
    return KobjInsert(std::move(p));
}

uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned(WINAPI* start_address)(void*), void* arglist,
                         unsigned initflag, unsigned* thrdaddr)
{
    DWORD tid = 0;
    // Same calling convention and a 32-bit result either way, so the routine is called as is.
    const HANDLE h = CreateThread(static_cast<LPSECURITY_ATTRIBUTES>(security), stack_size,
                                  reinterpret_cast<LPTHREAD_START_ROUTINE>(start_address), arglist, initflag, &tid);
    if (h == nullptr) {
        errno = start_address == nullptr ? EINVAL : EAGAIN;
        return 0;
    }
    if (thrdaddr != nullptr)
        *thrdaddr = tid;
    return reinterpret_cast<uintptr_t>(h);
}

void WINAPI ExitThread(DWORD dwExitCode)
{
    if (t_pSelf != nullptr)
        t_pSelf->dwExitPending = dwExitCode;
    // Unwinds to ThreadMain, whose THREADEND records the code and signals the handle.
    pthread_exit(nullptr);
}

void _endthreadex(unsigned retval)
{
    ExitThread(retval);
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr || lpExitCode == nullptr) {
        if (hThread == kCurrentThreadPseudo && lpExitCode != nullptr) {
            *lpExitCode = STILL_ACTIVE;               // asking about oneself: still running
            return TRUE;
        }
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(KwaitLock());
    *lpExitCode = p->dwExitCode;
    return TRUE;
}

DWORD WINAPI ResumeThread(HANDLE hThread)
{
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr) {
        if (hThread == kCurrentThreadPseudo)
            return 0;
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD nOld;
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        nOld = p->nSuspend;
        if (p->nSuspend != 0)
            --p->nSuspend;
    }
    if (nOld == 1)
        KwaitWakeAll();
    return nOld;
}

DWORD WINAPI SuspendThread(HANDLE hThread)
{
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr && hThread != kCurrentThreadPseudo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    std::lock_guard<std::mutex> guard(KwaitLock());
    if (p == nullptr || p->bPastGate || p->bEnded) {
        // FIXME: a running thread cannot be stopped where it stands without its help; nothing
        // in the program suspends a running thread.
        SetLastError(ERROR_NOT_SUPPORTED);
        return static_cast<DWORD>(-1);
    }
    return p->nSuspend++;
}

DWORD WINAPI GetThreadId(HANDLE hThread)
{
    if (hThread == kCurrentThreadPseudo)
        return GetCurrentThreadId();
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> guard(KwaitLock());
    return p->tid;
}

HANDLE WINAPI GetCurrentThread()
{
    return kCurrentThreadPseudo;
}

BOOL WINAPI SetThreadPriority(HANDLE hThread, int nPriority)
{
    const bool bKnown = (nPriority >= THREAD_PRIORITY_LOWEST && nPriority <= THREAD_PRIORITY_HIGHEST) ||
                        nPriority == THREAD_PRIORITY_IDLE || nPriority == THREAD_PRIORITY_TIME_CRITICAL;
    if (!bKnown) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr) {
        if (hThread != kCurrentThreadPseudo) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        t_nForeignPriority = nPriority;
        return TRUE;
    }
    std::lock_guard<std::mutex> guard(KwaitLock());
    p->nPriority = nPriority;
    return TRUE;
}

int WINAPI GetThreadPriority(HANDLE hThread)
{
    std::shared_ptr<KTHREAD> p = ThreadFromHandle(hThread);
    if (p == nullptr) {
        if (hThread == kCurrentThreadPseudo)
            return t_nForeignPriority;
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard<std::mutex> guard(KwaitLock());
    return p->nPriority;
}

void WINAPI Sleep(DWORD dwMilliseconds)
{
    SleepEx(dwMilliseconds, FALSE);
}

DWORD WINAPI SleepEx(DWORD dwMilliseconds, BOOL bAlertable)
{
    if (dwMilliseconds == 0) {
        sched_yield();
        return 0;
    }
    if (dwMilliseconds == INFINITE) {
        KwaitForObjects(0, nullptr, FALSE, INFINITE, [] { return false; });   // never ends
        return 0;
    }
    if (PlatClockIsDriven()) {
        PlatClockAdvance(dwMilliseconds);
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
    return 0;
}

BOOL WINAPI SwitchToThread()
{
    return sched_yield() == 0;
}
