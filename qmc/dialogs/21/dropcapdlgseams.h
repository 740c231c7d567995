// dropcapdlgseams.h: the font dialog wrapper with its drop-cap format and position pages, as the
// drop-cap dialog command runs it, until the dialog framework and the font library land.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "dialogs/21/fontsample.h"
#include "platform/win/wintypes.h"

// What the command hands the dialog and what the dialog gives back.
struct DROPCAPFONTDLG {
    DWORD dwFlags;             // the font dialog's flags
    DWORD dwAttrFlags;         // the attribute flags of the selection
    FONTSAMPLE sample;
    UINT uTitle;               // text number of the title
    UINT uSampleText;          // text number of the sample text
    DWORD dwFontControls;
    int nPage;                 // the page to open first (0: the first)
    LONG lShade;               // the text shade, percent
    DWORD dwAttrMask;          // the attribute mask in effect at the selection
    LONG lCurrentColor;        // the current colour for the drop cap (RGB)
    BOOL fHadDropCap;          // the paragraph had a drop cap before
    // Out: what the user chose.
    BOOL fRemoveDropCap;       // the format page asked to remove the drop cap
    LONG lColor;               // RGB
    WCHAR16 awzFace[32];
    LONG lSize;                // 1/1200 inch
};

// The scripted answers; tests set them.
struct DLGDROPCAPSEAMS {
    int nResult = 1;           // IDOK 1, IDCANCEL 2
    BOOL fRemoveDropCap = FALSE;
    LONG lColor = 0;
    const char* pszFace = "";
    LONG lSize = 0;
    DROPCAPFONTDLG seen{};     // what the last run was given
    WORD cHoldSeen = 0;       // the engine's refresh hold while it ran
    int nDepthSeen = 0;        // the modal depth while it ran
};
extern DLGDROPCAPSEAMS g_dlgDropCapSeams;

// SEAM: runs the font dialog wrapper with the drop-cap format page (CDropCapsFormatPP) and the
// position page modally on the window; records its call with the page and answers the scripted
// result, filling the out fields.
INT_PTR DlgFontDialog(DROPCAPFONTDLG* pDlg, HWND hWndParent);
