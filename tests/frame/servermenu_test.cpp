// servermenu_test.cpp: the object-server menu that in-place editing shows, and what happens
// when it cannot be loaded.
#include "bars/servermenu.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing item comes back as all bits set, that is static_cast<UINT>(-1), so the tests compare
// with that value to tell present from absent. uFlags decides whether uItem is a command number or
// a position.
UINT ItemState(HMENU hMenu, UINT uItem, UINT uFlags)
{
    return GetMenuState(hMenu, uItem, uFlags);
}

// The raw menu resource is the yardstick: it is loaded beside the menu BarLoadServerMenu builds,
// and each expectation is a difference between the two, so the test does not fix the menu's total
// size.
TEST(ServerMenuTest, TakesOutScannerAndWorkflowItemsAndMarksTheServerGroups)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HMENU hSource = LoadMenuA(nullptr, MAKEINTRESOURCEA(kBarServerMenuNumber));
    ASSERT_NE(hSource, nullptr);
    const HMENU hMenu = BarLoadServerMenu();
    ASSERT_NE(hMenu, nullptr);
    // Two separate menus are needed, since items taken out of a shared one would vanish from the
    // source as well.
    ASSERT_NE(hMenu, hSource);

    struct ROW {
        const char* name;
        UINT uCommand;
        bool bKept;
    } rows[] = {
        {"TwainSelectSourceDlg", kCmdTwainSelectSourceDlg, false},
        {"TwainAcquire", kCmdTwainAcquire, false},
        {"RouteDocDlg", kCmdRouteDocDlg, false},
        {"WorkflowManagerDlg", kCmdWorkflowManagerDlg, false},
        {"FileSave", 0x814E, true},
        {"ExitQuillmarkInterface", 0x811D, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this check a command missing from the resource itself would pass as taken out.
        ASSERT_NE(ItemState(hSource, row.uCommand, MF_BYCOMMAND), static_cast<UINT>(-1)) << "the source has it";
        EXPECT_EQ(ItemState(hMenu, row.uCommand, MF_BYCOMMAND) != static_cast<UINT>(-1), row.bKept);
    }
    // The bar: the File pop-up (four items fewer), two separators, then the rest unchanged.
    ASSERT_EQ(GetMenuItemCount(hMenu), GetMenuItemCount(hSource) + 2);
    // The four fewer are the four rows above with bKept false.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(hMenu, 0)), GetMenuItemCount(GetSubMenu(hSource, 0)) - 4);
    EXPECT_NE(ItemState(hMenu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(ItemState(hMenu, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    // The separators at positions 1 and 2 push each later pop-up two places on: source position 1
    // is compared with position 3, source position 2 with position 4.
    for (int i = 1; i < GetMenuItemCount(hSource); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetMenuItemCount(GetSubMenu(hMenu, i + 2)), GetMenuItemCount(GetSubMenu(hSource, i)));
    }
    // Neither menu is attached to a window, so no window destroys them and the test must.
    DestroyMenu(hMenu);
    DestroyMenu(hSource);
    WresReset();
}

TEST(ServerMenuTest, MissingMenuAnswersNullAndTellsTheUserOnlyOnceStarted)
{
    ASSERT_TRUE(DlgTestUseResources(""));   // the program's texts, no menus
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    struct ROW {
        const char* name;
        BOOL bStartupUnfinished;
        bool bMainWindow;
        size_t cBoxes;
    } rows[] = {
        {"running", FALSE, true, 1},
        {"staged start unfinished", TRUE, true, 0},
        {"no main window yet", FALSE, false, 0},
    };
    const BOOL bWasUnfinished = g_fAppStartupUnfinished;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that the count below is that row's alone.
        PlatMsgBoxReset();
        g_fAppStartupUnfinished = row.bStartupUnfinished;
        g_hWndMain = row.bMainWindow ? wnd.GetSafeHwnd() : nullptr;
        // The answer is null in all three rows; only the message box depends on the program's
        // state.
        EXPECT_EQ(BarLoadServerMenu(), nullptr);
        ASSERT_EQ(PlatMsgBoxCount(), row.cBoxes);
        if (row.cBoxes == 0)
            continue;
        const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
        // The expected texts come from the same resources, so the test does not depend on their
        // wording.
        LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrMenuLoadFailed);
        LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
        ASSERT_NE(pszText, nullptr);
        ASSERT_NE(pszCaption, nullptr);
        EXPECT_EQ(box.strText, pszText);
        EXPECT_EQ(box.strCaption, pszCaption);
        // Only the icon bits are compared; the button bits are left open.
        EXPECT_EQ(box.uType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        WresFreeString(pszText);
        WresFreeString(pszCaption);
    }
    g_fAppStartupUnfinished = bWasUnfinished;
    g_hWndMain = nullptr;
    wnd.DestroyWindow();
    WresReset();
}

} // namespace
