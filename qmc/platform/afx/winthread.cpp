// winthread.cpp: the message loop, its idle calls, and what happens when a handler throws.
#include "platform/afx/winthread.h"

#include "platform/afx/afxstate.h"
#include "platform/afx/dc.h"
#include "platform/afx/except.h"
#include "platform/afx/internal.h"
#include "platform/afx/menu.h"
#include "platform/afx/wnd.h"
#include "platform/win/handles.h"
#include "platform/win/ids.h"
#include "platform/win/msgbox.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The caret's blink timer, posted like WM_TIMER but never a reason to run idle work again.
constexpr UINT kWmSysTimer = 0x0118;

} // namespace

CWinThread* AfxGetThread()
{
    return AfxGetThreadState().pThread;
}

CWinThread::CWinThread()
{
    // The object becomes a thread's own when its thread starts (AfxBeginThread), or, for the
    // application object, when it is made.
    m_nThreadID = GetCurrentThreadId();
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    if (st.pThread == this)
        st.pThread = nullptr;
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Idle work while the queue is empty and there is idle work left.
        while (bIdle && !PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // Then messages until the queue is empty; PumpMessage waits when it is already empty.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), pMsg->message);
    if (pEntry == nullptr)
        return FALSE;
    pEntry->pfnCall(this, AFX_MSGCALL{pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr});
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = GetMainWnd();
    if (WalkPreTranslateTree(pMainWnd == nullptr ? nullptr : pMainWnd->m_hWnd, pMsg))
        return TRUE;
    // A message for a window outside the main window (a modeless box) still gets the main
    // window's look, for its accelerators.
    if (pMainWnd == nullptr || pMainWnd->m_hWnd == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
    if (pWnd->GetTopLevelParent() != pMainWnd)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        for (CWnd* pWnd : {m_pMainWnd, m_pActiveWnd}) {
            if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !pWnd->IsWindowVisible())
                continue;
            AfxCallWndProc(pWnd, pWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, /*bDeep=*/TRUE, /*bOnlyPerm=*/TRUE);
            if (m_pActiveWnd == m_pMainWnd)
                break;
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        const CPoint ptCursor(pMsg->pt);
        if (ptCursor == m_ptCursorLast && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = ptCursor;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER && pMsg->message != kWmSysTimer;
}

int CWinThread::ExitInstance()
{
    return int(m_msgCur.wParam);
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    // A user exception was reported before it was thrown.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION);
    // A window whose creation threw is not created; a paint that threw is not repeated.
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

LRESULT CWinThread::ProcessEngineException(const CQuillmarkException&, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->ProcessWndProcException(e, pMsg);
    return pMsg->message == WM_CREATE ? -1 : 0;
}

LRESULT AfxProcessEngineException(const CQuillmarkException& e, const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->ProcessEngineException(e, pMsg);
    return pMsg->message == WM_CREATE ? -1 : 0;
}

void AfxOnMainWindowDestroyed(CWnd* pWnd)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr)
        return;
    if (pThread->m_pMainWnd == pWnd) {
        PostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    if (pThread->m_pActiveWnd == pWnd)
        pThread->m_pActiveWnd = nullptr;
}
