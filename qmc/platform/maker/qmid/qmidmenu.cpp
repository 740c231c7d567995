// qmidmenu.cpp: the window-system menus behind the menu library's menus.
#include "platform/maker/qmid/qmid.h"

#include "platform/maker/qmid/menugroups.h"

#include "platform/win/menu.h"
#include "platform/win/winuser.h"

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
    QmidSeamMenuDropGroups(hMenu);
    delete hMenu;
}

// SEAM: the menu library's bars keep their own shown state beside the window's; the stand-in
// shows or hides the window.
void QmidBBarShowWindow(HWND hBar, int nShow)
{
    ShowWindow(hBar, nShow != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
}
