// rulermenu.cpp: the ruler windows' context menu and the commands of its items.
#include "frame/ruler/rulermenu.h"

#include "cmdnumbers.h"
#include "commands/rulerhelp.h"
#include "commands/selection.h"
#include "core/availability.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "docwnd/objecteditseams.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "frame/dftlist.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/doctabbar.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <array>

POINT g_frmRulerContextPoint{};

namespace {

// The idle update of the bars that a new tab type asks for.
constexpr int kRulerMenuIdleBars = 62;
// Edit-context bits under which the margin scale's menu offers no table creation.
constexpr BYTE kRulerMenuNoTableContext = 0x01 | 0x40;
// The menu opens this many pixels right of the tab-type button.
constexpr int kRulerMenuButtonGap = 4;

// The help balloon explains the window the menu's pop-up is chosen for.
static_assert(kRulerHelpFrame == kRulerMenuFrame && kRulerHelpScale == kRulerMenuScale &&
              kRulerHelpDocTabBar == kRulerMenuDocTabBar);

// The pop-up of a window: the ruler frame and its tab bar, the in-document tab bar, else the
// margin scale.
int RulerMenuPopupOf(HWND hWnd)
{
    switch (GetDlgCtrlID(hWnd)) {
    case kRulerFrameId:
    case kTabRowId: return kRulerMenuFrame;
    case kDocTabBarId: return kRulerMenuDocTabBar;
    default: return kRulerMenuScale;
    }
}

void RulerMenuFocusDocument()
{
    if (HWND hDoc = FrmRulerDocWindow(); hDoc != nullptr)
        SetFocus(hDoc);
}

// The tab bar a window's tab commands act on: the in-document bar while it exists, else the
// ruler's own.
HWND RulerMenuTabBar(HWND hWnd)
{
    HWND hRuler = FrmRulerFrameOf(hWnd);
    HWND hDocked = hRuler != nullptr ? FrmRulerFrameInfo(hRuler)->hTabRow : nullptr;
    return FrmActiveTabRow(hDocked != nullptr ? hDocked : hWnd);
}

// One picture per tab type for the type items: a white monochrome bitmap of the check mark's
// size with the type's picture in its middle.
using RULERMENUPICTURES = std::array<HBITMAP, kTabTypes>;

RULERMENUPICTURES RulerMenuMakePictures(HMENU hPopup)
{
    RULERMENUPICTURES pictures{};
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const int cy = GetSystemMetrics(SM_CYMENUCHECK);
    FrmInitTabBitmapTable();
    HDC hdcScreen = GetDC(nullptr);
    HDC hdcDst = CreateCompatibleDC(hdcScreen);
    HDC hdcSrc = CreateCompatibleDC(hdcScreen);
    for (int i = 0; i < kTabTypes; ++i) {
        HBITMAP hbm = CreateBitmap(cx, cy, 1, 1, nullptr);
        if (hbm == nullptr)
            continue;
        const HGDIOBJ hOldDst = SelectObject(hdcDst, hbm);
        PatBlt(hdcDst, 0, 0, cx, cy, WHITENESS);
        const FRMTABBITMAP& tab = g_frmTabBitmaps[i];
        if (tab.hbm != nullptr) {
            const HGDIOBJ hOldSrc = SelectObject(hdcSrc, tab.hbm);
            BitBlt(hdcDst, (cx - tab.cx + 1) / 2, (cy - tab.cy + 1) / 2, tab.cx, tab.cy, hdcSrc, 0, 0, SRCCOPY);
            SelectObject(hdcSrc, hOldSrc);
        }
        SelectObject(hdcDst, hOldDst);
        pictures[static_cast<size_t>(i)] = hbm;
        SetMenuItemBitmaps(hPopup, kRulerItemTabFirst + static_cast<UINT>(i), MF_BYCOMMAND, hbm, hbm);
    }
    DeleteDC(hdcSrc);
    DeleteDC(hdcDst);
    ReleaseDC(nullptr, hdcScreen);
    return pictures;
}

// A command as the user's own: any object edit ended, selection mode on, the code at the
// insertion point stepped over, the token sent as issued by the user, the selection ended.
void RulerMenuUserCommand(WORD wCommand)
{
    FrmEndObjectEdit();
    CmdSelectOn(1, 0);
    // Without a current text there is no code to step over.
    if (g_eng.pText != nullptr) {
        (void)FmtCodeAdvance();
        (void)FmtRefreshAtCursor(0);
    }
    CQMToken token(wCommand);
    token.SetInternal(kTokOriginUser);
    (void)token.Send();
    FrmEndSelection();
}

}  // namespace

LRESULT FrmRulerOnRButtonUp(HWND hWnd, int x, int y, UINT uKeys)
{
    if ((uKeys & MK_LBUTTON) != 0)
        return DefWindowProcA(hWnd, WM_RBUTTONUP, uKeys, MAKELPARAM(x, y));
    g_frmRulerContextPoint = POINT{x, y};
    POINT pt{x, y};
    ClientToScreen(hWnd, &pt);
    FrmRulerContextMenu(hWnd, pt.x, pt.y);
    return 0;
}

void FrmRulerContextMenu(HWND hWnd, int xScreen, int yScreen)
{
    HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kRulerMenu));
    if (hMenu == nullptr)
        return;
    const int nPopup = RulerMenuPopupOf(hWnd);
    HMENU hPopup = GetSubMenu(hMenu, nPopup);
    if (hPopup == nullptr) {
        DestroyMenu(hMenu);
        return;
    }
    if (nPopup == kRulerMenuScale && (g_eng.pfx.bEditContext & kRulerMenuNoTableContext) != 0)
        DeleteMenu(hPopup, kRulerItemTables, MF_BYCOMMAND);
    const RULERMENUPICTURES pictures = RulerMenuMakePictures(hPopup);
    if (nPopup == kRulerMenuDocTabBar && FrmDocWndHasPanes())
        EnableMenuItem(hPopup, kRulerItemTabSet, MF_BYCOMMAND | MF_GRAYED);
    CQMToken settings(kRulerSettingsCommand);
    if (TokCheckAvailable(&settings) == 0)
        EnableMenuItem(hPopup, kRulerItemSettings, MF_BYCOMMAND | MF_GRAYED);
    (void)TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, xScreen, yScreen, 0, hWnd, nullptr);
    for (HBITMAP hbm : pictures)
        if (hbm != nullptr)
            DeleteObject(hbm);
    DestroyMenu(hMenu);
}

int FrmRulerSendCommand(HWND /*hWnd*/, WORD wCommand)
{
    CQMToken token(wCommand);
    return token.Send();
}

void FrmRulerSetTabType(HWND hWnd, int nType)
{
    HWND hBar = RulerMenuTabBar(hWnd);
    (void)FrmTabBarSetNewType(hBar, nType);
    if (HWND hRuler = FrmRulerFrameOf(hWnd); hRuler != nullptr) {
        if (HWND hDocked = FrmRulerFrameInfo(hRuler)->hTabRow; hDocked != nullptr)
            (void)FrmTabBarSetNewType(hDocked, nType);
        if (HWND hButton = FrmRulerFrameInfo(hRuler)->hButton; hButton != nullptr)
            InvalidateRect(hButton, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    }
    AppRequestIdleUiUpdate(kRulerMenuIdleBars);
    const POINT ptContext = g_frmRulerContextPoint;
    if (ptContext.x == 0 || ptContext.y == 0 || hBar == nullptr || !IsWindow(hBar))
        return;
    // The point is the menu window's; the tab goes to the same screen point on the bar.
    POINT pt = ptContext;
    MapWindowPoints(hWnd, hBar, &pt, 1);
    FrmTabBarClickPlace(hBar, nType, pt.x, pt.y, 0);
    FrmTabBarOnLButtonUp(hBar, pt.x, pt.y, 0);
    g_frmRulerContextPoint = POINT{};
}

UINT FrmRulerMenuPromptId(UINT uItem)
{
    switch (uItem) {
    case kRulerItemClearTabs: return kCmdTabClearAll;
    case kRulerItemTabSet: return kCmdTabSetDlg;
    case kRulerItemParagraph: return kCmdParagraphFormatDlg;
    case kRulerItemMargins: return kCmdFormatMarginsDlg;
    case kRulerItemColumns: return kCmdColumnDefineDlg;
    case kRulerItemTables: return kCmdTableCreateDlg;
    case kRulerItemHideRuler: return kCmdRulerBarShow;
    case kRulerItemSettings: return kRulerSettingsCommand;
    case kRulerItemCut: return kCmdEditCut;
    case kRulerItemCopy: return kCmdEditCopy;
    case kRulerItemDelete: return kCmdDeleteCharNext;
    default: return uItem;
    }
}

void FrmRulerOnCommand(HWND hWnd, UINT uId)
{
    switch (uId) {
    case kRulerItemClearTabs: {
        // From the ruler's own bar while the in-document bar holds the editing, the document
        // window takes the caret back first.
        if (FrmFloatingTabRow() != nullptr && FrmIsDockedTabRow(hWnd))
            VwShowCaret(0);
        (void)FrmRulerSendCommand(hWnd, kCmdTabClearAll);
        break;
    }
    case kRulerItemTabSet: (void)FrmRulerSendCommand(hWnd, kCmdTabSetDlg); break;
    case kRulerItemParagraph: (void)FrmRulerSendCommand(hWnd, kCmdParagraphFormatDlg); break;
    case kRulerItemMargins: (void)FrmRulerSendCommand(hWnd, kCmdFormatMarginsDlg); break;
    case kRulerItemColumns: (void)FrmRulerSendCommand(hWnd, kCmdColumnDefineDlg); break;
    case kRulerItemTables: (void)FrmRulerSendCommand(hWnd, kCmdTableCreateDlg); break;
    case kRulerItemHideRuler: (void)FrmRulerSendCommand(hWnd, kCmdRulerBarShow); break;
    case kRulerItemSettings: (void)FrmRulerSendCommand(hWnd, kRulerSettingsCommand); break;
    case kRulerItemCut:
        RulerMenuUserCommand(kCmdEditCut);
        RulerMenuFocusDocument();
        VwShowCaret(0);
        break;
    case kRulerItemCopy: RulerMenuUserCommand(kCmdEditCopy); break;
    case kRulerItemDelete:
        FrmEndObjectEdit();
        (void)FrmRulerSendCommand(hWnd, kCmdDeleteCharNext);
        RulerMenuFocusDocument();
        VwShowCaret(0);
        break;
    case kRulerItemFocusBack:
        RulerMenuFocusDocument();
        VwShowCaret(0);
        break;
    case kRulerItemHelp: (void)WhlpHelpInvoke(hWnd, kRulerHelpCommand, kRulerHelpContext); break;
    case kRulerItemWhatsThis: FrmShowRulerHelp(hWnd, RulerMenuPopupOf(hWnd)); break;
    case static_cast<UINT>(kRulerButtonId): {
        HWND hButton = GetDlgItem(hWnd, kRulerButtonId);
        if (hButton == nullptr)
            break;
        RECT rc{};
        GetWindowRect(hButton, &rc);
        FrmRulerContextMenu(hWnd, rc.right + kRulerMenuButtonGap, rc.top);
        return;
    }
    default:
        if (uId >= kRulerItemTabFirst && uId <= kRulerItemTabLast)
            FrmRulerSetTabType(hWnd, static_cast<int>(uId - kRulerItemTabFirst));
        break;
    }
    g_frmRulerContextPoint = POINT{};
    RulerMenuFocusDocument();
}
