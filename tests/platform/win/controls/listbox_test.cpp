// listbox_test.cpp: the list box: sorted insertion, searching with wrap-around, item data,
// single and multiple selection, keys and clicks with LBN_SELCHANGE, owner drawing and
// scrolling.
#include "ctltest.h"

namespace {

class ListBoxTest : public CtlTest {
protected:
    static constexpr int kId = 201;
    HWND MakeList(DWORD dwStyle, std::initializer_list<const char*> items = {}, int cy = 100)
    {
        HWND h = Make("LISTBOX", "", dwStyle, kId, 10, 10, 150, cy);
        for (const char* psz : items)
            SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        Pump();
        CtlNotes().clear();
        return h;
    }
    static std::string ItemText(HWND h, int i)
    {
        char sz[256] = {};
        const LRESULT n = SendMessageA(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        EXPECT_EQ(n, SendMessageA(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        return sz;
    }
    static std::vector<std::string> Items(HWND h)
    {
        std::vector<std::string> v;
        const LRESULT n = SendMessageA(h, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i)
            v.push_back(ItemText(h, static_cast<int>(i)));
        return v;
    }
    // Screen point inside item i.
    static POINT ItemPoint(HWND h, int i)
    {
        RECT rc{};
        SendMessageA(h, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
        ClientToScreen(h, &pt);
        return pt;
    }
    static void ClickItem(HWND h, int i, UINT uModifier = 0)
    {
        const POINT pt = ItemPoint(h, i);
        PlatClockAdvance(1000);
        if (uModifier != 0)
            InputKeyDown(uModifier);
        InputMouseClick(pt.x, pt.y);
        if (uModifier != 0)
            InputKeyUp(uModifier);
        Pump();
    }
};

TEST_F(ListBoxTest, SortedListOrdersWithoutRegardToCase)
{
    HWND h = MakeList(LBS_SORT, {"pear", "Apple", "banana", "apricot", "Cherry"});
    EXPECT_EQ(Items(h), (std::vector<std::string>{"Apple", "apricot", "banana", "Cherry", "pear"}));
    // LB_ADDSTRING answers where the item went; LB_INSERTSTRING puts it where asked.
    EXPECT_EQ(SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("blueberry")), 3);
    EXPECT_EQ(SendMessageA(h, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zucchini")), 0);
    EXPECT_EQ(ItemText(h, 0), "zucchini");
    EXPECT_EQ(SendMessageA(h, LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("x")), LB_ERR);
    // An unsorted list keeps the order of adding.
    HWND hPlain = MakeList(0, {"b", "a"});
    EXPECT_EQ(Items(hPlain), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListBoxTest, FindingMatchesPrefixesOrWholeTextsAndWrapsAround)
{
    HWND h = MakeList(0, {"alpha", "Beta", "beta two", "gamma", "ALPHABET"});
    struct ROW {
        const char* name;
        UINT uMsg;
        int iStart;
        const char* text;
        LRESULT want;
    };
    const ROW rows[] = {
        {"prefix from the top", LB_FINDSTRING, -1, "BET", 1},
        {"prefix after the first match", LB_FINDSTRING, 1, "bet", 2},
        {"prefix wraps past the end", LB_FINDSTRING, 2, "bet", 1},
        {"prefix starting at the last item wraps to the first", LB_FINDSTRING, 4, "alp", 0},
        {"the start item itself comes last", LB_FINDSTRING, 0, "alpha", 4},
        {"exact match ignores case", LB_FINDSTRINGEXACT, -1, "BETA", 1},
        {"exact match is not a prefix match", LB_FINDSTRINGEXACT, -1, "gam", LB_ERR},
        {"nothing starts so", LB_FINDSTRING, -1, "delta", LB_ERR},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SendMessageA(h, row.uMsg, static_cast<WPARAM>(row.iStart), reinterpret_cast<LPARAM>(row.text)),
                  row.want);
    }
    EXPECT_EQ(SendMessageA(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")), 3);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, ItemDataStaysWithItsItem)
{
    HWND h = MakeList(LBS_SORT, {"m", "c"});
    SendMessageA(h, LB_SETITEMDATA, 0, 300);   // "c"
    SendMessageA(h, LB_SETITEMDATA, 1, 1300);  // "m"
    SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));   // goes before both
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 1, 0), 300);
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 2, 0), 1300);
    EXPECT_EQ(SendMessageA(h, LB_DELETESTRING, 1, 0), 2);   // answers the count left
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 1, 0), 1300);
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(h, LB_DELETESTRING, 5, 0), LB_ERR);
    SendMessageA(h, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, SingleSelectionByMessageAndItsErrors)
{
    HWND h = MakeList(LBS_NOTIFY, {"a", "b", "c"});
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(h, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(h, LB_GETSEL, 2, 0), 1);
    // Out of range clears the selection; the multiple-selection messages do not apply.
    EXPECT_EQ(SendMessageA(h, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(h, LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(h, LB_SETSEL, TRUE, 1), LB_ERR);
    // The focus item can differ from the selection.
    SendMessageA(h, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageA(h, LB_SETCARETINDEX, 2, FALSE), 0);
    EXPECT_EQ(SendMessageA(h, LB_GETCARETINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageA(h, LB_SETCARETINDEX, 9, FALSE), LB_ERR);
    // Selection by message tells nobody.
    EXPECT_TRUE(Codes(kId).empty());
    // Deleting an item above the selection keeps the same item selected.
    SendMessageA(h, LB_SETCURSEL, 2, 0);
    SendMessageA(h, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndNotify)
{
    HWND h = MakeList(LBS_NOTIFY | WS_VSCROLL, {"apple", "banana", "cherry", "date", "elder", "fig", "grape", "kiwi",
                                                 "lemon", "mango", "nut", "olive"},
                      60);
    SetFocus(h);
    CtlNotes().clear();
    struct ROW {
        const char* name;
        UINT vk;
        LRESULT want;
    };
    const ROW rows[] = {
        {"down from nothing takes the first", VK_DOWN, 0},
        {"down", VK_DOWN, 1},
        {"end", VK_END, 11},
        {"up", VK_UP, 10},
        {"home", VK_HOME, 0},
        {"page down", VK_NEXT, -1},   // checked against the visible rows below
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Key(row.vk);
        if (row.want >= 0) {
            EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), row.want);
        }
        EXPECT_EQ(Codes(kId), std::vector<UINT>{LBN_SELCHANGE});
    }
    // A page is the rows that show, less one; the top follows the selection.
    const LRESULT nRows = 60 / SendMessageA(h, LB_GETITEMHEIGHT, 0, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), std::max<LRESULT>(1, nRows - 1));
    SendMessageA(h, LB_SETCURSEL, 11, 0);
    EXPECT_GE(SendMessageA(h, LB_GETTOPINDEX, 0, 0), 12 - nRows);
    // A letter goes to the next item starting with it; home again when nothing changes.
    InputTypeText("d");
    Pump();
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 3);
    Key(VK_HOME);
    Key(VK_HOME);
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, WithoutNotifyStyleOnlyFocusIsReported)
{
    HWND h = MakeList(0, {"a", "b"});
    SetFocus(h);
    Key(VK_DOWN);
    ClickItem(h, 1);
    EXPECT_EQ(Codes(kId), std::vector<UINT>{LBN_SETFOCUS});
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClickNotifies)
{
    HWND h = MakeList(LBS_NOTIFY, {"a", "b", "c"});
    ClickItem(h, 2);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    // A second press soon after on the same place is a double click.
    const POINT pt = ItemPoint(h, 1);
    PlatClockAdvance(1000);
    InputMouseClick(pt.x, pt.y);
    PlatClockAdvance(10);
    InputMouseClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesAndCounts)
{
    HWND h = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
    ClickItem(h, 1);
    ClickItem(h, 3);
    ClickItem(h, 0);
    ClickItem(h, 1);   // off again
    EXPECT_EQ(SendMessageA(h, LB_GETSELCOUNT, 0, 0), 2);
    int sel[8] = {};
    EXPECT_EQ(SendMessageA(h, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(sel)), 2);
    EXPECT_EQ(sel[0], 0);
    EXPECT_EQ(sel[1], 3);
    // The answer never passes the room given.
    EXPECT_EQ(SendMessageA(h, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(sel)), 1);
    EXPECT_EQ(Count(kId, LBN_SELCHANGE), 4);
    // Space toggles the caret item; LB_SETSEL with -1 covers every item.
    Key(VK_SPACE);
    EXPECT_EQ(SendMessageA(h, LB_GETSEL, 1, 0), 1);
    SendMessageA(h, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessageA(h, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(h, LB_SETCURSEL, 1, 0), LB_ERR);
}

TEST_F(ListBoxTest, ExtendedSelectionTakesRangesWithShiftAndSinglesWithControl)
{
    HWND h = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY, {"a", "b", "c", "d", "e"});
    const auto selected = [&] {
        int sel[8] = {};
        const LRESULT n = SendMessageA(h, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(sel));
        return std::vector<int>(sel, sel + n);
    };
    ClickItem(h, 1);
    ClickItem(h, 3, VK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    ClickItem(h, 0, VK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3}));
    ClickItem(h, 4);
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    // Shift with the arrows grows the range from the anchor.
    InputKeyDown(VK_SHIFT);
    InputKeyPress(VK_UP);
    InputKeyPress(VK_UP);
    InputKeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
}

TEST_F(ListBoxTest, GeometryQueriesAndScrolling)
{
    HWND h = MakeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 50);
    const LRESULT cy = SendMessageA(h, LB_GETITEMHEIGHT, 0, 0);
    ASSERT_GT(cy, 0);
    EXPECT_EQ(SendMessageA(h, LB_SETTOPINDEX, 4, 0), 0);
    EXPECT_EQ(SendMessageA(h, LB_GETTOPINDEX, 0, 0), 4);
    RECT rc{};
    ASSERT_EQ(SendMessageA(h, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(rc.top, cy);
    EXPECT_EQ(rc.bottom, 2 * cy);
    // A point maps to the item under it; past the last item it is flagged outside.
    const LRESULT hit = SendMessageA(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, cy + 1));
    EXPECT_EQ(LOWORD(hit), 5);
    EXPECT_EQ(HIWORD(hit), 0);
    SendMessageA(h, LB_SETTOPINDEX, 0, 0);
    // The bar's values follow the list, and a scroll message moves the top.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(static_cast<LRESULT>(si.nPage), 50 / cy);
    SendMessageA(h, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(h, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETTOPINDEX, 0, 0), 2);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 2);
    SendMessageA(h, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETTOPINDEX, 0, 0), 10 - 50 / cy);
    // A click on the bar's lower arrow scrolls by one.
    SendMessageA(h, WM_VSCROLL, SB_TOP, 0);
    RECT rcWin{};
    GetWindowRect(h, &rcWin);
    PlatClockAdvance(1000);
    InputMouseClick(rcWin.right - 3, rcWin.bottom - 3);
    Pump();
    EXPECT_EQ(SendMessageA(h, LB_GETTOPINDEX, 0, 0), 1);
}

TEST_F(ListBoxTest, IntegralHeightShowsWholeItemsOnly)
{
    HWND h = MakeList(0, {}, 50);
    const LRESULT cy = SendMessageA(h, LB_GETITEMHEIGHT, 0, 0);
    RECT rc{};
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.bottom % cy, 0);
    EXPECT_LE(rc.bottom, 50);
}

// The owner of an owner-drawn list: measures items as 20 pixels, sorts by item value and
// counts the items it draws.
struct OWNERLOG {
    int nDrawn = 0;
    int nCompared = 0;
    std::vector<ULONG_PTR> deleted;
};
OWNERLOG g_owner;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
        return TRUE;
    case WM_DRAWITEM:
        ++g_owner.nDrawn;
        return TRUE;
    case WM_COMPAREITEM: {
        ++g_owner.nCompared;
        const auto* p = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return p->itemData1 < p->itemData2 ? -1 : (p->itemData1 > p->itemData2 ? 1 : 0);
    }
    case WM_DELETEITEM:
        g_owner.deleted.push_back(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->itemData);
        return TRUE;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

TEST_F(ListBoxTest, OwnerDrawnListMeasuresSortsDrawsAndDeletesThroughItsOwner)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "QmListOwner";
    RegisterClassA(&wc);
    HWND hOwner = CreateWindowExA(0, "QmListOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    g_owner = OWNERLOG{};
    HWND h = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, 0, 0, 100, 100,
                             hOwner, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    EXPECT_EQ(SendMessageA(h, LB_GETITEMHEIGHT, 0, 0), 20);
    for (ULONG_PTR v : {30u, 10u, 20u})
        SendMessageA(h, LB_ADDSTRING, 0, static_cast<LPARAM>(v));
    EXPECT_GT(g_owner.nCompared, 0);
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessageA(h, LB_GETITEMDATA, 2, 0), 30);
    // Without texts, finding compares item values.
    EXPECT_EQ(SendMessageA(h, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
    UpdateWindow(h);
    EXPECT_EQ(g_owner.nDrawn, 3);
    DestroyWindow(hOwner);
    EXPECT_EQ(g_owner.deleted, (std::vector<ULONG_PTR>{10, 20, 30}));
}

TEST_F(ListBoxTest, TabStopsPlaceTheColumnsOfAnItem)
{
    // The same item under two tab stops: the text after the tab moves right by the
    // difference, counted in quarters of the average character width.
    const auto rightmostDark = [&](int nStop) {
        HWND h = Make("LISTBOX", "", LBS_USETABSTOPS, kId, 10, 10, 300, 40);
        SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("W\tW"));
        EXPECT_TRUE(SendMessageA(h, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&nStop)));
        RECT rc{};
        GetClientRect(h, &rc);
        // The narrowest band from the left edge that holds every dark pixel.
        const long nAll = CountPixels(h, CtlIsDark);
        RECT rcParent{};
        GetWindowRect(m_hParent, &rcParent);
        POINT pt{0, 0};
        ClientToScreen(h, &pt);
        const int x0 = pt.x - rcParent.left;
        const int y0 = pt.y - rcParent.top;
        int xMax = -1;
        for (int x = 1; x <= rc.right && xMax < 0; ++x) {
            const RECT band{x0, y0, x0 + x, y0 + rc.bottom};
            if (PixCountIf(WndGetSurface(m_hParent), band, CtlIsDark) == nAll)
                xMax = x;
        }
        DestroyWindow(h);
        return xMax;
    };
    const int x40 = rightmostDark(40);
    const int x80 = rightmostDark(80);
    ASSERT_GT(x40, 0);
    EXPECT_GT(x80 - x40, 40);   // 40 more units: ten average characters at least 4 pixels wide
}

TEST_F(ListBoxTest, SelectedItemIsDrawnHighlighted)
{
    HWND h = MakeList(0, {"one", "two"});
    const COLORREF crHigh = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(CountPixels(h, [&](COLORREF cr) { return cr == crHigh; }), 0);
    EXPECT_GT(CountPixels(h, CtlIsDark), 20);   // the texts
    SendMessageA(h, LB_SETCURSEL, 1, 0);
    RECT rc{};
    GetClientRect(h, &rc);
    const long cy = static_cast<long>(SendMessageA(h, LB_GETITEMHEIGHT, 0, 0));
    // Most of the item's row is the highlight; its text is drawn over it.
    EXPECT_GT(CountPixels(h, [&](COLORREF cr) { return cr == crHigh; }), rc.right * cy / 2);
}

}  // namespace
