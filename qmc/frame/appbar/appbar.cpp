// appbar.cpp: the application bar window: its class and creation, its window procedure
// (painting, sizing, the mouse work of the pane and the area, the menu, the Alt-drags of boxes),
// the preparation of its device contexts and the document-button pane.
#include "frame/appbar/appbar.h"

#include "bars/appbarcmds.h"
#include "bars/docbuttons.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/hints.h"
#include "core/idleseams.h"
#include "core/linkwnd.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "docwnd/dragdrop.h"
#include "engine/engstate.h"
#include "frame/appbar/boxrow.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/draw3d.h"
#include "frame/mainframe.h"
#include "frame/seams.h"
#include "platform/afx/ctlbar.h"
#include "platform/afx/oledrop.h"
#include "platform/afx/winapp.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

// Runs the strip along the frame's bottom edge: document buttons on the left in the pane, status
// boxes on the right in the status area, both built by FrmCreateAppBar and freed on WM_DESTROY.
// The window procedure passes mouse, timer and paint messages to whichever part is concerned, and
// the parts share font, face brush and sizes through g_frmAppBar. A box drag lives in s_drag:
// button-down fills it, moves shift a focus rectangle, and button-up applies the result and saves
// the layout. An installed paint callback replaces the normal painting, which is how a prompt line
// covers the bar.
FRMAPPBAR g_frmAppBar{};
// The pane's place and button sizes, rewritten by APPBARPANE::CreateParts and APPBARPANE::Resize,
// and zeroed when the bar is destroyed.
BARAPPGEOMETRY g_barAppGeometry{};

namespace {

// The drag of a box with the mouse captured (one at a time).
struct APPBARDRAG {
    // Set at button-down in customise mode or with Alt held. While it is set, mouse moves go to
    // the rectangle and not to the hover work of the boxes and the pane.
    BOOL fDragging;
    int nMode;                 // 0 move, 1 left edge, 2 right edge
    RECT rc;                   // the focus rectangle, in bar client coordinates
    LONG lLastPoint;           // packed x/y of the last point; -1 while no rectangle is drawn
    CStatusBox* pBox;          // the box under the pointer at button-down
    BOOL fDefaultLayout;       // "Use Default" at button-down; cleared by a change
    BOOL fLayoutChanged;
};
// Outlives the single message: nMode and pBox are reset at button-up, the rest is refilled at the
// next button-down on a box.
APPBARDRAG s_drag{};

// The editing state in which the bar shows no menu.
constexpr int kAppBarNoMenuEditState = 12;
// The help library's command that shows a topic by context.
constexpr DWORD kAppBarHelpCommand = 0x40001004;
// The settings dialog's box list and its message that takes a removed box back.
constexpr int kAppBarSettingsList = 102;
constexpr UINT kAppBarSettingsListTakeBack = 0x792;
// A status message's room: the box's own text.
constexpr int kAppBarFontSmaller = 5;

POINT AppBarPointOf(LPARAM lParam)
{
    // The SHORT casts keep the sign. While the mouse is captured the pointer can be left of or
    // above the bar, and a low word of 0xFFFB must read as -5, not 65531.
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

BOOL AppBarAltDown()
{
    // The high bit means the key is down; the low bit is a toggle state and is masked out.
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

BOOL AppBarIsSharedFont(HFONT hFont)
{
    return hFont == static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void AppBarDeleteFont()
{
    // Deletes a font that FrmAppBarMakeFont created. The shared stock font belongs to the system
    // and stays, whatever the flag says.
    if (g_frmAppBar.hFont != nullptr && g_frmAppBar.fOwnFont && !AppBarIsSharedFont(g_frmAppBar.hFont))
        DeleteObject(g_frmAppBar.hFont);
    g_frmAppBar.hFont = nullptr;
    g_frmAppBar.fOwnFont = FALSE;
}

// Sends a command of the bar as the program.
void AppBarSend(WORD wCommand, BOOL fWithZero)
{
    CQMToken token(wCommand);
    // The single integer 0 changes what a command does: AppBarCommand uses it to hide the bar and
    // to end the editing that the same command starts without a parameter.
    if (fWithZero) {
        token.SetParamCount(1);
        token.SetParamInteger(0, 0);
    }
    token.SetInternal(kTokOriginProgram);
    token.Send();
}

// Records a changed layout outside the settings dialog and saves the preferences.
void AppBarSaveLayout()
{
    // The box list goes out before the save command, so that the preferences are saved with the
    // new layout.
    BarSendBoxList();
    AppBarSend(kCmdPrefSave, FALSE);
}

// Places the area and the pane for a client size.
void AppBarLayout(HWND hWnd, UINT nType, int cxClient)
{
    FRMAPPBAR& bar = g_frmAppBar;
    int xArea = 0;
    if (STATUSAREA* pArea = bar.pStatusArea; pArea != nullptr) {
        pArea->TotalWidth(nullptr);
        // The boxes get their full width up to the client width less the margin. With a client of
        // 800, a margin of 4 and boxes 300 wide, the area starts at 500 and the pane gets 496.
        // Boxes 900 wide are cut to 796, the area starts at 4, and the pane falls to its minimum
        // of 1.
        const int cxArea = std::max(0, std::min(pArea->Width(), cxClient - bar.cxPaneMargin));
        xArea = std::max(0, cxClient - cxArea);
        pArea->Layout(xArea, bar.yTop, cxArea, bar.cyBar);
    }
    if (bar.pPane != nullptr) {
        const int cxPane = xArea - bar.cxPaneMargin > 0 ? xArea - bar.cxPaneMargin : 1;
        bar.pPane->Resize(nType, cxPane, bar.cyBar);
    }
    (void)hWnd;
}

// Draws the drag's focus rectangle on the screen, moving it from the last point to pt first
// when one is drawn. The screen context lives for this one move.
void AppBarDragMove(HWND hWnd, POINT pt)
{
    // A screen context, because the rectangle may be dragged beyond the bar's own client area.
    const HDC hdcScreen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (hdcScreen == nullptr)
        return;
    // DrawFocusRect inverts, so drawing twice at one place erases. From (10,5) to (15,5) pass 0
    // erases the old rectangle and shifts rc by 5; pass 1 finds a distance of 0 and draws at the
    // new place. On the first move pass 0 has no last point and just records one, and pass 1 draws
    // the rectangle where the box stands.
    for (int nPass = 0; nPass < 2; ++nPass) {
        if (s_drag.lLastPoint != -1) {
            RECT rcScreen = s_drag.rc;
            MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);
            DrawFocusRect(hdcScreen, &rcScreen);
            const POINT ptLast = AppBarPointOf(s_drag.lLastPoint);
            const int dx = pt.x - ptLast.x;
            const int dy = pt.y - ptLast.y;
            // Mode 0 moves the whole rectangle; modes 1 and 2 move one edge and leave the other
            // where it was, so the box is resized.
            if (s_drag.nMode == 0)
                OffsetRect(&s_drag.rc, dx, dy);
            else if (s_drag.nMode == 1)
                s_drag.rc.left += dx;
            else
                s_drag.rc.right += dx;
        }
        // Packs the low 16 bits of each coordinate; AppBarPointOf restores the sign at the next
        // move.
        s_drag.lLastPoint = static_cast<LONG>(MAKELONG(pt.x, pt.y));
    }
    DeleteDC(hdcScreen);
}

// Erases the focus rectangle of a drag when one is drawn.
void AppBarDragErase(HWND hWnd)
{
    if (s_drag.lLastPoint == -1)
        return;
    const HDC hdcScreen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (hdcScreen == nullptr)
        return;
    RECT rcScreen = s_drag.rc;
    MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcScreen), 2);
    // The second inverted drawing at the same place removes the rectangle, so rc must not have
    // changed since the last move.
    DrawFocusRect(hdcScreen, &rcScreen);
    DeleteDC(hdcScreen);
    s_drag.lLastPoint = -1;
}

// A press on a box starts a drag or presses the box; a press elsewhere goes to the pane and leaves
// s_drag untouched.
void AppBarButtonDown(HWND hWnd, POINT pt)
{
    AppHideHint();
    CStatusBox* pBox = g_frmAppBar.pStatusArea != nullptr ? FrmAppBarHitBox(pt, 0) : nullptr;
    if (pBox == nullptr) {
        if (g_frmAppBar.pPane != nullptr)
            BarPaneMouseDown(g_frmAppBar.pPane, pt);
        return;
    }
    s_drag.pBox = pBox;
    pBox->GetRect(&s_drag.rc, pt);
    s_drag.fDragging = g_frmAppBar.fCustomise || AppBarAltDown();
    s_drag.nMode = FrmAppBarEdgeAt(pt, g_frmAppBar.fCustomise);
    // Nothing is drawn until the first move, so a click without movement leaves AppBarDragErase
    // nothing to remove.
    s_drag.lLastPoint = -1;
    s_drag.fLayoutChanged = FALSE;
    s_drag.fDefaultLayout = g_appBarSettings.fUseDefault;
    // The capture brings the moves and the button-up here even when the pointer has left the bar.
    // A plain press takes no capture and is handed to the status area.
    if (s_drag.fDragging)
        SetCapture(hWnd);
    else
        FrmStatusAreaPressBox(pBox);
}

// The settings dialog's list takes the removed box back; its OK button follows the answer.
void AppBarSettingsTakeBack(int nKind)
{
    const HWND hDlg = BarSettingsDialogWindow();
    const HWND hList = hDlg != nullptr ? GetDlgItem(hDlg, kAppBarSettingsList) : nullptr;
    if (hList == nullptr)
        return;
    const int cItems = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    // Stays -1 when no list item carries the box's kind, and the list is then sent -1 as the
    // index.
    int iItem = -1;
    for (int i = 0; i < cItems; ++i) {
        if (static_cast<int>(SendMessageA(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == nKind) {
            iItem = i;
            break;
        }
    }
    // Hidden while it handles the message, so the list's intermediate states are not drawn.
    ShowWindow(hList, SW_HIDE);
    const LRESULT lr = SendMessageA(hList, kAppBarSettingsListTakeBack, static_cast<WPARAM>(iItem), 0);
    ShowWindow(hList, SW_SHOW);
    BarUpdateSettingsOk(hDlg, lr != 0);
}

void AppBarButtonUp(HWND hWnd, POINT pt)
{
    // The pane is asked first, and a release it accepts ends here. Otherwise the release finishes
    // a drag or, without Alt, goes to the boxes.
    if (g_frmAppBar.pPane != nullptr && BarPaneMouseUp(g_frmAppBar.pPane, pt))
        return;
    const BOOL fAlt = AppBarAltDown();
    if (!s_drag.fDragging) {
        if (!fAlt && g_frmAppBar.pStatusArea != nullptr)
            FrmAppBarButtonUp(pt);
        return;
    }
    s_drag.fDragging = FALSE;
    ReleaseCapture();
    // The rectangle is erased before FrmAppBarDragBox receives rc, since erasing needs the
    // coordinates it was last drawn with.
    AppBarDragErase(hWnd);
    // Read before the drag is applied and the pointer cleared, because the settings dialog's list
    // needs the kind afterwards.
    const int nKind = s_drag.pBox != nullptr ? s_drag.pBox->Kind() : -1;
    BOOL fChanged = FALSE;
    const int nResult = FrmAppBarDragBox(pt, &s_drag.rc, s_drag.pBox, s_drag.nMode, &fChanged);
    s_drag.nMode = 0;
    s_drag.pBox = nullptr;
    // A result of 0 while customising gives the box back to the settings dialog's list and leaves
    // the layout flags alone. Outside customising, 0 counts as a change and is saved below.
    if (nResult == 0 && g_frmAppBar.fCustomise) {
        AppBarSettingsTakeBack(nKind);
        return;
    }
    // A non-zero result without a change, such as a box dropped where it was, saves nothing and
    // keeps the default layout setting.
    if (nResult != 0 && !fChanged)
        return;
    s_drag.fDefaultLayout = FALSE;
    s_drag.fLayoutChanged = TRUE;
    // A layout changed by hand is no longer the default one. In customise mode the flags are set
    // but nothing is saved here.
    g_appBarSettings.fUseDefault = FALSE;
    if (!g_frmAppBar.fCustomise)
        AppBarSaveLayout();
}

void AppBarDoubleClick(HWND hWnd, POINT pt)
{
    // With Alt or in customise mode the double click is used up here even if no box changed its
    // kind, so it does not also begin a drag.
    if (g_frmAppBar.pStatusArea != nullptr && (AppBarAltDown() || g_frmAppBar.fCustomise)) {
        if (FrmAppBarToggleBoxKind(pt, g_frmAppBar.fCustomise)) {
            s_drag.fLayoutChanged = TRUE;
            s_drag.fDefaultLayout = FALSE;
            g_appBarSettings.fUseDefault = FALSE;
            if (!g_frmAppBar.fCustomise)
                AppBarSaveLayout();
        }
        return;
    }
    // The window class has CS_DBLCLKS, so Windows sends the double click in place of the second
    // button-down. Passing it on keeps fast repeated clicks working.
    AppBarButtonDown(hWnd, pt);
}

void AppBarContextMenu(HWND hWnd, POINT pt)
{
    // No menu appears while the bar is being customised, over a special document window, or in the
    // one editing state tested below.
    if (g_frmAppBar.fCustomise)
        return;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && FrmDocWndIsSpecial())
        return;
    if (g_eng.doc.wEditState == kAppBarNoMenuEditState)
        return;
    AppHideHint();
    const HMENU hMenu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kAppBarMenu));
    if (hMenu == nullptr)
        return;
    BOOL fKeepClose = FALSE;
    if (APPBARPANE* pPane = g_frmAppBar.pPane; pPane != nullptr) {
        // The right click is played to the pane as a press and a release at the same point. Close
        // stays in the menu if the pane accepts both, or if the point is on the current document's
        // button; elsewhere the entry is removed.
        if (BarPaneMouseDown(pPane, pt) && BarPaneMouseUp(pPane, pt))
            fKeepClose = TRUE;
        else
            fKeepClose = BarPaneIsCurrentButton(pPane, pt);
    }
    // The menu is loaded afresh for each click, so removing the entry does not affect the next
    // one.
    if (!fKeepClose)
        DeleteMenu(hMenu, kAppBarMenuClose, MF_BYCOMMAND);
    POINT ptScreen = pt;
    ClientToScreen(hWnd, &ptScreen);
    // The choice comes back to this window as a WM_COMMAND carrying the entry's number, which
    // AppBarCommand handles; the menu itself can therefore be destroyed right after.
    TrackPopupMenu(GetSubMenu(hMenu, 0), TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hWnd, nullptr);
    DestroyMenu(hMenu);
}

// Apart from help, the menu entries are sent as program commands, so this window changes no state
// itself.
void AppBarCommand(HWND hWnd, UINT uId)
{
    switch (uId) {
    case kAppBarMenuHide:
        AppBarSend(kCmdApplicationBarShow, TRUE);
        break;
    case kAppBarMenuEdit:
        AppBarSend(kCmdPrefApplicationBarEdit, FALSE);
        break;
    case kAppBarMenuEndEdit:
        AppBarSend(kCmdPrefApplicationBarEdit, TRUE);
        break;
    case kAppBarMenuHelp:
        WhlpHelpInvoke(hWnd, kAppBarHelpCommand, kAppBarHelpContext);
        break;
    case kAppBarMenuClose:
        AppBarSend(kCmdClose, FALSE);
        break;
    default:
        break;
    }
}

void AppBarPaint(HWND hWnd)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc == nullptr)
        return;
    // Pairs with FrmAppBarSaveDC below, which must run before EndPaint, while the context is still
    // valid, to put the old font back.
    FrmAppBarPrepareDC(hdc, FALSE);
    if (g_frmAppBar.pfnPaintCallback != nullptr) {
        RECT rcClient{};
        GetClientRect(hWnd, &rcClient);
        // A callback owns the whole surface: neither the face nor the pane nor the boxes are
        // painted while one is installed.
        g_frmAppBar.pfnPaintCallback(hWnd, hdc, &ps.rcPaint, &rcClient);
    } else {
        // The face under the pane's margin and the size grip's room; the parts paint the rest.
        PatBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, PATCOPY);
        if (g_frmAppBar.pPane != nullptr)
            g_frmAppBar.pPane->Paint(hdc);
        if (g_frmAppBar.pStatusArea != nullptr)
            g_frmAppBar.pStatusArea->Paint(hdc);
    }
    FrmAppBarSaveDC(hdc);
    EndPaint(hWnd, &ps);
}

// The frame's layout: a shown bar takes its height from the bottom of the free area.
void AppBarTakeRoom(HWND hWnd, AFX_SIZEPARENTPARAMS* pLayout)
{
    // A hidden bar takes no room, and the other panes share the full area.
    if (pLayout == nullptr || !IsWindowVisible(hWnd))
        return;
    RECT rcBar{};
    FrmAppBarRect(&pLayout->rect, g_frmAppBar.cyBar, &rcBar);
    const int cx = rcBar.right - rcBar.left;
    const int cy = rcBar.bottom - rcBar.top;
    // A null hDWP means the frame is just measuring. The window then stays where it is, but the
    // free area and the total below are still adjusted.
    if (pLayout->hDWP != nullptr)
        pLayout->hDWP = DeferWindowPos(pLayout->hDWP, hWnd, nullptr, rcBar.left, rcBar.top, cx, cy,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
    pLayout->rect.bottom = rcBar.top;
    pLayout->sizeTotal.cy += cy;
}

void AppBarDestroy()
{
    FRMAPPBAR& bar = g_frmAppBar;
    // The pane's Destroy forgets it in the module state: the pointer is kept here to free it.
    if (APPBARPANE* pPane = bar.pPane; pPane != nullptr) {
        // Destroy gives up the drop target and the buttons while the window handle is still known;
        // the memory of the pane itself is freed separately.
        pPane->Destroy();
        delete pPane;
        bar.pPane = nullptr;
    }
    if (bar.pStatusArea != nullptr) {
        bar.pStatusArea->Destroy();
        delete bar.pStatusArea;
        bar.pStatusArea = nullptr;
    }
    // The font goes after the pane and the area, which were both given its handle.
    AppBarDeleteFont();
    if (bar.hbrFace != nullptr && bar.hbrFace != static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)))
        DeleteObject(bar.hbrFace);
    bar.hbrFace = nullptr;
    bar.hWnd = nullptr;
    g_barAppGeometry = BARAPPGEOMETRY{};
}

}  // namespace

int FrmAppBarBaseUnitX()
{
    // The low word is the average character width and the high word the height. The floors of 4
    // here and 8 for the height keep sizes derived from them, such as a height unit divided by 8,
    // from becoming 0.
    return std::max(4, static_cast<int>(LOWORD(GetDialogBaseUnits())));
}

int FrmAppBarBaseUnitY()
{
    return std::max(8, static_cast<int>(HIWORD(GetDialogBaseUnits())));
}

HFONT FrmAppBarMakeFont(WORD wFontSize, BOOL* pfOwn)
{
    const auto hShared = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    *pfOwn = FALSE;
    // Sizes 0 and 1 mean the shared font. *pfOwn is then FALSE and the caller must not delete the
    // handle; when it is TRUE the caller must.
    if (wFontSize <= 1)
        return hShared;
    LOGFONTA lf{};
    if (GetObjectA(hShared, sizeof lf, &lf) == 0)
        return hShared;
    const int cyShared = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Size 2 means a little smaller than the shared font, and anything larger is a height in
    // pixels. With a shared height of 11, size 2 gives 6 and size 14 gives 14. A height of 0 or
    // less falls back to the shared font.
    const int cy = wFontSize == 2 ? cyShared - kAppBarFontSmaller : static_cast<int>(wFontSize);
    if (cy <= 0)
        return hShared;
    // A negative height asks for the character height without internal leading; the width of 0
    // lets the system choose a matching one.
    lf.lfHeight = -cy;
    lf.lfWidth = 0;
    const HFONT hFont = CreateFontIndirectA(&lf);
    if (hFont == nullptr)
        return hShared;
    *pfOwn = TRUE;
    return hFont;
}

// The handle stays the bar's or the system's, so callers must not delete it. Before the bar exists
// they get the stock font.
HFONT FrmStatusFont()
{
    if (g_frmAppBar.hFont != nullptr)
        return g_frmAppBar.hFont;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

// The first text box of the bar, which the status line writes over; null when there is none.
CStatusBox* StatusLineBox()
{
    STATUSAREA* pArea = g_frmAppBar.pStatusArea;
    if (pArea == nullptr)
        return nullptr;
    // Takes the first match in the row's order, so rearranging the boxes can change which one
    // carries the status line.
    const auto it = std::find_if(pArea->boxes.begin(), pArea->boxes.end(),
                                 [](const CStatusBox* p) { return p->m_nMode == kStatusBoxTextMode; });
    return it != pArea->boxes.end() ? *it : nullptr;
}

}  // namespace

namespace {

// The prompt that stands across the bar while a menu is open; empty when none.
char s_szPromptLine[kFrmPromptLineSize] = "";

// The bar's paint callback while a prompt stands on it: one sunken strip from the pane's margin
// to the right end of the boxes, the prompt on it. A prompt taken back while another party had
// put its own callback over this one leaves it installed: it then gives the bar back.
void AppBarPaintPromptLine(HWND hWnd, HDC hdc, const RECT* prcPaint, const RECT* prcClient)
{
    if (s_szPromptLine[0] == '\0') {
        // The callback is removed before the repaint is requested, so that the coming WM_PAINT
        // draws the pane and the boxes again.
        g_frmAppBar.pfnPaintCallback = nullptr;
        InvalidateRect(hWnd, nullptr, TRUE);
        AppRequestIdleAppBarBoxes();
        return;
    }
    PatBlt(hdc, prcPaint->left, prcPaint->top, prcPaint->right - prcPaint->left, prcPaint->bottom - prcPaint->top,
           PATCOPY);
    RECT rcLine{};
    FrmPromptLineRect(&rcLine);
    if (IsRectEmpty(&rcLine))
        rcLine = *prcClient;
    const CStatusBox* pBox = StatusLineBox();
    // The strip borrows the text box's frame so that it looks like that box. Style 1, also used
    // when there is no such box, draws no frame.
    const WORD wFrame = pBox != nullptr ? pBox->m_wFrameStyle : WORD(1);
    if (wFrame != 1)
        FrmDrawFrame3D(hdc, wFrame, rcLine.left, rcLine.top, rcLine.right - rcLine.left, rcLine.bottom - rcLine.top);
    RECT rcText{rcLine.left + 6, rcLine.top, rcLine.right - 6, rcLine.bottom};
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(hdc, s_szPromptLine, -1, &rcText, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
}

void AppBarRepaintNow()
{
    if (g_frmAppBar.hWnd == nullptr)
        return;
    InvalidateRect(g_frmAppBar.hWnd, nullptr, TRUE);
    // Paints at once and does not wait for the message queue, so the text is on the screen when
    // the caller goes on.
    UpdateWindow(g_frmAppBar.hWnd);
}

}  // namespace

void FrmPromptLineRect(RECT* prc)
{
    *prc = RECT{};
    const FRMAPPBAR& bar = g_frmAppBar;
    // The result stays empty when there is no bar or no status area; the prompt's painter then
    // uses the whole client area.
    if (bar.hWnd == nullptr || bar.pStatusArea == nullptr)
        return;
    RECT rcArea{};
    bar.pStatusArea->GetRect(&rcArea);
    // Top and bottom come from the text box, left and right from the pane's margin and the last
    // box. With a margin of 4 and a last box ending at 790, the strip runs from 4 to 790. The
    // area's own rectangle stands in for a missing box.
    RECT rcBox = rcArea;
    if (CStatusBox* pBox = StatusLineBox(); pBox != nullptr)
        pBox->GetRect(&rcBox, POINT{});
    // The boxes end where the last one does, short of the area's border.
    RECT rcLast = rcArea;
    if (!bar.pStatusArea->boxes.empty())
        bar.pStatusArea->boxes.back()->GetRect(&rcLast, POINT{});
    *prc = RECT{bar.cxPaneMargin, rcBox.top, std::max<LONG>(rcLast.right, bar.cxPaneMargin), rcBox.bottom};
}

void FrmShowStatusText(const char* pszText)
{
    // Null and empty text both take the prompt down.
    const bool fShow = pszText != nullptr && pszText[0] != '\0';
    if (!fShow && s_szPromptLine[0] == '\0')
        return;
    if (fShow) {
        // Another party painting the bar (a ruler readout, the timed backup) keeps it.
        if (g_frmAppBar.hWnd == nullptr ||
            (g_frmAppBar.pfnPaintCallback != nullptr && g_frmAppBar.pfnPaintCallback != AppBarPaintPromptLine))
            return;
        // The same prompt already on the bar is not painted again, which avoids flicker when a
        // caller repeats it.
        if (std::strcmp(s_szPromptLine, pszText) == 0 && g_frmAppBar.pfnPaintCallback == AppBarPaintPromptLine)
            return;
        (void)std::snprintf(s_szPromptLine, sizeof s_szPromptLine, "%s", pszText);
        g_frmAppBar.pfnPaintCallback = AppBarPaintPromptLine;
        AppBarRepaintNow();
        return;
    }
    s_szPromptLine[0] = '\0';
    // Another party's callback stays installed. If it later puts ours back, AppBarPaintPromptLine
    // finds the empty text and removes itself.
    if (g_frmAppBar.pfnPaintCallback != AppBarPaintPromptLine)
        return;
    g_frmAppBar.pfnPaintCallback = nullptr;
    // The boxes catch up with what changed while the prompt stood (their refreshes waited).
    AppRequestIdleAppBarBoxes();
    AppBarRepaintNow();
}

const char* FrmPromptLineText()
{
    // Points at the module's own buffer, which the next FrmShowStatusText may overwrite, so a
    // caller that needs the text longer must copy it.
    return s_szPromptLine;
}

void FrmShowStatusMessage(UINT uString)
{
    const std::string strText = WresLoadText(kWresModuleLanguage, uString);
    if (strText.empty())
        return;
    CStatusBox* pBox = StatusLineBox();
    if (pBox == nullptr)
        return;
    // Text longer than the box's buffer is cut, leaving one byte for the terminator.
    const size_t cch = std::min(strText.size(), sizeof pBox->m_szText - 1);
    std::memcpy(pBox->m_szText, strText.data(), cch);
    pBox->m_szText[cch] = '\0';
    // The box's own text comes back with its next refresh.
    pBox->m_bNeedsFormat = TRUE;
    AppRequestIdleAppBarBoxes();
    FrmAppBarRepaintBox(pBox);
}

void FrmAppBarPrepareDC(HDC hdc, BOOL fRestorePen)
{
    FRMAPPBAR& bar = g_frmAppBar;
    if (bar.hbrFace != nullptr) {
        UnrealizeObject(bar.hbrFace);
        SelectObject(hdc, bar.hbrFace);
    }
    // There is one slot for the old font and one for the pen position, so each call must be
    // followed by FrmAppBarSaveDC before the next; a nested call would overwrite the saved font.
    bar.hFontSaved = static_cast<HFONT>(SelectObject(hdc, FrmStatusFont()));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    // Carries the pen position over from the context last handed to FrmAppBarSaveDC.
    if (fRestorePen)
        MoveToEx(hdc, bar.ptSaved.x, bar.ptSaved.y, nullptr);
}

void FrmAppBarSaveDC(HDC hdc)
{
    FRMAPPBAR& bar = g_frmAppBar;
    POINT pt{};
    // MoveToEx reports the old position as it sets a new one, so the pen is moved to the origin to
    // read it and then moved back.
    MoveToEx(hdc, 0, 0, &pt);
    MoveToEx(hdc, pt.x, pt.y, nullptr);
    bar.ptSaved = pt;
    if (bar.hFontSaved != nullptr)
        SelectObject(hdc, bar.hFontSaved);
    bar.hFontSaved = nullptr;
}

// Resets the pane completely before filling it, so it must not be called on a pane that still
// holds buttons or a drop target.
void APPBARPANE::Init(HINSTANCE hInst, HWND hMDIClient, HWND hBar, HFONT hFontBar, int xLeft, int yTop, int cxWidth,
                      int cyHeight)
{
    const int cxUnit = FrmAppBarBaseUnitX();
    const int cyUnit = FrmAppBarBaseUnitY();
    *this = APPBARPANE{};
    hInstance = hInst;
    hWndMDIClient = hMDIClient;
    hWndBar = hBar;
    hFont = hFontBar;
    // With base units of 8 by 16 the borders are 4 and 2, the smallest button is 20 wide and
    // cyButtonUnit is 16 * 79 / 8 = 158. Multiplying before dividing keeps the fractions from
    // being lost early.
    cxBorder = cxUnit / 2;
    cyBorder = cyUnit / 8;
    cxButtonMin = cxUnit * 10 / 4;
    cyButtonUnit = cyUnit * 79 / 8;
    x = xLeft;
    y = yTop;
    cx = cxWidth - cxBorder;
    cy = cyHeight - 2 * cyBorder;
    // From here on the pane is reachable through the module state, which is where AppBarDestroy
    // finds it to free it.
    g_frmAppBar.pPane = this;
}

int APPBARPANE::CreateParts()
{
    pButtons = BarDocButtonsInit(hWndBar, this, x, y + cyBorder, cy, cyButtonUnit);
    BarDocButtonsPlace(x, y + cyBorder, cy, cyButtonUnit, FALSE);
    // The sixth value is twelve times the smallest button width: 240 for a smallest width of 20.
    g_barAppGeometry = BARAPPGEOMETRY{x, y + cyBorder, cx, cy, cxButtonMin, cxButtonMin * 12, cxBorder, cxBorder};
    auto* pTarget = new (std::nothrow) CQMTBDropTarget(hWndBar, this);
    if (pTarget == nullptr) {
        (void)Release();
        return 0;
    }
    // The pane's own reference, which APPBARPANE::Release gives back.
    pTarget->AddRef();
    pDropTarget = pTarget;
    return static_cast<int>(BarRegisterDropTarget(hWndBar, pTarget));
}

void APPBARPANE::Resize(UINT nType, int cxWidth, int cyHeight)
{
    // A minimised window has no useful size, so the last layout is kept.
    if (nType == SIZE_MINIMIZED)
        return;
    cx = cxWidth - cxBorder;
    cy = cyHeight - 2 * cyBorder;
    g_barAppGeometry = BARAPPGEOMETRY{x, y + cyBorder, cx, cy, cxButtonMin, cxButtonMin * 12, cxBorder, cxBorder};
    // The sizes above are updated even without buttons, so the geometry matches the window in both
    // cases.
    if (pButtons == nullptr)
        return;
    BarDocButtonsPlace(x, y + cyBorder, cy, cyButtonUnit, FALSE);
    BarDocButtonsResize(0);
}

// Fills the gaps and the buttons separately and does not clear the whole pane first, which reduces
// flicker.
void APPBARPANE::Paint(HDC hdc)
{
    const auto* pList = static_cast<const BARDOCBUTTONS*>(pButtons);
    const int xRight = x + cx;
    if (pList == nullptr || pList->items.empty()) {
        PatBlt(hdc, x, y, std::max(cx, 0), cy + 2 * cyBorder, PATCOPY);
        return;
    }
    // The right end of what is painted so far. With the pane from 4 to 300 and buttons at 4-104
    // and 106-206, the loop fills 104-106 and the last step fills 206-300.
    int xGap = x;
    for (size_t i = 0; i < pList->items.size(); ++i) {
        RECT rc{};
        BarDocButtonRect(static_cast<int>(i), &rc);
        // The first button that does not fit whole ends the row, and the rest of the pane is
        // filled with the face.
        if (rc.right > xRight)
            break;
        if (rc.left > xGap)
            PatBlt(hdc, xGap, y, rc.left - xGap, cy + 2 * cyBorder, PATCOPY);
        PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
        // The current document's button is latched, a held one pushed while the pointer is on it.
        const int iButton = static_cast<int>(i);
        WORD wLook = 0;
        // The current document's button keeps its latched look even while it is held down.
        if (iButton == pList->iCurrent)
            wLook = kFrm3DLatched | kFrm3DSolid;
        else if (iButton == pList->iPressed)
            wLook = pList->fPressedLook ? kFrm3DPushed : WORD(kFrm3DPushed | kFrm3DOutside);
        FrmDrawFrame3D(hdc, wLook, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        RECT rcText{rc.left + 4, rc.top, rc.right - 4, rc.bottom};
        // The button of a frame the program has disabled shows its name greyed.
        const BOOL fEnabled = pList->items[i]->fEnabled;
        // The old colour is needed just for a greyed name; for an enabled button the 0 is never
        // used.
        const COLORREF crText = fEnabled ? 0 : SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(hdc, pList->items[i]->szText, -1, &rcText,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (!fEnabled)
            SetTextColor(hdc, crText);
        xGap = rc.right;
    }
    if (xRight > xGap)
        PatBlt(hdc, xGap, y, xRight - xGap, cy + 2 * cyBorder, PATCOPY);
}

ULONG APPBARPANE::Release()
{
    ULONG cLast = 0;
    // The window's registration is revoked before the pane's reference is dropped. Clearing both
    // pointers makes a second call do nothing and return 0.
    if (pDropTarget != nullptr) {
        (void)BarRevokeDropTarget(hWndBar);
        cLast = pDropTarget->Release();
        pDropTarget = nullptr;
    }
    if (pButtons != nullptr)
        BarDocButtonsFree();
    pButtons = nullptr;
    return cLast;
}

ULONG APPBARPANE::Destroy()
{
    // Frees what the pane holds but not the pane itself, and returns the references still left on
    // the drop target.
    const ULONG cLast = Release();
    if (g_frmAppBar.pPane == this)
        g_frmAppBar.pPane = nullptr;
    return cLast;
}

CQMTBDropTarget::~CQMTBDropTarget()
{
    if (m_pCompanion != nullptr)
        m_pCompanion->Release();
}

HRESULT CQMTBDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *ppv = static_cast<IDropTarget*>(this);
        // The caller receives its own reference, as COM requires, and must release it.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CQMTBDropTarget::AddRef()
{
    return ++m_cRef;
}

ULONG CQMTBDropTarget::Release()
{
    // The count is copied first, because the member no longer exists once the object has deleted
    // itself.
    const ULONG c = --m_cRef;
    if (c == 0)
        delete this;
    return c;
}

HWND FrmCreateAppBar(HWND hParent, int x, int y, int cx, int cy)
{
    FRMAPPBAR& bar = g_frmAppBar;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW;
    wc.lpfnWndProc = FrmAppBarWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kAppBarClass;
    // The atom in the module state records the registration, so creating the bar again does not
    // register the class twice.
    if (!EngRegisterClassOnce(&bar.atomClass, &wc))
        return nullptr;
    // Messages sent during creation reach the window procedure before the parts exist, which is
    // why its handlers test the area and the pane for null.
    const HWND hWnd = CreateWindowExA(0, kAppBarClass, "", WS_CHILD | WS_CLIPSIBLINGS, x, y, cx, cy, hParent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kAppBarId)),
                                      AfxGetInstanceHandle(), nullptr);
    if (hWnd == nullptr)
        return nullptr;
    bar.hWnd = hWnd;
    bar.wFontSize = g_appBarSettings.wFontSize;
    // The font comes first: the bar's height is computed from it, and the area and the pane are
    // given its handle.
    bar.hFont = FrmAppBarMakeFont(bar.wFontSize, &bar.fOwnFont);
    bar.hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (bar.hbrFace == nullptr)
        bar.hbrFace = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    bar.cyBar = AppBarHeightForFont(bar.hFont, nullptr, nullptr);
    bar.cxPaneMargin = FrmAppBarBaseUnitX() / 2;
    bar.yTop = 0;
    int xArea = 0;
    bar.pStatusArea = new (std::nothrow) STATUSAREA;
    if (STATUSAREA* pArea = bar.pStatusArea; pArea != nullptr) {
        pArea->Init(hWnd, bar.hFont, 0, bar.cyBar);
        std::vector<STATUSBOXSETTING> settings = FrmAppBarSettingsBoxes();
        pArea->CreateBoxes(settings.data(), static_cast<int>(settings.size()), bar.wFontSize);
        const int cxArea = std::min(pArea->Width(), cx);
        xArea = std::max(0, cx - cxArea);
        pArea->Layout(xArea, bar.yTop, cxArea, bar.cyBar);
    }
    auto* pPane = new (std::nothrow) APPBARPANE;
    if (pPane == nullptr) {
        // Destroying the window runs AppBarDestroy through WM_DESTROY, which frees the area, font
        // and brush made so far.
        DestroyWindow(hWnd);
        return nullptr;
    }
    const int cxPane = xArea - bar.cxPaneMargin > 0 ? xArea - bar.cxPaneMargin : 1;
    pPane->Init(AfxGetInstanceHandle(), g_hWndMDIClient, hWnd, bar.hFont, bar.cxPaneMargin, bar.yTop, cxPane,
                bar.cyBar);
    pPane->CreateParts();
    return hWnd;
}

HWND FrmCreateAppBarForFrame(HWND hFrame)
{
    RECT rcClient{};
    GetClientRect(hFrame, &rcClient);
    BOOL fOwn = FALSE;
    // Made to measure the height before the window exists, then deleted if it was created here;
    // FrmCreateAppBar makes the bar's lasting font.
    const HFONT hFont = FrmAppBarMakeFont(g_appBarSettings.wFontSize, &fOwn);
    const int cyBar = AppBarHeightForFont(hFont, nullptr, nullptr);
    if (fOwn)
        DeleteObject(hFont);
    RECT rcBar{};
    FrmAppBarRect(&rcClient, cyBar, &rcBar);
    const HWND hWnd =
        FrmCreateAppBar(hFrame, rcBar.left, rcBar.top, rcBar.right - rcBar.left, rcBar.bottom - rcBar.top);
    g_frmAppBar.hWnd = hWnd;
    return hWnd;
}

LRESULT CALLBACK FrmAppBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    FRMAPPBAR& bar = g_frmAppBar;
    const UINT uHelp = WutlLinkHelpMessage();
    // The message number is obtained at run time and cannot be a case label. The test against 0
    // keeps a missing number from matching message 0, WM_NULL.
    if (uMsg == uHelp && uHelp != 0) {
        const LRESULT lr = PaneHelpContext(wParam, lParam, kAppBarHelpContext);
        return lr != 0 ? lr : DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_DESTROY:
        AppBarDestroy();
        return 0;
    case WM_SIZE:
    case kAppBarMsgRelayout:
        // The relayout message uses WM_SIZE's parameters: the size type in wParam and the client
        // width in the low word of lParam.
        AppBarLayout(hWnd, static_cast<UINT>(wParam), LOWORD(lParam));
        return 0;
    case WM_PAINT:
        AppBarPaint(hWnd);
        return 0;
    case WM_ERASEBKGND:
        // The face is filled here for a callback's benefit. Otherwise AppBarPaint fills it, and
        // returning 1 keeps Windows from erasing as well.
        if (bar.pfnPaintCallback != nullptr && bar.hbrFace != nullptr) {
            RECT rc{};
            GetClientRect(hWnd, &rc);
            UnrealizeObject(bar.hbrFace);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, bar.hbrFace);
        }
        return 1;
    case WM_SHOWWINDOW:
        if (wParam != 0 && bar.pStatusArea != nullptr)
            bar.pStatusArea->RefreshAll(FALSE);
        // The frame's size grip is shown and hidden together with the bar.
        if (const HWND hGrip = FrmSizeGripOf(GetParent(hWnd)); hGrip != nullptr)
            ShowWindow(hGrip, wParam != 0 ? SW_SHOWNA : SW_HIDE);
        break;
    case WM_SIZEPARENT:
        AppBarTakeRoom(hWnd, reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
        return 0;
    case WM_SETCURSOR:
        if (bar.pStatusArea != nullptr) {
            POINT pt{};
            GetCursorPos(&pt);
            ScreenToClient(hWnd, &pt);
            if (FrmAppBarEdgeAt(pt, bar.fCustomise) != 0) {
                VwSetMouseCursor(kVwCursorStock, IDC_SIZEWE);
                // TRUE stops further cursor handling, which would otherwise put the arrow back
                // over a box's edge.
                return TRUE;
            }
        }
        break;
    case WM_COMMAND:
        AppBarCommand(hWnd, LOWORD(wParam));
        return 0;
    case WM_TIMER: {
        const auto uTimer = static_cast<UINT_PTR>(wParam);
        if (FrmStatusAreaTimer(uTimer, s_drag.fDragging) != s_drag.fDragging || bar.pPane == nullptr)
            return 0;
        // A drag waiting over a document button: the drop target's step, between the view's own
        // steps of a drag over another window; else the pane's hover follows the pointer.
        if (BarPaneDropHoverActive(bar.pPane)) {
            // Read once before the timer step, so that the begin and end calls around it name the
            // same window even if the step changes the hover.
            const HWND hDrop = BarPaneDropHoverWindow(bar.pPane);
            VwDragOverBegin(hDrop);
            BarPaneDropTimer(bar.pPane, hWnd, uTimer);
            VwDragOverEnd(hDrop);
        } else {
            BarPaneRecheckHover(bar.pPane);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const HWND hMain = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
        // Hovering and dragging do nothing unless the main window is the active one.
        if (hMain == nullptr || GetActiveWindow() != hMain)
            break;
        const POINT pt = AppBarPointOf(lParam);
        if (s_drag.fDragging) {
            AppBarDragMove(hWnd, pt);
            return 0;
        }
        // The boxes are asked first; the pane sees the move when they do not take it or when there
        // is no area.
        if (!(bar.pStatusArea != nullptr && FrmAppBarMouseMove(pt)) && bar.pPane != nullptr)
            BarPaneMouseMove(bar.pPane, pt);
        return 0;
    }
    case WM_LBUTTONUP:
        AppBarButtonUp(hWnd, AppBarPointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        AppBarDoubleClick(hWnd, AppBarPointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        AppBarButtonDown(hWnd, AppBarPointOf(lParam));
        return 0;
    case WM_RBUTTONUP:
        AppBarContextMenu(hWnd, AppBarPointOf(lParam));
        return 0;
    case kAppBarMsgGetDC:
        // The context travels as the message's result, and the sender hands it back in lParam with
        // kAppBarMsgReleaseDC.
        return reinterpret_cast<LRESULT>(BarGetDC());
    case kAppBarMsgClientRect:
        if (lParam != 0)
            GetClientRect(hWnd, reinterpret_cast<RECT*>(lParam));
        return 0;
    case kAppBarMsgRepaintText:
        FrmAppBarRefreshAll(FALSE);
        return 0;
    case kAppBarMsgReleaseDC:
        BarReleaseDC(reinterpret_cast<HDC>(lParam));
        return 0;
    case kAppBarMsgSetCallback:
        BarSetNotifyCallback(reinterpret_cast<BARPAINTPROC>(lParam), FALSE);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL FrmAppBarDragging()
{
    // TRUE from a button-down that began a box drag until its release; an ordinary press on a box
    // does not count.
    return s_drag.fDragging;
}
