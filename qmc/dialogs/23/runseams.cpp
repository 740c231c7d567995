// runseams.cpp: stand-ins for the sort options and bar-code dialogs.
// SEAM: each records its call and answers g_dlgRunSeams.nResult; the dialog classes will run
// their templates modally through the dialog framework.
#include "dialogs/23/runseams.h"

#include "dialogs/21/runseams.h"
#include "engine/seamlog.h"

INT_PTR CSortOptionsDialog::DoModal()
{
    EngSeamRecord("CSortOptionsDialog", 202);
    return g_dlgRunSeams.nResult;
}

INT_PTR CBarCodeDlg::DoModal()
{
    EngSeamRecord("CBarCodeDlg");
    return g_dlgRunSeams.nResult;
}

INT_PTR CImportDataDlg::DoModal()
{
    EngSeamRecord("CImportDataDlg", LONG(m_nIDTemplate));
    return g_dlgRunSeams.nResult;
}

INT_PTR DlgRunTableStylesForCreate()
{
    EngSeamRecord("CTableStylesNewDlg", 329);
    return g_dlgRunSeams.nResult;
}
