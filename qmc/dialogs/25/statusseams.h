// statusseams.h: the modeless status box of long operations (template 221: control 10 the
// text, 11 the progress bar, 12 a number), until the settings dialogs build it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGSTATUSSEAMS {
    HWND hBox;                 // the window DlgCreateStatusBox answers, or null
    BOOL fBoxesOff;            // status boxes are switched off
};
extern DLGSTATUSSEAMS g_dlgStatusSeams;

// SEAM: makes the modeless CDefStatusDlg and answers its window (from the modeless-dialog
// registry), or null. Records the call.
HWND DlgCreateStatusBox();
// SEAM: marks the box for closing. Records the call.
void DlgCloseStatusBox(HWND hBox);
