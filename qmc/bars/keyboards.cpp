// keyboards.cpp: choosing and loading the keyboard of the editing context.
#include "bars/keyboards.h"

#include "bars/menus.h"
#include "core/appstate.h"
#include "core/settingreaders.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <string>

// Keeps one loaded keyboard in a shared record and swaps it as the editing context changes. A
// selection finds the store and resource for a context, then the loading step reuses the held
// keyboard or replaces it, and on request ties it to the application menu. Asking for the current
// keyboard loads one on first use, without touching the menu.
BARKEYBOARD g_barKeyboard;

namespace {

constexpr UINT kStrKeyboardLoadFailed = 3779;
constexpr UINT kStrCaption = 5477;
constexpr UINT kKeyboardMessageStyle = 0x40;

void ReportLoadFailure()
{
    // During startup a failed load shows no message; callers learn of it only from the 0 result.
    if (g_fAppStartupUnfinished)
        return;
    const std::string strText = WresLoadText(kWresModuleLanguage, kStrKeyboardLoadFailed);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kStrCaption);
    MessageBoxA(nullptr, strText.c_str(), strCaption.c_str(), kKeyboardMessageStyle);
}

// The current menu shows the keyboard's shortcuts, or none while shortcut display is off.
void AssociateWithMenu()
{
    if (g_hQmidAppMenu != nullptr)
        (void)QmidMenuAssociateKeyboard(g_hQmidAppMenu,
                                        g_appEnvSettings.fDisplayShortcutKeys != 0 ? g_barKeyboard.hKeyboard : nullptr);
}

}  // namespace

int BarTakeKeyboard(WORD wStore, WORD wResource, WORD wContext, BOOL fAssociate)
{
    BARKEYBOARD& k = g_barKeyboard;
    // The same store and resource keep their handle, so only the context changes and nothing is
    // reloaded.
    if (k.hKeyboard != nullptr && k.wStore == wStore && k.wResource == wResource) {
        k.wContext = wContext;
        if (fAssociate)
            AssociateWithMenu();
        return 1;
    }
    const HQMIDKEYBOARD hNew = QmidKeyboardLoad(wStore, wResource, 0, wContext);
    // The record is still untouched here, so a failed load leaves the previous keyboard in force.
    if (hNew == nullptr) {
        ReportLoadFailure();
        return 0;
    }
    const HQMIDKEYBOARD hOld = k.hKeyboard;
    k.hKeyboard = hNew;
    k.wStore = wStore;
    k.wResource = wResource;
    k.wContext = wContext;
    (void)QmidResourceName(wStore, kQmidResKeyboard, wResource, k.awName, int(std::size(k.awName)));
    // The menu shows the new keyboard before the old one goes, so it never shows a freed one.
    if (fAssociate)
        AssociateWithMenu();
    QmidKeyboardDestroy(hOld);
    return 1;
}

int BarSelectKeyboard(WORD wContext, BOOL fAssociate)
{
    BARASSOCREC assoc;
    bool fFound = BarQueryAssociatedResource(0, wContext, kBarAssocKeyboard, &assoc) != 0;
    // A context without its own choice falls back to context 0: context 3 tries 3, then 0, then
    // the default keyboard from store 0. Context 0 isn't asked twice.
    if (!fFound && wContext != 0)
        fFound = BarQueryAssociatedResource(0, 0, kBarAssocKeyboard, &assoc) != 0;
    if (fFound)
        return BarTakeKeyboard(assoc.wStore, assoc.wResource, wContext, fAssociate);
    return BarTakeKeyboard(0, kQmidDefaultKeyboard, wContext, fAssociate);
}

HQMIDKEYBOARD BarCurrentKeyboard()
{
    if (g_barKeyboard.hKeyboard == nullptr)
        (void)BarSelectKeyboard(0, FALSE);
    // Still null when the load above failed.
    return g_barKeyboard.hKeyboard;
}

void BarFreeKeyboard()
{
    QmidKeyboardDestroy(g_barKeyboard.hKeyboard);
    // Clearing the whole record drops the freed handle, so the next request loads afresh.
    g_barKeyboard = BARKEYBOARD{};
}
