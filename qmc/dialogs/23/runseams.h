// runseams.h: the sort options and bar-code dialogs as the window layer's commands run them,
// until their dialog classes land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the sort options dialog (kind 202); the full dialog sorts the selection or document.
// Records "CSortOptionsDialog" and answers g_dlgRunSeams.nResult.
class CSortOptionsDialog {
public:
    INT_PTR DoModal();
};
// SEAM: the bar-code dialog (ZIP field item 25, radio buttons 14-16); the full dialog filters and
// checks its ZIP field through VwZipFieldSubclass and VwZipFieldCheck. Records "CBarCodeDlg".
class CBarCodeDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the import/link data dialog (32925 ImportDlg while a file is inserted, else 0); answer 2
// is cancel. The full dialog imports or links the data of a spreadsheet or database. Records
// "CImportDataDlg" with the dialog number and answers g_dlgRunSeams.nResult.
class CImportDataDlg {
public:
    explicit CImportDataDlg(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    INT_PTR DoModal();

    UINT m_nIDTemplate;
};
// SEAM: the table styles dialog (template 329) in its create-table mode, run by the create-table
// dialog's Styles button: the full dialog lists the styles with a preview and only records the
// choice in g_tblStyleChoice. Records "CTableStylesNewDlg" and answers g_dlgRunSeams.nResult,
// leaving the choice as it was.
INT_PTR DlgRunTableStylesForCreate();
