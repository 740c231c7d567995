// barmenu.cpp: menu 205 of the feature bars: each item stands for a bar, enabled while its
// command is available or its bar is open, checked for the bar being shown.
#include "frame/featbar/barmenu.h"

#include "cmdnumbers.h"
#include "core/availability.h"
#include "core/token.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/featbar.h"
#include "platform/afx/winapp.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace {

// Ties the bar menu's items to feature bars through one table, read both when the menu is updated
// and when an item is chosen. Showing the menu loads it, sets the items' states for the current
// window and tracks it. Running an item prefers a bar that is already open and otherwise sends the
// row's command. The editing item stands apart from the table, because it covers four bars.
struct BARMENUROW {
    WORD wItem;
    WORD wBar;
    WORD wCommand;     // 0: enabled while the bar is open
};
constexpr BARMENUROW kBarMenuRows[] = {
    {4780, 290, kCmdTableFormulaCBar},
    {4776, 138, kCmdMarkIndex},
    {4778, 125, kCmdMarkTableOfContents},
    {4775, 124, kCmdMarkList},
    {4777, 167, kCmdMarkCrossRef},
    {4779, 137, kCmdMarkTableOfAuthorities},
    {4774, 280, 0},
    {4784, 309, 0},
    {4783, 327, 0},
    {4785, 342, kCmdMacroEditDlg},
    {4787, 111, kCmdTemplateMacroEditDlg},
};
// The order is the priority: with 270 and 127 both open, the editing item switches to 270.
constexpr WORD kMenuEditingBars[] = {265, 270, 271, 127};

bool CommandAvailable(WORD wCommand)
{
    CQMToken tok(wCommand);
    return TokCheckAvailable(&tok) != 0;
}

const FEATUREBAR* FirstOpenEditingBar()
{
    for (WORD wBar : kMenuEditingBars)
        if (const FEATUREBAR* p = FrmFindFeatureBar(wBar))
            return p;
    return nullptr;
}

}  // namespace

void FrmUpdateBarMenu(HMENU hMenu)
{
    const WORD wShown = FrmCurrentFeatureBarId();
    for (const BARMENUROW& r : kBarMenuRows) {
        // A row with a command ignores whether its bar is open: 4776 follows kCmdMarkIndex alone,
        // while 4774 has no command and needs bar 280 open.
        const bool fOn = r.wCommand != 0 ? CommandAvailable(r.wCommand) : FrmFindFeatureBar(r.wBar) != nullptr;
        EnableMenuItem(hMenu, r.wItem, MF_BYCOMMAND | (fOn ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(hMenu, r.wItem, MF_BYCOMMAND | (r.wBar == wShown ? MF_CHECKED : MF_UNCHECKED));
    }
    bool fShownEditing = false;
    for (WORD wBar : kMenuEditingBars)
        fShownEditing = fShownEditing || wBar == wShown;
    EnableMenuItem(hMenu, kFrmBarMenuEditing, MF_BYCOMMAND | (FirstOpenEditingBar() != nullptr ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(hMenu, kFrmBarMenuEditing, MF_BYCOMMAND | (fShownEditing ? MF_CHECKED : MF_UNCHECKED));
}

void FrmShowBarMenu(HWND hWnd, POINT pt)
{
    HMENU hMenu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrmBarMenu));
    if (hMenu == nullptr)
        return;
    if (HMENU hSub = GetSubMenu(hMenu, 0); hSub != nullptr) {
        FrmUpdateBarMenu(hSub);
        ClientToScreen(hWnd, &pt);
        const HWND hOwner = FrmCurrentBarArea() != nullptr ? FrmCurrentBarArea() : hWnd;
        // Without TPM_RETURNCMD the choice reaches hOwner as WM_COMMAND, so the owner's procedure
        // has to handle the items.
        TrackPopupMenu(hSub, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
    }
    // Destroying the loaded menu destroys its sub-menu too, so hSub needs no call of its own.
    DestroyMenu(hMenu);
}

int FrmSendCommandNumber(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send() == 0 ? 1 : 0;
}

int FrmRunBarMenuCommand(WORD wItem)
{
    if (wItem == kFrmBarMenuEditing) {
        const FEATUREBAR* p = FirstOpenEditingBar();
        return p != nullptr ? FrmSwitchFeatureBar(p->wBarId) : 0;
    }
    for (const BARMENUROW& r : kBarMenuRows) {
        if (r.wItem != wItem)
            continue;
        if (FrmFindFeatureBar(r.wBar) != nullptr)
            return FrmSwitchFeatureBar(r.wBar);
        // With bar 280 closed, item 4774 has nothing to send and yields 0.
        return r.wCommand != 0 ? FrmSendCommandNumber(r.wCommand) : 0;
    }
    return 0;
}
