// tblsplitdlg.cpp: the split-cell dialog (template 232) and its launcher.
#include "dialogs/23/tblsplitdlg.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "format/fmtstate.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/tblnav.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTableSplitCellNewDlg, CQMDialog)

BEGIN_MESSAGE_MAP(CTableSplitCellNewDlg, CQMDialog)
END_MESSAGE_MAP()

namespace {

// The table's limits: rows and columns.
constexpr int kTsdMaxRows = 32767;
constexpr int kTsdMaxColumns = 64;
// The status boxes that show the table position.

// A maximum as the 16-bit field takes it; never below the minimum 1.
WORD TsdMaximum(int n)
{
    return WORD(std::clamp(n, 1, 0xFFFF));
}

}  // namespace

TSDLIMITS DlgSplitCellLimits(bool fSelection, int cSelRows, int cSelColumns, int cRowSpan, int cColumnSpan, int cRows,
                             int cColumns)
{
    TSDLIMITS l{};
    if (fSelection) {
        cSelRows = std::max(cSelRows, 1);
        cSelColumns = std::max(cSelColumns, 1);
        // Each selected cell is split alike: the new rows (columns) of all of them must fit.
        l.wRowsStart = cSelRows >= 16383 ? 1 : 2;
        l.wRowsMax = TsdMaximum((cSelRows - cRows + kTsdMaxRows) / cSelRows);
        l.wColumnsStart = cSelColumns >= 32 ? 1 : 2;
        l.wColumnsMax = TsdMaximum((cSelColumns - cColumns + kTsdMaxColumns) / cSelColumns);
    } else {
        cRowSpan = std::max(cRowSpan, 1);
        cColumnSpan = std::max(cColumnSpan, 1);
        // A joined cell opens on splitting it back into its rows or columns.
        l.wRowsStart = WORD(cRowSpan == 1 ? 2 : cRowSpan);
        l.wRowsMax = TsdMaximum(cRowSpan - cRows + kTsdMaxRows);
        l.wColumnsStart = WORD(cColumnSpan == 1 ? 2 : cColumnSpan);
        l.wColumnsMax = TsdMaximum(cColumnSpan - cColumns + kTsdMaxColumns);
    }
    l.wRowsStart = std::min(l.wRowsStart, l.wRowsMax);
    l.wColumnsStart = std::min(l.wColumnsStart, l.wColumnsMax);
    l.fRows = !fSelection && cRowSpan > 1 && cColumnSpan == 1;
    return l;
}

CTableSplitCellNewDlg::CTableSplitCellNewDlg(CWnd* pParent) : CQMDialog(kTsdTemplate, pParent)
{
}

BOOL CTableSplitCellNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kTsdIdHeading);
    if (!DlgEnterTable()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    TBLCELLRANGE range{};
    const bool fSelection = TblGetSelectedCellRange(&range) != FALSE;
    const DLGTABLESHAPE shape = DlgTableShape(range.iFirstRow, range.iFirstCol);
    const int cRowSpan = shape.cRowSpan;
    const int cColumnSpan = shape.cColumnSpan;
    const int cRows = shape.cRows;
    const TSDLIMITS l = DlgSplitCellLimits(fSelection, range.iLastRow - range.iFirstRow + 1,
                                           range.iLastCol - range.iFirstCol + 1, cRowSpan, cColumnSpan, cRows,
                                           range.cCols);
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTsdIdRows), 0, 1, l.wRowsMax, 0, &l.wRowsStart);
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTsdIdColumns), 0, 1, l.wColumnsMax, 0, &l.wColumnsStart);
    DlgCentreOnMainWindow(hDlg);
    ChooseDirection(l.fRows);
    // The focus was set here.
    return FALSE;
}

void CTableSplitCellNewDlg::ChooseDirection(bool fRows)
{
    const HWND hDlg = GetSafeHwnd();
    ::CheckDlgButton(hDlg, kTsdIdRowsRadio, fRows ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(hDlg, kTsdIdColumnsRadio, fRows ? BST_UNCHECKED : BST_CHECKED);
    const HWND hOn = ::GetDlgItem(hDlg, fRows ? kTsdIdRows : kTsdIdColumns);
    ::EnableWindow(::GetDlgItem(hDlg, fRows ? kTsdIdColumns : kTsdIdRows), FALSE);
    ::EnableWindow(hOn, TRUE);
    ::SetFocus(hOn);
    ::SendMessageA(hOn, EM_SETSEL, 0, -1);
}

BOOL CTableSplitCellNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if ((nId == kTsdIdColumnsRadio || nId == kTsdIdRowsRadio) && HIWORD(wParam) == BN_CLICKED) {
        ChooseDirection(nId == kTsdIdRowsRadio);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTableSplitCellNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    // Both fields are checked, the columns first; a refused value keeps the dialog open.
    if (DlgValidateRangeEdit(::GetDlgItem(hDlg, kTsdIdColumns), kIdsTsdColumns, TRUE) != 0 ||
        DlgValidateRangeEdit(::GetDlgItem(hDlg, kTsdIdRows), kIdsTsdRows, TRUE) != 0) {
        g_fDlgSkipNextOK = FALSE;
        return;
    }
    const bool fRows = ::IsDlgButtonChecked(hDlg, kTsdIdRowsRadio) == BST_CHECKED;
    const LONG lCount = DlgMeasureValue(::GetDlgItem(hDlg, fRows ? kTsdIdRows : kTsdIdColumns));
    CDialog::OnOK();
    // Only the count goes: the positions belong to the table tools' mouse split.
    CQMToken tok(fRows ? kCmdTableSplitRow : kCmdTableSplitColumn);
    if (tok.SetParamCount(1) != 0) {
        tok.SetParamU16(0, lCount);
        (void)tok.Send();
    }
    (void)TblUpdatePropertyBarState(2);
    (void)DspRefreshStatusBox(kStatusBoxTableCol);
    AppRefreshDocWindow(FrmCurDocWnd());
}

void CTableSplitCellNewDlg::OnCancel()
{
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

int DlgLaunchTableSplitCell(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableSplitCellNewDlg>();
}
