// dlgplace.cpp: the table dialogs' placement on the main window.
#include "dialogs/23/dlgplace.h"

#include "core/wndhelpers.h"
#include "platform/win/winuser.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"
#include "tables/ui/dlgsupport.h"

// Helps table dialogs open: centres them on the main window, gets the insertion point into a table
// and reads the shape around a cell.
void DlgCentreOnMainWindow(HWND__* hDlg)
{
    const HWND hMain = EngGetThreadMainWnd();
    if (hMain == nullptr || hDlg == nullptr)
        return;
    RECT rcMain{}, rcDlg{};
    if (!::GetWindowRect(hMain, &rcMain) || !::GetWindowRect(hDlg, &rcDlg))
        return;
    // A main window from 100 to 900 and a dialog 300 wide give a left edge of 100 + (800 - 300) /
    // 2 = 350.
    const int cx = rcDlg.right - rcDlg.left;
    const int cy = rcDlg.bottom - rcDlg.top;
    ::SetWindowPos(hDlg, nullptr, rcMain.left + (rcMain.right - rcMain.left - cx) / 2,
                   rcMain.top + (rcMain.bottom - rcMain.top - cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DLGTABLESHAPE DlgTableShape(int iRow, int iColumn)
{
    const TBLCELLSHAPE s = TblCellShape(iRow, iColumn);
    return DLGTABLESHAPE{s.cRows, s.cRowSpan, s.cColumnSpan};
}

bool DlgEnterTable()
{
    // Tested again after the jump, since the saved mark may lie outside a table too.
    if (!TblInTable())
        FmtGotoSavedMark();
    return TblInTable();
}
