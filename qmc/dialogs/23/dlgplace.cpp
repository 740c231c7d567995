// dlgplace.cpp: the table dialogs' placement on the main window.
#include "dialogs/23/dlgplace.h"

#include "core/wndhelpers.h"
#include "platform/win/winuser.h"
#include "tables/tblinsdel.h"

#include <algorithm>

void DlgCentreOnMainWindow(HWND__* hDlg)
{
    const HWND hMain = EngGetThreadMainWnd();
    if (hMain == nullptr || hDlg == nullptr)
        return;
    RECT rcMain{}, rcDlg{};
    if (!::GetWindowRect(hMain, &rcMain) || !::GetWindowRect(hDlg, &rcDlg))
        return;
    const int cx = rcDlg.right - rcDlg.left;
    const int cy = rcDlg.bottom - rcDlg.top;
    ::SetWindowPos(hDlg, nullptr, rcMain.left + (rcMain.right - rcMain.left - cx) / 2,
                   rcMain.top + (rcMain.bottom - rcMain.top - cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DLGTABLESHAPE DlgTableShape(int iRow, int iColumn)
{
    DLGTABLESHAPE shape;
    for (const TBLGRIDCELL& c : TblScanGrid()) {
        shape.cRows = std::max(shape.cRows, int(c.wRow) + 1);
        if (!c.fCovered && c.wRow == iRow && c.wColumn == iColumn) {
            shape.cRowSpan = std::max<int>(c.bRowSpan, 1);
            shape.cColumnSpan = std::max<int>(c.bColSpan, 1);
        }
    }
    return shape;
}
