// tblnumfmt.cpp: the number-type sheet of table cells and its options dialogs (see tblnumfmt.h).
#include "dialogs/23/tblnumfmt.h"

#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/prefcommands.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/floatcell.h"
#include "tables/langtables.h"
#include "tables/numtype.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <iterator>
#include <string>

// Runs the property sheet that changes the number type of table cells, columns, a whole table or a
// floating cell, and the two dialogs for the type's details. Each page loads the type from the
// document into its family's global record, and its controls edit that record in place; the
// document changes only when OnApply sends commands. The options dialogs write to the same record
// through a pointer and put a saved copy back on Cancel. Two flags per page, m_fFormatChanged and
// m_fUseColumnChanged, decide what OnApply sends, so a new way of editing the record has to set
// one of them. The records are global, and g_tblNumFmtState.fRunning lets in one sheet at a time.
TBLNUMFMTSTATE g_tblNumFmtState;

namespace {

constexpr UINT kIdsTnfDigitsName = 4756;   // the digits field's name in the range message
constexpr UINT kIdsTnfAskCaption = 5477;
constexpr LONG kTnfMaxDigits = 15;
// The currency index the currency list leaves out.
constexpr int kTnnUnusedCurrency = 40;
// The date formats after the default, in the list's order: 13 to 17, then 1 to 12.
constexpr int kTndFirstLate = 13;

std::string TnText(const std::u16string& s)
{
    return PlatUtf16ToUtf8(s.data(), s.size());
}

std::string TnString(UINT uId)
{
    return WresLoadText(kWresModuleLanguage, uId);
}

void TnEnable(HWND hDlg, int nId, bool fOn)
{
    ::EnableWindow(::GetDlgItem(hDlg, nId), fOn ? TRUE : FALSE);
}

bool TnChecked(HWND hDlg, int nId)
{
    return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}

void TnCheck(HWND hDlg, int nId, bool fOn)
{
    ::CheckDlgButton(hDlg, nId, fOn ? BST_CHECKED : BST_UNCHECKED);
}

// The word with its format type made 0 when the type bits hold a number above 9.
TBLNUMEDIT TnKnownType(TBLNUMEDIT e)
{
    const int nType = TblNumberFormatType(e.wType);
    // The type number sits from bit 8 up, so type 3 is written back as 0x0300; the bits outside
    // the type mask stay as they were.
    e.wType = WORD((e.wType & ~kTblNtTypeMask) | (nType << 8));
    return e;
}

// Compares both parts of a number type, the format word and the currency byte; RunOptions relies
// on it to notice an options dialog that changed only the currency.
bool TnSame(const TBLNUMEDIT& a, const TBLNUMEDIT& b)
{
    return a.wType == b.wType && a.bExtra == b.bExtra;
}

// The preview of a number type in control nId.
void TnShowPreview(HWND hDlg, int nId, const TBLNUMEDIT& e)
{
    (void)::SetDlgItemTextA(hDlg, nId, TnText(TblFormatPreviewText(e.wType, e.bExtra)).c_str());
}

// The radio of format type nType (kTnfIdMixed for differing types) checked among 29 to 39.
void TnShowType(HWND hDlg, int nType, bool fMixed)
{
    ::CheckRadioButton(hDlg, kTnfIdTypeFirst, kTnfIdMixed, fMixed ? kTnfIdMixed : kTnfIdTypeFirst + nType);
}

// Whether the type takes decimal digits: its digits class is set and it is no date or text.
bool TnTakesDigits(const TBLNUMEDIT& e)
{
    // The digits class bit alone does not decide: a date's low byte is its format number, not a
    // count of digits, so the digits field must stay off for it.
    const int nType = TblNumberFormatType(e.wType);
    return (e.wType & kTblNtDigitsClass) != 0 && nType != kTblNtDate && nType != kTblNtText;
}

// The selected cells, or the current cell; the table's rows counted from its cells, since the
// formatter keeps no row count.
TBLCELLRANGE TnRange(bool* pfSelection)
{
    TBLCELLRANGE r{};
    *pfSelection = TblGetSelectedCellRange(&r) != FALSE;
    // The row count matters to the choice of start page, which is given the selected rows and
    // columns together with the table's size.
    r.cRows = std::max(r.cRows, DlgTableShape(0, 0).cRows);
    return r;
}

bool TnInFloatingCell()
{
    return (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
}

void TnRefreshBars()
{
    (void)TblUpdatePropertyBarState(0);
    (void)DspRefreshStatusBox(kStatusBoxTableCol);
}

}  // namespace

// ---- The sheet ----

int TableNumberTypeDlg(CQMToken* /*pToken*/)
{
    TBLNUMFMTSTATE& s = g_tblNumFmtState;
    // The pages work on the global g_tblNumEdits records, so a second sheet would overwrite what
    // the first is editing.
    if (s.fRunning)
        return 0;
    // Outside both kinds of cell the insertion point is first moved to the saved mark. The
    // floating state is therefore read again below, and only then does the function give up.
    if (!TblInTable() && !TnInFloatingCell())
        FmtGotoSavedMark();
    const bool fFloating = TnInFloatingCell();
    if (!fFloating && !TblInTable())
        return 0;
    bool fSelection = false;
    // A floating cell has no row and column range; the empty one is never used, because the start
    // page is then fixed at 0.
    const TBLCELLRANGE r = fFloating ? TBLCELLRANGE{} : TnRange(&fSelection);
    const int iStart = fFloating ? 0
                                 : TblNumberTypeStartPage(fSelection, r.iFirstRow, r.iLastRow, r.iFirstCol,
                                                          r.iLastCol, r.cRows, r.cCols);
    // The flag stays set through the whole modal run. The inner block ends the lives of the sheet
    // and its pages before the flag is cleared.
    s.fRunning = TRUE;
    {
        const HWND hActive = ::GetActiveWindow();
        CQMPropSheet sheet(TnString(kTnfCaption).c_str(), hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr,
                           UINT(iStart));
        // The pages are locals declared in the same block as the sheet, which is given their
        // addresses; they have to live until DoModal returns. In a floating cell the column and
        // table pages are built but not added, so they never get a window.
        CTableNumFmtBase cell(fFloating ? kTblNumFamilyFloating : kTblNumFamilyCell);
        CTableNumFmtBase column(kTblNumFamilyColumn);
        CTableNumFmtBase table(kTblNumFamilyTable);
        sheet.AddPage(&cell);
        if (!fFloating) {
            sheet.AddPage(&column);
            sheet.AddPage(&table);
        }
        (void)sheet.DoModal();
    }
    s.fRunning = FALSE;
    // Runs after Cancel too, since the result of DoModal is not looked at.
    TnRefreshBars();
    return 0;
}

// ---- The page ----

namespace {

UINT TnPageTemplate(int nFamily)
{
    if (nFamily == kTblNumFamilyColumn)
        return kTnfColumnTemplate;
    if (nFamily == kTblNumFamilyTable)
        return kTnfTableTemplate;
    return kTnfCellTemplate;
}

}  // namespace

CTableNumFmtBase::CTableNumFmtBase(int nFamily) : CPropertyPage(TnPageTemplate(nFamily)), m_nFamily(nFamily) {}

// Hands out the global record itself, not a copy, so an assignment through it changes what the
// preview shows and what OnApply sends, even though the method is const.
TBLNUMEDIT& CTableNumFmtBase::Edit() const
{
    return g_tblNumEdits[m_nFamily];
}

BOOL CTableNumFmtBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    // Each page's heading: the cells', the columns' or the table's.
    static constexpr int kHeadings[] = {8003, 8004, 8005};
    FrmSubclassSeparatorLabels(h, kHeadings, int(std::size(kHeadings)));
    if (m_nFamily == kTblNumFamilyFloating) {
        // A floating cell has no column to follow.
        TnEnable(h, kTnfIdUseColumn, false);
        ::ShowWindow(::GetDlgItem(h, kTnfIdUseColumn), SW_HIDE);
    }
    Fill();
    // The page's parent is the sheet, so this places the whole sheet window and not the page
    // inside it.
    if (m_nFamily == kTblNumFamilyCell || m_nFamily == kTblNumFamilyFloating)
        DlgCentreOnMainWindow(::GetParent(h));
    return TRUE;
}

BOOL CTableNumFmtBase::OnSetActive()
{
    // OnInitDialog has normally filled the page already. Filling it again on each visit would
    // throw away edits made before the user changed tabs.
    if (!m_fFilled)
        Fill();
    m_bFirstSetActive = FALSE;
    return TRUE;
}

// Loads the page from the document and discards any pending edits: the record is overwritten and
// both change flags end up false. m_fFilling covers the whole load, so the digits field's change
// message is not taken for typing.
void CTableNumFmtBase::Fill()
{
    const HWND h = GetSafeHwnd();
    m_fFilling = true;
    TBLNUMSHOWN shown;
    bool fSelection = false;
    if (m_nFamily == kTblNumFamilyFloating) {
        // The floating cell's own type; it follows no column.
        WORD wType = 0;
        BYTE bExtra = 0;
        (void)TblFloatingCellNumberType(&wType, &bExtra);
        shown.first = TBLNUMEDIT{wType, bExtra};
    } else {
        // The cell page passes the range only for a real selection, and null otherwise. The column
        // page uses the range's columns in both cases, and the table page reads columns 0 to cCols
        // - 1.
        const TBLCELLRANGE r = TnRange(&fSelection);
        if (m_nFamily == kTblNumFamilyCell)
            shown = TblReadCellNumberTypes(fSelection ? &r : nullptr);
        else if (m_nFamily == kTblNumFamilyColumn)
            shown = TblReadColumnNumberTypes(r.iFirstCol, r.iLastCol);
        else
            shown = TblReadColumnNumberTypes(0, r.cCols - 1);
    }
    // Both types are kept so that ToggleUseColumn can switch between them without reading the
    // document again.
    m_own = shown.first;
    m_column = shown.column;
    // CellPage() is false for a floating cell, whose check box is hidden and disabled, so the box
    // is left alone there.
    if (CellPage())
        ::CheckDlgButton(h, kTnfIdUseColumn,
                         shown.fUseColumnMixed ? BST_INDETERMINATE
                         : shown.fUseColumn    ? BST_CHECKED
                                               : BST_UNCHECKED);
    // Differing types have no single value to edit. The record then starts from the defaults of
    // type 0, while Show checks the mixed radio instead of the radio of type 0.
    Edit() = shown.fTypeMixed ? TblNumberTypeDefaults(0) : TnKnownType(shown.first);
    Show(shown.fTypeMixed);
    m_fFilled = true;
    m_fFormatChanged = false;
    m_fUseColumnChanged = false;
    m_fFilling = false;
}

void CTableNumFmtBase::Show(bool fMixed)
{
    const HWND h = GetSafeHwnd();
    const TBLNUMEDIT& e = Edit();
    const int nType = TblNumberFormatType(e.wType);
    TnShowType(h, nType, fMixed);
    // The enabled state of this radio also serves as the page's memory of differing types:
    // OnCommand reads it back to decide whether a click on a type counts as a change.
    TnEnable(h, kTnfIdMixed, fMixed);
    // Setting up the digits field can raise EN_CHANGE, which must not count as an edit. The old
    // value is put back instead of false because Fill calls this with the flag already set and
    // still needs it afterwards.
    const bool fWas = m_fFilling;
    m_fFilling = true;
    const WORD wDigits = WORD(e.wType & kTblNtDigitsMask);
    DlgSetupMeasureControl(::GetDlgItem(h, kTnfIdDigits), 0, 0, kTnfMaxDigits, 1, &wDigits);
    m_fFilling = fWas;
    const bool fDigits = !fMixed && TnTakesDigits(e);
    TnEnable(h, kTnfIdDigitsLabel, fDigits);
    TnEnable(h, kTnfIdDigits, fDigits);
    TnEnable(h, kTnfIdDefault, !fMixed);
    // Dates take no digits but do have options, so only text and differing types turn this button
    // off.
    TnEnable(h, kTnfIdOptions, !fMixed && nType != kTblNtText);
    ShowPreview();
}

void CTableNumFmtBase::ShowPreview()
{
    TnShowPreview(GetSafeHwnd(), kTnfIdPreview, Edit());
}

void CTableNumFmtBase::Changed()
{
    if (!m_fFilling)
        SetModified(TRUE);
}

// Replaces the whole record with the defaults of the new type, so digits, currency and other
// options set for the old type are lost. The cell page also stops following the column, as the
// cells now get a type of their own.
void CTableNumFmtBase::ChooseType(int nType)
{
    const HWND h = GetSafeHwnd();
    if (CellPage())
        TnCheck(h, kTnfIdUseColumn, false);
    // A currency type comes with the digits of the document's currency.
    Edit() = TblNumberTypeDefaults(nType);
    Show(false);
    m_fFormatChanged = true;
    Changed();
}

// Works out the next state itself: unchecked becomes checked, while checked or indeterminate
// becomes unchecked. Unchecking brings back m_own as it was loaded, not a type chosen in between.
void CTableNumFmtBase::ToggleUseColumn()
{
    const HWND h = GetSafeHwnd();
    // The box's third state only shows that the cells differ; a click never chooses it.
    const bool fFollow = ::IsDlgButtonChecked(h, kTnfIdUseColumn) == BST_UNCHECKED;
    TnCheck(h, kTnfIdUseColumn, fFollow);
    Edit() = TnKnownType(fFollow ? m_column : m_own);
    Show(false);
    m_fUseColumnChanged = true;
    Changed();
}

// Makes the number type shown on the page the application's default and saves the settings at
// once. This does not depend on OK or Apply, and a later Cancel of the sheet does not undo it. No
// is the preselected button.
void CTableNumFmtBase::AskDefault()
{
    const HWND h = GetSafeHwnd();
    const std::string strText = TnString(kIdsTnfAskDefault), strCaption = TnString(kIdsTnfAskCaption);
    if (::MessageBoxA(h, strText.c_str(), strCaption.c_str(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) != IDYES)
        return;
    g_appTableSettings.wNumberType = Edit().wType;
    g_appTableSettings.bCurrencyIndex = Edit().bExtra;
    // Set before the save, to mark the table settings as the group that changed.
    g_cmdSettingFlags.fTables = 1;
    (void)CmdSaveSettings();
}

void CTableNumFmtBase::RunOptions()
{
    const HWND h = GetSafeHwnd();
    // A copy, because the dialog edits the record in place. After Cancel the record equals this
    // copy again and the comparison below finds no change.
    const TBLNUMEDIT before = Edit();
    if (TblNumberFormatType(before.wType) == kTblNtDate) {
        CTableNumFmtDate dlg(&Edit(), this);
        (void)dlg.DoModal();
    } else {
        CTableNumFmtNum dlg(&Edit(), this);
        (void)dlg.DoModal();
    }
    bool fChanged = !TnSame(before, Edit());
    if (CellPage() && ::IsDlgButtonChecked(h, kTnfIdUseColumn) != BST_UNCHECKED) {
        // Options of the cell's own: it no longer follows its column.
        TnCheck(h, kTnfIdUseColumn, false);
        // Even with the options left alone there can be something to send: the page may have been
        // showing the column's type, which now becomes the cell's own and may differ from m_own.
        fChanged = fChanged || !TnSame(Edit(), m_own);
    }
    if (fChanged) {
        Show(false);
        m_fFormatChanged = true;
        Changed();
    }
    // The focus moves to the sheet's OK button, whether or not the options were changed.
    const HWND hSheet = ::GetParent(h);
    if (hSheet != nullptr)
        (void)::SetFocus(::GetDlgItem(hSheet, IDOK));
    ShowPreview();
}

BOOL CTableNumFmtBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    // The radio ids run in type order, so id 29 is type 0 and id 38 is type 9. The mixed radio,
    // 39, lies outside the range and chooses nothing.
    if (uCode == BN_CLICKED && nId >= kTnfIdTypeFirst && nId <= kTnfIdTypeLast) {
        // Acted on only when the type changes: a click on the type already chosen does nothing.
        const int nType = nId - kTnfIdTypeFirst;
        const bool fMixed = ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), kTnfIdMixed)) != FALSE;
        if (fMixed || nType != TblNumberFormatType(Edit().wType))
            ChooseType(nType);
        return TRUE;
    }
    if (uCode == BN_CLICKED) {
        switch (nId) {
        case kTnfIdUseColumn: ToggleUseColumn(); return TRUE;
        case kTnfIdDefault: AskDefault(); return TRUE;
        case kTnfIdOptions: RunOptions(); return TRUE;
        default: break;
        }
    }
    if (uCode == EN_CHANGE && nId == kTnfIdDigits && !m_fFilling) {
        // A value out of range waits for the page to be left or applied, which refuses it.
        const HWND hDigits = ::GetDlgItem(GetSafeHwnd(), kTnfIdDigits);
        // The record keeps its last valid digits meanwhile, so the preview does not follow an
        // invalid entry.
        if (DlgMeasureInRange(hDigits) == FALSE)
            return TRUE;
        TBLNUMEDIT& e = Edit();
        // Only the digits bits are replaced; the type and the other options in the word stay.
        e.wType = WORD((e.wType & ~kTblNtDigitsMask) | (DlgMeasureValue(hDigits) & kTblNtDigitsMask));
        m_fFormatChanged = true;
        ShowPreview();
        Changed();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Keeps the user on the page while the digits are invalid. A disabled field is not checked, since
// its content does not apply to the type shown. Nothing needs storing here, because OnCommand has
// already put valid digits into the record.
BOOL CTableNumFmtBase::OnKillActive()
{
    const HWND hDigits = ::GetDlgItem(GetSafeHwnd(), kTnfIdDigits);
    if (::IsWindowEnabled(hDigits) != FALSE && DlgValidateRangeEdit(hDigits, kIdsTnfDigitsName, TRUE) != 0) {
        g_fDlgSkipNextOK = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL CTableNumFmtBase::OnApply()
{
    // Checks the digits before anything is sent, so a refused value leaves the document untouched
    // and the change flags set.
    if (!OnKillActive())
        return FALSE;
    const HWND h = GetSafeHwnd();
    // Each batch goes back to where it started: the redraw after TableFormat can leave the
    // insertion point after the table, and the next page's batch must find the same cells.
    const BYTE hHere = EngMarkHere();
    // Handled before the format commands because it settles m_fFormatChanged. Following the column
    // clears it, or the explicit type sent afterwards would give the cells their own type again.
    // Not following sets it, so the type shown is sent as the cells' own.
    if (CellPage() && m_fUseColumnChanged) {
        if (::IsDlgButtonChecked(h, kTnfIdUseColumn) == BST_CHECKED) {
            (void)TokSendIntegers(kCmdTableCellUseColumnNumberType, {1});
            (void)TokSendIntegers(kCmdTableFormat, {});
            AppRefreshDocWindow(FrmCurDocWnd());
            m_fFormatChanged = false;
        } else {
            m_fFormatChanged = true;
        }
    }
    if (m_fFormatChanged)
        TblSendNumberTypeCommands(m_nFamily);
    // Pairs with EngMarkHere above; a new early return between the two would leave the insertion
    // point wherever the commands put it.
    EngMarkReturn(hHere);
    TnRefreshBars();
    // With the flags cleared, OK after Apply sends nothing more unless something was edited in
    // between.
    m_fFormatChanged = false;
    m_fUseColumnChanged = false;
    SetModified(FALSE);
    return TRUE;
}

// ---- The options dialogs ----

void CTableNumFmtOptions::OnCancel()
{
    *m_pEdit = m_saved;
    // The record is put back before the dialog ends, so RunOptions already sees the old type when
    // DoModal returns.
    CDialog::OnCancel();
}

void CTableNumFmtOptions::ShowPreview(int nId)
{
    TnShowPreview(GetSafeHwnd(), nId, *m_pEdit);
}

// ---- The numbers dialog ----

BOOL CTableNumFmtNum::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    static constexpr int kHeadings[] = {8000, 8002};
    FrmSubclassSeparatorLabels(h, kHeadings, int(std::size(kHeadings)));
    const TBLNUMEDIT& e = *m_pEdit;
    TnShowType(h, TblNumberFormatType(e.wType), false);
    // The style is stored from bit 6 up and there are three radios, so anything above 2 is shown
    // as the last one. A stored 0x40 gives 1 and checks 13 + 1 = 14, the parentheses.
    const int nNegative = std::min((e.wType & kTblNtNegativeMask) >> 6, 2);
    ::CheckRadioButton(h, kTnnIdMinus, kTnnIdCrDr, kTnnIdMinus + nNegative);
    TnCheck(h, kTnnIdRound, (e.wType & kTblNtRound) != 0);
    TnEnable(h, kTnnIdRound, (e.wType & kTblNtDigitsClass) != 0);
    TnCheck(h, kTnnIdThousands, (e.wType & kTblNtThousands) != 0);
    TnCheck(h, kTnnIdSymbol, (e.wType & kTblNtCurrencySymbol) != 0);
    TnCheck(h, kTnnIdAlign, (e.bExtra & kTblNtCurrencyAligned) != 0);
    const HWND hList = ::GetDlgItem(h, kTnnIdCurrency);
    // The byte holds the currency index together with the alignment bit, so the index is masked
    // out. One beyond the table falls back to currency 0, which keeps the selection within the
    // list.
    int nCurrency = e.bExtra & kTblNtCurrencyIndexMask;
    if (nCurrency >= kTblCurrencies)
        nCurrency = 0;
    for (int i = 0; i < kTblCurrencies; ++i) {
        // Leaving an entry out means that list positions and currency indexes differ, so each item
        // carries its index as item data. Code reading the list must use that data, not the
        // position.
        if (i == kTnnUnusedCurrency)
            continue;
        const TBLTEXT& name = g_tblCurrencies[i].astrTexts[0];
        const std::string strName = TnText(std::u16string(name.begin(), name.end()));
        const LRESULT iItem = ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strName.c_str()));
        if (iItem < 0)
            continue;
        (void)::SendMessageA(hList, CB_SETITEMDATA, WPARAM(iItem), LPARAM(i));
        if (i == nCurrency)
            (void)::SendMessageA(hList, CB_SETCURSEL, WPARAM(iItem), 0);
    }
    EnableCurrency();
    ShowPreview(kTnnIdPreview);
    DlgCentreOnMainWindow(h);
    return TRUE;
}

// The currency list, its label and the alignment box mean something only with a symbol. They are
// disabled but keep their settings, so checking the symbol again picks up the earlier currency and
// alignment.
void CTableNumFmtNum::EnableCurrency()
{
    const HWND h = GetSafeHwnd();
    const bool fSymbol = TnChecked(h, kTnnIdSymbol);
    for (int nId : {kTnnIdCurrency, kTnnIdAlign, kTnnIdCurrencyLabel})
        TnEnable(h, nId, fSymbol);
}

// Writes each change straight into the page's record, so OK has nothing left to collect.
BOOL CTableNumFmtNum::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND h = GetSafeHwnd();
    const int nId = LOWORD(wParam);
    const UINT uCode = HIWORD(wParam);
    TBLNUMEDIT& e = *m_pEdit;
    const auto setBit = [&](WORD wBit, bool fOn) { e.wType = fOn ? WORD(e.wType | wBit) : WORD(e.wType & ~wBit); };
    const auto listCurrency = [&]() {
        const HWND hList = ::GetDlgItem(h, kTnnIdCurrency);
        const LRESULT i = ::SendMessageA(hList, CB_GETCURSEL, 0, 0);
        // No selection counts as currency 0, which keeps the result usable as an index into
        // g_tblCurrencies.
        return i < 0 ? 0 : int(::SendMessageA(hList, CB_GETITEMDATA, WPARAM(i), 0));
    };
    if (uCode == BN_CLICKED) {
        switch (nId) {
        case kTnnIdMinus:
        case kTnnIdParentheses:
        case kTnnIdCrDr:
            // The old style bits are cleared before the new ones go in. For CR/DR, 15 - 13 = 2 is
            // stored as 2 << 6 = 0x80.
            e.wType = WORD((e.wType & ~kTblNtNegativeMask) | ((nId - kTnnIdMinus) << 6));
            break;
        case kTnnIdRound: setBit(kTblNtRound, TnChecked(h, nId)); break;
        case kTnnIdThousands: setBit(kTblNtThousands, TnChecked(h, nId)); break;
        case kTnnIdSymbol:
            setBit(kTblNtCurrencySymbol, TnChecked(h, nId));
            // Without a symbol the number keeps no currency.
            e.bExtra = TnChecked(h, nId)
                           ? BYTE(listCurrency() | (TnChecked(h, kTnnIdAlign) ? kTblNtCurrencyAligned : 0))
                           : BYTE(0);
            EnableCurrency();
            break;
        case kTnnIdAlign:
            e.bExtra = TnChecked(h, nId) ? BYTE(e.bExtra | kTblNtCurrencyAligned)
                                         : BYTE(e.bExtra & ~kTblNtCurrencyAligned);
            break;
        // OK and Cancel arrive here as clicks as well, and the base class has to get them to close
        // the dialog.
        default: return CDialog::OnCommand(wParam, lParam);
        }
        ShowPreview(kTnnIdPreview);
        return TRUE;
    }
    if (uCode == CBN_SELCHANGE && nId == kTnnIdCurrency) {
        // A currency comes with its own decimal digits.
        const int nCurrency = listCurrency();
        // The alignment bit is kept while the index is replaced. The digits in the word below are
        // overwritten, so a number of digits chosen on the page does not survive a change of
        // currency.
        e.bExtra = BYTE((e.bExtra & kTblNtCurrencyAligned) | nCurrency);
        e.wType = WORD((e.wType & ~kTblNtDigitsMask) | (g_tblCurrencies[nCurrency].bFormat & kTblNtDigitsMask));
        ShowPreview(kTnnIdPreview);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}


// ---- The date dialog ----

std::vector<int> DlgNumberDateFormats()
{
    std::vector<int> formats{0};
    // A format is missing when its row starts with 0. Without a table of rows none of them counts
    // as present, and the list holds just the default format 0, which is added untested.
    const auto has = [](int n) { return g_pTblDateRows != nullptr && g_pTblDateRows[n][0] != 0; };
    for (int n = kTndFirstLate; n <= kTblFurtherDateFormats; ++n)
        if (has(n))
            formats.push_back(n);
    for (int n = 1; n < kTndFirstLate; ++n)
        if (has(n))
            formats.push_back(n);
    return formats;
}

BOOL CTableNumFmtDate::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND h = GetSafeHwnd();
    const HWND hList = ::GetDlgItem(h, kTndIdFormat);
    // Read once, so that all entries show the same moment.
    const double dToday = CalcNowSerial();
    const int nChosen = m_pEdit->wType & 0xFF;
    // Item 0 stays selected when the stored format is not in the list, for instance because the
    // language lacks it. The record itself keeps its number until the user picks another entry.
    int iChosen = 0;
    for (int n : DlgNumberDateFormats()) {
        const std::string strText = TnText(CalcMomentText(dToday, TblDatePicture(BYTE(n))));
        // Skipped formats make list positions differ from format numbers, so the number travels as
        // item data here too.
        if (strText.empty())
            continue;
        const LRESULT i = ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.c_str()));
        if (i < 0)
            continue;
        (void)::SendMessageA(hList, CB_SETITEMDATA, WPARAM(i), LPARAM(n));
        if (n == nChosen)
            iChosen = int(i);
    }
    (void)::SendMessageA(hList, CB_SETCURSEL, WPARAM(iChosen), 0);
    ShowPreview(kTndIdPreview);
    DlgCentreOnMainWindow(h);
    return TRUE;
}

BOOL CTableNumFmtDate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kTndIdFormat) {
        const HWND hList = ::GetDlgItem(GetSafeHwnd(), kTndIdFormat);
        const LRESULT i = ::SendMessageA(hList, CB_GETCURSEL, 0, 0);
        if (i >= 0) {
            const LRESULT n = ::SendMessageA(hList, CB_GETITEMDATA, WPARAM(i), 0);
            // Only the low byte changes, so the type in the high byte stays a date: a word ending
            // in 02 ends in 0E once format 14 is picked.
            m_pEdit->wType = WORD((m_pEdit->wType & 0xFF00) | (n & 0xFF));
        }
        ShowPreview(kTndIdPreview);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
