// borderpages.cpp: the Border and Fill pages of the border and fill sheet (see borderpages.h).
#include "dialogs/22/borderpages.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "graphics/bordersheet.h"
#include "graphics/stylelistseams.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

// The list's entry at i: its style id (item data) and its text; false when there is none.
bool ListEntry(HWND hList, int i, LONG* plId, std::string* pstrName)
{
    if (hList == nullptr || i < 0 || i >= int(::SendMessageA(hList, LB_GETCOUNT, 0, 0)))
        return false;
    *plId = LONG(::SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0));
    const LRESULT cch = ::SendMessageA(hList, LB_GETTEXTLEN, WPARAM(i), 0);
    std::string s(size_t(cch > 0 ? cch : 0) + 1, '\0');
    (void)::SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::char_traits<char>::length(s.c_str()));
    *pstrName = s;
    return true;
}

// The list's row whose item data is the id, or -1.
int ListRowOfId(HWND hList, LONG lId)
{
    const int c = hList != nullptr ? int(::SendMessageA(hList, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < c; ++i)
        if (LONG(::SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0)) == lId)
            return i;
    return -1;
}

// Fills a page's style list for the row and shows the state's style selected, with its name.
void ShowStyles(HWND hPage, int nList, int nName, WORD wRow, LONG lId, int* piIndex)
{
    (void)GfxFillStyleListControl(hPage, nList, wRow, 0, TRUE);
    const HWND hList = ::GetDlgItem(hPage, nList);
    int i = ListRowOfId(hList, lId);
    if (i < 0)
        i = 0;
    (void)::SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
    *piIndex = i;
    LONG l = 0;
    std::string strName;
    if (ListEntry(hList, i, &l, &strName))
        (void)::SetDlgItemTextA(hPage, nName, strName.c_str());
}

// A list's selection change (LBN_SELCHANGE) or double click (LBN_DBLCLK) of control nList.
bool IsListNotice(WPARAM wParam, int nList, WORD wCode)
{
    return LOWORD(wParam) == nList && HIWORD(wParam) == wCode;
}

// The sheet's choice sent to the text border of its target. Neither a border nor a fill: a code
// that names neither ends the target's border from where it stands. A border being edited is
// opened again (TextBorderEdit) and given the style and the fill chosen, keeping what its code
// changed of the rest; a new one (or both styles chosen anew) starts from the two styles. The
// code written at the end replaces the target's code at its paragraph's (page's, column set's)
// start.
BOOL ApplyTextBorder(BORDERSHEETSTATE& s)
{
    const LONG lKind = s.nKind;
    if (s.lBorderId == kGfxStyleNone && s.lFillId == kGfxStyleNone) {
        s.fEditingExisting = 0;
        if (TokSendIntegers(kCmdTextBorderCreate, {kGfxStyleNone, kGfxStyleNone, lKind}) != 0)
            return FALSE;
        return TokSendIntegers(kCmdTextBorderEnd, {1}) == 0 ? TRUE : FALSE;
    }
    constexpr WORD kBoth = kBsChangeBorder | kBsChangeFill;
    WORD wChange = s.wChange;
    if ((wChange & kBoth) == kBoth)
        s.fEditingExisting = 0;
    if (s.fEditingExisting != 0) {
        if (TokSendIntegers(kCmdTextBorderEdit, {lKind}) != 0)
            return FALSE;
    } else {
        if (TokSendIntegers(kCmdTextBorderCreate, {s.lBorderId, s.lFillId, lKind}) != 0)
            return FALSE;
        wChange = WORD(wChange & ~kBoth);
        s.fEditingExisting = 1;
    }
    BOOL fOk = TRUE;
    if ((wChange & kBsChangeBorder) != 0 && TokSendIntegers(kCmdTextBorderStyle, {s.lBorderId}) != 0)
        fOk = FALSE;
    if ((wChange & kBsChangeFill) != 0 && TokSendIntegers(kCmdTextBorderFillStyle, {s.lFillId}) != 0)
        fOk = FALSE;
    // Ended saved even after a refused style: the edit is never left open.
    if (TokSendIntegers(kCmdTextBorderEnd, {1}) != 0)
        fOk = FALSE;
    return fOk;
}

}  // namespace

BOOL CBoxTabBasePP::OnApply()
{
    return ApplyChanges();
}

BOOL CBoxTabBasePP::ApplyChanges()
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    if (s.wChange == 0)
        return TRUE;
    BOOL fOk = TRUE;
    if (s.nBorderType == kGfxBorderTypeLines && s.nKind != kGfxBorderTargetBox)
        fOk = ApplyTextBorder(s);
    s.wChange = 0;
    return fOk;
}

// ---- Border page ----

BOOL CBoxBorderPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    ShowStyles(GetSafeHwnd(), kBbpIdStyles, kBbpIdName, kGfxRowBorderStyles, s.lBorderId, &s.iBorderIndex);
    return TRUE;
}

void CBoxBorderPP::ChooseBorderStyle(int iSelection)
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    const HWND hPage = GetSafeHwnd();
    LONG lId = 0;
    std::string strName;
    if (iSelection == s.iBorderIndex || !ListEntry(::GetDlgItem(hPage, kBbpIdStyles), iSelection, &lId, &strName))
        return;
    s.iBorderIndex = iSelection;
    s.lBorderId = lId;
    (void)::SetDlgItemTextA(hPage, kBbpIdName, strName.c_str());
    // Every detail touched before goes out again after the new style.
    s.wTouched |= kBsChangeBorder;
    s.wChange |= WORD(s.wTouched & ~kBsChangeFill) | kBsChangeBorder;
    SetModified(TRUE);
}

BOOL CBoxBorderPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hPage = GetSafeHwnd();
    if (IsListNotice(wParam, kBbpIdStyles, LBN_SELCHANGE) || IsListNotice(wParam, kBbpIdStyles, LBN_DBLCLK)) {
        ChooseBorderStyle(int(::SendDlgItemMessageA(hPage, kBbpIdStyles, LB_GETCURSEL, 0, 0)));
        if (HIWORD(wParam) == LBN_DBLCLK && GetSheet() != nullptr)
            GetSheet()->PressButton(PSBTN_OK);
        return TRUE;
    }
    if (LOWORD(wParam) == kBbpIdNoBorder && HIWORD(wParam) == BN_CLICKED) {
        // Border and fill both go: OK sends the code that ends the target's border.
        BORDERSHEETSTATE& s = g_gfxBorderSheet;
        s.iBorderIndex = s.iFillIndex = 0;
        s.lBorderId = s.lFillId = 127;
        s.wChange = s.wTouched = kBsChangeBorder | kBsChangeFill;
        if (GetSheet() != nullptr)
            GetSheet()->PressButton(PSBTN_OK);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- Fill page ----

BOOL CBoxFillPP::OnInitDialog()
{
    CDialog::OnInitDialog();
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    ShowStyles(GetSafeHwnd(), kBfpIdStyles, kBfpIdName, kGfxRowFillStyles, s.lFillId, &s.iFillIndex);
    return TRUE;
}

void CBoxFillPP::ChooseFillStyle(int iSelection)
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    const HWND hPage = GetSafeHwnd();
    LONG lId = 0;
    std::string strName;
    if (iSelection == s.iFillIndex || !ListEntry(::GetDlgItem(hPage, kBfpIdStyles), iSelection, &lId, &strName))
        return;
    s.iFillIndex = iSelection;
    s.lFillId = lId;
    (void)::SetDlgItemTextA(hPage, kBfpIdName, strName.c_str());
    s.wTouched |= kBsChangeFill;
    s.wChange |= s.wTouched;
    SetModified(TRUE);
}

BOOL CBoxFillPP::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsListNotice(wParam, kBfpIdStyles, LBN_SELCHANGE) || IsListNotice(wParam, kBfpIdStyles, LBN_DBLCLK)) {
        ChooseFillStyle(int(::SendDlgItemMessageA(GetSafeHwnd(), kBfpIdStyles, LB_GETCURSEL, 0, 0)));
        if (HIWORD(wParam) == LBN_DBLCLK && GetSheet() != nullptr)
            GetSheet()->PressButton(PSBTN_OK);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
