// tbldeldlg.cpp: the delete-range (template 222), delete-table (223) and table-to-text (233)
// dialogs and their launchers.
#include "dialogs/23/tbldeldlg.h"

#include "cmdnumbers.h"
#include "commands/selection.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "display/wndservices.h"
#include "engine/docflags.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "merge/openseams.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <string>

// Runs the dialogs that insert rows or columns, delete part or all of a table, and convert a table
// to text or merge data. The insert and delete dialogs move into the table first and set their
// choices from its size and selection; the conversion dialog leaves that check to whoever opens
// it. OnOK validates or collects the input, closes the dialog, sends the commands and refreshes
// the display. The delete-table dialog can hand over to the conversion dialog, which then sends
// the deleting command itself. Positions, selection and the refresh hold are shared engine state,
// so marks and holds taken here must be given back.
IMPLEMENT_DYNAMIC(CTableInsertNewDlg, CQMDialog)
IMPLEMENT_DYNAMIC(CTableDelRangeNewDlg, CQMDialog)
IMPLEMENT_DYNAMIC(CTableDelTableNewDlg, CQMDialog)
IMPLEMENT_DYNAMIC(CTableToTextNewDlg, CQMDialog)

BEGIN_MESSAGE_MAP(CTableInsertNewDlg, CQMDialog)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTableDelRangeNewDlg, CQMDialog)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTableDelTableNewDlg, CQMDialog)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTableToTextNewDlg, CQMDialog)
END_MESSAGE_MAP()

namespace {

// The field names of the range message.
constexpr UINT kIdsTdRows = 4748;
constexpr UINT kIdsTdColumns = 5470;
// The whole table selected (CmdSelectOn's table mode).
constexpr int kTdSelectWholeTable = 5;
// MergeFileType's kind for a text data file.
constexpr LONG kTdMergeTextData = 4;

void TdSetNumber(HWND hDlg, int nId, int n)
{
    ::SetDlgItemTextA(hDlg, nId, std::to_string(n).c_str());
}

// The common ending of the structure dialogs.
void TdRefreshAfter()
{
    AppRefreshDocWindow(FrmCurDocWnd());
    (void)TblUpdatePropertyBarState(2);
    (void)DspRefreshStatusBox(kStatusBoxTableCol);
}

// Sends the command with one 16-bit count.
int TdSendCount(WORD wNumber, LONG lCount)
{
    // A token whose parameter list cannot be set up is not sent; the caller gets kTokFailed.
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)tok.SetParamU16(0, lCount);
    return tok.Send();
}

}  // namespace

// ---- Insert -----------------------------------------------------------------------------------

namespace {

// These are limits on the table as a whole, so what may still be inserted depends on its present
// size.
constexpr int kTdMaxRows = 32767;
constexpr int kTdMaxColumns = 64;

}  // namespace

// Gives the largest count each field may accept. With a selection the room is divided by the
// selected rows and columns, so that the count times the selection's size still fits.
TINLIMITS DlgInsertLimits(bool fSelection, int cSelRows, int cSelColumns, int cRows, int cColumns)
{
    // A table of 10 rows and 4 columns leaves 32757 rows and 60 columns. With 3 rows by 2 columns
    // selected the limits become 32757 / 3 = 10919 and 60 / 2 = 30. The selection sizes are raised
    // to at least 1 below, which keeps the division from meeting a zero.
    const int nRoomRows = std::max(kTdMaxRows - cRows, 0);
    const int nRoomColumns = std::max(kTdMaxColumns - cColumns, 0);
    if (!fSelection)
        return TINLIMITS{nRoomRows, nRoomColumns};
    return TINLIMITS{nRoomRows / std::max(cSelRows, 1), nRoomColumns / std::max(cSelColumns, 1)};
}

CTableInsertNewDlg::CTableInsertNewDlg(CWnd* pParent) : CQMDialog(kTinTemplate, pParent)
{
}

// Used by the setup and by both radio buttons, so that the checked button, the enabled field and
// the focus change together. Keeping the widths applies to columns only and is switched with their
// field.
void CTableInsertNewDlg::ChooseDirection(bool fRows)
{
    const HWND hDlg = GetSafeHwnd();
    ::CheckRadioButton(hDlg, kTinIdColumnsRadio, kTinIdRowsRadio, fRows ? kTinIdRowsRadio : kTinIdColumnsRadio);
    ::EnableWindow(::GetDlgItem(hDlg, kTinIdRows), fRows);
    ::EnableWindow(::GetDlgItem(hDlg, kTinIdColumns), !fRows);
    ::EnableWindow(::GetDlgItem(hDlg, kTinIdKeepWidths), !fRows);
    const HWND hOn = ::GetDlgItem(hDlg, fRows ? kTinIdRows : kTinIdColumns);
    ::SetFocus(hOn);
    ::SendMessageA(hOn, EM_SETSEL, 0, -1);
}

BOOL CTableInsertNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    for (int nId : {kTinIdHeading, kTinIdPlaceHeading, kTinIdSizeHeading})
        (void)FrmSubclassSeparatorLabel(hDlg, nId);
    if (!DlgEnterTable()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    TBLCELLRANGE range{};
    const bool fSelection = TblGetSelectedCellRange(&range) != FALSE;
    const int cRows = DlgTableShape(TblCurrentRow(), TblCurrentColumn()).cRows;
    TdSetNumber(hDlg, kTinIdRowCount, cRows);
    TdSetNumber(hDlg, kTinIdColumnCount, range.cCols);
    const TINLIMITS l = DlgInsertLimits(fSelection, range.iLastRow - range.iFirstRow + 1,
                                        range.iLastCol - range.iFirstCol + 1, cRows, range.cCols);
    // A table already at its limit, such as one of 64 columns, gets a field of 0..0 in place of
    // one starting at 1.
    const WORD wRowsStart = l.nRowsMax != 0 ? 1 : 0;
    const WORD wColumnsStart = l.nColumnsMax != 0 ? 1 : 0;
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTinIdRows), 0, wRowsStart, l.nRowsMax, 0, &wRowsStart);
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTinIdColumns), 0, wColumnsStart, l.nColumnsMax, 0, &wColumnsStart);
    ::CheckRadioButton(hDlg, kTinIdBefore, kTinIdAfter, kTinIdBefore);
    DlgCentreOnMainWindow(hDlg);
    // Comes last because it sets the focus; the FALSE returned after it tells Windows to leave the
    // focus there.
    ChooseDirection(true);
    return FALSE;
}

BOOL CTableInsertNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if ((nId == kTinIdColumnsRadio || nId == kTinIdRowsRadio) && HIWORD(wParam) == BN_CLICKED) {
        ChooseDirection(nId == kTinIdRowsRadio);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Reads all choices while the dialog is still open, then closes it and sends a single insert
// command. The refresh and the end of the wait cursor run even when the token could not be set up,
// so the cursor calls stay paired.
void CTableInsertNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    const bool fRows = ::IsDlgButtonChecked(hDlg, kTinIdRowsRadio) == BST_CHECKED;
    // Only the count of the chosen direction is validated; the other field is disabled and its
    // content does not matter.
    const HWND hCount = ::GetDlgItem(hDlg, fRows ? kTinIdRows : kTinIdColumns);
    // The chosen count is checked; a refused value keeps the dialog open.
    if (DlgValidateRangeEdit(hCount, fRows ? kIdsTdRows : kIdsTdColumns, TRUE) != 0) {
        g_fDlgSkipNextOK = FALSE;
        return;
    }
    const LONG lCount = DlgMeasureValue(hCount);
    const LONG lAfter = ::IsDlgButtonChecked(hDlg, kTinIdBefore) == BST_CHECKED ? 0 : 1;
    // The third parameter is sent only for columns with the box checked. In every other case the
    // token has just the count and the side, 0 for before and 1 for after.
    const bool fKeepWidths = !fRows && ::IsDlgButtonChecked(hDlg, kTinIdKeepWidths) == BST_CHECKED;
    CmdBeginWaitCursor();
    CDialog::OnOK();
    CQMToken tok(fRows ? kCmdTableInsertRow : kCmdTableInsertColumn);
    if (tok.SetParamCount(fKeepWidths ? 3 : 2) != 0) {
        (void)tok.SetParamU16(0, lCount);
        (void)tok.SetParamInteger(1, lAfter);
        if (fKeepWidths)
            (void)tok.SetParamInteger(2, 1);
        (void)tok.Send();
    }
    TdRefreshAfter();
    CmdEndWaitCursor();
}

void CTableInsertNewDlg::OnCancel()
{
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

// ---- Delete range ---------------------------------------------------------------------------------

TDRLIMITS DlgDeleteRangeLimits(int cRows, int cColumns, int iRow, int iColumn)
{
    // From the current row (column) to the table's end, but never every row (column) of it.
    TDRLIMITS l{};
    // With 5 rows, row 0 allows 4, because all 5 would empty the table; row 2 allows 5 - 2 = 3 and
    // row 4 allows 1. A table of one row allows 0, which disables the choice. Columns follow the
    // same rule.
    l.nRowsMax = cRows <= 1 ? 0 : iRow == 0 ? cRows - 1 : std::max(cRows - iRow, 0);
    l.nColumnsMax = cColumns <= 1 ? 0 : iColumn == 0 ? cColumns - 1 : std::max(cColumns - iColumn, 0);
    return l;
}

CTableDelRangeNewDlg::CTableDelRangeNewDlg(CWnd* pParent) : CQMDialog(kTdrTemplate, pParent)
{
}

// Enables the field named by nOn and disables the other; 0 disables both. With a selection the
// focus is left alone.
void CTableDelRangeNewDlg::ChooseField(int nOn)
{
    const HWND hDlg = GetSafeHwnd();
    ::EnableWindow(::GetDlgItem(hDlg, kTdrIdColumns), nOn == kTdrIdColumns);
    ::EnableWindow(::GetDlgItem(hDlg, kTdrIdRows), nOn == kTdrIdRows);
    if (nOn == 0 || m_fSelection)
        return;
    const HWND hOn = ::GetDlgItem(hDlg, nOn);
    ::SetFocus(hOn);
    ::SendMessageA(hOn, EM_SETSEL, 0, -1);
}

// Picks the starting choice from four situations in order: a document under review, a selection
// reaching beyond one cell, a plain cursor or selection within one cell, and a table too small to
// lose a row or column. It returns FALSE on the paths that may have placed the focus themselves.
BOOL CTableDelRangeNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    for (int nId : {kTdrIdHeading, kTdrIdSizeHeading})
        (void)FrmSubclassSeparatorLabel(hDlg, nId);
    // Going back to the saved mark comes before any question about the table, and OnOK does the
    // same, so both judge the table from the same place.
    FmtGotoSavedMark();
    if (!TblInTable()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    TBLCELLRANGE range{};
    m_fSelection = TblGetSelectedCellRange(&range) != FALSE;
    const int iRow = TblCurrentRow();
    const int iColumn = TblCurrentColumn();
    const DLGTABLESHAPE here = DlgTableShape(iRow, iColumn);
    const int cRows = here.cRows;
    const int cColumns = range.cCols;
    TdSetNumber(hDlg, kTdrIdRowCount, cRows);
    TdSetNumber(hDlg, kTdrIdColumnCount, cColumns);
    // Hiding alone would not do: OnOK validates a field only while it is enabled, so a hidden
    // field has to be disabled as well.
    const auto hide = [hDlg](int nId) {
        ::EnableWindow(::GetDlgItem(hDlg, nId), FALSE);
        ::ShowWindow(::GetDlgItem(hDlg, nId), SW_HIDE);
    };
    const auto disable = [hDlg](int nId) { ::EnableWindow(::GetDlgItem(hDlg, nId), FALSE); };
    const auto check = [hDlg](int nId) { ::CheckRadioButton(hDlg, kTdrIdColumnsRadio, kTdrIdFormulas, nId); };
    DlgCentreOnMainWindow(hDlg);
    if (EngIsDocFlagClear()) {
        // A document under review: only the cells' contents can go.
        hide(kTdrIdColumns);
        hide(kTdrIdRows);
        disable(kTdrIdColumnsRadio);
        disable(kTdrIdRowsRadio);
        disable(kTdrIdFormulas);
        check(kTdrIdContents);
        return TRUE;
    }
    // A merged cell counts as one cell. If the first cell starts at row 1 and spans 2 rows, a
    // selection ending at row 2 is within it, since 2 is not above 1 + 2 - 1; one ending at row 3
    // goes beyond.
    const DLGTABLESHAPE first = DlgTableShape(range.iFirstRow, range.iFirstCol);
    const bool fBeyondCell = m_fSelection && (range.iLastRow > range.iFirstRow + first.cRowSpan - 1 ||
                                              range.iLastCol > range.iFirstCol + first.cColumnSpan - 1);
    if (fBeyondCell) {
        // The counts come from the selection.
        hide(kTdrIdColumns);
        hide(kTdrIdRows);
        // A selection across all columns can go as whole rows, and one across all rows as whole
        // columns, so that choice is preset and the opposite one is closed.
        const bool fAllRows = range.iFirstRow == 0 && range.iLastRow >= cRows - 1;
        const bool fAllColumns = range.iFirstCol == 0 && range.iLastCol >= cColumns - 1;
        // With the whole table selected neither rows nor columns may go, as that would leave no
        // table; the contents are preset.
        if (fAllRows && fAllColumns) {
            disable(kTdrIdColumnsRadio);
            disable(kTdrIdRowsRadio);
            check(kTdrIdContents);
        } else if (fAllColumns) {
            disable(kTdrIdColumnsRadio);
            check(kTdrIdRowsRadio);
            ::SetFocus(::GetDlgItem(hDlg, kTdrIdRowsRadio));
            return FALSE;
        } else if (fAllRows) {
            disable(kTdrIdRowsRadio);
            check(kTdrIdColumnsRadio);
            ::SetFocus(::GetDlgItem(hDlg, kTdrIdColumnsRadio));
            return FALSE;
        } else {
            check(kTdrIdContents);
        }
        return TRUE;
    }
    // From here on the counts are typed by the user, limited by the distance from the current cell
    // to the table's end.
    const TDRLIMITS l = DlgDeleteRangeLimits(cRows, cColumns, iRow, iColumn);
    if (l.nRowsMax == 0) {
        disable(kTdrIdRowsRadio);
        disable(kTdrIdRows);
    }
    if (l.nColumnsMax == 0) {
        disable(kTdrIdColumnsRadio);
        disable(kTdrIdColumns);
    }
    const WORD wRowsStart = l.nRowsMax != 0 ? 1 : 0;
    const WORD wColumnsStart = l.nColumnsMax != 0 ? 1 : 0;
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTdrIdRows), 0, wRowsStart, l.nRowsMax, 0, &wRowsStart);
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTdrIdColumns), 0, wColumnsStart, l.nColumnsMax, 0, &wColumnsStart);
    // Rows are preferred, then columns, and the contents are the fallback. A selection within one
    // cell also starts at the contents, though both radio buttons remain usable where there is
    // room.
    if (l.nRowsMax != 0 && !m_fSelection) {
        check(kTdrIdRowsRadio);
        ChooseField(kTdrIdRows);
    } else if (l.nColumnsMax != 0 && !m_fSelection) {
        check(kTdrIdColumnsRadio);
        ChooseField(kTdrIdColumns);
    } else {
        check(kTdrIdContents);
        ChooseField(0);
        return TRUE;
    }
    return FALSE;
}

BOOL CTableDelRangeNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kTdrIdColumnsRadio: ChooseField(kTdrIdColumns); return TRUE;
        case kTdrIdRowsRadio: ChooseField(kTdrIdRows); return TRUE;
        case kTdrIdContents:
        case kTdrIdFormulas: ChooseField(0); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Works out the selection afresh, since only m_fSelection is kept from the setup. Rows or columns
// go by a count, taken from the selection when it reaches beyond one cell and otherwise from the
// field; the remaining two choices send a command without a count.
void CTableDelRangeNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    const auto checked = [hDlg](int nId) { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; };
    // Only the field that was chosen is checked: a hidden or disabled one is not the user's.
    const bool fRows = checked(kTdrIdRowsRadio);
    const bool fColumns = checked(kTdrIdColumnsRadio);
    const HWND hRows = ::GetDlgItem(hDlg, kTdrIdRows);
    const HWND hColumns = ::GetDlgItem(hDlg, kTdrIdColumns);
    if ((fColumns && ::IsWindowEnabled(hColumns) && DlgValidateRangeEdit(hColumns, kIdsTdColumns, TRUE) != 0) ||
        (fRows && ::IsWindowEnabled(hRows) && DlgValidateRangeEdit(hRows, kIdsTdRows, TRUE) != 0)) {
        g_fDlgSkipNextOK = FALSE;
        return;
    }
    CmdBeginWaitCursor();
    // Holds back refreshing until EngRefreshHoldRelease below. No return may be added in between,
    // or the hold would stay raised.
    ++g_eng.cRefreshHold;
    FmtGotoSavedMark();
    TBLCELLRANGE range{};
    const bool fSelection = TblGetSelectedCellRange(&range) != FALSE;
    const DLGTABLESHAPE first = DlgTableShape(range.iFirstRow, range.iFirstCol);
    const bool fBeyondCell = fSelection && (range.iLastRow > range.iFirstRow + first.cRowSpan - 1 ||
                                            range.iLastCol > range.iFirstCol + first.cColumnSpan - 1);
    // Both fields are read before the dialog closes, though at most one of the values is used.
    const LONG lRowsTyped = DlgMeasureValue(hRows);
    const LONG lColumnsTyped = DlgMeasureValue(hColumns);
    CDialog::OnOK();
    if (!fBeyondCell && fSelection) {
        // A selection inside one cell does not limit the deletion.
        CQMToken off(kCmdTableSelectOff);
        (void)TokExecProductCommand(&off);
    }
    if (fRows || fColumns) {
        // Rows 1 to 3 selected give 3 - 1 + 1 = 3, which is sent for a table of 5 rows. A count
        // that reaches the total is reported as an error and deletes nothing, and a count of 0
        // sends nothing.
        const LONG lTotal = fRows ? first.cRows : range.cCols;
        const LONG lCount = !fBeyondCell ? (fRows ? lRowsTyped : lColumnsTyped)
                                         : fRows ? range.iLastRow - range.iFirstRow + 1
                                                 : range.iLastCol - range.iFirstCol + 1;
        if (lCount >= lTotal)
            (void)AppErrorSet(g_pAppErrorReport, kTdrErrClass, kTdrErrWholeTable, 0);
        else if (lCount > 0)
            (void)TdSendCount(fRows ? kTdrCmdDeleteRows : kCmdTableDeleteColumn, lCount);
    } else {
        CQMToken tok(checked(kTdrIdContents) ? kCmdTableDeleteBlock : kCmdTableDeleteCellFormula);
        (void)tok.Send();
    }
    EngRefreshHoldRelease();
    CQMToken format(kCmdTableFormat);
    (void)format.Send();
    TdRefreshAfter();
    CmdEndWaitCursor();
}

void CTableDelRangeNewDlg::OnCancel()
{
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

// ---- Delete table ---------------------------------------------------------------------------------

CTableDelTableNewDlg::CTableDelTableNewDlg(CWnd* pParent) : CQMDialog(kTdtTemplate, pParent)
{
}

// May move the insertion point into the table that follows it, so the old position is kept in
// m_hBefore until OnOK frees it or OnCancel returns to it.
BOOL CTableDelTableNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kTdtIdHeading);
    if (!TblInTable() && EngCodePeek() == kTblDefinitionCode) {
        // Just before a table (the Delete key at its definition code): the table after it.
        m_hBefore = EngMarkHere();
        (void)FmtCodeAdvance();
        (void)FmtRefreshAtCursor(0);
    }
    // DlgEnterTable runs in either case because it stands first in the test. With
    // m_dwCancelOutside at 0 the dialog stays open outside a table, and DeleteFormulas then looks
    // for the table itself.
    if (!DlgEnterTable() && m_dwCancelOutside != 0) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    ::CheckRadioButton(hDlg, kTdtIdEntire, kTdtIdFormulas, kTdtIdEntire);
    if (EngIsDocFlagClear()) {
        // A document under review: only the structure can be removed.
        ::CheckRadioButton(hDlg, kTdtIdEntire, kTdtIdFormulas, kTdtIdStructure);
        for (int nId : {kTdtIdEntire, kTdtIdFormulas, kTdtIdConvert})
            ::EnableWindow(::GetDlgItem(hDlg, nId), FALSE);
    }
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    DlgCentreOnMainWindow(hDlg);
    return FALSE;
}

// Selects the whole table and sends the delete-formula command, with refreshing held back and the
// insertion point marked so that the user's place survives the selection.
void CTableDelTableNewDlg::DeleteFormulas()
{
    ++g_eng.cRefreshHold;
    const BYTE hMark = EngMarkHere();
    // Shared by both ways out, so that the hold and the mark are each given back exactly once.
    const auto finish = [hMark]() {
        EngRefreshHoldRelease();
        EngMarkReturn(hMark);
    };
    if (!TblInTable()) {
        // Just before a table: into it.
        if (EngSkipForwardWhile() != kTblDefinitionCode) {
            finish();
            return;
        }
        (void)FmtCodeAdvance();
        (void)FmtRefreshAtCursor(0);
    }
    // The formulas of every cell of the table go.
    CmdSelectOn(kTdSelectWholeTable, 1);
    CQMToken tok(kCmdTableDeleteCellFormula);
    (void)tok.Send();
    // The place is restored before the refresh, which works at the cursor and would otherwise act
    // where the deletion left it.
    finish();
    (void)FmtRefreshAtCursor(0);
    (void)TblUpdatePropertyBarState(2);
    (void)DspRefreshStatusBox(kStatusBoxTableCol);
}

void CTableDelTableNewDlg::OnCancel()
{
    // Nothing deleted: the insertion point goes back to where the dialog found it.
    if (m_hBefore != 255)
        EngMarkReturn(m_hBefore);
    // 255 stands for no mark. Resetting it keeps the same mark from being returned to or freed
    // twice.
    m_hBefore = 255;
    CDialog::OnCancel();
}

void CTableDelTableNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    // On OK the mark is only freed: the insertion point stays with the table, unlike on Cancel.
    if (m_hBefore != 255)
        EngMarkFree(m_hBefore);
    m_hBefore = 255;
    // The buttons can still be read after CDialog::OnOK, because that only ends the modal loop;
    // the window is destroyed once DoModal unwinds.
    const auto checked = [hDlg](int nId) { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; };
    CDialog::OnOK();
    CmdBeginWaitCursor();
    // DeleteFormulas does its own refreshing, so this branch leaves before the common ending.
    if (checked(kTdtIdFormulas)) {
        DeleteFormulas();
        CmdEndWaitCursor();
        return;
    }
    if (checked(kTdtIdConvert)) {
        // The conversion dialog sends its own TableDeleteTable.
        CTableToTextNewDlg convert(GetParent());
        (void)convert.DoModal();
    } else {
        (void)TokSendIntegers(kCmdTableDeleteTable, {checked(kTdtIdStructure) ? kTblDelStructure : kTblDelEntire});
        // Sent here only for a direct deletion; after a conversion the other dialog has already
        // done the sending.
        CQMToken format(kCmdTableFormat);
        (void)format.Send();
    }
    CmdEndWaitCursor();
    AppRefreshDocWindow(FrmCurDocWnd());
    (void)DspRefreshStatusBox(kStatusBoxTableCol);
}

// ---- Table to text --------------------------------------------------------------------------------

CTableToTextNewDlg::CTableToTextNewDlg(CWnd* pParent) : CQMDialog(kTttTemplate, pParent)
{
}

// Starts with delimited text separated by commas. The limit of one character on the user's field
// matches OnOK, which uses only the first one.
BOOL CTableToTextNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    ::CheckRadioButton(hDlg, kTttIdComma, kTttIdUser, kTttIdComma);
    ::SendDlgItemMessageA(hDlg, kTttIdUserChar, EM_LIMITTEXT, 1, 0);
    ChooseKind(false);
    DlgCentreOnMainWindow(hDlg);
    return TRUE;
}

// The two kinds are checked and unchecked by hand, since the radio range set up in OnInitDialog
// covers only the delimiters. Delimiters go with plain text, field names with merge data, so one
// group is always off.
void CTableToTextNewDlg::ChooseKind(bool fMerge)
{
    const HWND hDlg = GetSafeHwnd();
    ::CheckDlgButton(hDlg, kTttIdDelimited, fMerge ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(hDlg, kTttIdMerge, fMerge ? BST_CHECKED : BST_UNCHECKED);
    for (int nId : {kTttIdComma, kTttIdLineEnd, kTttIdTab, kTttIdUser, kTttIdUserChar})
        ::EnableWindow(::GetDlgItem(hDlg, nId), !fMerge);
    ::EnableWindow(::GetDlgItem(hDlg, kTttIdFieldNames), fMerge);
}

BOOL CTableToTextNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if ((nId == kTttIdDelimited || nId == kTttIdMerge) && nCode == BN_CLICKED) {
        ChooseKind(nId == kTttIdMerge);
        return TRUE;
    }
    // Entering the character field selects the user's delimiter too, so a typed character is not
    // ignored because another button was still checked.
    if ((nId == kTttIdUser && nCode == BN_CLICKED) || (nId == kTttIdUserChar && nCode == EN_SETFOCUS)) {
        if (::IsDlgButtonChecked(GetSafeHwnd(), kTttIdUser) != BST_CHECKED)
            ::CheckRadioButton(GetSafeHwnd(), kTttIdComma, kTttIdUser, kTttIdUser);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Fills the token completely before closing, so that a missing delimiter or a failed parameter
// list leaves the dialog open with nothing sent.
void CTableToTextNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    const auto checked = [hDlg](int nId) { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; };
    CQMToken tok(kCmdTableDeleteTable);
    LONG lDelWhat = kTblDelToText;
    if (checked(kTttIdMerge)) {
        lDelWhat = checked(kTttIdFieldNames) ? kTblDelToMergeNames : kTblDelToMerge;
        if (tok.SetParamCount(1) == 0)
            return;
        (void)tok.SetParamInteger(0, lDelWhat);
    } else {
        // The comma stands unless another button is found checked; the second element ends the
        // string.
        WCHAR16 wzDelimiter[2] = {u',', 0};
        if (checked(kTttIdLineEnd)) {
            wzDelimiter[0] = 0x000A;
        } else if (checked(kTttIdTab)) {
            wzDelimiter[0] = 0x0009;
        } else if (checked(kTttIdUser)) {
            char sz[4] = {};
            ::GetDlgItemTextA(hDlg, kTttIdUserChar, sz, sizeof sz);
            // Without a character there is nothing to separate the cells with, so the user is sent
            // back to the field with a beep.
            if (sz[0] == 0) {
                ::SetFocus(::GetDlgItem(hDlg, kTttIdUserChar));
                (void)MessageBeep(MB_ICONWARNING);
                return;
            }
            // Going through unsigned char keeps characters above 127 from being sign-extended:
            // 0xE9 becomes 0x00E9, where a signed char would give 0xFFE9.
            wzDelimiter[0] = WCHAR16(static_cast<unsigned char>(sz[0]));
        }
        if (tok.SetParamCount(2) == 0)
            return;
        (void)tok.SetParamInteger(0, lDelWhat);
        (void)tok.SetParamString(1, wzDelimiter);
    }
    CDialog::OnOK();
    CmdBeginWaitCursor();
    (void)tok.Send();
    // lDelWhat still tells the kinds apart after the dialog has closed. A merge conversion goes on
    // to set the merge file type and attach the data source, both with the same text data kind.
    if (lDelWhat == kTblDelToText) {
        (void)TblUpdatePropertyBarState(0);
    } else {
        (void)TokSendIntegers(kCmdMergeFileType, {kTdMergeTextData});
        MrgAttachDataSource(BYTE(kTdMergeTextData), FALSE);
    }
    CmdEndWaitCursor();
}

// ---- Launchers ------------------------------------------------------------------------------------

void TblDeleteTableDialog()
{
    (void)DlgRunOnActiveWindow<CTableDelTableNewDlg>();
}

void TblDeleteRangeDialog()
{
    (void)DlgRunOnActiveWindow<CTableDelRangeNewDlg>();
}

int DlgLaunchTableDeleteTable(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableDelTableNewDlg>();
}

int DlgLaunchTableConvert(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The conversion dialog does not check for a table itself, so it is not opened outside one; 0
    // is returned then.
    if (!TblInTable())
        return 0;
    return DlgRunOnActiveWindow<CTableToTextNewDlg>();
}

int DlgLaunchTableInsert(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableInsertNewDlg>();
}

int DlgLaunchTableDeleteRange(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableDelRangeNewDlg>();
}
