// formulabar.cpp: the table formula bar's window (see formulabar.h).
#include "frame/featbar/formulabar.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/featbar.h"
#include "format/fonts/quickfont.h"
#include "platform/afx/winapp.h"
#include "platform/win/winuser.h"
#include "tables/calc/numio.h"
#include "tables/ui/formulabar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The edit's procedure before the bar's, and the window it belongs to.
struct FBWINDOW {
    HWND hEdit = nullptr;
    WNDPROC pfnEditProc = nullptr;
    bool fFilling = false;     // the bar writes the edit: its change notices are its own
};
FBWINDOW g_fbWnd;

// The edit holds UTF-8 and counts bytes; the controller holds 16-bit characters (FntUtf8
// writes them as UTF-8).
// The characters of UTF-8 text, and the character index of each byte offset (one more entry
// for the end).
std::u16string FbWide(const std::string& s, std::vector<size_t>* pIndexOfByte = nullptr)
{
    std::u16string out;
    if (pIndexOfByte != nullptr)
        pIndexOfByte->assign(s.size() + 1, 0);
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x06 ? 2 : (b >> 4) == 0x0E ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        char32_t ch = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n && i + k < s.size(); ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (pIndexOfByte != nullptr)
            for (size_t k = 0; k < n && i + k < s.size(); ++k)
                (*pIndexOfByte)[i + k] = out.size();
        out += ch > 0xFFFF ? u'?' : char16_t(ch);
        i += n;
    }
    if (pIndexOfByte != nullptr)
        pIndexOfByte->back() = out.size();
    return out;
}

size_t FbByteOffset(const std::u16string& s, size_t iChar)
{
    return FntUtf8(s.substr(0, std::min(iChar, s.size()))).size();
}

HWND FbArea()
{
    return FrmCurrentFeatureBarId() == kFrmBarFormula ? FrmCurrentBarArea() : nullptr;
}

// The edit's text and selection into the controller.
void FbReadEdit(HWND hEdit)
{
    const int cb = GetWindowTextLengthA(hEdit);
    std::string text(size_t(cb > 0 ? cb : 0) + 1, '\0');
    (void)GetWindowTextA(hEdit, text.data(), cb + 1);
    text.resize(size_t(cb > 0 ? cb : 0));
    DWORD dwStart = 0, dwEnd = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    std::vector<size_t> index;
    const std::u16string wide = FbWide(text, &index);
    TblFormulaTextChanged(wide, index[std::min<size_t>(dwStart, text.size())], index[std::min<size_t>(dwEnd, text.size())]);
}

void FbShowControl(HWND hBar, int nId, bool fShow)
{
    if (const HWND h = GetDlgItem(hBar, nId); h != nullptr)
        ShowWindow(h, fShow ? SW_SHOW : SW_HIDE);
}

void FbEnableControl(HWND hBar, int nId, bool fEnable)
{
    if (const HWND h = GetDlgItem(hBar, nId); h != nullptr)
        EnableWindow(h, fEnable ? TRUE : FALSE);
}

void FbShowIn(HWND hBar, int nHow)
{
    const TBLFORMULABAR& b = g_tblFormulaBar;
    g_fbWnd.fFilling = true;
    const std::string strName = FntUtf8(b.strCellName);
    (void)SetDlgItemTextA(hBar, kFbCtlCellName, strName.c_str());
    if (const HWND hEdit = GetDlgItem(hBar, kFbCtlEdit); hEdit != nullptr && nHow != 1) {
        const std::string strText = FntUtf8(b.strEdit);
        const int cb = GetWindowTextLengthA(hEdit);
        std::string strNow(size_t(cb > 0 ? cb : 0) + 1, '\0');
        (void)GetWindowTextA(hEdit, strNow.data(), cb + 1);
        strNow.resize(size_t(cb > 0 ? cb : 0));
        if (strNow != strText)
            (void)SetWindowTextA(hEdit, strText.c_str());
        SendMessageA(hEdit, EM_SETSEL, FbByteOffset(b.strEdit, b.iSelStart), LPARAM(FbByteOffset(b.strEdit, b.iSelEnd)));
    }
    g_fbWnd.fFilling = false;
    FbShowControl(hBar, kFbCtlPointIndicator, b.fPointIndicator);
    FbShowControl(hBar, kFbCtlCalcIndicator, b.fCalcIndicator && !b.fPointIndicator);
    FbEnableControl(hBar, kFbCtlIndicators, b.fIndicators);
    FbEnableControl(hBar, kFbCtlDataFill, b.fDataFill);
    FbEnableControl(hBar, kFbCtlCopyFormula, b.fCopyFormula);
    FbEnableControl(hBar, kFbCtlSum, b.fSum);
}

// The edit's keys: an operator typed after a pointed reference keeps the reference; Escape
// takes the cell's content back.
LRESULT CALLBACK FbEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnPrevious = g_fbWnd.pfnEditProc;
    if (uMsg == WM_CHAR && wParam >= 0x20 && wParam < 0x10000) {
        FbReadEdit(hWnd);
        if (TblFormulaTypedChar(char16_t(wParam), char16_t(g_calcSep.wDocDecimal)) != FALSE) {
            const TBLFORMULABAR& b = g_tblFormulaBar;
            const size_t iAt = FbByteOffset(b.strEdit, b.iSelEnd);
            CallWindowProcA(pfnPrevious, hWnd, EM_SETSEL, iAt, LPARAM(iAt));
        }
    } else if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        // As the Undo button does, the focus staying in the edit.
        TblFormulaBarRefreshShown();
        return 0;
    }
    return pfnPrevious != nullptr ? CallWindowProcA(pfnPrevious, hWnd, uMsg, wParam, lParam) : 0;
}

void FbSubclassEdit(HWND hBar)
{
    const HWND hEdit = GetDlgItem(hBar, kFbCtlEdit);
    g_fbWnd.hEdit = hEdit;
    g_fbWnd.pfnEditProc = nullptr;
    if (hEdit == nullptr)
        return;
    SendMessageA(hEdit, EM_LIMITTEXT, kFbEditMax, 0);
    g_fbWnd.pfnEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FbEditProc)));
}

void FbUnsubclassEdit()
{
    if (g_fbWnd.hEdit != nullptr && g_fbWnd.pfnEditProc != nullptr && IsWindow(g_fbWnd.hEdit))
        SetWindowLongPtrA(g_fbWnd.hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_fbWnd.pfnEditProc));
    g_fbWnd = FBWINDOW{};
}

// The edit lost the focus: point mode stays while the focus is in the document window (cells
// are being pointed at) or on the bar.
void FbEditFocusLost(HWND hBar)
{
    const HWND hFocus = GetFocus();
    const HWND hFrame = GetParent(hBar);
    const bool fStays = hFocus != nullptr && (hFocus == hBar || IsChild(hBar, hFocus) ||
                                              (hFrame != nullptr && (hFocus == hFrame || IsChild(hFrame, hFocus))));
    if (!fStays)
        TblFormulaFocusLeft();
}

void FbClose()
{
    TblFormulaBarClosing();
    (void)FrmCloseFeatureBar(kFrmBarFormula);
}

INT_PTR FbCommand(HWND hBar, int nId, UINT uCode)
{
    if (nId == kFbCtlEdit) {
        if (uCode == EN_CHANGE && !g_fbWnd.fFilling) {
            FbReadEdit(GetDlgItem(hBar, kFbCtlEdit));
        } else if (uCode == EN_SETFOCUS) {
            if (TblFormulaEditFocus() == FALSE)
                SetFocus(GetParent(hBar));
            FbShowIn(hBar, 1);
        } else if (uCode == EN_KILLFOCUS) {
            FbEditFocusLost(hBar);
        } else if (uCode == BN_CLICKED) {
            // Enter in the edit.
            (void)TblFormulaAccept();
        }
        return kFrmBarKeepFocus;
    }
    if (uCode != BN_CLICKED)
        return 0;
    switch (nId) {
    case IDOK:
    case kFbCtlAccept:
        (void)TblFormulaAccept();
        return 0;
    case IDCANCEL:
    case kFrmBarCloseButton:
        FbClose();
        return 0;
    case kFbCtlUndo:
        TblFormulaBarRefreshShown();
        return 0;
    case kFbCtlSum:
        (void)TokSendIntegers(kCmdTableQuickSum, {});
        return 0;
    case kFbCtlIndicators:
        (void)TokSendIntegers(kCmdTableRowColIndicators, {});
        return 0;
    case kFbCtlDataFill:
        (void)TokSendIntegers(kCmdTableDataFill, {});
        return 0;
    case kFbCtlCopyFormula:
        (void)TokSendIntegers(kCmdTableMoveCopyDlg, {});
        return 0;
    case kFbCtlCalculate:
        (void)TokSendIntegers(kCmdTableCalculateAll, {});
        TblFormulaBarRefreshShown();
        return 0;
    default:
        return 0;
    }
}

}  // namespace

INT_PTR FrmFormulaBarProc(HWND hBar, UINT uMsg, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (uMsg) {
    case WM_INITDIALOG:
    case kFrmBarMsgReshow:
        FbSubclassEdit(hBar);
        TblFormulaBarRefreshShown();
        return 0;
    case kFrmBarMsgHide:
        // Another bar takes the area: pointing ends, the insertion point stays where it is.
        FbUnsubclassEdit();
        TblFormulaBarClosing(true);
        return 0;
    case WM_DESTROY:
        // The window closes with its bar: point mode ends with it.
        FbUnsubclassEdit();
        TblFormulaBarClosing(true);
        return 0;
    case WM_COMMAND:
        return FbCommand(hBar, LOWORD(wParam), HIWORD(wParam));
    default:
        return 0;
    }
}

void FrmShowFormulaBar(int nHow)
{
    if (const HWND hBar = FbArea(); hBar != nullptr)
        FbShowIn(hBar, nHow);
}

int TableFormulaCBar(CQMToken* /*pToken*/)
{
    if (FrmFindFeatureBar(kFrmBarFormula) != nullptr) {
        FbClose();
        return 0;
    }
    // A missing or damaged template is reported by the show (error 5).
    return FrmShowFeatureBar(AfxGetResourceHandle(), kFrmBarFormula, FrmFormulaBarProc, 0) != 0 ? 0 : kTokFailed;
}
