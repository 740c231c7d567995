// convdlgseams.h: the open-conversion dialog, in which the user confirms or changes the format a
// file is converted from, until the file dialogs land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGCONVSEAMS {
    INT_PTR nResult;           // DoModal's answer (IDOK, IDCANCEL)
    int nChosenFormat;         // the format the user picked; 0 leaves the one given
};
extern DLGCONVSEAMS g_dlgConvSeams;

// SEAM: the dialog over a file (pszPath, shown) and the format detected for it; OK keeps the
// format it shows (m_nFormat). The full dialog lists the conversion service's formats; the
// stand-in records the format given, answers g_dlgConvSeams.nResult and, on OK, takes
// g_dlgConvSeams.nChosenFormat when it is not 0.
class COpenConvDlg {
public:
    COpenConvDlg(LPCSTR pszPath, int nFormat) : m_pszPath(pszPath), m_nFormat(nFormat) {}
    INT_PTR DoModal();

    LPCSTR m_pszPath;
    int m_nFormat;
};
