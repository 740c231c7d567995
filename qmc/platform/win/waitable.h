// waitable.h: the one wait core behind every kernel object a thread can wait on (events,
// mutexes, semaphores, threads) and behind the message queues' waits. Every waitable's state
// is read and changed under one process-wide lock; a waiter checks its objects under that lock
// and sleeps on one condition until someone changes a state and wakes all waiters.
#pragma once

#include "platform/win/handles.h"

#include <functional>
#include <mutex>

#define INFINITE 0xFFFFFFFF
#define MAXIMUM_WAIT_OBJECTS 64
#define STATUS_WAIT_0 0x00000000
#define STATUS_ABANDONED_WAIT_0 0x00000080
#define WAIT_OBJECT_0 0x00000000
#define WAIT_ABANDONED 0x00000080
#define WAIT_ABANDONED_0 0x00000080
#define WAIT_IO_COMPLETION 0x000000C0
#define WAIT_TIMEOUT 258
#define WAIT_FAILED 0xFFFFFFFF

// A kernel object that a thread can wait on. All the Kw* members are called with KwaitLock()
// held, by the wait core only; they must not block, wait or call back out.
struct KWAITABLE : KOBJ {
    // Whether a wait by thread tid would be satisfied now. An object whose state lives partly
    // outside this process may reserve it here (a named mutex takes its lock file); the wait
    // core then either satisfies it or calls KwUnreserve.
    virtual bool KwIsSignalled(DWORD tid) = 0;
    // What a satisfied wait does: an auto-reset event resets, a mutex is taken (or its
    // recursion count rises), a semaphore's count falls. Called only right after
    // KwIsSignalled(tid) answered true.
    virtual void KwSatisfy(DWORD tid) {}
    // Whether the satisfied wait should answer WAIT_ABANDONED: asked just before KwSatisfy.
    virtual bool KwIsAbandoned() const { return false; }
    // Undoes a reservation made by KwIsSignalled when the wait did not take the object.
    virtual void KwUnreserve(DWORD tid) {}
    // Whether another process can change the state without waking us, so waiters must look
    // again every few milliseconds.
    virtual bool KwNeedsPolling() const { return false; }
    // Told when thread tid starts and stops sleeping on this object (PulseEvent uses them).
    virtual void KwWaitBegin(DWORD tid) {}
    virtual void KwWaitEnd(DWORD tid) {}
};

// The lock that guards the state of every waitable.
std::mutex& KwaitLock();

// Wakes every waiter to look again. Call without holding KwaitLock, after any state change that
// may satisfy a waiter (also after a change that a fnExtra of KwaitForObjects reads).
void KwaitWakeAll();

// The common wait. Answers WAIT_OBJECT_0 + i when object i satisfied the wait (with bWaitAll:
// WAIT_OBJECT_0 when all of them were taken at once), WAIT_ABANDONED_0 + i when the wait took
// an abandoned mutex (with bWaitAll: the first abandoned one), WAIT_TIMEOUT when the time-out
// passed, WAIT_OBJECT_0 + nCount when fnExtra answered true, or WAIT_FAILED with
// ERROR_INVALID_HANDLE (a handle that is not waitable) or ERROR_INVALID_PARAMETER (too many
// handles, or the same object twice in a wait-all). fnExtra is called under KwaitLock, after
// the objects; with bWaitAll and at least one object the wait ends only when fnExtra holds and
// every object can be taken at once, answering as a wait-all does. Time counts on the platform clock: on the driven clock the wait ends only when
// the clock is driven past the deadline. INFINITE never times out; 0 only polls.
DWORD KwaitForObjects(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                      const std::function<bool()>& fnExtra = {});

// For tests that must know a waiter is asleep before they act: the number of threads now inside
// a wait that has gone to sleep at least once, and the number of looks any waiter has taken at
// its objects. Both are read together under the lock, and a wait that ends leaves the sleepers
// in the same locked step as its last look.
struct KWAITSTATS {
    size_t nSleepers = 0;
    ULONGLONG nPasses = 0;
};
KWAITSTATS KwaitStats();

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Alertable waits are not told apart: no asynchronous procedure calls are queued here.
DWORD WINAPI WaitForSingleObjectEx(HANDLE hHandle, DWORD dwMilliseconds, BOOL bAlertable);
DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
DWORD WINAPI WaitForMultipleObjectsEx(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                                      BOOL bAlertable);
