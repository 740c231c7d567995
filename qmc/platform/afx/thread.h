// thread.h: AfxBeginThread and AfxEndThread, the framework's threads over the platform's:
// a worker runs one function, a user-interface thread runs its object's InitInstance and
// message loop. Each thread's CWinThread is what AfxGetThread answers on it.
#pragma once

#include "platform/afx/winthread.h"

// Starts a worker running pfnThreadProc(pParam) at nPriority; with CREATE_SUSPENDED it waits
// for ResumeThread (the moment to clear m_bAutoDelete and keep the object, and its handle,
// after the thread ends). Null when the thread cannot be made.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Starts a user-interface thread: an object of pThreadClass (a CWinThread made by the class)
// whose InitInstance and Run go on the new thread; the exit code is Run's result, or
// ExitInstance's when InitInstance fails. Null when the class makes no CWinThread or the
// thread cannot be made.
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling framework thread with nExitCode, deleting its object when bDelete and
// m_bAutoDelete say so.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
