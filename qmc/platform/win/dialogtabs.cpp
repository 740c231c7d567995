// dialogtabs.cpp: the tab strip of property sheets (WC_TABCONTROLA).
#include "platform/win/dialogtabs.h"

#include "platform/win/codepage.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <string>
#include <vector>

namespace {

// One tab of the strip. The label is a copy of the text the owner passed in, and lParam is the
// owner's own value, which the strip only stores and hands back through TCM_GETITEMA.
struct TABITEM {
    std::string strText;
    LPARAM lParam = 0;
};

// State of one strip window, allocated in WM_NCCREATE, reached through the window's extra bytes
// and freed in WM_NCDESTROY. Each handler that changes it invalidates the window, so the picture
// follows at the next WM_PAINT.
struct TABSTATE {
    std::vector<TABITEM> items;
    // Index into items, or -1 while no tab is selected. Inserting and deleting tabs must adjust it
    // so that it stays on the same tab.
    int iSel = -1;
};

constexpr int kTabPadding = 6;     // pixels on either side of a label

// Null before WM_NCCREATE has stored the state and again after WM_NCDESTROY, so callers check the
// result.
TABSTATE* TabState(HWND hWnd)
{
    return reinterpret_cast<TABSTATE*>(GetWindowLongPtrA(hWnd, 0));
}

// The height of the row of tabs: the text's height and a margin.
int TabRowHeight(HWND hWnd)
{
    HDC hdc = GetDC(hWnd);
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hWnd, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
    // Three pixels above and below on average: a font 13 pixels high gives a row of 19.
    return tm.tmHeight + 6;
}

// Tab i's rectangle in the strip's client area: the tabs sit side by side, each as wide as
// its label.
RECT TabItemRect(HWND hWnd, const TABSTATE& st, int i)
{
    HDC hdc = GetDC(hWnd);
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hWnd, WM_GETFONT, 0, 0)));
    const int cy = TabRowHeight(hWnd);
    int x = 2;
    RECT rc{};
    // Widths depend on the labels, so each rectangle is found by adding up the ones before it.
    // With labels 30 and 20 pixels wide, tab 0 spans 2 to 44 and tab 1 spans 44 to 76. An empty
    // strip gives an empty rectangle.
    for (int k = 0; k <= i && k < static_cast<int>(st.items.size()); ++k) {
        SIZE size{};
        const std::string& s = st.items[static_cast<size_t>(k)].strText;
        GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &size);
        rc = RECT{x, 0, x + size.cx + 2 * kTabPadding, cy};
        x = rc.right;
    }
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
    return rc;
}

// Sends uCode to the parent as WM_NOTIFY and returns the parent's answer. The NMHDR lives on this
// stack frame, so the parent may use the pointer only until it returns.
LRESULT TabNotify(HWND hWnd, UINT uCode)
{
    NMHDR nm{hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(hWnd)), uCode};
    return SendMessageA(GetParent(hWnd), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void TabPaint(HWND hWnd, const TABSTATE& st)
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hWnd, WM_GETFONT, 0, 0)));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    RECT rcBody = rcClient;
    rcBody.top = TabRowHeight(hWnd) - 1;
    FrameRect(hdc, &rcBody, GetSysColorBrush(COLOR_3DSHADOW));
    for (int i = 0; i < static_cast<int>(st.items.size()); ++i) {
        RECT rc = TabItemRect(hWnd, st, i);
        if (i != st.iSel)
            rc.top += 2;                               // the selected tab stands a little higher
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        const std::string& s = st.items[static_cast<size_t>(i)].strText;
        TextOutA(hdc, rc.left + kTabPadding, rc.top + 2, s.c_str(), static_cast<int>(s.size()));
    }
    SelectObject(hdc, hOld);
    EndPaint(hWnd, &ps);
}

// Selects tab i as the user would: the parent may refuse before it happens and hears after.
void TabUserSelect(HWND hWnd, int i)
{
    TABSTATE* st = TabState(hWnd);
    if (st == nullptr || i == st->iSel || i < 0 || i >= static_cast<int>(st->items.size()))
        return;
    if (TabNotify(hWnd, TCN_SELCHANGING) != 0)
        return;
    st = TabState(hWnd);                               // the parent ran code: look again
    if (st == nullptr)
        return;
    // Set between the two notifications: a parent that sends TCM_GETCURSEL during TCN_SELCHANGING
    // still gets the old tab, and during TCN_SELCHANGE the new one.
    st->iSel = i;
    InvalidateRect(hWnd, nullptr, TRUE);
    TabNotify(hWnd, TCN_SELCHANGE);
}

LRESULT CALLBACK TabWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TABSTATE* st = TabState(hWnd);
    switch (uMsg) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(new TABSTATE));
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_NCDESTROY:
        delete st;
        // Clearing the slot makes TabState answer null, so a late message falls through to
        // DefWindowProcA and not to freed memory.
        SetWindowLongPtrA(hWnd, 0, 0);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        break;
    }
    // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE, when there is no
    // state yet.
    if (st == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const int cItems = static_cast<int>(st->items.size());
    switch (uMsg) {
    case TCM_GETITEMCOUNT:
        return cItems;
    case TCM_INSERTITEMA: {
        const auto* pItem = reinterpret_cast<const TCITEMA*>(lParam);
        if (pItem == nullptr)
            return -1;
        // A position past the end appends: with 3 tabs, index 10 becomes 3.
        const int i = static_cast<int>(wParam) > cItems ? cItems : static_cast<int>(wParam);
        TABITEM item;
        if ((pItem->mask & TCIF_TEXT) != 0 && pItem->pszText != nullptr)
            item.strText = pItem->pszText;
        if ((pItem->mask & TCIF_PARAM) != 0)
            item.lParam = pItem->lParam;
        st->items.insert(st->items.begin() + i, std::move(item));
        // A tab inserted at or before the selected one pushes it right: with tab 1 selected, an
        // insertion at 0 makes it 2. The first tab put into an empty strip leaves iSel at -1, so
        // the owner selects it with TCM_SETCURSEL.
        if (st->iSel >= i)
            ++st->iSel;
        InvalidateRect(hWnd, nullptr, TRUE);
        return i;
    }
    case TCM_SETITEMA:
    case TCM_GETITEMA: {
        auto* pItem = reinterpret_cast<TCITEMA*>(lParam);
        if (pItem == nullptr || static_cast<int>(wParam) >= cItems)
            return FALSE;
        TABITEM& item = st->items[wParam];
        if (uMsg == TCM_SETITEMA) {
            if ((pItem->mask & TCIF_TEXT) != 0 && pItem->pszText != nullptr)
                item.strText = pItem->pszText;
            if ((pItem->mask & TCIF_PARAM) != 0)
                item.lParam = pItem->lParam;
            InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        // The label is copied into the caller's buffer, cut to cchTextMax - 1 characters and a
        // terminating zero.
        if ((pItem->mask & TCIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->cchTextMax > 0)
            lstrcpynA(pItem->pszText, item.strText.c_str(), pItem->cchTextMax);
        if ((pItem->mask & TCIF_PARAM) != 0)
            pItem->lParam = item.lParam;
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (static_cast<int>(wParam) >= cItems)
            return FALSE;
        st->items.erase(st->items.begin() + static_cast<ptrdiff_t>(wParam));
        // Deleting the selected tab leaves none selected, and the parent is not notified. Deleting
        // an earlier one moves the index down: with tab 2 selected, deleting tab 0 makes it 1.
        if (st->iSel == static_cast<int>(wParam))
            st->iSel = -1;
        else if (st->iSel > static_cast<int>(wParam))
            --st->iSel;
        InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        st->items.clear();
        st->iSel = -1;
        InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETCURSEL:
        return st->iSel;
    case TCM_SETCURSEL: {
        // The owner's own change: no notifications.
        const int iOld = st->iSel;
        // An index out of range leaves the selection alone. The answer -1 is ambiguous, since a
        // successful change also returns it when no tab was selected before.
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= cItems)
            return -1;
        st->iSel = static_cast<int>(wParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return iOld;
    }
    case TCM_GETITEMRECT:
        if (static_cast<int>(wParam) >= cItems || lParam == 0)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = TabItemRect(hWnd, *st, static_cast<int>(wParam));
        return TRUE;
    case TCM_ADJUSTRECT: {
        // Window rectangle to the display area below the tabs (wParam FALSE), or back.
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (prc == nullptr)
            return 0;
        const int cyRow = TabRowHeight(hWnd);
        // The sign turns the same margins inward or outward. With a row of 19, the window
        // rectangle 0,0,200,100 becomes the display area 4,23,196,96, and wParam TRUE turns that
        // back into the first.
        const int d = wParam ? -1 : 1;
        prc->left += 4 * d;
        prc->right -= 4 * d;
        prc->top += (cyRow + 4) * d;
        prc->bottom -= 4 * d;
        return 0;
    }
    case WM_NCHITTEST: {
        // Below the tab row lies the display area, where a sheet's page stands over the strip:
        // the pointer goes through to it.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_NCHITTEST carries screen coordinates, while the row height is measured from the top
        // of the client area.
        ScreenToClient(hWnd, &pt);
        if (pt.y >= TabRowHeight(hWnd))
            return HTTRANSPARENT;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {                           // a quick second click is a click too
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < cItems; ++i) {
            const RECT rc = TabItemRect(hWnd, *st, i);
            if (PtInRect(&rc, pt)) {
                // Return straight after this call: the parent's handlers may have changed the tabs
                // or destroyed the strip, so st and cItems can be stale.
                TabUserSelect(hWnd, i);
                return 0;
            }
        }
        return 0;
    }
    case WM_KEYDOWN:
        // The arrows stop at either end without wrapping. With nothing selected, Right picks tab
        // 0, since -1 + 1 is 0, and Left does nothing.
        if (wParam == VK_LEFT && st->iSel > 0)
            TabUserSelect(hWnd, st->iSel - 1);
        else if (wParam == VK_RIGHT && st->iSel + 1 < cItems)
            TabUserSelect(hWnd, st->iSel + 1);
        return 0;
    case WM_GETDLGCODE:
        // Makes IsDialogMessageA dispatch the arrow keys here as WM_KEYDOWN, where it would
        // otherwise move the focus within the group. Tab is not claimed, so it still leaves the
        // strip.
        return DLGC_WANTARROWS;
    case WM_SETFONT:
        // Only the handle is kept, so the font has to stay alive as long as the strip measures or
        // paints with it.
        SetPropA(hWnd, "QmTabFont", reinterpret_cast<HANDLE>(wParam));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetPropA(hWnd, "QmTabFont"));
    case WM_PAINT:
        TabPaint(hWnd, *st);
        return 0;
    case WM_ERASEBKGND:
        // TabPaint fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

ATOM DlgRegisterTabStrip()
{
    // The static initialiser runs on the first call only, and later calls return the same atom. A
    // failed registration is remembered as 0 and not tried again.
    static const ATOM s_atom = [] {
        WNDCLASSA wc{};
        // Without CS_DBLCLKS the second of two quick clicks would arrive as a plain
        // WM_LBUTTONDOWN. CS_GLOBALCLASS lets windows be created under other module instances.
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = &TabWndProc;
        // Room for the one pointer that TabState reads at offset 0.
        wc.cbWndExtra = sizeof(void*);
        wc.lpszClassName = WC_TABCONTROLA;
        return RegisterClassA(&wc);
    }();
    return s_atom;
}
