// dlgplace.h: where the table dialogs open, the table's shape they read, and their launchers' run.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/win/winuser.h"

// Moves the dialog so that it is centred on the thread's main window (nothing without one).
void DlgCentreOnMainWindow(HWND__* hDlg);

// Gets the insertion point into a table for a table dialog: back to the saved position when it
// is outside; true when it is in a table then.
[[nodiscard]] bool DlgEnterTable();

// The current table's row count and the spans of the cell at (iRow, iColumn), read from the
// table's cells (the formatter keeps no row count); spans 1 when no cell starts there.
struct DLGTABLESHAPE {
    int cRows = 0;
    int cRowSpan = 1;
    int cColumnSpan = 1;
};
[[nodiscard]] DLGTABLESHAPE DlgTableShape(int iRow, int iColumn);

// A launcher's work: the dialog of class D run modally on the active window; 1 always.
template <class D>
int DlgRunOnActiveWindow()
{
    const HWND hActive = GetActiveWindow();
    D dlg(hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    (void)dlg.DoModal();
    return 1;
}
