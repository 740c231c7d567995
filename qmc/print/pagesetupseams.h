// pagesetupseams.h: the page-setup routines the print dialog commands call, until the page setup
// lands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct IPrintJobSettings;

// Gives the settings the document's page setup as their current form; 1 on success.
BOOL PrnApplyDocumentForm(IPrintJobSettings* pSettings);
// The page-setup dialog command (PageSetupDlg and its siblings).
int FormatMarginsDlg(CQMToken* pToken);

// What the stand-ins answer; tests set it.
struct PRNPAGESETUPSEAMS {
    BOOL fApplyFormResult = TRUE;
    int nDialogResult = 0;
};
inline PRNPAGESETUPSEAMS g_prnPageSetupSeams{};
