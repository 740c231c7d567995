// listbox.cpp: the "LISTBOX" class: a scrolling list of texts (or owner-drawn items) with
// single, multiple or extended selection, item data, searching, keyboard and mouse
// selection, and the LBN_* notifications. It also serves as the list of a combo box, whose
// procedure then hears what happens instead of the parent.
#include "platform/win/controls/internal.h"

#include "platform/win/codepage.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTextMargin = 2;     // pixels between an item's left edge and its text
constexpr int kWheelLines = 3;

// In a list that keeps texts, text is the item and data starts at 0 until LB_SETITEMDATA sets it.
// In an owner-drawn list without LBS_HASSTRINGS, text stays empty and data is the item itself.
struct LBITEM {
    std::string text;
    ULONG_PTR data = 0;
    bool bSel = false;            // multiple and extended selection
};

// iSel, iCaret and iAnchor are indices into items, with -1 for none. LbInsert and LbDelete shift
// them when items move, so code that changes items elsewhere must do the same. Single selection
// lives in iSel, the other two modes in the bSel flags of the items.
struct LISTSTATE {
    std::vector<LBITEM> items;
    int iSel = -1;                // single selection: the selected item
    int iCaret = -1;              // the item with the focus rectangle
    int iAnchor = -1;             // where an extended range starts
    int iTop = 0;
    // One height serves for all items. This value holds until LbMeasure runs at WM_CREATE.
    int nItemHeight = 13;
    HFONT hFont = nullptr;
    bool bFocus = false;
    bool bMouseDown = false;      // a press is being tracked with the capture
    bool bSelChanged = false;     // the tracked press changed the selection
    bool bDblClk = false;         // the tracked press was a double click
    bool bCaptureSet = false;
    HWND hCombo = nullptr;        // the combo box this list serves, if any
    bool bComboTracked = false;   // the pointer has been over the combo's list since it opened
    std::vector<int> tabStops;    // pixels, from LB_SETTABSTOPS
};

DWORD LbStyle(HWND hWnd)
{
    return CtlStyle(hWnd);
}

// Decides which record of the selection counts: the bSel flags of the items when true, iSel when
// false.
bool LbMulti(DWORD dwStyle)
{
    return (dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool LbOwnerDraw(DWORD dwStyle)
{
    return (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Owner-drawn lists without LBS_HASSTRINGS keep only the caller's value for each item.
bool LbHasStrings(DWORD dwStyle)
{
    return !LbOwnerDraw(dwStyle) || (dwStyle & LBS_HASSTRINGS) != 0;
}

int LbCount(const LISTSTATE& st)
{
    return static_cast<int>(st.items.size());
}

// An index of -1 for "none" fails here, so iSel, iCaret or a failed search can be passed without a
// test of its own.
bool LbValid(const LISTSTATE& st, int i)
{
    return i >= 0 && i < LbCount(st);
}

// Counts whole rows only, and at least 1, so that page steps and the scroll limit still work in a
// tiny window. A client area 100 pixels high with 13-pixel items gives 7; the cut-off eighth row
// is left to LbPaint.
int LbVisible(HWND hWnd, const LISTSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return std::max(1, static_cast<int>(rc.bottom) / std::max(1, st.nItemHeight));
}

// No erase is asked for because LbPaint fills the whole client area itself and WM_ERASEBKGND is
// answered without drawing.
void LbRedraw(HWND hWnd)
{
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void LbUpdateScrollBar(HWND hWnd, const LISTSTATE& st)
{
    if ((LbStyle(hWnd) & WS_VSCROLL) == 0)
        return;
    // With the range ending at count - 1 and a page of the visible rows, the thumb's last position
    // equals the limit in LbSetTop. For 20 items and 7 visible rows: 19 - 7 + 1 = 13, and 20 - 7 =
    // 13.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, LbCount(st) - 1),
                  static_cast<UINT>(LbVisible(hWnd, st)), st.iTop, 0};
    SetScrollInfo(hWnd, SB_VERT, &si, TRUE);
}

// Callers may pass a top beyond either end, such as iTop - 1 or the item count, and rely on the
// clamp. Nothing is redrawn when the top stays the same, so a caller that changed the item height
// or window size must refresh the list and its bar itself.
void LbSetTop(HWND hWnd, LISTSTATE& st, int iTop)
{
    iTop = std::clamp(iTop, 0, std::max(0, LbCount(st) - LbVisible(hWnd, st)));
    if (iTop == st.iTop)
        return;
    st.iTop = iTop;
    LbRedraw(hWnd);
    LbUpdateScrollBar(hWnd, st);
}

// Scrolls by the least amount that brings the item into view. With the top at 0 and 7 visible
// rows, item 9 gives a top of 9 - 7 + 1 = 3, which puts it on the last whole row.
void LbShowItem(HWND hWnd, LISTSTATE& st, int i)
{
    if (!LbValid(st, i))
        return;
    const int nVisible = LbVisible(hWnd, st);
    if (i < st.iTop)
        LbSetTop(hWnd, st, i);
    else if (i >= st.iTop + nVisible)
        LbSetTop(hWnd, st, i - nVisible + 1);
}

// Sends the parent (or the combo box served) a notification that needs LBS_NOTIFY.
void LbNotify(HWND hWnd, const LISTSTATE& st, UINT uCode)
{
    // A combo box hears of selection changes and double clicks whatever LBS_NOTIFY says; the other
    // codes, focus changes among them, end here.
    if (st.hCombo != nullptr) {
        if (uCode == LBN_SELCHANGE)
            CtlComboListEvent(st.hCombo, COMBOLISTEVENT::kSelChange);
        else if (uCode == LBN_DBLCLK)
            CtlComboListEvent(st.hCombo, COMBOLISTEVENT::kDblClk);
        return;
    }
    if ((LbStyle(hWnd) & LBS_NOTIFY) != 0 || uCode == LBN_SETFOCUS || uCode == LBN_KILLFOCUS)
        CtlNotifyParent(hWnd, uCode);
}

bool LbIsSelected(const LISTSTATE& st, DWORD dwStyle, int i)
{
    if (!LbValid(st, i))
        return false;
    return LbMulti(dwStyle) ? st.items[static_cast<size_t>(i)].bSel : st.iSel == i;
}

// Tells the owner that an item with a value of its own goes away.
void LbDeleteItemNotice(HWND hWnd, const LISTSTATE& st, int i)
{
    const LBITEM& it = st.items[static_cast<size_t>(i)];
    // A value of 0 counts as no value, so such an item goes without WM_DELETEITEM.
    if (it.data == 0)
        return;
    // For a combo box's list the message goes to the combo's parent under the combo's id and type,
    // because that parent knows the combo and not the list inside it. LbCompare, LbMeasure and
    // LbPaint address the owner in the same way.
    HWND hOwner = st.hCombo != nullptr ? GetParent(st.hCombo) : GetParent(hWnd);
    if (hOwner == nullptr)
        return;
    const UINT uId = static_cast<UINT>(GetDlgCtrlID(st.hCombo != nullptr ? st.hCombo : hWnd));
    DELETEITEMSTRUCT dis{st.hCombo != nullptr ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX), uId,
                         static_cast<UINT>(i), hWnd, it.data};
    SendMessageA(hOwner, WM_DELETEITEM, uId, reinterpret_cast<LPARAM>(&dis));
}

// Compares two items for sorting: case-insensitively by text, or by asking the owner for
// owner-drawn lists without texts.
int LbCompare(HWND hWnd, const LISTSTATE& st, const LBITEM& a, int iB)
{
    const LBITEM& b = st.items[static_cast<size_t>(iB)];
    if (LbHasStrings(LbStyle(hWnd)))
        return lstrcmpiA(a.text.c_str(), b.text.c_str());
    HWND hOwner = st.hCombo != nullptr ? GetParent(st.hCombo) : GetParent(hWnd);
    const UINT uId = static_cast<UINT>(GetDlgCtrlID(st.hCombo != nullptr ? st.hCombo : hWnd));
    // The first item is not in the list yet, so its index is given as -1 and the owner has to
    // compare by the two values. A positive answer puts the new item after item iB.
    COMPAREITEMSTRUCT cis{st.hCombo != nullptr ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                          uId,  hWnd, static_cast<UINT>(-1), a.data, static_cast<UINT>(iB), b.data, 0};
    return static_cast<int>(SendMessageA(hOwner, WM_COMPAREITEM, uId, reinterpret_cast<LPARAM>(&cis)));
}

// Answers the index the item got, LB_ERR for a bad position or LB_ERRSPACE when memory runs out.
// lParam is a text, which is copied, or the item's value, depending on the style. When bSorted is
// set, iAt is ignored.
LRESULT LbInsert(HWND hWnd, LISTSTATE& st, int iAt, LPARAM lParam, bool bSorted)
{
    const DWORD dwStyle = LbStyle(hWnd);
    LBITEM it;
    if (LbHasStrings(dwStyle)) {
        it.text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    } else {
        it.data = static_cast<ULONG_PTR>(lParam);
    }
    if (bSorted) {
        // After every item that sorts before or equal to it: equal texts keep their order.
        int lo = 0;
        int hi = LbCount(st);
        // The binary search needs the present items to be in order already. Adding "b" to a, b, b,
        // d: mid 2 is "b", so lo becomes 3; mid 3 is "d", so hi becomes 3, and the new item lands
        // at 3, after its equals.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (LbCompare(hWnd, st, it, mid) >= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        iAt = lo;
    }
    // A position of -1 appends, for LB_INSERTSTRING as well as LB_ADDSTRING. A position equal to
    // the count is also valid and means the same.
    if (iAt == -1)
        iAt = LbCount(st);
    if (iAt < 0 || iAt > LbCount(st))
        return LB_ERR;
    try {
        st.items.insert(st.items.begin() + iAt, std::move(it));
    } catch (const std::bad_alloc&) {
        // This goes straight to CtlNotifyParent and not through LbNotify, so the parent hears of
        // the lack of space even without LBS_NOTIFY. For a combo box's list only the return value
        // tells.
        if (st.hCombo == nullptr)
            CtlNotifyParent(hWnd, static_cast<UINT>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    // Indices at or past the new item move down by one.
    for (int* p : {&st.iSel, &st.iCaret, &st.iAnchor})
        if (*p >= iAt)
            ++*p;
    LbRedraw(hWnd);
    LbUpdateScrollBar(hWnd, st);
    return iAt;
}

LRESULT LbDelete(HWND hWnd, LISTSTATE& st, int i)
{
    if (!LbValid(st, i))
        return LB_ERR;
    // The notice must come before the erase, while the index still names the item and its value
    // can be read.
    LbDeleteItemNotice(hWnd, st, i);
    st.items.erase(st.items.begin() + i);
    // The selection and the anchor follow their item, or are lost with it. With item 5 selected,
    // deleting item 3 makes iSel 4, and deleting item 5 makes it -1.
    for (int* p : {&st.iSel, &st.iAnchor}) {
        if (*p == i)
            *p = -1;
        else if (*p > i)
            --*p;
    }
    // The caret is kept where the other two are cleared. If its own item goes, the index stays and
    // so names the next item; at the end it steps back. With 3 items and the caret on 2, deleting
    // 2 gives 1, and deleting the only item gives -1.
    if (st.iCaret > i || st.iCaret >= LbCount(st))
        --st.iCaret;
    st.iTop = std::clamp(st.iTop, 0, std::max(0, LbCount(st) - 1));
    LbRedraw(hWnd);
    LbUpdateScrollBar(hWnd, st);
    return LbCount(st);
}

void LbReset(HWND hWnd, LISTSTATE& st)
{
    // The owner is told of each item before the list is emptied, since the notice reads the value
    // from the items. WM_DESTROY comes through here too, so values are also given back when the
    // window closes.
    for (int i = 0; i < LbCount(st); ++i)
        LbDeleteItemNotice(hWnd, st, i);
    st.items.clear();
    st.iSel = st.iCaret = st.iAnchor = -1;
    st.iTop = 0;
    LbRedraw(hWnd);
    LbUpdateScrollBar(hWnd, st);
}

// LB_FINDSTRING and LB_FINDSTRINGEXACT: from the item after iStart round to iStart itself;
// texts compare without case, items without texts by their values.
LRESULT LbFind(HWND hWnd, const LISTSTATE& st, int iStart, LPARAM lParam, bool bExact)
{
    const int n = LbCount(st);
    if (n == 0)
        return LB_ERR;
    // A start outside the list counts as -1, which makes the search begin at item 0.
    if (iStart < -1 || iStart >= n)
        iStart = -1;
    const bool bStrings = LbHasStrings(LbStyle(hWnd));
    const char* psz = bStrings && lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    const size_t cch = std::strlen(psz);
    // The modulo wraps the search and leaves the start for last. With 4 items and iStart 2 the
    // order is 3, 0, 1, 2; with iStart -1 it is 0, 1, 2, 3.
    for (int k = 1; k <= n; ++k) {
        const int i = (iStart + k) % n;
        const LBITEM& it = st.items[static_cast<size_t>(i)];
        // Items without texts match on the whole value, so bExact makes no difference to them.
        if (!bStrings) {
            if (it.data == static_cast<ULONG_PTR>(lParam))
                return i;
            continue;
        }
        if (bExact ? strcasecmp(it.text.c_str(), psz) == 0 : strncasecmp(it.text.c_str(), psz, cch) == 0)
            return i;
    }
    return LB_ERR;
}

// Selects one item of a single-selection list (-1 for none) and shows it.
void LbSelectSingle(HWND hWnd, LISTSTATE& st, int i)
{
    // No notification is sent from here, because LB_SETCURSEL uses this too and a program's own
    // change is not reported. The handlers of keys and mouse notify after it.
    if (st.iSel != i || st.iCaret != i)
        LbRedraw(hWnd);
    // An invalid index clears the selection but leaves the caret, so the keyboard goes on from the
    // item it was last on.
    st.iSel = LbValid(st, i) ? i : -1;
    if (LbValid(st, i))
        st.iCaret = i;
    LbShowItem(hWnd, st, i);
}

void LbSetItemSel(HWND hWnd, LISTSTATE& st, int i, bool bSel)
{
    // An item already in the wanted state causes no redraw, which lets the range functions run
    // over the whole list without needless painting.
    if (!LbValid(st, i) || st.items[static_cast<size_t>(i)].bSel == bSel)
        return;
    st.items[static_cast<size_t>(i)].bSel = bSel;
    LbRedraw(hWnd);
}

// Extended selection: exactly the items from the anchor to i.
void LbSelectRange(HWND hWnd, LISTSTATE& st, int iFrom, int iTo, bool bClearOthers)
{
    const int a = std::min(iFrom, iTo);
    const int b = std::max(iFrom, iTo);
    // The ends may come in either order: an anchor of 5 and an item of 2 select 2 to 5. Without
    // bClearOthers the items outside the range keep their state, so the range is added to what was
    // selected.
    for (int k = 0; k < LbCount(st); ++k) {
        if (k >= a && k <= b)
            LbSetItemSel(hWnd, st, k, true);
        else if (bClearOthers)
            LbSetItemSel(hWnd, st, k, false);
    }
}

void LbSetCaret(HWND hWnd, LISTSTATE& st, int i)
{
    if (st.iCaret != i)
        LbRedraw(hWnd);
    st.iCaret = i;
    LbShowItem(hWnd, st, i);
}

// What is selected, to tell whether an action changed it.
struct LBSEL {
    int iSel;
    std::vector<bool> items;
    bool operator==(const LBSEL&) const = default;
};

// The caret and the anchor are left out on purpose: moving them alone is no change of selection
// and must not lead to LBN_SELCHANGE.
LBSEL LbSelSnapshot(const LISTSTATE& st)
{
    LBSEL sel{st.iSel, {}};
    sel.items.reserve(st.items.size());
    for (const LBITEM& it : st.items)
        sel.items.push_back(it.bSel);
    return sel;
}

// Moves the caret to i by keyboard and selects as the style says; answers whether the
// selection changed.
bool LbKeyMove(HWND hWnd, LISTSTATE& st, int i, bool bShift, bool bCtrl)
{
    const DWORD dwStyle = LbStyle(hWnd);
    // Arrow and page steps past an end stop at that end: in a list of 10 items, a target of 12
    // becomes 9 and -3 becomes 0.
    i = std::clamp(i, 0, LbCount(st) - 1);
    if (!LbMulti(dwStyle)) {
        const bool bChanged = st.iSel != i;
        LbSelectSingle(hWnd, st, i);
        return bChanged;
    }
    // Selecting a range may end with the same items as before, so the states before and after are
    // compared instead of assuming a change.
    const auto before = LbSelSnapshot(st);
    // Shift keeps the anchor and stretches the range from it: with the anchor on 3, Shift+Down
    // from 5 selects 3 to 6. Without Shift the anchor moves along and a single item is selected.
    // With Ctrl only the caret moves.
    if ((dwStyle & LBS_EXTENDEDSEL) != 0 && !bCtrl) {
        if (!bShift || st.iAnchor < 0)
            st.iAnchor = i;
        LbSelectRange(hWnd, st, st.iAnchor, i, true);
    }
    LbSetCaret(hWnd, st, i);
    return before != LbSelSnapshot(st);
}

void LbKeyDown(HWND hWnd, LISTSTATE& st, WPARAM vk)
{
    const DWORD dwStyle = LbStyle(hWnd);
    if ((dwStyle & LBS_WANTKEYBOARDINPUT) != 0 && st.hCombo == nullptr) {
        // The parent sees the key and the caret first. An answer of -2 means it did everything, an
        // index of 0 or more is the item to go to, and other negative answers leave the key to the
        // code below.
        const LRESULT lr = SendMessageA(GetParent(hWnd), WM_VKEYTOITEM,
                                        MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(st.iCaret)),
                                        reinterpret_cast<LPARAM>(hWnd));
        // The parent may destroy the list while it handles the message. The state record is then
        // deleted and st refers to nothing, so the window is tested before st is used again.
        if (lr == -2 || !IsWindow(hWnd))
            return;
        if (lr >= 0) {
            if (LbKeyMove(hWnd, st, static_cast<int>(lr), false, false))
                LbNotify(hWnd, st, LBN_SELCHANGE);
            return;
        }
    }
    if (LbCount(st) == 0)
        return;
    const bool bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool bCtrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const int iFrom = st.iCaret < 0 ? 0 : st.iCaret;
    // A page is one row less than is visible, so one item of the old page stays in sight: 7
    // visible rows move by 6.
    const int nPage = std::max(1, LbVisible(hWnd, st) - 1);
    // The first arrow in a single-selection list with nothing selected selects the item
    // with the focus rectangle rather than its neighbour.
    const bool bNoneYet = st.iCaret < 0 || (!LbMulti(dwStyle) && st.iSel < 0);
    int iTo = iFrom;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        iTo = bNoneYet ? iFrom : iFrom - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        iTo = bNoneYet ? iFrom : iFrom + 1;
        break;
    case VK_PRIOR:
        iTo = iFrom - nPage;
        break;
    case VK_NEXT:
        iTo = iFrom + nPage;
        break;
    case VK_HOME:
        iTo = 0;
        break;
    case VK_END:
        iTo = LbCount(st) - 1;
        break;
    case VK_SPACE:
        // Space toggles the caret item of a multiple-selection list (Ctrl+Space of an
        // extended one).
        if ((dwStyle & LBS_MULTIPLESEL) != 0 || ((dwStyle & LBS_EXTENDEDSEL) != 0 && bCtrl)) {
            if (LbValid(st, st.iCaret)) {
                LbSetItemSel(hWnd, st, st.iCaret, !st.items[static_cast<size_t>(st.iCaret)].bSel);
                // The toggled item becomes the start of a later Shift range.
                st.iAnchor = st.iCaret;
                LbNotify(hWnd, st, LBN_SELCHANGE);
            }
        }
        return;
    default:
        return;
    }
    // In a multiple-selection list the move is passed as if Ctrl were down, so arrows and page
    // keys carry only the caret and the selection changes with Space.
    if (LbKeyMove(hWnd, st, iTo, bShift, bCtrl || (dwStyle & LBS_MULTIPLESEL) != 0))
        LbNotify(hWnd, st, LBN_SELCHANGE);
}

// Typing a character goes to the next item that starts with it.
void LbChar(HWND hWnd, LISTSTATE& st, WPARAM ch)
{
    // Codes below 0x20 are control characters such as Tab, Enter and Backspace, which start no
    // item's text. A list without texts has nothing to match.
    if (ch < 0x20 || !LbHasStrings(LbStyle(hWnd)))
        return;
    std::string s;
    CtlAppendChar(s, static_cast<UINT>(ch));
    // Starting from the caret makes repeated typing go round the matches. If items 2 and 5 start
    // with "b" and the caret is on 2, the first "b" goes to 5 and the next back to 2.
    const LRESULT i = LbFind(hWnd, st, st.iCaret, reinterpret_cast<LPARAM>(s.c_str()), false);
    if (i == LB_ERR)
        return;
    if (LbKeyMove(hWnd, st, static_cast<int>(i), false, false))
        LbNotify(hWnd, st, LBN_SELCHANGE);
}

// Answers the item nearest to the point, and -1 only for an empty list. pbOutside is set when the
// point is outside the client area or below the last item, so a caller can tell a real hit from a
// clamped one.
int LbItemAt(HWND hWnd, const LISTSTATE& st, POINT pt, bool* pbOutside)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    *pbOutside = !PtInRect(&rc, pt);
    // With the top at 4 and 13-pixel items, y = 30 gives 4 + 2 = 6. A point above the list gives
    // the item before the top one, which the last line raises to 0 if needed.
    int i = st.iTop + (pt.y >= 0 ? pt.y / std::max(1, st.nItemHeight) : -1);
    if (i >= LbCount(st)) {
        *pbOutside = true;
        i = LbCount(st) - 1;
    }
    return std::max(i, LbCount(st) > 0 ? 0 : -1);
}

// A press (or the pointer dragged with the button down) on item i.
void LbMouseSelect(HWND hWnd, LISTSTATE& st, int i, bool bPress, WPARAM keys)
{
    if (!LbValid(st, i))
        return;
    const DWORD dwStyle = LbStyle(hWnd);
    const auto before = LbSelSnapshot(st);
    if (!LbMulti(dwStyle)) {
        LbSelectSingle(hWnd, st, i);
    } else if ((dwStyle & LBS_MULTIPLESEL) != 0) {
        // Only the press toggles. A repeat for the same item with the button held would otherwise
        // flip it back and forth.
        if (bPress)
            LbSetItemSel(hWnd, st, i, !st.items[static_cast<size_t>(i)].bSel);
        LbSetCaret(hWnd, st, i);
    } else {
        const bool bShift = (keys & MK_SHIFT) != 0;
        const bool bCtrl = (keys & MK_CONTROL) != 0;
        // Ctrl with a press flips this one item, leaves the others alone and starts the next range
        // here.
        if (bPress && bCtrl && !bShift) {
            LbSetItemSel(hWnd, st, i, !st.items[static_cast<size_t>(i)].bSel);
            st.iAnchor = i;
        } else {
            // A plain press sets the anchor; a drag or a Shift press keeps it, so the range grows
            // and shrinks around the item where it began. Ctrl keeps the items outside the range
            // as they are.
            if (bPress && !bShift)
                st.iAnchor = i;
            LbSelectRange(hWnd, st, st.iAnchor < 0 ? i : st.iAnchor, i, !bCtrl);
        }
        LbSetCaret(hWnd, st, i);
    }
    // The flag is set here and cleared only by the next press. It gathers the changes of a whole
    // drag, and LbMouse sends a single LBN_SELCHANGE for them on release.
    if (before != LbSelSnapshot(st))
        st.bSelChanged = true;
}

// The list of a combo box: the pointer highlights, a release over an item picks it, a press
// outside cancels.
LRESULT LbComboMouse(HWND hWnd, LISTSTATE& st, UINT uMsg, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const bool bInside = PtInRect(&rc, pt) != FALSE;
    // The two tests differ in the empty space below the last item: there bInside is true and
    // bOutside is true as well. A press in that space neither selects nor closes the list, and a
    // release there picks nothing.
    bool bOutside = false;
    const int i = LbItemAt(hWnd, st, pt, &bOutside);
    HWND hCombo = st.hCombo;
    switch (uMsg) {
    case WM_MOUSEMOVE:
        if (bInside && !bOutside) {
            st.bComboTracked = true;
            // The highlight follows the pointer without kSelChange; the combo box first hears of
            // it when the release sends kPick.
            if (st.iSel != i)
                LbSelectSingle(hWnd, st, i);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!bInside) {
            CtlComboListEvent(hCombo, COMBOLISTEVENT::kCancel);
            return 0;
        }
        st.bComboTracked = true;
        if (!bOutside)
            LbSelectSingle(hWnd, st, i);
        return 0;
    case WM_LBUTTONUP:
        // The pointer must have moved or been pressed over the list first. Otherwise the release
        // that ends the opening click could pick an item at once if the list lies under the
        // pointer.
        if (bInside && !bOutside && st.bComboTracked)
            CtlComboListEvent(hCombo, COMBOLISTEVENT::kPick);
        return 0;
    default:
        return 0;
    }
}

LRESULT LbMouse(HWND hWnd, LISTSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Only a list that pops up works this way. A combo box's list without WS_POPUP is handled as
    // an ordinary list below, except that a press does not give it the focus.
    if (st.hCombo != nullptr && (LbStyle(hWnd) & WS_POPUP) != 0)
        return LbComboMouse(hWnd, st, uMsg, lParam);
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    bool bOutside = false;
    switch (uMsg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (st.hCombo == nullptr && GetFocus() != hWnd) {
            SetFocus(hWnd);
            // Moving the focus runs the handlers of other windows, and one of them may destroy
            // this list. Its state record would be gone, so st must not be used after that.
            if (!IsWindow(hWnd))
                return 0;
        }
        const int i = LbItemAt(hWnd, st, pt, &bOutside);
        // Both flags describe the press now starting and must be reset before LbMouseSelect, which
        // may set bSelChanged.
        st.bSelChanged = false;
        st.bDblClk = uMsg == WM_LBUTTONDBLCLK;
        if ((LbStyle(hWnd) & LBS_NOSEL) == 0 && !bOutside)
            LbMouseSelect(hWnd, st, i, true, wParam);
        st.bMouseDown = true;
        // The capture brings moves and the release here even when the pointer has left the list,
        // which the scrolling drag and the notification on release depend on.
        SetCapture(hWnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!st.bMouseDown || GetCapture() != hWnd)
            return 0;
        // Dragging past the top or bottom scrolls one item at a time.
        RECT rc{};
        GetClientRect(hWnd, &rc);
        if (pt.y < 0)
            LbSetTop(hWnd, st, st.iTop - 1);
        else if (pt.y >= rc.bottom)
            LbSetTop(hWnd, st, st.iTop + 1);
        const int i = LbItemAt(hWnd, st, pt, &bOutside);
        // The target is held to the rows in view, so a drag past an edge goes on one item for each
        // scroll step: with the top at 3 and 7 rows, 3 to 9. An empty list gives -1, clamped to 0,
        // which LbMouseSelect turns away. Lists with LBS_MULTIPLESEL do not select by dragging.
        if ((LbStyle(hWnd) & (LBS_NOSEL | LBS_MULTIPLESEL)) == 0)
            LbMouseSelect(hWnd, st, std::clamp(i, st.iTop, st.iTop + LbVisible(hWnd, st) - 1), false, wParam);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!st.bMouseDown)
            return 0;
        // The press is marked as over before the capture is released, because ReleaseCapture sends
        // WM_CAPTURECHANGED back to this procedure before it returns.
        st.bMouseDown = false;
        if (GetCapture() == hWnd)
            ReleaseCapture();
        // The flag is copied because the parent may destroy the list while it handles
        // LBN_SELCHANGE. After that only the copy may be read, and the window is tested before the
        // second notification.
        const bool bDbl = st.bDblClk;
        if (st.bSelChanged)
            LbNotify(hWnd, st, LBN_SELCHANGE);
        if (bDbl && IsWindow(hWnd))
            LbNotify(hWnd, st, LBN_DBLCLK);
        return 0;
    }
    default:
        return 0;
    }
}

// One item's text, with tabs expanded to LB_SETTABSTOPS stops (or every 32 pixels).
void LbDrawText(HDC hdc, const std::string& s, int x, int y, bool bTabs, const std::vector<int>& stops)
{
    if (!bTabs || s.find('\t') == std::string::npos) {
        TextOutA(hdc, x, y, s.c_str(), static_cast<int>(s.size()));
        return;
    }
    int xAt = x;
    size_t iStop = 0;
    size_t i = 0;
    for (;;) {
        const size_t j = s.find('\t', i);
        const std::string part = s.substr(i, j == std::string::npos ? std::string::npos : j - i);
        TextOutA(hdc, xAt, y, part.c_str(), static_cast<int>(part.size()));
        if (j == std::string::npos)
            return;
        SIZE sz{};
        GetTextExtentPoint32A(hdc, part.c_str(), static_cast<int>(part.size()), &sz);
        const int xEnd = xAt + sz.cx;
        // Stops count from the text's left edge x, and one that the text has reached or passed is
        // skipped, so a tab moves at least one pixel. With x = 2, stops 20 and 60 and a 25-pixel
        // part, the end is 27: 22 is skipped and the next part starts at 62.
        while (iStop < stops.size() && x + stops[iStop] <= xEnd)
            ++iStop;
        // Once the stops run out, the next multiple of 32 from x is used. An end 25 pixels from x
        // goes to 32, and one at exactly 32 goes to 64.
        xAt = iStop < stops.size() ? x + stops[iStop++] : ((xEnd - x) / 32 + 1) * 32 + x;
        i = j + 1;
    }
}

void LbPaint(HWND hWnd, HDC hdc, LISTSTATE& st)
{
    const DWORD dwStyle = LbStyle(hWnd);
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // A dropped list asks for its colours in the name of the combo box, so the combo's parent
    // answers and not the parent of the list window.
    HBRUSH hbr = CtlColorBrush(st.hCombo != nullptr && (dwStyle & WS_POPUP) != 0 ? st.hCombo : hWnd, hdc,
                               WM_CTLCOLORLISTBOX);
    FillRect(hdc, &rc, hbr);
    // The text colour must be read after CtlColorBrush, which leaves the parent's choice in hdc,
    // and kept, because the loop below overwrites it for selected items.
    const COLORREF crText = bEnabled ? GetTextColor(hdc) : CtlGrayText();
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    SetBkMode(hdc, TRANSPARENT);
    const bool bOwner = LbOwnerDraw(dwStyle);
    // One row more than fits whole is drawn, for the part row at the bottom. At 100 pixels and 13
    // a row, the eighth row covers 91 to 104 and is cut at 100.
    const int iLast = std::min(LbCount(st), st.iTop + LbVisible(hWnd, st) + 1);
    // A dropped list counts as focused although the keyboard focus is elsewhere, so that an owner
    // drawing its items gets ODS_FOCUS for the caret item.
    const bool bShowFocus = st.bFocus || (st.hCombo != nullptr && (dwStyle & WS_POPUP) != 0);
    for (int i = st.iTop; i < iLast; ++i) {
        const RECT rcItem{0, (i - st.iTop) * st.nItemHeight, rc.right, (i - st.iTop + 1) * st.nItemHeight};
        const bool bSel = LbIsSelected(st, dwStyle, i);
        const bool bFocusItem = bShowFocus && i == st.iCaret;
        const LBITEM& it = st.items[static_cast<size_t>(i)];
        if (bOwner) {
            // The list draws neither highlight nor focus rectangle for owner-drawn items; these
            // bits are all the owner has to tell the states apart.
            UINT uState = 0;
            if (bSel)
                uState |= ODS_SELECTED;
            if (bFocusItem)
                uState |= ODS_FOCUS;
            if (!bEnabled)
                uState |= ODS_DISABLED;
            HWND hOwnerCtl = st.hCombo != nullptr ? st.hCombo : hWnd;
            DRAWITEMSTRUCT dis{st.hCombo != nullptr ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                               static_cast<UINT>(GetDlgCtrlID(hOwnerCtl)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                               uState, hWnd, hdc, rcItem, it.data};
            SendMessageA(GetParent(hOwnerCtl), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        if (bSel)
            FillRect(hdc, &rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Set anew for each item, since the one before may have left the highlight colour in hdc.
        SetTextColor(hdc, bSel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : crText);
        LbDrawText(hdc, it.text, rcItem.left + kTextMargin, rcItem.top, (dwStyle & LBS_USETABSTOPS) != 0,
                   st.tabStops);
        if (bFocusItem && st.bFocus)
            DrawFocusRect(hdc, &rcItem);
    }
    SelectObject(hdc, hOld);
}

LRESULT LbVScroll(HWND hWnd, LISTSTATE& st, WPARAM wParam)
{
    const int nPage = std::max(1, LbVisible(hWnd, st) - 1);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: LbSetTop(hWnd, st, st.iTop - 1); break;
    case SB_LINEDOWN: LbSetTop(hWnd, st, st.iTop + 1); break;
    case SB_PAGEUP: LbSetTop(hWnd, st, st.iTop - nPage); break;
    case SB_PAGEDOWN: LbSetTop(hWnd, st, st.iTop + nPage); break;
    case SB_TOP: LbSetTop(hWnd, st, 0); break;
    // The count is past the last possible top; LbSetTop brings it down to the last full page.
    case SB_BOTTOM: LbSetTop(hWnd, st, LbCount(st)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: LbSetTop(hWnd, st, static_cast<SHORT>(HIWORD(wParam))); break;
    default: break;
    }
    return 0;
}

// The item height: the font's, or what the owner answers to WM_MEASUREITEM for a fixed
// owner-drawn list.
void LbMeasure(HWND hWnd, LISTSTATE& st)
{
    st.nItemHeight = CtlLineHeight(st.hFont);
    const DWORD dwStyle = LbStyle(hWnd);
    if (!LbOwnerDraw(dwStyle))
        return;
    HWND hOwnerCtl = st.hCombo != nullptr ? st.hCombo : hWnd;
    HWND hOwner = GetParent(hOwnerCtl);
    if (hOwner == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    MEASUREITEMSTRUCT mis{st.hCombo != nullptr ? static_cast<UINT>(ODT_COMBOBOX) : static_cast<UINT>(ODT_LISTBOX),
                          static_cast<UINT>(GetDlgCtrlID(hOwnerCtl)), 0, static_cast<UINT>(rc.right),
                          static_cast<UINT>(st.nItemHeight), 0};
    SendMessageA(hOwner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // The font's line height went out as the suggestion and stays in force if the owner leaves it,
    // answers 0 or goes above 255.
    if (mis.itemHeight > 0 && mis.itemHeight <= 255)
        st.nItemHeight = static_cast<int>(mis.itemHeight);
}

// A list without LBS_NOINTEGRALHEIGHT shows whole items only: its height shrinks to fit.
void LbIntegralHeight(HWND hWnd, const LISTSTATE& st)
{
    const DWORD dwStyle = LbStyle(hWnd);
    if ((dwStyle & LBS_NOINTEGRALHEIGHT) != 0 || st.hCombo != nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // A client area of 100 pixels with 13-pixel items leaves 9 over, so the window shrinks by 9 to
    // 91 pixels, or 7 whole rows. The amount is taken off the outer height, which leaves the
    // border as it is. A list lower than one item is not touched.
    const int nExtra = rc.bottom % std::max(1, st.nItemHeight);
    if (nExtra == 0 || rc.bottom < st.nItemHeight)
        return;
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    SetWindowPos(hWnd, nullptr, 0, 0, rcWin.right - rcWin.left, rcWin.bottom - rcWin.top - nExtra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The caller's buffer must have room for the length from LB_GETTEXTLEN plus one byte: the closing
// zero is copied but not counted in the answer. A list without texts writes the item's value
// instead and answers its size.
LRESULT LbGetText(const LISTSTATE& st, DWORD dwStyle, int i, LPARAM lParam)
{
    if (!LbValid(st, i) || lParam == 0)
        return LB_ERR;
    const LBITEM& it = st.items[static_cast<size_t>(i)];
    if (!LbHasStrings(dwStyle)) {
        std::memcpy(reinterpret_cast<void*>(lParam), &it.data, sizeof it.data);
        return sizeof it.data;
    }
    std::memcpy(reinterpret_cast<char*>(lParam), it.text.c_str(), it.text.size() + 1);
    return static_cast<LRESULT>(it.text.size());
}

LRESULT LbMessage(HWND hWnd, LISTSTATE& st, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = LbStyle(hWnd);
    // Many LB_ messages carry an index in wParam, where -1 arrives as a huge unsigned number; the
    // cast turns it back into -1. For the other messages i has no meaning.
    const int i = static_cast<int>(wParam);
    switch (uMsg) {
    case WM_CREATE:
        LbMeasure(hWnd, st);
        LbIntegralHeight(hWnd, st);
        LbUpdateScrollBar(hWnd, st);
        return 0;
    case WM_DESTROY:
        // The items must go here and not at WM_NCDESTROY, where the state record itself is
        // deleted.
        LbReset(hWnd, st);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            LbPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        CtlDrawNonClient(hWnd);
        return 0;
    }
    case WM_PRINTCLIENT:
        LbPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        // A taller window lowers the highest possible top, so the present one is clamped again.
        // With 20 items and the top at 13, growing from 7 to 10 rows moves it to 10. The bar is
        // updated separately because its page changes even when the top does not.
        LbSetTop(hWnd, st, st.iTop);
        LbUpdateScrollBar(hWnd, st);
        LbRedraw(hWnd);
        return 0;
    case WM_SETFONT:
        st.hFont = reinterpret_cast<HFONT>(wParam);
        // An owner-drawn list keeps the height its owner gave, whatever the font.
        if (!LbOwnerDraw(dwStyle))
            st.nItemHeight = CtlLineHeight(st.hFont);
        LbUpdateScrollBar(hWnd, st);
        if (LOWORD(lParam) != 0)
            LbRedraw(hWnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.hFont);
    case WM_ENABLE:
        LbRedraw(hWnd);
        return 0;
    case WM_SETFOCUS:
        st.bFocus = true;
        // The caret goes to the first item without selecting it. In a single-selection list the
        // first arrow key then selects that item, as LbKeyDown arranges.
        if (st.iCaret < 0 && LbCount(st) > 0)
            st.iCaret = 0;
        LbRedraw(hWnd);
        LbNotify(hWnd, st, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        st.bFocus = false;
        LbRedraw(hWnd);
        LbNotify(hWnd, st, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // This makes a dialog leave arrow keys and characters to the list instead of using them to
        // move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        LbKeyDown(hWnd, st, wParam);
        return 0;
    case WM_CHAR:
        LbChar(hWnd, st, wParam);
        return 0;
    case WM_MOUSEACTIVATE:
        // The list of a combo box never takes the activation from the dialog it opens over.
        if (st.hCombo != nullptr && (dwStyle & WS_POPUP) != 0)
            return MA_NOACTIVATE;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return LbMouse(hWnd, st, uMsg, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) == hWnd)
            return 0;
        // A press cut short this way sends no notification, because WM_LBUTTONUP does nothing once
        // the flag is clear. What was selected up to then stays selected.
        st.bMouseDown = false;
        // A dropped list that loses the mouse to another window closes without a pick.
        if (st.hCombo != nullptr && (dwStyle & WS_POPUP) != 0 && IsWindowVisible(hWnd))
            CtlComboListEvent(st.hCombo, COMBOLISTEVENT::kCancel);
        return 0;
    case WM_VSCROLL:
        return LbVScroll(hWnd, st, wParam);
    case WM_MOUSEWHEEL:
        // The division comes first, so only whole notches count: a delta of 120 moves the top up
        // by 3 items, -240 moves it down by 6, and 60 gives 0.
        LbSetTop(hWnd, st, st.iTop - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (CtlNcScrollPress(hWnd, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case LB_ADDSTRING:
        // Only LB_ADDSTRING sorts. LB_INSERTSTRING puts the item where it is told, even in a list
        // with LBS_SORT.
        return LbInsert(hWnd, st, -1, lParam, (dwStyle & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return LbInsert(hWnd, st, i, lParam, false);
    case LB_DELETESTRING:
        return LbDelete(hWnd, st, i);
    case LB_RESETCONTENT:
        LbReset(hWnd, st);
        return 0;
    case LB_INITSTORAGE:
        st.items.reserve(st.items.size() + static_cast<size_t>(wParam));
        return static_cast<LRESULT>(st.items.capacity());
    case LB_GETCOUNT:
        return LbCount(st);
    case LB_GETTEXT:
        return LbGetText(st, dwStyle, i, lParam);
    case LB_GETTEXTLEN:
        if (!LbValid(st, i))
            return LB_ERR;
        return LbHasStrings(dwStyle) ? static_cast<LRESULT>(st.items[static_cast<size_t>(i)].text.size())
                                     : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_FINDSTRING:
        return LbFind(hWnd, st, i, lParam, false);
    case LB_FINDSTRINGEXACT:
        return LbFind(hWnd, st, i, lParam, true);
    case LB_SELECTSTRING: {
        const LRESULT iFound = LbFind(hWnd, st, i, lParam, false);
        if (iFound == LB_ERR)
            return LB_ERR;
        // In these modes the found item is added to the selection and the others stay selected.
        if (LbMulti(dwStyle)) {
            LbSetItemSel(hWnd, st, static_cast<int>(iFound), true);
            LbSetCaret(hWnd, st, static_cast<int>(iFound));
        } else {
            LbSelectSingle(hWnd, st, static_cast<int>(iFound));
        }
        return iFound;
    }
    case LB_SETCURSEL:
        if (LbMulti(dwStyle))
            return LB_ERR;
        LbSelectSingle(hWnd, st, LbValid(st, i) ? i : -1);
        // An index of -1 clears the selection and still answers LB_ERR, so that answer alone does
        // not mean that nothing was done.
        return LbValid(st, i) ? i : LB_ERR;
    case LB_GETCURSEL:
        // With several items possibly selected, the caret item stands for the current one.
        if (LbMulti(dwStyle))
            return st.iCaret;
        return st.iSel >= 0 ? st.iSel : LB_ERR;
    case LB_SETSEL: {
        if (!LbMulti(dwStyle))
            return LB_ERR;
        const int iItem = static_cast<int>(lParam);
        // Here the item is in lParam and the new state in wParam, the reverse of most index
        // messages. An item of -1 means the whole list and leaves the caret and anchor alone.
        if (iItem == -1) {
            for (int k = 0; k < LbCount(st); ++k)
                LbSetItemSel(hWnd, st, k, wParam != 0);
            return 0;
        }
        if (!LbValid(st, iItem))
            return LB_ERR;
        LbSetItemSel(hWnd, st, iItem, wParam != 0);
        // Selecting moves the anchor and the caret to the item, while deselecting leaves both in
        // place.
        if (wParam != 0) {
            st.iAnchor = iItem;
            LbSetCaret(hWnd, st, iItem);
        }
        return 0;
    }
    case LB_GETSEL:
        if (!LbValid(st, i))
            return LB_ERR;
        return LbIsSelected(st, dwStyle, i) ? 1 : 0;
    case LB_GETSELCOUNT:
        if (!LbMulti(dwStyle))
            return LB_ERR;
        return std::count_if(st.items.begin(), st.items.end(), [](const LBITEM& it) { return it.bSel; });
    case LB_GETSELITEMS: {
        if (!LbMulti(dwStyle) || lParam == 0)
            return LB_ERR;
        auto* p = reinterpret_cast<int*>(lParam);
        int n = 0;
        // wParam gives the room in the caller's array, counted in ints. With 5 items selected and
        // room for 3, the first three indices are written and 3 is answered.
        for (int k = 0; k < LbCount(st) && n < i; ++k)
            if (st.items[static_cast<size_t>(k)].bSel)
                p[n++] = k;
        return n;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!LbMulti(dwStyle))
            return LB_ERR;
        // LB_SELITEMRANGE packs both ends into lParam as 16-bit words and has the state in wParam;
        // LB_SELITEMRANGEEX uses a whole parameter for each end.
        int a = uMsg == LB_SELITEMRANGE ? LOWORD(lParam) : i;
        int b = uMsg == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
        // LB_SELITEMRANGEEX selects when first <= last and deselects the other way round.
        const bool bSel = uMsg == LB_SELITEMRANGE ? wParam != 0 : a <= b;
        // The swap must follow the choice of bSel, which for LB_SELITEMRANGEEX rests on the order
        // of the ends: 7 and 3 deselect items 3 to 7.
        if (a > b)
            std::swap(a, b);
        for (int k = std::max(0, a); k <= std::min(b, LbCount(st) - 1); ++k)
            LbSetItemSel(hWnd, st, k, bSel);
        return 0;
    }
    case LB_SETANCHORINDEX:
        if (!LbValid(st, i))
            return LB_ERR;
        st.iAnchor = i;
        return 0;
    case LB_GETANCHORINDEX:
        return st.iAnchor;
    case LB_SETCARETINDEX:
        if (!LbValid(st, i))
            return LB_ERR;
        LbSetCaret(hWnd, st, i);
        return 0;
    case LB_GETCARETINDEX:
        return st.iCaret;
    case LB_SETITEMDATA:
        if (!LbValid(st, i))
            return LB_ERR;
        st.items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETITEMDATA:
        if (!LbValid(st, i))
            return LB_ERR;
        return static_cast<LRESULT>(st.items[static_cast<size_t>(i)].data);
    case LB_SETTOPINDEX:
        // Index 0 is accepted even in an empty list, where it names no item. The top actually set
        // may be lower than asked, since LbSetTop keeps the last page full.
        if (i != 0 && !LbValid(st, i))
            return LB_ERR;
        LbSetTop(hWnd, st, i);
        return 0;
    case LB_GETTOPINDEX:
        return st.iTop;
    case LB_GETITEMHEIGHT:
        return st.nItemHeight;
    case LB_SETITEMHEIGHT: {
        const int cy = LOWORD(lParam);
        if (cy <= 0 || cy > 255)
            return LB_ERR;
        st.nItemHeight = cy;
        // The new height changes how many rows fit, so the top is clamped again. LbSetTop does
        // nothing if the top holds, hence the separate update of the bar and the redraw.
        LbSetTop(hWnd, st, st.iTop);
        LbUpdateScrollBar(hWnd, st);
        LbRedraw(hWnd);
        return 0;
    }
    case LB_GETITEMRECT: {
        if (!LbValid(st, i) || lParam == 0)
            return LB_ERR;
        // The rectangle is worked out for items scrolled out of view too. With the top at 5 and
        // 13-pixel rows, item 3 runs from -26 to -13.
        RECT rc{};
        GetClientRect(hWnd, &rc);
        *reinterpret_cast<RECT*>(lParam) =
            RECT{0, (i - st.iTop) * st.nItemHeight, rc.right, (i - st.iTop + 1) * st.nItemHeight};
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        bool bOutside = false;
        const int iItem = LbItemAt(hWnd, st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &bOutside);
        // The low word is the nearest item and the high word says whether the point missed. An
        // empty list gives 0xFFFF in the low word.
        return MAKELONG(static_cast<WORD>(iItem), bOutside ? 1 : 0);
    }
    case LB_SETTABSTOPS: {
        // Stops come in dialog units: a quarter of the font's average character width.
        st.tabStops.clear();
        const auto* p = reinterpret_cast<const int*>(lParam);
        const int nAvg = std::max(1, CtlTextWidth(st.hFont, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52) / 52);
        // A single value is a spacing and not one stop: with an average width of 6, a value of 32
        // gives 32 * 6 / 4 = 48, then 96, 144 and so on for 32 stops. Several values are positions
        // of their own, and none at all leaves LbDrawText its default.
        if (wParam == 1 && p != nullptr) {
            for (int k = 1; k <= 32; ++k)
                st.tabStops.push_back(k * p[0] * nAvg / 4);
        } else if (p != nullptr) {
            for (WPARAM k = 0; k < wParam; ++k)
                st.tabStops.push_back(p[k] * nAvg / 4);
        }
        LbRedraw(hWnd);
        return TRUE;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

void CtlListSetCombo(HWND hList, HWND hCombo)
{
    auto* pSt = CtlState<LISTSTATE>(hList);
    if (pSt == nullptr)
        return;
    pSt->hCombo = hCombo;
    // The flag is cleared so that the pointer has to come over the list again before a release can
    // pick.
    pSt->bComboTracked = false;
    // The item height is asked for again because the owner and the control id in WM_MEASUREITEM
    // are now those of the combo box.
    LbMeasure(hList, *pSt);
}

LRESULT CALLBACK CtlListBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pSt = CtlState<LISTSTATE>(hWnd);
    switch (uMsg) {
    case WM_NCCREATE: {
        auto* p = new LISTSTATE;
        // The combo box that makes a list passes itself as the creation parameter.
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The combo box must be known before WM_CREATE, where LbMeasure and LbIntegralHeight
        // already depend on it. Without LBS_COMBOBOX the creation parameter is left alone.
        if (pcs != nullptr && (pcs->style & LBS_COMBOBOX) != 0)
            p->hCombo = static_cast<HWND>(pcs->lpCreateParams);
        CtlSetState(hWnd, p);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    case WM_NCDESTROY:
        delete pSt;
        // The window word is cleared along with the delete, so a later message finds no record
        // instead of a freed one.
        CtlSetState<LISTSTATE>(hWnd, nullptr);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        break;
    }
    // A message that comes before WM_NCCREATE or after WM_NCDESTROY has no state to work on and
    // gets the default handling. Past this test LbMessage can take the record by reference.
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return LbMessage(hWnd, *pSt, uMsg, wParam, lParam);
}
