// thread.h: threads (CreateThread, _beginthreadex) as waitable kernel objects with exit
// codes, and Sleep on the platform clock.
#pragma once

#include "platform/win/wintypes.h"

#define CREATE_SUSPENDED 0x00000004
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000
#define STILL_ACTIVE 259

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID lpThreadParameter);
using PTHREAD_START_ROUTINE = LPTHREAD_START_ROUTINE;

// Starts a thread running lpStartAddress(lpParameter); with CREATE_SUSPENDED it waits until
// ResumeThread. The handle is signalled when the thread ends; its exit code is the routine's
// result or ExitThread's argument. *lpThreadId (when given) gets its GetCurrentThreadId.
// dwStackSize 0 takes the default stack.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                           LPDWORD lpThreadId);
// Makes the next CreateThread of the calling thread fail (ERROR_NOT_ENOUGH_MEMORY, no
// thread), for callers' failure paths.
void PlatFailNextThreadForTest();
// The C runtime's form: the handle as an integer, 0 on failure (with errno set too).
uintptr_t _beginthreadex(void* security, unsigned stack_size, unsigned(WINAPI* start_address)(void*), void* arglist,
                         unsigned initflag, unsigned* thrdaddr);
// Ends the calling thread at once with this exit code, unwinding its stack (destructors run).
[[noreturn]] void WINAPI ExitThread(DWORD dwExitCode);
[[noreturn]] void _endthreadex(unsigned retval);

// STILL_ACTIVE while the thread runs, then its exit code.
BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
// Lowers the suspend count and answers its old value; the thread starts when it reaches 0.
DWORD WINAPI ResumeThread(HANDLE hThread);
// Raises the suspend count of a thread that has not started running yet, answering its old
// value. A running thread cannot be stopped from outside here: (DWORD)-1 with
// ERROR_NOT_SUPPORTED.
DWORD WINAPI SuspendThread(HANDLE hThread);
// The id of the thread behind a handle, 0 for a bad handle.
DWORD WINAPI GetThreadId(HANDLE hThread);

// The pseudo handle that means "the calling thread" wherever a thread handle is taken.
HANDLE WINAPI GetCurrentThread();

// Priorities are recorded and answered back; they do not change scheduling.
BOOL WINAPI SetThreadPriority(HANDLE hThread, int nPriority);
int WINAPI GetThreadPriority(HANDLE hThread);

// On the real clock sleeps; on the driven clock moves the clock on by dwMilliseconds and
// returns at once, so code that sleeps in a test neither hangs nor waits. Sleep(0) yields the
// processor; INFINITE never returns.
void WINAPI Sleep(DWORD dwMilliseconds);
// As Sleep; no asynchronous calls are queued here, so the answer is always 0.
DWORD WINAPI SleepEx(DWORD dwMilliseconds, BOOL bAlertable);
BOOL WINAPI SwitchToThread();
