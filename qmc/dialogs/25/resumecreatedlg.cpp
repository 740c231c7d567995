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
