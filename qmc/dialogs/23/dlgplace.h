// dlgplace.h: where the table dialogs open.
#pragma once

struct HWND__;

// Moves the dialog so that it is centred on the thread's main window (nothing without one).
void DlgCentreOnMainWindow(HWND__* hDlg);
