// doclayout.cpp: the document frame's layout pass and the switches of its bars and ruler.
#include "frame/doclayout.h"

#include "bars/bartable.h"
#include "core/settingreaders.h"
#include "core/wndhelpers.h"
#include "codes/revealpane.h"
#include "core/hidebars.h"
#include "frame/ctxseams.h"
#include "frame/docchildren.h"
#include "frame/docwndseams.h"
#include "frame/docgroupwnd.h"
#include "frame/docwndrecord.h"
#include "frame/dftlist.h"
#include "frame/paneseams.h"
#include "frame/ruler/indicators.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "frame/settingseams.h"
#include "frame/mainservices.h"
#include "platform/win/cursor.h"
#include "platform/win/process.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>

// Lays out a document frame by cutting strips off one client rectangle in a fixed order: docking
// list, ruler, feature-bar area, indicator strips, reveal-codes pane, horizontal bar, vertical
// bar. The group view gets what is left. The switch functions below change a shown word, a record
// byte or a pane's visibility and then run the layout, which reads that state back to decide which
// strips to cut. The nesting depth and the horizontal bar's last decided visibility are shared by
// all frames, not kept per window.
int g_nFrmLayoutDepth = 0;
BOOL g_fFrmHBarVisible = FALSE;

namespace {

// Room reserved in the deferred pass: ruler, feature-bar area, two strips, two bars and the view
// can be more than this; the pass grows as needed.
constexpr int kLayoutWindows = 6;
// A window in place keeps this far from every edge when its container gives no border space.
constexpr int kInPlaceInset = 4;
// The feature-bar area's window words: whether it takes room, and its height.
constexpr int kFeatureAreaWordShown = 18;
constexpr int kFeatureAreaWordHeight = 12;

// The record's handles are weak and may name a window that is already gone; this turns such a
// handle into null, so callers need one test only.
HWND LayoutLiveWindow(HWND hWnd) { return hWnd != nullptr && IsWindow(hWnd) ? hWnd : nullptr; }

// Null means the current document window here. FrmGetDocWndInfo on its own would not do that: for
// null it goes straight to the host dialog's record.
DOCWNDINFO* RecordOf(HWND hFrame)
{
    if (hFrame == nullptr)
        return FrmCurDocWndInfo();
    return FrmGetDocWndInfo(hFrame);
}

// FromHandlePermanent finds only objects already attached to the window and makes no temporary
// one; the cast gives null for a window of another class.
CDocGroupWnd* GroupViewOf(HWND hGroup)
{
    if (LayoutLiveWindow(hGroup) == nullptr)
        return nullptr;
    return dynamic_cast<CDocGroupWnd*>(CWnd::FromHandlePermanent(hGroup));
}

// The place of one window: through the pass while it is open, else moved with repaint.
void Place(HDWP* phdwp, HWND hWnd, const RECT& rc)
{
    // The pass goes by address because deferring a move can replace its handle. The edges become a
    // size, so {10, 20, 110, 50} is passed as 10, 20, 100, 30.
    FrmMoveOrDefer(phdwp, hWnd, FRMXYWH{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top});
}

// The vertical bar's shown flag, kept in its record.
BOOL VBarShownFlag(HWND hVBar)
{
    return FrmPaneShown(hVBar);
}

// The horizontal bar's shown word.
BOOL HBarShownWord(HWND hHBar)
{
    return GetWindowWord(hHBar, kFrmHBarWordShown) != 0;
}

BOOL WindowHasPanes(const DOCWNDINFO* pInfo)
{
    return FrmDocWndSplit(pInfo);
}

}  // namespace

// ---- The layout pass ---------------------------------------------------------------------------

BOOL FrmLayoutDocWindow(HWND hFrame)
{
    // While the host dialog is visible the frame is left as it stands and the call counts as done.
    // Both early returns come before the depth is raised, so it stays balanced.
    const HWND hHost = g_hFrmDocHostDlg;
    if (hHost != nullptr && IsWindow(hHost) && IsWindowVisible(hHost))
        return TRUE;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || LayoutLiveWindow(hFrame) == nullptr)
        return FALSE;
    ++g_nFrmLayoutDepth;

    // The tracker line is drawn over the panes by inversion: off while they move, on after.
    CDocGroupWnd* pGroup = GroupViewOf(pInfo->groupView);
    // Remembered now, because the second inversion must match the first: drawing the line twice by
    // inversion restores the pixels.
    const BOOL fTracker = pGroup != nullptr && pGroup->m_panes.fDragging && pGroup->m_panes.fTrackerShown;
    if (fTracker)
        FrmSplitTrackerInvert(&pGroup->m_panes);

    RECT rcClient{};
    GetClientRect(hFrame, &rcClient);
    RECT rc = rcClient;
    if (pInfo->dockingList != nullptr)
        pInfo->dockingList->FitTopBottom(&rc);
    // The inset is measured from the client edge, not added to the docked tools. With tools taking
    // 30 at the top the area still starts at 30; without tools it starts at 4.
    if (pInfo->inPlace != 0) {
        // No container on this platform gives a window in place border space of its own.
        rc.left = std::max(rc.left, rcClient.left + kInPlaceInset);
        rc.top = std::max(rc.top, rcClient.top + kInPlaceInset);
        rc.right = std::min(rc.right, rcClient.right - kInPlaceInset);
        rc.bottom = std::min(rc.bottom, rcClient.bottom - kInPlaceInset);
    }

    HDWP hdwp = BeginDeferWindowPos(kLayoutWindows);
    BOOL fResult = TRUE;

    FrmLayoutRuler(hFrame, TRUE, &rc);

    if (const HWND hArea = LayoutLiveWindow(pInfo->featureBarArea);
        hArea != nullptr && GetWindowWord(hArea, kFeatureAreaWordShown) != 0) {
        const int cy = static_cast<SHORT>(GetWindowWord(hArea, kFeatureAreaWordHeight));
        const RECT rcArea{rc.left, rc.top, rc.right, rc.top + cy};
        rc.top += cy;
        Place(&hdwp, hArea, rcArea);
    }

    const HWND hRows = LayoutLiveWindow(pInfo->rowIndicator);
    const HWND hCols = LayoutLiveWindow(pInfo->columnIndicator);
    // The strips are laid out only as a pair. Passing rc makes the call compute new places and
    // shrink the area, rather than report the present ones.
    if (hRows != nullptr && hCols != nullptr && pInfo->indicatorState != kIndicatorsNone) {
        RECT rcRows{};
        RECT rcCols{};
        FrmRowColIndicatorRects(hFrame, &rcRows, &rcCols, &rc);
        Place(&hdwp, hRows, rcRows);
        Place(&hdwp, hCols, rcCols);
    }

    // The reveal-codes pane takes the bottom of the frame, its share of the height from the
    // tracker bar's word (100 less the share) or else "Initial Size"; the tracker bar sits on it.
    if (FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame); pExtra != nullptr) {
        const HWND hReveal = LayoutLiveWindow(pExtra->hRevealPane);
        const HWND hTracker = LayoutLiveWindow(pExtra->hTrackerBar);
        // The pane's own shown style counts, not the chain of parents: a frame laid out while it
        // is still hidden (a new window) places a pane that is to show.
        const bool fPaneShown = hReveal != nullptr && (GetWindowLongA(hReveal, GWL_STYLE) & WS_VISIBLE) != 0;
        if (fPaneShown && !pExtra->fRevealCollapsed && pInfo->showCodes != 0) {
            // The word holds the share above the pane: 70 gives a pane of 30 percent. A word of 0
            // would give 100, which is out of range and falls back to the initial size.
            int nShare = hTracker != nullptr ? 100 - static_cast<int>(GetWindowWord(hTracker, kFrmTrackerWordShare)) : 0;
            if (nShare <= 0 || nShare >= 100)
                nShare = std::clamp(static_cast<int>(g_appRevealSettings.wInitialSize), 1, 99);
            const int cyAll = std::max(0, static_cast<int>(rc.bottom - rc.top));
            // With 400 high and a share of 30 the pane gets 120. If the area starts at 0, the pane
            // runs from 280 to 400 and a tracker bar 3 high from 277 to 280.
            const int cyPane = cyAll * nShare / 100;
            const int cyBar = hTracker != nullptr ? GetSystemMetrics(SM_CYFRAME) - 1 : 0;
            pExtra->nSplitPos = rc.bottom - cyPane;
            pExtra->cyReveal = cyPane;
            Place(&hdwp, hReveal, RECT{rc.left, rc.bottom - cyPane, rc.right, rc.bottom});
            rc.bottom -= cyPane;
            if (hTracker != nullptr) {
                Place(&hdwp, hTracker, RECT{rc.left, rc.bottom - cyBar, rc.right, rc.bottom});
                ShowWindow(hTracker, SW_SHOWNA);
                rc.bottom -= cyBar;
            }
        } else if (hTracker != nullptr) {
            ShowWindow(hTracker, SW_HIDE);
        }
    }

    const HWND hHBar = LayoutLiveWindow(pInfo->hBar);
    const HWND hVBar = LayoutLiveWindow(pInfo->vBar);
    // Must come before the next test, which reads the shown word this call may have just changed.
    if (g_nFrmLayoutDepth == 1)
        FrmSyncHorizontalBar(hFrame, pInfo->groupView, hHBar, hVBar, &rc);

    if (hHBar != nullptr && HBarShownWord(hHBar) && g_appDisplaySettings.wHorizontalScrollBar != 0) {
        RECT rcBar{};
        FrmHorizontalBarRect(&rc, &rcBar);
        Place(&hdwp, hHBar, rcBar);
    }

    if (hVBar != nullptr && VBarShownFlag(hVBar) && g_appDisplaySettings.fVerticalScrollBar != 0) {
        // The horizontal bar has already been cut off, so this one ends above it. With a right
        // edge of 800, a bar 17 wide and an edge of 2, the bar runs from 783 to 800 and the view
        // reaches 785, overlapping its border.
        const RECT rcBar{rc.right - g_cxFrmVBar, rc.top, rc.right, rc.bottom};
        rc.right = rcBar.left + GetSystemMetrics(SM_CXEDGE);
        Place(&hdwp, hVBar, rcBar);
    }

    if (const HWND hGroup = LayoutLiveWindow(pInfo->groupView)) {
        if (FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame)) {
            // Kept as distances from the client edges, not as a rectangle: a view ending at 785 in
            // a client 800 wide has a right margin of 15.
            pExtra->rcGroupMargins = RECT{rc.left - rcClient.left, rc.top - rcClient.top,
                                          rcClient.right - rc.right, rcClient.bottom - rc.bottom};
        }
        Place(&hdwp, hGroup, rc);
    }

    // The collected moves take effect here. If the pass has no handle, the windows were moved one
    // by one and the result stays TRUE.
    if (hdwp != nullptr)
        fResult = EndDeferWindowPos(hdwp);
    // The view is looked up again because moving windows sends messages that may destroy it;
    // pGroup is used only if it is still the same object.
    if (fTracker && GroupViewOf(pInfo->groupView) == pGroup)
        FrmSplitTrackerInvert(&pGroup->m_panes);
    --g_nFrmLayoutDepth;
    return fResult;
}

// Both strips are computed before the area shrinks, which is why they share the corner. For an
// area {0, 0, 800, 600} with strips 20 wide and 15 high, the rows get {0, 0, 20, 600}, the columns
// {0, 0, 800, 15}, and {20, 15, 800, 600} remains.
void FrmRowColIndicatorRects(HWND hFrame, RECT* prcRows, RECT* prcCols, RECT* prc)
{
    if (prc != nullptr) {
        *prcRows = RECT{prc->left, prc->top, prc->left + g_frmRowColRes.cxRowStrip, prc->bottom};
        *prcCols = RECT{prc->left, prc->top, prc->right, prc->top + g_frmRowColRes.cyColumnStrip};
        prc->left += g_frmRowColRes.cxRowStrip;
        prc->top += g_frmRowColRes.cyColumnStrip;
        return;
    }
    *prcRows = RECT{};
    *prcCols = RECT{};
    const DOCWNDINFO* pInfo = RecordOf(hFrame);
    const HWND hRows = pInfo != nullptr ? LayoutLiveWindow(pInfo->rowIndicator) : nullptr;
    const HWND hCols = pInfo != nullptr ? LayoutLiveWindow(pInfo->columnIndicator) : nullptr;
    if (hRows == nullptr || hCols == nullptr)
        return;
    GetWindowRect(hRows, prcRows);
    GetWindowRect(hCols, prcCols);
    // GetWindowRect answers in screen coordinates; each rectangle is mapped as its two corner
    // points.
    MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(prcRows), 2);
    MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(prcCols), 2);
}

// With a bottom of 600, a bar 17 high and an edge of 2, the bar runs from 583 to 600 and the area
// then ends at 585.
int FrmHorizontalBarRect(RECT* prc, RECT* prcBar)
{
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    *prcBar = RECT{prc->left, prc->bottom - g_cyFrmHBar, prc->right, prc->bottom};
    prc->bottom = prcBar->top + cyEdge;
    return cyEdge;
}

BOOL FrmSyncHorizontalBar(HWND hFrame, HWND /*hGroup*/, HWND hHBar, HWND /*hVBar*/, RECT* /*prc*/)
{
    if (hHBar == nullptr)
        return FALSE;
    // The setting itself is rewritten, so every later reader sees 0.
    if (g_appDisplaySettings.wHorizontalScrollBar == 2)
        g_appDisplaySettings.wHorizontalScrollBar = 0;
    const WORD wSetting = g_appDisplaySettings.wHorizontalScrollBar;
    BOOL fWanted = TRUE;
    if (wSetting == 0)
        fWanted = FALSE;
    else if (wSetting == 1)
        fWanted = !WindowHasPanes(FrmGetDocWndInfo(hFrame));
    const BOOL fVisible = IsWindowVisible(hHBar);
    // Both the remembered decision and the real visibility must agree before nothing is done.
    // IsWindowVisible also looks at the parents, so in a hidden frame a wanted bar is set again
    // each time.
    if (fWanted == g_fFrmHBarVisible && fWanted == fVisible)
        return FALSE;
    g_fFrmHBarVisible = fWanted;
    SetWindowWord(hHBar, kFrmHBarWordShown, fWanted ? 1 : 0);
    ShowWindow(hHBar, fWanted ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

// ---- Which bars show ---------------------------------------------------------------------------

BOOL FrmShowScrollBars(HWND hFrame, BOOL fActivate)
{
    DOCWNDINFO* pInfo = RecordOf(hFrame);
    if (pInfo == nullptr)
        return FALSE;
    const HWND hHBar = LayoutLiveWindow(pInfo->hBar);
    const HWND hVBar = LayoutLiveWindow(pInfo->vBar);
    if (hHBar == nullptr || hVBar == nullptr)
        return FALSE;
    BOOL fLayout = FALSE;
    if (pInfo->dockingList != nullptr) {
        // A docking list forces a layout on every call, even when neither bar changes.
        pInfo->dockingList->ApplyState(fActivate ? 2 : 3);
        fLayout = TRUE;
    }
    FrmSetBarBrowseMode(hVBar, g_appDisplaySettings.wBrowseByPage);
    const BOOL fWanted = !WindowHasPanes(pInfo);
    if (VBarShownFlag(hVBar) != fWanted) {
        FrmSetBarShown(hVBar, fWanted);
        // The flag records that the window may have the bar, while the setting decides whether it
        // appears; with the setting off the flag can be 1 and the bar hidden.
        ShowWindow(hVBar, fWanted && g_appDisplaySettings.fVerticalScrollBar != 0 ? SW_SHOWNA : SW_HIDE);
        fLayout = TRUE;
    }
    if (HBarShownWord(hHBar) != fWanted) {
        // The layout that follows can override this word: FrmSyncHorizontalBar applies the
        // setting, and one such as 3 shows the bar even in a window with panes.
        SetWindowWord(hHBar, kFrmHBarWordShown, fWanted ? 1 : 0);
        ShowWindow(hHBar, fWanted && g_appDisplaySettings.wHorizontalScrollBar != 0 ? SW_SHOWNA : SW_HIDE);
        fLayout = TRUE;
    }
    // Uses the record's own frame, since hFrame may be null or a child window.
    if (fLayout)
        FrmLayoutDocWindow(pInfo->frameWnd);
    return fLayout;
}

// Works on the window only and leaves the rulerShown byte alone; FrmSetDocWndFlag changes both.
BOOL FrmShowRuler(HWND hFrame, BOOL fShow)
{
    DOCWNDINFO* pInfo = RecordOf(hFrame);
    if (pInfo == nullptr || LayoutLiveWindow(pInfo->frameWnd) == nullptr)
        return FALSE;
    if (fShow) {
        if (LayoutLiveWindow(pInfo->rulerFrame) == nullptr && !FrmCreateRuler(pInfo->frameWnd))
            return FALSE;
        ShowWindow(pInfo->rulerFrame, SW_SHOWNA);
    } else if (const HWND hRuler = LayoutLiveWindow(pInfo->rulerFrame)) {
        ShowWindow(hRuler, SW_HIDE);
    }
    FrmLayoutDocWindow(pInfo->frameWnd);
    // Only invalidates; the painting waits for the next paint messages.
    RedrawWindow(pInfo->frameWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL FrmRulerShown(HWND hFrame)
{
    const DOCWNDINFO* pInfo = RecordOf(hFrame);
    return pInfo != nullptr && pInfo->rulerShown != 0;
}

void FrmSetDocWndFlag(DOCWNDINFO* pInfo, BYTE bFlag)
{
    if (pInfo == nullptr)
        pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->rulerShown == bFlag)
        return;
    // Stored before the ruler is switched, so FrmRulerShown already answers the new state during
    // the layout.
    pInfo->rulerShown = bFlag;
    FrmShowRuler(pInfo->frameWnd, bFlag != 0);
    FrmRecalcMainLayout();
}

void FrmRequestSplit(HWND hFrame)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pInfo == nullptr || pExtra == nullptr || pExtra->fSplitRequested)
        return;
    // Set before the layout, so a request arriving while it runs returns at once.
    pExtra->fSplitRequested = TRUE;
    // The frame goes first, because the group view needs its new size before its panes are placed
    // in it.
    FrmLayoutDocWindow(hFrame);
    if (CDocGroupWnd* pGroup = GroupViewOf(pInfo->groupView))
        FrmLayoutGroupPanes(&pGroup->m_panes);
    // An initial size of 25 is stored as 75, which the layout turns back into 25. It is written
    // after the layout above, so it counts from the next one.
    if (const HWND hTracker = LayoutLiveWindow(pExtra->hTrackerBar))
        SetWindowWord(hTracker, kFrmTrackerWordShare, static_cast<WORD>(100 - g_appRevealSettings.wInitialSize));
}

// ---- The layout as other code asks for it ---------------------------------------------------------

void FrmRecalcDocFrame(HWND hFrame)
{
    if (const DOCWNDINFO* pInfo = RecordOf(hFrame); pInfo != nullptr && LayoutLiveWindow(pInfo->vBar) != nullptr)
        FrmApplyBrowseMode(pInfo->vBar, g_appDisplaySettings.wBrowseByPage);
    FrmLayoutDocWindow(hFrame);
}

// Answers from the shown word, not from real visibility, so a bar in a hidden frame can still
// answer yes.
BOOL FrmBarWantsShow(HWND hBar)
{
    return LayoutLiveWindow(hBar) != nullptr && HBarShownWord(hBar);
}

BOOL FrmVBarShown()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && LayoutLiveWindow(pInfo->vBar) != nullptr && AppCanEditDocument(pInfo->vBar);
}

// The pane is switched first because the layout reads its visible style to decide whether to give
// it room and show the tracker bar.
void FrmShowRevealPane(HWND hFrame, BOOL fShow)
{
    if (fShow)
        RvcShowRevealCodes(hFrame);
    else
        RvcHideRevealCodes(hFrame);
    FrmLayoutDocWindow(hFrame);
}
