// lifetime_test.cpp: every control class exists without registration, and making, painting,
// focusing and destroying controls leaves no GDI object behind.
#include "ctltest.h"

#include "platform/win/dcwindow.h"

namespace {

using ControlLifetimeTest = CtlTest;

// The names are given in mixed case because class lookup ignores it, and with no instance handle
// because these are system classes. CS_GLOBALCLASS is what makes them available to every module.
TEST_F(ControlLifetimeTest, SystemClassesAreThereWithoutRegistration)
{
    for (const char* psz : {"BUTTON", "Static", "edit", "LISTBOX", "ComboBox", "SCROLLBAR"}) {
        SCOPED_TRACE(psz);
        WNDCLASSA wc{};
        EXPECT_TRUE(GetClassInfoA(nullptr, psz, &wc));
        EXPECT_NE(wc.lpfnWndProc, nullptr);
        EXPECT_NE(wc.style & CS_GLOBALCLASS, 0u);
    }
}

TEST_F(ControlLifetimeTest, MakingPaintingAndDestroyingLeavesNoGdiObjects)
{
    struct ROW {
        const char* cls;
        const char* text;
        DWORD dwStyle;
    };
    const ROW rows[] = {
        {"STATIC", "&Label", SS_LEFT},
        {"STATIC", "", SS_ETCHEDHORZ},
        {"BUTTON", "OK", BS_DEFPUSHBUTTON},
        {"BUTTON", "Check", BS_AUTOCHECKBOX},
        {"BUTTON", "Radio", BS_AUTORADIOBUTTON},
        {"BUTTON", "Group", BS_GROUPBOX},
        {"EDIT", "text", ES_AUTOHSCROLL | WS_BORDER},
        {"EDIT", "one\r\ntwo", ES_MULTILINE | WS_VSCROLL},
        {"LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER},
        {"COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL},
        {"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL},
        {"COMBOBOX", "", CBS_SIMPLE},
        {"SCROLLBAR", "", SBS_VERT},
    };
    const auto round = [&] {
        std::vector<HWND> made;
        int nId = 1;
        for (const ROW& row : rows) {
            HWND h = Make(row.cls, row.text, row.dwStyle | WS_TABSTOP, nId, 10, 10 + 20 * (nId - 1), 120, 60);
            ++nId;
            // Both messages go to every control; only the list box acts on the first and only the
            // combo boxes on the second.
            SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
            SetFocus(h);
            made.push_back(h);
        }
        // Index 10 is the CBS_DROPDOWNLIST row, so adding a row above it means changing this
        // number. Its list is still open when the controls are destroyed, which covers the
        // clean-up of the drop-down window too.
        SendMessageA(made[10], CB_SHOWDROPDOWN, TRUE, 0);
        CountPixels(made[0], CtlIsDark);
        for (HWND h : made)
            DestroyWindow(h);
        Pump();
    };
    round();   // the first round makes the system brushes and fonts that stay for good
    // The baseline is taken after a full round, so objects made once and kept do not count as
    // leaks, while anything left behind per control raises the second figure.
    const size_t nBefore = GdiObjectCount();
    round();
    EXPECT_EQ(GdiObjectCount(), nBefore);
}

}  // namespace
