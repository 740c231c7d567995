// pagesetupdlg.cpp: the settings object's page-setup dialog (template kDlgPageSetup) over the
// platform's controls. The dialog edits a copy of the run's setup and writes it back on OK only.
#include "print/pagesetupdlg.h"

#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <cstdlib>
#include <string>

namespace {

// The record's sizes count 1200 units to the inch, so the 100-inch ceiling on typed lengths is
// 120000 units.
constexpr LONG kPsUnitsPerInch = 1200;
constexpr LONG kPsMostInches = 100;
constexpr LONG kPsMostCells = 255;   // a subdivision's columns and rows are bytes in the code

// The edge list's order, and which binding field each edge sets.
LONG PRNPAGESETUP::* const kPsEdgeField[] = {nullptr, &PRNPAGESETUP::lBindLeft, &PRNPAGESETUP::lBindTop,
                                             &PRNPAGESETUP::lBindRight, &PRNPAGESETUP::lBindBottom};
// Indexed by the kPsEdge values and parallel to kPsEdgeField, so the list index serves as the
// edge. A reordering must touch the enum and both arrays.
const char* const kPsEdgeNames[] = {"None", "Left", "Top", "Right", "Bottom"};
const char* const kPsTwoSidedNames[] = {"One-sided", "Two-sided, long edge", "Two-sided, short edge"};
// Parallel to kPsTwoSidedNames: the list index chosen picks the character here.
constexpr LONG kPsTwoSidedChars[] = {kPrnOneSided, kPrnLongEdge, kPrnShortEdge};
// Parallel to kPsMarginFields; PsFill and PsTake walk both with one index.
constexpr int kPsMarginIds[] = {kPsIdMarginLeft, kPsIdMarginTop, kPsIdMarginRight, kPsIdMarginBottom};
LONG PRNPAGESETUP::* const kPsMarginFields[] = {&PRNPAGESETUP::lMarginLeft, &PRNPAGESETUP::lMarginTop,
                                                &PRNPAGESETUP::lMarginRight, &PRNPAGESETUP::lMarginBottom};

// The edge that binds: the last of left, right, top, bottom holding a value, as the binding
// command reads the record.
int PsBindingEdge(const PRNPAGESETUP& s)
{
    // Later tests override earlier ones, so with left and top both set the answer is top, and
    // bottom wins over everything. The tests do not follow the enum's order; sorting them that way
    // would change which edge wins.
    int nEdge = kPsEdgeNone;
    if (s.lBindLeft > 0)
        nEdge = kPsEdgeLeft;
    if (s.lBindRight > 0)
        nEdge = kPsEdgeRight;
    if (s.lBindTop > 0)
        nEdge = kPsEdgeTop;
    if (s.lBindBottom > 0)
        nEdge = kPsEdgeBottom;
    return nEdge;
}

std::string PsText(HWND hDlg, int nId)
{
    // Zeroed, so a control that gives no text reads as an empty string; longer text is cut to 63
    // characters.
    char sz[64] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

bool PsParseCount(const std::string& str, LONG* pl)
{
    // Three digits at most keep atol far from overflow. Signs, blanks and decimal points are
    // refused, while leading zeros pass: "007" gives 7.
    if (str.empty() || str.size() > 3 || str.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const LONG l = std::atol(str.c_str());
    if (l < 1 || l > kPsMostCells)
        return false;
    *pl = l;
    return true;
}

// Refuses OK: the focus goes to the field at fault.
bool PsRefuse(HWND hDlg, int nId)
{
    // The constant false lets PsTake beep, move the focus and report failure in a single return.
    MessageBeep(MB_ICONEXCLAMATION);
    (void)SetFocus(GetDlgItem(hDlg, nId));
    return false;
}

void PsFill(HWND hDlg, PRNPAGESETUPRUN& run, std::vector<PRNFORM>& offered)
{
    const PRNPAGESETUP& s = run.setup;
    // The document's paper first when the printer's forms do not hold it by name.
    offered.clear();
    // The first form whose name matches, ignoring case, is selected. Without a match the
    // document's paper goes in front and index 0 selects it, so three forms make four entries.
    // With a match nothing is put in front, and the index into the forms also fits the offered
    // list.
    int iPaper = -1;
    for (size_t i = 0; i < run.forms.size(); ++i)
        if (iPaper < 0 && strcasecmp(PrnFormName(run.forms[i]).c_str(), PrnFormName(s.form).c_str()) == 0)
            iPaper = int(i);
    if (iPaper < 0) {
        offered.push_back(s.form);
        iPaper = 0;
    }
    offered.insert(offered.end(), run.forms.begin(), run.forms.end());
    // PsTake uses the list's selection as an index into offered, so the list must keep the order
    // of insertion.
    for (const PRNFORM& f : offered)
        SendDlgItemMessageA(hDlg, kPsIdPaper, CB_ADDSTRING, 0, LPARAM(PrnFormName(f).c_str()));
    SendDlgItemMessageA(hDlg, kPsIdPaper, CB_SETCURSEL, WPARAM(iPaper), 0);
    CheckRadioButton(hDlg, kPsIdPortrait, kPsIdLandscape,
                     s.form.lOrientation == kPrnLandscape ? kPsIdLandscape : kPsIdPortrait);
    for (size_t i = 0; i < std::size(kPsMarginIds); ++i)
        SetDlgItemTextA(hDlg, kPsMarginIds[i], PrnInchText(s.*kPsMarginFields[i]).c_str());
    for (const char* psz : kPsEdgeNames)
        SendDlgItemMessageA(hDlg, kPsIdBindEdge, CB_ADDSTRING, 0, LPARAM(psz));
    const int nEdge = PsBindingEdge(s);
    SendDlgItemMessageA(hDlg, kPsIdBindEdge, CB_SETCURSEL, WPARAM(nEdge), 0);
    // The entry for no edge in kPsEdgeField is a null member pointer, so that case is answered
    // with 0 before the table is used.
    SetDlgItemTextA(hDlg, kPsIdBindOffset, PrnInchText(nEdge == kPsEdgeNone ? 0 : s.*kPsEdgeField[nEdge]).c_str());
    CheckDlgButton(hDlg, kPsIdAlternating, run.lAlternating != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const char* psz : kPsTwoSidedNames)
        SendDlgItemMessageA(hDlg, kPsIdTwoSided, CB_ADDSTRING, 0, LPARAM(psz));
    int iTwoSided = 0;
    // A character not in the table leaves the first entry, one-sided, selected.
    for (size_t i = 0; i < std::size(kPsTwoSidedChars); ++i)
        if (kPsTwoSidedChars[i] == run.lTwoSided)
            iTwoSided = int(i);
    SendDlgItemMessageA(hDlg, kPsIdTwoSided, CB_SETCURSEL, WPARAM(iTwoSided), 0);
    SetDlgItemTextA(hDlg, kPsIdColumns, std::to_string(s.lColumns > 0 ? s.lColumns : 1).c_str());
    SetDlgItemTextA(hDlg, kPsIdRows, std::to_string(s.lRows > 0 ? s.lRows : 1).c_str());
    const LONG lScope = run.lScope >= kPrnScopePage && run.lScope <= kPrnScopeDocument ? run.lScope : kPrnScopeFromHere;
    // Adding the scope to the first button's id needs the three scope ids to be consecutive and in
    // the order of the scope values, 0 to 2.
    CheckRadioButton(hDlg, kPsIdScopePage, kPsIdScopeDocument, kPsIdScopePage + int(lScope));
}

// Reads the controls into the run; false (the run untouched) when a field does not read.
bool PsTake(HWND hDlg, PRNPAGESETUPRUN& run, const std::vector<PRNFORM>& offered)
{
    // Work goes on in a copy, because a refusal may come after some fields have already been read.
    PRNPAGESETUP s = run.setup;
    for (size_t i = 0; i < std::size(kPsMarginIds); ++i)
        if (!PrnParseInches(PsText(hDlg, kPsMarginIds[i]), &(s.*kPsMarginFields[i])))
            return PsRefuse(hDlg, kPsMarginIds[i]);
    LONG lOffset = 0;
    // The offset must read as a length even when no edge is chosen, though it is then dropped.
    if (!PrnParseInches(PsText(hDlg, kPsIdBindOffset), &lOffset))
        return PsRefuse(hDlg, kPsIdBindOffset);
    if (!PsParseCount(PsText(hDlg, kPsIdColumns), &s.lColumns))
        return PsRefuse(hDlg, kPsIdColumns);
    if (!PsParseCount(PsText(hDlg, kPsIdRows), &s.lRows))
        return PsRefuse(hDlg, kPsIdRows);
    const LRESULT iPaper = SendDlgItemMessageA(hDlg, kPsIdPaper, CB_GETCURSEL, 0, 0);
    if (iPaper >= 0 && size_t(iPaper) < offered.size())
        s.form = offered[size_t(iPaper)];
    const bool bLandscape = IsDlgButtonChecked(hDlg, kPsIdLandscape) == BST_CHECKED;
    // A form lies as the printer lists it; the paper turns when its orientation changes.
    const bool bWasLandscape = s.form.lOrientation == kPrnLandscape;
    // The comparison is with the chosen form's own orientation, not the document's. A portrait
    // form 10200 wide and 13200 long becomes 13200 by 10200 when landscape is checked; a form
    // already landscape keeps its sizes. An envelope changes only its orientation flag.
    s.form.lOrientation = bLandscape ? kPrnLandscape : kPrnPortrait;
    if (bLandscape != bWasLandscape && s.form.lType != kPrnPaperEnvelope)
        std::swap(s.form.lWidth, s.form.lLength);
    // All four are cleared first, so at most one edge holds an offset afterwards. No selection (a
    // negative index) leaves them all 0.
    s.lBindLeft = s.lBindTop = s.lBindRight = s.lBindBottom = 0;
    const LRESULT nEdge = SendDlgItemMessageA(hDlg, kPsIdBindEdge, CB_GETCURSEL, 0, 0);
    if (nEdge > kPsEdgeNone && nEdge <= kPsEdgeBottom)
        s.*kPsEdgeField[nEdge] = lOffset;
    const LRESULT iTwoSided = SendDlgItemMessageA(hDlg, kPsIdTwoSided, CB_GETCURSEL, 0, 0);
    run.setup = s;
    run.lAlternating = IsDlgButtonChecked(hDlg, kPsIdAlternating) == BST_CHECKED ? 1 : 0;
    run.lTwoSided = iTwoSided > 0 && size_t(iTwoSided) < std::size(kPsTwoSidedChars) ? kPsTwoSidedChars[iTwoSided]
                                                                                     : kPrnOneSided;
    run.lScope = IsDlgButtonChecked(hDlg, kPsIdScopePage) == BST_CHECKED       ? kPrnScopePage
                 : IsDlgButtonChecked(hDlg, kPsIdScopeDocument) == BST_CHECKED ? kPrnScopeDocument
                                                                               : kPrnScopeFromHere;
    return true;
}

// The state of one dialog run, owned by PrnRunPageSetupDialog and reached from the dialog
// procedure through DWLP_USER.
struct PSDLG {
    PRNPAGESETUPRUN* pRun = nullptr;
    std::vector<PRNFORM> offered;   // the papers of the list, in its order
    PRNPAGESETUPRUN taken;          // what OK read
};

INT_PTR CALLBACK PsDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer; messages can arrive before that, hence the test
    // under WM_COMMAND.
    auto* pDlg = reinterpret_cast<PSDLG*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        pDlg = reinterpret_cast<PSDLG*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        PsFill(hDlg, *pDlg->pRun, pDlg->offered);
        return TRUE;
    case WM_COMMAND:
        if (pDlg == nullptr)
            return FALSE;
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK) {
            // Each OK starts again from the caller's run. A refused OK leaves the dialog open, and
            // pRun itself is not written here.
            pDlg->taken = *pDlg->pRun;
            if (PsTake(hDlg, pDlg->taken, pDlg->offered))
                EndDialog(hDlg, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}   // namespace

std::string PrnInchText(LONG lUnits)
{
    // Worked in long long so the multiplication by 1000 cannot overflow. 900 units give (900000 +
    // 600) / 1200 = 750 thousandths, shown as "0.75".
    const bool bNegative = lUnits < 0;
    // Thousandths of an inch, rounded half away from zero; trailing zeros are not shown.
    const long long llMilli = (std::llabs(lUnits) * 1000 + kPsUnitsPerInch / 2) / kPsUnitsPerInch;
    std::string str = std::to_string(llMilli / 1000);
    const long long llFraction = llMilli % 1000;
    if (llFraction != 0) {
        // Adding 1000 and dropping the first digit keeps leading zeros: 50 becomes "1050", then
        // "050", then "05". The fraction is not 0 here, so the trimming stops at a digit.
        std::string strFraction = std::to_string(1000 + llFraction).substr(1);
        while (strFraction.back() == '0')
            strFraction.pop_back();
        str += "." + strFraction;
    }
    return bNegative ? "-" + str : str;
}

bool PrnParseInches(const std::string& str, LONG* plUnits)
{
    // Without a dot, substr takes the whole text. ".5" and "5." both read; a lone "." does not,
    // and a second dot fails the digit test on the fraction.
    const size_t iDot = str.find('.');
    const std::string strWhole = str.substr(0, iDot);
    const std::string strFraction = iDot == std::string::npos ? std::string() : str.substr(iDot + 1);
    const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (strWhole.empty() && strFraction.empty())
        return false;
    // The six-digit limit also protects the padding below, where 6 minus the size would wrap
    // around for a longer fraction.
    if (!digits(strWhole) || !digits(strFraction) || strWhole.size() > 3 || strFraction.size() > 6)
        return false;
    const long long llWhole = strWhole.empty() ? 0 : std::atoll(strWhole.c_str());
    // The fraction in millionths, then the whole length in units, rounded to the nearest.
    const long long llMicro = std::atoll((strFraction + std::string(6 - strFraction.size(), '0')).c_str());
    // "0.333" is padded to 333000 millionths, which is 399.6 units and rounds to 400. The ceiling
    // is tested after rounding, so "100.001" comes to 120001 units and is refused.
    const long long llUnits = llWhole * kPsUnitsPerInch + (llMicro * kPsUnitsPerInch + 500000) / 1000000;
    if (llUnits > kPsMostInches * kPsUnitsPerInch)
        return false;
    *plUnits = LONG(llUnits);
    return true;
}

int PrnRunPageSetupDialog(PRNPAGESETUPRUN* pRun)
{
    if (pRun == nullptr)
        return 0;
    PSDLG dlg;
    dlg.pRun = pRun;
    // The call is modal, so the local dlg outlives the window that points to it. Anything but
    // IDOK, a dialog that could not be created included, leaves the caller's run as it was.
    const INT_PTR nResult =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDlgPageSetup), GetActiveWindow(), PsDlgProc, LPARAM(&dlg));
    if (nResult != IDOK)
        return 0;
    *pRun = dlg.taken;
    return 1;
}
