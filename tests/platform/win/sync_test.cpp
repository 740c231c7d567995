// sync_test.cpp: events, mutexes and semaphores through the common wait, with time-outs on the
// driven clock.
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include "waithelp.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests put real threads to sleep in waits while the clock moves only when a test advances it.
// The usual path is to start waiters, confirm with WaitForSleepers that they are asleep, signal an
// object or advance the clock, then poll with WaitUntil for what the waiters stored. Waiting for
// the sleepers first matters, since a signal sent earlier would not test a wake. The fixture holds
// the threads and handles and takes them down in that order.
constexpr DWORD kLongMs = 60000;   // a driven time-out that only the end of a test reaches

// Threads are joined before handles are closed, because a waiter may still be using a handle until
// it returns.
struct SyncTest : DrivenClockTest {
    std::vector<std::thread> threads;
    std::vector<HANDLE> handles;

    // The handle is recorded for closing at TearDown and passed straight through, so a create call
    // can be wrapped where it stands. A handle that a test closes itself must not go through here.
    HANDLE Keep(HANDLE h)
    {
        EXPECT_NE(h, nullptr);
        handles.push_back(h);
        return h;
    }
    // Lets every waiter still asleep time out, then joins.
    void Finish()
    {
        // The clock must move before the joins, or a waiter with a driven time-out would sleep on
        // and the join would hang. This does not end an INFINITE wait; a test that starts one has
        // to satisfy it first.
        PlatClockAdvance(kLongMs);
        for (auto& t : threads)
            t.join();
        threads.clear();
    }
    void TearDown() override
    {
        // A test may have called Finish already. The thread list is then empty, so this second
        // call only moves the clock.
        Finish();
        for (HANDLE h : handles)
            CloseHandle(h);
        DrivenClockTest::TearDown();
    }
};

TEST_F(SyncTest, AutoResetEventWakesExactlyOneOfTwoWaiters)
{
    const HANDLE hEvent = Keep(CreateEventA(nullptr, /*bManualReset=*/FALSE, /*bInitialState=*/FALSE, nullptr));
    // 0xDEAD is neither WAIT_OBJECT_0 nor WAIT_TIMEOUT, so a waiter that has not returned yet can
    // be told apart from both outcomes.
    std::atomic<DWORD> results[2] = {0xDEAD, 0xDEAD};
    // The index is captured by value because the loop changes it while the threads are starting.
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { results[i] = WaitForSingleObject(hEvent, kLongMs); });
    ASSERT_TRUE(WaitForSleepers(2));

    SetEvent(hEvent);
    ASSERT_TRUE(WaitUntil([&] { return results[0] == WAIT_OBJECT_0 || results[1] == WAIT_OBJECT_0; }));
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_TIMEOUT)) << "the wake must have reset the event";
    // The waiter that was not woken is still asleep here. Advancing the clock turns its result
    // into WAIT_TIMEOUT, which is what makes the two counts below final.
    Finish();
    const int nWoken = (results[0] == WAIT_OBJECT_0) + (results[1] == WAIT_OBJECT_0);
    const int nTimedOut = (results[0] == WAIT_TIMEOUT) + (results[1] == WAIT_TIMEOUT);
    EXPECT_EQ(nWoken, 1);
    EXPECT_EQ(nTimedOut, 1);
}

TEST_F(SyncTest, ManualResetEventWakesBothAndStaysSet)
{
    const HANDLE hEvent = Keep(CreateEventA(nullptr, /*bManualReset=*/TRUE, /*bInitialState=*/FALSE, nullptr));
    std::atomic<DWORD> results[2] = {0xDEAD, 0xDEAD};
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { results[i] = WaitForSingleObject(hEvent, kLongMs); });
    ASSERT_TRUE(WaitForSleepers(2));
    SetEvent(hEvent);
    ASSERT_TRUE(WaitUntil([&] { return results[0] == WAIT_OBJECT_0 && results[1] == WAIT_OBJECT_0; }));
    // Two waits have already been satisfied, so a third success shows that waiting does not reset
    // this kind of event.
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_OBJECT_0));
    ResetEvent(hEvent);
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_TIMEOUT));
}

TEST_F(SyncTest, PulseReleasesOnlyThoseAsleepAndLeavesTheEventReset)
{
    const struct {
        const char* name;
        BOOL bManual;
        int nReleased;
    } rows[] = {{"manual reset releases every sleeper", TRUE, 2}, {"auto reset releases one", FALSE, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const HANDLE hEvent = Keep(CreateEventA(nullptr, row.bManual, FALSE, nullptr));
        EXPECT_TRUE(PulseEvent(hEvent));                 // nobody asleep: nothing happens
        std::atomic<int> nWoken{0};
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&] {
                if (WaitForSingleObject(hEvent, kLongMs) == WAIT_OBJECT_0)
                    ++nWoken;
            });
        }
        ASSERT_TRUE(WaitForSleepers(2));
        PulseEvent(hEvent);
        ASSERT_TRUE(WaitUntil([&] { return nWoken == row.nReleased; }));
        EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_TIMEOUT));
        // In the auto-reset row one sleeper is left over and ends by time-out here. The join must
        // come before nWoken goes out of scope, and the count is checked again afterwards to catch
        // a late second wake.
        Finish();
        EXPECT_EQ(nWoken, row.nReleased);
    }
}

// A wait times out when the driven clock reaches its deadline and not one millisecond before.
TEST_F(SyncTest, WaitsTimeOutExactlyWhenTheDrivenClockPassesTheirDeadline)
{
    // Nothing here can satisfy the waiter: the event is unset, the semaphore count is 0 and the
    // mutex belongs to the test's thread, not the waiter's. Only the clock can end these waits.
    const HANDLE hEvent = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE hMutex = Keep(CreateMutexA(nullptr, /*bInitialOwner=*/TRUE, nullptr));   // held by this thread
    const HANDLE hSem = Keep(CreateSemaphoreA(nullptr, 0, 1, nullptr));
    struct ROW {
        const char* name;
        std::vector<HANDLE> objs;
        BOOL bWaitAll;
        bool bExtra;
    };
    const ROW rows[] = {
        {"one event", {hEvent}, FALSE, false},
        {"any of three", {hEvent, hMutex, hSem}, FALSE, false},
        {"all of two", {hEvent, hSem}, TRUE, false},
        {"no objects, an extra condition", {}, FALSE, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::atomic<DWORD> result{0xDEAD};
        // An empty function means that there is no extra condition, while one that returns false
        // is a condition that does not come true.
        threads.emplace_back([&] {
            result = KwaitForObjects(DWORD(row.objs.size()), row.objs.data(), row.bWaitAll, 250,
                                     row.bExtra ? std::function<bool()>([] { return false; }) : std::function<bool()>());
        });
        ASSERT_TRUE(WaitForSleepers(1));
        // The count is read before the clock moves. Read afterwards, it might already include the
        // waiter's new look, and the WaitUntil below would have nothing left to see.
        const ULONGLONG nPasses = KwaitStats().nPasses;
        PlatClockAdvance(249);
        // Once the waiter has looked again at 249 ms it must be asleep once more.
        ASSERT_TRUE(WaitUntil([&] { return KwaitStats().nPasses > nPasses; }));
        EXPECT_EQ(KwaitStats().nSleepers, 1u);
        EXPECT_EQ(result, 0xDEADu);
        // 249 + 1 reaches the 250 ms deadline exactly.
        PlatClockAdvance(1);
        ASSERT_TRUE(WaitUntil([&] { return result != 0xDEAD; }));
        EXPECT_EQ(result, DWORD(WAIT_TIMEOUT));
        // The waiter refers to this row's result, so it is joined before the next row begins.
        Finish();
    }
    EXPECT_EQ(WaitForSingleObject(hEvent, 0), DWORD(WAIT_TIMEOUT)) << "0 only polls";
}

TEST_F(SyncTest, WaitAllTakesNoMutexWhileAnotherIsHeld)
{
    const HANDLE hFree = Keep(CreateMutexA(nullptr, FALSE, nullptr));
    const HANDLE hHeld = Keep(CreateMutexA(nullptr, TRUE, nullptr));     // this thread owns it
    // hGot tells the test that the waiter has both mutexes, and hDone tells the waiter that it may
    // let them go.
    const HANDLE hGot = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE hDone = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::atomic<DWORD> result{0xDEAD};
    threads.emplace_back([&] {
        const HANDLE both[2] = {hFree, hHeld};
        result = WaitForMultipleObjects(2, both, /*bWaitAll=*/TRUE, kLongMs);
        // The result is stored before the event is set, so the test can read it as soon as its
        // wait on hGot returns.
        SetEvent(hGot);
        // The waiter stays here still owning both mutexes, so that the polls at the end of the
        // test find them taken.
        WaitForSingleObject(hDone, kLongMs);
        ReleaseMutex(hFree);
        ReleaseMutex(hHeld);
    });
    ASSERT_TRUE(WaitForSleepers(1));
    // The free mutex must still be free: this thread can take it and give it back.
    ASSERT_EQ(WaitForSingleObject(hFree, 0), DWORD(WAIT_OBJECT_0));
    ASSERT_TRUE(ReleaseMutex(hFree));

    // Only now are both mutexes free at the same moment, which is what the wait-all needs.
    ASSERT_TRUE(ReleaseMutex(hHeld));
    ASSERT_EQ(WaitForSingleObject(hGot, kLongMs), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(result, DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(hFree, 0), DWORD(WAIT_TIMEOUT)) << "the waiter took both";
    EXPECT_EQ(WaitForSingleObject(hHeld, 0), DWORD(WAIT_TIMEOUT));
    SetEvent(hDone);
}

TEST_F(SyncTest, WaitAnyAnswersTheFirstSignalledIndex)
{
    const HANDLE h[3] = {Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr)), Keep(CreateEventA(nullptr, TRUE, TRUE, nullptr)),
                         Keep(CreateEventA(nullptr, TRUE, TRUE, nullptr))};
    // Events 1 and 2 are both set, and the lower index is the answer. The events are manual reset,
    // so these polls leave them set for the checks that follow.
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), DWORD(WAIT_OBJECT_0 + 1));
    SetEvent(h[0]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForMultipleObjects(3, h, TRUE, 0), DWORD(WAIT_OBJECT_0));
}

TEST_F(SyncTest, OwnerThreadEndingWithoutReleaseAbandonsTheMutex)
{
    const HANDLE hMutex = Keep(CreateMutexA(nullptr, FALSE, nullptr));
    const HANDLE hOther = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE hTaken = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    const HANDLE hEnd = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    threads.emplace_back([&] {
        WaitForSingleObject(hMutex, kLongMs);           // taken twice, released never
        WaitForSingleObject(hMutex, kLongMs);
        SetEvent(hTaken);
        WaitForSingleObject(hEnd, kLongMs);
    });
    ASSERT_EQ(WaitForSingleObject(hTaken, kLongMs), DWORD(WAIT_OBJECT_0));
    // A second thread is already asleep on the mutex (as index 1) when the owner ends.
    std::atomic<DWORD> result{0xDEAD};
    // This thread is kept out of the threads list, so that the list holds just the owner and can
    // be joined and cleared on its own.
    std::thread waiter([&] {
        const HANDLE objs[2] = {hOther, hMutex};
        result = WaitForMultipleObjects(2, objs, FALSE, kLongMs);
        // An abandoned wait still hands over ownership. Without this release the waiter would end
        // as owner and abandon the mutex a second time, and the later poll would not get a plain
        // WAIT_OBJECT_0.
        if (result == WAIT_ABANDONED_0 + 1)
            ReleaseMutex(hMutex);
    });
    // The two sleepers are the owner, waiting on hEnd, and the waiter, waiting on the mutex.
    ASSERT_TRUE(WaitForSleepers(2));
    SetEvent(hEnd);
    // The owner is joined by hand because Finish would also advance the clock by the waiter's
    // whole time-out and could end its wait for the wrong reason.
    threads.front().join();
    // A thread that has been joined must leave the list, since TearDown would otherwise join it
    // again.
    threads.clear();
    ASSERT_TRUE(WaitUntil([&] { return result != 0xDEAD; }));
    waiter.join();
    EXPECT_EQ(result, DWORD(WAIT_ABANDONED_0 + 1));
    // Once a waiter has been told, the mutex is an ordinary one again.
    EXPECT_EQ(WaitForSingleObject(hMutex, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(hMutex));
}

TEST_F(SyncTest, MutexIsRecursiveForItsOwnerAndRefusedToOthers)
{
    const HANDLE hMutex = Keep(CreateMutexA(nullptr, TRUE, nullptr));
    // Creating the mutex as owner took it once and this wait takes it again, so two releases are
    // needed before another thread can have it.
    EXPECT_EQ(WaitForSingleObject(hMutex, 0), DWORD(WAIT_OBJECT_0));
    std::atomic<DWORD> dwOther{0xDEAD};
    std::atomic<BOOL> bOtherRelease{TRUE};
    std::atomic<DWORD> dwOtherError{0};
    // Ownership belongs to a thread, so each probe runs on a new one. The join makes its stored
    // results final before they are checked.
    auto poll = [&] {
        std::thread t([&] {
            dwOther = WaitForSingleObject(hMutex, 0);
            // Clearing the error first ties the value read below to ReleaseMutex and not to the
            // wait before it.
            SetLastError(0);
            bOtherRelease = ReleaseMutex(hMutex);
            dwOtherError = GetLastError();
            if (dwOther == WAIT_OBJECT_0)
                ReleaseMutex(hMutex);
        });
        t.join();
    };
    poll();
    EXPECT_EQ(dwOther, DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(bOtherRelease);
    EXPECT_EQ(dwOtherError, DWORD(ERROR_NOT_OWNER));
    EXPECT_TRUE(ReleaseMutex(hMutex));
    poll();
    EXPECT_EQ(dwOther, DWORD(WAIT_TIMEOUT)) << "taken twice, released once: still held";
    EXPECT_TRUE(ReleaseMutex(hMutex));
    poll();
    EXPECT_EQ(dwOther, DWORD(WAIT_OBJECT_0));
    EXPECT_FALSE(ReleaseMutex(hMutex)) << "no longer the owner";
}

TEST_F(SyncTest, NamesGiveTheSameObjectWithinTheProcess)
{
    // The last error starts as something else, so reading ERROR_SUCCESS proves that creating a new
    // named object sets it.
    SetLastError(ERROR_INVALID_DATA);
    const HANDLE hEvent1 = Keep(CreateEventA(nullptr, TRUE, FALSE, "qm-test-event"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // This asks for an auto-reset event that starts set. The name exists already, so the poll
    // below still finds the event unset.
    const HANDLE hEvent2 = Keep(CreateEventA(nullptr, FALSE, TRUE, "qm-test-event"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_NE(hEvent1, hEvent2);
    EXPECT_EQ(WaitForSingleObject(hEvent2, 0), DWORD(WAIT_TIMEOUT)) << "the second create keeps the first one's state";
    const HANDLE hEvent3 = Keep(OpenEventA(EVENT_ALL_ACCESS, FALSE, "qm-test-event"));
    SetEvent(hEvent3);
    EXPECT_EQ(WaitForSingleObject(hEvent1, 0), DWORD(WAIT_OBJECT_0));

    const HANDLE hMutex1 = Keep(CreateMutexA(nullptr, TRUE, "qm-test-mutex"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // Initial ownership is asked for again but not granted for an existing mutex. The hold count
    // stays at 1, so one release through either handle frees it and the next one fails.
    const HANDLE hMutex2 = Keep(CreateMutexA(nullptr, TRUE, "qm-test-mutex"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(ReleaseMutex(hMutex2)) << "one mutex behind both handles";
    EXPECT_FALSE(ReleaseMutex(hMutex1)) << "the second create must not have taken it again";

    // Creating under a name held by another kind of object and opening a name as the wrong kind
    // give different errors. These rows rely on the event and mutex handles above still being
    // open, which Keep ensures until TearDown.
    const struct {
        const char* name;
        // The call is stored as a function so that it runs inside the loop, after the last error
        // has been cleared.
        std::function<HANDLE()> fnCall;
        DWORD dwError;
    } refused[] = {
        {"event under a mutex's name", [] { return CreateEventA(nullptr, TRUE, FALSE, "qm-test-mutex"); }, ERROR_INVALID_HANDLE},
        {"opening a missing event", [] { return OpenEventA(EVENT_ALL_ACCESS, FALSE, "qm-test-missing"); }, ERROR_FILE_NOT_FOUND},
        {"opening a missing mutex", [] { return OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "qm-test-missing"); }, ERROR_FILE_NOT_FOUND},
        {"opening an event as a semaphore", [] { return OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, "qm-test-event"); },
         ERROR_FILE_NOT_FOUND},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(row.fnCall(), nullptr);
        EXPECT_EQ(GetLastError(), row.dwError);
    }
}

TEST_F(SyncTest, SemaphoreCountsDownAndRefusesPastItsMaximum)
{
    const HANDLE hSem = Keep(CreateSemaphoreA(nullptr, 2, 3, nullptr));
    EXPECT_EQ(WaitForSingleObject(hSem, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(hSem, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(hSem, 0), DWORD(WAIT_TIMEOUT));
    LONG lPrev = -1;
    // The count is down to 0, and 0 + 3 just reaches the maximum. lPrev starts at -1 so that the 0
    // is known to have been written.
    EXPECT_TRUE(ReleaseSemaphore(hSem, 3, &lPrev));
    EXPECT_EQ(lPrev, 0);
    SetLastError(0);
    // The count is now 3, and 3 + 1 would pass the maximum of 3, so the release is refused.
    EXPECT_FALSE(ReleaseSemaphore(hSem, 1, &lPrev));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_TOO_MANY_POSTS));
    EXPECT_EQ(CreateSemaphoreA(nullptr, 4, 3, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(SyncTest, BadWaitsFailWithTheirErrors)
{
    const HANDLE hEvent = Keep(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    // This handle does not go through Keep because it is closed at once, and TearDown would close
    // it again.
    const HANDLE hClosed = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    CloseHandle(hClosed);
    // The same event fills every place, which a wait-any allows, so only the number of handles can
    // be the reason for the refusal.
    std::vector<HANDLE> tooMany(MAXIMUM_WAIT_OBJECTS + 1, hEvent);
    // In the null-handle row the first event is set and could satisfy a wait-any, yet the call
    // must fail: one bad handle spoils the whole wait.
    const struct {
        const char* name;
        std::vector<HANDLE> objs;
        BOOL bWaitAll;
        DWORD dwError;
    } rows[] = {
        {"null handle", {hEvent, nullptr}, FALSE, ERROR_INVALID_HANDLE},
        {"closed handle", {hClosed}, FALSE, ERROR_INVALID_HANDLE},
        {"pseudo handle of the process", {reinterpret_cast<HANDLE>(LONG_PTR(-1))}, FALSE, ERROR_INVALID_HANDLE},
        {"same object twice in a wait-all", {hEvent, hEvent}, TRUE, ERROR_INVALID_PARAMETER},
        {"more than the maximum", tooMany, FALSE, ERROR_INVALID_PARAMETER},
        {"no handles", {}, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(WaitForMultipleObjects(DWORD(row.objs.size()), row.objs.data(), row.bWaitAll, 0), DWORD(WAIT_FAILED));
        EXPECT_EQ(GetLastError(), row.dwError);
    }
    const HANDLE hSame[2] = {hEvent, hEvent};
    EXPECT_EQ(WaitForMultipleObjects(2, hSame, FALSE, 0), DWORD(WAIT_OBJECT_0)) << "a wait-any may name one twice";
}

TEST_F(SyncTest, ExtraConditionEndsTheWaitWithTheIndexAfterTheObjects)
{
    const HANDLE hEvent = Keep(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    bool bInput = false;                                 // guarded by KwaitLock, as a queue's flag would be
    std::atomic<DWORD> result{0xDEAD};
    // With one object, index 0 is the event and index 1 stands for the extra condition. The wait
    // is INFINITE, so moving the clock cannot end it.
    threads.emplace_back([&] { result = KwaitForObjects(1, &hEvent, FALSE, INFINITE, [&] { return bInput; }); });
    ASSERT_TRUE(WaitForSleepers(1));
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        bInput = true;
    }
    // Changing the flag wakes nobody by itself; this call makes the sleepers look at their
    // conditions again.
    KwaitWakeAll();
    ASSERT_TRUE(WaitUntil([&] { return result != 0xDEAD; }));
    EXPECT_EQ(result, DWORD(WAIT_OBJECT_0 + 1));
    // The first waiter is joined before bInput is used again, so the flag can be reset without the
    // lock.
    Finish();

    // Waiting for everything: the condition alone does not end the wait, nor the object alone.
    bInput = false;
    result = 0xDEAD;
    threads.emplace_back([&] { result = KwaitForObjects(1, &hEvent, TRUE, INFINITE, [&] { return bInput; }); });
    ASSERT_TRUE(WaitForSleepers(1));
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        bInput = true;
    }
    // The count is taken before the wake, so a higher value proves that the waiter looked at the
    // true condition and went on waiting for the event.
    const ULONGLONG nPasses = KwaitStats().nPasses;
    KwaitWakeAll();
    ASSERT_TRUE(WaitUntil([&] { return KwaitStats().nPasses > nPasses; }));
    EXPECT_EQ(KwaitStats().nSleepers, 1u);
    EXPECT_EQ(result, 0xDEADu);
    // bInput is still true, so the event is the last thing missing. A satisfied wait-all answers
    // WAIT_OBJECT_0, not the condition's index.
    SetEvent(hEvent);
    ASSERT_TRUE(WaitUntil([&] { return result != 0xDEAD; }));
    EXPECT_EQ(result, DWORD(WAIT_OBJECT_0));
}

TEST_F(SyncTest, SignalObjectAndWaitHandsOverInOneCall)
{
    const HANDLE hMutex = Keep(CreateMutexA(nullptr, TRUE, nullptr));
    // The event is manual reset and starts set, so it would satisfy the wait in both calls. The
    // second call can fail only at the signalling step, because this thread no longer owns the
    // mutex.
    const HANDLE hEvent = Keep(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    EXPECT_EQ(SignalObjectAndWait(hMutex, hEvent, 0, FALSE), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(SignalObjectAndWait(hMutex, hEvent, 0, FALSE), DWORD(WAIT_FAILED)) << "the mutex was released already";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_OWNER));
}

}  // namespace
