// combobox.cpp: the "COMBOBOX" class: an edit field (or, for CBS_DROPDOWNLIST, a drawn
// field) joined to a list box that is always shown (CBS_SIMPLE) or drops down as a pop-up
// window owned by the combo box's top-level window. CB_* messages go on to the list's LB_*
// messages; the parent hears CBN_* notifications.
#include "platform/win/controls/internal.h"

#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

constexpr int kEditId = 1001;      // the edit field's id, as callers of GetDlgItem expect
constexpr int kListId = 1000;
constexpr int kFieldPad = 3;       // the sunken edge around the field and its inner margin

struct COMBOSTATE {
    HWND hEdit = nullptr;          // CBS_SIMPLE and CBS_DROPDOWN
    HWND hList = nullptr;
    WNDPROC pfnEditProc = nullptr; // the edit's own procedure, under our subclass
    HFONT hFont = nullptr;
    int cyField = 0;               // height of the field (the window, when not simple)
    int cyDrop = 0;                // height the list may take when it drops
    int cxDrop = 0;                // CB_SETDROPPEDWIDTH, 0 for the combo's width
    bool bDropped = false;
    bool bFocus = false;           // the combo (or its edit) has the focus
    bool bExtendedUI = false;
    int iNotified = -1;            // the selection the parent last heard of
    bool bSettingText = false;     // the combo itself is changing the edit's text
};

// Sets the edit field's text without CBN_EDITCHANGE: that tells of the user's typing only.
void CbSetEditText(COMBOSTATE& st, const char* psz)
{
    st.bSettingText = true;
    SetWindowTextA(st.hEdit, psz);
    st.bSettingText = false;
}

DWORD CbType(DWORD dwStyle)
{
    return dwStyle & 0x3;
}

bool CbDrops(DWORD dwStyle)
{
    return CbType(dwStyle) != CBS_SIMPLE;
}

COMBOSTATE* CbState(HWND hWnd)
{
    return CtlState<COMBOSTATE>(hWnd);
}

// The arrow button of a drop-down combo, in client coordinates.
RECT CbButtonRect(HWND hWnd, const COMBOSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{rc.right - cx - 2, 2, rc.right - 2, st.cyField - 2};
}

RECT CbFieldRect(HWND hWnd, const COMBOSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    RECT r{rc.left + kFieldPad, kFieldPad, rc.right - kFieldPad, st.cyField - kFieldPad};
    if (CbDrops(CtlStyle(hWnd)))
        r.right = CbButtonRect(hWnd, st).left - 1;
    return r;
}

std::string CbItemText(const COMBOSTATE& st, int i)
{
    const LRESULT cch = SendMessageA(st.hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (cch == LB_ERR || cch < 0)
        return "";
    std::string s(static_cast<size_t>(cch) + 1, '\0');
    SendMessageA(st.hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(cch));
    return s;
}

int CbCurSel(const COMBOSTATE& st)
{
    const LRESULT i = SendMessageA(st.hList, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

// Shows the list's selection in the field: the edit's text, selected, or a repaint.
void CbShowSelection(HWND hWnd, COMBOSTATE& st)
{
    const int i = CbCurSel(st);
    if (st.hEdit != nullptr) {
        const std::string s = i >= 0 ? CbItemText(st, i) : "";
        CbSetEditText(st, s.c_str());
        if (st.bFocus)
            SendMessageA(st.hEdit, EM_SETSEL, 0, -1);
        return;
    }
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void CbNotify(HWND hWnd, UINT uCode)
{
    CtlNotifyParent(hWnd, uCode);
}

// Opens the list below the field, CBN_DROPDOWN first so the parent can fill it.
void CbDropDown(HWND hWnd, COMBOSTATE& st)
{
    if (st.bDropped || !CbDrops(CtlStyle(hWnd)))
        return;
    CbNotify(hWnd, CBN_DROPDOWN);
    if (!IsWindow(hWnd))
        return;
    st.bDropped = true;
    st.iNotified = CbCurSel(st);
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    // The list measures its rows for the combo (an owner-drawn combo's owner answers) before
    // its height is worked out from them.
    CtlListSetCombo(st.hList, hWnd);
    const int nItem = static_cast<int>(SendMessageA(st.hList, LB_GETITEMHEIGHT, 0, 0));
    const int nCount = std::max(1, static_cast<int>(SendMessageA(st.hList, LB_GETCOUNT, 0, 0)));
    // The list is as tall as the room the combo was made with, but no taller than its items.
    const int cyItems = nCount * nItem + 2;
    const int cy = std::max(nItem + 2, std::min(st.cyDrop, cyItems));
    const int cx = std::max<int>(rcWin.right - rcWin.left, st.cxDrop);
    // Under the field, or above it when the screen has no room below.
    int y = rcWin.bottom;
    if (y + cy > GetSystemMetrics(SM_CYSCREEN) && rcWin.top - cy >= 0)
        y = rcWin.top - cy;
    SetWindowPos(st.hList, HWND_TOP, rcWin.left, y, cx, cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Scrolled to the selection once the list has its height.
    SendMessageA(st.hList, LB_SETCARETINDEX, static_cast<WPARAM>(std::max(0, st.iNotified)), 0);
    SetCapture(st.hList);
    InvalidateRect(hWnd, nullptr, FALSE);
}

// Closes the list. A pick keeps what the list shows and tells the parent (CBN_SELENDOK,
// CBN_CLOSEUP, then CBN_SELCHANGE when the selection differs from what it knew); a cancel
// puts the old selection back (CBN_SELENDCANCEL, CBN_CLOSEUP).
void CbCloseUp(HWND hWnd, COMBOSTATE& st, bool bPick)
{
    if (!st.bDropped)
        return;
    st.bDropped = false;
    if (GetCapture() == st.hList)
        ReleaseCapture();
    ShowWindow(st.hList, SW_HIDE);
    InvalidateRect(hWnd, nullptr, FALSE);
    const int iNow = CbCurSel(st);
    if (!bPick && iNow != st.iNotified)
        SendMessageA(st.hList, LB_SETCURSEL, static_cast<WPARAM>(st.iNotified), 0);
    CbNotify(hWnd, bPick ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!IsWindow(hWnd))
        return;
    CbNotify(hWnd, CBN_CLOSEUP);
    if (!IsWindow(hWnd) || !bPick)
        return;
    COMBOSTATE* p = CbState(hWnd);
    if (p == nullptr || CbCurSel(*p) == p->iNotified)
        return;
    p->iNotified = CbCurSel(*p);
    CbShowSelection(hWnd, *p);
    CbNotify(hWnd, CBN_SELCHANGE);
}

// The selection moved by a key: shown at once and told with CBN_SELCHANGE.
void CbKeySelect(HWND hWnd, COMBOSTATE& st, int i)
{
    const int n = static_cast<int>(SendMessageA(st.hList, LB_GETCOUNT, 0, 0));
    if (n == 0)
        return;
    i = std::clamp(i, 0, n - 1);
    if (i == CbCurSel(st))
        return;
    SendMessageA(st.hList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    st.iNotified = i;
    CbShowSelection(hWnd, st);
    if (CbType(CtlStyle(hWnd)) == CBS_SIMPLE)
        CbNotify(hWnd, CBN_SELENDOK);
    if (IsWindow(hWnd))
        CbNotify(hWnd, CBN_SELCHANGE);
}

// Keys of the combo and of its edit field; answers whether the key was the combo's.
bool CbKeyDown(HWND hWnd, COMBOSTATE& st, WPARAM vk, bool bAlt)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const int iCur = CbCurSel(st);
    const int nPage = std::max(1, st.cyDrop / std::max(1, static_cast<int>(SendMessageA(st.hList, LB_GETITEMHEIGHT, 0, 0))) - 1);
    switch (vk) {
    case VK_F4:
        if (!CbDrops(dwStyle))
            return false;
        if (st.bDropped)
            CbCloseUp(hWnd, st, true);
        else
            CbDropDown(hWnd, st);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (bAlt && CbDrops(dwStyle)) {
            if (st.bDropped)
                CbCloseUp(hWnd, st, true);
            else
                CbDropDown(hWnd, st);
            return true;
        }
        if (st.bExtendedUI && vk == VK_DOWN && !st.bDropped && CbDrops(dwStyle)) {
            CbDropDown(hWnd, st);
            return true;
        }
        CbKeySelect(hWnd, st, iCur < 0 ? 0 : iCur + (vk == VK_UP ? -1 : 1));
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        CbKeySelect(hWnd, st, iCur < 0 ? 0 : iCur + (vk == VK_PRIOR ? -nPage : nPage));
        return true;
    case VK_HOME:
    case VK_END:
        // In an edit field Home and End move the caret; in a list field they pick.
        if (st.hEdit != nullptr)
            return false;
        CbKeySelect(hWnd, st, vk == VK_HOME ? 0 : static_cast<int>(SendMessageA(st.hList, LB_GETCOUNT, 0, 0)) - 1);
        return true;
    case VK_RETURN:
        if (!st.bDropped)
            return false;
        CbCloseUp(hWnd, st, true);
        return true;
    case VK_ESCAPE:
        if (!st.bDropped)
            return false;
        CbCloseUp(hWnd, st, false);
        return true;
    default:
        return false;
    }
}

// Whether the focus window is the combo or one of its parts.
bool CbOwnsFocus(HWND hWnd, const COMBOSTATE& st, HWND hFocus)
{
    return hFocus != nullptr && (hFocus == hWnd || hFocus == st.hEdit || hFocus == st.hList);
}

void CbFocus(HWND hWnd, COMBOSTATE& st, bool bGain, HWND hOther)
{
    if (bGain) {
        if (st.bFocus)
            return;
        st.bFocus = true;
        if (st.hEdit != nullptr)
            SendMessageA(st.hEdit, EM_SETSEL, 0, -1);
        InvalidateRect(hWnd, nullptr, FALSE);
        CbNotify(hWnd, CBN_SETFOCUS);
        return;
    }
    if (!st.bFocus || CbOwnsFocus(hWnd, st, hOther))
        return;
    st.bFocus = false;
    if (st.bDropped)
        CbCloseUp(hWnd, st, false);
    if (!IsWindow(hWnd))
        return;
    COMBOSTATE* p = CbState(hWnd);
    if (p != nullptr && p->hEdit != nullptr)
        SendMessageA(p->hEdit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    InvalidateRect(hWnd, nullptr, FALSE);
    CbNotify(hWnd, CBN_KILLFOCUS);
}

// The combo's own procedure over its edit field: list keys go to the combo, and focus
// changes tell the combo.
LRESULT CALLBACK CbEditSubclassProc(HWND hEdit, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hCombo = GetParent(hEdit);
    COMBOSTATE* pSt = CbState(hCombo);
    if (pSt == nullptr || pSt->pfnEditProc == nullptr)
        return DefWindowProcA(hEdit, uMsg, wParam, lParam);
    const WNDPROC pfnEdit = pSt->pfnEditProc;
    switch (uMsg) {
    case WM_KEYDOWN:
        if (CbKeyDown(hCombo, *pSt, wParam, false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_DOWN || wParam == VK_UP) && CbKeyDown(hCombo, *pSt, wParam, true))
            return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT lr = CallWindowProcA(pfnEdit, hEdit, uMsg, wParam, lParam);
        // While the list is open, Enter and Escape belong to the combo, not the dialog.
        if (pSt->bDropped)
            lr |= DLGC_WANTALLKEYS;
        return lr;
    }
    case WM_LBUTTONDOWN: {
        // A click that brings the focus into the field selects its text, as the focus from the
        // keyboard does, so that what is typed replaces it: the field placed its caret at the
        // click after the focus had selected it. A click in a field with the focus places it.
        const bool bHadFocus = GetFocus() == hEdit;
        const LRESULT lr = CallWindowProcA(pfnEdit, hEdit, uMsg, wParam, lParam);
        if (!bHadFocus && IsWindow(hEdit) && GetFocus() == hEdit)
            SendMessageA(hEdit, EM_SETSEL, 0, -1);
        return lr;
    }
    case WM_SETFOCUS: {
        const LRESULT lr = CallWindowProcA(pfnEdit, hEdit, uMsg, wParam, lParam);
        if (IsWindow(hCombo) && (pSt = CbState(hCombo)) != nullptr)
            CbFocus(hCombo, *pSt, true, reinterpret_cast<HWND>(wParam));
        return lr;
    }
    case WM_KILLFOCUS: {
        const LRESULT lr = CallWindowProcA(pfnEdit, hEdit, uMsg, wParam, lParam);
        if (IsWindow(hCombo) && (pSt = CbState(hCombo)) != nullptr)
            CbFocus(hCombo, *pSt, false, reinterpret_cast<HWND>(wParam));
        return lr;
    }
    default:
        break;
    }
    return CallWindowProcA(pfnEdit, hEdit, uMsg, wParam, lParam);
}

void CbLayout(HWND hWnd, COMBOSTATE& st)
{
    const RECT rcField = CbFieldRect(hWnd, st);
    if (st.hEdit != nullptr)
        SetWindowPos(st.hEdit, nullptr, rcField.left, rcField.top, rcField.right - rcField.left,
                     rcField.bottom - rcField.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (CbType(CtlStyle(hWnd)) == CBS_SIMPLE) {
        RECT rc{};
        GetClientRect(hWnd, &rc);
        SetWindowPos(st.hList, nullptr, 0, st.cyField, rc.right, std::max(0, static_cast<int>(rc.bottom) - st.cyField),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT CbCreate(HWND hWnd, COMBOSTATE& st, const CREATESTRUCTA& cs)
{
    const DWORD dwStyle = static_cast<DWORD>(cs.style);
    st.cyField = CtlLineHeight(st.hFont) + 2 * kFieldPad + 2;
    st.cyDrop = std::max(cs.cy - st.cyField, CtlLineHeight(st.hFont) + 2);
    DWORD dwList = (dwStyle & WS_VSCROLL) | LBS_NOTIFY | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT;
    if ((dwStyle & CBS_SORT) != 0)
        dwList |= LBS_SORT;
    if ((dwStyle & CBS_OWNERDRAWFIXED) != 0)
        dwList |= LBS_OWNERDRAWFIXED;
    if ((dwStyle & CBS_HASSTRINGS) != 0)
        dwList |= LBS_HASSTRINGS;
    HINSTANCE hInst = cs.hInstance;
    if (CbDrops(dwStyle)) {
        // A pop-up owned by the top-level window, so it may reach past the dialog's edge.
        HWND hTop = GetAncestor(hWnd, GA_ROOT);
        st.hList = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "LISTBOX", "", WS_POPUP | WS_BORDER | dwList, 0, 0,
                                   cs.cx, st.cyDrop, hTop, nullptr, hInst, hWnd);
    } else {
        st.hList = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | dwList, 0, st.cyField, cs.cx,
                                   std::max(0, cs.cy - st.cyField), hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), hInst, hWnd);
    }
    if (st.hList == nullptr)
        return -1;
    CtlListSetCombo(st.hList, hWnd);
    if (CbType(dwStyle) != CBS_DROPDOWNLIST) {
        DWORD dwEdit = WS_CHILD | WS_VISIBLE;
        if ((dwStyle & CBS_AUTOHSCROLL) != 0)
            dwEdit |= ES_AUTOHSCROLL;
        if ((dwStyle & CBS_UPPERCASE) != 0)
            dwEdit |= ES_UPPERCASE;
        if ((dwStyle & CBS_LOWERCASE) != 0)
            dwEdit |= ES_LOWERCASE;
        if ((dwStyle & WS_DISABLED) != 0)
            dwEdit |= WS_DISABLED;
        st.hEdit = CreateWindowExA(0, "EDIT", "", dwEdit, 0, 0, 10, 10, hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), hInst, nullptr);
        if (st.hEdit == nullptr)
            return -1;
        st.pfnEditProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(st.hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CbEditSubclassProc)));
    }
    // A drop-down combo is as tall as its field; the height it was made with is the list's.
    if (CbDrops(dwStyle))
        SetWindowPos(hWnd, nullptr, 0, 0, cs.cx, st.cyField, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CbLayout(hWnd, st);
    return 0;
}

void CbDrawArrow(HDC hdc, const RECT& rc, bool bPressed, bool bEnabled)
{
    RECT r = rc;
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &r, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int cx = (rc.left + rc.right) / 2 + (bPressed ? 1 : 0);
    const int cy = (rc.top + rc.bottom) / 2 + (bPressed ? 1 : 0);
    const POINT pts[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, pts, 3);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
}

void CbPaint(HWND hWnd, HDC hdc, COMBOSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    RECT rcFrame{0, 0, rc.right, st.cyField};
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, st.hEdit != nullptr ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    const COLORREF crText = bEnabled ? GetTextColor(hdc) : CtlGrayText();
    FillRect(hdc, &rcFrame, hbr);
    DrawEdge(hdc, &rcFrame, EDGE_SUNKEN, BF_RECT);
    if (CbDrops(dwStyle))
        CbDrawArrow(hdc, CbButtonRect(hWnd, st), st.bDropped, bEnabled);
    if (st.hEdit != nullptr)
        return;
    // The list field shows the selected item, highlighted while it has the focus.
    RECT rcField = CbFieldRect(hWnd, st);
    const int i = CbCurSel(st);
    const bool bHighlight = st.bFocus && !st.bDropped;
    if ((dwStyle & CBS_OWNERDRAWFIXED) != 0) {
        UINT uState = ODS_COMBOBOXEDIT;
        if (bHighlight)
            uState |= ODS_SELECTED | ODS_FOCUS;
        if (!bEnabled)
            uState |= ODS_DISABLED;
        const LRESULT data = i >= 0 ? SendMessageA(st.hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) : 0;
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hWnd)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                           uState, hWnd, hdc, rcField, static_cast<ULONG_PTR>(data)};
        SendMessageA(GetParent(hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (bHighlight)
        FillRect(hdc, &rcField, GetSysColorBrush(COLOR_HIGHLIGHT));
    const std::string s = i >= 0 ? CbItemText(st, i) : "";
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, bHighlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : crText);
    RECT rcText = rcField;
    rcText.left += 1;
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, hOld);
    if (bHighlight)
        DrawFocusRect(hdc, &rcField);
}

// Messages that go on to the list unchanged apart from their numbers.
UINT CbListMessage(UINT uMsg)
{
    switch (uMsg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    case CB_INITSTORAGE: return LB_INITSTORAGE;
    default: return 0;
    }
}

LRESULT CbGetText(HWND hWnd, COMBOSTATE& st, WPARAM cchMax, LPARAM lParam)
{
    if (st.hEdit != nullptr)
        return SendMessageA(st.hEdit, WM_GETTEXT, cchMax, lParam);
    auto* psz = reinterpret_cast<char*>(lParam);
    if (psz == nullptr || cchMax == 0)
        return 0;
    const int i = CbCurSel(st);
    const std::string s = i >= 0 ? CbItemText(st, i) : "";
    const size_t cb = std::min<size_t>(s.size(), cchMax - 1);
    s.copy(psz, cb);
    psz[cb] = '\0';
    return static_cast<LRESULT>(cb);
}

LRESULT CbMessage(HWND hWnd, COMBOSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    if (const UINT uList = CbListMessage(uMsg); uList != 0)
        return SendMessageA(st.hList, uList, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        return CbCreate(hWnd, st, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        if (st.hList != nullptr && (CtlStyle(st.hList) & WS_POPUP) != 0) {
            HWND hList = st.hList;
            st.hList = nullptr;
            DestroyWindow(hList);
        }
        return 0;
    case WM_NCCALCSIZE:
        // WS_VSCROLL and WS_HSCROLL are the list's: the combo itself has no frame or bars,
        // so its client area is its whole window.
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            CbPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        CbPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        if (st.hList != nullptr)
            CbLayout(hWnd, st);
        return 0;
    case WM_SETFONT:
        st.hFont = reinterpret_cast<HFONT>(wParam);
        if (st.hEdit != nullptr)
            SendMessageA(st.hEdit, WM_SETFONT, wParam, lParam);
        SendMessageA(st.hList, WM_SETFONT, wParam, lParam);
        st.cyField = CtlLineHeight(st.hFont) + 2 * kFieldPad + 2;
        if (CbDrops(dwStyle)) {
            RECT rc{};
            GetWindowRect(hWnd, &rc);
            SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, st.cyField, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        CbLayout(hWnd, st);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.hFont);
    case WM_ENABLE:
        if (st.hEdit != nullptr)
            EnableWindow(st.hEdit, wParam != 0);
        EnableWindow(st.hList, wParam != 0);
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        if (st.hEdit != nullptr) {
            CbSetEditText(st, reinterpret_cast<LPCSTR>(lParam));
            return TRUE;
        }
        // A list field shows only items: the text picks the item that has it.
        const LRESULT i = SendMessageA(st.hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (i == LB_ERR)
            return CB_ERR;
        SendMessageA(st.hList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        st.iNotified = static_cast<int>(i);
        InvalidateRect(hWnd, nullptr, FALSE);
        return TRUE;
    }
    case WM_GETTEXT:
        return CbGetText(hWnd, st, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        if (st.hEdit != nullptr)
            return SendMessageA(st.hEdit, WM_GETTEXTLENGTH, 0, 0);
        const int i = CbCurSel(st);
        return i >= 0 ? SendMessageA(st.hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) : 0;
    }
    case WM_GETDLGCODE: {
        LRESULT lr = DLGC_WANTCHARS | DLGC_WANTARROWS;
        if (st.bDropped)
            lr |= DLGC_WANTALLKEYS;
        return lr;
    }
    case WM_SETFOCUS:
        if (st.hEdit != nullptr) {
            SetFocus(st.hEdit);
            return 0;
        }
        CbFocus(hWnd, st, true, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        CbFocus(hWnd, st, false, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KEYDOWN:
        CbKeyDown(hWnd, st, wParam, false);
        return 0;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_DOWN || wParam == VK_UP) && CbKeyDown(hWnd, st, wParam, true))
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_CHAR: {
        // Typing in a list field picks the next item that starts with the character.
        if (st.hEdit != nullptr || wParam < 0x20)
            return 0;
        std::string s;
        CtlAppendChar(s, static_cast<UINT>(wParam));
        const LRESULT i = SendMessageA(st.hList, LB_FINDSTRING, static_cast<WPARAM>(CbCurSel(st)),
                                       reinterpret_cast<LPARAM>(s.c_str()));
        if (i != LB_ERR)
            CbKeySelect(hWnd, st, static_cast<int>(i));
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        HWND hFocusTarget = st.hEdit != nullptr ? st.hEdit : hWnd;
        if (GetFocus() != hFocusTarget) {
            SetFocus(hFocusTarget);
            if (!IsWindow(hWnd))
                return 0;
        }
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT rcButton = CbButtonRect(hWnd, st);
        const bool bOnButton = PtInRect(&rcButton, pt) != FALSE;
        if (!CbDrops(dwStyle) || (st.hEdit != nullptr && !bOnButton))
            return 0;
        if (st.bDropped)
            CbCloseUp(hWnd, st, true);
        else
            CbDropDown(hWnd, st);
        return 0;
    }
    case WM_COMMAND: {
        // The edit field's notifications become the combo's.
        if (reinterpret_cast<HWND>(lParam) != st.hEdit || st.hEdit == nullptr || st.bSettingText)
            return 0;
        switch (HIWORD(wParam)) {
        case EN_CHANGE: {
            // While the list shows, it follows the typed text to the first item it starts.
            if (st.bDropped || !CbDrops(dwStyle)) {
                const int cch = GetWindowTextLengthA(st.hEdit);
                std::string s(static_cast<size_t>(cch) + 1, '\0');
                GetWindowTextA(st.hEdit, s.data(), cch + 1);
                s.resize(static_cast<size_t>(cch));
                const LRESULT i = s.empty() ? LB_ERR
                                            : SendMessageA(st.hList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                           reinterpret_cast<LPARAM>(s.c_str()));
                SendMessageA(st.hList, LB_SETCURSEL, i == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(i), 0);
                if (i != LB_ERR)
                    SendMessageA(st.hList, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
            }
            CbNotify(hWnd, CBN_EDITCHANGE);
            return 0;
        }
        case EN_UPDATE:
            CbNotify(hWnd, CBN_EDITUPDATE);
            return 0;
        case EN_MAXTEXT:
            return 0;
        default:
            return 0;
        }
    }
    case WM_MOUSEWHEEL:
        if (!st.bDropped && st.bFocus)
            CbKeySelect(hWnd, st, std::max(0, CbCurSel(st)) - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    case CB_SETCURSEL: {
        const LRESULT lr = SendMessageA(st.hList, LB_SETCURSEL, wParam, 0);
        st.iNotified = CbCurSel(st);
        CbShowSelection(hWnd, st);
        return lr;
    }
    case CB_SELECTSTRING: {
        const LRESULT i = SendMessageA(st.hList, LB_SELECTSTRING, wParam, lParam);
        if (i == LB_ERR)
            return CB_ERR;
        st.iNotified = static_cast<int>(i);
        CbShowSelection(hWnd, st);
        return i;
    }
    case CB_DELETESTRING: {
        const LRESULT lr = SendMessageA(st.hList, LB_DELETESTRING, wParam, lParam);
        if (st.hEdit == nullptr)
            InvalidateRect(hWnd, nullptr, FALSE);
        return lr;
    }
    case CB_RESETCONTENT:
        SendMessageA(st.hList, LB_RESETCONTENT, 0, 0);
        st.iNotified = -1;
        if (st.hEdit != nullptr)
            CbSetEditText(st, "");
        InvalidateRect(hWnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            CbDropDown(hWnd, st);
        else
            CbCloseUp(hWnd, st, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return st.bDropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        if (lParam == 0)
            return CB_ERR;
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        rc.bottom = rc.top + st.cyField + st.cyDrop;
        rc.right = std::max<LONG>(rc.right, rc.left + st.cxDrop);
        *reinterpret_cast<RECT*>(lParam) = rc;
        return TRUE;
    }
    case CB_SETEDITSEL:
        if (st.hEdit == nullptr)
            return CB_ERR;
        SendMessageA(st.hEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                     static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_GETEDITSEL:
        if (st.hEdit == nullptr)
            return CB_ERR;
        return SendMessageA(st.hEdit, EM_GETSEL, wParam, lParam);
    case CB_LIMITTEXT:
        if (st.hEdit == nullptr)
            return CB_ERR;
        SendMessageA(st.hEdit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1)
            return st.cyField - 2 * kFieldPad;
        return SendMessageA(st.hList, LB_GETITEMHEIGHT, 0, 0);
    case CB_SETITEMHEIGHT:
        if (static_cast<int>(wParam) == -1) {
            const int cy = LOWORD(lParam);
            if (cy <= 0 || cy > 255)
                return CB_ERR;
            st.cyField = cy + 2 * kFieldPad;
            if (CbDrops(dwStyle)) {
                RECT rc{};
                GetWindowRect(hWnd, &rc);
                SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, st.cyField,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            CbLayout(hWnd, st);
            return 0;
        }
        return SendMessageA(st.hList, LB_SETITEMHEIGHT, 0, lParam);
    case CB_SETEXTENDEDUI:
        st.bExtendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return st.bExtendedUI ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
        st.cxDrop = static_cast<int>(wParam);
        return st.cxDrop;
    case CB_GETDROPPEDWIDTH: {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        return std::max<LONG>(rc.right - rc.left, st.cxDrop);
    }
    case CB_SETLOCALE:
    case CB_GETLOCALE:
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

void CtlComboListEvent(HWND hCombo, COMBOLISTEVENT ev)
{
    COMBOSTATE* pSt = CbState(hCombo);
    if (pSt == nullptr)
        return;
    COMBOSTATE& st = *pSt;
    switch (ev) {
    case COMBOLISTEVENT::kPick:
        CbCloseUp(hCombo, st, true);
        return;
    case COMBOLISTEVENT::kCancel:
        CbCloseUp(hCombo, st, false);
        return;
    case COMBOLISTEVENT::kSelChange:
        // Only the always-shown list of a simple combo changes the selection by itself; a
        // dropped list reports its pick when it closes.
        if (CbDrops(CtlStyle(hCombo)))
            return;
        st.iNotified = CbCurSel(st);
        CbShowSelection(hCombo, st);
        CbNotify(hCombo, CBN_SELENDOK);
        if (IsWindow(hCombo))
            CbNotify(hCombo, CBN_SELCHANGE);
        return;
    case COMBOLISTEVENT::kDblClk:
        if (!CbDrops(CtlStyle(hCombo)))
            CbNotify(hCombo, CBN_DBLCLK);
        return;
    }
}

LRESULT CALLBACK CtlComboBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<COMBOSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* pSt = CbState(hWnd);
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return CbMessage(hWnd, *pSt, uMsg, wParam, lParam);
}
