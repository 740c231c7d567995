// modelessseams.cpp: the framework's open modeless dialog.
#include "dialogs/21/modelessseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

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

// SEAM: the dialog framework keeps its modeless dialogs by template with the window each works
// on; the stand-in answers the one of g_dlgModelessSeams.
HWND DlgModelessFind(UINT uTemplate, HWND* phOwnerDoc)
{
    if (g_dlgModelessSeams.hDlg == nullptr || g_dlgModelessSeams.uTemplate != uTemplate)
        return nullptr;
    *phOwnerDoc = g_dlgModelessSeams.hOwnerDoc;
    return g_dlgModelessSeams.hDlg;
}

BOOL CGotoDlg::Create(HWND hParent, HWND hOwnerDoc)
{
    EngSeamRecord("CGotoDlg", LONG(kDlgGotoTemplate));
    const HWND hDlg = CreateWindowExA(0, "STATIC", "Go To", WS_POPUP, 0, 0, 200, 100, hParent, nullptr, nullptr, nullptr);
    if (hDlg == nullptr)
        return FALSE;
    g_dlgModelessSeams.hDlg = hDlg;
    g_dlgModelessSeams.uTemplate = kDlgGotoTemplate;
    g_dlgModelessSeams.hOwnerDoc = hOwnerDoc;
    return TRUE;
}
