// modelessseams.cpp: the framework's open modeless dialog.
#include "dialogs/21/modelessseams.h"

DLGMODELESSSEAMS g_dlgModelessSeams{};

// SEAM: the dialog framework will keep its modeless dialog and remember which of its controls
// had the focus; the stand-in answers what the test set.
HWND DlgModelessDialog(HWND* phControl)
{
    if (phControl != nullptr) {
        const int i = g_dlgModelessSeams.iFocus == 1 ? 1 : 0;
        *phControl = g_dlgModelessSeams.ahControls[i];
    }
    return g_dlgModelessSeams.hDlg;
}
