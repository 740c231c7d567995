// dlgplace.h: where the table dialogs open, and their launchers' run.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/win/winuser.h"

// Moves the dialog so that it is centred on the thread's main window (nothing without one).
void DlgCentreOnMainWindow(HWND__* hDlg);

// A launcher's work: the dialog of class D run modally on the active window; 1 always.
template <class D>
int DlgRunOnActiveWindow()
{
    const HWND hActive = GetActiveWindow();
    D dlg(hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    (void)dlg.DoModal();
    return 1;
}
