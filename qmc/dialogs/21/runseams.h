// runseams.h: the modal dialogs that the window layer's commands run, until their dialog
// classes land: each answers the result and output fields a test scripts in g_dlgRunSeams.
#pragma once

#include "platform/win/wintypes.h"

// The scripted answers; tests set them.
struct DLGRUNSEAMS {
    int nResult = 1;           // what DoModal answers (IDOK 1, IDCANCEL 2)
    int nSelectKind = 0;       // CSelectDlg: 0 none, 1 one unit, 2 a range, 3 everything
    int nSelectUnit = 0;       // CSelectDlg: the unit type 0 to 3
    LONG lSelectFirst = 0;     // CSelectDlg: the first (or only) number
    LONG lSelectSecond = 0;    // CSelectDlg: the second number of a range
};
extern DLGRUNSEAMS g_dlgRunSeams;

// SEAM: the repeat-value dialog (kind 192); the full dialog edits the default repeat count.
// Records "CRepeatValueDlg" and answers g_dlgRunSeams.nResult.
class CRepeatValueDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the sort options dialog (kind 202); the full dialog sorts the selection or document.
class CSortOptionsDialog {
public:
    INT_PTR DoModal();
};
// SEAM: the columns dialog (kind 32); the full dialog defines the text columns.
class CColumnsDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the select-by dialog (kind 51); the full dialog asks what to select. Its fields take
// the scripted kind, unit type and numbers.
class CSelectDlg {
public:
    INT_PTR DoModal();
    int m_nKind = 0;
    int m_nUnit = 0;
    LONG m_lFirst = 0;
    LONG m_lSecond = 0;
};
