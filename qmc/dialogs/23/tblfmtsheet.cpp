// tblfmtsheet.cpp: the table format sheet's launcher and its pages (see tblfmtsheet.h).
#include "dialogs/23/tblfmtsheet.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/21/qmdialog.h"
#include "dialogs/23/dlgplace.h"
#include "display/wndservices.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "platform/afx/afxstr.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblrows.h"
#include "tables/ui/dlgsupport.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <string>

// One instance serves the sheet and its five pages, so a value one page leaves here can be read by
// another: the skew page's choice (skew, fSkewChosen) decides whether the cell page offers
// rotation and whether the row page offers automatic heights. bMixed is overwritten by whichever
// of the cell, column, table or row pages filled last. In the justification, diagonal and rotation
// bytes 255 stands for differing values; nVAlign uses -1 for the same.
TBLFMTSTATE g_tblFmtState;

namespace {

// Field names of the range message.
constexpr UINT kIdsTfRowHeight = 4764;
constexpr UINT kIdsTfTopMargin = 4751;
constexpr UINT kIdsTfBottomMargin = 4752;
constexpr UINT kIdsTfDigits = 4756;
constexpr UINT kIdsTfDistance = 4757;
constexpr UINT kIdsTfLeftMargin = 4749;
constexpr UINT kIdsTfRightMargin = 4750;
constexpr UINT kIdsTfWidth = 4758;
constexpr UINT kIdsTfOffset = 4753;
constexpr UINT kIdsTfColumns = 5470;
constexpr UINT kIdsTfRows = 4748;
constexpr UINT kIdsTfCaption = 5477;
// Change bits of the pages (bit 0x0001 is "filled").
constexpr WORD kTfFilled = 0x0001;
// Cell page.
constexpr WORD kTfcJust = 0x02, kTfcIgnore = 0x04, kTfcVAlign = 0x08, kTfcLock = 0x10, kTfcUseColumn = 0x20,
               kTfcDiagonals = 0x40, kTfcRotation = 0x80;
// Column and table pages.
constexpr WORD kTfkJust = 0x02, kTfkDigits = 0x04, kTfkDistance = 0x08, kTfkWidth = 0x10, kTfkFixed = 0x20,
               kTfkMarginLeft = 0x40, kTfkMarginRight = 0x80, kTftLocks = 0x100, kTftAutoRows = 0x200,
               kTftPosition = 0x400, kTftSize = 0x800;
// Row page.
constexpr WORD kTfrLines = 0x02, kTfrHeight = 0x04, kTfrHeader = 0x08, kTfrTop = 0x10, kTfrBottom = 0x20,
               kTfrSpan = 0x40;
// Skew page.
constexpr WORD kTfsEdited = 0x02, kTfsChosen = 0x04;
// The edit dialog's angles and the field name of their range message.
constexpr int kTesMaxAngle = 70;
// The angle an edge gets when the user switches it from none to slanted; switching back to none
// shows 0.
constexpr int kTesStartAngle = -45;
constexpr UINT kIdsTesAngle = 4759;
// Limits.
constexpr LONG kTfMeasureMax = 32768;
constexpr LONG kTfMaxColumns = 64;
constexpr LONG kTfMaxRows = 32767;
// The digit count is read from alignFlags >> 4, and 15 is the largest number four bits hold.
constexpr LONG kTfMaxDigits = 15;
// The justification v (0 left, 1 full, 2 centre, 3 right, 4 full with the last line, 5 decimal)
// as the entry's offset from the list's first string.
constexpr int kTfJustEntry[6] = {0, 3, 2, 1, 4, 5};

// Inverse of kTfJustEntry, found by search: list entry 1 gives justification 3 (right), because
// kTfJustEntry[3] is 1. An entry outside the table gives 0 (left). The two mappings stay in step
// only while the table has no repeated offset.
int TfJustOfEntry(int iEntry)
{
    for (int v = 0; v < 6; ++v)
        if (kTfJustEntry[v] == iEntry)
            return v;
    return 0;
}

// The text is copied into a std::string before the CString goes out of scope, so a caller may hold
// the result or take its c_str() for the length of the statement.
std::string TfString(UINT uId)
{
    CString s;
    (void)s.LoadString(uId);
    return static_cast<LPCTSTR>(s);
}

// Fills a combo box with the strings uFirst to uLast, then (uMixed not 0) the entry that stands
// for differing values, shown blank. Each entry's item data is its string number.
void TfComboFill(HWND hDlg, int nId, UINT uFirst, UINT uLast, UINT uMixed)
{
    const HWND h = ::GetDlgItem(hDlg, nId);
    (void)::SendMessageA(h, CB_RESETCONTENT, 0, 0);
    // The item data is set at the index the control returns, not at a counted position, so it
    // lands on the right entry even if the list sorts itself. A negative index is an error code,
    // and nothing is attached then.
    auto add = [h](const std::string& s, UINT uData) {
        const LRESULT i = ::SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        if (i >= 0)
            (void)::SendMessageA(h, CB_SETITEMDATA, WPARAM(i), LPARAM(uData));
    };
    for (UINT u = uFirst; u <= uLast; ++u)
        add(TfString(u), u);
    // 0 means the list has no mixed entry, as for the table's position and the skew dialog's
    // lists.
    if (uMixed != 0)
        add("", uMixed);
}

// Entries are looked up by their item data, since the position of an entry says nothing certain
// once the mixed one may have been dropped. The -1 for "not found" can go straight to
// CB_SETCURSEL, which then clears the selection.
int TfComboFind(HWND h, UINT uData)
{
    const int c = int(::SendMessageA(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < c; ++i)
        if (UINT(::SendMessageA(h, CB_GETITEMDATA, WPARAM(i), 0)) == uData)
            return i;
    return -1;
}

// Adds the entry of string uId (its item data the number) at the list's end.
void TfComboAddEntry(HWND hDlg, int nId, UINT uId)
{
    // Serves lists whose string numbers need not be consecutive, which TfComboFill's uFirst to
    // uLast run cannot express.
    const HWND h = ::GetDlgItem(hDlg, nId);
    const std::string str = TfString(uId);
    const LRESULT i = ::SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()));
    if (i >= 0)
        (void)::SendMessageA(h, CB_SETITEMDATA, WPARAM(i), LPARAM(uId));
}

// Puts the blank entry of differing values back when a fill dropped it.
void TfComboAddMixed(HWND hDlg, int nId, UINT uMixed)
{
    const HWND h = ::GetDlgItem(hDlg, nId);
    // The check keeps the list from getting two mixed entries when the user follows the column
    // more than once.
    if (TfComboFind(h, uMixed) >= 0)
        return;
    const LRESULT i = ::SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    if (i >= 0)
        (void)::SendMessageA(h, CB_SETITEMDATA, WPARAM(i), LPARAM(uMixed));
}

void TfComboSelect(HWND hDlg, int nId, UINT uData)
{
    const HWND h = ::GetDlgItem(hDlg, nId);
    (void)::SendMessageA(h, CB_SETCURSEL, WPARAM(TfComboFind(h, uData)), 0);
}

// Selects the mixed entry when fMixed, else the value's entry and drops the mixed one.
void TfComboShow(HWND hDlg, int nId, UINT uData, UINT uMixed, bool fMixed)
{
    // With one common value the mixed entry is removed, so the user cannot pick "differing" for
    // cells that agree. If an earlier fill removed it and the values now differ, TfComboSelect
    // finds nothing and clears the selection, which looks blank just the same.
    const HWND h = ::GetDlgItem(hDlg, nId);
    if (!fMixed) {
        const int i = TfComboFind(h, uMixed);
        if (i >= 0)
            (void)::SendMessageA(h, CB_DELETESTRING, WPARAM(i), 0);
    }
    TfComboSelect(hDlg, nId, fMixed ? uMixed : uData);
}

UINT TfComboData(HWND hDlg, int nId)
{
    const HWND h = ::GetDlgItem(hDlg, nId);
    // A result of 0 means nothing is selected. Callers that subtract the first string number from
    // it get a negative offset, which the column page's SendChanges rejects for the table
    // position.
    const LRESULT i = ::SendMessageA(h, CB_GETCURSEL, 0, 0);
    return i < 0 ? 0 : UINT(::SendMessageA(h, CB_GETITEMDATA, WPARAM(i), 0));
}

// fMixed wins over fOn: a differing attribute shows the third state whatever value was gathered
// for it.
void TfCheck(HWND hDlg, int nId, bool fOn, bool fMixed = false)
{
    ::CheckDlgButton(hDlg, nId, fMixed ? BST_INDETERMINATE : fOn ? BST_CHECKED : BST_UNCHECKED);
}

UINT TfState(HWND hDlg, int nId)
{
    return ::IsDlgButtonChecked(hDlg, nId);
}

// A click on a three-state box: an unchecked box becomes checked, any other unchecked. The third
// state only shows that the cells differ; the user cannot choose it.
void TfToggle(HWND hDlg, int nId)
{
    TfCheck(hDlg, nId, TfState(hDlg, nId) == BST_UNCHECKED);
}

void TfEnable(HWND hDlg, int nId, bool fOn)
{
    ::EnableWindow(::GetDlgItem(hDlg, nId), fOn ? TRUE : FALSE);
}

// A measure or number field set up with its range and value, blank when the value is mixed.
void TfMeasure(HWND hDlg, int nId, LONG lLow, LONG lHigh, LONG lValue, bool fBlank = false)
{
    // std::clamp needs lLow <= lHigh, so a caller that computes its upper limit must keep it at or
    // above the lower one. Going through WORD lets the largest measure, 32768, pass, which a SHORT
    // could not hold. The field is blanked after its setup, and changing an edit's text raises
    // EN_CHANGE, so the pages fill under m_fFilling.
    const WORD w = WORD(std::clamp(lValue, lLow, lHigh));
    DlgSetupMeasureControl(::GetDlgItem(hDlg, nId), 0, lLow, lHigh, 0, &w);
    if (fBlank)
        (void)::SetDlgItemTextA(hDlg, nId, "");
}

LONG TfValue(HWND hDlg, int nId)
{
    return DlgMeasureValue(::GetDlgItem(hDlg, nId));
}

// Checks the fields whose bits are set; the first refused one is clamped and focused.
bool TfValidate(HWND hDlg, WORD wMask, std::initializer_list<std::pair<int, std::pair<WORD, UINT>>> fields)
{
    // Each item holds the control, its change bit and the field name for the range message. A
    // field whose bit is clear is passed over, so one left blank for differing values is not
    // refused merely for being empty. The checks run in list order and stop at the first refusal.
    for (const auto& f : fields) {
        if ((wMask & f.second.first) == 0)
            continue;
        if (DlgValidateRangeEdit(::GetDlgItem(hDlg, f.first), f.second.second, TRUE) != 0) {
            g_fDlgSkipNextOK = FALSE;
            return false;
        }
    }
    return true;
}

void TfSendOne(WORD wNumber, LONG l)
{
    (void)TokSendIntegers(wNumber, {l});
}

void TfSendMeasure(WORD wNumber, LONG l)
{
    CQMToken tok(wNumber);
    // If the token cannot take its parameter, nothing is sent and the attribute stays as it was.
    if (tok.SetParamCount(1) != 0) {
        (void)tok.SetParamTypeX(0, l);
        (void)tok.Send();
    }
}

// The selection the pages work on: the selected cells, or the current cell.
TBLCELLRANGE TfRange(bool* pfSelection = nullptr)
{
    TBLCELLRANGE r{};
    const bool f = TblGetSelectedCellRange(&r) != FALSE;
    if (pfSelection != nullptr)
        *pfSelection = f;
    // The range's row count is raised to the table's own when it is smaller.
    // DlgTableFormatStartPage compares this count with the last selected row to see whether whole
    // columns are selected, and the table page shows it as the number of rows.
    r.cRows = std::max(r.cRows, DlgTableShape(0, 0).cRows);
    return r;
}


}  // namespace

// ---- The sheet ----

int DlgTableFormatStartPage(BYTE bRequest, bool fSelection, int iFirstRow, int iLastRow, int iFirstColumn,
                            int iLastColumn, int cRows, int cColumns, bool fNoSkew)
{
    // Where skew is not offered, a request for that page falls back to the table page.
    if (fNoSkew && bRequest == kTfsRequestSkew)
        bRequest = kTfsRequestTable;
    // In a table of 3 rows and 4 columns, selecting rows 0 to 2 of column 1 gives fColumns (2 + 1
    // == 3) and opens the column page; selecting row 1 across columns 0 to 3 gives fRows and the
    // row page; selecting everything gives the table page. With neither a selection nor a request
    // all three stay false and the cell page opens, even in a table of one cell.
    bool fColumns = false, fRows = false, fTable = false;
    if (fSelection || bRequest != 0) {
        fColumns = iFirstRow == 0 && iLastRow + 1 == cRows;
        fRows = iFirstColumn == 0 && iLastColumn + 1 == cColumns;
        fTable = (fSelection && fColumns && fRows) || bRequest != 0;
    }
    if (bRequest == kTfsRequestSkew)
        return kTfsPageSkew;
    // The table test must come before the column and row tests, because a full selection satisfies
    // both of those as well.
    if (fTable)
        return kTfsPageTable;
    if (fColumns)
        return kTfsPageColumn;
    if (fRows)
        return kTfsPageRow;
    return kTfsPageCell;
}

int TableFormatDlg(CQMToken* pToken)
{
    // Runs the whole life of the sheet: guard, request, entry into the table, start page, modal
    // loop, reset. The result is 0 on every path, so a caller cannot tell from it whether the
    // sheet was shown.
    TBLFMTSTATE& s = g_tblFmtState;
    // The state is a single global and the modal loop keeps dispatching messages, so a second
    // sheet opened meanwhile would overwrite the first one's values.
    if (s.fRunning)
        return 0;
    // Without the parameter, a request already stored in bStartRequest stays in force.
    if (pToken != nullptr && pToken->HasParam(0))
        s.bStartRequest = BYTE(pToken->ParamValue(0));
    if (!DlgEnterTable()) {
        // The request is dropped here too, or it would choose the start page of the next sheet.
        s.bStartRequest = 0;
        return 0;
    }
    s.fRunning = TRUE;
    s.fPositionPending = TRUE;
    bool fSelection = false;
    const TBLCELLRANGE r = TfRange(&fSelection);
    const int iStart = DlgTableFormatStartPage(s.bStartRequest, fSelection, r.iFirstRow, r.iLastRow, r.iFirstCol,
                                               r.iLastCol, r.cRows, r.cCols, false);
    // Must be cleared before any page is made: the cell and row pages read it while filling, and a
    // leftover choice would make them treat the table as skewed by an earlier sheet's setting.
    s.fSkewChosen = FALSE;
    {
        const HWND hActive = ::GetActiveWindow();
        CQMPropSheet sheet(TfString(kTfsCaption).c_str(), hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr,
                             UINT(iStart));
        // The pages are locals of the same block as the sheet, so they outlive DoModal, and being
        // declared after it they are destroyed before it.
        CTableFormatCellPP cell;
        CTableFormatColumnPP column;
        CTableFormatRowPP row;
        CTableFormatTablePP table;
        CTableFormatSkewPP skew;
        // The order of these calls gives the pages their positions, which must match the kTfsPage
        // values, since iStart was handed to the sheet as the index of its first page.
        sheet.AddPage(&cell);
        sheet.AddPage(&column);
        sheet.AddPage(&row);
        sheet.AddPage(&table);
        sheet.AddPage(&skew);
        (void)sheet.DoModal();
    }
    s.bStartRequest = 0;
    s.fRunning = FALSE;
    return 0;
}

// ---- What every page does ----

void CTableFormatPage::PlaceSheet()
{
    // The first page made places the sheet, centred on the main window.
    TBLFMTSTATE& s = g_tblFmtState;
    // Property pages are created when first shown, so a later page's OnInitDialog also comes here.
    // The pending flag lets just the first one move the sheet; otherwise visiting a new page would
    // pull it back from where the user had dragged it.
    if (!s.fPositionPending)
        return;
    s.fPositionPending = FALSE;
    DlgCentreOnMainWindow(::GetParent(GetSafeHwnd()));
}

void CTableFormatPage::FillNow()
{
    // While m_fFilling is set, Mark does nothing and the pages ignore EN_CHANGE, so values put in
    // by the program do not count as edits. Setting the mask to just the filled bit afterwards
    // also discards change bits from before.
    m_fFilling = true;
    Fill();
    m_fFilling = false;
    m_wMask = kTfFilled;
}

BOOL CTableFormatPage::OnSetActive()
{
    // A mask of 0 is what OnApply leaves behind, so an applied page reads the document afresh when
    // the user returns to it. A page with pending edits has a nonzero mask and keeps them. The
    // first activation is left out because OnInitDialog has just filled the page.
    if ((m_wMask & kTfFilled) == 0 && m_wMask == 0 && !m_bFirstSetActive)
        FillNow();
    m_bFirstSetActive = FALSE;
    return TRUE;
}

void CTableFormatPage::Mark(WORD wBit)
{
    // Keeps a fill from enabling the Apply button.
    if (m_fFilling)
        return;
    const WORD w = WORD(m_wMask | wBit);
    // SetModified is called just when a new bit appears, so typing on in the same field does not
    // repeat it.
    if (w != m_wMask) {
        m_wMask = w;
        SetModified(TRUE);
    }
}

BOOL CTableFormatPage::OnApply()
{
    // Returning FALSE tells the sheet that the page was not accepted, and it stays open. Nothing
    // has been sent at this point, so the document is unchanged.
    if (!Validate())
        return FALSE;
    // One batch: the tokens of the changed groups, then TableFormat, whose pass lays the table
    // out again and redraws it once.
    // The batch starts and ends at the insertion point: the redraw that TableFormat's pass runs
    // can leave the insertion point after the table, and the next page's batch must find the
    // same cells.
    CmdBeginWaitCursor();
    const BYTE hHere = EngMarkHere();
    // SendChanges reads m_wMask to learn which groups to send, so the mask may be cleared only
    // after this call, and TableFormat has to follow it to lay out the new settings.
    SendChanges();
    (void)TokSendIntegers(kCmdTableFormat, {});
    EngMarkReturn(hHere);
    CmdEndWaitCursor();
    AppRefreshDocWindow(FrmCurDocWnd());
    if (RefreshesBar()) {
        (void)TblUpdatePropertyBarState(0);
        (void)DspRefreshStatusBox(kStatusBoxTableCol);
    }
    SetModified(FALSE);
    // Zero, not kTfFilled: the filled bit has to go as well, or OnSetActive would keep the old
    // values instead of reading the table again.
    m_wMask = 0;
    return TRUE;
}

// ---- Cell page ----

BOOL CTableFormatCellPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    static constexpr int kHeadings[] = {225, 226, 227};
    FrmSubclassSeparatorLabels(h, kHeadings, int(std::size(kHeadings)));
    // Each list is six, three or four strings followed by the mixed entry under the next number.
    // The lists must exist before FillNow, because Fill selects entries by their string numbers.
    TfComboFill(h, kTfcIdJust, kIdsTfcJustFirst, kIdsTfcJustFirst + 5, kIdsTfcJustFirst + 6);
    TfComboFill(h, kTfcIdVAlign, kIdsTfcVAlignFirst, kIdsTfcVAlignFirst + 2, kIdsTfcVAlignFirst + 3);
    TfComboFill(h, kTfcIdRotation, kIdsTfcRotationFirst, kIdsTfcRotationFirst + 3, kIdsTfcRotationFirst + 4);
    FillNow();
    PlaceSheet();
    return TRUE;
}

void CTableFormatCellPP::Fill()
{
    TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const TBLCELLRANGE r = TfRange();
    TBLCELLFMT f;
    // The result has a bit for each attribute that differs within the range, and f holds the
    // values to show. Below, every mixed bit turns into a blank entry, a third state or a 255, so
    // that SendChanges does not spread one cell's value over the others.
    const BYTE bMixed = TblGatherCellMixed(r, &f);
    s.bMixed = bMixed;
    // Packs the column's justification with a "columns differ" bit for the later click on the
    // use-column box: 0x03 means right for the whole range, while 0x83 means the columns differ
    // and a blank is shown.
    s.bColumnJustOfCell = BYTE(f.bColumnJust | ((bMixed & kTblMixCellColumnJust) != 0 ? 0x80 : 0));
    // The flag has the opposite sense to the box: it is set when the cell has its own
    // justification, so the box is checked when it is clear.
    TfCheck(h, kTfcIdUseColumn, (f.bFlags & kTblCellOwnJust) == 0, (bMixed & kTblMixCellOwnJust) != 0);
    const bool fJustMixed = (bMixed & kTblMixCellJust) != 0;
    s.bCellJust = fJustMixed ? 255 : f.bJust;
    TfComboShow(h, kTfcIdJust, kIdsTfcJustFirst + UINT(kTfJustEntry[std::min<int>(f.bJust, 5)]), kIdsTfcJustFirst + 6,
                fJustMixed);
    const bool fVMixed = (bMixed & kTblMixCellVAlign) != 0;
    s.nVAlign = fVMixed ? SHORT(-1) : SHORT(f.bVAlign & 0x0F);
    TfComboShow(h, kTfcIdVAlign, kIdsTfcVAlignFirst + std::min<UINT>(f.bVAlign, 2), kIdsTfcVAlignFirst + 3, fVMixed);
    TfCheck(h, kTfcIdLock, (f.bFlags & kTblCellLocked) != 0, (bMixed & kTblMixCellLock) != 0);
    TfCheck(h, kTfcIdIgnore, (f.bFlags & kTblCellIgnoreCalc) != 0, (bMixed & kTblMixCellIgnore) != 0);
    const bool fDiagMixed = (bMixed & kTblMixCellDiagonals) != 0;
    s.bDiagonals = fDiagMixed ? 255 : f.bDiagonals;
    // Differing diagonals show as "none", since radio buttons have no third state. That alone
    // removes nothing: the diagonal command goes out only after a click has set kTfcDiagonals.
    const int nDiag = fDiagMixed ? kTfcIdDiagNone
                      : f.bDiagonals == 0xC0 ? kTfcIdDiagBoth
                      : f.bDiagonals == 0x40 ? kTfcIdDiagDown
                      : f.bDiagonals == 0x80 ? kTfcIdDiagUp
                                              : kTfcIdDiagNone;
    ::CheckRadioButton(h, kTfcIdDiagNone, kTfcIdDiagBoth, nDiag);
    const bool fRotMixed = (bMixed & kTblMixCellRotation) != 0;
    s.bRotation = fRotMixed ? 255 : f.bRotation;
    TfComboShow(h, kTfcIdRotation, kIdsTfcRotationFirst + std::min<UINT>(f.bRotation, 3), kIdsTfcRotationFirst + 4,
                fRotMixed);
    // A skewed table's contents cannot be rotated: the skew the skew page chose, else the table's.
    const TBLSKEWSETTINGS skew = s.fSkewChosen ? s.skew : TblGetSkewSettings();
    // One nonzero angle is enough to make the table skewed.
    const bool fSkewed = skew.nRowAngle != 0 || skew.nColumnAngle != 0;
    if (fSkewed) {
        // A mixed rotation keeps its 255, which SendChanges will not send.
        if (!fRotMixed)
            s.bRotation = 0;
        (void)::SendDlgItemMessageA(h, kTfcIdRotation, CB_SETCURSEL, WPARAM(-1), 0);
    }
    TfEnable(h, kTfcIdRotation, !fSkewed);
}

BOOL CTableFormatCellPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (uCode == CBN_SELCHANGE) {
        const UINT u = TfComboData(h, nId);
        if (nId == kTfcIdJust) {
            // Picking the blank entry stores 255 and marks nothing. If an earlier pick had set the
            // bit, SendChanges still sends nothing, because it tests for 255 too.
            if (u == kIdsTfcJustFirst + 6) {
                s.bCellJust = 255;
            } else {
                // The chosen string's offset is turned back into a justification: offset 3 is
                // full, value 1.
                s.bCellJust = BYTE(TfJustOfEntry(int(u - kIdsTfcJustFirst)));
                // A justification of the cell's own contradicts following the column, so the box
                // is cleared and its pending command withdrawn. kTfcJust and kTfcUseColumn are
                // kept from being pending together here and in the box's own click.
                TfCheck(h, kTfcIdUseColumn, false);
                Unmark(kTfcUseColumn);
                Mark(kTfcJust);
            }
        } else if (nId == kTfcIdVAlign) {
            if (u == kIdsTfcVAlignFirst + 3) {
                s.nVAlign = -1;
            } else {
                s.nVAlign = SHORT(u - kIdsTfcVAlignFirst);
                Mark(kTfcVAlign);
            }
        } else if (nId == kTfcIdRotation) {
            if (u == kIdsTfcRotationFirst + 4) {
                s.bRotation = 255;
            } else {
                s.bRotation = BYTE(u - kIdsTfcRotationFirst);
                Mark(kTfcRotation);
            }
        }
        return TRUE;
    }
    if (uCode == BN_CLICKED) {
        if (nId == kTfcIdUseColumn || nId == kTfcIdLock || nId == kTfcIdIgnore)
            TfToggle(h, nId);
        switch (nId) {
        case kTfcIdUseColumn:
            // The box was toggled just above, so this is its new state.
            if (TfState(h, kTfcIdUseColumn) == BST_CHECKED) {
                // The cells follow their column: its justification shows (blank when the
                // columns differ).
                const bool fMixed = (s.bColumnJustOfCell & 0x80) != 0;
                // Undoes the packing done in Fill: the low three bits are the value, 0x80 says the
                // columns differ.
                s.bCellJust = fMixed ? 255 : BYTE(s.bColumnJustOfCell & 0x07);
                // Fill drops the blank entry when the cells agree, yet their columns may still
                // differ, so it may have to be put back before it can be selected.
                if (fMixed)
                    TfComboAddMixed(h, kTfcIdJust, kIdsTfcJustFirst + 6);
                TfComboSelect(h, kTfcIdJust,
                              fMixed ? kIdsTfcJustFirst + 6 : kIdsTfcJustFirst + UINT(kTfJustEntry[s.bCellJust % 6]));
                Unmark(kTfcJust);
                Mark(kTfcUseColumn);
            } else {
                // The cells stop following the column, and the justification on show is sent as
                // their own.
                Unmark(kTfcUseColumn);
                Mark(kTfcJust);
            }
            return TRUE;
        case kTfcIdLock: Mark(kTfcLock); return TRUE;
        case kTfcIdIgnore: Mark(kTfcIgnore); return TRUE;
        case kTfcIdDiagNone:
        case kTfcIdDiagUp:
        case kTfcIdDiagDown:
        case kTfcIdDiagBoth: Mark(kTfcDiagonals); return TRUE;
        default: break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CTableFormatCellPP::SendChanges()
{
    const TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const WORD m = m_wMask;
    // Reads the radio buttons directly; the diagonal value Fill stored is not consulted, so what
    // the user sees selected is what is sent.
    if ((m & kTfcDiagonals) != 0) {
        // The command's values: 0 none, 1 top-left to bottom-right, 2 bottom-left to top-right, 3 both.
        const LONG l = TfState(h, kTfcIdDiagUp) == BST_CHECKED     ? 2
                       : TfState(h, kTfcIdDiagDown) == BST_CHECKED ? 1
                       : TfState(h, kTfcIdDiagBoth) == BST_CHECKED ? 3
                                                                   : 0;
        TfSendOne(kCmdTableCellDiagonalLine, l);
    }
    // The upper bound also keeps out the 255 of differing rotations.
    if ((m & kTfcRotation) != 0 && s.bRotation <= 3)
        TfSendOne(kCmdTableCellRotateContents, s.bRotation);
    if ((m & kTfcUseColumn) != 0 && TfState(h, kTfcIdUseColumn) != BST_INDETERMINATE)
        TfSendOne(kCmdTableCellUseColumnJust, TfState(h, kTfcIdUseColumn) == BST_CHECKED ? 1 : 0);
    if ((m & kTfcJust) != 0 && s.bCellJust != 255)
        TfSendOne(kCmdTableCellJustification, s.bCellJust);
    if ((m & kTfcVAlign) != 0 && s.nVAlign >= 0) {
        // Indexed by the position in the alignment list, not by a stored command value: the second
        // entry (nVAlign 1) sends 4 and the third sends 2.
        static constexpr LONG kVAlign[3] = {1, 4, 2};
        TfSendOne(kCmdTableCellVerticalAlignment, kVAlign[std::min<int>(s.nVAlign, 2)]);
    }
    if ((m & kTfcIgnore) != 0 && TfState(h, kTfcIdIgnore) != BST_INDETERMINATE)
        TfSendOne(kCmdTableCellIgnoreCalculation, TfState(h, kTfcIdIgnore) == BST_CHECKED ? 1 : 0);
    if ((m & kTfcLock) != 0 && TfState(h, kTfcIdLock) != BST_INDETERMINATE)
        TfSendOne(kCmdTableCellLock, TfState(h, kTfcIdLock) == BST_CHECKED ? 1 : 0);
}

// ---- Column and table pages ----

BOOL CTableFormatColumnPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    // The section headings of the column page, and of the table page that shares its code.
    static constexpr int kColumnHeadings[] = {418, 419, 420, 421};
    static constexpr int kTableHeadings[] = {518, 519, 520, 521, 522, 523};
    // The table page runs this same class with m_fWhole set; the flag selects the headings here
    // and the commands in SendChanges.
    if (m_fWhole)
        FrmSubclassSeparatorLabels(h, kTableHeadings, int(std::size(kTableHeadings)));
    else
        FrmSubclassSeparatorLabels(h, kColumnHeadings, int(std::size(kColumnHeadings)));
    TfComboFill(h, kTfkIdJust, kIdsTfkJustFirst, kIdsTfkJustFirst + 5, kIdsTfkJustFirst + 6);
    // A table has one position, so this list gets no mixed entry.
    if (m_fWhole)
        TfComboFill(h, kTftIdPosition, kIdsTftPositionFirst, kIdsTftPositionFirst + 4, 0);
    FillNow();
    PlaceSheet();
    return TRUE;
}

void CTableFormatColumnPP::Fill()
{
    TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    bool fSelection = false;
    const TBLCELLRANGE r = TfRange(&fSelection);
    const int nMode = m_fWhole ? kTblRoomWholeTable : kTblRoomSelection;
    // The table page shows the first column's values as representative of the table, the column
    // page those of the first selected column.
    const int iColumn = m_fWhole ? 0 : r.iFirstCol;
    // The index is clamped to the array's bounds before use. c is a copy, so the values shown
    // below cannot change halfway through the fill.
    const TBLCOLUMN c = g_fmtTbl.columnDefs[size_t(std::clamp<int>(iColumn, 0, int(kFmtTableMaxColumns) - 1))];
    BYTE bWidthFlags = 0;
    // As used below, the bits mean: 0x01 justification, 0x02 digits, 0x04 width, 0x08 distance,
    // 0x10 left margin, 0x20 right margin. Whether the fixed width differs comes separately, in
    // bit 0x01 of bWidthFlags.
    const BYTE bMixed = TblScanColumnFormats(nMode, &bWidthFlags);
    s.bMixed = bMixed;
    s.bFixedMixed = BYTE((bWidthFlags & 0x01) != 0 ? 1 : 0);
    s.wColumnWidth = c.width;
    // The column and table pages keep their justification in separate fields, so a pending choice
    // on one page is not overwritten when the other fills.
    BYTE& bJust = m_fWhole ? s.bTableJust : s.bColumnJust;
    const bool fJustMixed = (bMixed & 0x01) != 0;
    // alignFlags packs three things: the low three bits are the justification, 0x08 selects
    // alignment by distance, and the bits from 4 up are the digit count. For example, 0x2D is
    // decimal justification (5), aligned by distance, with 2 digits.
    bJust = fJustMixed ? 255 : BYTE(c.alignFlags & 0x07);
    TfComboShow(h, kTfkIdJust, kIdsTfkJustFirst + UINT(kTfJustEntry[std::min<int>(c.alignFlags & 0x07, 5)]),
                kIdsTfkJustFirst + 6, fJustMixed);
    // The column's own width is always within reach, and so is the page's body width: the width
    // commands themselves widen a column only as far as the table's room allows.
    const LONG lBody = LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft);
    const LONG lLimit = std::max<LONG>({TblColumnWidthRoom(nMode), kTblLeastColumnWidth, LONG(c.width), lBody});
    // For differing widths the field is set up with 0 and blanked, so its lower limit has to be 0;
    // a common width uses the least column width as its limit.
    if ((bMixed & 0x04) != 0)
        TfMeasure(h, kTfkIdWidth, 0, lLimit, 0, true);
    else
        TfMeasure(h, kTfkIdWidth, kTblLeastColumnWidth, lLimit, c.width);
    TfMeasure(h, kTfkIdDigits, 0, kTfMaxDigits, c.alignFlags >> 4, (bMixed & 0x02) != 0);
    TfMeasure(h, kTfkIdDistance, 0, lLimit, c.alignOffset, (bMixed & 0x08) != 0);
    const bool fDistance = (c.alignFlags & 0x08) != 0;
    TfEnable(h, kTfkIdDigits, !fDistance);
    TfEnable(h, kTfkIdDistance, fDistance);
    ::CheckRadioButton(h, kTfkIdDigitsMode, kTfkIdDistanceMode, fDistance ? kTfkIdDistanceMode : kTfkIdDigitsMode);
    TfCheck(h, kTfkIdFixed, (c.widthFlags & 0x01) != 0, s.bFixedMixed != 0);
    // A margin cannot exceed the width of the one column concerned. When the selection covers
    // several columns their widths may differ, so the general limit applies.
    const LONG lMarginMax = fSelection && r.iFirstCol != r.iLastCol ? lLimit : LONG(c.width);
    TfMeasure(h, kTfkIdMarginLeft, 0, lMarginMax, c.gapLeft, (bMixed & 0x10) != 0);
    TfMeasure(h, kTfkIdMarginRight, 0, lMarginMax, c.gapRight, (bMixed & 0x20) != 0);
    if (!m_fWhole)
        return;
    TfMeasure(h, kTftIdOffset, 0, kTfMeasureMax, g_fmtTbl.tablePos);
    // The offset counts only for position 4, the last entry of the position list.
    TfEnable(h, kTftIdOffset, g_fmtTbl.tableAlign == 4);
    TfComboSelect(h, kTftIdPosition, kIdsTftPositionFirst + std::min<UINT>(g_fmtTbl.tableAlign, 4));
    TfCheck(h, kTftIdLocksOff, (g_fmtTbl.tableFlags & kTblOptLocksOff) != 0);
    // The stored flag says "no automatic row", so the box shows its inverse; the lock box above
    // shows its flag directly.
    TfCheck(h, kTftIdAutoRows, (g_fmtTbl.tableFlags & kTblOptNoAutoRow) == 0);
    TfMeasure(h, kTftIdRows, 1, kTfMaxRows, std::max(r.cRows, 1));
    TfMeasure(h, kTftIdColumns, 1, kTfMaxColumns, std::max(r.cCols, 1));
}

void CTableFormatColumnPP::ChooseMode(bool fDistance)
{
    const HWND h = GetSafeHwnd();
    TfEnable(h, kTfkIdDigits, !fDistance);
    TfEnable(h, kTfkIdDistance, fDistance);
    ::CheckRadioButton(h, kTfkIdDigitsMode, kTfkIdDistanceMode, fDistance ? kTfkIdDistanceMode : kTfkIdDigitsMode);
    // Focus and selection let the user type the new value at once over the old one.
    const HWND hOn = ::GetDlgItem(h, fDistance ? kTfkIdDistance : kTfkIdDigits);
    ::SetFocus(hOn);
    (void)::SendMessageA(hOn, EM_SETSEL, 0, -1);
    // Digits and distance are two ways to place the same alignment, so choosing one withdraws the
    // other's pending command. The EN_CHANGE handlers below keep the same rule.
    Unmark(fDistance ? kTfkDigits : kTfkDistance);
    Mark(fDistance ? kTfkDistance : kTfkDigits);
}

BOOL CTableFormatColumnPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (uCode == CBN_SELCHANGE && nId == kTfkIdJust) {
        const UINT u = TfComboData(h, nId);
        BYTE& bJust = m_fWhole ? s.bTableJust : s.bColumnJust;
        if (u == kIdsTfkJustFirst + 6) {
            bJust = 255;
        } else {
            bJust = BYTE(TfJustOfEntry(int(u - kIdsTfkJustFirst)));
            Mark(kTfkJust);
        }
        return TRUE;
    }
    if (uCode == CBN_SELCHANGE && nId == kTftIdPosition) {
        // Only the last position takes an offset, so its field follows the choice at once.
        TfEnable(h, kTftIdOffset, TfComboData(h, nId) == kIdsTftPositionFirst + 4);
        Mark(kTftPosition);
        return TRUE;
    }
    if (uCode == BN_CLICKED) {
        switch (nId) {
        case kTfkIdDigitsMode: ChooseMode(false); return TRUE;
        case kTfkIdDistanceMode: ChooseMode(true); return TRUE;
        // The fixed-width box can show differing columns and goes through TfToggle; the two table
        // options after it have no mixed state and need only be marked.
        case kTfkIdFixed: TfToggle(h, nId); Mark(kTfkFixed); return TRUE;
        case kTftIdLocksOff: Mark(kTftLocks); return TRUE;
        case kTftIdAutoRows: Mark(kTftAutoRows); return TRUE;
        default: break;
        }
    }
    // The m_fFilling test is needed in addition to the one in Mark, because these cases also call
    // Unmark.
    if (uCode == EN_CHANGE && !m_fFilling) {
        switch (nId) {
        case kTfkIdDigits: Unmark(kTfkDistance); Mark(kTfkDigits); return TRUE;
        case kTfkIdDistance: Unmark(kTfkDigits); Mark(kTfkDistance); return TRUE;
        case kTfkIdMarginLeft: Mark(kTfkMarginLeft); return TRUE;
        case kTfkIdMarginRight: Mark(kTfkMarginRight); return TRUE;
        case kTfkIdWidth: Mark(kTfkWidth); return TRUE;
        // The offset shares the position's bit, since both travel in the one TablePosition
        // command.
        case kTftIdOffset: Mark(kTftPosition); return TRUE;
        case kTftIdColumns:
        case kTftIdRows: Mark(kTftSize); return TRUE;
        default: break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

bool CTableFormatColumnPP::Validate()
{
    const bool fOk = TfValidate(GetSafeHwnd(), m_wMask,
                                {{kTfkIdDigits, {kTfkDigits, kIdsTfDigits}},
                                 {kTfkIdDistance, {kTfkDistance, kIdsTfDistance}},
                                 {kTfkIdMarginLeft, {kTfkMarginLeft, kIdsTfLeftMargin}},
                                 {kTfkIdMarginRight, {kTfkMarginRight, kIdsTfRightMargin}},
                                 {kTfkIdWidth, {kTfkWidth, kIdsTfWidth}},
                                 {kTftIdOffset, {kTftPosition, kIdsTfOffset}},
                                 {kTftIdColumns, {kTftSize, kIdsTfColumns}},
                                 {kTftIdRows, {kTftSize, kIdsTfRows}}});
    // SendChanges sends this stored width instead of reading the field, so Validate has to run
    // first; OnApply sees to that.
    if ((m_wMask & kTfkWidth) != 0)
        g_tblFmtState.wColumnWidth = WORD(TfValue(GetSafeHwnd(), kTfkIdWidth));
    return fOk;
}

BOOL CTableFormatColumnPP::OnKillActive()
{
    // FALSE keeps the user on this page until the refused field is put right.
    return Validate() ? TRUE : FALSE;
}

void CTableFormatColumnPP::SendChanges()
{
    const TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const WORD m = m_wMask;
    const bool w = m_fWhole;
    if (w && (m & kTftPosition) != 0) {
        // With nothing selected TfComboData gives 0, lPos turns negative and neither branch below
        // sends anything.
        const LONG lPos = LONG(TfComboData(h, kTftIdPosition)) - LONG(kIdsTftPositionFirst);
        CQMToken tok(kCmdTablePosition);
        // Position 4 needs its offset as a second parameter; positions 0 to 3 go out with one.
        if (lPos == 4 && tok.SetParamCount(2) != 0) {
            (void)tok.SetParamInteger(0, 4);
            (void)tok.SetParamTypeX(1, TfValue(h, kTftIdOffset));
            (void)tok.Send();
        } else if (lPos >= 0 && lPos < 4) {
            TfSendOne(kCmdTablePosition, lPos);
        }
    }
    if ((m & kTfkDigits) != 0) {
        CQMToken tok(w ? kCmdTableDecimalAlignmentDigits : kCmdTableColumnDecimalAlignDigits);
        if (tok.SetParamCount(1) != 0) {
            (void)tok.SetParamEnum(0, TfValue(h, kTfkIdDigits));
            (void)tok.Send();
        }
    }
    if ((m & kTfkDistance) != 0)
        TfSendMeasure(w ? kCmdTableDecimalAlignmentDistance : kCmdTableColumnDecimalAlignDist, TfValue(h, kTfkIdDistance));
    // Takes the same field that Fill and OnCommand used for this kind of page; 255 means no single
    // value was chosen.
    const BYTE bJust = w ? s.bTableJust : s.bColumnJust;
    if ((m & kTfkJust) != 0 && bJust != 255)
        TfSendOne(w ? kCmdTableFormatJustification : kCmdTableColumnJustification, bJust);
    if ((m & kTfkWidth) != 0)
        TfSendMeasure(w ? kCmdTableFormatWidths : kCmdTableColumnWidth, s.wColumnWidth);
    if ((m & kTfkFixed) != 0 && TfState(h, kTfkIdFixed) != BST_INDETERMINATE)
        TfSendOne(w ? kCmdTableColumnsFixedWidth : kCmdTableColumnFixedWidth, TfState(h, kTfkIdFixed) == BST_CHECKED ? 1 : 0);
    if (w && (m & kTftLocks) != 0)
        TfSendOne(kCmdTableDisableCellLocks, TfState(h, kTftIdLocksOff) == BST_CHECKED ? 1 : 0);
    if (w && (m & kTftAutoRows) != 0)
        TfSendOne(kCmdTableInsertAutoRow, TfState(h, kTftIdAutoRows) == BST_CHECKED ? 1 : 0);
    if ((m & kTfkMarginLeft) != 0)
        TfSendMeasure(w ? kCmdTableMarginLeft : kCmdTableColumnMarginLeft, TfValue(h, kTfkIdMarginLeft));
    if ((m & kTfkMarginRight) != 0)
        TfSendMeasure(w ? kCmdTableMarginRight : kCmdTableColumnMarginRight, TfValue(h, kTfkIdMarginRight));
    // Rows and columns share one bit and one command, so changing either sends both, the untouched
    // one with its current value.
    if (w && (m & kTftSize) != 0) {
        CQMToken tok(kCmdTableSize);
        if (tok.SetParamCount(2) != 0) {
            (void)tok.SetParamU16(0, TfValue(h, kTftIdRows));
            (void)tok.SetParamU16(1, TfValue(h, kTftIdColumns));
            (void)tok.Send();
        }
    }
}

// ---- Row page ----

BOOL CTableFormatRowPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    static constexpr int kHeadings[] = {121, 122, 123, 124};
    FrmSubclassSeparatorLabels(GetSafeHwnd(), kHeadings, int(std::size(kHeadings)));
    FillNow();
    PlaceSheet();
    return TRUE;
}

void CTableFormatRowPP::Fill()
{
    TBLFMTSTATE& s = g_tblFmtState;
    const HWND h = GetSafeHwnd();
    const TBLCELLRANGE r = TfRange();
    TBLROWFMT f;
    const BYTE bMixed = TblGatherRowMixed(r.iFirstRow, r.iLastRow, &f);
    s.bMixed = bMixed;
    // The row span is taken from the cell at the insertion point, while the other values come from
    // the selected rows.
    const int cRowSpan = DlgTableShape(TblCurrentRow(), TblCurrentColumn()).cRowSpan;
    const bool fSingle = (f.bFlags & kTblRowSingleLine) != 0;
    ::CheckRadioButton(h, kTfrIdSingle, kTfrIdMulti, fSingle ? kTfrIdSingle : kTfrIdMulti);
    // The height counts as automatic when the fixed bit is clear, or when it is set together with
    // kTblRowHeightKind2; only the fixed bit alone shows as a fixed height.
    bool fAuto = (f.bFlags & kTblRowFixedHeight) == 0 || (f.bFlags & kTblRowHeightKind2) != 0;
    // A skewed table has fixed row heights.
    const TBLSKEWSETTINGS skew = s.fSkewChosen ? s.skew : TblGetSkewSettings();
    const bool fSkewed = skew.nRowAngle != 0 || skew.nColumnAngle != 0;
    if (fSkewed)
        fAuto = false;
    ::CheckRadioButton(h, kTfrIdAuto, kTfrIdFixed, fAuto ? kTfrIdAuto : kTfrIdFixed);
    TfEnable(h, kTfrIdAuto, !fSkewed);
    TfEnable(h, kTfrIdHeight, !fAuto);
    TfMeasure(h, kTfrIdHeight, 0, kTfMeasureMax, f.wHeight, (bMixed & kTblMixRowHeight) != 0);
    TfMeasure(h, kTfrIdTop, 0, kTfMeasureMax, f.wTopMargin, (bMixed & kTblMixRowTop) != 0);
    TfMeasure(h, kTfrIdBottom, 0, kTfMeasureMax, f.wBottomMargin, (bMixed & kTblMixRowBottom) != 0);
    TfCheck(h, kTfrIdHeader, (f.bFlags & kTblRowHeader) != 0, (bMixed & kTblMixRowHeader) != 0);
    TfCheck(h, kTfrIdSpan, (f.bFlags & kTblRowMaySpan) != 0, (bMixed & kTblMixRowSpan) != 0);
    // Spanning pages is not offered when the current cell covers several rows, or when the rows
    // are single-line or of fixed height. The stored flags decide this, so a change to the radio
    // buttons does not alter the box until the next fill.
    const bool fSpanOff = cRowSpan > 1 || (f.bFlags & (kTblRowSingleLine | kTblRowFixedHeight)) != 0;
    TfEnable(h, kTfrIdSpan, !fSpanOff);
}

void CTableFormatRowPP::CheckHeaderRun()
{
    // Asks the user to confirm a header change that TblHeaderToggleQuestion finds worth a
    // question, judging by the selected rows and the existing run of header rows.
    const HWND h = GetSafeHwnd();
    WORD wFirst = 0, wLast = 0;
    TblFindHeaderRows(&wFirst, &wLast);
    // 0xFFFF means the table has no header rows yet, so there is no run to compare with.
    if (wFirst == 0xFFFF)
        return;
    const TBLCELLRANGE r = TfRange();
    const bool fChecked = TfState(h, kTfrIdHeader) == BST_CHECKED;
    const UINT uAsk = TblHeaderToggleQuestion(fChecked, r.iFirstRow, r.iLastRow, int(wFirst), int(wLast));
    if (uAsk == 0)
        return;
    const std::string strText = TfString(uAsk), strCaption = TfString(kIdsTfCaption);
    // The box already shows the new state when this runs, so Cancel sets it to the opposite.
    if (::MessageBoxA(h, strText.c_str(), strCaption.c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL) == IDCANCEL)
        TfCheck(h, kTfrIdHeader, !fChecked);
}

BOOL CTableFormatRowPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND h = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (uCode == BN_CLICKED) {
        switch (nId) {
        case kTfrIdSingle:
        case kTfrIdMulti: Mark(kTfrLines); return TRUE;
        // Automatic height needs no number; the field is disabled, and Validate leaves it out for
        // the same reason.
        case kTfrIdAuto: TfEnable(h, kTfrIdHeight, false); Mark(kTfrHeight); return TRUE;
        case kTfrIdFixed: {
            TfEnable(h, kTfrIdHeight, true);
            const HWND hHeight = ::GetDlgItem(h, kTfrIdHeight);
            ::SetFocus(hHeight);
            (void)::SendMessageA(hHeight, EM_SETSEL, 0, -1);
            Mark(kTfrHeight);
            return TRUE;
        }
        // The toggle has to come first, because CheckHeaderRun reads the new state and may reverse
        // it.
        case kTfrIdHeader: TfToggle(h, nId); CheckHeaderRun(); Mark(kTfrHeader); return TRUE;
        case kTfrIdSpan: TfToggle(h, nId); Mark(kTfrSpan); return TRUE;
        default: break;
        }
    }
    if (uCode == EN_CHANGE && !m_fFilling) {
        switch (nId) {
        case kTfrIdHeight: Mark(kTfrHeight); return TRUE;
        case kTfrIdTop: Mark(kTfrTop); return TRUE;
        case kTfrIdBottom: Mark(kTfrBottom); return TRUE;
        default: break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

bool CTableFormatRowPP::Validate()
{
    const HWND h = GetSafeHwnd();
    // The height is checked only while "fixed" is chosen. Otherwise switching to automatic with a
    // blank or unfinished height in the disabled field could be refused, with the user unable to
    // correct it.
    const WORD wHeight = TfState(h, kTfrIdFixed) == BST_CHECKED ? kTfrHeight : WORD(0);
    return TfValidate(h, WORD(m_wMask & (wHeight | kTfrTop | kTfrBottom)),
                      {{kTfrIdHeight, {kTfrHeight, kIdsTfRowHeight}},
                       {kTfrIdTop, {kTfrTop, kIdsTfTopMargin}},
                       {kTfrIdBottom, {kTfrBottom, kIdsTfBottomMargin}}});
}

BOOL CTableFormatRowPP::OnKillActive()
{
    return Validate() ? TRUE : FALSE;
}

void CTableFormatRowPP::SendChanges()
{
    const HWND h = GetSafeHwnd();
    const WORD m = m_wMask;
    if ((m & kTfrLines) != 0)
        TfSendOne(kCmdTableRowNumberOfLines, TfState(h, kTfrIdSingle) == BST_CHECKED ? 1 : 0);
    if ((m & kTfrHeight) != 0) {
        // The command takes a kind, 1 for fixed or 0 for automatic, and a height. For automatic
        // the second parameter is left unset, so whatever stands in the disabled field is not
        // sent.
        CQMToken tok(kCmdTableRowHeight);
        const bool fFixed = TfState(h, kTfrIdFixed) == BST_CHECKED;
        if (tok.SetParamCount(2) != 0) {
            (void)tok.SetParamInteger(0, fFixed ? 1 : 0);
            if (fFixed)
                (void)tok.SetParamTypeX(1, TfValue(h, kTfrIdHeight));
            (void)tok.Send();
        }
    }
    if ((m & kTfrTop) != 0)
        TfSendMeasure(kCmdTableRowMarginTop, TfValue(h, kTfrIdTop));
    if ((m & kTfrBottom) != 0)
        TfSendMeasure(kCmdTableRowMarginBottom, TfValue(h, kTfrIdBottom));
    // An indeterminate box counts as checked.
    if ((m & kTfrHeader) != 0)
        TfSendOne(kCmdTableHeader, TfState(h, kTfrIdHeader) != BST_UNCHECKED ? 1 : 0);
    if ((m & kTfrSpan) != 0)
        TfSendOne(kCmdTableRowCanSpanPages, TfState(h, kTfrIdSpan) != BST_UNCHECKED ? 1 : 0);
}

// ---- Skew page ----

BOOL CTableFormatSkewPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(h, 115);
    const HWND hList = ::GetDlgItem(h, kTfsIdList);
    (void)::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    // The list starts with the table's current skew and continues with the presets in string
    // order, so entry i is preset i - 1. OnCommand relies on this order.
    for (UINT u : {kIdsTfsCurrent}) {
        const std::string str = TfString(u);
        (void)::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()));
    }
    for (UINT u = kIdsTfsPresetFirst; u < kIdsTfsPresetFirst + kTblSkewPresetCount; ++u) {
        const std::string str = TfString(u);
        (void)::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.c_str()));
    }
    FillNow();
    PlaceSheet();
    return TRUE;
}

void CTableFormatSkewPP::Fill()
{
    TBLFMTSTATE& s = g_tblFmtState;
    (void)::SendDlgItemMessageA(GetSafeHwnd(), kTfsIdList, LB_SETCURSEL, 0, 0);
    // Filling returns the page to the table's own skew and drops a choice not yet applied, for the
    // cell and row pages as well, since they test fSkewChosen.
    s.skew = TblGetSkewSettings();
    s.fSkewChosen = FALSE;
}

BOOL CTableFormatSkewPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    TBLFMTSTATE& s = g_tblFmtState;
    if (LOWORD(wParam) == kTfsIdEdit && HIWORD(wParam) == BN_CLICKED) {
        // The edit dialog starts from the skew the page shows; its OK makes that the page's.
        TBLSKEWSETTINGS skew = s.fSkewChosen ? s.skew : TblGetSkewSettings();
        // The dialog writes through a pointer to this local copy, so Cancel leaves the shared
        // state untouched.
        CTableFormatEditSkewNewDlg dlg(&skew, CWnd::FromHandle(GetSafeHwnd()));
        if (dlg.DoModal() == IDOK) {
            s.skew = skew;
            s.fSkewChosen = TRUE;
            // Matches the cell page, where contents cannot be rotated while a skew is in force.
            if (skew.nRowAngle != 0 || skew.nColumnAngle != 0)
                s.bRotation = 0;
            Mark(kTfsEdited);
        }
        ::SetFocus(::GetDlgItem(GetSafeHwnd(), kTfsIdList));
        return TRUE;
    }
    if (LOWORD(wParam) == kTfsIdList && HIWORD(wParam) == LBN_SELCHANGE) {
        const int i = int(::SendDlgItemMessageA(GetSafeHwnd(), kTfsIdList, LB_GETCURSEL, 0, 0));
        // Entry 0, and also -1 for no selection, takes the table's present skew; entry 3 takes
        // preset 2.
        s.skew = i <= 0 ? TblGetSkewSettings() : TblSkewPreset(i - 1);
        s.fSkewChosen = TRUE;
        // A skewed table's cells are not rotated.
        if (s.skew.nRowAngle != 0 || s.skew.nColumnAngle != 0)
            s.bRotation = 0;
        // This bit and kTfsEdited only enable Apply and keep OnSetActive from refilling; OnApply
        // does not look at them.
        Mark(kTfsChosen);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Empty because the page has its own OnApply, which applies the skew settings as one set instead
// of sending a command for each changed group.
void CTableFormatSkewPP::SendChanges()
{
}

BOOL CTableFormatSkewPP::OnApply()
{
    // The skew the list shows goes to the table, its own skew back unchanged for the first entry.
    const TBLSKEWSETTINGS skew = g_tblFmtState.fSkewChosen ? g_tblFmtState.skew : TblGetSkewSettings();
    CmdBeginWaitCursor();
    // The insertion point is marked and restored around the change, as in the common OnApply, so
    // that the next page applied works on the same cells.
    const BYTE hHere = EngMarkHere();
    (void)TblApplySkewSettings(skew);
    EngMarkReturn(hHere);
    CmdEndWaitCursor();
    AppRefreshDocWindow(FrmCurDocWnd());
    SetModified(FALSE);
    m_wMask = 0;
    // From here on the table itself holds the skew, so the other pages go back to reading it from
    // there.
    g_tblFmtState.fSkewChosen = FALSE;
    return TRUE;
}

// ---- Skew edit dialog ----

bool DlgSkewCanJoin(int nRowAngle, int nColumnAngle, bool fLastColumn)
{
    // Corners can be joined when both edges slant the right way: the column angle must be
    // negative, and the row angle negative at the first column or positive at the last. So -45 and
    // -45 join at the first column, 45 and -45 at the last. An angle of 0 never joins.
    return nColumnAngle < 0 && ((nRowAngle < 0 && !fLastColumn) || (nRowAngle > 0 && fLastColumn));
}

int DlgSkewJoinedColumnAngle(int nRowAngle)
{
    // The two angles make up 90 degrees: a row angle of -30 gives -60. For -10 the result would be
    // -80, which the clamp turns into -70.
    return std::clamp(std::abs(nRowAngle) - 90, -kTesMaxAngle, kTesMaxAngle);
}

int DlgSkewJoinedRowAngle(int nColumnAngle, bool fLastColumn)
{
    // The sign depends on the side, to satisfy DlgSkewCanJoin: a column angle of -30 gives a row
    // angle of -60 at the first column and 60 at the last.
    const int n = fLastColumn ? 90 - std::abs(nColumnAngle) : std::abs(nColumnAngle) - 90;
    return std::clamp(n, -kTesMaxAngle, kTesMaxAngle);
}

int CTableFormatEditSkewNewDlg::RowAngle() const
{
    const HWND h = GetSafeHwnd();
    // The list decides, not the field: with "none" chosen the angle is 0 whatever the disabled
    // field shows.
    return TfComboData(h, kTesIdRow) == kIdsTesNone ? 0 : int(TfValue(h, kTesIdRowAngle));
}

int CTableFormatEditSkewNewDlg::ColumnAngle() const
{
    const HWND h = GetSafeHwnd();
    return TfComboData(h, kTesIdColumn) == kIdsTesNone ? 0 : int(TfValue(h, kTesIdColumnAngle));
}

bool CTableFormatEditSkewNewDlg::LastColumn() const
{
    return TfComboData(GetSafeHwnd(), kTesIdColumn) == kIdsTesLastColumn;
}

void CTableFormatEditSkewNewDlg::ShowAngle(int nId, int nAngle)
{
    // The earlier flag is restored, not simply cleared, because OnInitDialog calls this while it
    // is still filling.
    const bool fWas = m_fFilling;
    m_fFilling = true;
    // A negative angle travels as its 16-bit pattern: -45 becomes 0xFFD3.
    const WORD w = WORD(SHORT(nAngle));
    DlgSetupMeasureControl(::GetDlgItem(GetSafeHwnd(), nId), -2, -kTesMaxAngle, kTesMaxAngle, 5, &w);
    m_fFilling = fWas;
}

void CTableFormatEditSkewNewDlg::Join(bool fFromRow)
{
    const HWND h = GetSafeHwnd();
    // fFromRow tells which angle leads: that one is kept and the other recomputed from it.
    // ShowAngle sets the new value under m_fFilling, so the EN_CHANGE it causes does not call Join
    // again and send the two fields chasing each other.
    const int nRow = RowAngle(), nColumn = ColumnAngle();
    const bool fCan = DlgSkewCanJoin(nRow, nColumn, LastColumn());
    // The box is enabled or disabled on every call, even when it is unchecked and no angle is to
    // be changed.
    TfEnable(h, kTesIdJoin, fCan);
    if (!fCan || TfState(h, kTesIdJoin) != BST_CHECKED)
        return;
    if (fFromRow)
        ShowAngle(kTesIdColumnAngle, DlgSkewJoinedColumnAngle(nRow));
    else
        ShowAngle(kTesIdRowAngle, DlgSkewJoinedRowAngle(nColumn, LastColumn()));
}

BOOL CTableFormatEditSkewNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    static constexpr int kHeadings[] = {113, 114};
    FrmSubclassSeparatorLabels(h, kHeadings, int(std::size(kHeadings)));
    const TBLSKEWSETTINGS& s = *m_pSkew;
    m_fFilling = true;
    TfComboFill(h, kTesIdRow, kIdsTesNone, kIdsTesNone, 0);
    TfComboAddEntry(h, kTesIdRow, kIdsTesTopRow);
    TfComboFill(h, kTesIdColumn, kIdsTesNone, kIdsTesNone, 0);
    TfComboAddEntry(h, kTesIdColumn, kIdsTesFirstColumn);
    TfComboAddEntry(h, kTesIdColumn, kIdsTesLastColumn);
    const bool fRow = s.nRowAngle != 0, fColumn = s.nColumnAngle != 0;
    TfComboSelect(h, kTesIdRow, fRow ? kIdsTesTopRow : kIdsTesNone);
    ShowAngle(kTesIdRowAngle, s.nRowAngle);
    TfCheck(h, kTesIdRowText, s.fRowText != 0);
    TfCheck(h, kTesIdSquareFirst, s.fSquareFirst != 0);
    TfCheck(h, kTesIdSquareLast, s.fSquareLast != 0);
    for (int nId : {kTesIdRowAngle, kTesIdRowText, kTesIdSquareFirst, kTesIdSquareLast})
        TfEnable(h, nId, fRow);
    // The last column is recognised by bColumn alone, so it stays selected even with an angle of
    // 0. The first column shows only when there is an angle, since OnOK stores 1 for "none" too.
    TfComboSelect(h, kTesIdColumn, s.bColumn == 2 ? kIdsTesLastColumn : fColumn ? kIdsTesFirstColumn : kIdsTesNone);
    ShowAngle(kTesIdColumnAngle, s.nColumnAngle);
    TfCheck(h, kTesIdColumnText, s.fColumnText != 0);
    TfEnable(h, kTesIdColumnAngle, fColumn);
    TfEnable(h, kTesIdColumnText, fColumn);
    TfCheck(h, kTesIdJoin, s.fJoinCorners != 0);
    // Works from the settings directly and does not call Join, so opening the dialog cannot alter
    // a stored angle.
    TfEnable(h, kTesIdJoin, DlgSkewCanJoin(s.nRowAngle, s.nColumnAngle, s.bColumn == 2));
    m_fFilling = false;
    DlgCentreOnMainWindow(h);
    return TRUE;
}

BOOL CTableFormatEditSkewNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND h = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    if (uCode == CBN_SELCHANGE && nId == kTesIdRow) {
        const bool fRow = TfComboData(h, kTesIdRow) == kIdsTesTopRow;
        // The new angle has to be in place before Join runs, because Join reads it back from the
        // controls.
        ShowAngle(kTesIdRowAngle, fRow ? kTesStartAngle : 0);
        for (int n : {kTesIdRowAngle, kTesIdRowText, kTesIdSquareFirst, kTesIdSquareLast})
            TfEnable(h, n, fRow);
        Join(true);
        return TRUE;
    }
    if (uCode == CBN_SELCHANGE && nId == kTesIdColumn) {
        const bool fColumn = TfComboData(h, kTesIdColumn) != kIdsTesNone;
        ShowAngle(kTesIdColumnAngle, fColumn ? kTesStartAngle : 0);
        TfEnable(h, kTesIdColumnAngle, fColumn);
        TfEnable(h, kTesIdColumnText, fColumn);
        // The row angle leads here too: with a row angle of -30 and joined corners, choosing the
        // first column shows the start angle of -45, which Join then replaces with -60.
        Join(true);
        return TRUE;
    }
    if (uCode == EN_CHANGE && !m_fFilling && (nId == kTesIdRowAngle || nId == kTesIdColumnAngle)) {
        // A value in range sets the other angle when the corners are joined.
        if (DlgMeasureInRange(::GetDlgItem(h, nId)) != FALSE)
            Join(nId == kTesIdRowAngle);
        return TRUE;
    }
    if (uCode == BN_CLICKED && nId == kTesIdJoin) {
        Join(true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTableFormatEditSkewNewDlg::OnOK()
{
    const HWND h = GetSafeHwnd();
    // A disabled angle belongs to an edge set to "none" and counts as 0, so its text is not
    // checked. Both checks come before the first write to the caller's settings, so a refusal
    // leaves those unchanged and the dialog open.
    for (int nId : {kTesIdRowAngle, kTesIdColumnAngle}) {
        if (::IsWindowEnabled(::GetDlgItem(h, nId)) != FALSE && DlgValidateRangeEdit(::GetDlgItem(h, nId), kIdsTesAngle, TRUE) != 0) {
            g_fDlgSkipNextOK = FALSE;
            return;
        }
    }
    TBLSKEWSETTINGS& s = *m_pSkew;
    s.nRowAngle = SHORT(RowAngle());
    s.fRowText = TfState(h, kTesIdRowText) == BST_CHECKED ? 1 : 0;
    s.fSquareFirst = TfState(h, kTesIdSquareFirst) == BST_CHECKED ? 1 : 0;
    s.fSquareLast = TfState(h, kTesIdSquareLast) == BST_CHECKED ? 1 : 0;
    s.nColumnAngle = SHORT(ColumnAngle());
    // 1 is stored for the first column and also for "none"; the angle of 0 tells the two apart
    // when the dialog opens again.
    s.bColumn = LastColumn() ? 2 : 1;
    s.fColumnText = TfState(h, kTesIdColumnText) == BST_CHECKED ? 1 : 0;
    // A box that is checked but disabled does not count: the angles no longer allow a join,
    // whatever mark it still shows.
    s.fJoinCorners = ::IsWindowEnabled(::GetDlgItem(h, kTesIdJoin)) != FALSE && TfState(h, kTesIdJoin) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}

void CTableFormatEditSkewNewDlg::OnCancel()
{
    // m_pSkew has not been written to at this point, so the caller keeps its original settings.
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}
