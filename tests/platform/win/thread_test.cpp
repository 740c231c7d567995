// thread_test.cpp: threads and their handles, Sleep on the driven clock, critical sections and
// the interlocked operations.
#include "platform/win/critsec.h"
#include "platform/win/ids.h"
#include "platform/win/interlocked.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include "waithelp.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Time limit for waits that are expected to succeed, far above the steps of at most 500 by which
// the tests move the clock.
constexpr DWORD kLongMs = 60000;

struct ThreadTest : DrivenClockTest {};

// Waits on the event its parameter names, then ends with 42.
DWORD WINAPI WaitThenAnswer(LPVOID pv)
{
    // The wait's result is dropped, so an exit code of 42 says that the routine returned, not why
    // the wait ended.
    WaitForSingleObject(static_cast<HANDLE>(pv), kLongMs);
    return 42;
}

TEST_F(ThreadTest, ExitCodeIsStillActiveWhileRunningAndTheResultAfter)
{
    // A manual-reset event that starts unset: the thread stays blocked until SetEvent, which makes
    // "still running" a state the test controls.
    const HANDLE hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD tid = 0;
    const HANDLE hThread = CreateThread(nullptr, 0, WaitThenAnswer, hGo, 0, &tid);
    ASSERT_NE(hThread, nullptr);
    EXPECT_NE(tid, 0u);
    EXPECT_NE(tid, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(hThread), tid);

    // Holds the test until the new thread is really blocked in its wait, so the checks below do
    // not race with its start.
    ASSERT_TRUE(WaitForSleepers(1));
    DWORD dwCode = 0;
    ASSERT_TRUE(GetExitCodeThread(hThread, &dwCode));
    EXPECT_EQ(dwCode, DWORD(STILL_ACTIVE));
    // A time-out of 0 only looks at the state of the handle and does not block.
    EXPECT_EQ(WaitForSingleObject(hThread, 0), DWORD(WAIT_TIMEOUT));

    SetEvent(hGo);
    EXPECT_EQ(WaitForSingleObject(hThread, kLongMs), DWORD(WAIT_OBJECT_0));
    ASSERT_TRUE(GetExitCodeThread(hThread, &dwCode));
    EXPECT_EQ(dwCode, 42u);
    EXPECT_EQ(WaitForSingleObject(hThread, 0), DWORD(WAIT_OBJECT_0)) << "an ended thread stays signalled";
    CloseHandle(hThread);
    // The thread waits on this event, so it may be closed only once the thread has ended.
    CloseHandle(hGo);
}

// Its destructor sets the flag, which shows whether the stack frame holding it was unwound or
// simply dropped.
struct EXITPROBE {
    std::atomic<bool>* pbUnwound;
    ~EXITPROBE() { *pbUnwound = true; }
};

// Written by the ending thread and read by the test. It lives at file level because
// CallsExitThread is started with a null parameter and has no other way to reach it.
std::atomic<bool> s_bUnwound{false};

void EndFromDeepInside(DWORD dwCode)
{
    EXITPROBE probe{&s_bUnwound};
    // Called one level below the thread routine, so ending here has to leave two frames, and the
    // code must be 7 and not the routine's 99.
    ExitThread(dwCode);
}

DWORD WINAPI CallsExitThread(LPVOID)
{
    EndFromDeepInside(7);
    return 99;                                          // never reached
}

unsigned WINAPI CallsEndThreadEx(void* pv)
{
    *static_cast<DWORD*>(pv) = GetCurrentThreadId();
    _endthreadex(11);
    return 99;
}

unsigned WINAPI ReturnsThirteen(void*)
{
    return 13;
}

TEST_F(ThreadTest, ExitCodesFromEveryWayOfEnding)
{
    // The flag is static and would still be true from an earlier run when the tests are repeated
    // in one process.
    s_bUnwound = false;
    DWORD tidSeen = 0;
    unsigned tidGiven = 0;
    // All three threads start while this table is being built. Two of them are created through
    // _beginthreadex, which returns an integer that is 0 on failure, so one null check serves
    // every row.
    const struct {
        const char* name;
        HANDLE h;
        DWORD dwCode;
    } rows[] = {
        {"ExitThread deep in the stack", CreateThread(nullptr, 0, CallsExitThread, nullptr, 0, nullptr), 7},
        {"_endthreadex", reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, CallsEndThreadEx, &tidSeen, 0, &tidGiven)), 11},
        {"routine returns, small stack", reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 4096, ReturnsThirteen, nullptr, 0, nullptr)), 13},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.h, nullptr);
        EXPECT_EQ(WaitForSingleObject(row.h, kLongMs), DWORD(WAIT_OBJECT_0));
        DWORD dwCode = 0;
        EXPECT_TRUE(GetExitCodeThread(row.h, &dwCode));
        EXPECT_EQ(dwCode, row.dwCode);
        CloseHandle(row.h);
    }
    EXPECT_TRUE(s_bUnwound) << "ExitThread must run the destructors of the frames it leaves";
    // Read after the loop has waited for the thread, so the plain variable is no longer being
    // written.
    EXPECT_EQ(tidSeen, tidGiven) << "_beginthreadex gives the thread's own id";
}

struct STARTPROBE {
    std::atomic<ULONGLONG> ullStartedAt{0};
};

DWORD WINAPI NoteStartTime(LPVOID pv)
{
    static_cast<STARTPROBE*>(pv)->ullStartedAt = GetTickCount64();
    return 0;
}

TEST_F(ThreadTest, SuspendedThreadStartsOnlyWhenEveryResumeIsDone)
{
    STARTPROBE probe;
    // Creation sets the suspend count to 1. Each later call returns the count from before it:
    // suspend returns 1 and leaves 2, the first resume returns 2 and leaves 1, the second returns
    // 1 and lets the thread go.
    const HANDLE h = CreateThread(nullptr, 0, NoteStartTime, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(SuspendThread(h), 1u) << "a thread that has not started can be held once more";
    // The clock moves between the steps so that the recorded start time tells which step released
    // the thread: a start at creation would record kStart, not kStart + 1000.
    PlatClockAdvance(500);
    EXPECT_EQ(ResumeThread(h), 2u);
    PlatClockAdvance(500);
    EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(ResumeThread(h), 1u);
    EXPECT_EQ(WaitForSingleObject(h, kLongMs), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(probe.ullStartedAt, kStart + 1000) << "the routine ran only after the last resume";
    EXPECT_EQ(ResumeThread(h), 0u);
    SetLastError(0);
    EXPECT_EQ(SuspendThread(h), DWORD(-1)) << "an ended thread cannot be suspended";
    CloseHandle(h);
}

TEST_F(ThreadTest, PrioritiesAreRecordedPerThread)
{
    const HANDLE hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE h = CreateThread(nullptr, 0, WaitThenAnswer, hGo, 0, nullptr);
    EXPECT_EQ(GetThreadPriority(h), THREAD_PRIORITY_NORMAL);
    const HANDLE hClosed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Closed at once, to have a handle value that was valid and no longer is.
    CloseHandle(hClosed);
    const struct {
        const char* name;
        HANDLE h;
        int nPriority;
        BOOL bOk;
    } rows[] = {
        {"other thread, idle", h, THREAD_PRIORITY_IDLE, TRUE},
        {"other thread, highest", h, THREAD_PRIORITY_HIGHEST, TRUE},
        {"this thread by pseudo handle", GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL, TRUE},
        {"a priority that does not exist", h, 5, FALSE},
        {"a closed handle", hClosed, THREAD_PRIORITY_NORMAL, FALSE},
        {"an event, not a thread", hGo, THREAD_PRIORITY_NORMAL, FALSE},
    };
    // Follows the last priority that was accepted for h, which is HIGHEST after the table. The
    // pseudo handle row comes later with BELOW_NORMAL, so a change that hit the wrong thread would
    // show in the final check.
    int nLastOnH = THREAD_PRIORITY_NORMAL;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SetThreadPriority(row.h, row.nPriority), row.bOk);
        if (row.bOk) {
            EXPECT_EQ(GetThreadPriority(row.h), row.nPriority);
        }
        if (row.bOk && row.h == h)
            nLastOnH = row.nPriority;
    }
    EXPECT_EQ(GetThreadPriority(h), nLastOnH) << "the pseudo handle must not have changed another thread";
    // This is the test runner's own thread, which goes on to run other tests.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    SetEvent(hGo);
    WaitForSingleObject(h, kLongMs);
    CloseHandle(h);
    CloseHandle(hGo);
}

TEST_F(ThreadTest, SleepMovesTheDrivenClockAndReturns)
{
    const DWORD dwBefore = GetTickCount();
    // No other thread moves the clock here, so the sleeping call itself must push it forward by
    // 250 for the test to go on.
    Sleep(250);
    EXPECT_EQ(GetTickCount(), dwBefore + 250);
    EXPECT_EQ(SleepEx(50, TRUE), 0u);
    EXPECT_EQ(GetTickCount(), dwBefore + 300);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), dwBefore + 300) << "Sleep(0) only yields";
}

TEST_F(ThreadTest, SleepEndsOtherThreadsTimeOuts)
{
    // Code that sleeps drives the same clock that other threads' time-outs count on.
    const HANDLE hNever = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Starts at a value other than WAIT_TIMEOUT, so the final check passes only if the waiter
    // stored its result.
    std::atomic<DWORD> result{0xDEAD};
    std::thread waiter([&] { result = WaitForSingleObject(hNever, 100); });
    // The waiter must be blocked before the clock moves. If its wait began after the Sleep, its
    // 100 would count from the later time and the join could hang.
    ASSERT_TRUE(WaitForSleepers(1));
    Sleep(100);
    waiter.join();
    EXPECT_EQ(result, DWORD(WAIT_TIMEOUT));
    CloseHandle(hNever);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CRITICAL_SECTION cs;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 4000));
    // A second thread is needed because the owner's own try succeeds by recursion. It gives back
    // what it takes, and the join makes bGot ready to read.
    auto tryFromOtherThread = [&cs] {
        BOOL bGot = FALSE;
        std::thread t([&] {
            bGot = TryEnterCriticalSection(&cs);
            if (bGot)
                LeaveCriticalSection(&cs);
        });
        t.join();
        return bGot;
    };
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs)) << "the owner may take it again";
    // One from EnterCriticalSection and one from the successful try, so two leaves are needed
    // before another thread gets in.
    EXPECT_EQ(cs.RecursionCount, 2);
    EXPECT_FALSE(tryFromOtherThread());
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(tryFromOtherThread()) << "one take is still held";
    LeaveCriticalSection(&cs);
    EXPECT_EQ(cs.OwningThread, nullptr);
    EXPECT_TRUE(tryFromOtherThread());
    DeleteCriticalSection(&cs);
}

TEST(CriticalSection, GuardsACounterAgainstLostUpdates)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    long nPlain = 0;                                    // incremented only inside the section
    volatile LONG lAtomic = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&cs);
                ++nPlain;
                LeaveCriticalSection(&cs);
                // Done outside the section, so this counter depends on the interlocked call alone,
                // as nPlain depends on the section alone. Four threads of 20000 rounds must bring
                // both to exactly 80000.
                InterlockedIncrement(&lAtomic);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(nPlain, 80000);
    EXPECT_EQ(lAtomic, 80000);
    DeleteCriticalSection(&cs);
}

TEST(Interlocked, ResultsAreTheNewOrTheOldValueAsEachPromises)
{
    // The value goes 5, 6, 5, 9, 12. Increment and decrement return the new value, exchange and
    // exchange-add the one from before.
    volatile LONG l = 5;
    EXPECT_EQ(InterlockedIncrement(&l), 6);
    EXPECT_EQ(InterlockedDecrement(&l), 5);
    EXPECT_EQ(InterlockedExchange(&l, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&l, 3), 9);
    EXPECT_EQ(l, 12);
    // The new value comes before the one to compare with: this stores 1 only if l is 7, and l is
    // 12.
    EXPECT_EQ(InterlockedCompareExchange(&l, 1, 7), 12) << "no match: unchanged, old value back";
    EXPECT_EQ(l, 12);
    EXPECT_EQ(InterlockedCompareExchange(&l, 1, 12), 12);
    EXPECT_EQ(l, 1);
    // Starts one above the minimum, so the decrement lands on the lowest value without passing it.
    LONG lMin = INT32_MIN + 1;
    EXPECT_EQ(InterlockedDecrement(&lMin), INT32_MIN);
}

}  // namespace
