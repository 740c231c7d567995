// webprogressdlg.h: CWebProgressDlg, the progress window of the HTML runs (template 571) and the
// uploads (template 600): a caption or count text (31), the name of the file worked on (32) with
// its label (8001), the bar (30), the server status line of an upload (60) and Cancel. The
// window's state lives in the file layer's CWebProgress, which the dialog attaches to when it
// opens; Cancel sets its cancelled flag and leaves the window to the run, which closes it.
#pragma once

#include "platform/afx/dialog.h"

class CWebProgressTarget;

class CWebProgressDlg : public CDialog {
    DECLARE_DYNAMIC(CWebProgressDlg)
public:
    // hThread: the suspended worker thread of an upload, resumed when the window opens; null
    // for a conversion. pTarget: what Cancel also stops, or null.
    CWebProgressDlg(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);

    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;
    // A modeless window deletes its object when it is destroyed.
    void PostNcDestroy() override;

private:
    HANDLE m_hThread = nullptr;
    CWebProgressTarget* m_pTarget = nullptr;
    BOOL m_fModeless = FALSE;

    friend HWND DlgCreateWebProgressModeless(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);
};

// The makers CWebProgress calls (WEBPROGRESSDLGHOOKS).
HWND DlgCreateWebProgressModeless(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);
INT_PTR DlgRunWebProgressModal(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);
// Registers the makers with the file layer (start-up).
void DlgConnectWebProgress();
