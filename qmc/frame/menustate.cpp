// menustate.cpp: the state of each menu item the menu library asks about before it shows a
// menu, and the two items that change while the menus show.
#include "frame/menustate.h"

#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "commands/seams.h"
#include "core/appstate.h"
#include "core/availability.h"
#include "core/itemstate.h"
#include "core/exec.h"
#include "core/menuruleseams.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/boxstyleseams.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

BOOL g_fFrmMenuStateQuery = FALSE;

// Raises the query flag for one FrmMenuItemState and puts back what it found.
class CMenuStateQueryScope {
public:
    CMenuStateQueryScope() : m_fOld(g_fFrmMenuStateQuery) { g_fFrmMenuStateQuery = TRUE; }
    ~CMenuStateQueryScope() { g_fFrmMenuStateQuery = m_fOld; }
    CMenuStateQueryScope(const CMenuStateQueryScope&) = delete;
    CMenuStateQueryScope& operator=(const CMenuStateQueryScope&) = delete;

private:
    BOOL m_fOld;
};

// The parts of the answer word: bits 16 to 23 the enabled state, 24 to 31 the check byte.
constexpr DWORD MenuEnabledBits(BYTE b)
{
    return DWORD(b) << 16;
}
constexpr DWORD MenuCheckBits(BYTE b)
{
    return DWORD(b) << 24;
}
inline constexpr DWORD kMenuCheckMask = 0xFF000000;

// The first eleven bars: the toolbars and the property bar.
inline constexpr int kMenuWatchedBars = kBarSlots;
// The input mode in which the file lists are greyed.
inline constexpr WORD kMenuInputModeNoFiles = 12;
// The application mode bit that keeps the macro list greyed.
inline constexpr DWORD kMenuMacroListBlocked = kAppModeCommandReplay;
// The engine's document flag under which the notes dialog's item takes its other label.
inline constexpr BYTE kMenuEndnoteLabelFlag = 0x01;
// The item operations' flags for a swap: by command, and the insertion by position.
inline constexpr DWORD kMenuSwapQuery = kQmidItemCommand;
inline constexpr DWORD kMenuSwapInsert = kQmidItemCommand | kQmidItemByPosition;

// The dispatch-type-7 ranges (box styles and the user's own items).
struct MENURANGE {
    DWORD dwFirst;
    DWORD dwLast;
};
constexpr MENURANGE kMenuType7Ranges[] = {
    {0x9000, 0xA5FF}, {0xB000, 0xBFFF}, {0xD000, 0xDFFF}, {0xE500, 0xEEFF}};

bool MenuInRange(DWORD dwId, DWORD dwFirst, DWORD dwLast)
{
    return dwId >= dwFirst && dwId <= dwLast;
}

bool MenuIsType7(DWORD dwId)
{
    for (const MENURANGE& r : kMenuType7Ranges) {
        if (MenuInRange(dwId, r.dwFirst, r.dwLast))
            return true;
    }
    return false;
}

bool MenuAnyBarSuspended()
{
    for (int i = 0; i < kMenuWatchedBars; ++i) {
        if (BarTable().aBars[i].wSuspended != 0)
            return true;
    }
    return false;
}

bool MenuCommandAvailable(WORD wCommand)
{
    CQMToken tok(wCommand);
    return TokCheckAvailable(&tok) != 0;
}

// The two answers of one command: its state with the enabled or the greyed bit.
struct MENUANSWERS {
    DWORD dwEnabled;
    DWORD dwDefault;
};
MENUANSWERS MenuAnswersOf(WORD wCommand)
{
    const DWORD dwState = TokQueryCommandState(wCommand);
    return {dwState | MenuEnabledBits(kWmtStateEnabled), dwState | MenuEnabledBits(kWmtStateGrayed)};
}

// Enabled while wGate is available, else greyed.
DWORD MenuFollow(const MENUANSWERS& a, WORD wGate)
{
    return MenuCommandAvailable(wGate) ? a.dwEnabled : a.dwDefault;
}

// The MDI child that a window-list item names: a child of the current document window's MDI
// client with that identifier; null when there is none.
HWND MenuWindowOfItem(DWORD dwId)
{
    HWND hCur = FrmCurDocWnd();
    HWND hClient = hCur != nullptr ? GetParent(hCur) : nullptr;
    if (hClient == nullptr)
        return nullptr;
    for (HWND h = GetWindow(hClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (DWORD(GetDlgCtrlID(h)) == dwId)
            return h;
    }
    return nullptr;
}

DWORD MenuWindowListState(DWORD dwId, const MENUANSWERS& a)
{
    const HWND hItemWnd = MenuWindowOfItem(dwId);
    const DOCWNDINFO* pCur = FrmCurDocWndInfo();
    const bool bLocked = pCur != nullptr && pCur->switchLock != 0;
    DWORD dwState = a.dwEnabled;
    if (MenuAnyBarSuspended() || bLocked || AppOpenRequestRefuses(hItemWnd))
        dwState = a.dwDefault;
    if (hItemWnd != nullptr && hItemWnd == FrmCurDocWnd())
        dwState = (dwState & ~kMenuCheckMask) | MenuCheckBits(kWmtCheckOn);
    return dwState;
}

DWORD MenuType7State(WORD wCommand, const MENUANSWERS& a)
{
    if (QmidUserItemRegistered(wCommand))
        return a.dwEnabled;
    CQMToken tok(wCommand);
    if (GfxBoxStyleCommandState(&tok) != 0)
        return MenuFollow(a, kCmdCustomBoxDlg);
    return TokQueryCommandState(wCommand);
}

// Whether the menus show shortcut keys (the program's menu has a keyboard to show them from).
bool MenuShowsShortcuts()
{
    return g_hQmidAppMenu != nullptr && QmidMenuAssociatedKeyboard(g_hQmidAppMenu) != nullptr;
}

// The text of a swapped or re-labelled item: base up to and including its "\b" (one added when
// it has none), then the command's shortcut while the menus show them; at most cchMax
// characters in all.
std::string MenuTextWithShortcut(const std::string& strBase, WORD wCommand, int cchMax)
{
    std::string strText = strBase.substr(0, size_t(cchMax));
    if (const size_t iTab = strText.find('\b'); iTab != std::string::npos)
        strText.resize(iTab + 1);
    else if (int(strText.size()) < cchMax)
        strText += '\b';
    if (!MenuShowsShortcuts())
        return strText;
    const int iKey = QmidKeyboardMenuIndexFind(wCommand);
    const int cchRoom = cchMax - int(strText.size());
    if (iKey < 0 || cchRoom <= 0)
        return strText;
    std::string strKey(size_t(cchRoom) + 1, '\0');
    const int cch = QmidKeyboardAccelBuildText(iKey, strKey.data(), cchRoom + 1);
    strKey.resize(size_t(cch > 0 ? cch : 0));
    return strText + strKey;
}

// Whether the insertion point is in a text column (the column number query answers non-zero).
bool MenuInTextColumn()
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvTextColumnNumber, nullptr, 0, &cCells);
    const bool bIn = pCells != nullptr && cCells > 0 && pCells[0].GetValue() != 0;
    (void)EngParamArrayFree(pCells);
    return bIn;
}

// Puts wNew at wOld's place in the request's pop-up, with the old text and the new shortcut.
WORD MenuSwapItem(WMTITEMSTATEREQ* pReq, WORD wOld, WORD wNew)
{
    if (g_hQmidAppMenu == nullptr)
        return wOld;
    char szText[kFrmMenuSwapTextMax + 1] = {};
    if (pReq->hMenu != nullptr)
        (void)GetMenuStringA(pReq->hMenu, wOld, szText, int(sizeof szText), MF_BYCOMMAND);
    const std::string strText = MenuTextWithShortcut(szText, wNew, kFrmMenuSwapTextMax);
    const int iPos = QmidMenuItemQuery(g_hQmidAppMenu, pReq->wValue, kMenuSwapQuery, wOld);
    if (iPos < 0)
        return wOld;
    if (!QmidMenuItemInsert(g_hQmidAppMenu, pReq->wValue, kMenuSwapInsert, UINT(iPos), wNew, 0, strText.c_str(),
                            nullptr))
        return wOld;
    (void)QmidMenuItemRemove(g_hQmidAppMenu, pReq->wValue, kMenuSwapQuery, wOld);
    pReq->dwId = (pReq->dwId & 0xFFFF0000) | wNew;
    return wNew;
}

void MenuRelabelEndnotes(WMTITEMSTATEREQ* pReq)
{
    if (pReq->hMenu == nullptr || (g_eng.doc.bDocFlags & kMenuEndnoteLabelFlag) == 0)
        return;
    const std::string strLabel = WresLoadText(kWresModuleLanguage, kFrmStrEndnoteItem);
    if (strLabel.empty())
        return;   // without its label the item keeps the one it has
    std::string strText = MenuTextWithShortcut(strLabel, kCmdFootnoteEndnoteDlg, kFrmMenuRelabelTextMax);
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_TYPE;
    mii.fType = MFT_STRING;
    mii.dwTypeData = strText.data();
    (void)SetMenuItemInfoA(pReq->hMenu, kCmdFootnoteEndnoteDlg, FALSE, &mii);
}

}  // namespace

BOOL FrmMenuStateQueryRunning()
{
    return g_fFrmMenuStateQuery;
}

WORD FrmUpdateMenuItemText(WORD wCommand, WMTITEMSTATEREQ* pReq)
{
    if (pReq == nullptr)
        return wCommand;
    if (wCommand == kCmdHardPageBreak && MenuInTextColumn())
        return MenuSwapItem(pReq, kCmdHardPageBreak, kCmdHardPageBreakInsert);
    if (wCommand == kCmdHardPageBreakInsert && !MenuInTextColumn())
        return MenuSwapItem(pReq, kCmdHardPageBreakInsert, kCmdHardPageBreak);
    if (wCommand == kCmdFootnoteEndnoteDlg)
        MenuRelabelEndnotes(pReq);
    return wCommand;
}

DWORD FrmMenuItemState(WMTITEMSTATEREQ* pReq)
{
    if (pReq == nullptr)
        return 0;
    CMenuStateQueryScope scope;
    const DWORD dwId = pReq->dwId;
    const WORD wCommand = LOWORD(dwId);
    const MENUANSWERS a = MenuAnswersOf(wCommand);
    if (AppSpecialRulesSuspended())
        return a.dwDefault;
    if (MenuInRange(dwId, kFrmMenuRecentFirst, kFrmMenuRecentLast) ||
        MenuInRange(dwId, kFrmMenuSendToFirst, kFrmMenuSendToLast)) {
        if (MenuAnyBarSuspended() || CmdInputMode() == kMenuInputModeNoFiles)
            return a.dwDefault;
        const bool bRecent = dwId <= kFrmMenuRecentLast;
        return MenuFollow(a, bRecent ? kCmdFileOpen : kCmdFileSaveAsDlg);
    }
    if (MenuInRange(dwId, kFrmMenuMacroFirst, kFrmMenuMacroLast)) {
        if (MenuAnyBarSuspended() || (g_dwAppMode & kMenuMacroListBlocked) != 0)
            return a.dwDefault;
        return MenuFollow(a, kCmdMacroPlayDlg);
    }
    if (MenuInRange(dwId, kFrmMenuWindowFirst, kFrmMenuWindowLast))
        return MenuWindowListState(dwId, a);
    if (MenuIsType7(dwId))
        return MenuType7State(wCommand, a);
    if (dwId == 0 || dwId > kFrmMenuLastCommand)
        return a.dwEnabled;
    const WORD wNow = FrmUpdateMenuItemText(wCommand, pReq);
    const MENUANSWERS now = wNow == wCommand ? a : MenuAnswersOf(wNow);
    return MenuFollow(now, wNow);
}
