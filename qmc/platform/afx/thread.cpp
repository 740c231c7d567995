// thread.cpp: starting framework threads, and what a framework thread does first and last.
#include "platform/afx/thread.h"

#include "platform/afx/afxstate.h"
#include "platform/afx/dc.h"
#include "platform/afx/except.h"
#include "platform/afx/gdiobj.h"
#include "platform/afx/menu.h"
#include "platform/afx/qmexception.h"
#include "platform/afx/wnd.h"
#include "platform/win/ids.h"

namespace {

// A thread's last framework work: its temporary objects go, and its thread object unless it
// is to be kept.
void AfxThreadCleanup(CWinThread* pThread, BOOL bDelete)
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // The slot is cleared only if it still names this object, and before the delete below, so
    // AfxGetThread cannot answer an object that is gone.
    if (st.pThread == pThread)
        st.pThread = nullptr;
    // AfxEndThread passes whatever AfxGetThread answers, so null is allowed for here.
    if (pThread != nullptr && bDelete)
        pThread->Delete();
}

UINT AfxThreadRun(CWinThread* pThread)
{
    // A thread function marks a worker: its return value is the exit code, and InitInstance, Run
    // and ExitInstance are not called from here.
    if (pThread->m_pfnThreadProc != nullptr)
        return pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    if (!pThread->InitInstance())
        return UINT(pThread->ExitInstance());
    return UINT(pThread->Run());
}

DWORD WINAPI AfxThreadEntry(LPVOID pv)
{
    auto* pThread = static_cast<CWinThread*>(pv);
    // Set before any of the thread's own code runs, so AfxGetThread already answers this object
    // inside InitInstance or the worker function.
    AfxGetThreadState().pThread = pThread;
    pThread->m_nThreadID = GetCurrentThreadId();
    // Nothing thrown by the thread's own code may end the process: it ends the thread.
    UINT nResult = UINT(-1);
    try {
        // If this throws, the assignment never happens and the thread exits with UINT(-1),
        // 0xFFFFFFFF.
        nResult = AfxThreadRun(pThread);
    } catch (CException* e) {
        e->Delete();
    } catch (const CQuillmarkException&) {
    }
    // pThread may be deleted here, so only the local nResult is used afterwards.
    AfxThreadCleanup(pThread, TRUE);
    return nResult;
}

CWinThread* AfxStartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // Suspended whatever the caller asked, so the priority is in place before the first
    // instruction runs. The caller's own flag decides about resuming below.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        // This function owns pThread from the call on: on failure the object goes and callers just
        // pass the null along.
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        pThread->ResumeThread();
    return pThread;
}

}  // namespace

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // Made suspended, so the handle and id are in place before the thread can run, end and
    // perhaps delete this object.
    DWORD dwId = 0;
    const HANDLE hThread =
        ::CreateThread(lpSecurityAttrs, nStackSize, &AfxThreadEntry, this, dwCreateFlags | CREATE_SUSPENDED, &dwId);
    if (hThread == nullptr)
        return FALSE;
    m_hThread = hThread;
    m_nThreadID = dwId;
    // Resumes through the local handle, since the members may vanish once the thread runs.
    // AfxStartThread always passes CREATE_SUSPENDED, so for its threads this step is skipped.
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AfxStartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags,
                          lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CObject* pObject = pThreadClass == nullptr ? nullptr : pThreadClass->CreateObject();
    CWinThread* pThread = pObject == nullptr ? nullptr : DYNAMIC_DOWNCAST(CWinThread, pObject);
    if (pThread == nullptr) {
        // Reached with a null class, a failed creation or an object of another class; only the
        // last leaves something to delete, and deleting null does nothing.
        delete pObject;
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AfxStartThread(pThread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    // ExitThread does not return to AfxThreadEntry, so the cleanup there would be missed and is
    // done here first. Destructors of locals still on the thread's stack do not run.
    AfxThreadCleanup(AfxGetThread(), bDelete);
    ExitThread(nExitCode);
}
