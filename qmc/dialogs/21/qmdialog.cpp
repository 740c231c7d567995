// qmdialog.cpp: the base of the program's dialogs (see qmdialog.h).
#include "dialogs/21/qmdialog.h"

#include "dialogs/21/dlgseams.h"

// Brackets the modal run of a dialog or property sheet with plus one and minus one on one depth
// count, so nested runs add up and the count falls back as they return.
IMPLEMENT_DYNAMIC(CQMDialog, CDialog)
IMPLEMENT_DYNAMIC(CQMPropSheet, CPropertySheet)

CQMDialog::CQMDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_nTemplateId(nIDTemplate)
{
}

int CQMDialog::DoModal()
{
    m_fModeless = FALSE;
    DlgModalDepthAdjust(1);
    const int nResult = CDialog::DoModal();
    DlgModalDepthAdjust(-1);
    return nResult;
}

int CQMPropSheet::DoModal()
{
    DlgModalDepthAdjust(1);
    const int nResult = CPropertySheet::DoModal();
    DlgModalDepthAdjust(-1);
    return nResult;
}
