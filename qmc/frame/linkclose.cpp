// linkclose.cpp: the link window's teardown and the single-type provider of the save dialogs.
#include "frame/linkclose.h"

#include "bars/keyboards.h"
#include "bars/menus.h"
#include "core/appstate.h"
#include "core/settings.h"
#include "core/token.h"
#include "objects/helpquitseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/win/atom.h"
#include "platform/win/handles.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"

#include <cstdio>

namespace {

// The help files in the order they are told to quit: the macro help first, since the main help
// may be what the macro help was opened from.
struct LNKHELPFILE {
    DWORD dwBit;
    const char* pszName;
};
constexpr LNKHELPFILE kLnkHelpFiles[] = {
    {kAppHelpFileMacro, kAppHelpFileMacroName},
    {kAppHelpFileMain, kAppHelpFileMainName},
    {kAppHelpFileExtra, kAppHelpFileExtraName},
};

// The shell module's event, when the module made one, is waited for: the module lets go of the
// link window before the program's libraries go. The wait is bounded, so a module that never
// signals cannot hold the exit; running out is logged and the exit goes on.
void LnkWaitForShellModule()
{
    HANDLE hEvent = OpenEventA(EVENT_ALL_ACCESS, FALSE, kAppShellModuleEvent);
    if (hEvent == nullptr)
        return;
    if (WaitForSingleObject(hEvent, kAppShellEventWaitMs) == WAIT_TIMEOUT)
        std::fprintf(stderr, "quillmark: the shell module did not signal \"%s\" within %lu ms; exit goes on\n",
                     kAppShellModuleEvent, static_cast<unsigned long>(kAppShellEventWaitMs));
    CloseHandle(hEvent);
}

}  // namespace

void AppCloseLinkWindow()
{
    // 1. The help files the link window opened, with the link window as their owner.
    for (const LNKHELPFILE& file : kLnkHelpFiles) {
        if ((g_dwAppHelpFileKind & file.dwBit) != 0)
            SysQuitHelpFiles(g_hWndAppLink, file.pszName);
    }
    g_dwAppHelpFileKind = 0;
    // 2. The program's menu: its run-time entries first, then the menu (the bars' menu in force
    // through the bars, which forget it).
    if (g_hQmidAppMenu != nullptr && g_hQmidAppMenu == g_barMenu.hMenu)
        BarFreeMenu();
    if (g_hQmidAppMenu != nullptr) {
        BarFreeMenuEntries(g_hQmidAppMenu);
        QmidMenuDestroy(g_hQmidAppMenu, 0, 0);
        g_hQmidAppMenu = nullptr;
    }
    // 3. The keyboard.
    if (g_barKeyboard.hKeyboard != nullptr)
        BarFreeKeyboard();
    // 4. The link window, the product atom and the shell module's event.
    if (g_hWndAppLink == nullptr)
        return;
    if (IsWindow(g_hWndAppLink))
        DestroyWindow(g_hWndAppLink);
    const ATOM atom = GlobalFindAtomA(kTokAppAtomName);
    if (atom != 0)
        GlobalDeleteAtom(atom);
    g_atomApp = 0;
    LnkWaitForShellModule();
    g_hWndAppLink = nullptr;
}

int FrmSingleFileTypeProvider(WORD* pwCodes, int cCodes, DWORD /*dwKind*/)
{
    if (pwCodes != nullptr && cCodes > 0)
        pwCodes[0] = kFrmSingleFileTypeCode;
    return 1;
}
