// button_test.cpp: push buttons, check boxes and radio buttons: clicks by mouse, space bar
// and BM_CLICK, the checks they change, BN_CLICKED to the parent, dialog codes, owner drawing
// and what a drawn button shows.
#include "ctltest.h"

namespace {

using ButtonTest = CtlTest;

// Drives real button windows with injected mouse and key input or with messages, then compares
// their state and the notes that the parent window recorded. A test makes its buttons with Make,
// usually clears the notes left from setup, acts, and reads the result. The order of reads
// matters: Codes empties the whole record, for every control, while Count leaves it alone. The
// table tests make a fresh button for each row, so no check or capture carries over.
TEST_F(ButtonTest, CheckBoxesChangeOnClickAndOnSpace)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        std::vector<LRESULT> checks;   // BM_GETCHECK after each of four clicks
    };
    // Four clicks take the three-state box through a full cycle and past its wrap: from 0 to 1, 2,
    // 0 and then 1 again.
    const ROW rows[] = {
        {"auto check box toggles", BS_AUTOCHECKBOX, {1, 0, 1, 0}},
        {"auto three-state cycles", BS_AUTO3STATE, {1, 2, 0, 1}},
        {"plain check box leaves it to the parent", BS_CHECKBOX, {0, 0, 0, 0}},
        {"plain radio button likewise", BS_RADIOBUTTON, {0, 0, 0, 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = Make("BUTTON", "Option", row.dwType | WS_TABSTOP, 7, 10, 10, 120, 20);
        Pump();
        CtlNotes().clear();
        for (size_t i = 0; i < row.checks.size(); ++i) {
            // Mouse clicks and space presses take turns.
            if (i % 2 == 0) {
                Click(h);
            } else {
                // Keys go to the window with the focus, so the button must have it before the
                // space bar is pressed.
                SetFocus(h);
                Key(VK_SPACE);
            }
            EXPECT_EQ(SendMessageA(h, BM_GETCHECK, 0, 0), row.checks[i]) << "after click " << i;
        }
        // The rows whose check stays 0 expect four notes as well: the click is reported whether or
        // not the button changes itself.
        EXPECT_EQ(Codes(7), std::vector<UINT>(4, BN_CLICKED));
        DestroyWindow(h);
    }
}

TEST_F(ButtonTest, ClickReachesTheParentWithTheIdAndTheHandle)
{
    HWND h = Make("BUTTON", "OK", BS_PUSHBUTTON, 42, 10, 10, 80, 24);
    Pump();
    CtlNotes().clear();
    Click(h);
    // This stops the test on an empty record, as the lines below index its first entry. The size
    // counts notes of all kinds, so the click may cause nothing but the one WM_COMMAND.
    ASSERT_EQ(CtlNotes().size(), 1u);
    EXPECT_EQ(CtlNotes()[0].uMsg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(CtlNotes()[0].nId, 42);
    EXPECT_EQ(CtlNotes()[0].uCode, static_cast<UINT>(BN_CLICKED));
    EXPECT_EQ(CtlNotes()[0].hCtl, h);
    EXPECT_EQ(GetFocus(), h);
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonOnItsClick)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        bool bSpace;
    };
    const ROW rows[] = {
        {"push button by mouse", BS_PUSHBUTTON, false},
        {"auto radio by mouse", BS_AUTORADIOBUTTON, false},
        {"check box by space", BS_AUTOCHECKBOX, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = Make("BUTTON", "x", row.dwType, 8, 10, 10, 80, 24);
        // The parent procedure destroys the sender while it handles this note, so the button is
        // gone before its own click handling has finished. The setting stays in force until
        // TearDown, and every row uses id 8.
        CtlDestroyOn() = {8, BN_CLICKED};
        if (row.bSpace) {
            SetFocus(h);
            Key(VK_SPACE);
        } else {
            Click(h);
        }
        EXPECT_FALSE(IsWindow(h));
        // A mouse press takes the capture, and it must not stay with a window that no longer
        // exists.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ButtonTest, ReleaseOutsideIsNoClick)
{
    HWND h = Make("BUTTON", "OK", BS_PUSHBUTTON, 5, 10, 10, 80, 24);
    Pump();
    CtlNotes().clear();
    const POINT pt = Centre(h);
    InputMouseMove(pt.x, pt.y);
    // Press and release are injected separately, since Click would do both at one point and leave
    // no room for the move between them.
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    EXPECT_EQ(SendMessageA(h, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetCapture(), h);
    // The button spans 10 to 90 in the parent, with its centre at 50, so 200 further is 250: off
    // the button but still over the 400 wide parent. The move reaches the button only because it
    // holds the capture.
    InputMouseMove(pt.x + 200, pt.y);
    Pump();
    EXPECT_EQ(SendMessageA(h, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_TRUE(Codes(5).empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, AutoRadioButtonsKeepOneCheckedInTheirGroup)
{
    // WS_GROUP here and on the fourth button marks where a group begins, so the first three, in
    // the order they are made, form one group.
    HWND r1 = Make("BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10, 100, 20);
    HWND r2 = Make("BUTTON", "Two", BS_AUTORADIOBUTTON, 2, 10, 35, 100, 20);
    HWND r3 = Make("BUTTON", "Three", BS_AUTORADIOBUTTON, 3, 10, 60, 100, 20);
    HWND other = Make("BUTTON", "Other group", BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 85, 100, 20);
    // The other group starts out checked, so the last value in each comparison stays 1 unless a
    // click reaches beyond its own group.
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    Pump();
    CtlNotes().clear();
    const auto checks = [&] {
        return std::vector<LRESULT>{SendMessageA(r1, BM_GETCHECK, 0, 0), SendMessageA(r2, BM_GETCHECK, 0, 0),
                                    SendMessageA(r3, BM_GETCHECK, 0, 0), SendMessageA(other, BM_GETCHECK, 0, 0)};
    };
    Click(r2);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0, 1}));
    Click(r3);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1}));
    Click(r1);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{1, 0, 0, 1}));
    // Three clicks give three notes in all, so a button that loses its check to another sends
    // none.
    EXPECT_EQ(Count(2, BN_CLICKED) + Count(3, BN_CLICKED) + Count(1, BN_CLICKED), 3);
    // The checked radio button is the group's tab stop.
    EXPECT_NE(GetWindowLongA(r1, GWL_STYLE) & WS_TABSTOP, 0);
    // The third button held the check until the last click, so this shows that the tab stop does
    // not stay behind.
    EXPECT_EQ(GetWindowLongA(r3, GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(ButtonTest, AutoRadioButtonReachedByTheKeyboardIsChecked)
{
    HWND r1 = Make("BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10, 100, 20);
    HWND r2 = Make("BUTTON", "Two", BS_AUTORADIOBUTTON, 2, 10, 35, 100, 20);
    SendMessageA(r1, BM_SETCHECK, BST_CHECKED, 0);
    CtlNotes().clear();
    // The dialog manager moves the focus with the arrow keys; the button does the rest.
    SetFocus(r2);
    // Nothing is pumped after SetFocus, so the check must have moved by the time that call
    // returns.
    EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Codes(2), std::vector<UINT>{BN_CLICKED});
    // A button that is checked already stays quiet.
    SetFocus(m_hParent);
    // The focus went to the parent first because setting it on the window that already has it
    // would send no focus message and prove nothing.
    SetFocus(r2);
    EXPECT_TRUE(Codes(2).empty());
}

TEST_F(ButtonTest, DialogHelpersCheckByIdentifier)
{
    Make("BUTTON", "A", BS_RADIOBUTTON | WS_GROUP, 11, 10, 10, 80, 20);
    Make("BUTTON", "B", BS_RADIOBUTTON, 12, 10, 35, 80, 20);
    Make("BUTTON", "C", BS_RADIOBUTTON, 13, 10, 60, 80, 20);
    Make("BUTTON", "Box", BS_AUTOCHECKBOX, 14, 10, 85, 80, 20);
    // The arguments are the first id, the last id and the one to check: 11 to 13 are covered, 12
    // is set, and the box with id 14 lies outside the range.
    EXPECT_TRUE(CheckRadioButton(m_hParent, 11, 13, 12));
    EXPECT_EQ(IsDlgButtonChecked(m_hParent, 11), 0u);
    EXPECT_EQ(IsDlgButtonChecked(m_hParent, 12), 1u);
    EXPECT_TRUE(CheckDlgButton(m_hParent, 14, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hParent, 14), 1u);
    EXPECT_FALSE(CheckDlgButton(m_hParent, 99, BST_CHECKED));
}

TEST_F(ButtonTest, BmClickAndDisabledButtons)
{
    HWND h = Make("BUTTON", "Go", BS_PUSHBUTTON, 9, 10, 10, 80, 24);
    Pump();
    CtlNotes().clear();
    SendMessageA(h, BM_CLICK, 0, 0);
    EXPECT_EQ(Codes(9), std::vector<UINT>{BN_CLICKED});
    EnableWindow(h, FALSE);
    SendMessageA(h, BM_CLICK, 0, 0);
    Click(h);
    // Codes emptied the record after the first BM_CLICK, so this covers both attempts on the
    // disabled button, by message and by mouse.
    EXPECT_TRUE(Codes(9).empty());
}

TEST_F(ButtonTest, DialogCodesFollowTheStyleAndSetStyle)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        LRESULT want;
    };
    const ROW rows[] = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"check box", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"group box", BS_GROUPBOX, DLGC_STATIC},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = Make("BUTTON", "x", row.dwType, 3, 10, 10, 80, 24);
        EXPECT_EQ(SendMessageA(h, WM_GETDLGCODE, 0, 0), row.want);
        DestroyWindow(h);
    }
    // The dialog manager moves the default style between push buttons with BM_SETSTYLE.
    HWND h = Make("BUTTON", "OK", BS_DEFPUSHBUTTON, 1, 10, 10, 80, 24);
    SendMessageA(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    // The button was made as the default one, so this answer must come from its current style and
    // not from the one it was created with.
    EXPECT_EQ(SendMessageA(h, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_NE(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE, 0);   // window styles stay
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksTheParentToDrawWithItsState)
{
    HWND h = Make("BUTTON", "", BS_OWNERDRAW, 77, 10, 10, 40, 40);
    UpdateWindow(h);
    ASSERT_FALSE(CtlNotes().empty());
    EXPECT_EQ(CtlNotes().back().uMsg, static_cast<UINT>(WM_DRAWITEM));
    EXPECT_EQ(CtlNotes().back().nId, 77);
    EXPECT_EQ(CtlNotes().back().uCode, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(CtlNotes().back().uItemState & ODS_SELECTED, 0u);
    CtlNotes().clear();
    // With the notes cleared, the next WM_DRAWITEM can come only from a repaint that this state
    // change asked for, as UpdateWindow paints nothing when no area is invalid.
    SendMessageA(h, BM_SETSTATE, TRUE, 0);
    UpdateWindow(h);
    ASSERT_FALSE(CtlNotes().empty());
    EXPECT_EQ(CtlNotes().back().uItemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
}

TEST_F(ButtonTest, DrawnButtonsShowTheirTextAndCheck)
{
    HWND hPush = Make("BUTTON", "WWW", BS_PUSHBUTTON, 1, 10, 10, 80, 30);
    // The label is drawn in the button-text colour (black) on the 3-D face.
    EXPECT_GT(CountPixels(hPush, CtlIsDark), 20);
    SetWindowTextA(hPush, "");
    // Without a label only the 3-D edge's darkest line remains, along two sides.
    EXPECT_LT(CountPixels(hPush, CtlIsDark), 80 + 30);

    HWND hCheck = Make("BUTTON", "", BS_AUTOCHECKBOX, 2, 10, 60, 80, 20);
    SetFocus(m_hParent);
    // The box's own outline may be dark too, so the unchecked count serves as the base. The parent
    // has the focus for both counts, which leaves the check as the only difference.
    const long nUnchecked = CountPixels(hCheck, CtlIsDark);
    SendMessageA(hCheck, BM_SETCHECK, BST_CHECKED, 0);
    const long nChecked = CountPixels(hCheck, CtlIsDark);
    EXPECT_GT(nChecked, nUnchecked + 10);   // the tick
}

}  // namespace
