// wmtmenu.cpp: WmtMenuProcessing, the menu library's answer to the menu messages of a frame.
#include "platform/maker/wmt/wmtmenu.h"

#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/helpinfo.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace {

struct WMTMENUSTATE {
    UINT uHighlighted = 0;     // the highlighted command item
    HMENU hHighlightMenu = nullptr;
    UINT uPrompted = 0;        // the item or pop-up whose prompt the status line was asked for
    bool bInLoop = false;
};
WMTMENUSTATE g_wmtMenu;

struct WMTITEM {
    UINT fType = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
};

bool WmtReadItem(HMENU hMenu, UINT uPos, WMTITEM& item)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoA(hMenu, uPos, TRUE, &mii))
        return false;
    item = WMTITEM{mii.fType, mii.wID, mii.hSubMenu};
    return true;
}

bool WmtIsCommandItem(const WMTITEM& item)
{
    return item.hSubMenu == nullptr && (item.fType & MFT_SEPARATOR) == 0 && item.wID != 0;
}

// Draws one answer on the item at uPos: its enabled state, its check mark and its kind of mark.
void WmtApplyState(HMENU hPopup, UINT uPos, DWORD dwState)
{
    const BYTE bEnable = BYTE(dwState >> 16);
    const BYTE bCheck = BYTE(dwState >> 24);
    // The command's own state may carry the greyed bit beside the enabled one: enabled wins.
    if ((bEnable & kWmtStateEnabled) != 0)
        EnableMenuItem(hPopup, uPos, MF_BYPOSITION | MF_ENABLED);
    else if ((bEnable & kWmtStateGrayed) != 0)
        EnableMenuItem(hPopup, uPos, MF_BYPOSITION | MF_GRAYED);
    if ((bCheck & kWmtCheckOn) != 0)
        CheckMenuItem(hPopup, uPos, MF_BYPOSITION | MF_CHECKED);
    else if ((bCheck & kWmtCheckOff) != 0)
        CheckMenuItem(hPopup, uPos, MF_BYPOSITION | MF_UNCHECKED);
    if (bCheck == 0)
        return;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoA(hPopup, uPos, TRUE, &mii))
        return;
    const UINT fType = (bEnable & kWmtStateRadio) != 0 ? (mii.fType | MFT_RADIOCHECK) : (mii.fType & ~UINT(MFT_RADIOCHECK));
    if (fType == mii.fType)
        return;
    mii.fType = fType;
    SetMenuItemInfoA(hPopup, uPos, TRUE, &mii);
}

// Asks the document frame for the state of every command item of the pop-up and draws the
// answers. The frame may swap an item while it answers: the walk goes by position, and the
// count is read again each time, so an insert and a remove at the same place leave it whole.
void WmtInitPopup(HWND hDocFrame, HMENU hPopup, HQMIDMENU hMenu)
{
    const UINT uLinkMessage = WutlLinkHelpMessage();
    const WORD wPopupId = WORD(QmidMenuGetIDFromWindowsHMENU(hMenu, hPopup));
    for (UINT uPos = 0; int(uPos) < GetMenuItemCount(hPopup); ++uPos) {
        WMTITEM item;
        if (!WmtReadItem(hPopup, uPos, item) || !WmtIsCommandItem(item))
            continue;
        WMTITEMSTATEREQ req;
        req.dwId = item.wID;
        req.wValue = wPopupId;
        req.hMenu = hPopup;
        const DWORD dwState = DWORD(SendMessageA(hDocFrame, uLinkMessage, kWmtLinkItemState, reinterpret_cast<LPARAM>(&req)));
        // The frame (or what it ran) may have destroyed the menu or the frame.
        if (!IsMenu(hPopup) || !IsWindow(hDocFrame))
            return;
        UINT uTarget = uPos;
        if (req.dwId != item.wID) {
            // A swapped item: the new command normally stands where the old one stood.
            WMTITEM now;
            if (!WmtReadItem(hPopup, uPos, now) || now.wID != req.dwId) {
                const int cItems = GetMenuItemCount(hPopup);
                uTarget = UINT(cItems);
                for (int i = 0; i < cItems; ++i) {
                    if (WmtReadItem(hPopup, UINT(i), now) && now.wID == req.dwId) {
                        uTarget = UINT(i);
                        break;
                    }
                }
                if (int(uTarget) == cItems)
                    continue;
            }
        }
        WmtApplyState(hPopup, uTarget, dwState);
    }
}

}  // namespace

// Asks for the prompt of a highlighted item (0: none) on the status line: the current document
// frame hands the request on to the main frame (it answers itself in the full-screen view);
// without a document frame the frame that shows the menu is asked.
static void WmtAskItemPrompt(HWND hWnd, UINT uItem, HMENU hPopup)
{
    const UINT uLinkMessage = WutlLinkHelpMessage();
    if (uLinkMessage == 0 || !IsWindow(hWnd))
        return;
    const HWND hDocFrame = WmtCurrentDocumentFrame(hWnd);
    WMTPROMPTREQ req;
    req.dwId = uItem;
    req.hMenu = hPopup;
    (void)SendMessageA(hDocFrame != nullptr ? hDocFrame : hWnd, uLinkMessage, kWmtLinkItemPrompt,
                       reinterpret_cast<LPARAM>(&req));
}

HWND WmtCurrentDocumentFrame(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return nullptr;
    // The frame itself, or the frame a window inside it (a document pane) belongs to.
    for (HWND h = hWnd; h != nullptr; h = GetParent(h)) {
        if ((DWORD(GetWindowLongA(h, GWL_EXSTYLE)) & WS_EX_MDICHILD) != 0)
            return h;
        if ((DWORD(GetWindowLongA(h, GWL_STYLE)) & WS_CHILD) == 0)
            break;
    }
    const HWND hClient = FindWindowExA(hWnd, nullptr, kMdiClientClass, nullptr);
    if (hClient == nullptr)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0));
}

LRESULT WmtMenuProcessing(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, HQMIDMENU hMenu)
{
    switch (uMsg) {
    case WM_INITMENUPOPUP: {
        // A system menu is the window layer's and the frames': its items keep their state.
        if (HIWORD(lParam) != 0)
            return 0;
        const auto hPopup = reinterpret_cast<HMENU>(wParam);
        const HWND hDocFrame = WmtCurrentDocumentFrame(hWnd);
        if (hDocFrame != nullptr && IsMenu(hPopup))
            WmtInitPopup(hDocFrame, hPopup, hMenu);
        return 0;
    }
    case WM_MENUSELECT: {
        const UINT uItem = LOWORD(wParam);
        const UINT uFlags = HIWORD(wParam);
        const bool bClosed = uFlags == 0xFFFF && lParam == 0;
        const bool bCommand = !bClosed && (uFlags & (MF_POPUP | MF_SEPARATOR)) == 0;
        const auto hOwner = reinterpret_cast<HMENU>(lParam);
        g_wmtMenu.uHighlighted = bCommand ? uItem : 0;
        g_wmtMenu.hHighlightMenu = bCommand ? hOwner : nullptr;
        // The status line follows the highlight: a command item's prompt, a pop-up's by the
        // identifier the library gave it (the item is its position then), or none; asked once
        // for each change, not again for every pop-up without one.
        UINT uPrompt = g_wmtMenu.uHighlighted;
        HMENU hPromptMenu = hOwner;
        if (!bClosed && (uFlags & MF_POPUP) != 0 && IsMenu(hOwner)) {
            hPromptMenu = GetSubMenu(hOwner, int(uItem));
            uPrompt = hPromptMenu != nullptr ? UINT(QmidMenuGetIDFromWindowsHMENU(hMenu, hPromptMenu)) : 0;
            // A pop-up the window system made (a maximised document window's own menu) carries
            // its handle where an identifier would stand: it has no prompt.
            if (uPrompt > 0xFFFF)
                uPrompt = 0;
        }
        if (uPrompt != 0 || g_wmtMenu.uPrompted != 0)
            WmtAskItemPrompt(hWnd, uPrompt, uPrompt != 0 ? hPromptMenu : nullptr);
        g_wmtMenu.uPrompted = uPrompt;
        return 0;
    }
    case WM_HELP: {
        const auto* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
        if (pInfo == nullptr || pInfo->cbSize < sizeof(HELPINFO) || pInfo->iContextType != HELPINFO_MENUITEM)
            return 0;
        return WhlpHelpInvoke(hWnd, kWmtHelpMenuItem, DWORD(pInfo->iCtrlId));
    }
    case WM_ENTERMENULOOP:
        g_wmtMenu.bInLoop = true;
        return 0;
    case WM_EXITMENULOOP:
        g_wmtMenu.bInLoop = false;
        return 0;
    default:
        return 0;
    }
}

UINT WmtMenuHighlightedItem()
{
    return g_wmtMenu.uHighlighted;
}

BOOL WmtMenuInLoop()
{
    return g_wmtMenu.bInLoop ? TRUE : FALSE;
}
