// aligndistrseams.h: the align and distribute sheet and the anchors warning that the box
// engine's align command runs, until the box dialogs are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer (tests script them) and what they saw.
struct DLGALIGNDISTRSEAMS {
    int nSheetResult;          // IDOK or IDCANCEL; 0 is taken as IDCANCEL
    WORD wAlign;               // the flags the sheet answers with IDOK
    WORD wDistribute;
    int nWarningResult;        // IDOK or IDCANCEL; 0 is taken as IDCANCEL
    BOOL fDontShowAgain;
    int cSheets;               // runs of each
    int cWarnings;
    int cBoxesSeen;            // the box count the sheet was given
};
extern DLGALIGNDISTRSEAMS g_dlgAlignDistrSeams;

// SEAM: CAlignDistrPropSheet (template 7187) with its CAlignBoxes and CDistributeBoxes pages; the
// full sheet shows the pages and answers the user's choice. Answers the scripted result.
int DlgRunAlignDistrSheet(int cBoxes, BOOL fColumns, WORD* pwAlign, WORD* pwDistribute);
// SEAM: CAlignDistrWarningDlg; the full dialog shows the warning with its do-not-show-again box.
// Answers the scripted result.
int DlgRunAlignDistrWarning(BOOL* pfDontShowAgain);
