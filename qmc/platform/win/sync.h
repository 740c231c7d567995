// sync.h: events, mutexes and semaphores: the waitable synchronisation objects. Names are
// shared within the process (one name, one object); a named mutex is also shared with the
// other processes of the user through a lock file in the runtime folder, and so is a named
// auto-reset event, whose signalled word is a small file beside those lock files.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#define SYNCHRONIZE 0x00100000L
#define EVENT_MODIFY_STATE 0x0002
#define EVENT_ALL_ACCESS 0x001F0003
#define MUTEX_MODIFY_STATE 0x0001
#define MUTEX_ALL_ACCESS 0x001F0001
#define SEMAPHORE_MODIFY_STATE 0x0002
#define SEMAPHORE_ALL_ACCESS 0x001F0003


// An event, manual or auto reset. A named auto-reset event is shared with the user's other
// processes: a SetEvent in one wakes one waiter in any of them, and the initial state is set
// only when no live process has the name open. A name already in use by an event answers a new handle to
// that event (its states are left as they are) with ERROR_ALREADY_EXISTS; by another kind of
// object, null with ERROR_INVALID_HANDLE. Otherwise the last error is cleared.
HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
// A new handle to the named event of this process, or to another process's named auto-reset
// event; null with ERROR_FILE_NOT_FOUND when there is none.
HANDLE WINAPI OpenEventA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
BOOL WINAPI SetEvent(HANDLE hEvent);
BOOL WINAPI ResetEvent(HANDLE hEvent);
// Releases the threads waiting on the event at this moment (a manual-reset event all of them,
// an auto-reset event one) and leaves the event reset.
BOOL WINAPI PulseEvent(HANDLE hEvent);

// A mutex, taken by the calling thread when bInitialOwner is set and the mutex is new. A name
// that another handle in this process or another process of the user has open answers that
// mutex with ERROR_ALREADY_EXISTS (bInitialOwner then ignored).
HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// A handle to a mutex that this or another process of the user has open; else null with
// ERROR_FILE_NOT_FOUND.
HANDLE WINAPI OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Undoes one take by the owning thread; FALSE with ERROR_NOT_OWNER for any other thread.
BOOL WINAPI ReleaseMutex(HANDLE hMutex);

HANDLE WINAPI CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                               LPCSTR lpName);
HANDLE WINAPI OpenSemaphoreA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Raises the count; FALSE with ERROR_TOO_MANY_POSTS (count unchanged) past the maximum.
BOOL WINAPI ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// Signals one object (sets an event, releases a mutex or a semaphore once) and waits on another.
DWORD WINAPI SignalObjectAndWait(HANDLE hObjectToSignal, HANDLE hObjectToWaitOn, DWORD dwMilliseconds, BOOL bAlertable);

// Called when a thread ends: every mutex it still owns becomes free and abandoned, so the next
// thread to take it gets WAIT_ABANDONED. Threads of any origin are covered by a thread-exit
// hook; the thread layer calls it too, before it marks the thread as ended.
void KmutexAbandonThread(DWORD tid);
