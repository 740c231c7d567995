// servermenu.cpp: the object-server menu for in-place activation.
#include "bars/servermenu.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appstate.h"
#include "dialogs/21/dlgseams.h"
#include "core/settingreaders.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <vector>

namespace {

// The object-server menus the library loaded. Each one's window-system menu is handed to a
// document template, which destroys it with itself while the record stays: destroying the record
// would destroy the menu the template still shows.
std::vector<HQMIDMENU>& BarServerMenus()
{
    static std::vector<HQMIDMENU> s_menus;
    return s_menus;
}

} // namespace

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

HMENU BarLoadServerMenu()
{
    const HQMIDMENU hMenu = QmidMenuLoad(kBarServerMenuStore, kBarServerMenuNumber, 0,
                                         g_appEnvSettings.fDisplayShortcutKeys != 0 ? QmidKeyboardCurrent() : nullptr, 0);
    if (hMenu == nullptr) {
        // While the program starts (before its main window exists, and until the staged start
        // has run) a missing menu is not worth a message: the template keeps its own resource
        // menu instead.
        if (!g_fAppStartupUnfinished && g_hWndMain != nullptr)
            BarShowMenuLoadFailed();
        return nullptr;
    }
    BarServerMenus().push_back(hMenu);
    // Scanning and routing belong to a document of the program's own, not to an object being
    // edited for a container: those items go, and the workflow sub-menu with them.
    for (const WORD wCommand : {kCmdTwainSelectSourceDlg, kCmdTwainAcquire, kCmdRouteDocDlg, kCmdWorkflowManagerDlg,
                                kBarWorkflowMenuId})
        (void)QmidMenuItemDelete(hMenu, 0, kQmidItemCommand, wCommand);
    // Two separators after the first pop-up: the container's File group ends there, and the
    // server's groups are merged between the separators.
    for (int i = 0; i < 2; ++i)
        (void)QmidMenuItemInsert(hMenu, 0, kQmidItemSeparator | kQmidItemByPosition, 1, 0, 0, nullptr, nullptr);
    const HMENU hBar = QmidMenuGetWindowsHMENU(hMenu, 0, 0);
    return hBar;
}
