// dialog.cpp: CDialog, the framework's modal loop, and CWnd's dialog-control wrappers.
#include "platform/afx/dialog.h"

#include "platform/afx/afxstate.h"
#include "platform/afx/internal.h"
#include "platform/afx/winapp.h"
#include "platform/afx/winthread.h"
#include "platform/win/resource.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

// Runs dialogs made from templates, modal and modeless, on top of the Windows dialog manager. Both
// kinds are created by AfxCreateDlgIndirect, which ties the object to the new window, and
// AfxDlgProc turns WM_INITDIALOG into PreInitDialog and OnInitDialog. A modal run also disables
// the owner, pumps messages in RunModalLoop, then destroys the window and returns m_nModalResult.
// WF_CONTINUEMODAL in m_nFlags is the state these steps share: it is set before creation, ending
// the dialog clears it, and the loop goes on only while it is set. The rest are thin wrappers over
// dialog messages and calls on m_hWnd.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// --- Templates and creation -------------------------------------------------------------------

LPCDLGTEMPLATEA AfxLoadDialogTemplate(LPCTSTR lpszTemplateName, DWORD* pcb)
{
    const HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    // On a missing template *pcb is left as it was, so callers must test the returned pointer
    // before using the size.
    if (hRes == nullptr)
        return nullptr;
    if (pcb != nullptr)
        *pcb = SizeofResource(hInst, hRes);
    // The bytes belong to the loaded module: they are read-only, need no freeing and stay valid
    // while the module is loaded.
    return static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(hInst, hRes)));
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // FALSE leaves a message to the dialog manager's default handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    // TRUE lets the dialog manager give the focus to the first control, as for a dialog without
    // special setup.
    if (pDlg == nullptr)
        return TRUE;
    pDlg->PreInitDialog();
    // A dialog the framework shows is centred over its owner once it is set up, unless it was
    // already shown, lives inside another window or placed itself while it was set up.
    const DWORD dwStyleBefore = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    RECT rcBefore{};
    ::GetWindowRect(hWnd, &rcBefore);
    // The style and rectangle are taken before this call because OnInitDialog may show, move or
    // resize the window. A changed size counts as placing itself too, since EqualRect compares all
    // four edges.
    const BOOL bResult = pDlg->OnInitDialog();
    RECT rcAfter{};
    // OnInitDialog may also have destroyed the window, hence the IsWindow test before it is
    // measured again.
    if ((dwStyleBefore & (WS_VISIBLE | WS_CHILD)) == 0 && ::IsWindow(hWnd) && ::GetWindowRect(hWnd, &rcAfter) &&
        ::EqualRect(&rcBefore, &rcAfter))
        AfxCenterWindow(hWnd);
    // TRUE asks the dialog manager to set the default focus; FALSE means OnInitDialog has dealt
    // with the focus itself.
    return bResult;
}

void AfxCenterWindow(HWND hWnd)
{
    RECT rcArea{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    RECT rcCentre = rcArea;
    const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    // A hidden or minimised owner has no useful place on screen, so the dialog is then centred in
    // the work area.
    if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCentre);
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // With an owner spanning 100 to 900 and a dialog 300 wide, x is (100 + 900 - 300) / 2 = 350.
    int x = (rcCentre.left + rcCentre.right - cx) / 2;
    int y = (rcCentre.top + rcCentre.bottom - cy) / 2;
    // Kept inside the work area, its top-left corner first.
    x = std::max(std::min(x, int(rcArea.right) - cx), int(rcArea.left));
    // The minimum is taken first and the maximum last, so a dialog too big for the area keeps its
    // top visible. With an area from 0 to 1040 and a height of 1200, y starts at -80, the minimum
    // makes it -160 and the maximum brings it to 0.
    y = std::max(std::min(y, int(rcArea.bottom) - cy), int(rcArea.top));
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL AfxCreateDlgIndirect(CWnd* pWnd, LPCDLGTEMPLATEA lpTemplate, CWnd* pParentWnd)
{
    // This returns before the hook is set, so a missing template does not lead to PostNcDestroy.
    if (lpTemplate == nullptr)
        return FALSE;
    AfxHookWindowCreate(pWnd);
    const HWND hWnd = CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate,
                                                 pParentWnd == nullptr ? nullptr : pParentWnd->m_hWnd, &AfxDlgProc, 0);
    // A dialog whose window never came to be gets its object's last call from here.
    const bool bNeverAttached = AfxGetThreadState().pWndInit == pWnd;
    // pWndInit has to be compared before the unhook: if it still names pWnd here, no window took
    // the object up.
    AfxUnhookWindowCreate();
    // An object that did get a window is left out, because the end of that window already brings
    // its PostNcDestroy and a second call could delete the object twice.
    if (hWnd == nullptr && bNeverAttached)
        pWnd->PostNcDestroy();
    // hWnd is tested first so that pWnd is not read after a failed creation, when PostNcDestroy
    // may have deleted it.
    return hWnd != nullptr && pWnd->m_hWnd == hWnd;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    // A resource number travels in the low 16 bits of the pointer. A real name has no number to
    // offer, so the help id stays 0.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::~CDialog() = default;

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id that is already set wins: a dialog constructed with 101 and then created from
    // template 205 keeps 101.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    return CreateIndirect(AfxLoadDialogTemplate(lpszTemplateName), pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    // The main window stands in for a missing parent and is also what m_pParentWnd then records.
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return AfxCreateDlgIndirect(this, lpDialogTemplate, pParentWnd);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept, so the template's memory must stay valid until DoModal has created
    // the window.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// --- Modal running ----------------------------------------------------------------------------

HWND AfxModalOwner(CWnd* pParent)
{
    if (pParent == nullptr)
        pParent = AfxGetMainWnd();
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return nullptr;
    // The parent may be a child window such as a view. Disabling only that would leave the rest of
    // its frame open to input, so the top-level window is used.
    return GetAncestor(pParent->m_hWnd, GA_ROOT);
}

int AfxRunModalIndirect(CWnd* pWnd, LPCDLGTEMPLATEA lpTemplate, HWND hWndOwner, DWORD (*pfnStarted)(CWnd* pWnd))
{
    // The window that had the keyboard gets it back when the dialog is gone.
    const HWND hFocusBefore = ::GetFocus();
    // The owner takes no input while the dialog runs.
    const bool bEnableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
    // An owner that was already disabled, for example by an outer dialog, is not touched here and
    // so is not enabled by mistake at the end.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    // Preset so that a window that cannot be made answers -1 without further code.
    pWnd->m_nModalResult = -1;
    // Set before creation because OnInitDialog runs inside it: an EndDialog there clears the flag,
    // and the test below then skips the loop.
    pWnd->m_nFlags |= WF_CONTINUEMODAL;
    if (AfxCreateDlgIndirect(pWnd, lpTemplate, CWnd::FromHandle(hWndOwner))) {
        const DWORD dwFlags = pfnStarted(pWnd);
        // OnInitDialog may already have ended the dialog.
        if ((pWnd->m_nFlags & WF_CONTINUEMODAL) != 0)
            pWnd->RunModalLoop(dwFlags);
        if (pWnd->m_hWnd != nullptr)
            ::SetWindowPos(pWnd->m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    pWnd->m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner must be enabled before the dialog goes away. A disabled window cannot be
    // activated, and Windows would otherwise bring some other window to the front.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr && ::GetActiveWindow() == pWnd->m_hWnd)
        ::SetActiveWindow(hWndOwner);
    pWnd->DestroyWindow();
    DlgGiveFocusBack(hFocusBefore);
    // The result is read after the window is destroyed, so pWnd must not be of a class that
    // deletes itself in PostNcDestroy.
    return pWnd->m_nModalResult;
}

HWND CDialog::PreModal()
{
    return AfxModalOwner(m_pParentWnd);
}

int CDialog::DoModal()
{
    // A template given through InitModalIndirect takes precedence over the resource name. Without
    // either, -1 is returned before the owner has been disabled.
    LPCDLGTEMPLATEA lpTemplate = m_lpDialogTemplate;
    if (lpTemplate == nullptr && m_lpszTemplateName != nullptr)
        lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName);
    if (lpTemplate == nullptr)
        return -1;
    return AfxRunModalIndirect(this, lpTemplate, PreModal(), [](CWnd* pWnd) -> DWORD {
        const DWORD dwStyle = pWnd->GetStyle();
        // A template without WS_VISIBLE is shown by the loop at its first idle moment, after the
        // messages already waiting have been handled.
        const DWORD dwFlags = (dwStyle & WS_VISIBLE) != 0 ? 0 : MLF_SHOWONIDLE;
        return dwFlags | ((dwStyle & DS_NOIDLEMSG) != 0 ? MLF_NOIDLEMSG : 0);
    });
}

void CDialog::EndDialog(int nResult)
{
    // For a modal run this stores the result and stops the loop. The dialog manager's EndDialog
    // below then only hides the window, which was made with a Create call and is destroyed
    // separately; for a modeless dialog that hiding is the whole effect.
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(nResult);
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CWnd::ContinueModal()
{
    // A dialog that the dialog manager's EndDialog ended is done too.
    INT_PTR nResult = 0;
    // Asked only while the flag is set, so a result already stored by EndModalLoop is not
    // overwritten.
    if ((m_nFlags & WF_CONTINUEMODAL) != 0 && m_hWnd != nullptr && DlgIsEnded(m_hWnd, &nResult)) {
        m_nModalResult = static_cast<int>(nResult);
        m_nFlags &= ~WF_CONTINUEMODAL;
    }
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored even when the modal state is already over, so the last caller decides the result;
    // only the first one posts the wake-up message.
    m_nModalResult = nResult;
    if ((m_nFlags & WF_CONTINUEMODAL) == 0)
        return;
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);                       // wakes a loop waiting for a message
}

namespace {

// One message through the thread's pump (PreTranslateMessage included), or the same done here
// when the thread has no framework object. FALSE on WM_QUIT.
BOOL AfxPumpModalMessage(HWND hWndModal, MSG& msg)
{
    if (CWinThread* pThread = AfxGetThread()) {
        const BOOL bOk = pThread->PumpMessage();
        // The caller reads msg afterwards, for the exit code of WM_QUIT and for the idle test, so
        // it needs the message the thread has just handled.
        msg = pThread->m_msgCur;
        return bOk;
    }
    if (!GetMessageA(&msg, nullptr, 0, 0))
        return FALSE;
    // A message taken by the PreTranslateMessage walk has been dealt with and must not be
    // dispatched again.
    if (msg.message != WM_KICKIDLE && !CWinThread::WalkPreTranslateTree(hWndModal, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

BOOL AfxIsModalIdleMessage(const MSG& msg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(const_cast<MSG*>(&msg));
    // Painting and timers do not start a new idle round; otherwise idle work that repaints a
    // window would keep triggering itself.
    return msg.message != WM_PAINT && msg.message != WM_TIMER;
}

} // namespace

int CWnd::RunModalLoop(DWORD dwFlags)
{
    bool bIdle = true;
    LONG lIdleCount = 0;
    bool bShowIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    const HWND hWndParent = ::GetParent(m_hWnd);
    // Kept in a local because a handler may destroy the window, after which m_hWnd can no longer
    // be used to ask whether it still exists.
    const HWND hWnd = m_hWnd;
    // Set here as well so that the loop also works when it is called without AfxRunModalIndirect.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // The thread's current message is the outer loop's: it decides there whether idle work
    // follows once the dialog is done, so it comes back unchanged.
    CWinThread* pThread = AfxGetThread();
    const MSG msgOuter = pThread != nullptr ? pThread->m_msgCur : MSG{};
    MSG msg{};
    for (;;) {
        if (!ContinueModal())
            break;
        // Idle time: show the window the first time, tell the owner and this window.
        while (bIdle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            // The count is 0 only in the first pass of an idle round, so the owner hears of each
            // round once.
            if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && lIdleCount == 0)
                SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
            // The message just sent can run code that ends the dialog or destroys its window, so
            // both are checked after each send.
            if (!IsWindow(hWnd) || !ContinueModal())
                goto ExitModal;
            // A nonzero answer asks for another pass with the next count. A handler that answers
            // TRUE for 0 and 1 and FALSE for 2 is called three times, unless a message arrives
            // earlier.
            if ((dwFlags & MLF_NOKICKIDLE) != 0 || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = false;
            if (!ContinueModal())
                goto ExitModal;
        }
        do {
            // With idle work finished and the queue empty, this call blocks until the next
            // message, so the loop uses no processor time while waiting.
            if (!AfxPumpModalMessage(hWnd, msg)) {
                // WM_QUIT has been taken from the queue here. It is posted again with the same
                // exit code so that the loop outside ends too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                m_nModalResult = -1;
                goto ExitModal;
            }
            if (!IsWindow(hWnd) || !ContinueModal())
                goto ExitModal;
            if (AfxIsModalIdleMessage(msg)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // After WM_QUIT the saved message is not put back, and the thread object is touched only if it
    // is still the current one.
    if (pThread != nullptr && AfxGetThread() == pThread && msg.message != WM_QUIT)
        pThread->m_msgCur = msgOuter;
    return m_nModalResult;
}

// --- Handlers -------------------------------------------------------------------------------

BOOL CDialog::OnInitDialog()
{
    // The members go into the controls; a dialog whose data cannot be shown does not run.
    if (!UpdateData(FALSE)) {
        // DoModal then answers -1, the same as for a window that could not be made.
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus on the field (set by the check).
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so the members keep the values they had before the user's edits.
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Keys and mouse go through the dialog's keyboard interface, which dispatches them.
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (!bKey && !bMouse)
        return FALSE;
    // TRUE means the message has been translated and dispatched already, so the pump must not do
    // it again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

// With lParam 0, wParam is a direction: 0 moves to the next control, nonzero to the previous one.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // With lParam TRUE, wParam is the control's handle. Unlike a bare SetFocus, this message also
    // keeps the default button's border right.
    if (pWndCtrl != nullptr)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
// The low word is the id and the high word is DC_HASDEFID; the answer is 0 without a default
// button. Callers wanting the id must take the low word.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
// Converts dialog units to pixels in place, using the font of this dialog.
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// --- CWnd's dialog-control wrappers -------------------------------------------------------------

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
// 0 is returned both for the number zero and for text that is no number; only *lpTrans tells them
// apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl == nullptr ? nullptr : pWndCtl->m_hWnd, bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl == nullptr ? nullptr : pWndCtl->m_hWnd, bPrevious));
}
BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageA(m_hWnd, lpMsg); }
