// docchildren.cpp: the windows of a document window inside its frame, what the frame keeps per
// window, the splitter's tracking line and menu, and the vertical bar's window procedure.
#include "frame/docchildren.h"

#include "bars/controls/autoscroll.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "commands/seams.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/linkwnd.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "display/lines/dsppage.h"
#include "display/lines/scrollcursor.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/docservices.h"
#include "docwnd/panechrome.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "docwnd/screen.h"
#include "display/viewcaret.h"
#include "frame/docgroupwnd.h"
#include "frame/doclayout.h"
#include "frame/dragtip.h"
#include "frame/paneseams.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "tools/delseams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/wingdi.h"
#include "platform/win/cursor.h"
#include "platform/win/process.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultPageButtonHeight = 16;
// The sub-document kind of a text box's text.
constexpr WORD kSubdocBoxText = 11;
// A line step of the vertical scroll bar, pixels: the first press, then while it repeats.
constexpr LONG kVScrollFirstLine = 16;
constexpr LONG kVScrollRepeatLine = 32;
constexpr int kSplitterMenu = 168;
constexpr int kSplitterSubMenu = 10;

std::map<HWND, FRMWNDEXTRA>& Extras()
{
    static std::map<HWND, FRMWNDEXTRA> s_extras;
    return s_extras;
}

ATOM s_atomTracker = 0;
ATOM s_atomHBar = 0;
ATOM s_atomVBar = 0;

// One browse button's record: the landed pane helpers read its window first.
struct FRMBROWSEBUTTON {
    FRMPANEBUTTON button;      // the button's window
    UINT uBitmap;
    int cy;
    DWORD dwState;
};

FRMPANEREC* BarRecord(HWND hVBar)
{
    return hVBar != nullptr ? reinterpret_cast<FRMPANEREC*>(GetWindowLongPtrA(hVBar, GWLP_USERDATA)) : nullptr;
}

HWND ChildLiveWindow(HWND hWnd) { return hWnd != nullptr && IsWindow(hWnd) ? hWnd : nullptr; }

HWND FrameOfGroup(HWND hGroup) { return GetParent(hGroup); }

CDocGroupWnd* GroupOf(HWND hGroup)
{
    if (ChildLiveWindow(hGroup) == nullptr)
        return nullptr;
    return dynamic_cast<CDocGroupWnd*>(CWnd::FromHandlePermanent(hGroup));
}

HWND FirstPaneOf(HWND hFrame)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    return pInfo != nullptr ? ChildLiveWindow(pInfo->paneWnd) : nullptr;
}

// The tracking line's rectangle in the frame's client area.
RECT TrackerRect(const FRMGROUPVIEW* pView, int y)
{
    RECT rcView{};
    GetWindowRect(pView->hView, &rcView);
    POINT pt{rcView.left, rcView.top};
    ScreenToClient(GetParent(pView->hView), &pt);
    const int cy = pView->cySplitter > 0 ? pView->cySplitter : GetSystemMetrics(SM_CYFRAME) - 1;
    return RECT{pt.x, y, pt.x + (rcView.right - rcView.left), y + cy};
}

void InvertTracker(const FRMGROUPVIEW* pView, int y)
{
    const HWND hParent = GetParent(pView->hView);
    const HDC hdc = GetDC(hParent);
    if (hdc == nullptr)
        return;
    const RECT rc = TrackerRect(pView, y);
    PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    ReleaseDC(hParent, hdc);
}

// Opens (or keeps) the reveal-codes pane with the tracker bar's word w (100 less the pane's share
// of the cyAll pixels from yTop down, frame client pixels): the pane's place is set as the
// layout will set it, then the pane is shown there, the document laid out at the cursor and the
// pane refreshed.
void RevealOpenAtShare(HWND hFrame, WORD w, int yTop, int cyAll)
{
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pExtra == nullptr)
        return;
    if (pExtra->hTrackerBar != nullptr)
        SetWindowWord(pExtra->hTrackerBar, kFrmTrackerWordShare, w);
    pExtra->cyReveal = cyAll * (100 - int(w)) / 100;
    pExtra->nSplitPos = yTop + cyAll - pExtra->cyReveal;
    RvcShowRevealCodes(hFrame);
}

// The tracker bar between the document and the reveal-codes pane is dragged to size the pane: a
// press takes the mouse, the tracking line follows it, and the release gives the pane the height
// below the line (the document keeps at least a sliver). Let go at the frame's bottom, the pane
// closes as View > Reveal Codes closes it.
LRESULT CALLBACK TrackerBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const HWND hFrame = GetParent(hWnd);
    FRMWNDEXTRA* pExtra = hFrame != nullptr ? FrmWndExtra(hFrame) : nullptr;
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    CDocGroupWnd* pGroup = pInfo != nullptr ? GroupOf(pInfo->groupView) : nullptr;
    // The line's place in the frame's client area.
    const auto FrameY = [&](LPARAM l) {
        POINT pt{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        MapWindowPoints(hWnd, hFrame, &pt, 1);
        return int(pt.y);
    };
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        if (pExtra == nullptr || pGroup == nullptr)
            return 0;
        pExtra->fTrackerTracking = TRUE;
        SetCapture(hWnd);
        FrmSplitTrackerMove(&pGroup->m_panes, FrameY(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (pExtra != nullptr && pExtra->fTrackerTracking && pGroup != nullptr)
            FrmSplitTrackerMove(&pGroup->m_panes, FrameY(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: {
        // The mouse taken away (another window's capture, a cancelled mode) ends the drag with
        // the pane as it was.
        if (pExtra == nullptr || !pExtra->fTrackerTracking)
            return uMsg == WM_CAPTURECHANGED ? DefWindowProcA(hWnd, uMsg, wParam, lParam) : 0;
        pExtra->fTrackerTracking = FALSE;
        if (GetCapture() == hWnd)
            ReleaseCapture();
        if (pGroup != nullptr && pGroup->m_panes.fTrackerShown)
            FrmSplitTrackerInvert(&pGroup->m_panes);
        const HWND hReveal = ChildLiveWindow(pExtra->hRevealPane);
        if (uMsg != WM_LBUTTONUP || pInfo == nullptr || hReveal == nullptr || !IsWindowVisible(hReveal))
            return 0;
        // The height divided is the group view's top to the pane's bottom, as the layout divides it.
        RECT rcGroup{};
        RECT rcPane{};
        GetWindowRect(pInfo->groupView, &rcGroup);
        GetWindowRect(hReveal, &rcPane);
        POINT ptTop{rcGroup.left, rcGroup.top};
        POINT ptBottom{rcPane.left, rcPane.bottom};
        ScreenToClient(hFrame, &ptTop);
        ScreenToClient(hFrame, &ptBottom);
        const int cyAll = ptBottom.y - ptTop.y;
        if (cyAll <= 0)
            return 0;
        const LONG lWord = VwSplitFromDrag(FrameY(lParam) - ptTop.y, cyAll, GetSystemMetrics(SM_CYFRAME) - 1,
                                           LONG(GetWindowWord(hWnd, kFrmTrackerWordShare)));
        if (lWord >= 100) {
            CQMToken hide(kCmdRevealCodes);
            if (hide.SetParamCount(1) != 0 && hide.SetParamInteger(0, 0) != 0)
                (void)hide.Send();
            return 0;
        }
        RevealOpenAtShare(hFrame, WORD(std::clamp<LONG>(lWord, 1, 99)), ptTop.y, cyAll);
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace

int g_nFrmPageButtonHeight = kDefaultPageButtonHeight;
BOOL g_fFrmButtonRepeat = FALSE;
int g_cxFrmVBar = 0;
int g_cyFrmHBar = 0;

// ---- What the frame keeps per window -------------------------------------------------------

FRMWNDEXTRA* FrmWndExtra(HWND hFrame)
{
    if (hFrame == nullptr)
        return nullptr;
    return &Extras()[hFrame];
}

void FrmFreeWndExtra(HWND hFrame)
{
    Extras().erase(hFrame);
}

void FrmWndExtraReset()
{
    Extras().clear();
    g_nFrmPageButtonHeight = kDefaultPageButtonHeight;
}

int FrmPageButtonHeight() { return g_nFrmPageButtonHeight; }

// ---- Creation ----------------------------------------------------------------------------------

HWND FrmCreateTrackerBar(HWND hGroupView)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TrackerBarProc;
    wc.cbWndExtra = 2;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_SIZENS);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "SplitWindowTrackerBarWClass";
    if (!EngRegisterClassOnce(&s_atomTracker, &wc))
        return nullptr;
    // The bar lies between the group view and the reveal-codes pane, both children of the frame,
    // and the frame's layout places it there: it is the frame's child too (inside the group view
    // it would lie outside its parent, and that strip of the frame would go unpainted).
    return CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, GetSystemMetrics(SM_CYFRAME) - 1,
                           FrameOfGroup(hGroupView), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrmTrackerBarId)),
                           nullptr, nullptr);
}

HWND FrmCreateHorizontalBar(HWND hFrame)
{
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW;
    wc.lpfnWndProc = FrmHScrollPaneProc;
    wc.cbWndExtra = 6;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "HSplitWindowWClass";
    if (!EngRegisterClassOnce(&s_atomHBar, &wc))
        return nullptr;
    return CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, hFrame,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrmHBarId)), nullptr, nullptr);
}

HWND FrmCreateVerticalBar(HWND hFrame)
{
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FrmVerticalBarProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VSplitWindowWClass";
    if (!EngRegisterClassOnce(&s_atomVBar, &wc))
        return nullptr;
    return CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, hFrame,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrmVBarId)), nullptr, nullptr);
}

BOOL FrmCreateHorizontalScrollBar(HWND hHBar)
{
    RECT rc{};
    GetClientRect(hHBar, &rc);
    const HWND hScroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ, 0, 0,
                                         rc.right, rc.bottom, hHBar,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrmHScrollId)), nullptr, nullptr);
    if (hScroll == nullptr)
        return FALSE;
    SetScrollPos(hScroll, SB_CTL, 0, FALSE);
    // The bar's procedure finds its scroll bar in its user data (FrmFitPaneChild).
    FrmSetUserData(hHBar, reinterpret_cast<LONG_PTR>(hScroll));
    return TRUE;
}

HWND FrmCreateBrowseButton(HWND hParent, int nId, UINT uBitmap, int cy)
{
    const HWND hButton = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_NOTIFY | BS_OWNERDRAW, 0, 0, 0, cy, hParent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
    if (hButton == nullptr)
        return nullptr;
    // The pane button procedure passes everything on to the button's own procedure, kept in the
    // user data.
    const LONG_PTR pfnPrev = SetWindowLongPtrA(hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrmPaneButtonProc));
    FrmSetUserData(hButton, pfnPrev);
    auto* pRec = new FRMBROWSEBUTTON{FRMPANEBUTTON{hButton}, uBitmap, cy, 0};
    FRMPANEREC* pBar = BarRecord(hParent);
    const int iButton = nId - kFrmBrowsePrev1;
    if (pBar == nullptr || iButton < 0 || iButton >= kFrmPaneButtons) {
        delete pRec;
        return hButton;
    }
    // Moving a record into an owner frees the owner's old one.
    const int iWord = kFrmPaneWordButton0 + 2 * iButton;
    if (pBar->aw[iWord - 1] != 0)
        delete reinterpret_cast<FRMBROWSEBUTTON*>(pBar->aw[iWord]);
    pBar->aw[iWord] = reinterpret_cast<LONG_PTR>(pRec);
    pBar->aw[iWord - 1] = 1;
    return hButton;
}

int FrmBrowseKind(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || ChildLiveWindow(pInfo->browseControl) == nullptr)
        return -1;
    if (g_iVwBrowseRow < 0 || g_iVwBrowseRow >= kVwBrowseRows)
        return -1;
    const int nKind = g_vwBrowseRows[g_iVwBrowseRow].nKind;
    return nKind >= 0 && nKind < int(kFrmBrowseKinds) ? nKind : -1;
}

int FrmBrowseGroupsShown(int nMode, BOOL fActive)
{
    if (!fActive)
        return 0;
    if (nMode == kFrmPaneLayoutBoth)
        return 3;
    return nMode == kFrmPaneLayoutAbove ? 2 : 1;
}

int FrmBrowseSlotsReserved(int nMode) { return nMode == kFrmPaneLayoutBoth ? 5 : 3; }

void FrmApplyBrowseMode(HWND hVBar, int nMode)
{
    if (BarRecord(hVBar) == nullptr)
        return;
    FrmSetBarBrowseMode(hVBar, nMode);
    // The mode's groups show while the bar has room for its buttons (and its view has them);
    // otherwise every button stays hidden until the layout finds room again.
    const int nGroups = FrmBrowseGroupsShown(nMode, FrmPaneButtonsShown(hVBar));
    for (int i = 0; i < kFrmPaneButtons; ++i) {
        const BOOL fShow = (nGroups & (i < 3 ? 1 : 2)) != 0;
        ShowWindow(FrmPaneButton(hVBar, i), fShow ? SW_SHOWNA : SW_HIDE);
    }
}

BOOL FrmVBarButtons(HWND hFrame, HWND ahButtons[5])
{
    // The two outer buttons of the first group, then the second group's previous, menu and next.
    static constexpr int kIds[5] = {kFrmBrowsePrev1, kFrmBrowseNext1, kFrmBrowsePrev2, kFrmBrowseMenu2,
                                    kFrmBrowseNext2};
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    const HWND hVBar = pInfo != nullptr ? ChildLiveWindow(pInfo->vBar) : nullptr;
    bool fAny = false;
    for (int i = 0; i < 5; ++i) {
        ahButtons[i] = hVBar != nullptr ? GetDlgItem(hVBar, kIds[i]) : nullptr;
        fAny = fAny || ahButtons[i] != nullptr;
    }
    return fAny ? TRUE : FALSE;
}

BOOL FrmCreateVerticalScrollBar(HWND hVBar)
{
    FRMPANEREC* pBar = BarRecord(hVBar);
    if (pBar == nullptr)
        return FALSE;
    const int nMode = g_appDisplaySettings.wBrowseByPage;
    const int cyButton = FrmPageButtonHeight();
    RECT rc{};
    GetClientRect(hVBar, &rc);
    const int cyScroll = std::max(0, static_cast<int>(rc.bottom) - FrmBrowseSlotsReserved(nMode) * cyButton);
    const HWND hScroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, 0, 0,
                                         rc.right, cyScroll, hVBar,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFrmVScrollId)), nullptr, nullptr);
    if (hScroll == nullptr)
        return FALSE;
    SetScrollRange(hScroll, SB_CTL, 0, kFrmVScrollRangeMax, FALSE);
    SetScrollPos(hScroll, SB_CTL, 0, FALSE);
    FrmSetBarScrollWindow(hVBar, hScroll);
    for (int nId = kFrmBrowsePrev1; nId <= kFrmBrowseNext2; ++nId) {
        if (FrmCreateBrowseButton(hVBar, nId, kFrmBrowseBitmap, cyButton) == nullptr)
            return FALSE;
    }
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(GetParent(hVBar));
    const VIEWSTATE* pView = pInfo != nullptr ? pInfo->view : nullptr;
    const BOOL fActive = pView != nullptr && pView->wKind != kVwKindNoButtons && pView->wButtons != 0;
    FrmSetBarActive(hVBar, fActive);
    FrmSetBarBrowseMode(hVBar, nMode);
    const int nGroups = FrmBrowseGroupsShown(nMode, fActive);
    for (int i = 0; i < kFrmPaneButtons; ++i) {
        const BOOL fShow = (nGroups & (i < 3 ? 1 : 2)) != 0;
        ShowWindow(FrmPaneButton(hVBar, i), fShow ? SW_SHOWNA : SW_HIDE);
    }
    return TRUE;
}

BOOL FrmCreatePanes(HWND hGroupView)
{
    const HWND hFrame = FrameOfGroup(hGroupView);
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pExtra == nullptr)
        return FALSE;
    const HWND hTracker = FrmCreateTrackerBar(hGroupView);
    if (hTracker == nullptr)
        return FALSE;
    SetWindowWord(hTracker, kFrmTrackerWordShare, static_cast<WORD>(100 - g_appRevealSettings.wInitialSize));
    pExtra->hTrackerBar = hTracker;
    // The reveal-codes pane sits below the group view in the frame's own layout (the frame shows
    // it once its bars are made); the group's split is the document pane's, not set here: set with
    // no split position it left the document pane no height, and a new window showed nothing.
    if (g_appRevealSettings.fShowOnNew != 0) {
        if (FrmCreateRevealPane(hFrame) == nullptr)
            return FALSE;
        ShowWindow(hTracker, SW_SHOWNA);
    }
    pExtra->fFrameActive = TRUE;
    return TRUE;
}

BOOL FrmCreateScrollBars(HWND hFrame)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr)
        return FALSE;
    g_cxFrmVBar = GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    g_cyFrmHBar = GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYHSCROLL);
    const HWND hHBar = FrmCreateHorizontalBar(hFrame);
    if (hHBar == nullptr)
        return FALSE;
    const HWND hVBar = FrmCreateVerticalBar(hFrame);
    if (hVBar == nullptr) {
        DestroyWindow(hHBar);
        return FALSE;
    }
    SetWindowPos(hHBar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(hVBar, hHBar, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowWord(hHBar, kFrmHBarWordShown, 1);
    ShowWindow(hHBar, g_appDisplaySettings.wHorizontalScrollBar != 0 ? SW_SHOWNA : SW_HIDE);
    FrmSetBarShown(hVBar, TRUE);
    ShowWindow(hVBar, g_appDisplaySettings.fVerticalScrollBar != 0 ? SW_SHOWNA : SW_HIDE);
    pInfo->hBar = hHBar;
    pInfo->vBar = hVBar;
    // The bar's browse buttons are the window's browse-by control.
    pInfo->browseControl = hVBar;
    if (!FrmCreateHorizontalScrollBar(hHBar) || !FrmCreateVerticalScrollBar(hVBar))
        return FALSE;
    // A ruler that cannot be made costs the window its ruler, not the window: the byte stays set,
    // as a failed FrmShowRuler leaves it.
    if (pInfo->rulerShown != 0)
        (void)FrmCreateRuler(hFrame);
    return TRUE;
}

BOOL FrmHasFrameExtras(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    return pInfo != nullptr && pInfo->hBar != nullptr && IsWindow(pInfo->hBar) && pInfo->vBar != nullptr &&
                   IsWindow(pInfo->vBar)
               ? TRUE
               : FALSE;
}

void FrmCreateFrameExtras(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    if (pInfo == nullptr || FrmHasFrameExtras(hWnd))
        return;
    (void)FrmCreateScrollBars(pInfo->frameWnd != nullptr ? pInfo->frameWnd : hWnd);
}

namespace {

// The running middle-button scroll: its frame, mode, the windows of the vertical strip it hid
// and its tracker.
struct FRMAUTOSCROLL {
    HWND hFrame = nullptr;
    int nMode = -1;
    std::vector<HWND> hidden;
    CScrollTracker* pTracker = nullptr;
};
FRMAUTOSCROLL s_frmAutoscroll;

}  // namespace

void FrmAutoscrollStart(HWND hWnd, int nMode)
{
    FrmAutoscrollEnd(s_frmAutoscroll.hFrame);
    DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    s_frmAutoscroll = FRMAUTOSCROLL{};
    if (pInfo == nullptr)
        return;
    s_frmAutoscroll.hFrame = pInfo->frameWnd;
    s_frmAutoscroll.nMode = nMode;
    const HWND hPane = pInfo->vBar;
    if (hPane == nullptr || !IsWindow(hPane))
        return;
    // The strip keeps its place and shows the indicator; its scroll bar and buttons go.
    for (HWND h = GetWindow(hPane, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsWindowVisible(h)) {
            ShowWindow(h, SW_HIDE);
            s_frmAutoscroll.hidden.push_back(h);
        }
    }
    const FRMPANEREC* pRec = BarRecord(hPane);
    const HWND hScroll = pRec != nullptr ? reinterpret_cast<HWND>(pRec->aw[kFrmPaneWordScrollBar]) : nullptr;
    auto* pTracker = new (std::nothrow) CScrollTracker(AfxGetInstanceHandle(), hWnd, hPane, hScroll, pInfo->view);
    if (pTracker == nullptr)
        return;
    s_frmAutoscroll.pTracker = pTracker;
    // A start that fails stops the tracker, which ends the mode (and deletes it) at once.
    (void)pTracker->Start(nMode);
}

void FrmAutoscrollEnd(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    if (pInfo == nullptr || s_frmAutoscroll.hFrame == nullptr || pInfo->frameWnd != s_frmAutoscroll.hFrame)
        return;
    FRMAUTOSCROLL ended = std::move(s_frmAutoscroll);
    s_frmAutoscroll = FRMAUTOSCROLL{};
    delete ended.pTracker;
    for (HWND h : ended.hidden) {
        if (h != nullptr && IsWindow(h))
            ShowWindow(h, SW_SHOWNA);
    }
}

int FrmAutoscrollMode()
{
    return s_frmAutoscroll.hFrame != nullptr ? s_frmAutoscroll.nMode : -1;
}

void FrmFinishDocWindows()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
        return;
    if (pInfo->view->hDoc != g_eng.hDocCurrent)
        VwSelectWindowDocument(pInfo->frameWnd, pInfo->view->hDoc);
}

// ---- The bar record's setters -----------------------------------------------------------------

void FrmSetBarScrollWindow(HWND hVBar, HWND hScroll)
{
    if (FRMPANEREC* p = BarRecord(hVBar))
        p->aw[kFrmPaneWordScrollBar] = reinterpret_cast<LONG_PTR>(hScroll);
}

void FrmSetBarShown(HWND hVBar, BOOL fShown)
{
    if (FRMPANEREC* p = BarRecord(hVBar))
        p->aw[kFrmPaneWordShown] = fShown ? 1 : 0;
}

void FrmSetBarActive(HWND hVBar, BOOL fActive)
{
    if (FRMPANEREC* p = BarRecord(hVBar))
        p->aw[kFrmPaneWordButtonsShown] = fActive ? 1 : 0;
}

void FrmSetBarBrowseMode(HWND hVBar, int nMode)
{
    if (FRMPANEREC* p = BarRecord(hVBar))
        p->aw[kFrmPaneWordLayout] = nMode;
}

// ---- The browse buttons' faces -----------------------------------------------------------------

namespace {

// The faces' transparent colour.
constexpr COLORREF kBrowseFaceTransparent = 0xC0C0C0;

// Draws the part {xSrc, 0, cx, cy} of hbm centred in *prc (one pixel down and right when
// pressed), leaving its light-grey pixels out. FALSE for a bitmap that cannot be drawn.
BOOL DrawBrowseFace(HDC hdc, const RECT& rc, HBITMAP hbm, int xSrc, int cx, BOOL fPressed)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0 || cx <= 0 || bm.bmHeight <= 0)
        return FALSE;
    const HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return FALSE;
    const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    const int cy = bm.bmHeight;
    const int x0 = rc.left + (rc.right - rc.left - cx) / 2 + (fPressed ? 1 : 0);
    const int y0 = rc.top + (rc.bottom - rc.top - cy) / 2 + (fPressed ? 1 : 0);
    // The faces are a few pixels: copied one by one, the transparent ones left out.
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const COLORREF cr = GetPixel(hdcMem, xSrc + x, y);
            if (cr != kBrowseFaceTransparent && cr != CLR_INVALID)
                SetPixel(hdc, x0 + x, y0 + y, cr);
        }
    }
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return TRUE;
}

}  // namespace

void FrmDrawBrowseButton(HWND hButton, const DRAWITEMSTRUCT* pDraw)
{
    if (pDraw == nullptr || hButton == nullptr)
        return;
    RECT rc = pDraw->rcItem;
    const HDC hdc = pDraw->hDC;
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const BOOL fPressed = (pDraw->itemState & ODS_SELECTED) != 0;
    DrawEdge(hdc, &rc, fPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // 0 previous, 1 the browse menu, 2 next.
    const int nRole = (static_cast<int>(pDraw->CtlID) - kFrmBrowsePrev1) % 3;
    // The menu button shows the picture of the browse kind chosen last, once one was chosen.
    if (nRole == 1 && g_hbmVwBrowseChoose != nullptr) {
        BITMAP bm{};
        if (GetObjectA(g_hbmVwBrowseChoose, sizeof bm, &bm) != 0 &&
            DrawBrowseFace(hdc, rc, g_hbmVwBrowseChoose, 0, bm.bmWidth, fPressed))
            return;
    }
    // Bitmap 2502 holds the three faces side by side: previous, menu, next.
    const HBITMAP hbm = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFrmBrowseBitmap));
    BITMAP bm{};
    const BOOL fDrawn = hbm != nullptr && GetObjectA(hbm, sizeof bm, &bm) != 0 &&
                        DrawBrowseFace(hdc, rc, hbm, nRole * (bm.bmWidth / 3), bm.bmWidth / 3, fPressed);
    if (hbm != nullptr)
        DeleteObject(hbm);
    if (fDrawn)
        return;
    // Without the bitmap: a triangle up for previous, down for next, a dot for the menu.
    const int cx = (rc.left + rc.right) / 2 + (fPressed ? 1 : 0);
    const int cy = (rc.top + rc.bottom) / 2 + (fPressed ? 1 : 0);
    const HBRUSH hbr = GetSysColorBrush(COLOR_BTNTEXT);
    const HGDIOBJ hOldBrush = SelectObject(hdc, hbr);
    const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    if (nRole == 1) {
        Ellipse(hdc, cx - 2, cy - 2, cx + 3, cy + 3);
    } else {
        const int d = nRole == 0 ? -1 : 1;
        const POINT apt[3] = {{cx - 3, cy - d * 2}, {cx + 4, cy - d * 2}, {cx, cy + d * 2}};
        Polygon(hdc, apt, 3);
    }
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
}

// ---- The reveal-codes pane and the splitter ------------------------------------------------------

HWND FrmCreateRevealPane(HWND hFrame)
{
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pExtra == nullptr || ChildLiveWindow(hFrame) == nullptr)
        return nullptr;
    if (ChildLiveWindow(pExtra->hRevealPane) != nullptr)
        return pExtra->hRevealPane;
    auto* pPane = new CRevealCodesWnd;
    const RECT rc{0, 0, 0, 0};
    // Made hidden: RvcShowRevealCodes places and shows it.
    if (!pPane->Create(nullptr, "", (kRvcPaneStyle & ~WS_VISIBLE) | WS_CLIPSIBLINGS, rc, CWnd::FromHandle(hFrame),
                       kRvcPaneId, nullptr)) {
        delete pPane;
        return nullptr;
    }
    pExtra->hRevealPane = pPane->m_hWnd;
    return pExtra->hRevealPane;
}

void FrmLayoutRevealSplit(HWND hFrame)
{
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pExtra == nullptr || pInfo == nullptr)
        return;
    const HWND hReveal = ChildLiveWindow(pExtra->hRevealPane);
    const HWND hTracker = ChildLiveWindow(pExtra->hTrackerBar);
    const BOOL fShown = hReveal != nullptr && (GetWindowLongA(hReveal, GWL_STYLE) & WS_VISIBLE) != 0 &&
                        !pExtra->fRevealCollapsed;
    if (hTracker != nullptr) {
        if (fShown) {
            RECT rcGroup{};
            GetClientRect(pInfo->groupView, &rcGroup);
            const int cyBar = GetSystemMetrics(SM_CYFRAME) - 1;
            MoveWindow(hTracker, 0, std::max(0, pExtra->nSplitPos - cyBar), rcGroup.right, cyBar, TRUE);
            ShowWindow(hTracker, SW_SHOWNA);
        } else {
            ShowWindow(hTracker, SW_HIDE);
        }
    }
    FrmLayoutDocWindow(hFrame);
}

void FrmSplitTrackerInvert(FRMGROUPVIEW* pView)
{
    if (pView == nullptr || ChildLiveWindow(pView->hView) == nullptr)
        return;
    const FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(pView->hView));
    if (pExtra == nullptr)
        return;
    InvertTracker(pView, pExtra->yTrack);
    pView->fTrackerShown = !pView->fTrackerShown;
}

void FrmSplitTrackerMove(FRMGROUPVIEW* pView, int y)
{
    if (pView == nullptr || ChildLiveWindow(pView->hView) == nullptr)
        return;
    FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(pView->hView));
    if (pExtra == nullptr)
        return;
    if (pView->fTrackerShown)
        InvertTracker(pView, pExtra->yTrack);
    pExtra->yTrack = y;
    InvertTracker(pView, y);
    pView->fTrackerShown = TRUE;
}

void FrmSplitFix(HWND hSplitter, int nFlag)
{
    auto* pView = reinterpret_cast<FRMGROUPVIEW*>(GetWindowLongPtrA(hSplitter, GWLP_USERDATA));
    if (pView == nullptr || ChildLiveWindow(pView->hView) == nullptr)
        return;
    const FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(pView->hView));
    if (pExtra == nullptr)
        return;
    if (pView->fTrackerShown)
        FrmSplitTrackerInvert(pView);
    if (nFlag != 0) {
        pView->fSplit = FALSE;
    } else {
        // The tracked line is in the frame's client area; the split is in the view's.
        POINT pt{0, pExtra->yTrack};
        MapWindowPoints(GetParent(pView->hView), pView->hView, &pt, 1);
        RECT rc{};
        GetClientRect(pView->hView, &rc);
        pView->nSplitPos = std::clamp(static_cast<int>(pt.y), 0, static_cast<int>(rc.bottom));
    }
    FrmLayoutGroupPanes(pView);
}

void FrmSplitterMenu(HWND hSplitter, LPARAM lParam)
{
    const HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kSplitterMenu));
    if (hMenu == nullptr)
        return;
    const HMENU hPopup = GetSubMenu(hMenu, kSplitterSubMenu);
    if (hPopup != nullptr) {
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ClientToScreen(hSplitter, &pt);
        const auto* pView = reinterpret_cast<const FRMGROUPVIEW*>(GetWindowLongPtrA(hSplitter, GWLP_USERDATA));
        const HWND hOwner = pView != nullptr && pView->hView != nullptr ? GetParent(pView->hView) : GetParent(hSplitter);
        TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
    }
    DestroyMenu(hMenu);
}

// ---- The vertical bar ------------------------------------------------------------------------

LONG FrmVScrollDistance(const VIEWSTATE& view, int nCode, int nTrackPos, LONG lLine)
{
    switch (nCode) {
    case SB_LINEUP: return -lLine;
    case SB_LINEDOWN: return lLine;
    case SB_PAGEUP: return -view.lVisibleHeight;
    case SB_PAGEDOWN: return view.lVisibleHeight;
    case SB_TOP: return -view.lTopPos;
    case SB_BOTTOM: return view.lDocHeight - view.lVisibleHeight - view.lTopPos;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return nTrackPos - view.lTopPos;
    default: return 0;
    }
}

void FrmVBarSplitBox(HWND hVBar, RECT* pOut)
{
    *pOut = RECT{0, 0, 0, 0};
    const HWND hScroll = FrmPaneScrollBar(hVBar);
    if (ChildLiveWindow(hScroll) == nullptr)
        return;
    RECT rcBar{};
    GetClientRect(hVBar, &rcBar);
    RECT rcScroll{};
    GetWindowRect(hScroll, &rcScroll);
    POINT pt{rcScroll.left, rcScroll.top};
    ScreenToClient(hVBar, &pt);
    if (pt.y > 0)
        *pOut = RECT{0, 0, rcBar.right, pt.y};
}

namespace {

// The thumb tip: while the vertical bar's thumb is dragged, the drag tip shows the numbers of the
// page under the track position, its bottom this far above the pointer.
constexpr int kThumbTipAbove = 10;
// Whether the drag tip shown is the thumb tip (the end of a scroll takes only its own tip away).
bool s_fThumbTip = false;

void ThumbTipEnd()
{
    if (s_fThumbTip)
        FrmDestroyDragTip();
    s_fThumbTip = false;
}

// Shows (or moves and updates) the thumb tip for the page at document position lTrack; with no
// page there the tip keeps what it shows. The tip never takes the focus.
void ThumbTipFollow(HWND hVBar, const VIEWSTATE& view, LONG lTrack)
{
    const DSPPAGE* pPage = VwPageAtPosition(0, lTrack, view.wViewMode >= kVwViewPage);
    if (pPage == nullptr)
        return;
    const std::string strText = VwPageTipText(pPage->numbers, pPage->numberStyles);
    if (!s_fThumbTip || FrmDragTipHandle() == nullptr) {
        if (FrmCreateDragTip(GetAncestor(hVBar, GA_ROOT), 0, nullptr, nullptr) == nullptr)
            return;
        s_fThumbTip = true;
    }
    FrmSetDragTipText(strText.c_str());
    SIZE size{};
    if (!FrmMeasureDragTip(nullptr, nullptr, &size))
        return;
    POINT pt{};
    GetCursorPos(&pt);
    // Left of the pointer, which stands on the bar at the window's right edge.
    pt.x -= size.cx;
    pt.y -= kThumbTipAbove + size.cy;
    (void)FrmPlaceDragTip(TRUE, &pt);
}

void VBarScroll(HWND hVBar, int nCode, HWND hScroll)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(GetParent(hVBar));
    VIEWSTATE* pView = pInfo != nullptr ? pInfo->view : nullptr;
    FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(hVBar));
    if (pView == nullptr || pExtra == nullptr)
        return;
    APPCMDSTATE state{};
    AppSaveCommandState(&state);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (nCode == SB_THUMBPOSITION || nCode == SB_THUMBTRACK) {
        GetScrollInfo(hScroll != nullptr ? hScroll : FrmPaneScrollBar(hVBar), SB_CTL, &si);
        ++pExtra->nVScrollTracks;
    } else if (nCode == SB_ENDSCROLL) {
        pExtra->nVScrollTracks = 0;
        ThumbTipEnd();
    }
    const LONG lLine = VwPixelsToDocY(pView, g_fFrmButtonRepeat ? kVScrollRepeatLine : kVScrollFirstLine);
    LONG dy = FrmVScrollDistance(*pView, nCode, si.nTrackPos, lLine);
    if (nCode == SB_LINEUP || nCode == SB_LINEDOWN)
        pExtra->nVScrollDirection = nCode == SB_LINEDOWN ? 1 : 0;
    if (dy != 0) {
        // The proofing as you go looks at the whole document again: other text comes into view.
        PrfInvalidateAllProofing();
        VwShowCaret(0);
        if (dy > 0)
            dy = DspClampScrollTop(pView, dy, nCode == SB_BOTTOM);
        if (dy != 0) {
            VwSmoothScroll(pView, 0, dy);
            AppRefreshDocWindow(pInfo->frameWnd);
        }
    }
    if (nCode == SB_THUMBTRACK || (nCode == SB_THUMBPOSITION && s_fThumbTip))
        ThumbTipFollow(hVBar, *pView, si.nTrackPos);
    AppRestoreCommandState(&state);
}

LRESULT VBarHelp(WPARAM wParam, LPARAM lParam)
{
    auto* pReq = reinterpret_cast<LINKHELPREQ*>(lParam);
    if (wParam != kFrmBarHelpRequest || pReq == nullptr)
        return 0;
    constexpr DWORD kKindEnd = offsetof(LINKHELPREQ, dwKind) + sizeof(DWORD);
    constexpr DWORD kContextEnd = offsetof(LINKHELPREQ, dwContext) + sizeof(DWORD);
    if (pReq->cbSize < kContextEnd)
        return 0;
    // Kinds 1, 2 and 8 name one of the system's controls.
    const BOOL fControl = pReq->cbSize >= kKindEnd && (pReq->dwKind == 1 || pReq->dwKind == 2 || pReq->dwKind == 8);
    pReq->dwContext = fControl ? kFrmBarHelpControl : kFrmBarHelpBar;
    return kFrmBarHelpFound;
}

void VBarPaint(HWND hWnd)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_BOTTOM | BF_TOP | BF_RIGHT);
    RECT rcBox{};
    FrmVBarSplitBox(hWnd, &rcBox);
    if (!IsRectEmpty(&rcBox))
        DrawEdge(hdc, &rcBox, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EndPaint(hWnd, &ps);
}

void VBarCommand(HWND hWnd, WPARAM wParam)
{
    const int nCode = HIWORD(wParam);
    if (nCode != 0 && (nCode < 5 || nCode > 6))
        return;
    // A text box's text edited as a window of its own has nothing to browse.
    if (const DOCSTATE* pDoc = g_eng.hDocCurrent;
        pDoc != nullptr && pDoc->wContextKind == kSubdocBoxText && (pDoc->bDocFlags & kEngDocFlagStandAlone) != 0)
        return;
    const int nId = LOWORD(wParam);
    switch (nId) {
    case kFrmBrowsePrev1:
    case kFrmBrowsePrev2:
        VwBrowseStep(FALSE);
        break;
    case kFrmBrowseNext1:
    case kFrmBrowseNext2:
        VwBrowseStep(TRUE);
        break;
    case kFrmBrowseMenu1:
    case kFrmBrowseMenu2: {
        const HWND hButton = GetDlgItem(hWnd, nId);
        RECT rc{};
        GetWindowRect(hButton, &rc);
        VwBrowseChoose(hWnd, POINT{rc.left, rc.bottom}, hButton);
        break;
    }
    default:
        return;
    }
    if (const HWND hPane = FirstPaneOf(GetParent(hWnd)))
        SetFocus(hPane);
}

void VBarRelease(HWND hWnd, POINT pt)
{
    const HWND hFrame = GetParent(hWnd);
    FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    pExtra->fVBarTracking = FALSE;
    ReleaseCapture();
    if (pInfo == nullptr)
        return;
    CDocGroupWnd* pGroup = GroupOf(pInfo->groupView);
    if (pExtra->fVBarDragged && pGroup != nullptr) {
        // The pane opens where the line was let go.
        if (pGroup->m_panes.fTrackerShown)
            FrmSplitTrackerInvert(&pGroup->m_panes);
        MapWindowPoints(hWnd, pInfo->groupView, &pt, 1);
        RECT rc{};
        GetClientRect(pInfo->groupView, &rc);
        if (rc.bottom > 0) {
            const int nShare = std::clamp(static_cast<int>(pt.y * 100 / rc.bottom), 0, 100);
            RevealOpenAtShare(hFrame, static_cast<WORD>(nShare), 0, rc.bottom);
        } else {
            RvcShowRevealCodes(hFrame);
        }
        return;
    }
    const HWND hReveal = ChildLiveWindow(pExtra->hRevealPane);
    if (hReveal != nullptr && IsWindowVisible(hReveal))
        RvcHideRevealCodes(hFrame);
    else
        RvcShowRevealCodes(hFrame);
}

}  // namespace

LRESULT CALLBACK FrmVerticalBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const UINT uHelp = WutlLinkHelpMessage();
    if (uMsg == uHelp && uHelp != 0)
        return VBarHelp(wParam, lParam);
    switch (uMsg) {
    case WM_CREATE: {
        auto* pRec = new (std::nothrow) FRMPANEREC{};
        if (pRec == nullptr)
            return -1;
        pRec->aw[1] = 1;
        FrmSetUserData(hWnd, reinterpret_cast<LONG_PTR>(pRec));
        return 0;
    }
    case WM_DESTROY: {
        FRMPANEREC* pRec = BarRecord(hWnd);
        FrmSetUserData(hWnd, 0);
        // A bar that goes while its thumb is dragged takes the thumb tip with it.
        ThumbTipEnd();
        if (pRec != nullptr) {
            for (int i = 0; i < kFrmPaneButtons; ++i) {
                const int iWord = kFrmPaneWordButton0 + 2 * i;
                if (pRec->aw[iWord - 1] != 0)
                    delete reinterpret_cast<FRMBROWSEBUTTON*>(pRec->aw[iWord]);
            }
            delete pRec;
        }
        if (DOCWNDINFO* pInfo = FrmGetDocWndInfo(GetParent(hWnd)); pInfo != nullptr && pInfo->vBar == hWnd) {
            pInfo->vBar = nullptr;
            if (pInfo->browseControl == hWnd)
                pInfo->browseControl = nullptr;
        }
        return 0;
    }
    case WM_SIZE:
        FrmLayoutBrowsePane(hWnd);
        break;
    case WM_PAINT:
        VBarPaint(hWnd);
        return 0;
    case WM_SETCURSOR: {
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(hWnd, &pt);
        RECT rcBox{};
        FrmVBarSplitBox(hWnd, &rcBox);
        SetCursor(LoadCursorA(nullptr, PtInRect(&rcBox, pt) ? IDC_SIZENS : IDC_ARROW));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (pDraw != nullptr && pDraw->CtlID >= static_cast<UINT>(kFrmBrowsePrev1) &&
            pDraw->CtlID <= static_cast<UINT>(kFrmBrowseNext2)) {
            FrmDrawBrowseButton(pDraw->hwndItem, pDraw);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        VBarCommand(hWnd, wParam);
        return 0;
    case WM_VSCROLL:
        VBarScroll(hWnd, LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_LBUTTONDOWN: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT rcBox{};
        FrmVBarSplitBox(hWnd, &rcBox);
        FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(hWnd));
        if (pExtra == nullptr || !PtInRect(&rcBox, pt))
            return 0;
        pExtra->fVBarTracking = TRUE;
        pExtra->fVBarDragged = FALSE;
        pExtra->ptVBarPress = pt;
        SetCapture(hWnd);
        return 0;
    }
    case WM_MOUSEMOVE: {
        FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(hWnd));
        if (pExtra == nullptr || !pExtra->fVBarTracking)
            return 0;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!pExtra->fVBarDragged && std::abs(pt.y - pExtra->ptVBarPress.y) <= GetSystemMetrics(SM_CYDOUBLECLK))
            return 0;
        pExtra->fVBarDragged = TRUE;
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(GetParent(hWnd));
        if (CDocGroupWnd* pGroup = pInfo != nullptr ? GroupOf(pInfo->groupView) : nullptr) {
            MapWindowPoints(hWnd, GetParent(hWnd), &pt, 1);
            FrmSplitTrackerMove(&pGroup->m_panes, pt.y);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const FRMWNDEXTRA* pExtra = FrmWndExtra(GetParent(hWnd));
        if (pExtra != nullptr && pExtra->fVBarTracking)
            VBarRelease(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    case WM_RBUTTONUP: {
        // The help of the control under the point (the bar's own where none lies there).
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND hControl = ChildWindowFromPointEx(hWnd, pt, CWP_SKIPINVISIBLE);
        if (hControl == nullptr)
            hControl = hWnd;
        if (hControl != hWnd)
            MapWindowPoints(hWnd, hControl, &pt, 1);
        (void)CmdBarContextMenu(hControl, pt);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
