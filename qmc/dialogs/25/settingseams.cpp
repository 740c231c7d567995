// settingseams.cpp: stand-ins for the files settings' location setter and the settings dialogs.
#include "dialogs/25/settingseams.h"

#include "engine/seamlog.h"

#include <cstring>

DLGPREFSEAMS g_dlgPrefSeams;

// SEAM: the files settings will keep the RuravOviz list in line; this stores the text.
BOOL DlgSetFileLocation(char* pszSetting, size_t cbSetting, const char* pszText, UINT uRuravString, DWORD /*fUpdate*/)
{
    EngSeamRecord("DlgSetFileLocation", LONG(uRuravString));
    if (cbSetting == 0 || std::strncmp(pszSetting, pszText, cbSetting - 1) == 0)
        return FALSE;
    std::strncpy(pszSetting, pszText, cbSetting - 1);
    pszSetting[cbSetting - 1] = '\0';
    return TRUE;
}

// SEAM: each dialog will run its template modally; these record the run.
INT_PTR CPrefSummaryDlg::DoModal()
{
    EngSeamRecord("CPrefSummaryDlg", 173);
    return g_dlgPrefSeams.nResult;
}

INT_PTR CSetPwrdDlg::DoModal()
{
    EngSeamRecord("CSetPwrdDlg", 152);
    return g_dlgPrefSeams.nResult;
}

INT_PTR CFileSettingsSheet::DoModal()
{
    EngSeamRecord("CFileSettingsSheet");
    return g_dlgPrefSeams.nResult;
}

INT_PTR CEnvSettingsSheet::DoModal()
{
    EngSeamRecord("CEnvSettingsSheet");
    return g_dlgPrefSeams.nResult;
}

BOOL CEnvSettingsSheet::Changed() const
{
    return g_dlgPrefSeams.fEnvChanged;
}

INT_PTR DlgRunCompatibilitySheet(LONG lParam)
{
    EngSeamRecord("DlgRunCompatibilitySheet", lParam);
    return g_dlgPrefSeams.nResult;
}
