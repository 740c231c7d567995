// combobox_test.cpp: the combo box: its list dropping down and closing, picking an item
// with the mouse or keys, the edit field's text and notifications, and the simple and
// drop-down-list kinds.
#include "ctltest.h"

namespace {

class ComboTest : public CtlTest {
protected:
    static constexpr int kId = 301;
    HWND MakeCombo(DWORD dwStyle, std::initializer_list<const char*> items = {"Red", "Green", "Blue", "Black"})
    {
        HWND h = Make("COMBOBOX", "", dwStyle | WS_VSCROLL | WS_TABSTOP, kId, 20, 20, 150, 120);
        for (const char* psz : items)
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        Pump();
        CtlNotes().clear();
        return h;
    }
    // The combo's pop-up list: the visible list-box window it owns while dropped.
    static HWND DroppedList(HWND hCombo)
    {
        RECT rc{};
        SendMessageA(hCombo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        RECT rcField{};
        GetWindowRect(hCombo, &rcField);
        const POINT pt{rcField.left + 5, rcField.bottom + 5};
        HWND h = WindowFromPoint(pt);
        char sz[16] = {};
        GetClassNameA(h, sz, sizeof sz);
        return std::string(sz) == "LISTBOX" ? h : nullptr;
    }
    static void ClickAt(POINT pt)
    {
        PlatClockAdvance(1000);
        InputMouseClick(pt.x, pt.y);
        Pump();
    }
    static POINT ArrowPoint(HWND hCombo)
    {
        RECT rc{};
        GetWindowRect(hCombo, &rc);
        return POINT{rc.right - 6, (rc.top + rc.bottom) / 2};
    }
    static POINT ListItemPoint(HWND hList, int i)
    {
        RECT rc{};
        SendMessageA(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
        ClientToScreen(hList, &pt);
        return pt;
    }
};

TEST_F(ComboTest, DropDownShowsAndHidesItsListAndTellsTheParent)
{
    HWND h = MakeCombo(CBS_DROPDOWN);
    // The combo shrinks to its field; the height it was made with belongs to the list.
    RECT rc{};
    GetWindowRect(h, &rc);
    EXPECT_LT(rc.bottom - rc.top, 40);
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(DroppedList(h), nullptr);
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    HWND hList = DroppedList(h);
    ASSERT_NE(hList, nullptr);
    // The list is a pop-up owned by the dialog's window, not a child of the combo.
    EXPECT_EQ(GetWindowLongA(hList, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(GetParent(hList), m_hParent);
    EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 4);
    SendMessageA(h, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(hList));
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboTest, TheDroppedListShowsTheSelectedItem)
{
    HWND h = MakeCombo(CBS_DROPDOWN, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                      "o", "p", "q", "r", "s", "t"});
    for (const int iSel : {14, 19, 2}) {
        SCOPED_TRACE(iSel);
        SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(iSel), 0);
        SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
        HWND hList = DroppedList(h);
        ASSERT_NE(hList, nullptr);
        RECT rcList{};
        GetClientRect(hList, &rcList);
        RECT rcItem{};
        SendMessageA(hList, LB_GETITEMRECT, static_cast<WPARAM>(iSel), reinterpret_cast<LPARAM>(&rcItem));
        EXPECT_GE(rcItem.top, 0);
        EXPECT_LE(rcItem.bottom, rcList.bottom) << "the selected item lies below the open list";
        SendMessageA(h, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

// The owner of an owner-drawn combo may start answering for its rows after the combo was made
// (its procedure replaced later): the list that drops is as tall as the rows it then has.
TEST_F(ComboTest, TheDroppedListFitsTheRowsItsOwnerMeasures)
{
    HWND h = MakeCombo(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    CtlMeasureAnswer() = 20;
    SendMessageA(h, CB_SETCURSEL, 3, 0);
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hList = DroppedList(h);
    CtlMeasureAnswer() = 0;
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0), 20);
    RECT rcList{};
    GetClientRect(hList, &rcList);
    EXPECT_GE(rcList.bottom, 4 * 20) << "the list was sized for the rows' old height";
    EXPECT_EQ(SendMessageA(hList, LB_GETTOPINDEX, 0, 0), 0);
    SendMessageA(h, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboTest, PickingAnItemWithTheMouseSetsTheTextAndNotifies)
{
    HWND h = MakeCombo(CBS_DROPDOWN | CBS_SORT);
    ClickAt(ArrowPoint(h));
    ASSERT_TRUE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    HWND hList = DroppedList(h);
    ASSERT_NE(hList, nullptr);
    // Sorted: Black, Blue, Green, Red.
    ClickAt(ListItemPoint(hList, 2));
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(h), "Green");
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // The edit field holds the focus throughout.
    EXPECT_EQ(GetParent(GetFocus()), h);
}

TEST_F(ComboTest, ClickOutsideTheOpenListCancelsIt)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageA(h, CB_SETCURSEL, 1, 0);
    ClickAt(Centre(h));
    ASSERT_TRUE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    HWND hList = DroppedList(h);
    ASSERT_NE(hList, nullptr);
    // Hovering highlights another item, but the click lands elsewhere.
    const POINT ptItem = ListItemPoint(hList, 3);
    InputMouseMove(ptItem.x, ptItem.y);
    Pump();
    EXPECT_EQ(SendMessageA(hList, LB_GETCURSEL, 0, 0), 3);
    RECT rcParent{};
    GetWindowRect(m_hParent, &rcParent);
    ClickAt(POINT{rcParent.right - 10, rcParent.bottom - 10});
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Text(h), "Green");
    EXPECT_EQ(Count(kId, CBN_SELENDCANCEL), 1);
    EXPECT_EQ(Count(kId, CBN_SELCHANGE), 0);
}

TEST_F(ComboTest, KeysMoveTheSelectionOpenAndCloseTheList)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(h);
    CtlNotes().clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 0);
    Key(VK_DOWN);
    EXPECT_EQ(Text(h), "Green");
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE}));
    Key(VK_F4);
    EXPECT_TRUE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 2);
    // Escape closes and keeps what the keys already chose and told.
    Key(VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(h), "Blue");
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // Typing a letter picks the next item that starts with it.
    InputTypeText("b");
    Pump();
    EXPECT_EQ(Text(h), "Black");
    // While the list is open the combo wants Enter and Escape for itself.
    EXPECT_EQ(SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_NE(SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboTest, TypingInTheEditFieldReportsEditChanges)
{
    HWND h = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    HWND hEdit = GetDlgItem(h, 1001);
    ASSERT_NE(hEdit, nullptr);
    SetFocus(h);
    EXPECT_EQ(GetFocus(), hEdit);
    CtlNotes().clear();
    InputTypeText("Gr");
    Pump();
    EXPECT_EQ(Text(h), "Gr");
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // The edit-field messages of the combo reach its field.
    SendMessageA(h, CB_SETEDITSEL, 0, MAKELPARAM(0, 1));
    DWORD a = 0;
    DWORD b = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    SendMessageA(h, CB_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0), 3);
}

// The field's text is selected whenever the combo takes the focus, by a click into the field or
// from the keyboard: what is typed then replaces it ("28" over "12", not "1228"). A click into a
// field that has the focus already places the caret.
TEST_F(ComboTest, TheFieldsTextIsSelectedWhenTheComboTakesTheFocus)
{
    for (const bool fClick : {true, false}) {
        SCOPED_TRACE(fClick ? "a click into the field" : "the focus from the keyboard");
        HWND h = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
        HWND hEdit = GetDlgItem(h, 1001);
        ASSERT_NE(hEdit, nullptr);
        SetWindowTextA(h, "12");
        SetFocus(m_hParent);
        Pump();
        RECT rc{};
        GetWindowRect(hEdit, &rc);
        const POINT ptText{rc.left + 4, (rc.top + rc.bottom) / 2};
        if (fClick)
            ClickAt(ptText);
        else
            SetFocus(h);
        Pump();
        ASSERT_EQ(GetFocus(), hEdit);
        DWORD a = 0;
        DWORD b = 0;
        SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(a, 0u);
        EXPECT_EQ(b, 2u);
        InputTypeText("28");
        Pump();
        EXPECT_EQ(Text(h), "28");
        // A second click, the focus already in the field, puts the caret where it points.
        if (fClick) {
            ClickAt(ptText);
            SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
            EXPECT_EQ(a, b);
        }
        DestroyWindow(h);
    }
}

TEST_F(ComboTest, ListMessagesMirrorTheListBoxOnes)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(SendMessageA(h, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("blue")), 1);
    EXPECT_EQ(SendMessageA(h, CB_FINDSTRING, 1, reinterpret_cast<LPARAM>("bl")), 0);   // wraps round
    EXPECT_EQ(SendMessageA(h, CB_SETITEMDATA, 2, 77), TRUE);
    EXPECT_EQ(SendMessageA(h, CB_GETITEMDATA, 2, 0), 77);
    char sz[32] = {};
    EXPECT_EQ(SendMessageA(h, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(sz)), 3);
    EXPECT_STREQ(sz, "Red");
    EXPECT_EQ(SendMessageA(h, CB_GETLBTEXTLEN, 3, 0), 3);
    EXPECT_EQ(SendMessageA(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gr")), 2);
    EXPECT_EQ(Text(h), "Green");
    // A list field takes only texts it has.
    EXPECT_EQ(SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Purple")), CB_ERR);
    EXPECT_EQ(Text(h), "Green");
    EXPECT_EQ(SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(Text(h), "");
    // Selection by message tells nobody.
    EXPECT_TRUE(Codes(kId).empty());
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(h, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboTest, SimpleComboShowsItsListAndSelectsFromIt)
{
    HWND h = MakeCombo(CBS_SIMPLE);
    HWND hList = GetDlgItem(h, 1000);
    ASSERT_NE(hList, nullptr);
    EXPECT_TRUE(IsWindowVisible(hList));
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    RECT rc{};
    SendMessageA(hList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
    ClientToScreen(hList, &pt);
    CtlNotes().clear();
    ClickAt(pt);
    EXPECT_EQ(Text(h), "Green");
    EXPECT_EQ(Count(kId, CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(kId, CBN_SELENDOK), 1);
    // Typing selects the item the text starts.
    SetFocus(h);
    SetWindowTextA(GetDlgItem(h, 1001), "");
    InputTypeText("bla");
    Pump();
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(ComboTest, OpenListClosesWhenAnotherWindowTakesTheMouse)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_NE(DroppedList(h), nullptr);
    CtlNotes().clear();
    SetCapture(m_hParent);
    EXPECT_FALSE(SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Codes(kId), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(GetCapture(), m_hParent);
}

TEST_F(ComboTest, DroppedListIsDestroyedWithTheCombo)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hList = DroppedList(h);
    ASSERT_NE(hList, nullptr);
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(hList));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, ListFieldShowsTheSelectedText)
{
    HWND h = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(m_hParent);
    const long nEmpty = CountPixels(h, CtlIsDark);
    SendMessageA(h, CB_SETCURSEL, 3, 0);   // "Black"
    EXPECT_GT(CountPixels(h, CtlIsDark), nEmpty + 20);
}

}  // namespace
