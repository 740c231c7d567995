// brokerui.h: the user interface of the object broker's file dialog, which the broker's
// file-dialog object runs.
#pragma once

#include "platform/maker/ofob/ofob.h"

#include <string>
#include <vector>

// The controls of the file dialog, by which scripts drive it: the folder shown, the list of its
// folders and matching files, the name field, the type box, the check box and the summary option.
// IDOK accepts (a typed name or path, else the list's selection), IDCANCEL cancels.
enum : int {
    kFilDlgFolder = 1088,
    kFilDlgList = 1120,
    kFilDlgType = 1136,
    kFilDlgName = 1152,
    kFilDlgCheck = 1040,
    kFilDlgSummary = 1041,
};

// What the stand-in answers; tests set it.
struct FILBROKERUISEAM {
    LONG lAnswer = 0;                        // 0 cancelled (the default), 1 OK
    std::vector<std::u16string> chosen;      // the paths chosen on OK (plain or virtual)
};
extern FILBROKERUISEAM g_filBrokerUiSeam;

// Shows the dialog the object's properties describe, owned by hWndOwner, and answers 1 with the
// chosen paths in chosen, or 0 when it was cancelled.
LONG FilRunBrokerDialog(IOfobFileDialog* pDialog, HWND hWndOwner, DWORD dwMode, std::vector<std::u16string>& chosen);
