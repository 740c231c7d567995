// appbardlgseams.h: the application bar's modeless settings dialog, as the bar's edit command
// opens it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGAPPBARSEAMS {
    HWND hWndDialog = nullptr;   // the window the "created" dialog has, null: it failed
};
extern DLGAPPBARSEAMS g_dlgAppBarSeams;

// SEAM: creates the modeless settings dialog (CApplicationBarSettingsDialog: the box list, the
// text or picture switch, the font size) over hWndParent and answers its window; records the
// call and answers g_dlgAppBarSeams.hWndDialog.
HWND DlgCreateAppBarSettings(HWND hWndParent);
