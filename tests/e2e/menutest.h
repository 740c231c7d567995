// menutest.h: what the end-to-end tests read of the program's menus.
#pragma once

#include "platform/win/menu.h"

// Whether a menu or one of its pop-ups holds the command.
inline bool E2EMenuHolds(HMENU h, UINT uCommand)
{
    for (int i = 0, c = GetMenuItemCount(h); i < c; ++i) {
        if (GetMenuItemID(h, i) == uCommand)
            return true;
        if (const HMENU hSub = GetSubMenu(h, i); hSub != nullptr && E2EMenuHolds(hSub, uCommand))
            return true;
    }
    return false;
}
