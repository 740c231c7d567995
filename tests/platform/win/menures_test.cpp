// menures_test.cpp: LoadMenuA builds a menu from a compiled menu resource, with its items'
// ids, texts, flags and pop-ups, and refuses what is missing or damaged.
#include "platform/win/menu.h"

#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Follows a menu from source text to a live handle. The fixture parses this text, adds a second
// record that is cut short, writes both into an image file and makes that file the source for
// loading; the tests then ask for menus by number or name. One test walks the loaded menu item by
// item, the other checks the error left by requests that fail, and both compare the menu count
// before and after to catch leaks.
constexpr char kMenus[] = R"(
MENU 140
    POPUP "&Edit"
        MENUITEM "&Undo\tCtrl+Z" 2500 GRAYED
        MENUITEM SEPARATOR
        MENUITEM "&Ruler" 2501 CHECKED
    END
    MENUITEM "&Go" 2502
END
)";

class MenuResource : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<RESMENU> menus;
        std::string strErrors;
        ASSERT_TRUE(ResParseMenuSource(kMenus, "test", menus, strErrors)) << strErrors;
        std::vector<RESTEXT> texts = ResMenusAsTexts(menus);
        texts.push_back(RESTEXT{141, "0100"});          // cut short after its version
        const std::vector<uint8_t> image = ResWriteImage({RESMODULE{kResModuleMenus, texts}});
        const std::string strPath = PathJoin(TestHome(), "menus.qrs");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before WresUseFile is given the path.
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                       static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
    }
    void TearDown() override { WresReset(); }
};

std::string MenuText(HMENU hMenu, UINT uPos)
{
    char sz[64] = {};
    GetMenuStringA(hMenu, uPos, sz, sizeof sz, MF_BYPOSITION);
    return sz;
}

TEST_F(MenuResource, LoadsItemsWithIdsTextsFlagsAndPopups)
{
    const size_t cMenusBefore = MenuCount();
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCE(140));
    ASSERT_NE(hMenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(hMenu), 2);
    EXPECT_EQ(MenuText(hMenu, 0), "&Edit");
    EXPECT_EQ(MenuText(hMenu, 1), "&Go");
    EXPECT_EQ(GetMenuItemID(hMenu, 1), 2502u);
    const HMENU hEdit = GetSubMenu(hMenu, 0);
    ASSERT_NE(hEdit, nullptr);
    // The separator counts as an item, which puts Ruler at position 2.
    ASSERT_EQ(GetMenuItemCount(hEdit), 3);
    // The source is a raw string holding a backslash and a t, so matching a real tab here shows
    // that the escape was converted on the way.
    EXPECT_EQ(MenuText(hEdit, 0), "&Undo\tCtrl+Z");
    EXPECT_EQ(GetMenuItemID(hEdit, 0), 2500u);
    EXPECT_EQ(GetMenuState(hEdit, 2500, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_NE(GetMenuState(hEdit, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    // Masking with both flags proves two things at once: Ruler is checked and it is not grayed.
    EXPECT_EQ(GetMenuState(hEdit, 2501, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED));
    // Each load is a menu of its own, and destroying it takes its pop-ups.
    const HMENU hAgain = LoadMenuW(nullptr, MAKEINTRESOURCEW(140));
    // Both menus are alive at this point, so different handles mean separate menus and not a
    // reused handle.
    EXPECT_NE(hAgain, hMenu);
    DestroyMenu(hAgain);
    DestroyMenu(hMenu);
    EXPECT_EQ(MenuCount(), cMenusBefore);
}

TEST_F(MenuResource, MissingOrDamagedMenusGiveNone)
{
    struct ROW { const char* name; LPCSTR lpName; DWORD error; };
    // Number 141 does exist in the image, so it is found and fails while being read, which is why
    // its error differs from the other two.
    const ROW rows[] = {
        {"no such number", MAKEINTRESOURCE(139), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a name instead of a number", "EDITMENU", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a damaged resource", MAKEINTRESOURCE(141), ERROR_INVALID_DATA},
    };
    const size_t cMenusBefore = MenuCount();
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetLastError(0);
        EXPECT_EQ(LoadMenuA(nullptr, r.lpName), nullptr);
        EXPECT_EQ(GetLastError(), r.error);
    }
    EXPECT_EQ(MenuCount(), cMenusBefore);          // nothing half-built is left behind
}

}  // namespace
