// passworddlg.cpp: the password dialog (template kDlgPassword) over the platform's controls.
#include "core/passworddlg.h"

#include "dialogs/21/dlgseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/dialog.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// What one run of the dialog is given and gives back.
struct PWDRUN {
    int nMode = kFilPasswordPlain;
    UINT cchMax = 0;
    int nAnswer = 0;
    std::string strPassword;   // 8-bit (UTF-8) as typed
};

std::string PwdText(HWND hDlg, int nId)
{
    char sz[512] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

// Tells the user why OK did not end the dialog and puts the focus back into the password.
void PwdRefuse(HWND hDlg, UINT uMessage)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uMessage, {}, MB_OK | MB_ICONEXCLAMATION);
    box.hWndOwner = hDlg;
    (void)DlgMsgBoxShow(&box);
    SetDlgItemTextA(hDlg, kPwdIdConfirm, "");
    (void)SetFocus(GetDlgItem(hDlg, kPwdIdPassword));
}

// The number of 16-bit units a UTF-8 text takes.
UINT PwdUnits(const std::string& str)
{
    std::vector<WCHAR16> wz(str.size() + 1, 0);
    Q6azTowzN(wz.data(), str.c_str(), UINT(wz.size()));
    UINT c = 0;
    while (wz[c] != 0)
        ++c;
    return c;
}

INT_PTR CALLBACK PwdDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pRun = reinterpret_cast<PWDRUN*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG: {
        pRun = reinterpret_cast<PWDRUN*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        const bool bKind = pRun->nMode == kFilPasswordKind;
        for (int nId : {kPwdIdEnhanced, kPwdIdStandard, kPwdIdCompatible, kPwdIdKindGroup})
            ShowWindow(GetDlgItem(hDlg, nId), bKind ? SW_SHOW : SW_HIDE);
        if (bKind)
            CheckRadioButton(hDlg, kPwdIdEnhanced, kPwdIdCompatible, kPwdIdEnhanced);
        return TRUE;
    }
    case WM_COMMAND:
        if (pRun == nullptr)
            return FALSE;
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK) {
            const std::string strPassword = PwdText(hDlg, kPwdIdPassword);
            if (strPassword.empty() || PwdUnits(strPassword) + 1 > pRun->cchMax) {
                PwdRefuse(hDlg, kPwdMsgEmpty);
                return TRUE;
            }
            if (PwdText(hDlg, kPwdIdConfirm) != strPassword) {
                PwdRefuse(hDlg, kPwdMsgMismatch);
                return TRUE;
            }
            pRun->strPassword = strPassword;
            pRun->nAnswer = 1;
            if (pRun->nMode == kFilPasswordKind) {
                if (IsDlgButtonChecked(hDlg, kPwdIdStandard) == BST_CHECKED)
                    pRun->nAnswer = kFilPasswordStandard;
                else if (IsDlgButtonChecked(hDlg, kPwdIdCompatible) == BST_CHECKED)
                    pRun->nAnswer = kFilPasswordCompatible;
                else
                    pRun->nAnswer = kFilPasswordEnhanced;
            }
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}   // namespace

int FilAskPassword(WCHAR16* pwzPassword, UINT cchMax, int nMode)
{
    if (pwzPassword == nullptr || cchMax == 0)
        return 0;
    pwzPassword[0] = 0;
    PWDRUN run;
    run.nMode = nMode == kFilPasswordKind ? kFilPasswordKind : kFilPasswordPlain;
    run.cchMax = cchMax;
    const INT_PTR nResult =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDlgPassword), GetActiveWindow(), PwdDlgProc, LPARAM(&run));
    if (nResult != IDOK || run.nAnswer == 0)
        return 0;
    Q6azTowzN(pwzPassword, run.strPassword.c_str(), cchMax);
    return run.nAnswer;
}
