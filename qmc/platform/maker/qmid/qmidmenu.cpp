// qmidmenu.cpp: the window-system menus behind the menu library's menus.
#include "platform/maker/qmid/qmid.h"

#include "platform/win/menu.h"

#include <new>

struct QMIDMENU {
    HMENU hMenuBar;
};

// SEAM: the menu library builds its menus from its own definitions and keeps the window
// system's menus it made for them; until it is built, a menu is a wrapper of a menu bar.
HMENU QmidMenuGetWindowsHMENU(HQMIDMENU hMenu, UINT uId)
{
    if (hMenu == nullptr)
        return nullptr;
    if (uId == 0)
        return hMenu->hMenuBar;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_SUBMENU;
    if (!GetMenuItemInfoA(hMenu->hMenuBar, uId, FALSE, &mii))
        return nullptr;
    return mii.hSubMenu;
}

HQMIDMENU QmidSeamMenuFromHMENU(HMENU hMenuBar)
{
    return new (std::nothrow) QMIDMENU{hMenuBar};
}

void QmidSeamMenuFree(HQMIDMENU hMenu)
{
    delete hMenu;
}
