// barsheetseams.h: the toolbar dialogs: the toolbar options dialog, the customisation sheet
// and the bar editor, as the toolbar commands run them.
#pragma once

#include "platform/win/wintypes.h"

struct BARINFO;

// What the stand-ins answer; tests set it.
struct DLGBARSHEETSEAMS {
    int nOptionsResult;        // the toolbar options dialog's answer (1 when it ran)
    int nSheetResult;          // the customisation sheet's answer
    BOOL fEditorFails;         // the bar editor could not start
    int iSheetFirstPage;       // the page the sheet opened on last, -1 none
};
extern DLGBARSHEETSEAMS g_dlgBarSheetSeams;

// SEAM: the toolbar options dialog (template 295) run modally for the bar, placed by the
// dialog base; records the call and answers nOptionsResult.
int DlgRunToolbarOptions(BARINFO* pBar);
// SEAM: the customisation sheet (string 3566; the toolbar options page 4516 and the customise
// pages for bars 3559, menus 3567 and keyboards 4519) opened on page iFirstPage; records the
// page and answers nSheetResult.
int DlgRunCustomizeSheet(int iFirstPage);
// SEAM: the bar component's editor started on the one bar in mode 260 (the property bar, caption
// string 3572) or 256 (a toolbar) with the options {14, 1}; records the mode and answers FALSE
// when fEditorFails.
BOOL DlgRunBarEditor(BARINFO* pBar, int nMode);
