// menu_test.cpp: CMenu owns its menu, hands out submenus as framework objects and reads back
// what it set.
#include "platform/afx/menu.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kIdNew = 10;
constexpr UINT kIdOpen = 11;

TEST(CMenu, BuildsReadsAndDestroysItsMenu)
{
    // Declared outside the inner block so that the handle can still be tested after the CMenu
    // objects are gone.
    HMENU hMenu = nullptr;
    {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        popup.AppendMenu(MF_STRING, kIdNew, "&New");
        popup.AppendMenu(MF_STRING, kIdOpen, "&Open...");
        CMenu bar;
        ASSERT_TRUE(bar.CreateMenu());
        hMenu = bar;
        // With MF_POPUP the item argument carries a menu handle. Detach makes popup give its
        // handle up, because the bar destroys its submenus along with itself and two owners would
        // destroy the same menu twice.
        ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&File"));

        EXPECT_EQ(bar.GetMenuItemCount(), 1u);
        CMenu* pFile = bar.GetSubMenu(0);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile, bar.GetSubMenu(0));                  // one stand-in per handle
        EXPECT_EQ(pFile->GetMenuItemID(1), kIdOpen);
        CString strText;
        EXPECT_EQ(pFile->GetMenuString(kIdOpen, strText, MF_BYCOMMAND), 8);
        EXPECT_STREQ(strText, "&Open...");

        // EnableMenuItem and CheckMenuItem return the state before the change, hence MF_ENABLED
        // and MF_UNCHECKED here. The new state is read back separately, and an id that isn't in
        // the menu gives -1.
        EXPECT_EQ(pFile->EnableMenuItem(kIdNew, MF_BYCOMMAND | MF_GRAYED), UINT(MF_ENABLED));
        EXPECT_EQ(pFile->CheckMenuItem(kIdOpen, MF_BYCOMMAND | MF_CHECKED), UINT(MF_UNCHECKED));
        EXPECT_NE(pFile->GetMenuState(kIdNew, MF_BYCOMMAND) & MF_GRAYED, 0u);
        EXPECT_NE(pFile->GetMenuState(kIdOpen, MF_BYCOMMAND) & MF_CHECKED, 0u);
        EXPECT_EQ(pFile->EnableMenuItem(99, MF_BYCOMMAND), UINT(-1));
        // pFile is such a temporary object and must not be used after this call.
        CMenu::DeleteTempMap();
    }
    EXPECT_FALSE(IsMenu(hMenu));                              // destroyed with its object
}

} // namespace
