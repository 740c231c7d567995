// dlgnav.cpp: a dialog's keyboard interface: the tab and group order of its controls, moving
// the focus with the default button's border, and IsDialogMessageA (Tab, arrows, Enter,
// Escape and mnemonics), each control saying through WM_GETDLGCODE which keys it keeps.
#include "platform/win/dlgobj.h"

#include <cctype>

namespace {

// A control counts when it is itself visible and enabled, whether or not the dialog is shown
// yet (WM_INITDIALOG runs before it is).
bool DlgIsUsable(HWND hCtl)
{
    return (GetWindowLongA(hCtl, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

DWORD DlgStyle(HWND hCtl)
{
    return static_cast<DWORD>(GetWindowLongA(hCtl, GWL_STYLE));
}

void DlgCollect(HWND hParent, std::vector<HWND>& out)
{
    for (HWND h = GetWindow(hParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        // A child dialog that hands Tab on (a property page) lends its controls to the order.
        if ((GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
            if (DlgIsUsable(h))
                DlgCollect(h, out);
            continue;
        }
        out.push_back(h);
    }
}

int DlgIndexOf(const std::vector<HWND>& v, HWND h)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == h)
            return static_cast<int>(i);
    return -1;
}

// Gives the default button's border to the push button that gets the focus, or back to the
// dialog's default button when the focus goes to anything else; takes it from the others.
void DlgMoveDefaultBorder(HWND hDlg, HWND hTo, UINT nCodeTo)
{
    constexpr UINT kPush = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
    HWND hTarget = nullptr;
    if ((nCodeTo & kPush) != 0) {
        hTarget = hTo;
    } else if (const DLGOBJ* rec = DlgFromHandle(hDlg); rec != nullptr && rec->nDefId != 0) {
        const HWND hDef = GetDlgItem(hDlg, rec->nDefId);
        if (hDef != nullptr && (DlgGetCode(hDef) & kPush) != 0)
            hTarget = hDef;
    }
    for (HWND h : DlgControls(hDlg)) {
        if (h != hTarget && (DlgGetCode(h) & DLGC_DEFPUSHBUTTON) != 0)
            DlgSetButtonKind(h, BS_PUSHBUTTON);
    }
    if (hTarget != nullptr && (DlgGetCode(hTarget) & DLGC_UNDEFPUSHBUTTON) != 0)
        DlgSetButtonKind(hTarget, BS_DEFPUSHBUTTON);
}

// Enter: the focused push button if it carries the default border, else the default button,
// else IDOK, as a BN_CLICKED command to the dialog.
void DlgPressDefault(HWND hDlg)
{
    const HWND hFocus = GetFocus();
    if (hFocus != nullptr && IsChild(hDlg, hFocus) && (DlgGetCode(hFocus) & DLGC_DEFPUSHBUTTON) != 0) {
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hFocus), BN_CLICKED), reinterpret_cast<LPARAM>(hFocus));
        return;
    }
    const LRESULT lDef = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
    if (HIWORD(lDef) == DC_HASDEFID) {
        const WORD nId = LOWORD(lDef);
        const HWND hDef = GetDlgItem(hDlg, nId);
        if (hDef == nullptr || IsWindowEnabled(hDef))
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hDef));
        return;
    }
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
}

// Arrows: the next control of the group. A radio button is focused and, when it checks
// itself, checked; anything else just takes the focus.
void DlgArrow(HWND hDlg, HWND hFrom, bool bPrevious)
{
    const HWND hNext = GetNextDlgGroupItem(hDlg, hFrom, bPrevious);
    if (hNext == nullptr)
        return;
    if ((DlgGetCode(hNext) & DLGC_RADIOBUTTON) == 0) {
        SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hNext), TRUE);
        return;
    }
    DlgSetFocus(hDlg, hNext);
    if (IsWindow(hNext) && (DlgStyle(hNext) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        SendMessageA(hNext, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageA(hNext, BM_CLICK, 0, 0);
}

// Whether a control's text marks ch as its mnemonic: the character after the first single
// '&' ("&&" is a literal ampersand), without regard to case.
bool DlgHasMnemonic(HWND hCtl, WPARAM ch)
{
    char sz[256];
    GetWindowTextA(hCtl, sz, sizeof sz);
    for (const char* p = sz; *p != '\0'; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        const auto c = static_cast<unsigned char>(p[1]);
        return c != 0 && ch < 0x80 && std::tolower(c) == std::tolower(static_cast<int>(ch));
    }
    return false;
}

// A mnemonic: the next control after hFrom whose text marks ch. A label hands the focus on to
// the control after it; a push button is pressed; another button is focused and pressed; any
// other control takes the focus. False when no control answers to ch.
bool DlgMnemonic(HWND hDlg, HWND hFrom, WPARAM ch)
{
    const std::vector<HWND> controls = DlgControls(hDlg);
    const int n = static_cast<int>(controls.size());
    const int iFrom = DlgIndexOf(controls, hFrom);
    for (int k = 1; k <= n; ++k) {
        const int i = ((iFrom < 0 ? -1 : iFrom) + k) % n;
        const HWND h = controls[static_cast<size_t>(i)];
        if ((GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        const UINT nCode = DlgGetCode(h);
        const bool bLabel = (nCode & DLGC_STATIC) != 0;
        if (!bLabel && !IsWindowEnabled(h))
            continue;
        if (!DlgHasMnemonic(h, ch))
            continue;
        if (bLabel) {
            for (int j = 1; j < n; ++j) {
                const HWND hNext = controls[static_cast<size_t>((i + j) % n)];
                if (DlgIsUsable(hNext) && (DlgGetCode(hNext) & DLGC_STATIC) == 0) {
                    SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hNext), TRUE);
                    break;
                }
            }
            return true;
        }
        if ((nCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageA(h, BM_CLICK, 0, 0);
            return true;
        }
        SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE);
        // A radio button that checked itself as it got the focus is not clicked again.
        if ((nCode & DLGC_BUTTON) == 0 || !IsWindow(h))
            return true;
        if ((nCode & DLGC_RADIOBUTTON) != 0 && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return true;
        SendMessageA(h, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

void DlgSetButtonKind(HWND hButton, DWORD dwKind)
{
    // BM_SETSTYLE takes the whole button style, so the other bits go along unchanged.
    const DWORD dwStyle = DlgStyle(hButton) & 0xFFFF;
    SendMessageA(hButton, BM_SETSTYLE, (dwStyle & ~BS_TYPEMASK) | dwKind, TRUE);
}

UINT DlgGetCode(HWND hCtl, const MSG* pMsg)
{
    if (hCtl == nullptr)
        return 0;
    return static_cast<UINT>(SendMessageA(hCtl, WM_GETDLGCODE, pMsg != nullptr ? pMsg->wParam : 0,
                                          reinterpret_cast<LPARAM>(pMsg)));
}

std::vector<HWND> DlgControls(HWND hDlg)
{
    std::vector<HWND> out;
    DlgCollect(hDlg, out);
    return out;
}

HWND DlgFirstFocus(HWND hDlg)
{
    return GetNextDlgTabItem(hDlg, nullptr, FALSE);
}

void DlgSetFocus(HWND hDlg, HWND hCtl)
{
    const UINT nCode = DlgGetCode(hCtl);
    if ((nCode & DLGC_HASSETSEL) != 0)
        SendMessageA(hCtl, EM_SETSEL, 0, -1);
    DlgMoveDefaultBorder(hDlg, hCtl, nCode);
    if (IsWindow(hCtl))
        SetFocus(hCtl);
}

HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const std::vector<HWND> controls = DlgControls(hDlg);
    const int n = static_cast<int>(controls.size());
    const int iFrom = hCtl == nullptr ? -1 : DlgIndexOf(controls, hCtl);
    for (int k = 1; k <= n; ++k) {
        // Without a starting control the search starts before the first (after the last).
        int i = 0;
        if (iFrom < 0)
            i = bPrevious ? n - k : k - 1;
        else
            i = ((bPrevious ? iFrom - k : iFrom + k) % n + n) % n;
        const HWND h = controls[static_cast<size_t>(i)];
        if ((DlgStyle(h) & WS_TABSTOP) != 0 && DlgIsUsable(h))
            return h;
    }
    return hCtl;
}

HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const std::vector<HWND> all = DlgControls(hDlg);
    const int iAt = hCtl == nullptr ? -1 : DlgIndexOf(all, hCtl);
    if (iAt < 0) {
        for (HWND h : all)
            if (DlgIsUsable(h))
                return h;
        return nullptr;
    }
    // The group: from the nearest WS_GROUP control at or before hCtl to the control before
    // the next WS_GROUP one, among hCtl's siblings.
    const HWND hParent = GetParent(hCtl);
    std::vector<HWND> siblings;
    for (HWND h : all)
        if (GetParent(h) == hParent)
            siblings.push_back(h);
    const int iCtl = DlgIndexOf(siblings, hCtl);
    int iFirst = iCtl;
    while (iFirst > 0 && (DlgStyle(siblings[static_cast<size_t>(iFirst)]) & WS_GROUP) == 0)
        --iFirst;
    int iLast = iCtl + 1;
    while (iLast < static_cast<int>(siblings.size()) && (DlgStyle(siblings[static_cast<size_t>(iLast)]) & WS_GROUP) == 0)
        ++iLast;
    const int cGroup = iLast - iFirst;
    for (int k = 1; k < cGroup; ++k) {
        const int iRel = ((iCtl - iFirst + (bPrevious ? -k : k)) % cGroup + cGroup) % cGroup;
        const HWND h = siblings[static_cast<size_t>(iFirst + iRel)];
        if (DlgIsUsable(h))
            return h;
    }
    return hCtl;
}

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg)
{
    if (hDlg == nullptr || lpMsg == nullptr || !IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    if (CallMsgFilterA(lpMsg, MSGF_DIALOGBOX))
        return TRUE;
    const UINT nCode = DlgGetCode(lpMsg->hwnd, lpMsg);
    if ((nCode & DLGC_WANTMESSAGE) == 0) {
        switch (lpMsg->message) {
        case WM_KEYDOWN:
            switch (lpMsg->wParam) {
            case VK_TAB:
                if ((nCode & DLGC_WANTTAB) != 0)
                    break;
                SendMessageA(hDlg, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0, 0);
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if ((nCode & DLGC_WANTARROWS) != 0)
                    break;
                DlgArrow(hDlg, lpMsg->hwnd, lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP);
                return TRUE;
            case VK_ESCAPE:
            case VK_CANCEL:
                SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
                return TRUE;
            case VK_RETURN:
            case VK_EXECUTE:
                DlgPressDefault(hDlg);
                return TRUE;
            default:
                break;
            }
            break;
        case WM_CHAR:
            // A control that takes characters keeps them; otherwise they may be mnemonics.
            if ((nCode & DLGC_WANTCHARS) != 0)
                break;
            if (lpMsg->wParam == '\t' && (nCode & DLGC_WANTTAB) != 0)
                break;
            if (DlgMnemonic(hDlg, lpMsg->hwnd, lpMsg->wParam))
                return TRUE;
            break;
        case WM_SYSCHAR:
            if (DlgMnemonic(hDlg, lpMsg->hwnd, lpMsg->wParam))
                return TRUE;
            break;
        default:
            break;
        }
    }
    TranslateMessage(lpMsg);
    DispatchMessageA(lpMsg);
    return TRUE;
}
