// convconfirm.cpp: the confirmation of a doubtful conversion through the open-conversion dialog.
#include "frame/convconfirm.h"

#include "dialogs/25/convdlgseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/win/msgbox.h"

int FrmConfirmConversion(LPCSTR pszPath, int* pnFormat)
{
    if (pnFormat == nullptr)
        return 0;
    const int nFormat = *pnFormat;
    // Codes 2 to 4 are the program's own and older documents; a class other than plain text is
    // told apart by its signature, so only plain text (and an unknown code) is doubtful.
    if (nFormat != 0 && (WcvtClassifyFile(nFormat) != kWcvtClassText || (nFormat >= 2 && nFormat <= 4)))
        return 1;
    COpenConvDlg dlg(pszPath, nFormat);
    if (dlg.DoModal() != IDOK)
        return 0;
    *pnFormat = dlg.m_nFormat;
    return 1;
}
