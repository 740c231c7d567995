// settingseams.h: the files settings' location setter and the settings dialogs that the preference
// commands run, until the settings dialogs are built.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// What the dialogs answer; tests set them.
struct DLGPREFSEAMS {
    INT_PTR nResult = 1;           // what each DoModal answers
    BOOL fEnvChanged = FALSE;      // CEnvSettingsSheet: the sheet changed a setting
};
extern DLGPREFSEAMS g_dlgPrefSeams;

// SEAM: hands a path of the files settings to its setter: the text goes into the setting
// (cbSetting bytes with the terminator; a longer text is cut), and the answer is whether it
// changed. Records the RuravOviz string number. The files settings will also bring the
// RuravOviz entry of that string in line when fUpdate is set.
BOOL DlgSetFileLocation(char* pszSetting, size_t cbSetting, const char* pszText, UINT uRuravString, DWORD fUpdate);

// SEAM: the document summary preferences dialog (template 173); records "CPrefSummaryDlg".
class CPrefSummaryDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the set-password dialog (template 152); records "CSetPwrdDlg".
class CSetPwrdDlg {
public:
    INT_PTR DoModal();
};
// SEAM: the files settings sheet; records "CFileSettingsSheet".
class CFileSettingsSheet {
public:
    INT_PTR DoModal();
};
// SEAM: the environment settings sheet; records "CEnvSettingsSheet". Changed() answers
// g_dlgPrefSeams.fEnvChanged.
class CEnvSettingsSheet {
public:
    INT_PTR DoModal();
    [[nodiscard]] BOOL Changed() const;
};
// SEAM: the compatibility property sheet (caption 6548) with the compatibility page
// (CPrefCompatibilityPropPage) and the convert page (CPrefConvertPropPage), handed the value;
// records it.
INT_PTR DlgRunCompatibilitySheet(LONG lParam);
