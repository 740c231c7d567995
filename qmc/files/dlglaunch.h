// dlglaunch.h: the body every dialog launcher of the file commands shares.
#pragma once

#include "platform/win/wintypes.h"

// Runs the dialog class DLG, made with the command number that opened it, modally; a launcher
// answers 1 whatever the dialog answers (the dialog itself sends what the user chose).
template <class DLG>
int FilRunLauncherDialog(WPARAM wCommand)
{
    DLG dlg{UINT(wCommand)};
    (void)dlg.DoModal();
    return 1;
}
