// undeletedlgseams.h: the undelete dialog as its launcher runs it, until the document dialogs
// land.
#pragma once

#include "dialogs/21/formatdlgseams.h"

// SEAM: the undelete dialog (template 250), run by UndeleteDlg; the full dialog shows the last
// deletions one at a time and restores one. Records and answers as the format dialogs'
// stand-ins do.
class CUndeleteNewDlg : public CFormatDlgSeam {
public:
    explicit CUndeleteNewDlg(UINT nCommand) : CFormatDlgSeam("CUndeleteNewDlg", 250, nCommand) {}
};
