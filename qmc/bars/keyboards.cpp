// keyboards.cpp: choosing and loading the keyboard of the editing context.
#include "bars/keyboards.h"

#include "core/appstate.h"
#include "core/settingreaders.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"

#include <string>

BARKEYBOARD g_barKeyboard;

namespace {

constexpr UINT kStrKeyboardLoadFailed = 3779;
constexpr UINT kStrCaption = 5477;
constexpr UINT kKeyboardMessageStyle = 0x40;

void ReportLoadFailure()
{
    if (g_fAppStartupUnfinished)
        return;
    const std::string strText = WresLoadText(kWresModuleLanguage, kStrKeyboardLoadFailed);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kStrCaption);
    MessageBoxA(nullptr, strText.c_str(), strCaption.c_str(), kKeyboardMessageStyle);
}

// Makes the keyboard of (wStore, wResource) current for the context, loading it unless it is
// current already.
int TakeKeyboard(WORD wStore, WORD wResource, WORD wContext)
{
    BARKEYBOARD& k = g_barKeyboard;
    if (k.hKeyboard != nullptr && k.wStore == wStore && k.wResource == wResource) {
        k.wContext = wContext;
        return 1;
    }
    const HQMIDKEYBOARD hNew = QmidKeyboardLoad(wStore, wResource, 0, wContext);
    if (hNew == nullptr) {
        ReportLoadFailure();
        return 0;
    }
    QmidKeyboardDestroy(k.hKeyboard);
    k = BARKEYBOARD{hNew, wStore, wResource, wContext};
    return 1;
}

}  // namespace

// FIXME: a keyboard that a template associates with the context comes with the templates' data
// stores; until then every context has the program's default keyboard.
int BarSelectKeyboard(WORD wContext, BOOL fAssociate)
{
    if (TakeKeyboard(0, kQmidDefaultKeyboard, wContext) == 0)
        return 0;
    // The program's menu shows the keyboard's shortcuts, or none when the menus show no shortcuts.
    if (fAssociate && g_hQmidAppMenu != nullptr)
        (void)QmidMenuAssociateKeyboard(g_hQmidAppMenu,
                                        g_appEnvSettings.fDisplayShortcutKeys != 0 ? g_barKeyboard.hKeyboard : nullptr);
    return 1;
}

HQMIDKEYBOARD BarCurrentKeyboard()
{
    if (g_barKeyboard.hKeyboard == nullptr)
        (void)BarSelectKeyboard(0, FALSE);
    return g_barKeyboard.hKeyboard;
}

void BarFreeKeyboard()
{
    QmidKeyboardDestroy(g_barKeyboard.hKeyboard);
    g_barKeyboard = BARKEYBOARD{};
}
