// thread_test.cpp: framework threads: a worker returns its function's result as its exit code,
// a user-interface thread ends with its loop's (or ExitInstance's) code, each thread's object
// is AfxGetThread on it, and an auto-deleting object goes when its thread ends.
#include "platform/afx/thread.h"

#include "platform/afx/wnd.h"

#include "platform/win/sync.h"
#include "platform/win/waitable.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr DWORD kLongMs = 60000;                 // a bound, never reached by a thread that works

struct WORKERPARAM {
    UINT nAnswer;
    std::atomic<CWinThread*> pSeen{nullptr};     // AfxGetThread as the worker saw it
};

UINT AnswerWorker(LPVOID pv)
{
    auto* p = static_cast<WORKERPARAM*>(pv);
    p->pSeen = AfxGetThread();
    return p->nAnswer;
}

TEST(AfxBeginThread, AWorkerEndsWithItsFunctionsResult)
{
    WORKERPARAM param{42};
    CWinThread* pThread = AfxBeginThread(AnswerWorker, &param, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;              // keep the object and its handle to read the result
    EXPECT_EQ(pThread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(WaitForSingleObject(*pThread, 0), DWORD(WAIT_TIMEOUT));   // suspended until resumed
    pThread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(*pThread, kLongMs), DWORD(WAIT_OBJECT_0));
    DWORD dwExit = 0;
    ASSERT_TRUE(GetExitCodeThread(*pThread, &dwExit));
    EXPECT_EQ(dwExit, 42u);
    EXPECT_EQ(param.pSeen.load(), pThread);
    EXPECT_EQ(AfxGetThread(), nullptr);          // making it did not make it this thread's
    delete pThread;
}

// A user-interface thread: InitInstance succeeds by posting itself WM_QUIT with 7, or fails;
// ExitInstance answers 5 when InitInstance failed.
HANDLE g_hGone = nullptr;
BOOL g_bInitSucceeds = TRUE;

class CQuitThread : public CWinThread {
    DECLARE_DYNCREATE(CQuitThread)
public:
    ~CQuitThread() override
    {
        if (g_hGone != nullptr)
            SetEvent(g_hGone);
    }
    BOOL InitInstance() override
    {
        if (!g_bInitSucceeds)
            return FALSE;
        PostQuitMessage(7);
        return TRUE;
    }
    int ExitInstance() override { return g_bInitSucceeds ? CWinThread::ExitInstance() : 5; }
};
IMPLEMENT_DYNCREATE(CQuitThread, CWinThread)

TEST(AfxBeginThread, AUserInterfaceThreadEndsWithItsLoopsCode)
{
    struct ROW { const char* name; BOOL bInit; DWORD dwExit; };
    const ROW rows[] = {
        {"the loop ends with WM_QUIT's code", TRUE, 7},
        {"a failed InitInstance ends with ExitInstance's", FALSE, 5},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_bInitSucceeds = r.bInit;
        CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CQuitThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(pThread, nullptr);
        pThread->m_bAutoDelete = FALSE;
        pThread->ResumeThread();
        ASSERT_EQ(WaitForSingleObject(*pThread, kLongMs), DWORD(WAIT_OBJECT_0));
        DWORD dwExit = 0;
        ASSERT_TRUE(GetExitCodeThread(*pThread, &dwExit));
        EXPECT_EQ(dwExit, r.dwExit);
        delete pThread;
    }
}

TEST(AfxBeginThread, AnAutoDeletingObjectGoesWithItsThread)
{
    g_bInitSucceeds = TRUE;
    g_hGone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(AfxBeginThread(RUNTIME_CLASS(CQuitThread)), nullptr);
    EXPECT_EQ(WaitForSingleObject(g_hGone, kLongMs), DWORD(WAIT_OBJECT_0));
    CloseHandle(g_hGone);
    g_hGone = nullptr;
    // A class that makes no thread object is refused.
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr);
}

}  // namespace
