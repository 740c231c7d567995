// barrefresh.cpp: the menus and bars brought up to date: the open pop-up's item states, the bars'
// command states, the property bar and the preview at idle, the preview's message filter and the
// customisation hold of outside dialogs.
#include "bars/barrefresh.h"
#include "bars/propbar/palchoice.h"

#include "bars/bartable.h"
#include "bars/featprev/featprev.h"
#include "bars/menus.h"
#include "bars/propbar/propbar.h"
#include "bars/toolbarcmds.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/shutdown.h"
#include "core/undoback.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/menu.h"

BAROPENPOPUP g_barOpenPopup;
BARPROPUPDATE g_barPropUpdate;

namespace {

int g_cBarCustomizeHold = 0;

// A live bar whose controls may be asked: made, shown, not held out of the refresh, with an
// enabled window.
IBarWindow* LiveBar(BARINFO& bar)
{
    if (bar.fCreated == 0 || bar.fShown == 0 || bar.wSuspended != 0 || bar.hWnd == nullptr)
        return nullptr;
    if (!IsWindow(bar.hWnd) || !IsWindowEnabled(bar.hWnd))
        return nullptr;
    return BarWindowObject(&bar);
}

}  // namespace

// ---- Menus and command states ----

void BarRefreshMenus()
{
    if (g_hWndMain == nullptr || g_barMenu.hMenu == nullptr)
        return;
    // A pop-up on the screen shows its items as the command just left them.
    if (WmtMenuInLoop() && g_barOpenPopup.hPopup != nullptr && IsMenu(g_barOpenPopup.hPopup))
        (void)WmtMenuProcessing(g_hWndMain, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(g_barOpenPopup.hPopup),
                                MAKELPARAM(g_barOpenPopup.uIndex, 0), g_barMenu.hMenu);
    DrawMenuBar(g_hWndMain);
}

void BarRefreshCommandStates()
{
    BarRefreshMenus();
    for (BARINFO& bar : BarTable().aBars) {
        if (IBarWindow* p = LiveBar(bar); p != nullptr)
            (void)p->UpdateControls();
    }
}

// ---- The property bar and the preview at idle ----

BOOL BarPropertyBarUpdateEnabled()
{
    if (g_fAppStartupUnfinished)
        return FALSE;
    return BarPowerBarCustomising() ? FALSE : TRUE;
}

BOOL BarPropertyBarChanged()
{
    if (!g_barPropUpdate.fChanged)
        return FALSE;
    BARTABLE& t = BarTable();
    return LiveBar(t.aBars[kBarPropertySlot]) != nullptr || LiveBar(t.aBars[kBarAltPropertySlot]) != nullptr ? TRUE
                                                                                                             : FALSE;
}

void BarUpdatePropertyBar()
{
    g_barPropUpdate.fChanged = FALSE;
    BARTABLE& t = BarTable();
    for (const int iSlot : {kBarPropertySlot, kBarAltPropertySlot}) {
        if (IBarWindow* p = LiveBar(t.aBars[iSlot]); p != nullptr)
            (void)p->UpdateControls();
    }
}

void BarRefreshPreview()
{
    g_barPropUpdate.fPreviewTargetChanged = FALSE;
    const CFeaturePreview* p = g_pFeaturePreview;
    if (p == nullptr || (p->m_dwState & CFeaturePreview::kStateShowing) == 0)
        return;
    // An apply step under way finishes its own display; none applied leaves nothing to show.
    if ((p->m_dwState & CFeaturePreview::kStateApplying) != 0 || p->AppliedChoice() < 0 || g_eng.pDocCur == nullptr)
        return;
    FmtGotoSavedMark();
    (void)FmtRefreshAtCursor(0);
    DspUpdateDisplay();
}

BOOL BarPreviewFilter(MSG* pMsg)
{
    CFeaturePreview* p = g_pFeaturePreview;
    if (pMsg == nullptr || p == nullptr || (p->m_dwState & CFeaturePreview::kStateShowing) == 0)
        return FALSE;
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_ESCAPE) {
        // A preview on an edited box takes nothing back by undo: its palette's saved value goes back.
        if (BarRestoreSavedPreview() == FALSE)
            (void)EngUndoBackTo(&p->m_mark, TRUE);
        (void)BarEndFeaturePreview();
    }
    return FALSE;
}

// ---- The customisation hold ----

void BarRefreshCustomization(int nUnlock)
{
    // The depth follows every call, so that a hold begun while nothing may change still pairs
    // with its end.
    if (nUnlock == 0)
        ++g_cBarCustomizeHold;
    else if (g_cBarCustomizeHold > 0)
        --g_cBarCustomizeHold;
    if (g_fAppStartupUnfinished || AppExiting() || g_cBarSheetOpen > 0)
        return;
    if (nUnlock == 0) {
        if (g_cBarCustomizeHold == 1)
            BarSetCustomizeLock(0);
        return;
    }
    if (g_cBarCustomizeHold != 0)
        return;
    BarSetCustomizeLock(1);
    BarRefreshAll();
}

int BarCustomizationHoldDepth()
{
    return g_cBarCustomizeHold;
}
