// winthread.h: CWinThread, a thread with a message loop: it takes messages from the thread's
// queue, gives its windows a first look (PreTranslateMessage), dispatches them, and between
// messages calls OnIdle with a rising count until OnIdle has no more to do. A CWinThread made
// with a function instead (a worker) runs just that function on its thread.
//
// Ownership: a thread object started by AfxBeginThread deletes itself when its thread ends
// unless m_bAutoDelete was cleared; it owns its thread handle.
#pragma once

#include "platform/afx/cmdtarget.h"
#include "platform/afx/geometry.h"
#include "platform/win/thread.h"
#include "platform/win/winuser.h"

// A worker thread's function: its parameter, and its result as the thread's exit code.
using AFX_THREADPROC = UINT (*)(LPVOID);

class CException;
class CQuillmarkException;
class CWnd;

// The framework's own messages.
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;   // update command states at idle (wParam: disable without handler)
inline constexpr UINT WM_KICKIDLE = 0x036A;          // wakes an idle loop without being dispatched

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // A worker: its thread runs pfnThreadProc(pParam) and ends with its result.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    // Starts the thread (suspended with CREATE_SUSPENDED until ResumeThread); FALSE with the
    // last error when it cannot be made.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    DWORD SuspendThread();
    BOOL SetThreadPriority(int nPriority);
    int GetThreadPriority();
    operator HANDLE() const { return m_hThread; }
    // Deletes the object when m_bAutoDelete is set (the end of its thread calls this).
    virtual void Delete();

    CWnd* m_pMainWnd = nullptr;          // destroying this window ends the loop with WM_QUIT
    CWnd* m_pActiveWnd = nullptr;        // an active modeless window that gets idle updates too
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};                      // the message being pumped

    virtual BOOL InitInstance();
    // The message loop; answers ExitInstance's result once WM_QUIT arrives.
    virtual int Run();
    // Offers a message to the windows from its target up to the main window, and thread
    // messages to this object's message map; TRUE when one of them took it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes, translates and dispatches one message, waiting for one; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Idle work: count 0 (or below) updates the main window's command states, count 1 frees
    // the temporary window objects. TRUE while it has more to do.
    virtual BOOL OnIdle(LONG lCount);
    // Whether a dispatched message restarts the idle count: not for WM_PAINT, WM_TIMER, the
    // caret timer, or a mouse move to where the mouse already was.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // The safe result of a message whose handler threw; frames the report where it is due.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // The same for an engine exception. The framework gives the safe result only; the
    // application's override reports it through its error report.
    virtual LRESULT ProcessEngineException(const CQuillmarkException& e, const MSG* pMsg);
    virtual CWnd* GetMainWnd();

    // Offers pMsg to the permanent windows from its target up to hWndStop; TRUE when one took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    AFX_THREADPROC m_pfnThreadProc = nullptr;   // a worker's function, or null for a loop
    LPVOID m_pThreadParams = nullptr;

protected:
    // A thread message (no window) to this object's message map; TRUE when mapped.
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    CPoint m_ptCursorLast;
    UINT m_nMsgLast = 0;

    DECLARE_MESSAGE_MAP()
};

// The calling thread's CWinThread (the application object on the main thread), or null.
CWinThread* AfxGetThread();
