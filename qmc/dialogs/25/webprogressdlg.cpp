// webprogressdlg.cpp: the progress window of the HTML runs and the uploads.
#include "dialogs/25/webprogressdlg.h"

#include "files/webprogress.h"
#include "platform/win/thread.h"

IMPLEMENT_DYNAMIC(CWebProgressDlg, CDialog)

CWebProgressDlg::CWebProgressDlg(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget)
    : CDialog(nTemplate), m_hThread(hThread), m_pTarget(pTarget)
{
}

BOOL CWebProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWebProgress& progress = WebProgress();
    progress.SetTarget(m_pTarget);
    progress.AttachWindow(m_hWnd);
    // The upload's worker waits, suspended, until its window can show what it does.
    if (m_hThread != nullptr)
        (void)ResumeThread(m_hThread);
    return TRUE;
}

void CWebProgressDlg::OnCancel()
{
    // The run sees the flag at its next step and closes the window itself.
    WebProgress().Cancel();
}

void CWebProgressDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_fModeless)
        delete this;
}

HWND DlgCreateWebProgressModeless(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget)
{
    auto* pDlg = new CWebProgressDlg(nTemplate, hThread, pTarget);
    if (!pDlg->Create(nTemplate)) {
        delete pDlg;
        return nullptr;
    }
    // From here the window owns its object.
    pDlg->m_fModeless = TRUE;
    (void)pDlg->ShowWindow(SW_SHOW);
    return pDlg->m_hWnd;
}

INT_PTR DlgRunWebProgressModal(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget)
{
    CWebProgressDlg dlg(nTemplate, hThread, pTarget);
    return dlg.DoModal();
}

void DlgConnectWebProgress()
{
    static const WEBPROGRESSDLGHOOKS s_hooks{DlgCreateWebProgressModeless, DlgRunWebProgressModal};
    WebSetProgressDialogHooks(&s_hooks);
}
