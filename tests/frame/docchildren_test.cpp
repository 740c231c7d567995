// docchildren_test.cpp: the windows a document frame makes round its group view (tracker bar,
// horizontal and vertical bars, scroll bars and browse buttons) and the vertical bar's procedure.
#include "platform/afx/doc.h"
#include "docframefixture.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/linkwnd.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/viewroutines.h"
#include "core/wndhelpers.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "frame/zoomseams.h"
#include "docwnd/panechrome.h"
#include "docwnd/contextmenu.h"
#include "docwnd/wndstate.h"
#include "platform/win/menu.h"
#include "frame/ctxseams.h"
#include "frame/docchildren.h"
#include "frame/docgroupwnd.h"
#include "frame/doclayout.h"
#include "frame/dragtip.h"
#include "frame/seams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/sysinfo.h"
#include "support/docpages.h"
#include "support/seamcalls.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

std::string ChildClassName(HWND hWnd)
{
    char sz[64] = {};
    GetClassNameA(hWnd, sz, sizeof sz);
    return sz;
}

// Codes shown on new documents for a test's time: its new windows open with the reveal-codes
// pane.
struct RevealCodesOnNew {
    RevealCodesOnNew() { g_appRevealSettings.fShowOnNew = 1; }
    ~RevealCodesOnNew() { g_appRevealSettings.fShowOnNew = 0; }
};

class DocChildrenTest : public DocFrameFixture {
protected:
    // Showing the codes is remembered for new documents in the reveal-codes settings: a later
    // start must not open its windows with the pane.
    void TearDown() override
    {
        DocFrameFixture::TearDown();
        CSysRegKey(kAppSettingsRoot).DeleteSubKey("Reveal Codes");
    }
};

TEST_F(DocChildrenTest, AFrameMakesItsBarsScrollBarsButtonsAndTrackerBar)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);

    ASSERT_NE(pInfo->hBar, nullptr);
    EXPECT_EQ(ChildClassName(pInfo->hBar), "HSplitWindowWClass");
    EXPECT_EQ(GetDlgCtrlID(pInfo->hBar), kFrmHBarId);
    EXPECT_EQ(GetWindowWord(pInfo->hBar, kFrmHBarWordShown), 1);
    const HWND hHScroll = GetDlgItem(pInfo->hBar, kFrmHScrollId);
    ASSERT_NE(hHScroll, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(pInfo->hBar, GWLP_USERDATA)), hHScroll);

    ASSERT_NE(pInfo->vBar, nullptr);
    EXPECT_EQ(ChildClassName(pInfo->vBar), "VSplitWindowWClass");
    EXPECT_EQ(GetDlgCtrlID(pInfo->vBar), kFrmVBarId);
    const HWND hVScroll = GetDlgItem(pInfo->vBar, kFrmVScrollId);
    ASSERT_NE(hVScroll, nullptr);
    EXPECT_EQ(FrmPaneScrollBar(pInfo->vBar), hVScroll);
    int nMin = -1;
    int nMax = -1;
    GetScrollRange(hVScroll, SB_CTL, &nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    // Made with the bar's own range, the control takes the document's height once the view
    // sets its bars.
    ASSERT_NE(pInfo->view, nullptr);
    EXPECT_EQ(nMax, pInfo->view->lDocHeight > 0 ? int(pInfo->view->lDocHeight) : kFrmVScrollRangeMax);
    for (int nId = kFrmBrowsePrev1; nId <= kFrmBrowseNext2; ++nId) {
        SCOPED_TRACE(nId);
        const HWND hButton = GetDlgItem(pInfo->vBar, nId);
        ASSERT_NE(hButton, nullptr);
        EXPECT_EQ(FrmPaneButton(pInfo->vBar, nId - kFrmBrowsePrev1), hButton) << "the bar record keeps it";
        EXPECT_NE(GetWindowLongA(hButton, GWL_STYLE) & BS_OWNERDRAW, 0);
    }

    // The two bars lead the frame's children, the horizontal one first.
    EXPECT_EQ(GetWindow(hFrame, GW_CHILD), pInfo->hBar);
    EXPECT_EQ(GetWindow(pInfo->hBar, GW_HWNDNEXT), pInfo->vBar);
    EXPECT_EQ(g_cxFrmVBar, GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(g_cyFrmHBar, GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYHSCROLL));

    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    ASSERT_NE(pExtra->hTrackerBar, nullptr);
    EXPECT_EQ(GetParent(pExtra->hTrackerBar), hFrame) << "beside the group view and the reveal-codes pane";
    EXPECT_EQ(GetDlgCtrlID(pExtra->hTrackerBar), kFrmTrackerBarId);
    EXPECT_FALSE(IsWindowVisible(pExtra->hTrackerBar)) << "hidden until the reveal-codes pane shows";
    RECT rcTracker{};
    GetWindowRect(pExtra->hTrackerBar, &rcTracker);
    EXPECT_EQ(rcTracker.bottom - rcTracker.top, GetSystemMetrics(SM_CYFRAME) - 1);
    EXPECT_EQ(GetWindowWord(pExtra->hTrackerBar, kFrmTrackerWordShare), 100 - g_appRevealSettings.wInitialSize);
    EXPECT_EQ(GetDlgCtrlID(pInfo->paneWnd), kFrmDocPaneId);
}

TEST_F(DocChildrenTest, TheBrowseModeDecidesTheReservedSlotsAndTheGroupsShown)
{
    struct ROW {
        int nMode;
        BOOL fActive;
        int nGroups;      // bit 0 the first group, bit 1 the second
        int nSlots;
    };
    const ROW rows[] = {
        {0, TRUE, 1, 3}, {1, TRUE, 2, 3}, {2, TRUE, 3, 5}, {7, TRUE, 1, 3}, {2, FALSE, 0, 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.nMode << " active " << row.fActive);
        EXPECT_EQ(FrmBrowseGroupsShown(row.nMode, row.fActive), row.nGroups);
        EXPECT_EQ(FrmBrowseSlotsReserved(row.nMode), row.nSlots);
    }
}

TEST_F(DocChildrenTest, TheNavigationSettingReachesTheBarsButtonsThroughTheLayout)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->vBar, nullptr);
    ASSERT_NE(pInfo->view, nullptr);
    EXPECT_NE(pInfo->view->wButtons, 0) << "a document window's view has page buttons";
    // In a window tall enough for them they show.
    MoveWindow(hFrame, 0, 0, 500, 500, TRUE);
    ASSERT_TRUE(FrmPaneButtonsShown(pInfo->vBar));

    HWND ah[5] = {};
    ASSERT_TRUE(FrmVBarButtons(hFrame, ah));
    const int kIds[5] = {kFrmBrowsePrev1, kFrmBrowseNext1, kFrmBrowsePrev2, kFrmBrowseMenu2, kFrmBrowseNext2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ah[i], GetDlgItem(pInfo->vBar, kIds[i])) << i;
    EXPECT_FALSE(FrmVBarButtons(nullptr, ah));
    EXPECT_EQ(ah[0], nullptr);

    const WORD wSaved = g_appDisplaySettings.wBrowseByPage;
    struct ROW {
        WORD wMode;
        const char* shown;   // the six buttons 4198 to 4203
    };
    for (const ROW& row : {ROW{1, "...###"}, ROW{2, "######"}, ROW{0, "###..."}, ROW{2, "######"}}) {
        SCOPED_TRACE(row.wMode);
        g_appDisplaySettings.wBrowseByPage = row.wMode;
        CmdSetNavigationState(TRUE, row.wMode);
        EXPECT_EQ(FrmPaneLayout(pInfo->vBar), row.wMode) << "the bar took the setting's mode";
        std::string s;
        for (int nId = kFrmBrowsePrev1; nId <= kFrmBrowseNext2; ++nId)
            s += (GetWindowLongA(GetDlgItem(pInfo->vBar, nId), GWL_STYLE) & WS_VISIBLE) != 0 ? '#' : '.';
        EXPECT_EQ(s, row.shown);
    }
    // A view without page buttons shows none, whatever the mode.
    pInfo->view->wButtons = 0;
    MoveWindow(hFrame, 0, 0, 500, 400, TRUE);
    FrmRecalcDocFrame(hFrame);
    for (int nId = kFrmBrowsePrev1; nId <= kFrmBrowseNext2; ++nId)
        EXPECT_FALSE(GetWindowLongA(GetDlgItem(pInfo->vBar, nId), GWL_STYLE) & WS_VISIBLE) << nId;
    g_appDisplaySettings.wBrowseByPage = wSaved;
}

TEST_F(DocChildrenTest, TheWindowBrowsesByTheKindLastChosenFromTheBrowseMenu)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->browseControl, pInfo->vBar);
    const int iSaved = g_iVwBrowseRow;
    for (int iRow : {0, 2, kVwBrowseRows - 1}) {
        g_iVwBrowseRow = iRow;
        EXPECT_EQ(FrmBrowseKind(pInfo), g_vwBrowseRows[iRow].nKind) << iRow;
    }
    EXPECT_EQ(FrmBrowseKind(nullptr), -1);
    DestroyWindow(pInfo->vBar);
    EXPECT_EQ(pInfo->browseControl, nullptr) << "the bar that goes takes the control along";
    EXPECT_EQ(FrmBrowseKind(pInfo), -1);
    g_iVwBrowseRow = iSaved;
}

// A right press in the pane of a window that is not the current one activates that window's
// frame first; in the current one nothing changes.
TEST_F(DocChildrenTest, APressInAnotherWindowsPaneActivatesItsFrame)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    ASSERT_EQ(FrmCurDocWnd(), hB);
    const HWND hPaneA = FrmGetDocWndInfo(hA)->paneWnd;
    FrmActivateDocFrame(hPaneA);
    EXPECT_EQ(FrmCurDocWnd(), hA);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), hA);
    FrmActivateDocFrame(hPaneA);
    EXPECT_EQ(FrmCurDocWnd(), hA) << "already current";
    FrmActivateDocFrame(nullptr);
    EXPECT_EQ(FrmCurDocWnd(), hA);
}

// A window's view shows (and lets the pointer find) the guidelines of the display setting from
// its making on, and follows the Guidelines command in every window.
TEST_F(DocChildrenTest, TheViewsShowTheGuidelinesOfTheSetting)
{
    const DWORD dwSaved = g_appDisplaySettings.dwGuidelineFlags;
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideMargin | kAppGuideHeaderFooter;
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    for (HWND h : {hA, hB}) {
        ASSERT_NE(FrmGetDocWndInfo(h)->view, nullptr);
        EXPECT_EQ(FrmGetDocWndInfo(h)->view->bGuides, kVwGuideMargins | kVwGuideHeaders);
    }
    // Table off, margins off, columns on, headers and footers on, drag on.
    EXPECT_EQ(TokSendIntegers(kCmdGuidelines, {0, 0, 1, 1, 1}), 0);
    for (HWND h : {hA, hB})
        EXPECT_EQ(FrmGetDocWndInfo(h)->view->bGuides, kVwGuideColumns | kVwGuideHeaders | kAppGuideDrag);
    g_appDisplaySettings.dwGuidelineFlags = dwSaved;
    FrmRefreshViewGuides();
}

// Zooming to a dragged rectangle shows it: the rectangle, in pixels of the window, is turned
// into document positions and the window's view scrolls to centre it; a rectangle already in
// the middle moves nothing, and a window without a record is left alone.
TEST_F(DocChildrenTest, ARectangleOfTheWindowIsScrolledIntoTheMiddleOfTheView)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    VIEWSTATE* pView = FrmGetDocWndInfo(hFrame)->view;
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(g_dsp.pView, pView) << "the window is the current one";
    ASSERT_GT(pView->lVisibleHeight, 0);
    pView->lDocHeight = std::max<LONG>(pView->lDocHeight, 20 * pView->lVisibleHeight);
    const LONG lTop = pView->lTopPos;
    FrmScrollRectIntoView(nullptr, RECT{0, 0, 10, 10}, kVwScrollCentre);
    EXPECT_EQ(pView->lTopPos, lTop);
    FrmScrollRectIntoView(hFrame, RECT{20, 3000, 60, 3040}, kVwScrollCentre);
    EXPECT_GT(pView->lTopPos, lTop) << "a rectangle far below the window brings the view down";
}

TEST_F(DocChildrenTest, ScrollDistancesFollowTheRequest)
{
    VIEWSTATE view{};
    view.lTopPos = 1000;
    view.lVisibleHeight = 400;
    view.lDocHeight = 5000;
    struct ROW {
        int nCode;
        int nTrack;
        LONG dy;
    };
    const ROW rows[] = {
        {SB_LINEUP, 0, -50},      {SB_LINEDOWN, 0, 50},    {SB_PAGEUP, 0, -400}, {SB_PAGEDOWN, 0, 400},
        {SB_TOP, 0, -1000},       {SB_BOTTOM, 0, 3600},    {SB_THUMBTRACK, 1000, 0},
        {SB_THUMBTRACK, 1300, 300}, {SB_THUMBPOSITION, 200, -800}, {SB_ENDSCROLL, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.nCode << " track " << row.nTrack);
        EXPECT_EQ(FrmVScrollDistance(view, row.nCode, row.nTrack, 50), row.dy);
    }
}

TEST_F(DocChildrenTest, TheVerticalBarAnswersTheHelpRequestByWhatItNames)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const HWND hVBar = FrmGetDocWndInfo(hFrame)->vBar;
    const UINT uHelp = WutlLinkHelpMessage();
    ASSERT_NE(uHelp, 0u);
    struct ROW {
        const char* name;
        DWORD cbSize;
        DWORD dwKind;
        LRESULT lr;
        DWORD dwContext;
    };
    const ROW rows[] = {
        {"a control", sizeof(LINKHELPREQ), 1, kFrmBarHelpFound, kFrmBarHelpControl},
        {"another control", sizeof(LINKHELPREQ), 8, kFrmBarHelpFound, kFrmBarHelpControl},
        {"the bar", sizeof(LINKHELPREQ), 0, kFrmBarHelpFound, kFrmBarHelpBar},
        {"a record too short for the answer", offsetof(LINKHELPREQ, dwContext), 1, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        req.cbSize = row.cbSize;
        req.dwKind = row.dwKind;
        EXPECT_EQ(SendMessageA(hVBar, uHelp, kFrmBarHelpRequest, reinterpret_cast<LPARAM>(&req)), row.lr);
        EXPECT_EQ(req.dwContext, row.dwContext);
    }
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    EXPECT_EQ(SendMessageA(hVBar, uHelp, kHelpLocate, reinterpret_cast<LPARAM>(&req)), 0) << "other codes";
}

TEST_F(DocChildrenTest, ABrowseButtonGivesTheFocusBackButOtherNotificationsAreIgnored)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    struct ROW {
        int nCode;
        bool fFocusToPane;
    };
    const ROW rows[] = {{0, true}, {5, true}, {6, true}, {1, false}, {7, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nCode);
        SetFocus(pInfo->vBar);
        ASSERT_EQ(GetFocus(), pInfo->vBar);
        SendMessageA(pInfo->vBar, WM_COMMAND, MAKEWPARAM(kFrmBrowseNext1, row.nCode),
                     reinterpret_cast<LPARAM>(GetDlgItem(pInfo->vBar, kFrmBrowseNext1)));
        EXPECT_EQ(GetFocus() == pInfo->paneWnd, row.fFocusToPane);
    }
    // While a text box's text is edited as a window of its own, the buttons do nothing.
    DOCSTATE* pDoc = g_eng.hDocCurrent;
    ASSERT_NE(pDoc, nullptr);
    const WORD wKind = pDoc->wContextKind;
    const BYTE bFlags = pDoc->bDocFlags;
    struct STATE {
        const char* name;
        WORD wKind;
        BYTE bFlags;
        bool fFocusToPane;
    } states[] = {
        {"a stand-alone box text", 11, static_cast<BYTE>(bFlags | kEngDocFlagStandAlone), false},
        {"a box text kept in its parent", 11, static_cast<BYTE>(bFlags & ~kEngDocFlagStandAlone), true},
        {"another stand-alone sub-document", 13, static_cast<BYTE>(bFlags | kEngDocFlagStandAlone), true},
    };
    for (const STATE& st : states) {
        SCOPED_TRACE(st.name);
        pDoc->wContextKind = st.wKind;
        pDoc->bDocFlags = st.bFlags;
        SetFocus(pInfo->vBar);
        SendMessageA(pInfo->vBar, WM_COMMAND, MAKEWPARAM(kFrmBrowseNext1, 0),
                     reinterpret_cast<LPARAM>(GetDlgItem(pInfo->vBar, kFrmBrowseNext1)));
        pDoc->wContextKind = wKind;
        pDoc->bDocFlags = bFlags;
        EXPECT_EQ(GetFocus() == pInfo->paneWnd, st.fFocusToPane);
    }
}

// A right press on the vertical bar, or on one of its browse buttons, opens the help menu of the
// control under the point (the bar's own where none lies) at that point, with its topic.
TEST_F(DocChildrenTest, ARightPressOnTheVerticalBarOrItsButtonsOpensTheControlsHelpMenu)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const HWND hVBar = FrmGetDocWndInfo(hFrame)->vBar;
    ASSERT_NE(hVBar, nullptr);
    const HWND hNext = GetDlgItem(hVBar, kFrmBrowseNext1);
    const HWND hMenu = GetDlgItem(hVBar, kFrmBrowseMenu1);
    ASSERT_NE(hNext, nullptr);
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(IsWindowVisible(hNext));
    POINT ptOnNext{2, 3};
    MapWindowPoints(hNext, hVBar, &ptOnNext, 1);
    // The split box is the bar's own; the scroll bar is a control of no topic of its own.
    RECT rcBox{};
    FrmVBarSplitBox(hVBar, &rcBox);
    ASSERT_FALSE(IsRectEmpty(&rcBox));
    const HWND hScroll = FrmPaneScrollBar(hVBar);
    ASSERT_NE(hScroll, nullptr);
    RECT rcScroll{};
    GetClientRect(hScroll, &rcScroll);
    POINT ptOnScroll{rcScroll.right / 2, rcScroll.bottom / 2};
    MapWindowPoints(hScroll, hVBar, &ptOnScroll, 1);
    const HWND hSavedCur = g_vwWnd.hCurWnd;
    g_vwWnd.hCurWnd = hFrame;
    struct ROW {
        const char* name;
        HWND hTarget;
        POINT ptSent;     // in the target's client coordinates
        DWORD dwTopic;
        bool fMenu;       // else the topic shows at once
    } rows[] = {
        {"the next button", hNext, {2, 3}, 520, true},
        {"the bar over the next button", hVBar, ptOnNext, 520, true},
        {"the menu button", hMenu, {1, 1}, 572, true},
        {"the bar over its scroll bar", hVBar, ptOnScroll, 547, true},
        {"the bar's split box", hVBar, {rcBox.left + 1, rcBox.top + 1}, 545, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_vwCtx.dwHelp = 0;
        PlatMenuTrackReset();
        SendMessageA(r.hTarget, WM_RBUTTONUP, 0, MAKELPARAM(r.ptSent.x, r.ptSent.y));
        if (!r.fMenu) {
            EXPECT_TRUE(PlatMenuTracks(1).empty());
            continue;
        }
        POINT ptScreen = r.ptSent;
        ClientToScreen(r.hTarget, &ptScreen);
        const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0].x, ptScreen.x);
        EXPECT_EQ(tracks[0].y, ptScreen.y);
        EXPECT_EQ(tracks[0].hWndOwner, hFrame);
        EXPECT_EQ(g_vwCtx.dwHelp, r.dwTopic);
    }
    g_vwWnd.hCurWnd = hSavedCur;
}

// Dragging the vertical bar's thumb shows the numbers of the page under the track position in a
// tip that leaves the keyboard where it is; the end of the scroll takes the tip away, but not a
// tip another drag shows.
TEST_F(DocChildrenTest, DraggingTheThumbShowsThePageUnderItUntilTheScrollEnds)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo->view, nullptr);
    pInfo->view->lTopPos = 0;
    const HWND hScroll = FrmPaneScrollBar(pInfo->vBar);
    ASSERT_NE(hScroll, nullptr);
    FrmDestroyDragTip();
    SetFocus(pInfo->paneWnd);
    const auto Scroll = [&](int nCode) {
        SendMessageA(pInfo->vBar, WM_VSCROLL, MAKEWPARAM(nCode, 0), reinterpret_cast<LPARAM>(hScroll));
    };
    const auto TipText = [] {
        char sz[kDragTipTextMax] = "";
        FrmDragTipText(sz, sizeof sz);
        return std::string(sz);
    };

    // The pointer on the bar, halfway down the window.
    RECT rcBar{};
    GetWindowRect(pInfo->vBar, &rcBar);
    POINT ptSaved{};
    GetCursorPos(&ptSaved);
    SetCursorPos((rcBar.left + rcBar.right) / 2, (rcBar.top + rcBar.bottom) / 2);
    const auto ProofingAsked = [] {
        const std::vector<SEAMCALL>& calls = EngSeamCalls();
        return std::any_of(calls.begin(), calls.end(), [](const SEAMCALL& c) {
            return std::string(c.pszName) == "PrfInvalidateAllProofing";
        });
    };
    pInfo->view->lDocHeight = 100000;
    EngSeamCallsClear();
    Scroll(SB_LINEDOWN);
    EXPECT_FALSE(FrmDragTipShown()) << "a line step shows no tip";
    EXPECT_TRUE(ProofingAsked()) << "a step that scrolls has the whole document proofed again";
    pInfo->view->lTopPos = 0;
    // The page list is the current document's: the frame's, as a press on its bar makes it.
    (void)EngActivateDocWindow(hFrame, TRUE);
    ASSERT_EQ(FrmCurDocWnd(), hFrame);
    // The page at the top, where the thumb's track position stands before a drag moves it.
    DocPageList pages;
    DSPPAGE* p = pages.Add();
    p->absTopPage = 0;
    p->absTopNormal = 0;
    p->pageHeightPage = 13200;
    p->pageHeightNormal = 12000;
    p->pageWidth = 10200;
    p->numbers[0] = 4;
    p->numbers[1] = 4;
    p->numbers[2] = 2;
    p->numbers[3] = 1;
    p->pageFlags = kDpKindLast;
    const std::string strExpected = VwPageTipText(p->numbers, p->numberStyles);
    ASSERT_NE(strExpected.find('\n'), std::string::npos) << "the chapter line";
    EngSeamCallsClear();
    Scroll(SB_THUMBTRACK);
    EXPECT_FALSE(ProofingAsked()) << "a track at the top scrolls nothing";
    ASSERT_TRUE(FrmDragTipShown());
    EXPECT_EQ(TipText(), strExpected);
    EXPECT_EQ(GetFocus(), pInfo->paneWnd) << "the tip leaves the keyboard where it was";
    RECT rcTip{};
    GetWindowRect(FrmDragTipHandle(), &rcTip);
    POINT ptCursor{};
    GetCursorPos(&ptCursor);
    EXPECT_EQ(rcTip.bottom, ptCursor.y - 10) << "ten pixels above the pointer";
    EXPECT_EQ(rcTip.right, ptCursor.x) << "left of it, over the document";
    Scroll(SB_THUMBTRACK);
    EXPECT_TRUE(FrmDragTipShown()) << "a further track keeps it";
    Scroll(SB_ENDSCROLL);
    EXPECT_FALSE(FrmDragTipShown());
    EXPECT_EQ(FrmDragTipHandle(), nullptr);

    // A drag tip of something else stays through a scroll's end.
    ASSERT_NE(FrmCreateDragTip(g_hWndMain, 0, nullptr, nullptr), nullptr);
    Scroll(SB_ENDSCROLL);
    EXPECT_NE(FrmDragTipHandle(), nullptr);
    FrmDestroyDragTip();
    SetCursorPos(ptSaved.x, ptSaved.y);
}

TEST_F(DocChildrenTest, AClickInTheSplitBoxOpensTheRevealCodesPane)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    RECT rcBox{};
    FrmVBarSplitBox(pInfo->vBar, &rcBox);
    ASSERT_FALSE(IsRectEmpty(&rcBox)) << "the strip above the scroll bar";
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    ASSERT_EQ(pExtra->hRevealPane, nullptr);
    const LPARAM lPoint = MAKELPARAM(rcBox.left, rcBox.top);
    SendMessageA(pInfo->vBar, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    EXPECT_EQ(GetCapture(), pInfo->vBar);
    SendMessageA(pInfo->vBar, WM_LBUTTONUP, 0, lPoint);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_NE(pExtra->hRevealPane, nullptr);
    EXPECT_TRUE(IsWindowVisible(pExtra->hRevealPane));

    // A press outside the box starts nothing.
    SendMessageA(pInfo->vBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcBox.left, rcBox.bottom + 40));
    EXPECT_EQ(GetCapture(), nullptr);
}

// The window's pane kind follows the keyboard: the reveal-codes pane while it holds the focus
// (graphics editing and the other commands that refuse that pane read it), the document pane
// otherwise, and nothing without a current document window.
TEST_F(DocChildrenTest, ThePaneKindIsTheRevealCodesPaneOnlyWhileItHoldsTheKeyboard)
{
    const RevealCodesOnNew showOnNew;
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    ASSERT_EQ(FrmCurDocWnd(), hFrame);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const HWND hReveal = FrmWndExtra(hFrame)->hRevealPane;
    ASSERT_NE(hReveal, nullptr);
    SetFocus(pInfo->paneWnd);
    EXPECT_EQ(FrmDocWndPaneKind(), 0) << "the document pane";
    SetFocus(hReveal);
    ASSERT_EQ(GetFocus(), hReveal);
    EXPECT_EQ(FrmDocWndPaneKind(), kFrmPaneRevealCodes);
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(FrmDocWndPaneKind(), 0) << "no current document window";
    FrmSetCurDocWndInfo(pSaved);
    SetFocus(pInfo->paneWnd);
    EXPECT_EQ(FrmDocWndPaneKind(), 0);
}

// The display mode that zoom by clicking reads is the full-page toggle's: 0 while it is off.
TEST(FrameDisplayMode, TheModeIsTheFullPageTogglesAndMissingWithoutARecord)
{
    DOCWNDINFO info{};
    WORD wMode = 9;
    EXPECT_TRUE(FrmDisplayMode(&info, &wMode));
    EXPECT_EQ(wMode, 0);
    info.toggleDisplayMode = 2;   // the toggle shows the full page and goes back to page view
    EXPECT_TRUE(FrmDisplayMode(&info, &wMode));
    EXPECT_EQ(wMode, 2);
    EXPECT_FALSE(FrmDisplayMode(nullptr, &wMode));
    EXPECT_EQ(wMode, 0);
}

// With codes shown on new documents, a new window opens with its reveal-codes pane laid out below
// the document pane, and the document pane keeps its height (the group's own split, set here
// before, left it none, and the new window showed nothing).
TEST_F(DocChildrenTest, ANewWindowOpensWithTheRevealCodesPaneBelowItsDocument)
{
    const RevealCodesOnNew showOnNew;
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    ASSERT_NE(pExtra->hRevealPane, nullptr);
    EXPECT_EQ(pInfo->showCodes, 1);
    FrmLayoutDocWindow(hFrame);
    RECT rcPane{};
    RECT rcDoc{};
    GetWindowRect(pExtra->hRevealPane, &rcPane);
    GetWindowRect(pInfo->paneWnd, &rcDoc);
    EXPECT_GT(rcPane.bottom - rcPane.top, 0) << "the pane has its share of the height";
    EXPECT_GT(rcDoc.bottom - rcDoc.top, 0) << "the document pane keeps the rest";
    EXPECT_LE(rcDoc.bottom, rcPane.top) << "the document stands above the pane";

    // Between the horizontal bar and the pane the tracker bar shows and paints the strip: what
    // the frame's children cover reaches from the bar's bottom to the pane's top without a gap.
    ASSERT_NE(pExtra->hTrackerBar, nullptr);
    EXPECT_TRUE(IsWindowVisible(pExtra->hTrackerBar));
    RECT rcTracker{};
    RECT rcHBar{};
    GetWindowRect(pExtra->hTrackerBar, &rcTracker);
    GetWindowRect(pInfo->hBar, &rcHBar);
    EXPECT_EQ(rcTracker.bottom, rcPane.top);
    EXPECT_EQ(rcHBar.bottom, rcTracker.top);
    POINT pt{(rcTracker.left + rcTracker.right) / 2, rcTracker.top};
    ScreenToClient(hFrame, &pt);
    EXPECT_EQ(ChildWindowFromPoint(hFrame, pt), pExtra->hTrackerBar)
        << "the strip is the tracker bar's, not the frame's bare background";
}

// A frame opened with its reveal-codes pane laid out; the pane's settings put back at the end.
class DocChildrenRevealTest : public DocChildrenTest {
protected:
    void TearDown() override
    {
        g_appRevealSettings.fShowOnNew = 0;
        g_appRevealSettings.wInitialSize = m_wSavedSize;
        DocChildrenTest::TearDown();
    }
    HWND OpenFrameWithCodes()
    {
        g_appRevealSettings.fShowOnNew = 1;
        const HWND hFrame = OpenFrame();
        if (hFrame == nullptr || FrmWndExtra(hFrame)->hRevealPane == nullptr)
            return nullptr;
        FrmLayoutDocWindow(hFrame);
        return hFrame;
    }
    static int Height(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        return int(rc.bottom - rc.top);
    }
    const WORD m_wSavedSize = g_appRevealSettings.wInitialSize;
};

// The tracker bar above the reveal-codes pane is dragged to size the pane: let go higher up, the
// pane grows by the distance and the document pane shrinks by it, and the new share is what new
// documents open with; let go at the frame's bottom, the pane closes and new documents open
// without it.
TEST_F(DocChildrenRevealTest, DraggingTheTrackerBarSizesTheRevealCodesPaneAndAtTheBottomClosesIt)
{
    const HWND hFrame = OpenFrameWithCodes();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    ASSERT_TRUE(IsWindowVisible(pExtra->hTrackerBar));
    const int cyPane = Height(pExtra->hRevealPane);
    const int cyDoc = Height(pInfo->paneWnd);
    ASSERT_GT(cyDoc, 120) << "room to drag in";
    const HWND hTracker = pExtra->hTrackerBar;

    // Up by 100 pixels: the press takes the mouse, the move draws the line, the release sizes.
    SendMessageA(hTracker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 1));
    EXPECT_EQ(GetCapture(), hTracker);
    SendMessageA(hTracker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, -50));
    SendMessageA(hTracker, WM_LBUTTONUP, 0, MAKELPARAM(20, -99));
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is released";
    EXPECT_TRUE(IsWindowVisible(pExtra->hRevealPane));
    EXPECT_NEAR(Height(pExtra->hRevealPane), cyPane + 100, 4) << "the pane grew by the drag";
    EXPECT_NEAR(Height(pInfo->paneWnd), cyDoc - 100, 4) << "the document pane gave it the room";
    RECT rcTracker{};
    RECT rcPane{};
    GetWindowRect(hTracker, &rcTracker);
    GetWindowRect(pExtra->hRevealPane, &rcPane);
    EXPECT_EQ(rcTracker.bottom, rcPane.top) << "the bar stands on the pane";
    EXPECT_GT(g_appRevealSettings.wInitialSize, m_wSavedSize) << "new documents open with the larger pane";
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 1u);

    // The mouse taken by another window ends the drag: the pane stays as it was.
    const int cyNow = Height(pExtra->hRevealPane);
    SendMessageA(hTracker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 1));
    SendMessageA(hTracker, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, -40));
    SetCapture(pInfo->paneWnd);
    ReleaseCapture();
    SendMessageA(hTracker, WM_LBUTTONUP, 0, MAKELPARAM(20, -40));
    EXPECT_EQ(Height(pExtra->hRevealPane), cyNow) << "a release after the capture went sizes nothing";

    // Down past the frame's bottom: the pane closes.
    RECT rcClient{};
    GetClientRect(hFrame, &rcClient);
    SendMessageA(hTracker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 1));
    SendMessageA(hTracker, WM_LBUTTONUP, 0, MAKELPARAM(20, rcClient.bottom));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(IsWindowVisible(pExtra->hRevealPane));
    EXPECT_FALSE(IsWindowVisible(hTracker));
    EXPECT_EQ(pInfo->showCodes, 0);
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 0u) << "new documents open without the pane";
}

// PrefRevealCodes's window size is the current window's pane size at once, not only that of the
// windows opened later.
TEST_F(DocChildrenRevealTest, TheRevealCodesWindowSizeSettingSizesTheCurrentWindowsPaneAtOnce)
{
    const HWND hFrame = OpenFrameWithCodes();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    for (const WORD wSize : {WORD(50), WORD(20)}) {
        SCOPED_TRACE(wSize);
        CQMToken tok(kCmdPrefRevealCodes);
        ASSERT_NE(tok.SetParamCount(17), 0);
        ASSERT_NE(tok.SetParamU16(2, wSize), 0);
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_EQ(g_appRevealSettings.wInitialSize, wSize);
        // The height divided: the group view's top to the pane's bottom.
        RECT rcGroup{};
        RECT rcPane{};
        GetWindowRect(pInfo->groupView, &rcGroup);
        GetWindowRect(pExtra->hRevealPane, &rcPane);
        const int cyAll = int(rcPane.bottom - rcGroup.top);
        EXPECT_NEAR(Height(pExtra->hRevealPane), cyAll * wSize / 100, 2);
    }
}

// The browse buttons show the faces of bitmap 2502: two arrow heads up on previous, a dot on the
// menu button, two down on next, the bitmap's light grey showing the button face; the menu button
// shows the chosen browse kind's picture once there is one.
TEST_F(DocChildrenTest, TheBrowseButtonsShowTheirFacesFromTheBitmap)
{
    constexpr int cx = 18;
    constexpr int cy = 16;
    const HDC hdcScreen = GetDC(nullptr);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, cx, cy);
    ReleaseDC(nullptr, hdcScreen);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    const HWND hButton = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, cx, cy, g_hWndMain, nullptr, nullptr, nullptr);
    ASSERT_NE(hButton, nullptr);
    const HBITMAP hbmSavedChoice = g_hbmVwBrowseChoose;
    g_hbmVwBrowseChoose = nullptr;
    const auto draw = [&](int nId) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(nId);
        dis.hwndItem = hButton;
        dis.hDC = hdc;
        dis.rcItem = RECT{0, 0, cx, cy};
        FrmDrawBrowseButton(hButton, &dis);
    };
    // The 8 x 8 face stands centred: its top-left pixel at (5, 4).
    const auto black = [&](int x, int y) { return GetPixel(hdc, 5 + x, 4 + y) == RGB(0, 0, 0); };
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    struct ROW {
        int nId;
        bool afBlack[4];   // face pixels (3, 0), (1, 1), (1, 3), (3, 7)
    } rows[] = {
        {kFrmBrowsePrev1, {true, false, false, false}},
        {kFrmBrowseMenu2, {false, false, true, false}},
        {kFrmBrowseNext1, {false, true, false, true}},
        {kFrmBrowsePrev2, {true, false, false, false}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nId);
        draw(r.nId);
        EXPECT_EQ(black(3, 0), r.afBlack[0]);
        EXPECT_EQ(black(1, 1), r.afBlack[1]);
        EXPECT_EQ(black(1, 3), r.afBlack[2]);
        EXPECT_EQ(black(3, 7), r.afBlack[3]);
        EXPECT_EQ(GetPixel(hdc, 5, 4), crFace) << "the bitmap's light grey is not drawn";
    }
    // A chosen kind's picture on the menu button: a black 4 x 4 square centred.
    const HBITMAP hbmChoice = CreateCompatibleBitmap(hdc, 4, 4);
    const HDC hdcChoice = CreateCompatibleDC(hdc);
    const HGDIOBJ hOldChoice = SelectObject(hdcChoice, hbmChoice);
    RECT rcChoice{0, 0, 4, 4};
    FillRect(hdcChoice, &rcChoice, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(hdcChoice, hOldChoice);
    DeleteDC(hdcChoice);
    g_hbmVwBrowseChoose = hbmChoice;
    draw(kFrmBrowseMenu1);
    EXPECT_EQ(GetPixel(hdc, 7, 6), RGB(0, 0, 0)) << "the chosen kind's picture";
    EXPECT_EQ(GetPixel(hdc, 6, 5), crFace) << "not the bitmap's dot";
    draw(kFrmBrowseNext2);
    EXPECT_TRUE(black(1, 1)) << "previous and next keep their faces";
    g_hbmVwBrowseChoose = hbmSavedChoice;
    DeleteObject(hbmChoice);
    DestroyWindow(hButton);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

}  // namespace
