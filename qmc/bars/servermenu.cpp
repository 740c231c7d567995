// servermenu.cpp: the object-server menu for in-place activation.
#include "bars/servermenu.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "dialogs/21/dlgseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"

namespace {

// SEAM: the menu library loads its menus from the template stores (QmidMenuLoad with the
// store, the number and the keyboard) and keeps the loaded menu in its record; until it
// does, the language resource library's menu of the same number stands in for menu 11 of
// store 0 and the caller owns the Windows menu. The library also knows sub-menus by their
// identifiers, so that the WorkflowMenu sub-menu can be removed; the stand-in menu has none.
HMENU BarLoadStoreMenu(WORD wStore, WORD wNumber)
{
    if (wStore != kBarServerMenuStore)
        return nullptr;
    return LoadMenuA(nullptr, MAKEINTRESOURCEA(wNumber));
}

void BarShowMenuLoadFailed()
{
    LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrMenuLoadFailed);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                             MB_OK | MB_ICONINFORMATION, nullptr);
    DlgMsgBoxShow(&box);
    WresFreeString(pszCaption);
    WresFreeString(pszText);
}

} // namespace

HMENU BarLoadServerMenu()
{
    const HMENU hMenu = BarLoadStoreMenu(kBarServerMenuStore, kBarServerMenuNumber);
    if (hMenu == nullptr) {
        // While the program starts (before its main window exists, and until the staged start
        // has run) a missing menu is not worth a message: the template keeps its own resource
        // menu instead.
        if (!g_fAppStartupUnfinished && g_hWndMain != nullptr)
            BarShowMenuLoadFailed();
        return nullptr;
    }
    // Scanning and routing belong to a document of the program's own, not to an object being
    // edited for a container: those items go. (Items with no sub-menu: deleting and removing
    // take them out alike.)
    for (const WORD wCommand : {kCmdTwainSelectSourceDlg, kCmdTwainAcquire, kCmdRouteDocDlg, kCmdWorkflowManagerDlg})
        DeleteMenu(hMenu, wCommand, MF_BYCOMMAND);
    // Two separators after the first pop-up: the container's File group ends there, and the
    // server's groups are merged between the separators.
    InsertMenuA(hMenu, 1, MF_SEPARATOR | MF_BYPOSITION, 0, nullptr);
    InsertMenuA(hMenu, 1, MF_SEPARATOR | MF_BYPOSITION, 0, nullptr);
    return hMenu;
}
