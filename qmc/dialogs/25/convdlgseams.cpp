// convdlgseams.cpp: stand-in for the open-conversion dialog.
#include "dialogs/25/convdlgseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

DLGCONVSEAMS g_dlgConvSeams{IDOK, 0};

// SEAM: see convdlgseams.h.
INT_PTR COpenConvDlg::DoModal()
{
    EngSeamRecord("COpenConvDlg", m_nFormat);
    if (g_dlgConvSeams.nResult == IDOK && g_dlgConvSeams.nChosenFormat != 0)
        m_nFormat = g_dlgConvSeams.nChosenFormat;
    return g_dlgConvSeams.nResult;
}
