// filelaunchdlgseams.h: the template-association and internet publisher dialogs as their
// launchers run them, until the template and web dialogs land.
#pragma once

#include "dialogs/21/formatdlgseams.h"

// SEAM: the template-association dialog (template 312), run by AssociateDlg; the full dialog
// assigns the toolbar, menu, keyboard and macros of each editing context and event through the
// menu library. Records and answers as the format dialogs' stand-ins do.
class CAssociateDlg : public CFormatDlgSeam {
public:
    explicit CAssociateDlg(UINT nCommand) : CFormatDlgSeam("CAssociateDlg", 312, nCommand) {}
};
// SEAM: the internet publisher dialog (template 172), run by InternetPublisherDlg; the full
// dialog starts the other web commands. Records and answers as the format dialogs' stand-ins do.
class CInternetPublisherDlg : public CFormatDlgSeam {
public:
    explicit CInternetPublisherDlg(UINT nCommand) : CFormatDlgSeam("CInternetPublisherDlg", 172, nCommand) {}
};
