// menu_test.cpp: building menus and reading them back: positions and commands, searches into
// sub-menus, item states, removal against deletion, and the item-information record.
#include "platform/win/menu.h"

#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the menu calls against a small nested menu and compares the result with a text picture of
// it. BuildSample makes a popup with a sub-menu inside, the fixture holds a fresh one for the
// test, and MenuLayout flattens a menu into a string, so one comparison covers order, text and
// nesting. Tests that work on the fixture's menu change it step by step, so later expectations
// rest on earlier calls; the insertion table builds a new copy per row instead. TearDown compares
// the number of living menus with the number before the build, so a test must destroy or attach
// whatever it creates.
constexpr DWORD kErrorMenuItemNotFound = 1456;

// "A B Sub[C D]": each item's text, a popup's items in brackets, "-" for a separator.
std::string MenuLayout(HMENU hMenu)
{
    std::string str;
    // A destroyed menu counts as -1, so the loop does not run and the layout is empty, the same as
    // for a menu without items.
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems; ++i) {
        if (!str.empty())
            str += ' ';
        char szText[64] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof szText, MF_BYPOSITION);
        const UINT uState = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        str += (uState & MF_SEPARATOR) ? "-" : szText;
        // GetSubMenu answers null for a plain item, so the recursion follows popups alone.
        if (HMENU hSub = GetSubMenu(hMenu, i))
            str += "[" + MenuLayout(hSub) + "]";
    }
    return str;
}

// A popup "A(1) B(2) Sub[C(3) D(4)]".
HMENU BuildSample(HMENU* phSub)
{
    HMENU hMenu = CreatePopupMenu();
    *phSub = CreatePopupMenu();
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void.
    EXPECT_TRUE(AppendMenuA(*phSub, MF_STRING, 3, "C"));
    EXPECT_TRUE(AppendMenuA(*phSub, MF_STRING, 4, "D"));
    // Commands start at 1 and positions at 0, so mixing the two finds another item: 2 is B by
    // command but Sub by position.
    EXPECT_TRUE(AppendMenuA(hMenu, MF_STRING, 1, "A"));
    EXPECT_TRUE(AppendMenuA(hMenu, MF_STRING, 2, "B"));
    // From here the sub-menu belongs to hMenu. The handle in *phSub is for looking at it, not for
    // destroying it separately.
    EXPECT_TRUE(AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(*phSub), "Sub"));
    return hMenu;
}

// The sample, built fresh for each test and destroyed whole.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counted before the sample exists, so TearDown expects both of its menus to be gone as
        // well.
        m_cMenusBefore = MenuCount();
        m_hMenu = BuildSample(&m_hSub);
    }
    void TearDown() override
    {
        DestroyMenu(m_hMenu);   // takes the sub-menu with it
        EXPECT_EQ(MenuCount(), m_cMenusBefore) << "a menu outlived its parent";
    }
    size_t m_cMenusBefore = 0;
    HMENU m_hMenu = nullptr;
    HMENU m_hSub = nullptr;
};

TEST_F(MenuFixture, InsertByPositionAndByCommand)
{
    struct ROW {
        const char* name;
        UINT uPosition;
        UINT uFlags;
        BOOL bOk;
        const char* pszLayout;
    };
    const ROW rows[] = {
        {"by position inside", 1, MF_BYPOSITION, TRUE, "A X B Sub[C D]"},
        {"by position 0", 0, MF_BYPOSITION, TRUE, "X A B Sub[C D]"},
        {"by position past the end appends", 99, MF_BYPOSITION, TRUE, "A B Sub[C D] X"},
        {"by command before the item", 2, MF_BYCOMMAND, TRUE, "A X B Sub[C D]"},
        {"by command found in a sub-menu", 4, MF_BYCOMMAND, TRUE, "A B Sub[C X D]"},
        {"by command -1 appends", static_cast<UINT>(-1), MF_BYCOMMAND, TRUE, "A B Sub[C D] X"},
        {"by command missing fails", 77, MF_BYCOMMAND, FALSE, "A B Sub[C D]"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        HMENU hCopySub = nullptr;
        // A copy per row keeps one row's X from shifting the positions the next row counts on.
        HMENU hCopy = BuildSample(&hCopySub);
        // Cleared first, so the error read after a refusal cannot be left over from an earlier
        // call.
        SetLastError(0);
        EXPECT_EQ(InsertMenuA(hCopy, r.uPosition, r.uFlags | MF_STRING, 50, "X"), r.bOk);
        if (!r.bOk) {
            EXPECT_EQ(GetLastError(), kErrorMenuItemNotFound);
        }
        // Compared for the refused row too, which shows that a failed insert leaves the menu
        // unchanged.
        EXPECT_EQ(MenuLayout(hCopy), r.pszLayout);
        DestroyMenu(hCopy);
    }
}

TEST_F(MenuFixture, QueriesByCommandReachIntoSubMenus)
{
    // The answer is the state before the call. D lies in the sub-menu, so the next two lines look
    // for the mark from both handles.
    EXPECT_TRUE(CheckMenuItem(m_hMenu, 4, MF_CHECKED) == MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(m_hSub, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m_hMenu, 4, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    char szText[8] = {};
    EXPECT_EQ(GetMenuStringA(m_hMenu, 3, szText, sizeof szText, MF_BYCOMMAND), 1);
    EXPECT_STREQ(szText, "C");
    // By position stays in the menu asked about: position 3 of the top menu does not exist.
    EXPECT_EQ(GetMenuState(m_hMenu, 3, MF_BYPOSITION), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(m_hMenu, 1), 2u);
    EXPECT_EQ(GetMenuItemID(m_hMenu, 2), static_cast<UINT>(-1)) << "a popup item has no command";
    // A position past the end gives the same -1 as a popup item, so the answer alone does not tell
    // the two apart.
    EXPECT_EQ(GetMenuItemID(m_hMenu, 3), static_cast<UINT>(-1));
}

TEST_F(MenuFixture, StateOfASubMenuCountsItsItemsInTheHighByte)
{
    EXPECT_EQ(EnableMenuItem(m_hMenu, 2, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
    AppendMenuA(m_hSub, MF_SEPARATOR, 0, nullptr);
    const UINT uState = GetMenuState(m_hMenu, 2, MF_BYPOSITION);
    // C, D and the new separator make 3. With MF_POPUP (0x10) and MF_GRAYED (0x1) in the low byte,
    // the whole value is 0x311.
    EXPECT_EQ(uState >> 8, 3u);
    EXPECT_EQ(uState & 0xFF, static_cast<UINT>(MF_POPUP | MF_GRAYED));
    // MF_SEPARATOR is 0x800 and sits in the high byte itself, so that byte is a count only for an
    // item that opens a sub-menu.
    EXPECT_EQ(GetMenuState(m_hSub, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
}

TEST_F(MenuFixture, EnableMenuItemAnswersThePreviousState)
{
    struct ROW {
        const char* name;
        UINT uItem;
        UINT uEnable;
        BOOL nExpectedWas;
    };
    // The order of the rows matters: the first three pass item 1 from enabled to grayed to
    // disabled and back, and each expects what the row before it left. The position row then finds
    // the same item enabled again.
    const ROW rows[] = {
        {"enabled item grayed", 1, MF_GRAYED, MF_ENABLED},
        {"grayed item disabled", 1, MF_DISABLED, MF_GRAYED},
        {"disabled item enabled", 1, MF_ENABLED, MF_DISABLED},
        {"nested item by command", 4, MF_GRAYED | MF_DISABLED, MF_ENABLED},
        {"by position", 0, MF_BYPOSITION | MF_GRAYED, MF_ENABLED},
        {"missing command", 66, MF_GRAYED, -1},
        {"missing position", 9, MF_BYPOSITION | MF_GRAYED, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EnableMenuItem(m_hMenu, r.uItem, r.uEnable), r.nExpectedWas);
    }
    EXPECT_EQ(GetMenuState(m_hSub, 4, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
}

TEST_F(MenuFixture, RemoveKeepsTheSubMenuDeleteDestroysIt)
{
    ASSERT_TRUE(RemoveMenu(m_hMenu, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(m_hSub));
    EXPECT_EQ(MenuLayout(m_hMenu), "A B");
    EXPECT_EQ(MenuLayout(m_hSub), "C D");

    // Attached again so that the same handle can go through DeleteMenu. While detached it has no
    // parent to destroy it, and it would be left over in TearDown's count.
    ASSERT_TRUE(AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hSub), "Again"));
    ASSERT_TRUE(DeleteMenu(m_hMenu, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m_hSub));
    SetLastError(0);
    EXPECT_EQ(GetMenuItemCount(m_hSub), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_EQ(MenuLayout(m_hMenu), "A B");

    // By command, deletion also reaches into sub-menus; an unknown command is refused.
    EXPECT_FALSE(DeleteMenu(m_hMenu, 3, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(m_hMenu, 1, MF_BYCOMMAND));
    EXPECT_EQ(MenuLayout(m_hMenu), "B");
}

TEST_F(MenuFixture, DestroyedHandlesAreRefusedEverywhere)
{
    HMENU hGone = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(hGone));
    EXPECT_FALSE(DestroyMenu(hGone));
    EXPECT_FALSE(AppendMenuA(hGone, MF_STRING, 1, "x"));
    // The receiving menu is alive and only the popup handle is dead, so the refusal has to come
    // from checking the handle passed in the id argument.
    EXPECT_FALSE(AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hGone), "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_EQ(GetMenuItemCount(m_hMenu), 3) << "a refused popup item must not be added";
    EXPECT_EQ(CheckMenuItem(hGone, 0, MF_BYPOSITION), static_cast<DWORD>(-1));
}

TEST_F(MenuFixture, ModifyReplacesAndDestroysTheOldSubMenu)
{
    // The flags say both how to find the old item and what the new one is. Without MF_POPUP, the 9
    // is a command and not a menu handle.
    ASSERT_TRUE(ModifyMenuA(m_hMenu, 2, MF_BYPOSITION | MF_STRING | MF_CHECKED, 9, "Plain"));
    EXPECT_FALSE(IsMenu(m_hSub));
    EXPECT_EQ(MenuLayout(m_hMenu), "A B Plain");
    EXPECT_EQ(GetMenuItemID(m_hMenu, 2), 9u);
    EXPECT_EQ(GetMenuState(m_hMenu, 9, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
}

TEST_F(MenuFixture, ItemInfoTextAndOwnerDraw)
{
    // An owner-drawn item keeps the owner's data word and has no text.
    static const char s_szPrivate[] = "16-bit text kept by the owner";
    ASSERT_TRUE(InsertMenuA(m_hMenu, 0, MF_BYPOSITION | MF_OWNERDRAW, 30, s_szPrivate));
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoA(m_hMenu, 30, FALSE, &mii));
    EXPECT_EQ(mii.fType, static_cast<UINT>(MFT_OWNERDRAW));
    // The address is compared, not the characters: for an owner-drawn item the last argument is
    // stored as a plain value.
    EXPECT_EQ(mii.dwItemData, reinterpret_cast<ULONG_PTR>(s_szPrivate));
    EXPECT_EQ(mii.wID, 30u);

    // Text: no buffer answers the length; a short buffer gets cch - 1 characters.
    mii = MENUITEMINFOA{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING;
    MENUITEMINFOA set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_STRING | MIIM_STATE;
    set.fState = MFS_CHECKED | MFS_DEFAULT;
    set.dwTypeData = const_cast<LPSTR>("Bravo");
    ASSERT_TRUE(SetMenuItemInfoA(m_hMenu, 2, FALSE, &set));
    ASSERT_TRUE(GetMenuItemInfoA(m_hMenu, 2, FALSE, &mii));
    // dwTypeData is still null from the fresh record, so the call reports the length of "Bravo"
    // without copying it.
    EXPECT_EQ(mii.cch, 5u);
    char szBuf[4];
    mii.dwTypeData = szBuf;
    // cch works both ways: it goes in as the buffer size, 4 with the terminator, and comes back as
    // the 3 characters copied. It must be set again before another read.
    mii.cch = sizeof szBuf;
    ASSERT_TRUE(GetMenuItemInfoA(m_hMenu, 2, FALSE, &mii));
    EXPECT_STREQ(szBuf, "Bra");
    EXPECT_EQ(mii.cch, 3u);
    // The default was set through MFS_DEFAULT in the item record, and the default-item query finds
    // it as well.
    EXPECT_EQ(GetMenuDefaultItem(m_hMenu, FALSE, 0), 2u);

    mii.cbSize = 12;   // no such record size
    EXPECT_FALSE(GetMenuItemInfoA(m_hMenu, 2, FALSE, &mii));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(MenuFixture, InsertMenuItemWithSubMenuAndRadioChecks)
{
    HMENU hMore = CreatePopupMenu();
    AppendMenuA(hMore, MF_STRING, 11, "One");
    AppendMenuA(hMore, MF_STRING, 12, "Two");
    AppendMenuA(hMore, MF_STRING, 13, "Three");
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    mii.dwTypeData = const_cast<LPSTR>("More");
    mii.hSubMenu = hMore;
    mii.wID = 500;
    ASSERT_TRUE(InsertMenuItemA(m_hMenu, 1, TRUE, &mii));
    EXPECT_EQ(MenuLayout(m_hMenu), "A More[One Two Three] B Sub[C D]");
    EXPECT_EQ(GetSubMenu(m_hMenu, 1), hMore);

    // One is checked first so that the radio call below has a mark to clear when it moves the
    // choice to Two.
    ASSERT_TRUE(CheckMenuItem(m_hMenu, 11, MF_CHECKED) == MF_UNCHECKED);
    ASSERT_TRUE(CheckMenuRadioItem(m_hMenu, 11, 13, 12, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(hMore, 0, MF_BYPOSITION), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(hMore, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
    // A range across two menus, or a checked item outside the range, is refused.
    EXPECT_FALSE(CheckMenuRadioItem(m_hMenu, 11, 4, 12, MF_BYCOMMAND));
    // The range covers positions 0 to 1 and the item to check is 2. The line below confirms that
    // Two kept its mark through both refusals.
    EXPECT_FALSE(CheckMenuRadioItem(hMore, 0, 1, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(hMore, 1, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
}

TEST_F(MenuFixture, DefaultItemIntoPopupsAndDisabled)
{
    ASSERT_TRUE(SetMenuDefaultItem(m_hSub, 4, FALSE));
    ASSERT_TRUE(SetMenuDefaultItem(m_hMenu, 2, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(m_hMenu, TRUE, 0), 2u);
    // The top menu's default is Sub itself, so the search goes on into it and answers D's command,
    // 4.
    EXPECT_EQ(GetMenuDefaultItem(m_hMenu, FALSE, GMDI_GOINTOPOPUPS), 4u);
    EnableMenuItem(m_hSub, 4, MF_GRAYED);
    // D is still the default but is now grayed, so it is passed over unless GMDI_USEDISABLED is
    // given.
    EXPECT_EQ(GetMenuDefaultItem(m_hSub, FALSE, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuDefaultItem(m_hSub, FALSE, GMDI_USEDISABLED), 4u);
    // One default per menu: setting another clears the first; -1 clears all.
    ASSERT_TRUE(SetMenuDefaultItem(m_hSub, 3, FALSE));
    EXPECT_EQ(GetMenuState(m_hSub, 4, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    ASSERT_TRUE(SetMenuDefaultItem(m_hSub, static_cast<UINT>(-1), FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m_hSub, FALSE, GMDI_USEDISABLED), static_cast<UINT>(-1));
    EXPECT_FALSE(SetMenuDefaultItem(m_hSub, 99, FALSE));
}

}  // namespace
