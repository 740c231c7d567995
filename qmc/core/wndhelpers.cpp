// wndhelpers.cpp: the geometry of a document window's edge panes, the application bar's
// document buttons, the drawing objects of the bars and the status line, and small window
// accessors.
#include "core/wndhelpers.h"

#include "bars/barseams.h"
#include "bars/bartable.h"
#include "core/app.h"
#include "core/hidebars.h"
#include "core/linkwnd.h"
#include "dialogs/21/modelessseams.h"
#include "core/settingreaders.h"
#include "core/viewroutines.h"
#include "frame/docframe.h"
#include "frame/appbar/appbar.h"
#include "commands/seams.h"
#include "docwnd/lineseams.h"
#include "docwnd/panechrome.h"
#include "docwnd/facingpages.h"
#include "docwnd/seams.h"
#include "display/viewcaret.h"
#include "objects/seams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"
#include "files/odmapath.h"
#include "frame/seams.h"
#include "objects/appobjseams.h"
#include "platform/afx/doc.h"
#include "platform/afx/winthread.h"
#include "platform/afx/wnd.h"
#include "platform/win/heap.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wres/wres.h"
#include "display/viewstate.h"
#include "frame/featbar/bartips.h"
#include "frame/paneseams.h"
#include "frame/mainlayout.h"
#include "frame/ruler/marginscale.h"
#include "frame/mainservices.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cstring>

// Starts zeroed, and the functions below read a null handle as "not made yet". The brush, pen and
// menu font are owned here, except where a stock object stands in for a brush or pen that could
// not be created.
APPDRAWOBJECTS g_appDrawObjects{};

namespace {

// The record pointer is read from the window's user data without any check of the window's kind,
// so hPane must be a browse pane. Other windows in this module keep other things in the same slot.
FRMPANEREC* PaneRec(HWND hPane)
{
    if (hPane == nullptr)
        return nullptr;
    return reinterpret_cast<FRMPANEREC*>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
}

// A pane without a record reads as 0 in each word, so the accessors built on this answer null,
// FALSE or layout 0 instead of failing.
LONG_PTR PaneWord(HWND hPane, int i)
{
    const FRMPANEREC* pRec = PaneRec(hPane);
    return pRec != nullptr ? pRec->aw[i] : 0;
}

FRMXYWH ClientXywh(HWND hWnd)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return FRMXYWH{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

// Shows or hides the page buttons for a new buttons-shown flag as the layout places them:
// below the scroll bar (the upper three always hidden), above it (the lower three always
// hidden) or both; another layout touches no button.
void ShowPaneButtons(HWND hPane, int nLayout, BOOL fShown)
{
    // Buttons 0 to 2 are the ones placed below the scroll bar and 3 to 5 the ones above it, the
    // same split that FrmLayoutBrowsePane uses to position them.
    const int nShow = fShown ? SW_SHOW : SW_HIDE;
    int anShow[kFrmPaneButtons];
    switch (nLayout) {
    case kFrmPaneLayoutBelow:
        std::fill_n(anShow, 3, nShow);
        std::fill_n(anShow + 3, 3, SW_HIDE);
        break;
    case kFrmPaneLayoutAbove:
        std::fill_n(anShow, 3, SW_HIDE);
        std::fill_n(anShow + 3, 3, nShow);
        break;
    case kFrmPaneLayoutBoth:
        std::fill_n(anShow, kFrmPaneButtons, nShow);
        break;
    default:
        return;
    }
    for (int i = 0; i < kFrmPaneButtons; ++i) {
        if (HWND hButton = FrmPaneButton(hPane, i))
            ShowWindow(hButton, anShow[i]);
    }
}

// Tells a created object from the stock fallback, so that only created ones are passed to
// DeleteObject.
BOOL StockObjectOwned(HGDIOBJ h, int nStock)
{
    return h != nullptr && h != GetStockObject(nStock);
}

} // namespace

// ---- The browse pane's record ----------------------------------------------------------------

HWND FrmPaneScrollBar(HWND hPane) { return reinterpret_cast<HWND>(PaneWord(hPane, kFrmPaneWordScrollBar)); }
BOOL FrmPaneShown(HWND hPane) { return PaneWord(hPane, kFrmPaneWordShown) != 0; }
BOOL FrmPaneButtonsShown(HWND hPane) { return PaneWord(hPane, kFrmPaneWordButtonsShown) != 0; }
int FrmPaneLayout(HWND hPane) { return static_cast<int>(PaneWord(hPane, kFrmPaneWordLayout)); }

HWND FrmPaneButton(HWND hPane, int i)
{
    if (i < 0 || i >= kFrmPaneButtons)
        return nullptr;
    // The button pointers take every second word of the record, so button 3 is found 6 words after
    // the first. A missing button record gives null, which callers test before using the window.
    const auto* pButton = reinterpret_cast<const FRMPANEBUTTON*>(PaneWord(hPane, kFrmPaneWordButton0 + 2 * i));
    return pButton != nullptr ? pButton->hWnd : nullptr;
}

// Changes only the recorded flag, not the windows. FrmBrowsePaneRect calls it together with
// ShowPaneButtons so that the flag and the visible buttons agree.
void FrmPaneSetButtonsShown(HWND hPane, BOOL fShown)
{
    if (FRMPANEREC* pRec = PaneRec(hPane))
        pRec->aw[kFrmPaneWordButtonsShown] = fShown ? 1 : 0;
}

// Tests two things only: the pane is recorded as shown and the setting for the vertical scroll bar
// is on. FrmDocPaneRect uses the answer to decide whether the pane takes up width.
BOOL AppCanEditDocument(HWND hPane)
{
    return FrmPaneShown(hPane) && g_appDisplaySettings.fVerticalScrollBar != 0;
}

// ---- Pane geometry ---------------------------------------------------------------------------

void FrmDocPaneRect(HWND hPane, FRMXYWH* pOut)
{
    // Space is kept at the left and the bottom for the sunken edge that FrmHScrollPaneProc paints.
    // With a client area of 800 by 20, edges of 2 and a vertical bar 17 wide, the result is x 2,
    // width 781, height 18.
    FRMXYWH r = ClientXywh(hPane);
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    r.x += cxEdge;
    r.cx -= cxEdge;
    r.cy -= GetSystemMetrics(SM_CYEDGE);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hPane);
    if (pInfo != nullptr && AppCanEditDocument(pInfo->vBar)) {
        RECT rcV{};
        GetWindowRect(pInfo->vBar, &rcV);
        r.cx -= rcV.right - rcV.left;
    }
    *pOut = r;
}

// The pane's user data holds the child window's handle itself, not a record. This is the WM_SIZE
// step of the horizontal scroll pane, so the child is placed again at each size change.
void FrmFitPaneChild(HWND hPane)
{
    const HWND hChild = reinterpret_cast<HWND>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
    if (hChild == nullptr)
        return;
    FRMXYWH r{};
    FrmDocPaneRect(hPane, &r);
    MoveWindow(hChild, r.x, r.y, r.cx, r.cy, /*bRepaint=*/TRUE);
}

void FrmStatusLineRect(const DOCWNDINFO* pInfo, FRMXYWH* pOut)
{
    RECT rc{};
    GetClientRect(pInfo->frameWnd, &rc);
    // The rectangle starts one pixel lower than the full height and is one pixel shorter, so it
    // still ends at the client bottom: with bottom 600 and height 21 it runs from 580 to 600. The
    // height must have been set by AppInitStatusLine; while it is 0 the result has height -1.
    const int cy = g_appDrawObjects.cyStatusLine;
    *pOut = FRMXYWH{rc.left, rc.bottom - cy + 1, rc.right - rc.left, cy - 1};
}

// More than a query: it also decides whether the page buttons fit, shows or hides them and records
// the new state. The answer is the layout when buttons take up room in the rectangle, and -1 when
// they are hidden or the layout is not one of the three.
int FrmBrowsePaneRect(HWND hPane, FRMXYWH* pOut)
{
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    RECT rc{};
    GetClientRect(hPane, &rc);
    InflateRect(&rc, -GetSystemMetrics(SM_CXEDGE), -cyEdge);
    // Undoes the inset that InflateRect made at the left, so the scroll bar starts at the pane's
    // left border while the right inset stays.
    rc.left = 0;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hPane);
    const FRMWNDEXTRA* pExtra = pInfo != nullptr ? FrmWndExtra(pInfo->frameWnd) : nullptr;
    // With a client height of 400, an edge of 2 and a bottom pane of 20, top is 2 and bottom is
    // 398 - 24 = 374, which leaves a height of 372 for the bar and its buttons.
    rc.bottom -= (pExtra != nullptr ? pExtra->nBottomPaneHeight : 0) + 2 * cyEdge;
    FRMXYWH r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};

    const int nLayout = FrmPaneLayout(hPane);
    const BOOL fWasShown = FrmPaneButtonsShown(hPane);
    const VIEWSTATE* pView = pInfo != nullptr ? pInfo->view : nullptr;
    int cyButtons = 3 * FrmPageButtonHeight();
    BOOL fShown = fWasShown;
    // Without a view, or with a view that has no buttons, the buttons are hidden whatever the
    // height, so the threshold is not consulted.
    if (pView == nullptr || pView->wKind == kVwKindNoButtons || pView->wButtons == 0) {
        cyButtons = 0;
        fShown = FALSE;
    } else {
        // Below this height the scroll bar would have no room for its thumb beside the buttons;
        // at exactly this height the buttons stay as they are, so they do not flicker.
        const int cyThreshold = GetSystemMetrics(SM_CYMIN) + GetSystemMetrics(SM_CYVTHUMB) +
                                2 * GetSystemMetrics(SM_CYVSCROLL) +
                                (nLayout == kFrmPaneLayoutBoth ? 2 : 1) * cyButtons;
        // r.cy is still the full height here, before the buttons are taken off, so the test does
        // not depend on the current state. With system heights of 28, 17 and 17 and buttons 17
        // high, the threshold is 28 + 17 + 34 + 51 = 130, or 181 when buttons stand at both ends.
        if (fWasShown && r.cy < cyThreshold)
            fShown = FALSE;
        else if (!fWasShown && r.cy > cyThreshold)
            fShown = TRUE;
    }
    // The windows are touched only on a change, so repeated layouts at a steady size do not show
    // or hide them again.
    if (fShown != fWasShown) {
        ShowPaneButtons(hPane, nLayout, fShown);
        FrmPaneSetButtonsShown(hPane, fShown);
    }
    int nResult = -1;
    if (fShown) {
        switch (nLayout) {
        case kFrmPaneLayoutBelow:
            r.cy -= cyButtons;
            nResult = nLayout;
            break;
        case kFrmPaneLayoutAbove:
            r.y += cyButtons;
            r.cy -= cyButtons;
            nResult = nLayout;
            break;
        case kFrmPaneLayoutBoth:
            r.y += cyButtons;
            r.cy -= 2 * cyButtons;
            nResult = nLayout;
            break;
        default:
            break;
        }
    }
    *pOut = r;
    return nResult;
}

void FrmLayoutBrowsePane(HWND hPane)
{
    // Must come first: this call also updates the buttons-shown flag that is read below, and it
    // leaves exactly the room that the buttons are then placed in.
    FRMXYWH r{};
    FrmBrowsePaneRect(hPane, &r);
    if (HWND hScroll = FrmPaneScrollBar(hPane))
        MoveWindow(hScroll, r.x, r.y, r.cx, r.cy, /*bRepaint=*/FALSE);
    if (FrmPaneButtonsShown(hPane)) {
        const int cyButton = FrmPageButtonHeight();
        for (int i = 0; i < 3; ++i) {
            if (HWND hLower = FrmPaneButton(hPane, i))
                MoveWindow(hLower, r.x, r.y + r.cy + i * cyButton, r.cx, cyButton, /*bRepaint=*/FALSE);
            // Counts upwards from the scroll bar's top. With r.y 53 and a height of 17, buttons 3,
            // 4 and 5 land at 2, 19 and 36, so the last one ends where the bar begins.
            if (HWND hUpper = FrmPaneButton(hPane, 3 + i))
                MoveWindow(hUpper, r.x, r.y - (3 - i) * cyButton, r.cx, cyButton, /*bRepaint=*/FALSE);
        }
    }
    // The moves above do not repaint; this single call invalidates the pane and its children once
    // everything is in place.
    RedrawWindow(hPane, nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void FrmStripRect(HWND hWnd, RECT* pOut)
{
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    rc.right -= GetSystemMetrics(SM_CXEDGE);
    rc.bottom -= cyEdge;
    // The strip height comes from the parent window's extra data; a parent without it counts as a
    // strip of 0, and the two edge heights are still left free at the top.
    const FRMWNDEXTRA* pParent = FrmWndExtra(GetParent(hWnd));
    rc.top += (pParent != nullptr ? pParent->cyStrip : 0) + 2 * cyEdge;
    *pOut = rc;
}

// Takes the address of the batch handle because DeferWindowPos may answer a different one, which
// must be used from then on. With no batch, or after the batch has become null, the window is
// moved at once.
void FrmMoveOrDefer(HDWP* phdwp, HWND hWnd, const FRMXYWH& r)
{
    if (phdwp == nullptr || *phdwp == nullptr) {
        MoveWindow(hWnd, r.x, r.y, r.cx, r.cy, /*bRepaint=*/TRUE);
        return;
    }
    *phdwp = DeferWindowPos(*phdwp, hWnd, nullptr, r.x, r.y, r.cx, r.cy, SWP_NOZORDER);
}

// What this slot means depends on the window: the browse pane keeps its FRMPANEREC there, the
// horizontal scroll pane its child's handle, a page button its previous procedure, a subclassed
// control its FRMCONTROLREC and the splitter its FRMGROUPVIEW. A value of the wrong kind would be
// cast and used by the window's procedure.
LONG_PTR FrmSetUserData(HWND hWnd, LONG_PTR value)
{
    return SetWindowLongPtrA(hWnd, GWLP_USERDATA, value);
}

BOOL EngRegisterClassOnce(ATOM* pAtom, const WNDCLASSA* pClass)
{
    // The atom is the only memory of a registration, so the caller must keep it between calls. A
    // failed registration leaves it 0 and the next call tries again.
    if (*pAtom == 0)
        *pAtom = RegisterClassA(pClass);
    return *pAtom != 0;
}

// ---- The document group view's panes -----------------------------------------------------

BOOL g_fFrmPane2Moved = FALSE;
// Raised when a splitter drag ends and taken down by FrmLayoutGroupPanes, which then posts one
// refresh if the document window has panes.
BOOL g_fFrmGroupRefreshPending = FALSE;

void FrmPane1Rect(FRMGROUPVIEW* pView, const RECT& rcClient, FRMXYWH* pOut)
{
    const int cx = rcClient.right - rcClient.left;
    const int cy = rcClient.bottom - rcClient.top;
    // Without a split, pane 1 takes the whole client area and sizeDiff is zero. With a client
    // height of 500 and a split at 200, pane 1 is 200 high and sizeDiff is 0 by 300. The clamp
    // keeps a split position outside the client area from giving a negative or oversized height.
    FRMXYWH r{rcClient.left, rcClient.top, cx, cy};
    if (pView->fSplit)
        r.cy = std::clamp(pView->nSplitPos - rcClient.top, 0, cy);
    pView->sizeDiff = SIZE{cx - r.cx, cy - r.cy};
    *pOut = r;
}

namespace {

// Indexes both arrays filled by GroupPaneRects; the last name is their size, so a new window must
// be added before it.
enum { kGroupBar, kGroupPane2, kGroupPane1, kGroupWindows };

// The bar, pane 2 and pane 1 in the view's client area, in the order they are moved.
void GroupPaneRects(FRMGROUPVIEW* pView, FRMXYWH (&ar)[kGroupWindows], HWND (&ah)[kGroupWindows])
{
    RECT rc{};
    GetClientRect(pView->hView, &rc);
    FrmPane1Rect(pView, rc, &ar[kGroupPane1]);
    const int cx = rc.right - rc.left;
    // Both positions are held inside the client area, so the heights cannot go negative in a small
    // window. With a height of 500, a split at 200 and a splitter of 5, the bar covers 200 to 205
    // and pane 2 covers 205 to 500, meeting pane 1 without a gap.
    const int yBar = std::clamp(pView->nSplitPos, static_cast<int>(rc.top), static_cast<int>(rc.bottom));
    const int yPane2 = std::min(yBar + std::max(pView->cySplitter, 0), static_cast<int>(rc.bottom));
    ar[kGroupBar] = FRMXYWH{rc.left, yBar, cx, yPane2 - yBar};
    ar[kGroupPane2] = FRMXYWH{rc.left, yPane2, cx, rc.bottom - yPane2};
    ah[kGroupBar] = pView->hSplitter;
    ah[kGroupPane2] = pView->hPane2;
    ah[kGroupPane1] = pView->hPane1;
}

}  // namespace

// Moves the windows one by one and skips those that do not exist, which makes it the fallback when
// a batch cannot be used.
void FrmMoveGroupPanes(FRMGROUPVIEW* pView)
{
    if (pView == nullptr)
        return;
    FRMXYWH ar[kGroupWindows]{};
    HWND ah[kGroupWindows]{};
    GroupPaneRects(pView, ar, ah);
    for (int i = 0; i < kGroupWindows; ++i) {
        if (ah[i] != nullptr)
            FrmMoveOrDefer(nullptr, ah[i], ar[i]);
    }
}

void FrmLayoutGroupPanes(FRMGROUPVIEW* pView)
{
    if (pView == nullptr)
        return;
    // The tracking rectangle is drawn inverted: hide it while the windows under it move.
    const BOOL fTracker = pView->fDragging && pView->fTrackerShown;
    if (fTracker) {
        FrmSplitTrackerInvert(pView);
        pView->fTrackerShown = FALSE;
    }
    HDWP hdwp = nullptr;
    // The batch is used only when all three windows exist, so its loop needs no null test.
    // Otherwise, or when no batch can be begun, FrmMoveGroupPanes does the work.
    if (pView->hSplitter != nullptr && pView->hPane2 != nullptr && pView->hPane1 != nullptr)
        hdwp = BeginDeferWindowPos(kGroupWindows);
    if (hdwp != nullptr) {
        FRMXYWH ar[kGroupWindows]{};
        HWND ah[kGroupWindows]{};
        GroupPaneRects(pView, ar, ah);
        for (int i = 0; i < kGroupWindows; ++i)
            FrmMoveOrDefer(&hdwp, ah[i], ar[i]);
        // The handle is tested again because a failed DeferWindowPos sets it to null, and a null
        // batch must not be ended.
        if (hdwp != nullptr)
            EndDeferWindowPos(hdwp);
    } else {
        FrmMoveGroupPanes(pView);
    }
    // Inverts the rectangle back in after the moves. The flag must match what is on the screen,
    // since the next inversion would otherwise draw where it should erase.
    if (fTracker) {
        FrmSplitTrackerInvert(pView);
        pView->fTrackerShown = TRUE;
    }
    if (pView->hSplitter != nullptr)
        InvalidateRect(pView->hSplitter, nullptr, FALSE);
    if (pView->hPane2 != nullptr) {
        if (auto* pWords = reinterpret_cast<LONG_PTR*>(SysGetWindowData(pView->hPane2)))
            pWords[kFrmPane2WordLaidOut] = 0;
        g_fFrmPane2Moved = TRUE;
    }
    AppRefreshDocWindow(FrmCurDocWnd());
    // The pending flag is cleared before the refresh is posted, so one finished drag posts one
    // refresh. Without panes it stays raised for a later layout.
    if (FrmDocWndHasPanes() && g_fFrmGroupRefreshPending) {
        g_fFrmGroupRefreshPending = FALSE;
        VwPostRefreshMessage();
    }
}

// ---- The application bar's document buttons -----------------------------------------------

namespace {

// Answers a reference to the one list pointer, so that the init and free functions can replace it
// while other code goes through BarDocButtons.
BARDOCBUTTONS*& CurrentDocButtons()
{
    static BARDOCBUTTONS* s_pList = nullptr;
    return s_pList;
}

} // namespace

BARDOCBUTTONS* BarDocButtonsInit(HWND hBar, void* pData, int left, int top, int height, int fourth)
{
    // Only one list exists at a time: an earlier one is freed with its items, and pointers to it
    // kept elsewhere become invalid.
    BarDocButtonsFree();
    auto* pList = new BARDOCBUTTONS{hBar, left, top, height, fourth, -1, -1, 1, 1, FALSE, -1, nullptr, pData, {}};
    CurrentDocButtons() = pList;
    return pList;
}

BARDOCBUTTONS* BarDocButtons() { return CurrentDocButtons(); }

void BarDocButtonsFree()
{
    BARDOCBUTTONS*& pList = CurrentDocButtons();
    if (pList == nullptr)
        return;
    // The list owns its items, which must therefore have been made with new. The caller's pData is
    // not freed here.
    for (BARDOCITEM* pItem : pList->items)
        delete pItem;
    delete pList;
    // Clears the shared pointer through the reference, so later calls find no list and a second
    // free does nothing.
    pList = nullptr;
}

void BarDocButtonsPlace(int left, int top, int height, int fourth, BOOL fRedraw)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr)
        return;
    pList->left = left;
    pList->top = top;
    pList->height = height;
    pList->fourth = fourth;
    if (fRedraw)
        InvalidateRect(pList->hBar, nullptr, /*bErase=*/FALSE);
}

void BarDocButtonRect(int i, RECT* pOut)
{
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr) {
        *pOut = RECT{};
        return;
    }
    // Each button starts one width and one gap after the one before: with left 10, width 100 and
    // gap 4, button 2 spans 218 to 318. The index is not compared with the number of items.
    const int x = pList->left + i * (pList->cxItem + pList->cxGap);
    *pOut = RECT{x, pList->top, x + pList->cxItem, pList->top + pList->height};
}

void BarDocButtonsResize(int nSuppress)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    // The test for an empty list also protects the division by the item count below. Only the
    // value 1 suppresses the resize.
    if (nSuppress == 1 || pList == nullptr || pList->items.empty())
        return;
    const int n = static_cast<int>(pList->items.size());
    const BARAPPGEOMETRY& g = g_barAppGeometry;
    const int cxGap = n < 2 ? 0 : g.cxGap;
    // Shares the total width evenly: 600 over 5 buttons with a gap of 4 gives 116 each, while a
    // single button has no gap taken off. The maximum is applied after the minimum, so it decides
    // if the two limits conflict.
    int cx = g.cxTotal / n - cxGap;
    cx = std::max(cx, g.cxItemMin);
    cx = std::min(cx, g.cxItemMax);
    pList->cxItem = cx;
    InvalidateRect(pList->hBar, nullptr, /*bErase=*/TRUE);
}

void BarSetDocButtonText(LPCSTR pszText, HWND hDocWnd)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr || pszText == nullptr)
        return;
    const auto it = std::find_if(pList->items.begin(), pList->items.end(),
                                 [hDocWnd](const BARDOCITEM* p) { return p->hDocWnd == hDocWnd; });
    if (it == pList->items.end())
        return;
    // Copies at most kBarDocButtonTextMax bytes and then writes a terminator, so szText needs one
    // byte more than that limit.
    const size_t cch = strnlen(pszText, kBarDocButtonTextMax);
    std::memcpy((*it)->szText, pszText, cch);
    (*it)->szText[cch] = '\0';
    InvalidateRect(pList->hBar, nullptr, /*bErase=*/TRUE);
    BarDocButtonsResize(0);
}

void BarDocButtonsArea(FRMXYWH* pOut)
{
    const BARAPPGEOMETRY& g = g_barAppGeometry;
    *pOut = FRMXYWH{g.left, g.top, g.cxGap + g.cxTotal, g.cy + 2 * g.cxBorder};
}

// ---- Drawing objects -----------------------------------------------------------------------

void AppInitSysColorObjects()
{
    APPDRAWOBJECTS& d = g_appDrawObjects;
    // Frees what an earlier call created, so this can run again to pick up changed system colours
    // without leaking. The stock fallback keeps the handle usable when creation fails.
    if (StockObjectOwned(d.hbrBtnFace, GRAY_BRUSH))
        DeleteObject(d.hbrBtnFace);
    d.hbrBtnFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (d.hbrBtnFace == nullptr)
        d.hbrBtnFace = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    if (StockObjectOwned(d.hpenBtnShadow, WHITE_PEN))
        DeleteObject(d.hpenBtnShadow);
    d.hpenBtnShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    if (d.hpenBtnShadow == nullptr)
        d.hpenBtnShadow = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    const HDC hdc = GetDC(nullptr);
    // The interface font is set again only when the menu font was really replaced, which
    // AppRefreshMenuFont reports with 1.
    if (AppRefreshMenuFont(hdc))
        FrmSetInterfaceFont(FrmInterfaceFontChoice(), 1);
    ReleaseDC(nullptr, hdc);
}

int AppRefreshMenuFont(HDC hdc)
{
    NONCLIENTMETRICSA ncm{};
    // The size must be filled in before the call, as Windows uses it to tell which form of the
    // structure it is given.
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        return 0;
    APPDRAWOBJECTS& d = g_appDrawObjects;
    // Only height and face name are compared, so a change of weight or slant alone keeps the old
    // font. A missing font is built regardless of the comparison.
    if (d.hMenuFont != nullptr && ncm.lfMenuFont.lfHeight == d.lfMenu.lfHeight &&
        std::strncmp(ncm.lfMenuFont.lfFaceName, d.lfMenu.lfFaceName, LF_FACESIZE) == 0)
        return 0;
    if (d.hMenuFont != nullptr)
        DeleteObject(d.hMenuFont);
    d.lfMenu = ncm.lfMenuFont;
    d.hMenuFont = CreateFontIndirectA(&d.lfMenu);
    // The new font is selected just long enough to measure it, then the old object goes back so
    // that the caller's device context is unchanged.
    const HGDIOBJ hOld = SelectObject(hdc, d.hMenuFont);
    GetTextMetricsA(hdc, &d.tmMenu);
    SelectObject(hdc, hOld);
    return 1;
}

int AppBarHeightForFont(HFONT hFont, int* pcyLine, int* pcyBorder)
{
    constexpr int kMinTextRoom = 17;
    const HDC hdc = GetDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    // With a text height of 13 the line is 16, raised to the minimum of 17; with a dialog base
    // height of 16 the border is 2, and the result is 17 + 2 * 2 = 21. A text height of 16 gives
    // 19 and 23.
    const int cyLine = std::max(static_cast<int>(tm.tmHeight) + 3, kMinTextRoom);
    const int cyBorder = HIWORD(GetDialogBaseUnits()) / 8;
    if (pcyLine != nullptr)
        *pcyLine = cyLine;
    if (pcyBorder != nullptr)
        *pcyBorder = cyBorder;
    return cyLine + 2 * cyBorder;
}

void FrmAppBarRect(const RECT* prcClient, int cyBar, RECT* prcBar)
{
    prcBar->left = prcClient->left;
    prcBar->right = prcClient->right;
    // Follows the same one-pixel rule as FrmStatusLineRect: the bar ends at the client bottom and
    // is cyBar - 1 high.
    prcBar->top = prcClient->bottom - cyBar + 1;
    prcBar->bottom = prcBar->top + cyBar - 1;
}

int AppInitStatusLine()
{
    AppInitSysColorObjects();
    g_appDrawObjects.cyStatusLine = AppBarHeightForFont(FrmStatusFont(), nullptr, nullptr);
    return 1;
}

void AppFreeDrawObjects()
{
    APPDRAWOBJECTS& d = g_appDrawObjects;
    if (StockObjectOwned(d.hbrBtnFace, GRAY_BRUSH))
        DeleteObject(d.hbrBtnFace);
    if (StockObjectOwned(d.hpenBtnShadow, WHITE_PEN))
        DeleteObject(d.hpenBtnShadow);
    if (d.hMenuFont != nullptr)
        DeleteObject(d.hMenuFont);
    // Zeroing the record keeps a second call, or a later AppInitSysColorObjects, from deleting the
    // same handles again. It also resets the status line height.
    d = APPDRAWOBJECTS{};
}

void BarResetBarRecords()
{
    for (BARINFO& bar : BarTable().aBars) {
        BarResetRecord(&bar);
        bar.fMarkedForSave = 0;
    }
}

// ---- The main frame's client -----------------------------------------------------------------

HWND g_hWndMDIClient = nullptr;
BOOL g_fAppMDIChildCreating = FALSE;

int AppFrameTopExtent()
{
    if (g_hWndMain == nullptr || g_hWndMDIClient == nullptr)
        return 0;
    RECT rcMain{}, rcClient{};
    GetWindowRect(g_hWndMain, &rcMain);
    GetWindowRect(g_hWndMDIClient, &rcClient);
    // The height of the main window that the MDI client does not cover, less one pixel: 800
    // against 650 gives 149. It is 0 while either window is missing.
    return (rcMain.bottom - rcMain.top) - (rcClient.bottom - rcClient.top) - 1;
}

void AppHideBarsMinMaxInfo(MINMAXINFO* pMMI)
{
    if (!EngGetAppContext())
        return;
    const int cyTop = AppFrameTopExtent();
    const LONG cxMax = GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXFRAME);
    const LONG cyMax = GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME) - 2 + cyTop;
    // The maximised size is only ever raised, not lowered. With a system maximum of 1096, a frame
    // of 8 and a top extent of 149, the height becomes at least 1096 - 16 - 2 + 149 = 1227, so the
    // frame may grow past the screen by the part above the client. The tracking limit grows by the
    // same extent.
    pMMI->ptMaxSize.x = std::max(pMMI->ptMaxSize.x, cxMax);
    pMMI->ptMaxSize.y = std::max(pMMI->ptMaxSize.y, cyMax);
    pMMI->ptMaxTrackSize.y += cyTop;
}

void AppUpdateWindowMenu(QMIDMENU* hMenu)
{
    if (hMenu == nullptr)
        return;
    const HMENU hMenuBar = QmidMenuGetWindowsHMENU(hMenu, 0, 0);
    const HMENU hWindowMenu = QmidMenuGetWindowsHMENU(hMenu, kAppWindowMenuId, 0);
    (void)FrmSetMdiMenu(hMenuBar, hWindowMenu);
    // Windows does not repaint a menu bar by itself when its menus change, so the redraw is asked
    // for here.
    DrawMenuBar(g_hWndMain);
}

// ---- The document window's title -------------------------------------------------------------

namespace {

// Gives " (A - B)" for two texts, " (A)" for one and an empty string for none; 0 means that a text
// is absent.
std::string TitleSuffix(UINT uSuffix1, UINT uSuffix2)
{
    if (uSuffix1 == 0 && uSuffix2 == 0)
        return {};
    std::string str = " (";
    if (uSuffix1 != 0)
        str += WresLoadText(kWresModuleLanguage, uSuffix1);
    if (uSuffix1 != 0 && uSuffix2 != 0)
        str += " - ";
    if (uSuffix2 != 0)
        str += WresLoadText(kWresModuleLanguage, uSuffix2);
    return str + ")";
}

int TextWidth(HDC hdc, const std::string& str)
{
    SIZE size{};
    GetTextExtentPoint32A(hdc, str.data(), static_cast<int>(str.size()), &size);
    return size.cx;
}

} // namespace

void AppDrawFileNameText(LPCSTR pszPath, int /*nIgnored*/, UINT uSuffix1, UINT uSuffix2)
{
    if (pszPath == nullptr)
        return;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    // The document object gets the file name alone, while the application bar's button is given
    // the path as it came, before the trailing dot is dropped or anything is shortened.
    if (CDocument* pDoc = FrmActiveDocument()) {
        std::string strName;
        WfsPathSplit(pszPath, nullptr, &strName);
        pDoc->SetTitle(strName.c_str());
    }
    if (BarDocButtons() != nullptr && pInfo != nullptr)
        BarSetDocButtonText(pszPath, pInfo->frameWnd);
    if (pInfo == nullptr)
        return;
    std::string str = pszPath;
    if (!str.empty() && str.back() == '.')
        str.pop_back();
    const std::string strSuffix = TitleSuffix(uSuffix1, uSuffix2);

    RECT rcClient{};
    GetClientRect(pInfo->frameWnd, &rcClient);
    const HDC hdc = g_hWndMain != nullptr ? GetDC(g_hWndMain) : nullptr;
    // Room is counted in characters when there is no device context and in pixels otherwise;
    // cxPath below switches units in the same way, so the two can be compared. With a client width
    // of 800 and a thumb of 17, the start is 732, from which the reserved text and the suffix are
    // taken.
    int cxRoom = kAppTitleRoomChars;
    if (hdc != nullptr) {
        cxRoom = std::max(0, static_cast<int>(rcClient.right - rcClient.left) - 4 * GetSystemMetrics(SM_CYVTHUMB));
        cxRoom -= TextWidth(hdc, WresLoadText(kWresModuleLanguage, kAppStrTitleRoom));
        cxRoom -= TextWidth(hdc, strSuffix);
    }
    // A document-management path is the system's own name for the document: never shortened.
    if (!FmtIsOdmaPath(pszPath)) {
        const int cxPath = hdc != nullptr ? TextWidth(hdc, str) : static_cast<int>(str.size());
        if (cxPath >= cxRoom || str.size() > kAppTitlePathLong) {
            if (str.size() > kAppTitlePathMax) {
                size_t cb = kAppTitlePathMax;
                // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut falls inside a
                // three-byte one, the loop steps back to its first byte and the resize drops the
                // whole character. The index is valid because the string is longer than the limit.
                while (cb > 0 && (static_cast<unsigned char>(str[cb]) & 0xC0) == 0x80)
                    --cb;   // never half a character
                str.resize(cb);
            }
            str = SquashFilename(str.c_str(), hdc, cxRoom);
        }
    }
    if (hdc != nullptr)
        ReleaseDC(g_hWndMain, hdc);
    // Counts the path part only, after shortening and without the suffix, so it marks where the
    // suffix begins in the title.
    pInfo->titleLength = static_cast<DWORD>(str.size());
    AppSetWindowTitle(pInfo->frameWnd, (str + strSuffix).c_str());
}

void AppRefreshDocWindow(HWND hWnd)
{
    if (hWnd == nullptr)
        return;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr || pInfo->paneWnd == nullptr)
        return;
    const FRMWNDEXTRA* pExtra = FrmWndExtra(pInfo->frameWnd);
    if (pExtra->nPaneLayout != 1 || pInfo->view == nullptr)
        return;
    (void)FrmRepaintPanes(pInfo->frameWnd, 1);
}

// ---- The edge panes' window procedures -----------------------------------------------------

LONG FrmHScrollDistance(const VIEWSTATE& view, int nCode, int nTrackPos)
{
    // Answers a signed distance from the current position, negative to the left. With a document
    // 12000 wide, 8000 visible and the left at 1000, SB_RIGHT gives 3000, SB_LEFT gives -1000 and
    // a thumb at 2500 gives 1500. Other codes, such as SB_ENDSCROLL, give 0 and cause no scroll.
    switch (nCode) {
    case SB_LINELEFT: return -kFrmHScrollLine;
    case SB_LINERIGHT: return kFrmHScrollLine;
    case SB_PAGELEFT: return -view.lVisibleWidth;
    case SB_PAGERIGHT: return view.lVisibleWidth;
    case SB_LEFT: return -view.lLeftPos;
    case SB_RIGHT: return view.lDocWidth - view.lVisibleWidth - view.lLeftPos;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return nTrackPos - view.lLeftPos;
    default: return 0;
    }
}

namespace {

void PaneHScroll(HWND hPane, int nCode, HWND hScrollBar)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hPane);
    VIEWSTATE* pView = pInfo != nullptr ? pInfo->view : nullptr;
    if (pView == nullptr)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (hScrollBar == nullptr)
        hScrollBar = reinterpret_cast<HWND>(GetWindowLongPtrA(hPane, GWLP_USERDATA));
    // The message itself carries only 16 bits of thumb position, so the full value is read from
    // the control.
    if (nCode == SB_THUMBPOSITION || nCode == SB_THUMBTRACK)
        GetScrollInfo(hScrollBar, SB_CTL, &si);
    const ULONG_PTR uPrevCursor = VwSetMouseCursor(kVwCursorBusy, IDC_WAIT);
    const LONG dx = FrmHScrollDistance(*pView, nCode, si.nTrackPos);
    if (dx != 0) {
        // The feedback is drawn over the view: it must be drawn again where the view now is.
        const BOOL fRulerFeedback = FrmRulerFeedbackActive();
        VwShowCaret(0);
        VwSmoothScroll(pView, dx, 0);
        // In a special window the box being edited holds an object active in place, which
        // must move with the text.
        if (FrmDocWndIsSpecial() && ObjFindBoxObject(0) != nullptr)
            VwUpdateInPlaceRects(pInfo->frameWnd);
        // Runs after the scroll so that the panes are repainted for the view's new position.
        AppRefreshDocWindow(pInfo->frameWnd);
        if (fRulerFeedback)
            FrmRulerFeedbackRedraw();
    }
    VwSetMouseCursor(kVwCursorRestore, uPrevCursor);
}

POINT PointOf(LPARAM lParam)
{
    // The casts to SHORT keep the sign: 0xFFF6 becomes -10, not 65526. Negative values are normal
    // while the splitter holds the mouse capture and the pointer is outside it.
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

} // namespace

LRESULT PaneHelpContext(WPARAM wParam, LPARAM lParam, DWORD dwContext)
{
    auto* pReq = reinterpret_cast<LINKHELPREQ*>(lParam);
    // The request is answered only when it asks for a help context and carries the flag tested
    // here; otherwise 0 tells the sender that no context was given.
    if (wParam != kHelpContext || pReq == nullptr || (pReq->bFlags & 0x10) == 0)
        return 0;
    pReq->dwContext = dwContext;
    return kFrmHelpContextFound;
}

LRESULT CALLBACK FrmHScrollPaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const UINT uHelp = WutlLinkHelpMessage();
    // The message number is known only at run time and so cannot be a case label. A number of 0 is
    // left out because it would match WM_NULL.
    if (uMsg == uHelp && uHelp != 0)
        return PaneHelpContext(wParam, lParam);
    switch (uMsg) {
    case WM_SIZE:
        FrmFitPaneChild(hWnd);
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_BOTTOMLEFT | BF_RIGHT);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_HSCROLL:
        PaneHScroll(hWnd, LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_RBUTTONUP:
        (void)CmdBarContextMenu(hWnd, PointOf(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK FrmPaneButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_LBUTTONDOWN:
    // Windows sends a double-click message in place of the second press, so a quick second click
    // must reset the repeat flag as well.
    case WM_LBUTTONDBLCLK:
        g_fFrmButtonRepeat = FALSE;
        break;
    case WM_RBUTTONUP:
        // The help of the button itself.
        (void)CmdBarContextMenu(hWnd, PointOf(lParam));
        break;
    default:
        break;
    }
    // The procedure that the button had before is kept directly in its user data. Each message is
    // passed on to it, including those handled above, so the button still behaves as a button.
    const auto pfnPrev = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pfnPrev == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
}

// ---- One-line wrappers ------------------------------------------------------------------------

namespace {
// A plain flag, not a count: one clear ends the busy state however often it was set.
BOOL s_fAppBusy = FALSE;
}  // namespace

HWND EngGetThreadMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    CWnd* pMain = pThread != nullptr ? pThread->m_pMainWnd : nullptr;
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

// Finds only windows that already have a lasting CWnd object; for others it answers null instead
// of making a temporary one.
CWnd* SysWndFromHandlePermanent(HWND hWnd) { return CWnd::FromHandlePermanent(hWnd); }
LONG_PTR SysGetWindowData(HWND hWnd) { return GetWindowLongPtrA(hWnd, GWLP_USERDATA); }

// The block must come from AppHeap, as it is freed there.
void SysHeapFree(void* p)
{
    if (p != nullptr)
        HeapFree(AppHeap(), 0, p);
}

void AppSetBusyFlag() { s_fAppBusy = TRUE; }
void AppClearBusyFlag() { s_fAppBusy = FALSE; }
BOOL AppBusyFlag() { return s_fAppBusy; }

int AppSyncModelessDialog()
{
    HWND hOwnerDoc = nullptr;
    const HWND hDlg = DlgModelessFind(kAppFollowingDialog, &hOwnerDoc);
    if (hDlg == nullptr)
        return 0;
    const HWND hCur = FrmCurDocWnd();
    // The dialog is visible only while the document that owns it is current. It is shown without
    // activation so that the focus stays in the document.
    ShowWindow(hDlg, hCur != nullptr && hCur == hOwnerDoc ? SW_SHOWNOACTIVATE : SW_HIDE);
    return 1;
}

BOOL ResFindIdText(UINT uNumber, LPWSTR16 pwzOut, UINT cchMax)
{
    if (pwzOut == nullptr || cchMax == 0)
        return FALSE;
    // Emptied before the load, so the caller has a valid empty string even when the answer is
    // FALSE.
    pwzOut[0] = 0;
    LPSTR psz = WresLoadString(kResIdTextModule, uNumber);
    if (psz == nullptr)
        return FALSE;
    Q6azTowzN(pwzOut, psz, cchMax - 1);
    WresFreeString(psz);
    return TRUE;
}

namespace {
BOOL s_fBarTipsAllowed = TRUE;
}  // namespace

int BarSetTipsAllowed(BOOL fAllowed)
{
    s_fBarTipsAllowed = fAllowed;
    // Answers 1 only when tips are being turned off and one was pending, which is then ended.
    if (fAllowed || !FrmTipPending())
        return 0;
    FrmEndPendingTip();
    return 1;
}

BOOL BarTipsAllowed() { return s_fBarTipsAllowed; }

LRESULT CALLBACK FrmControlSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const auto* pRec = reinterpret_cast<const FRMCONTROLREC*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const UINT uHelp = WutlLinkHelpMessage();
    // A menu or help hook ends the message here, while the timer and mouse hooks only look on and
    // the message still reaches the previous procedure. Each hook is optional.
    if (uMsg == WM_CONTEXTMENU && pRec->pfnMenu != nullptr) {
        pRec->pfnMenu(hWnd, lParam);
        return 0;
    }
    if (uMsg == uHelp && uHelp != 0 && wParam == kHelpContext && pRec->pfnHover != nullptr)
        return pRec->pfnHover(hWnd, lParam);
    if (uMsg == WM_TIMER && pRec->pfnTimer != nullptr)
        pRec->pfnTimer(hWnd, wParam);
    if (uMsg == WM_MOUSEMOVE && pRec->pfnMouse != nullptr)
        pRec->pfnMouse(hWnd, wParam, lParam);
    if (pRec->pfnPrev == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return CallWindowProcA(pRec->pfnPrev, hWnd, uMsg, wParam, lParam);
}

void FrmGroupOnSize(FRMGROUPVIEW* pView)
{
    // With panes, the layout is left to the posted refresh; without them the windows are placed at
    // once.
    if (FrmDocWndHasPanes())
        VwPostRefreshMessage();
    else
        FrmLayoutGroupPanes(pView);
}

// ---- The splitter bar -----------------------------------------------------------------------

BYTE g_bAppViewState = 0;

namespace {

// While dragging, moves the tracking rectangle to the bar point's height in the view's parent.
void SplitterTrack(HWND hWnd, FRMGROUPVIEW* pView, POINT pt)
{
    MapWindowPoints(hWnd, GetParent(pView->hView), &pt, 1);
    FrmSplitTrackerMove(pView, pt.y);
}

}  // namespace

LRESULT CALLBACK FrmSplitterWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const UINT uHelp = WutlLinkHelpMessage();
    if (uMsg == uHelp && uHelp != 0)
        return PaneHelpContext(wParam, lParam, kFrmSplitterHelpContext);
    auto* pView = reinterpret_cast<FRMGROUPVIEW*>(SysGetWindowData(hWnd));
    const BYTE bState = g_bAppViewState;
    const bool fOverride = (bState & kAppViewOverride) != 0;
    switch (uMsg) {
    case WM_SETCURSOR:
        if ((bState & kAppViewSplitCursor) != 0 && !fOverride) {
            VwSetMouseCursor(kFrmSplitterCursor);
            // A nonzero answer stops Windows from setting another cursor after this one.
            return 1;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_LBUTTONDOWN: {
        if ((bState & (kAppViewSplitCursor | kAppViewNoDrag)) != 0 && !fOverride)
            return 0;
        if (pView == nullptr)
            return 0;
        // Capture keeps the mouse messages coming when the pointer leaves the narrow bar; the
        // button release gives it back.
        SetCapture(hWnd);
        pView->fDragging = TRUE;
        // Finishes pending paints before the inverted tracking rectangle appears. A paint that
        // came later would cover part of it, and the next inversion would leave marks.
        for (HWND h : {pView->hPane1, pView->hPane2, hWnd}) {
            if (h != nullptr)
                UpdateWindow(h);
        }
        POINT pt{};
        // The pointer may have moved since the press was queued, so its present place is compared
        // with the message's and the rectangle follows only if they differ.
        GetCursorPos(&pt);
        ScreenToClient(hWnd, &pt);
        const POINT ptMsg = PointOf(lParam);
        if (pt.x != ptMsg.x || pt.y != ptMsg.y)
            SplitterTrack(hWnd, pView, pt);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (pView != nullptr && pView->fDragging)
            SplitterTrack(hWnd, pView, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (pView != nullptr && pView->fDragging) {
            // Raised before FrmSplitFix so that any layout from there on already sees it. The drag
            // flag is cleared last.
            g_fFrmGroupRefreshPending = TRUE;
            FrmSplitFix(hWnd, 0);
            ReleaseCapture();
            pView->fDragging = FALSE;
        }
        return 0;
    case WM_RBUTTONUP:
        FrmSplitterMenu(hWnd, lParam);
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
