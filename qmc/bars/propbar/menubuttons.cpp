// menubuttons.cpp: the property bar's menu buttons and the host window of their menus.
#include "bars/propbar/menubuttons.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/token.h"
#include "docwnd/seams.h"
#include "frame/featbar/prompts.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <mutex>

namespace {

// The error recorded when a menu button cannot show its menu.
constexpr int kMenuButtonError = 0;
// The graphics menu leaves out the border and wrap items in these view modes.
constexpr WORD kGraphicsLeanModes[] = {13, 20, 21};
constexpr UINT kGraphicsLeanItems[] = {kCmdBoxBorderDlg, 0x807D, 0x8085, 0x8086};

// The open menu and its host, from the press to the end of the pick or of tracking.
struct MENUBUTTONSTATE {
    HQMIDMENU hMenu = nullptr;
    HWND hHost = nullptr;
};
MENUBUTTONSTATE g_menuButton;

void CloseMenu()
{
    if (g_menuButton.hMenu != nullptr)
        (void)QmidMenuDestroy(g_menuButton.hMenu);
    if (g_menuButton.hHost != nullptr && IsWindow(g_menuButton.hHost))
        (void)DestroyWindow(g_menuButton.hHost);
    g_menuButton = MENUBUTTONSTATE{};
}

void RegisterHostClass()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = BarMenuHostProc;
        wc.lpszClassName = kBarMenuHostClass;
        (void)RegisterClassA(&wc);
    });
}

}  // namespace

BOOL BarMenuOfButton(WORD wCommand, WORD* pwMenu, UINT* puPopup)
{
    static constexpr struct {
        WORD wCommand;
        WORD wMenu;
        UINT uPopup;
    } kMenus[] = {{kCmdPowerTableMenu, 17, 42528},
                  {kCmdPowerGraphicsMenu, 18, 42534},
                  {kCmdPowerSGMLMenu, 19, 42546},
                  {kCmdSelectTableMenu, 22, 42568}};
    for (const auto& m : kMenus) {
        if (m.wCommand != wCommand)
            continue;
        *pwMenu = m.wMenu;
        *puPopup = m.uPopup;
        return TRUE;
    }
    return FALSE;
}

void BarShowMenuButton(const BARNOTIFY* pNotify, const BARCTLINFO* pInfo, BARINFO* /*pBar*/)
{
    if (pNotify == nullptr || pInfo == nullptr)
        return;
    // 1. The menu of the button.
    WORD wMenu = 0;
    UINT uPopup = 0;
    if (!BarMenuOfButton(pInfo->wCommand, &wMenu, &uPopup)) {
        (void)AppErrorSetFatal(kMenuButtonError);
        return;
    }
    // 2. Loaded from the program's own store.
    CloseMenu();
    const HQMIDMENU hMenu = QmidMenuLoad(0, wMenu, 0, nullptr, 0);
    if (hMenu == nullptr) {
        (void)AppErrorSetFatal(kMenuButtonError);
        return;
    }
    if (pInfo->wCommand == kCmdPowerGraphicsMenu) {
        const WORD wMode = VwViewMode();
        for (WORD w : kGraphicsLeanModes) {
            if (w != wMode)
                continue;
            for (UINT uItem : kGraphicsLeanItems)
                (void)QmidMenuItemRemove(hMenu, uPopup, MF_BYCOMMAND, uItem);
        }
    }
    // 3. Anchored at the button's left and bottom, the button itself excluded.
    const HMENU hPopup = QmidMenuGetWindowsHMENU(hMenu, uPopup);
    const HWND hBar = pNotify->hdr.hwndFrom;
    POINT ptAnchor{pInfo->rc.left, pInfo->rc.bottom};
    POINT ptExclude{pInfo->rc.right, pInfo->rc.top};
    if (hBar != nullptr) {
        (void)ClientToScreen(hBar, &ptAnchor);
        (void)ClientToScreen(hBar, &ptExclude);
    }
    // 4. The host window that hears the menu.
    RegisterHostClass();
    const HWND hParent = pInfo->hWnd != nullptr ? pInfo->hWnd : hBar;
    const HWND hHost = CreateWindowExA(0, kBarMenuHostClass, "", WS_CHILD, ptAnchor.x, ptAnchor.y, 0, 0, hParent, nullptr,
                                       nullptr, nullptr);
    g_menuButton.hMenu = hMenu;
    g_menuButton.hHost = hHost;
    if (hPopup == nullptr || hHost == nullptr) {
        CloseMenu();
        return;
    }
    // 5. Tracked.
    TPMPARAMS params{};
    params.cbSize = sizeof params;
    params.rcExclude = RECT{ptAnchor.x, ptExclude.y, ptExclude.x, ptAnchor.y};
    (void)TrackPopupMenuEx(hPopup, TPM_VERTICAL, ptAnchor.x, ptAnchor.y, hHost, &params);
    // 6. A pick waiting for the host ends the menu there; otherwise it ends now.
    MSG msg{};
    if (IsWindow(hHost) && PeekMessageA(&msg, hHost, WM_COMMAND, WM_COMMAND, PM_NOREMOVE))
        return;
    CloseMenu();
}

LRESULT CALLBACK BarMenuHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITMENUPOPUP:
        // The items take the states the current document frame answers, as the main menus' do:
        // the host is a child of the bar, which has no document frame of its own to ask.
        (void)WmtMenuProcessing(g_hWndMain != nullptr && IsWindow(g_hWndMain) ? g_hWndMain : hWnd, uMsg, wParam, lParam,
                                g_menuButton.hMenu);
        break;
    case WM_HELP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MENUSELECT:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        (void)WmtMenuProcessing(hWnd, uMsg, wParam, lParam, g_menuButton.hMenu);
        break;
    case WM_COMMAND:
        if (lParam != 0)
            break;
        {
            CQMToken tok(WORD(LOWORD(wParam)));
            (void)tok.Send();
        }
        CloseMenu();
        return 0;
    default:
        // The menu library asks the host for the highlighted item's prompt on the status line.
        if (const UINT uLink = WutlLinkHelpMessage(); uLink != 0 && uMsg == uLink && wParam == kWmtLinkItemPrompt)
            return FrmShowMenuItemPrompt(reinterpret_cast<const WMTPROMPTREQ*>(lParam));
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
