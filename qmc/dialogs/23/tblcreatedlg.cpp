// tblcreatedlg.cpp: the create-table dialog (template 225), its launcher and the handler of the
// drag-to-create setting.
#include "dialogs/23/tblcreatedlg.h"

#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/prefcommands.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/measureseams.h"
#include "dialogs/23/dlgplace.h"
#include "dialogs/23/runseams.h"
#include "display/wndservices.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "frame/featbar/editorbar.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"
#include "frame/wndhelpers.h"
#include "graphics/dragseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblstylechoice.h"
#include "tables/ui/tbllists.h"
#include "tables/ui/xcmds.h"

#include <string>

// Lets the user pick rows, columns and a style, or a floating cell, and creates the result at once
// or leaves it to a mouse drag. OnInitDialog fills the controls from the insertion point and the
// saved settings, OnCommand reacts to edits, and OnOK validates before it takes one of four paths:
// floating cell, pending drag, new drag or direct creation. The style travels in the global
// g_tblStyleChoice, and a refused field reaches OnOK through the global g_fDlgSkipNextOK. The drag
// setting is sent on cancel as well as on an accepted OK.
IMPLEMENT_DYNAMIC(CTableCreateNewDlg, CQMDialog)

BEGIN_MESSAGE_MAP(CTableCreateNewDlg, CQMDialog)
END_MESSAGE_MAP()

namespace {

// The edit notifications after which a field's value is checked: its edit ends when the focus
// leaves it.
constexpr WORD kTcdNotifyKillFocus = EN_KILLFOCUS;

std::u16string TcdLoadWide(UINT uNumber)
{
    const std::string s = WresLoadText(kWresModuleLanguage, uNumber);
    return std::u16string(s.begin(), s.end());
}

// Copies the saved default style name up to its terminator, or kCmdTableNameMax + 1 units at most;
// empty means that no default is set.
std::u16string TcdSettingStyleName()
{
    std::u16string s;
    for (int i = 0; i <= kCmdTableNameMax && g_cmdSavedSettings.awTableStyle[i] != 0; ++i)
        s.push_back(char16_t(g_cmdSavedSettings.awTableStyle[i]));
    return s;
}

}  // namespace

CTableCreateNewDlg::CTableCreateNewDlg(CWnd* pParent) : CQMDialog(kTcdTemplate, pParent)
{
}

BOOL CTableCreateNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kTcdIdHeading);
    (void)TokSendIntegers(kTcdCmdBeforeTables, {});

    ::CheckRadioButton(hDlg, kTcdIdTableRadio, kTcdIdCellRadio, kTcdIdTableRadio);
    // The current row field reads 0xFFFF (-1) outside a table: rows then start at 1.
    const WORD wRow = TblCurrentRow();
    const WORD wRows = wRow >= 1 && LONG(wRow) <= kTcdRowsMax ? wRow : 1;
    const int cColumns = g_fmt.cTableColumns;
    // A column count outside 1 to kTcdColumnsMax is replaced by the default, not held to the
    // nearest limit.
    const WORD wColumns = cColumns >= 1 && cColumns <= kTcdColumnsMax ? WORD(cColumns) : kTcdColumnsDefault;
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTcdIdRows), 0, 1, kTcdRowsMax, 1, &wRows);
    DlgSetupMeasureControl(::GetDlgItem(hDlg, kTcdIdColumns), 0, 1, kTcdColumnsMax, 1, &wColumns);

    // Has to come before ShowStyleName, which reads the choice made here.
    ChooseStartingStyle();

    m_fDragToCreate = g_appTableSettings.fDragToCreate != 0 ? TRUE : FALSE;
    ::CheckDlgButton(hDlg, kTcdIdDragToCreate, m_fDragToCreate ? BST_CHECKED : BST_UNCHECKED);
    ShowStyleName();
    if (FrmEditorBarsActive())
        ::EnableWindow(::GetDlgItem(hDlg, kTcdIdStyles), FALSE);
    // A drag under way only needs a size from this dialog, so the drag box and the cell choice are
    // shut off. m_fDragToCreate keeps the saved setting although the box now shows unchecked, so
    // closing the dialog sends that setting back unchanged.
    if (GfxTableDragPending()) {
        ::CheckDlgButton(hDlg, kTcdIdDragToCreate, BST_UNCHECKED);
        ::EnableWindow(::GetDlgItem(hDlg, kTcdIdDragToCreate), FALSE);
        ::EnableWindow(::GetDlgItem(hDlg, kTcdIdCellRadio), FALSE);
    }
    DlgCentreOnMainWindow(hDlg);
    const HWND hColumns = ::GetDlgItem(hDlg, kTcdIdColumns);
    ::SetFocus(hColumns);
    ::SendMessageA(hColumns, EM_SETSEL, 0, -1);
    // The focus was set here.
    return FALSE;
}

// Starts from the saved default style when TblFindBuiltinName knows it, else from the "none"
// style. The name and bNumber are set together in both cases, so that they describe the same
// style.
void CTableCreateNewDlg::ChooseStartingStyle()
{
    g_tblStyleChoice.awName[0] = 0;
    const std::u16string strSetting = TcdSettingStyleName();
    const int nKnown = strSetting.empty() ? -1 : TblFindBuiltinName(strSetting);
    if (nKnown >= 0) {
        TblStyleChoiceSetName(strSetting);
        g_tblStyleChoice.bNumber = BYTE(nKnown);
        return;
    }
    TblStyleChoiceSetName(TcdLoadWide(kIdsTblStyleNone));
    g_tblStyleChoice.bNumber = kTblStyleChoiceNone;
    // A name that is not empty here was looked up and not found; with an empty one there is
    // nothing to forget and no save is made.
    if (!strSetting.empty()) {
        // A default style that names no known style is forgotten for good.
        g_cmdSavedSettings.awTableStyle[0] = 0;
        g_cmdSettingFlags.fTables = 1;
        (void)CmdSaveSettings();
    }
}

void CTableCreateNewDlg::ShowStyleName()
{
    std::u16string strName = TblStyleChoiceName();
    ::SetDlgItemTextA(GetSafeHwnd(), kTcdIdStyleName, std::string(strName.begin(), strName.end()).c_str());
}

// Sets the rows field up again with a new lower limit and keeps its value where the range allows:
// with a minimum of 2, a value of 1 becomes 2 and a value of 5 stays 5.
void CTableCreateNewDlg::SetRowsMinimum(LONG lMin)
{
    const HWND hRows = ::GetDlgItem(GetSafeHwnd(), kTcdIdRows);
    LONG lValue = DlgMeasureValue(hRows);
    if (lValue < lMin)
        lValue = lMin;
    const WORD wValue = WORD(lValue > kTcdRowsMax ? kTcdRowsMax : lValue);
    DlgSetupMeasureControl(hRows, 0, lMin, kTcdRowsMax, 1, &wValue);
}

// Switches the controls that only matter for a table, as the table and cell radio buttons change.
void CTableCreateNewDlg::EnableTableControls(BOOL fEnable)
{
    const HWND hDlg = GetSafeHwnd();
    for (int nId : {kTcdIdColumns, kTcdIdColumnsLabel, kTcdIdRowsLabel, kTcdIdRows, kTcdIdStyleLabel,
                    kTcdIdStyleName, kTcdIdDragToCreate, kTcdIdStyles})
        ::EnableWindow(::GetDlgItem(hDlg, nId), fEnable);
    // The loop enabled everything in its list, so what OnInitDialog shut off for the editor bars
    // or a pending drag must be disabled again.
    if (fEnable && FrmEditorBarsActive())
        ::EnableWindow(::GetDlgItem(hDlg, kTcdIdStyles), FALSE);
    if (fEnable && GfxTableDragPending())
        ::EnableWindow(::GetDlgItem(hDlg, kTcdIdDragToCreate), FALSE);
}

void CTableCreateNewDlg::OnStyles()
{
    // Set whatever the styles dialog answers; OnOK uses it to decide whether the style number is
    // looked up again.
    m_fStyleChosen = TRUE;
    (void)DlgRunTableStylesForCreate();
    ShowStyleName();
    const std::u16string strName = TblStyleChoiceName();
    // The two styles are recognised by their names in the language module, so the comparison
    // follows the program's language. They need at least two rows; another style lowers the
    // minimum to 1 again.
    const bool fTwoRows = strName == TcdLoadWide(kIdsTcdTwoRowStyleA) || strName == TcdLoadWide(kIdsTcdTwoRowStyleB);
    SetRowsMinimum(fTwoRows ? 2 : 1);
    ::SetFocus(::GetDlgItem(GetSafeHwnd(), IDOK));
}

// A refusal is only noted in the global flag: the check also runs when a field loses the focus,
// before OnOK is reached, and OnOK then gives up and clears the flag.
void CTableCreateNewDlg::ValidateField(int nId, UINT uNameId)
{
    if (DlgValidateRangeEdit(::GetDlgItem(GetSafeHwnd(), nId), uNameId, TRUE) != 0)
        g_fDlgSkipNextOK = TRUE;
}

BOOL CTableCreateNewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const WORD wNotify = HIWORD(wParam);
    switch (nId) {
    case kTcdIdStyles:
        if (wNotify == BN_CLICKED) {
            OnStyles();
            return TRUE;
        }
        break;
    case kTcdIdTableRadio:
    case kTcdIdCellRadio:
        if (wNotify == BN_CLICKED) {
            EnableTableControls(nId == kTcdIdTableRadio ? TRUE : FALSE);
            return TRUE;
        }
        break;
    case kTcdIdDragToCreate:
        if (wNotify == BN_CLICKED) {
            m_fDragToCreate = ::IsDlgButtonChecked(GetSafeHwnd(), kTcdIdDragToCreate) == BST_CHECKED ? TRUE : FALSE;
            return TRUE;
        }
        break;
    case kTcdIdRows:
    case kTcdIdColumns:
        // While the dialog closes, a field losing the focus is no longer checked, so leaving
        // cannot raise a refusal.
        if (wNotify == kTcdNotifyKillFocus && !m_fClosing) {
            ValidateField(nId, nId == kTcdIdRows ? kIdsTcdRows : kIdsTcdColumns);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The token goes out only when both its parameter count and its value could be set.
void CTableCreateNewDlg::SendDragToCreate() const
{
    CQMToken tok(kCmdTableDragToCreate);
    if (tok.SetParamCount(1) != 0 && tok.SetParamEnum(0, m_fDragToCreate ? 1 : 0) != 0)
        (void)tok.Send();
}

// The common ending of the two paths that create something at once, the floating cell and the
// direct table; OnCancel sends the closing command itself.
void CTableCreateNewDlg::FinishCreation()
{
    (void)TokSendIntegers(kTcdCmdAfterTables, {});
    AppRefreshDocWindow(FrmCurDocWnd());
    (void)TblUpdatePropertyBarState(0);
}

void CTableCreateNewDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    // Moving the focus ends the edit of a field, whose validator may refuse its value.
    ::SetFocus(::GetDlgItem(hDlg, IDOK));
    if (::IsDlgButtonChecked(hDlg, kTcdIdTableRadio) == BST_CHECKED) {
        // A field that never had the focus was never checked: no value out of range goes out.
        ValidateField(kTcdIdColumns, kIdsTcdColumns);
        // Skipped once the columns or an earlier focus change refused, as this OK is lost already.
        if (!g_fDlgSkipNextOK)
            ValidateField(kTcdIdRows, kIdsTcdRows);
    }
    if (g_fDlgSkipNextOK) {
        // Used up here, so that the next OK is judged afresh; the dialog stays open.
        g_fDlgSkipNextOK = FALSE;
        return;
    }
    SendDragToCreate();
    // Set only after the focus move above, which relies on the check at focus loss, and before
    // CDialog::OnOK starts the closing.
    m_fClosing = TRUE;

    if (::IsDlgButtonChecked(hDlg, kTcdIdCellRadio) == BST_CHECKED) {
        CDialog::OnOK();
        (void)TokSendIntegers(kCmdFloatingCellCreate, {});
        const HWND hFrame = FrmCurDocWnd();
        const FEATUREBAR* pFirst = hFrame != nullptr ? FrmFirstFeatureBar(hFrame) : nullptr;
        // The formula bar is asked for unless it is already the first feature bar of the document
        // window; no window or no bar counts as not shown.
        if (pFirst == nullptr || pFirst != FrmFindFeatureBar(kFrmBarFormula)) {
            CQMToken bar(kCmdTableFormulaCBar);
            (void)bar.Send();
        }
        FinishCreation();
        return;
    }

    // Both sizes are read before CDialog::OnOK ends the dialog, as they live only in its controls.
    const WORD wColumns = WORD(DlgMeasureValue(::GetDlgItem(hDlg, kTcdIdColumns)));
    const WORD wRows = WORD(DlgMeasureValue(::GetDlgItem(hDlg, kTcdIdRows)));
    CDialog::OnOK();

    // The drag already running gets the size and makes the table later, so the style is marked for
    // the next new table instead of being applied now.
    if (GfxTableDragPending()) {
        g_tblStyleChoice.fApplyToNextNewTable = TRUE;
        GfxSetDragTableSize(wRows, wColumns);
        return;
    }
    if (m_fDragToCreate) {
        if (m_fStyleChosen) {
            const int nNumber = TblFindBuiltinName(TblStyleChoiceName());
            // A name that is not built in has no number of its own and is marked as a user style.
            g_tblStyleChoice.bNumber = nNumber >= 0 ? BYTE(nNumber) : kTblStyleUser;
            g_tblStyleChoice.fApplyToNextNewTable = TRUE;
        }
        // The user places the table with the mouse: the token is the user's own.
        CQMToken box(kCmdTableTextBoxCreate);
        if (box.SetParamCount(2) != 0) {
            // Columns go first in this token, while GfxSetDragTableSize and TblCreateTableOfSize
            // take rows first.
            box.SetParamU16(0, wColumns);
            box.SetParamU16(1, wRows);
            box.SetInternal(0);
            (void)box.Send();
        }
        return;
    }

    // The new-table defaults reset the style choice: it is put back, and a chosen style is looked
    // up again.
    struct TCDAFTER {
        // Holds its own copy of the name, because the global is overwritten during creation. The
        // struct is a local of OnOK, so the callback may use it only until OnOK returns.
        std::u16string strName;
        BOOL fStyleChosen;
    } after{TblStyleChoiceName(), m_fStyleChosen};
    TblCreateTableOfSize(wRows, wColumns, [](void* p) {
        const auto* pAfter = static_cast<const TCDAFTER*>(p);
        TblStyleChoiceSetName(pAfter->strName);
        if (pAfter->fStyleChosen) {
            g_tblStyleChoice.fResetAttributes = FALSE;
            g_tblStyleChoice.fShowIn = FALSE;
            const int nNumber = TblFindBuiltinName(pAfter->strName);
            g_tblStyleChoice.bNumber = nNumber >= 0 ? BYTE(nNumber) : kTblStyleUser;
        }
    }, &after);
    FinishCreation();
}

void CTableCreateNewDlg::OnCancel()
{
    // A change of the drag box counts even when the dialog is cancelled.
    m_fClosing = TRUE;
    SendDragToCreate();
    (void)TokSendIntegers(kTcdCmdAfterTables, {});
    // Moving to the Cancel button may have made a field refuse; the flag is global and would
    // otherwise swallow the first OK of a later dialog.
    g_fDlgSkipNextOK = FALSE;
    CDialog::OnCancel();
}

int DlgLaunchTableCreateNew(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return DlgRunOnActiveWindow<CTableCreateNewDlg>();
}

// Stores the token's first value as 0 or 1 and saves it; a null token or one without parameters
// answers -1 and changes nothing.
int TableDragToCreate(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_cParams < 1)
        return -1;
    g_appTableSettings.fDragToCreate = pToken->ParamValue(0) != 0 ? 1 : 0;
    // Marks the table settings before the save, as ChooseStartingStyle does.
    g_cmdSettingFlags.fTables = 1;
    (void)CmdSaveSettings();
    return 0;
}
