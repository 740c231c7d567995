// resumecreatedlg.cpp: the resume-or-create question (template 583).
#include "dialogs/25/resumecreatedlg.h"

#include "platform/win/winuser.h"

CResumeCreateDlg::CResumeCreateDlg(CWnd* pParent) : CQMDialog(kRcdTemplate, pParent) {}

BOOL CResumeCreateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    // A click on either answer ends the dialog with the button's identifier, which is what the
    // list code compares against; Enter on the default button arrives the same way.
    if ((nId == kRcdIdResume || nId == kRcdIdCreate) && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(nId);
        return TRUE;
    }
    return CQMDialog::OnCommand(wParam, lParam);
}

int DlgRunResumeCreate()
{
    // Owned by the window in front (the document's frame once a palette gave the focus back).
    const HWND hActive = GetActiveWindow();
    CResumeCreateDlg dlg(hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    const int nAnswer = int(dlg.DoModal());
    // A dialog that could not open (no template) counts as cancelled, as Cancel does.
    return nAnswer == kRcdIdResume || nAnswer == kRcdIdCreate ? nAnswer : IDCANCEL;
}
