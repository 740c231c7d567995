// doclayout_test.cpp: a document frame's layout pass as rectangles, and the switches that show and
// hide its bars and ruler.
#include "platform/afx/doc.h"
#include "docframefixture.h"

#include "frame/docchildren.h"
#include "frame/doclayout.h"
#include "frame/docwndrecord.h"
#include "frame/fmtwindows.h"
#include "frame/seams.h"
#include "platform/win/sysinfo.h"

namespace {

// Checks how a document frame divides its client area among the feature-bar area, ruler, scroll
// bars and group view, using real windows. The fixture opens a frame, sizes it and keeps its
// window record; a test then changes the record or the global settings, runs a layout and reads
// the children's rectangles back in the frame's client coordinates. Other tests cover the calls
// that act only on a change, and the resize that either lays out at once or posts the layout for
// later. Record and settings are shared with the frame, so they are put back before the base
// fixture closes the documents.
constexpr const char* kLayoutAreaClass = "DocLayoutTestArea";
constexpr int kLayoutAreaHeight = 30;

// A rectangle of hWnd in its parent's client coordinates.
RECT LayoutRectInParent(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class DocLayoutTest : public DocFrameFixture {
protected:
    HWND m_hFrame = nullptr;
    DOCWNDINFO* m_pInfo = nullptr;
    int m_nFacing = 0;   // stands for the two-page view's record: the window has panes

    void SetUp() override
    {
        DocFrameFixture::SetUp();
        // The settings come before OpenFrame, so the frame is made with the ruler off and both
        // scroll bars on; the ruler test asserts that starting state.
        g_appEnvSettings.fRulerOnNew = 0;
        g_appDisplaySettings.wHorizontalScrollBar = 1;
        g_appDisplaySettings.fVerticalScrollBar = 1;
        g_fFrmHBarVisible = FALSE;
        m_hFrame = OpenFrame();
        ASSERT_NE(m_hFrame, nullptr);
        m_pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(m_pInfo, nullptr);
        ShowWindow(m_hFrame, SW_RESTORE);
        SetWindowPos(m_hFrame, nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        // facingPages may point at m_nFacing, which is no real FACINGSTATE, so it must be null
        // again before the base fixture closes the documents. The record is touched only if the
        // frame still has it.
        if (m_pInfo != nullptr && FrmGetDocWndInfo(m_hFrame) == m_pInfo)
            m_pInfo->facingPages = nullptr;
        g_hFrmDocHostDlg = nullptr;
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        DocFrameFixture::TearDown();
    }
    void SetPanes(bool fPanes)
    {
        m_pInfo->facingPages = fPanes ? reinterpret_cast<FACINGSTATE*>(&m_nFacing) : nullptr;
    }
    // A feature-bar area that takes room: window word 18 set, word 12 its height.
    HWND MakeFeatureArea()
    {
        // The class stays registered after the test, and registering the same name again would
        // fail, so the flag is static. It stays false after a failed registration, and the next
        // call tries again.
        static bool s_fRegistered = false;
        if (!s_fRegistered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            // Window words are addressed by byte offset: the word at 18 takes bytes 18 and 19,
            // which fit in the 24.
            wc.cbWndExtra = 24;
            wc.lpszClassName = kLayoutAreaClass;
            s_fRegistered = RegisterClassA(&wc) != 0;
        }
        // Starts at 10 by 10, so the height of 30 and the full width checked later are the
        // layout's work. As a child window it is destroyed with the frame.
        const HWND hArea = CreateWindowExA(0, kLayoutAreaClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hFrame,
                                           nullptr, nullptr, nullptr);
        SetWindowWord(hArea, 18, 1);
        SetWindowWord(hArea, 12, kLayoutAreaHeight);
        return hArea;
    }
};

TEST_F(DocLayoutTest, TheAreaTheBarsAndTheGroupViewShareTheClientArea)
{
    m_pInfo->featureBarArea = MakeFeatureArea();
    ASSERT_TRUE(FrmLayoutDocWindow(m_hFrame));
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);

    const RECT rcArea = LayoutRectInParent(m_pInfo->featureBarArea);
    EXPECT_EQ(rcArea.top, 0);
    EXPECT_EQ(rcArea.bottom, kLayoutAreaHeight);
    EXPECT_EQ(rcArea.right, rcClient.right);

    const RECT rcH = LayoutRectInParent(m_pInfo->hBar);
    EXPECT_EQ(rcH.bottom, rcClient.bottom);
    EXPECT_EQ(rcH.bottom - rcH.top, g_cyFrmHBar);
    EXPECT_EQ(rcH.left, 0);
    EXPECT_EQ(rcH.right, rcClient.right);

    const RECT rcV = LayoutRectInParent(m_pInfo->vBar);
    EXPECT_EQ(rcV.right, rcClient.right);
    EXPECT_EQ(rcV.right - rcV.left, g_cxFrmVBar);
    EXPECT_EQ(rcV.top, kLayoutAreaHeight);
    EXPECT_EQ(rcV.bottom, rcH.top + cyEdge) << "the vertical bar overlaps the horizontal bar's edge";

    // The view runs under the near edge of each bar. With edges of 2 pixels, a horizontal bar
    // whose top is at 340 and a vertical bar whose left is at 460, it ends at 342 and 462.
    const RECT rcG = LayoutRectInParent(m_pInfo->groupView);
    EXPECT_EQ(rcG.left, 0);
    EXPECT_EQ(rcG.top, kLayoutAreaHeight);
    EXPECT_EQ(rcG.right, rcV.left + cxEdge);
    EXPECT_EQ(rcG.bottom, rcH.top + cyEdge);
    // The margins are distances from the client's sides, not corners: in a client 480 wide, a view
    // ending at 462 leaves a right margin of 18.
    const RECT& m = FrmWndExtra(m_hFrame)->rcGroupMargins;
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.top, kLayoutAreaHeight);
    EXPECT_EQ(m.right, rcClient.right - rcG.right);
    EXPECT_EQ(m.bottom, rcClient.bottom - rcG.bottom);
}

TEST_F(DocLayoutTest, AWindowInPlaceKeepsFourPixelsFromItsEdges)
{
    m_pInfo->inPlace = 1;
    // With both scroll bars off, the four-pixel border is all that separates the view from the
    // client's sides: a client 480 wide gives a view from 4 to 476.
    g_appDisplaySettings.wHorizontalScrollBar = 0;
    g_appDisplaySettings.fVerticalScrollBar = 0;
    FrmLayoutDocWindow(m_hFrame);
    m_pInfo->inPlace = 0;
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    const RECT rcG = LayoutRectInParent(m_pInfo->groupView);
    EXPECT_EQ(rcG.left, 4);
    EXPECT_EQ(rcG.top, 4);
    EXPECT_EQ(rcG.right, rcClient.right - 4);
    EXPECT_EQ(rcG.bottom, rcClient.bottom - 4);
}

TEST_F(DocLayoutTest, PanesTakeTheHorizontalBarAwayAtTheOutermostLayoutOnly)
{
    FrmLayoutDocWindow(m_hFrame);
    ASSERT_TRUE(IsWindowVisible(m_pInfo->hBar));

    SetPanes(true);
    // With the depth raised, the bar stays visible although the panes are set; the same call at
    // the old depth then hides it. The raise and the drop must balance, or later layouts would
    // count as nested too.
    ++g_nFrmLayoutDepth;   // a layout inside another changes no visibility
    FrmLayoutDocWindow(m_hFrame);
    --g_nFrmLayoutDepth;
    EXPECT_TRUE(IsWindowVisible(m_pInfo->hBar));

    FrmLayoutDocWindow(m_hFrame);
    EXPECT_FALSE(IsWindowVisible(m_pInfo->hBar));
    EXPECT_EQ(GetWindowWord(m_pInfo->hBar, kFrmHBarWordShown), 0);
    const RECT rcG = LayoutRectInParent(m_pInfo->groupView);
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    EXPECT_EQ(rcG.bottom, rcClient.bottom) << "the view takes the bar's room";

    SetPanes(false);
    FrmLayoutDocWindow(m_hFrame);
    EXPECT_TRUE(IsWindowVisible(m_pInfo->hBar)) << "back when the panes go";
}

TEST_F(DocLayoutTest, SettingTwoIsStoredAsNeverAndHidesTheBar)
{
    FrmLayoutDocWindow(m_hFrame);
    g_appDisplaySettings.wHorizontalScrollBar = 2;
    FrmLayoutDocWindow(m_hFrame);
    EXPECT_EQ(g_appDisplaySettings.wHorizontalScrollBar, 0);
    EXPECT_FALSE(IsWindowVisible(m_pInfo->hBar));
}

TEST_F(DocLayoutTest, NothingIsLaidOutWhileTheStylesEditorsHostShows)
{
    const HWND hHost = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    FrmLayoutDocWindow(m_hFrame);
    const RECT rcBefore = LayoutRectInParent(m_pInfo->groupView);
    // A place the layout would not choose: if the view is still at 7, 9 afterwards, nothing was
    // laid out. Once the host is hidden, with its handle still set, the view returns to its first
    // rectangle.
    MoveWindow(m_pInfo->groupView, 7, 9, 50, 60, FALSE);
    g_hFrmDocHostDlg = hHost;
    FrmLayoutDocWindow(m_hFrame);
    RECT rc = LayoutRectInParent(m_pInfo->groupView);
    EXPECT_EQ(rc.left, 7);
    EXPECT_EQ(rc.top, 9);
    ShowWindow(hHost, SW_HIDE);
    FrmLayoutDocWindow(m_hFrame);
    rc = LayoutRectInParent(m_pInfo->groupView);
    EXPECT_TRUE(EqualRect(&rc, &rcBefore)) << "a hidden host stops nothing";
    g_hFrmDocHostDlg = nullptr;
    DestroyWindow(hHost);
}

TEST_F(DocLayoutTest, ShowScrollBarsLaysOutOnlyWhenSomethingChanged)
{
    // A docking list always asks for a layout (its tools are shown or hidden): none here.
    DftList* pSavedList = m_pInfo->dockingList;
    // Put back at the end, so the frame is closed with the list it came with. The checks between
    // are EXPECTs, which carry on after a failure, so the restoring line is still reached.
    m_pInfo->dockingList = nullptr;
    FrmShowScrollBars(m_hFrame, TRUE);
    EXPECT_FALSE(FrmShowScrollBars(m_hFrame, TRUE)) << "nothing to change";
    SetPanes(true);
    EXPECT_TRUE(FrmShowScrollBars(m_hFrame, TRUE));
    EXPECT_FALSE(IsWindowVisible(m_pInfo->vBar));
    EXPECT_FALSE(IsWindowVisible(m_pInfo->hBar));
    EXPECT_FALSE(FrmShowScrollBars(m_hFrame, TRUE));
    SetPanes(false);
    EXPECT_TRUE(FrmShowScrollBars(m_hFrame, FALSE));
    EXPECT_TRUE(IsWindowVisible(m_pInfo->vBar));
    m_pInfo->dockingList = pSavedList;
}

TEST_F(DocLayoutTest, TheRulerFlagActsOnlyWhenItChanges)
{
    ASSERT_EQ(m_pInfo->rulerShown, 0);
    FrmSetDocWndFlag(m_pInfo, 1);
    EXPECT_EQ(m_pInfo->rulerShown, 1);
    ASSERT_NE(m_pInfo->rulerFrame, nullptr) << "the ruler is made when first shown";
    EXPECT_TRUE(IsWindowVisible(m_pInfo->rulerFrame));
    const RECT rcRuler = LayoutRectInParent(m_pInfo->rulerFrame);
    const RECT rcG = LayoutRectInParent(m_pInfo->groupView);
    EXPECT_EQ(rcRuler.top, 0);
    EXPECT_EQ(rcG.top, rcRuler.bottom) << "the ruler takes its strip from the top";
    EXPECT_TRUE(FrmRulerShown(m_hFrame));

    FrmSetDocWndFlag(m_pInfo, 0);
    EXPECT_FALSE(IsWindowVisible(m_pInfo->rulerFrame));
    // Shown behind the flag's back: rulerShown is still 0. A call that went by the window's
    // visibility instead of the flag would hide the ruler again.
    ShowWindow(m_pInfo->rulerFrame, SW_SHOWNA);
    FrmSetDocWndFlag(m_pInfo, 0);
    EXPECT_TRUE(IsWindowVisible(m_pInfo->rulerFrame)) << "an unchanged flag does nothing";
}

// A restored window is laid out at once. While the current window is maximised, or while the frame
// already waits for a delayed layout, the layout is posted: nothing moves until the message runs.
TEST_F(DocLayoutTest, AResizeLaysOutAtOnceUnlessMaximisedOrAlreadyPending)
{
    ASSERT_EQ(FrmCurDocWnd(), m_hFrame);
    const auto rightEdge = [this] { return LayoutRectInParent(m_pInfo->vBar).right; };
    // Moves the bar to x = 0, where its right edge equals its own width; that tells it from a bar
    // laid out against the client's right side.
    const auto displace = [this] { MoveWindow(m_pInfo->vBar, 0, 0, g_cxFrmVBar, 50, FALSE); };
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hFrame));
    ASSERT_NE(pFrame, nullptr);
    struct ROW {
        const char* name;
        bool fMaximised;
        bool fPending;
        int nPosted;
    } rows[] = {
        {"restored", false, false, 0},
        {"maximised", true, false, 1},
        {"a layout already pending", false, true, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ShowWindow(m_hFrame, r.fMaximised ? SW_MAXIMIZE : SW_RESTORE);
        // Messages left by the change of state go first, so that a layout among them cannot undo
        // the displacement below.
        Drain();
        RECT rcClient{};
        GetClientRect(m_hFrame, &rcClient);
        displace();
        if (r.fPending)
            pFrame->DelayRecalcLayout();
        EXPECT_EQ(FmtPostResizeOrLayout(m_hFrame, TRUE), r.nPosted);
        if (r.nPosted != 0) {
            EXPECT_EQ(rightEdge(), g_cxFrmVBar) << "nothing moves before the message runs";
            EXPECT_TRUE(pFrame->IsLayoutPending());
            Drain();
        }
        EXPECT_EQ(rightEdge(), rcClient.right);
        EXPECT_FALSE(pFrame->IsLayoutPending());
    }
    EXPECT_EQ(FmtPostResizeOrLayout(nullptr, TRUE), 0);
}

}  // namespace
