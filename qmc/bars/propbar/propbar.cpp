// propbar.cpp: the dispatcher of the command bars' notifications, the property bar's context
// menu, close box and commands, and Alt+key offered to the bars.
#include "bars/propbar/propbar.h"

#include "bars/bartable.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "bars/controls/colorbtn.h"
#include "bars/barsettings.h"
#include "bars/propbar/droplists.h"
#include "bars/propbar/fontlists.h"
#include "bars/propbar/menubuttons.h"
#include "bars/propbar/palettes.h"
#include "bars/toolbarcmds.h"
#include "cmdnumbers.h"
#include "commands/combohandler.h"
#include "commands/undo.h"
#include "core/app.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/24/barcombo.h"
#include "docwnd/screen.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/fonts/fontboxes.h"
#include "format/interp/services.h"
#include "frame/barpopups.h"
#include "frame/dftlist.h"
#include "frame/dockseams.h"
#include "frame/mainservices.h"
#include "frame/menustate.h"
#include "graphics/paletteseams.h"
#include "platform/afx/frame.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

// The feature bar's Alt+Shift mnemonics (frame/featbar/barkeys.h, whose control kinds share
// names with the bar component's).
BOOL FrmBarMnemonic(HWND hWnd, UINT uChar);

namespace {

// The message that tells a new palette window where to send its notifications (lParam the main
// frame's window).
constexpr UINT kBarMsgPaletteNotify = 0x473;
// The user item kind whose failed run is explained to the user, and its message and caption.
constexpr WORD kUserItemKindExplained = 6;
constexpr UINT kStrUserItemFailed = 3850;
constexpr UINT kStrUserItemCaption = 5477;
// The property bar's context-menu texts.
constexpr UINT kStrPropMenuHide = 3585;
constexpr UINT kStrPropMenuEdit = 3154;
constexpr UINT kStrPropMenuOptions = 2050;
// The menu state word's greyed and checked bits.
constexpr DWORD kMenuStateGreyed = 0x00020000;
constexpr DWORD kMenuStateChecked = 0x10000000;
// The side-panel list's state that closes what is open.
constexpr int kDftStateClose = 1;
// The virtual key of the minus key as VkKeyScan gives it.
constexpr UINT kVkMinus = 0xBD;

// Appends a language-library text as a menu item.
void AppendTextItem(HMENU hMenu, UINT uFlags, UINT uId, UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    (void)AppendMenuA(hMenu, MF_STRING | uFlags, uId, psz != nullptr ? psz : "");
    WresFreeString(psz);
}

}  // namespace

// ---- BARN_COMMAND ----

WORD BarRunUserItem(WORD wResFile, WORD wItem)
{
    if (const WORD wCommand = QmidUserItemInvoke(wResFile, wItem); wCommand != 0)
        return wCommand;
    QMIDTHETAITEM* pItem = QmidThetaRetrieve(kWresModuleLanguage, 0, wItem, wResFile);
    if (pItem == nullptr)
        return 0;
    if (pItem->wKind == kUserItemKindExplained) {
        LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrUserItemFailed);
        LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrUserItemCaption);
        (void)MessageBoxA(g_hWndMain, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                          MB_ICONINFORMATION);
        WresFreeString(pszCaption);
        WresFreeString(pszText);
    }
    QmidThetaDestroy(pItem);
    return 0;
}

namespace {

LRESULT RunControlCommand(const BARNOTIFY* pNotify, BARINFO* pBar, int fToolbar)
{
    // The bar opens the list when it was filled (1); BarOpenDropList answers TRUE when it must not.
    if ((pNotify->bFlags & kBarNotifyDropArrow) != 0)
        return BarOpenDropList(pNotify, pBar) ? 0 : 1;
    // A menu button has no command of its own: its face drops the menu as its arrow does.
    WORD wMenu = 0;
    UINT uPopup = 0;
    if (BarMenuOfButton(pNotify->wCommand, &wMenu, &uPopup)) {
        (void)BarOpenDropList(pNotify, pBar);
        return 1;
    }
    // Nor has a drop list button: its face drops the list.
    if (BarDropFromFace(pNotify))
        return 1;
    // 1. An open side-panel list of the document frame closes and the document takes the keys.
    if (CFrameWnd* pFrame = FrmActiveFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
        if (DftApplyStateOf(pFrame->GetSafeHwnd(), kDftStateClose) != 0)
            FrmRestoreDocFocus();
    }
    // 2. The resource file the bar came from.
    const WORD wResFile = fToolbar ? pBar->wStore : EngDocSlotTable()[0].wDataStore;
    // 3. User items run through the menu library.
    WORD wCommand = pNotify->wCommand;
    if (wCommand >= kBarUserItemFirst && wCommand <= kBarUserItemLast) {
        wCommand = BarRunUserItem(wResFile, wCommand);
        if (wCommand == 0)
            return 1;
    }
    // 4. The command, sent as the user's, inside an update batch. Its change is one undo step of
    // its own, as the same command given from the keyboard makes: the batch brackets no edit, so
    // the codes a button puts around a selection would join the step of the attribute given
    // just before, and Undo would take the two back at once.
    (void)EngBatchBegin();
    VwShowCaret(0);
    {
        const CEdtOwnUndoStep step(wCommand);
        CQMToken tok(wCommand);
        tok.SetInternal(kTokOriginUser);
        (void)tok.Send();
    }
    (void)EngBatchEnd();
    return 1;
}

// ---- BARN_CONTEXTMENU and BARN_MENUCOMMAND ----

LRESULT FillContextMenu(const BARNOTIFY* pNotify, BARINFO* pBar, int fToolbar)
{
    const HMENU hMenu = reinterpret_cast<HMENU>(pNotify->lParam);
    if (hMenu == nullptr)
        return 1;
    if (fToolbar) {
        BarBuildToolbarMenu(hMenu);
        return 1;
    }
    // The property bar adds its items only while it sits directly in a top-level window.
    if (pBar->hWnd == nullptr || GetParent(GetParent(pBar->hWnd)) != nullptr)
        return 1;
    AppendTextItem(hMenu, 0, kBarPropMenuHide, kStrPropMenuHide);
    (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendTextItem(hMenu, 0, kBarPropMenuHelp, kBarPropMenuHelp);
    (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendTextItem(hMenu, 0, kBarPropMenuEdit, kStrPropMenuEdit);
    AppendTextItem(hMenu, g_eng.pEditedBox != nullptr ? MF_GRAYED : 0, kBarPropMenuOptions, kStrPropMenuOptions);
    return 1;
}

// ---- BARN_QUERYSTATE ----

LRESULT QueryControlState(const BARNOTIFY* pNotify, BARINFO* pBar)
{
    // 1. The control's description; none gives zero fields (the normal state).
    BARCTLINFO info{};
    const int iControl = static_cast<int>(pNotify->lParam);
    if (IBarWindow* pObject = BarWindowObject(pBar); pObject == nullptr || pObject->GetControlInfo(iControl, &info) != S_OK)
        info = BARCTLINFO{};
    // 2. The control brought up to date; the command whose state stands for it.
    WORD wCommand = info.wCommand;
    if ((info.wKind & kBarCtlCaption) != 0)
        wCommand = BarRefreshControlText(pBar, iControl, &info);
    else if ((info.wKind & kBarCtlCombo) != 0)
        wCommand = FntRefreshComboText(pBar, iControl, &info);
    else if ((info.wKind & kBarCtlPalette) != 0)
        wCommand = GfxRefreshPaletteFace(pBar, iControl, &info);
    else if ((info.wKind & kBarCtlCustom) != 0)
        wCommand = BarRefreshColorButton(pBar, iControl, &info);
    // 3. Its state as the menus would show it.
    WMTITEMSTATEREQ req{};
    req.dwId = wCommand;
    const DWORD dwState = FrmMenuItemState(&req);
    if ((dwState & kMenuStateGreyed) != 0)
        return kBarStateUnavailable;
    if ((dwState & kMenuStateChecked) != 0)
        return kBarStateChecked;
    return 0;
}

// ---- BARN_EDITEND ----

LRESULT EndBarEditing(const BARNOTIFY* pNotify)
{
    (void)EngStatusNotifyB(2);
    const HWND hPage = g_hBarToolbarPage;
    if (hPage != nullptr && IsWindow(hPage)) {
        // The open settings page follows the editing itself.
        (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(kBarPageEditControl, LOWORD(pNotify->lParam)), 0);
    } else {
        if (pNotify->lParam != 0) {
            CQMToken tok(kCmdButtonBarScrollbarToggle);
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, g_barSettings.fAnyScrollBars ? 1 : 0);
            (void)EngStatusNotifyA(1);
            (void)tok.Send();
            (void)EngStatusNotifyB(1);
        }
        BARINFO* pChosen = g_pBarEditChoice;
        const bool bKeepFocus = pChosen != nullptr && pChosen->wSuspended == kBarSuspendedBySheet && hPage == nullptr;
        if (!bKeepFocus)
            FrmRestoreDocFocus();
        if (pChosen != nullptr)
            pChosen->wSuspended = 0;
    }
    BarRefreshAll();
    return 1;
}

// ---- BARN_CLOSE ----

LRESULT CloseBar(const BARNOTIFY* pNotify, BARINFO* pBar, int fToolbar)
{
    if (pBar->wSuspended != 0)
        return 1;
    if (fToolbar) {
        (void)BarSendButtonBarShow(FALSE, pBar);
        return 1;
    }
    const BARINFO& prop = BarTable().aBars[kBarPropertySlot];
    if (pBar == &prop && pNotify->hdr.hwndFrom == prop.hWnd) {
        CQMToken empty(kCmdPowerBarShow);
        (void)PowerBarShow(&empty);
    }
    return 1;
}

// ---- BARN_DOCKED ----

// The docking side of a style word's second byte, tried in this order; 0 for none.
WORD SideOfStyle(DWORD dwStyle)
{
    static constexpr struct {
        BYTE bBit;
        WORD wSide;
    } kMap[] = {{0x04, kBarLocTop}, {0x02, kBarLocLeft}, {0x08, kBarLocRight}, {0x10, kBarLocBottom}, {0x01, kBarLocPalette}};
    const BYTE b = static_cast<BYTE>(dwStyle >> 8);
    for (const auto& m : kMap)
        if ((b & m.bBit) != 0)
            return m.wSide;
    return 0;
}

LRESULT DockBar(BARINFO* pBar)
{
    IBarWindow* pObject = BarWindowObject(pBar);
    DWORD dwStyle = 0;
    if (pObject == nullptr || pObject->GetStyle(&dwStyle) != S_OK)
        return 1;
    // 1. Still on its side with its place: nothing changes.
    if ((dwStyle & pBar->wLocation) != 0 && pBar->lDockOrder != 0)
        return 1;
    const WORD wSide = SideOfStyle(dwStyle);
    const int iSide = BarDockSide(wSide);
    if (iSide < 0)
        return 1;
    // 2. The new side and its place at the end of the side's order; both groups close up.
    const WORD wOld = pBar->wLocation;
    BARTABLE& t = BarTable();
    pBar->wLocation = wSide;
    pBar->lDockOrder = static_cast<LONG>(++t.acDocked[iSide]);
    if (wSide != kBarLocPalette)
        BarRecountDockOrder(wSide, FALSE);
    BarRecountDockOrder(wOld, TRUE);
    // 3. The frame follows.
    pBar->fMarkedForSave = 1;
    if (g_hWndMain != nullptr && IsWindowVisible(g_hWndMain)) {
        FrmRecalcMainLayout();
        (void)InvalidateRect(g_hWndMain, nullptr, TRUE);
        (void)UpdateWindow(g_hWndMain);
    }
    // 4. With a live document frame the layout is made once more.
    if (CFrameWnd* pFrame = FrmActiveFrame(); pFrame != nullptr && IsWindow(pFrame->GetSafeHwnd()) &&
                                               IsWindowVisible(pFrame->GetSafeHwnd()))
        FrmRecalcMainLayout();
    return 1;
}

// ---- BARN_ITEMSCHANGED ----

LRESULT SaveBarItems(BARINFO* pBar)
{
    IBarWindow* pObject = BarWindowObject(pBar);
    if (pObject == nullptr)
        return 1;
    BARWNDINFO info{};
    if (pObject->GetBarInfo(&info) != S_OK)
        return 1;
    WORD wScratch = 0;
    (void)pObject->SaveBar(info.wStore, info.szName, &wScratch);
    return 1;
}

// ---- Palettes and custom controls ----

HWND ControlWindow(const BARNOTIFY* pNotify)
{
    return pNotify->pControl != nullptr ? pNotify->pControl->hWnd : nullptr;
}

LRESULT CreatePalette(const BARNOTIFY* pNotify, BARINFO* pBar)
{
    if (const HWND hPalette = ControlWindow(pNotify); hPalette != nullptr) {
        (void)SetPropA(hPalette, kBarPropPalette, pNotify->hdr.hwndFrom);
        (void)SendMessageA(hPalette, kBarMsgPaletteNotify, 0, reinterpret_cast<LPARAM>(g_hWndMain));
    }
    return BarFillPalette(pNotify, pBar);
}

LRESULT CreateCustomControl(const BARNOTIFY* pNotify, BARINFO* pBar)
{
    const LRESULT lr = BarCreateColorButton(pNotify, pBar);
    if (const HWND hCustom = ControlWindow(pNotify); hCustom != nullptr)
        (void)SetPropA(hCustom, kBarPropCustom, pNotify->hdr.hwndFrom);
    return lr;
}

LRESULT DestroyCustomControl(const BARNOTIFY* pNotify)
{
    if (const HWND hCustom = ControlWindow(pNotify); hCustom != nullptr) {
        (void)RemovePropA(hCustom, kBarPropCustom);
        (void)DestroyWindow(hCustom);
        pNotify->pControl->hWnd = nullptr;
    }
    return 0;
}

// ---- Combo boxes ----

// A choice made or text entered in a combo box goes to the combo handler; a face chosen from the
// face box moves to the front of the recent faces first, and the box fills again next time.
LRESULT PickFromCombo(const BARNOTIFY* pNotify)
{
    const HWND hCombo = ControlWindow(pNotify);
    if (hCombo == nullptr)
        return 1;
    const bool fPick = pNotify->hdr.code == kBarnComboPick;
    UINT_PTR hFace = 0;
    if (fPick && pNotify->wCommand == kCmdPowerFont) {
        const LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
        if (i != CB_ERR)
            hFace = UINT_PTR(SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0));
    }
    (void)EdtPropertyBarCombo(hCombo, pNotify->wCommand, fPick ? kEdtComboChosen : kEdtComboTyped);
    if (hFace == 0 || !IsWindow(hCombo))
        return 1;
    const UINT_PTR hFirst = g_eng.fontSel.curRecentFaces[0].face;
    BarPromoteRecentFace(hFace);
    if (g_eng.fontSel.curRecentFaces[0].face == hFirst)
        return 1;
    // The recent faces head the list, so it is made again at its next opening; the field keeps
    // the face chosen.
    const int cch = GetWindowTextLengthA(hCombo);
    std::string face(size_t(cch > 0 ? cch : 0) + 1, '\0');
    face.resize(size_t(std::max(0, GetWindowTextA(hCombo, face.data(), int(face.size())))));
    (void)SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    (void)SetWindowTextA(hCombo, face.c_str());
    return 1;
}

}  // namespace

namespace {

// The face and size boxes preview the choice under the pointer while their list is open: the
// preview opens on the box (which hears the pause timer and applies the choice) and the mouse
// hook watches the box with its list, restarting the timer while the pointer moves inside and
// taking the choice back when it leaves. The list's close ends it (FrmEndComboPreview).
void OpenComboPreview(const BARNOTIFY* pNotify)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr)
        return;
    const BARCONTROL& c = *pNotify->pControl;
    if ((pNotify->wCommand != kCmdPowerFont && pNotify->wCommand != kCmdPowerSize) || c.hWnd == nullptr ||
        (c.wKind & kBarCtlInert) != 0)
        return;
    if (g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0)
        return;
    if (EngUndoBegin(c.hWnd, CFeaturePreview::kOpenBarList) == nullptr)
        return;
    RECT rc{};
    if (SendMessageA(c.hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc)) != 0)
        (void)FrmWatchPreviewRect(rc);
}

}  // namespace

LRESULT BarDispatchNotify(const BARNOTIFY* pNotify, BARINFO* pBar, int fToolbar)
{
    if (pNotify == nullptr || pBar == nullptr)
        return 0;
    switch (pNotify->hdr.code) {
    case BARN_COMMAND:
        return RunControlCommand(pNotify, pBar, fToolbar);
    case BARN_MENUCOMMAND:
        if (fToolbar)
            BarRunToolbarMenuItem(static_cast<UINT>(pNotify->lParam), pBar);
        else
            BarRunPropertyBarMenuItem(static_cast<UINT>(pNotify->lParam), pBar);
        return 1;
    case kBarnNothing:
        return 1;
    case BARN_CONTEXTMENU:
        return FillContextMenu(pNotify, pBar, fToolbar);
    case BARN_QUERYSTATE:
        return QueryControlState(pNotify, pBar);
    case BARN_EDITEND:
        return EndBarEditing(pNotify);
    case BARN_CLOSE:
        return CloseBar(pNotify, pBar, fToolbar);
    case BARN_DOCKED:
        if (pBar == &BarTable().aBars[kBarAltPropertySlot])
            return 1;
        return DockBar(pBar);
    case kBarnControlCreated:
        return BarControlCreated(pNotify, pBar);
    case kBarnDropDown:
        return BarOpenDropList(pNotify, pBar) ? 0 : 1;
    case kBarnListPick:
        return BarListPick(pNotify, pBar);
    case kBarnListClose:
        return BarListClosed(pNotify, pBar);
    case kBarnMacroHook:
        return 1;   // the macro layer's bar hook does nothing
    case kBarnControlDialog:
        BarControlDialogCommand(pNotify, pBar);
        return 1;
    case kBarnPlaceList:
        return BarPlaceDropList(pNotify->hdr.hwndFrom, pNotify->lParam);
    case BARN_ITEMSCHANGED:
        return SaveBarItems(pBar);
    case kBarnSubclass:
        return BarSubclassCombo(pNotify, pBar);
    case kBarnComboOpen: {
        const LRESULT lResult = DlgBarComboOpen(pNotify, pBar);
        OpenComboPreview(pNotify);
        return lResult;
    }
    case kBarnComboPick:
    case kBarnComboEnter:
        return PickFromCombo(pNotify);
    case kBarnPaletteCreate:
        return CreatePalette(pNotify, pBar);
    case kBarnPaletteDestroy:
        if (const HWND hPalette = ControlWindow(pNotify); hPalette != nullptr)
            (void)RemovePropA(hPalette, kBarPropPalette);
        return 0;
    case kBarnCustomCreate:
        return CreateCustomControl(pNotify, pBar);
    case kBarnCustomDestroy:
        return DestroyCustomControl(pNotify);
    case kBarnComboClose:
        if (pNotify->wCommand == kCmdPowerFont || pNotify->wCommand == kCmdPowerSize)
            (void)FrmEndComboPreview(pNotify->wCommand);
        return 1;
    default:
        return 0;
    }
}

int PowerBarShow(CQMToken* pToken)
{
    if (pToken->m_cParams > 1)
        return kTokBadParam;
    BARINFO& prop = BarTable().aBars[kBarPropertySlot];
    BOOL fShow = prop.fShown == 0 ? TRUE : FALSE;
    if (pToken->m_cParams == 1 && pToken->HasParam(0) && pToken->Param(0).IsSet()) {
        if (!pToken->IsParamIntType(0))
            return kTokBadParam;
        fShow = pToken->ParamValue(0) != 0 ? TRUE : FALSE;
    }
    (void)BarShowBar(fShow ? 1 : 0, &prop, FALSE);
    return 0;
}

int PrefPowerBar(CQMToken* pToken)
{
    if (pToken->m_cParams != 4)
        return kTokBadParam;
    const bool bTypes = pToken->CheckParam(0, 'N', TRUE) && pToken->CheckParam(1, 'U', TRUE) &&
                        pToken->CheckParam(2, 'I', TRUE) && pToken->CheckParam(3, 'I', TRUE);
    return bTypes ? 0 : kTokBadParam;
}

int BarOfferMnemonic(int iSlot, UINT uKey)
{
    if (iSlot < 0 || iSlot >= kBarRecords)
        return 0;
    const BARINFO& b = BarTable().aBars[iSlot];
    IBarWindow* pObject = BarWindowObject(&b);
    if (b.hWnd == nullptr || pObject == nullptr || !IsWindowVisible(b.hWnd))
        return 0;
    return pObject->OfferMnemonic(static_cast<WCHAR16>(uKey)) == S_OK ? 1 : 0;
}

int BarOfferChar(UINT uChar)
{
    // A digit key stands for its digit and the minus key for '-', whatever the keyboard types
    // with Alt on them.
    UINT uKey = uChar;
    const SHORT nScan = uChar < 0x80 ? VkKeyScanA(static_cast<CHAR>(uChar)) : SHORT(-1);
    if (nScan != -1) {
        const UINT uVk = LOBYTE(nScan);
        if (uVk >= '0' && uVk <= '9')
            uKey = uVk;
        else if (uVk == kVkMinus)
            uKey = '-';
    }
    for (int i = kBarPropertySlot; i >= 0; --i)
        if (BarOfferMnemonic(i, uKey))
            return 1;
    return 0;
}

int BarKeyToBars(HWND hWnd, UINT uChar)
{
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0 && FrmBarMnemonic(hWnd, uChar))
        return 1;
    return BarOfferChar(uChar);
}

BOOL BarPowerBarCustomising()
{
    return BarTable().aBars[kBarPropertySlot].wSuspended != 0 ? TRUE : FALSE;
}
