// tblcutcopydlg.cpp: the table cut/copy dialog (template 230), the copy-formula dialog (229) and
// their launchers.
#include "dialogs/23/tblcutcopydlg.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "display/wndservices.h"
#include "format/fmtstate.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/calc/compile.h"
#include "tables/colname.h"
#include "tables/tblnav.h"
#include "tables/ui/formulabar.h"
#include "docwnd/winroutines.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"

#include <algorithm>

// Lets the user move or copy table cells, or copy a cell's formula, and turns the choice made into
// command tokens. Both dialogs enter the table with DlgEnterTable first and end as cancelled when
// that fails. They then measure the room between the current cell and the table's edges, which
// becomes the range of the count fields. The radio buttons decide which fields are enabled, and
// OnOK reads the controls, validates the count or address, closes the dialog and then sends. The
// copy-formula dialog also holds the kFbSending bit in the shared formula bar state while it is
// open.
IMPLEMENT_DYNAMIC(CTableCutCopyNewDlg, CQMDialog)
IMPLEMENT_DYNAMIC(CTableCopyFormulaNewDlg, CQMDialog)

BEGIN_MESSAGE_MAP(CTableCutCopyNewDlg, CQMDialog)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CTableCopyFormulaNewDlg, CQMDialog)
END_MESSAGE_MAP()

namespace {

// TableMove / TableCopy: what is moved or copied.
constexpr LONG kTccBlock = 1;
// TableCellCopy: the kinds of copy.
constexpr LONG kTccCopyDown = 0;
constexpr LONG kTccCopyRight = 3;
constexpr LONG kTccCopyCell = 4;

// A count field of range 1..nRoom starting at 1 (0..0 when there is no room).
void TccSetupCount(HWND hCtl, int nRoom)
{
    // The start serves as both minimum and first value, so a fixed 1 would give the impossible
    // range 1..0 when there is no room.
    const WORD wStart = nRoom > 0 ? 1 : 0;
    DlgSetupMeasureControl(hCtl, 0, wStart, std::max(nRoom, 0), 0, &wStart);
}

}  // namespace

CTableCutCopyNewDlg::CTableCutCopyNewDlg(BOOL fCut, CWnd* pParent)
    : CQMDialog(kTccTemplate, pParent), m_dwMode(fCut ? 1 : 0)
{
}

// Depends on consecutive control ids: kTccIdOnce to kTccIdRightLabel is 15 to 21, all the copy
// options, while kTccIdDownCount to kTccIdRightLabel is 18 to 21, just the two counts and their
// labels. A control given an id in between would be switched along with them.
void CTableCutCopyNewDlg::EnableRange(int nFirst, int nLast, BOOL fEnable)
{
    for (int nId = nFirst; nId <= nLast; ++nId)
        ::EnableWindow(::GetDlgItem(GetSafeHwnd(), nId), fEnable);
}

// Measures the table once, on opening. The room is kept in the two members because OnCommand needs
// it again each time the user comes back to the cell choice.
BOOL CTableCutCopyNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kTccIdHeading);
    if (!DlgEnterTable()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The range is read below even when no cells are selected: its first row and column pick the
    // cell whose shape is asked for, and cCols is taken as the table's width.
    TBLCELLRANGE range{};
    const bool fSelection = TblGetSelectedCellRange(&range) != FALSE;
    const bool fCut = m_dwMode != 0;
    if (fSelection) {
        ::CheckRadioButton(hDlg, kTccIdSelection, kTccIdCell, kTccIdSelection);
        // One selected cell has equal first and last indices, so in copy mode the cell choice
        // stays open beside the selection. With a cut it is closed, since TableCellCopy only
        // copies.
        const bool fSeveral = range.iLastRow > range.iFirstRow || range.iLastCol > range.iFirstCol;
        if (fSeveral || fCut)
            ::EnableWindow(::GetDlgItem(hDlg, kTccIdCell), FALSE);
    } else {
        ::CheckRadioButton(hDlg, kTccIdSelection, kTccIdCell, kTccIdCell);
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdSelection), FALSE);
    }
    // Rows count from 0: in a table of 5 rows with the current row 1, 5 - 1 - 1 = 3 copies fit
    // below. In the last row the result is 0, which disables the Down button further on.
    m_cDownRoom = std::max(DlgTableShape(range.iFirstRow, range.iFirstCol).cRows - int(TblCurrentRow()) - 1, 0);
    m_cRightRoom = std::max(range.cCols - int(TblCurrentColumn()) - 1, 0);
    TccSetupCount(::GetDlgItem(hDlg, kTccIdDownCount), m_cDownRoom);
    TccSetupCount(::GetDlgItem(hDlg, kTccIdRightCount), m_cRightRoom);
    // The copy options belong to the single-cell choice alone, so a cut or a selection starts with
    // all of them off. Otherwise Once is preset and the counts wait until a direction is clicked.
    if (fCut || fSelection) {
        EnableRange(kTccIdOnce, kTccIdRightLabel, FALSE);
    } else {
        ::CheckRadioButton(hDlg, kTccIdOnce, kTccIdRight, kTccIdOnce);
        EnableRange(kTccIdDownCount, kTccIdRightLabel, FALSE);
        // A direction without room for one copy cannot be chosen.
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdDown), m_cDownRoom != 0);
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdRight), m_cRightRoom != 0);
    }
    DlgCentreOnMainWindow(hDlg);
    return TRUE;
}

// Keeps the enabled controls in step with the radio buttons. Notifications other than clicks go
// straight to the base class, and clicks on OK and Cancel get there through the default case.
BOOL CTableCutCopyNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hDlg = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (nId) {
    case kTccIdSelection:
    case kTccIdRow:
    case kTccIdColumn:
        EnableRange(kTccIdOnce, kTccIdRightLabel, FALSE);
        return TRUE;
    case kTccIdCell:
        if (m_dwMode != 0)
            return TRUE;
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdOnce), TRUE);
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdDown), m_cDownRoom != 0);
        ::EnableWindow(::GetDlgItem(hDlg, kTccIdRight), m_cRightRoom != 0);
        // Once is checked again here, so both counts must be off until Down or Right is clicked
        // anew.
        EnableRange(kTccIdDownCount, kTccIdRightLabel, FALSE);
        ::CheckRadioButton(hDlg, kTccIdOnce, kTccIdRight, kTccIdOnce);
        return TRUE;
    case kTccIdOnce:
        EnableRange(kTccIdDownCount, kTccIdRightLabel, FALSE);
        return TRUE;
    case kTccIdDown:
    case kTccIdRight: {
        // Down turns on field 18 with label 20 and turns off 19 with 21; Right does the reverse.
        // The field then gets the focus with its whole text selected, so that typing replaces the
        // old count.
        const bool fDown = nId == kTccIdDown;
        const HWND hOn = ::GetDlgItem(hDlg, fDown ? kTccIdDownCount : kTccIdRightCount);
        ::EnableWindow(hOn, TRUE);
        ::EnableWindow(::GetDlgItem(hDlg, fDown ? kTccIdDownLabel : kTccIdRightLabel), TRUE);
        ::EnableWindow(::GetDlgItem(hDlg, fDown ? kTccIdRightCount : kTccIdDownCount), FALSE);
        ::EnableWindow(::GetDlgItem(hDlg, fDown ? kTccIdRightLabel : kTccIdDownLabel), FALSE);
        ::SendMessageA(hOn, EM_SETMODIFY, TRUE, 0);
        ::SetFocus(hOn);
        ::SendMessageA(hOn, EM_SETSEL, 0, -1);
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// The radio buttons lead to one of three outcomes: a move or copy of the selection, row or column,
// a TableCellCopy, or a plain close when none of them is checked. Tokens are sent after
// CDialog::OnOK, so the dialog has ended before the document changes.
void CTableCutCopyNewDlg::OnOK()
{
    // Moving the focus to OK takes it off a count field, so that the field's loss-of-focus
    // handling has run before its value is read.
    const HWND hDlg = GetSafeHwnd();
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    const auto checked = [hDlg](int nId) { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; };
    // Button ids 11 to 13 map onto the command values 1 to 3: the row button gives 1 + (12 - 11) =
    // 2. The ids must stay consecutive and in this order.
    for (int nId = kTccIdSelection; nId <= kTccIdColumn; ++nId) {
        if (!checked(nId))
            continue;
        // The block, row or column is taken up; the user places it elsewhere afterwards.
        CDialog::OnOK();
        CmdBeginWaitCursor();
        (void)TokSendIntegers(m_dwMode != 0 ? kCmdTableMove : kCmdTableCopy, {kTccBlock + (nId - kTccIdSelection)});
        CmdEndWaitCursor();
        AppRefreshDocWindow(FrmCurDocWnd());
        (void)TblUpdatePropertyBarState(2);
        return;
    }
    if (!checked(kTccIdCell)) {
        CDialog::OnOK();
        return;
    }
    CQMToken tok(kCmdTableCellCopy);
    // A repeated copy carries two parameters, the kind and the count; a single copy carries only
    // its kind.
    if (checked(kTccIdDown) || checked(kTccIdRight)) {
        const bool fDown = checked(kTccIdDown);
        const HWND hCount = ::GetDlgItem(hDlg, fDown ? kTccIdDownCount : kTccIdRightCount);
        // The count is checked whether or not it was edited: a value out of range never goes out.
        if (DlgValidateRangeEdit(hCount, fDown ? kIdsTccDown : kIdsTccRight, TRUE) != 0) {
            // The dialog stays open after a refused count. The flag is cleared so that the next
            // press of OK is acted on and not swallowed.
            g_fDlgSkipNextOK = FALSE;
            return;
        }
        if (tok.SetParamCount(2) == 0)
            return;
        (void)tok.SetParamInteger(0, fDown ? kTccCopyDown : kTccCopyRight);
        (void)tok.SetParamU16(1, DlgMeasureValue(hCount));
    } else {
        if (tok.SetParamCount(1) == 0)
            return;
        (void)tok.SetParamInteger(0, kTccCopyCell);
    }
    CDialog::OnOK();
    CmdBeginWaitCursor();
    (void)tok.Send();
    CmdEndWaitCursor();
}

// The skip flag is global, so it is cleared here lest a refused field in this dialog cost the next
// dialog its first OK.
void CTableCutCopyNewDlg::OnCancel()
{
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

// The result of DoModal is not looked at, so the refresh that follows a cut also runs after
// Cancel.
void TblCutCopyDialog(BOOL fCut)
{
    const HWND hActive = GetActiveWindow();
    CTableCutCopyNewDlg dlg(fCut, hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    (void)dlg.DoModal();
    if (fCut) {
        (void)DspRefreshStatusBox(kStatusBoxTableCol);
        (void)TblUpdatePropertyBarState(0);
    }
}

// ---- Copy formula ---------------------------------------------------------------------------------

namespace {

// TableCopyFormula's directions.
constexpr LONG kTcfCopyDown = 0;
// Down, right and to-cell have the same numbers as the kinds of TableCellCopy above (0, 3 and 4);
// up and left have no counterpart there.
constexpr LONG kTcfCopyUp = 1;
constexpr LONG kTcfCopyLeft = 2;
constexpr LONG kTcfCopyRight = 3;
constexpr LONG kTcfCopyToCell = 4;

}  // namespace

// Indices count from 0. In a table of 5 rows and 4 columns, the cell at row 1, column 3 has room
// for 1 up, 3 down, 3 left and 0 right. An id that is no direction gives 0.
int DlgCopyFormulaRoom(UINT uDirection, int iRow, int iColumn, int cRows, int cColumns)
{
    switch (uDirection) {
    case kIdsTcfUp: return std::max(iRow, 0);
    case kIdsTcfDown: return std::max(cRows - iRow - 1, 0);
    case kIdsTcfLeft: return std::max(iColumn, 0);
    case kIdsTcfRight: return std::max(cColumns - iColumn - 1, 0);
    default: return 0;
    }
}

CTableCopyFormulaNewDlg::CTableCopyFormulaNewDlg(CWnd* pParent) : CQMDialog(kTcfTemplate, pParent)
{
}

// The string id is read from the item's data, not from its position, so the order of the list does
// not matter. With nothing selected CB_GETCURSEL is negative and Down is assumed, which is also
// the preset.
UINT CTableCopyFormulaNewDlg::Direction() const
{
    const HWND hCombo = ::GetDlgItem(GetSafeHwnd(), kTcfIdDirection);
    const LRESULT i = ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    return i < 0 ? kIdsTcfDown : UINT(::SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0));
}

// Must run after every change of direction, and needs m_cRows to be set already. It also puts the
// count back to its starting value.
void CTableCopyFormulaNewDlg::SetCountRange()
{
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    const int nRoom = DlgCopyFormulaRoom(Direction(), TblCurrentRow(), TblCurrentColumn(), m_cRows, r.cCols);
    TccSetupCount(::GetDlgItem(GetSafeHwnd(), kTcfIdCount), nRoom);
}

BOOL CTableCopyFormulaNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    if (!DlgEnterTable()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_cRows = DlgTableShape(TblCurrentRow(), TblCurrentColumn()).cRows;
    const HWND hCombo = ::GetDlgItem(hDlg, kTcfIdDirection);
    // The four direction ids are consecutive, 7177 to 7180, which is what lets one loop fill the
    // list.
    for (UINT u = kIdsTcfUp; u <= kIdsTcfRight; ++u) {
        const std::string strText = WresLoadText(kWresModuleLanguage, u);
        const LRESULT i = ::SendMessageA(hCombo, CB_ADDSTRING, 0, LPARAM(strText.c_str()));
        if (i >= 0)
            ::SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(u));
    }
    // Selected before the range is set, because SetCountRange asks Direction() for the current
    // choice.
    VwComboSelectByData(hCombo, LPARAM(kIdsTcfDown));
    SetCountRange();
    ::CheckRadioButton(hDlg, kTcfIdToCell, kTcfIdTimes, kTcfIdToCell);
    ::EnableWindow(::GetDlgItem(hDlg, kTcfIdCount), FALSE);
    ::EnableWindow(hCombo, FALSE);
    const std::string strHere = TblCellAddressText(TblCurrentRow(), TblCurrentColumn());
    ::SetDlgItemTextA(hDlg, kTcfIdSource, strHere.c_str());
    ::SetDlgItemTextA(hDlg, kTcfIdTarget, strHere.c_str());
    const HWND hTarget = ::GetDlgItem(hDlg, kTcfIdTarget);
    ::SetFocus(hTarget);
    ::SendMessageA(hTarget, EM_SETSEL, 0, -1);
    // Set only once the setup has succeeded: the early return above leaves the bit alone, and both
    // OnOK and OnCancel clear it.
    g_tblFormulaBar.wState |= kFbSending;
    DlgCentreOnMainWindow(hDlg);
    return FALSE;
}

BOOL CTableCopyFormulaNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hDlg = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    if (nId == kTcfIdDirection && HIWORD(wParam) == CBN_SELCHANGE) {
        SetCountRange();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED || (nId != kTcfIdToCell && nId != kTcfIdTimes))
        return CDialog::OnCommand(wParam, lParam);
    const bool fTimes = nId == kTcfIdTimes;
    // Copying to a cell shows the current cell as the source; only the repeated copy looks at the
    // selection. With rows 1 to 3 of columns 0 to 2 selected, the source runs from row 3, column 0
    // to row 3, column 2, joined by a colon.
    std::string strSource = TblCellAddressText(TblCurrentRow(), TblCurrentColumn());
    TBLCELLRANGE r{};
    if (fTimes && TblGetSelectedCellRange(&r) != FALSE) {
        // The source: the selection's last cell when it is one column wide, else its last row.
        strSource = r.iFirstCol == r.iLastCol ? TblCellAddressText(r.iLastRow, r.iLastCol)
                                              : TblCellAddressText(r.iLastRow, r.iFirstCol) + ":" +
                                                    TblCellAddressText(r.iLastRow, r.iLastCol);
    }
    ::SetDlgItemTextA(hDlg, kTcfIdSource, strSource.c_str());
    ::EnableWindow(::GetDlgItem(hDlg, kTcfIdTarget), !fTimes);
    ::EnableWindow(::GetDlgItem(hDlg, kTcfIdCount), fTimes);
    ::EnableWindow(::GetDlgItem(hDlg, kTcfIdDirection), fTimes);
    const HWND hFocus = ::GetDlgItem(hDlg, fTimes ? kTcfIdDirection : kTcfIdTarget);
    ::SetFocus(hFocus);
    // EM_SETSEL is an edit control message, so it is sent only when the focus went to the target
    // field and not to the combo box.
    if (!fTimes)
        ::SendMessageA(hFocus, EM_SETSEL, 0, -1);
    return TRUE;
}

void CTableCopyFormulaNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    CQMToken tok(kCmdTableCopyFormula);
    if (tok.SetParamCount(2) == 0)
        return;
    if (::IsDlgButtonChecked(hDlg, kTcfIdToCell) == BST_CHECKED) {
        char sz[48] = {};
        ::GetDlgItemTextA(hDlg, kTcfIdTarget, sz, sizeof sz);
        const std::string strTarget = sz;
        CALCADDR a{};
        TBLCELLRANGE r{};
        (void)TblGetSelectedCellRange(&r);
        const std::u16string wide(strTarget.begin(), strTarget.end());
        // Parsed indices count from 0, so in a table of 5 rows and 4 columns row 4, column 3 is
        // accepted and row 5 is refused. For a range the second corner is also held below both
        // counts.
        const int cRows = m_cRows;
        const bool fInside = CalcParseAddress(wide, &a) && a.nRow1 >= 0 && a.nColumn1 >= 0 && a.nRow1 < cRows &&
                             a.nColumn1 < r.cCols && (!a.fRange || (a.nRow2 < cRows && a.nColumn2 < r.cCols));
        if (!fInside) {
            // A name that is no cell of this table: a beep, and the name to mend.
            (void)MessageBeep(MB_OK);
            const HWND hTarget = ::GetDlgItem(hDlg, kTcfIdTarget);
            ::SetFocus(hTarget);
            ::SendMessageA(hTarget, EM_SETSEL, 0, -1);
            return;
        }
        std::basic_string<WCHAR16> w(wide.begin(), wide.end());
        (void)tok.SetParamInteger(0, kTcfCopyToCell);
        (void)tok.SetParamString(1, w.c_str());
    } else {
        const HWND hCount = ::GetDlgItem(hDlg, kTcfIdCount);
        if (DlgValidateRangeEdit(hCount, kIdsTccDown, TRUE) != 0) {
            g_fDlgSkipNextOK = FALSE;
            return;
        }
        const UINT u = Direction();
        const LONG lDirection = u == kIdsTcfUp ? kTcfCopyUp : u == kIdsTcfLeft ? kTcfCopyLeft
                                : u == kIdsTcfRight                        ? kTcfCopyRight
                                                                           : kTcfCopyDown;
        (void)tok.SetParamInteger(0, lDirection);
        (void)tok.SetParamU16(1, DlgMeasureValue(hCount));
    }
    // The sending bit is dropped only after the copy and the table format command have both gone
    // out, so it stays set throughout.
    CDialog::OnOK();
    (void)tok.Send();
    (void)TokSendIntegers(kCmdTableFormat, {});
    g_tblFormulaBar.wState &= WORD(~kFbSending);
}

// Without clearing the bit here the formula bar would stay in its sending state after the dialog
// is gone.
void CTableCopyFormulaNewDlg::OnCancel()
{
    g_tblFormulaBar.wState &= WORD(~kFbSending);
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

int DlgLaunchTableMoveCopy(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableCopyFormulaNewDlg>();
}
