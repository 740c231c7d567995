// mainlayout_test.cpp: the interface font's kinds, the saved main-window placement and the menu
// library's user items run as commands.
#include "frame/mainlayout.h"

#include "frame/menurouter.h"
#include "core/app.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/wndhelpers.h"
#include "frame/activedocstage.h"
#include "frame/appbar/appbar.h"
#include "frame/mainframe.h"
#include "frame/mainservices.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// GDI gives a negative height for character height and a positive one for cell height; the
// absolute value lets sizes be compared whatever the sign.
LONG MlTestFontHeight(HFONT hFont)
{
    LOGFONTA lf{};
    GetObjectA(hFont, sizeof lf, &lf);
    return std::labs(lf.lfHeight);
}

// The functions under test take no frame argument, so g_hWndMain is pointed at the fixture's frame
// and put back afterwards. The interface font, the busy flag and the saved placement are also
// global, and TearDown returns them to their defaults.
class MainLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application bar's class is registered once per program; a test before may have
        // forgotten its atom while the class stayed.
        if (g_frmAppBar.atomClass == 0)
            UnregisterClassA(kAppBarClass, AfxGetInstanceHandle());
        m_pFrame = new CMainFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}));
        m_hFrame = m_pFrame->m_hWnd;
        m_hSavedMain = g_hWndMain;
        g_hWndMain = m_hFrame;
        g_appFrameSave = APPFRAMESAVE{};
    }
    void TearDown() override
    {
        (void)FrmSetInterfaceFont(kFrmFontDefault, FALSE);
        // A test that stopped early may have left the flag up, which would keep later placements
        // from being recorded.
        AppClearBusyFlag();
        g_appFrameSave = APPFRAMESAVE{};
        g_hWndMain = m_hSavedMain;
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
    }
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hSavedMain = nullptr;
};

// Every row starts from the larger font, makes its own kind and checks the size, the returned
// width and the fate of the old font. The unknown kind 7 leaves no interface font at all.
TEST_F(MainLayoutTest, FontKindsMakeTheirSizesAndDeleteTheOldFont)
{
    const HFONT hDefault = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const LONG cyDefault = MlTestFontHeight(hDefault);
    struct {
        int nKind;
        bool fFont;
        LONG cyExpected;
    } const rows[] = {
        {kFrmFontDefault, true, cyDefault},
        {kFrmFontLarger, true, cyDefault + kFrmFontStep},
        {kFrmFontSmaller, true, cyDefault - kFrmFontStep},
        {0x10000 | kFrmFontLarger, true, cyDefault + kFrmFontStep},   // only the low 16 bits count
        {7, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nKind);
        (void)FrmSetInterfaceFont(kFrmFontLarger, FALSE);
        const HFONT hBefore = FrmInterfaceFont();
        // The starting font must not be the stock one, because the check below expects it to be
        // deleted.
        ASSERT_NE(hBefore, hDefault);
        const LRESULT cxAverage = FrmSetInterfaceFont(r.nKind, FALSE);
        // GetObjectType answers 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(hBefore), 0u) << "the font of the kind before was not the default: deleted";
        const HFONT hNow = FrmInterfaceFont();
        if (!r.fFont) {
            EXPECT_EQ(hNow, nullptr);
            continue;
        }
        ASSERT_NE(hNow, nullptr);
        EXPECT_EQ(MlTestFontHeight(hNow), r.cyExpected);
        // The answer is the new font's average character width.
        const HDC hdc = GetDC(nullptr);
        const HGDIOBJ hOld = SelectObject(hdc, hNow);
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        // The old font goes back first, so the interface font is not left selected in a released
        // device context.
        SelectObject(hdc, hOld);
        ReleaseDC(nullptr, hdc);
        EXPECT_EQ(cxAverage, tm.tmAveCharWidth);
    }
    // The default while the default is current: nothing deleted, the stock font still answers.
    (void)FrmSetInterfaceFont(kFrmFontDefault, FALSE);
    (void)FrmSetInterfaceFont(kFrmFontDefault, FALSE);
    EXPECT_EQ(FrmInterfaceFont(), hDefault);
    // The stock font is shared by the whole system of controls that use it, so switching away from
    // it or choosing it again must leave it alive.
    EXPECT_NE(GetObjectType(hDefault), 0u);
    EXPECT_EQ(FrmInterfaceFontChoice(), kFrmFontDefault);
}

// With the second argument TRUE the new font also takes effect on the window: the application bar
// gets the height the font needs and is moved to sit on the frame's bottom edge at full width.
TEST_F(MainLayoutTest, NotifyingMovesTheApplicationBarAndSizesTheFrame)
{
    ShowWindow(m_hFrame, SW_SHOWNA);
    ASSERT_NE(g_frmAppBar.hWnd, nullptr);
    (void)FrmSetInterfaceFont(kFrmFontLarger, TRUE);
    const int cyBar = AppBarHeightForFont(FrmInterfaceFont(), nullptr, nullptr);
    EXPECT_EQ(g_frmAppBar.cyBar, cyBar);
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    RECT rcBar{};
    GetWindowRect(g_frmAppBar.hWnd, &rcBar);
    MapWindowPoints(nullptr, m_hFrame, reinterpret_cast<POINT*>(&rcBar), 2);
    EXPECT_EQ(rcBar.bottom, rcClient.bottom);
    // The window is one pixel lower than the recorded height; a cyBar of 24 would give a window 23
    // high.
    EXPECT_EQ(rcBar.bottom - rcBar.top, cyBar - 1);
    EXPECT_EQ(rcBar.right - rcBar.left, rcClient.right);
}

// The record holds left, top, width, height, show state and screen width. The first row, with
// edges 10, 20, 410 and 320, is kept as 10, 20, 400, 300, 1 and the screen's width. Hidden,
// minimised, busy and off-screen frames leave the record unchanged.
TEST_F(MainLayoutTest, ThePlacementIsRecordedOnlyForAVisibleFrameOnTheScreen)
{
    // Used as the left edge of the off-screen row, where the first column of the window already
    // lies past the screen's right side.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    struct {
        const char* name;
        int nShow;
        RECT rcNormal;
        bool fBusy;
        bool fRecorded;
        LONG lShowState;
    } const rows[] = {
        {"a normal window", SW_SHOWNORMAL, {10, 20, 410, 320}, false, true, SW_SHOWNORMAL},
        {"maximised: the restored rectangle, state 3", SW_SHOWMAXIMIZED, {15, 25, 415, 325}, false, true, 3},
        {"hidden", SW_HIDE, {10, 20, 410, 320}, false, false, 0},
        {"minimised", SW_SHOWMINNOACTIVE, {10, 20, 410, 320}, false, false, 0},
        {"busy", SW_SHOWNORMAL, {10, 20, 410, 320}, true, false, 0},
        {"restored off the screen's right", SW_SHOWNORMAL, {cxScreen, 20, cxScreen + 200, 320}, false, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Brings the frame back from the state of the row before, which may have hidden or
        // minimised it.
        ShowWindow(m_hFrame, SW_SHOWNORMAL);
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(m_hFrame, &wp);
        wp.rcNormalPosition = r.rcNormal;
        wp.showCmd = SW_SHOWNORMAL;
        // The restored rectangle is set while the window is normal, and the row's show state
        // follows. A maximised window therefore still has the rectangle that the record must hold
        // in place of its full-screen one.
        SetWindowPlacement(m_hFrame, &wp);
        ShowWindow(m_hFrame, r.nShow);
        if (r.fBusy)
            AppSetBusyFlag();
        // Emptied just before the call, so fChanged can only come from that call.
        g_appFrameSave = APPFRAMESAVE{};
        FrmRememberMainPlacement();
        AppClearBusyFlag();
        EXPECT_EQ(g_appFrameSave.fChanged, r.fRecorded ? TRUE : FALSE);
        if (!r.fRecorded)
            continue;
        EXPECT_EQ(g_appFrameSave.alPos[0], r.rcNormal.left);
        EXPECT_EQ(g_appFrameSave.alPos[1], r.rcNormal.top);
        EXPECT_EQ(g_appFrameSave.alPos[2], r.rcNormal.right - r.rcNormal.left);
        EXPECT_EQ(g_appFrameSave.alPos[3], r.rcNormal.bottom - r.rcNormal.top);
        EXPECT_EQ(g_appFrameSave.alPos[4], r.lShowState);
        EXPECT_EQ(g_appFrameSave.alPos[5], cxScreen);
    }
}

TEST_F(MainLayoutTest, UserButtonsSendTheLibrarysCommandWithOriginUser)
{
    CShellCommandLog log({0x0263});
    // The answer is chosen to differ from the command number, so the two cannot be confused in the
    // checks on nResult.
    log.Answer(0x0263, 0x10);
    // The second value is what the menu library answers for the pressed button: first a command
    // number, and further down 0 for a button it does not know.
    g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, 0x0263};
    const int nResult = FrmRunUserButton(0xE001, kFrmUserButtonFromKeys);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"0263 o0:"});
    // The answer is the dispatcher's for that command from a menu, not the library's number.
    EXPECT_EQ(nResult, CmdSendMenuCommand(0x0263));
    EXPECT_NE(nResult, 0x0263);
    (void)log.Take();
    g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, 0};
    EXPECT_EQ(FrmRunUserButton(0xE002, 0), 0);
    EXPECT_TRUE(log.Take().empty()) << "an identifier the library does not know sends nothing";
    g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, FALSE};
}

}  // namespace

namespace {

// A document with a title, for telling the active one apart.
class MlTitledDoc : public CDocument {
public:
    explicit MlTitledDoc(const char* pszTitle) { SetTitle(pszTitle); }
};

}  // namespace

// The active document is the active child's view's; another child made active answers its own,
// and without a child there is none.
TEST(MainServicesTest, TheActiveDocumentFollowsTheActiveChild)
{
    MlTitledDoc first("first");
    MlTitledDoc second("second");
    {
        // The stage lives only in this block; after it there is no main frame, which the check
        // behind the block relies on. Both documents are declared outside and outlive the views
        // attached to them.
        CActiveDocStage stage(&first);
        ASSERT_TRUE(stage.Ok());
        EXPECT_EQ(FrmActiveDocument(), &first);
        // A second child on the other document, made active.
        auto* pChild = new CMDIChildWnd();
        ASSERT_TRUE(pChild->Create(nullptr, "second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{10, 10, 200, 200},
                                   FrmMainFrame(), nullptr));
        // The document is a local object. MFC would otherwise delete it when its last view closes.
        second.m_bAutoDelete = FALSE;
        CCreateContext ctx{};
        // The view attaches itself to the document named in the creation context, and that is how
        // the second child comes to show the second document.
        ctx.m_pCurrentDoc = &second;
        auto* pView = new CActiveDocStageView();
        ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, pChild, AFX_IDW_PANE_FIRST,
                                  &ctx));
        pChild->SetActiveView(pView, FALSE);
        // Activation is requested from the MDI client, which is the parent of the child window.
        SendMessageA(GetParent(pChild->m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
        EXPECT_EQ(FrmActiveDocument(), &second);
        SendMessageA(GetParent(stage.m_hChild), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(stage.m_hChild), 0);
        EXPECT_EQ(FrmActiveDocument(), &first);
    }
    EXPECT_EQ(FrmActiveDocument(), nullptr) << "no main frame";
    CActiveDocStage empty(nullptr);
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(FrmActiveDocument(), nullptr) << "a main frame without a document window";
}

// Asked to lay out again, the main frame gives its MDI client the layout's rectangle back.
TEST(MainServicesTest, RecalcMainLayoutPlacesTheClientAgain)
{
    CActiveDocStage stage(nullptr);
    ASSERT_TRUE(stage.Ok());
    CMainFrame* pMain = FrmMainFrame();
    ASSERT_NE(pMain, nullptr);
    // The first pass makes the rectangle taken below the layout's own, not whatever the creation
    // left.
    FrmRecalcMainLayout();
    RECT rcWant{};
    GetWindowRect(pMain->m_hWndMDIClient, &rcWant);
    MoveWindow(pMain->m_hWndMDIClient, 3, 4, 20, 20, FALSE);
    FrmRecalcMainLayout();
    RECT rcNow{};
    GetWindowRect(pMain->m_hWndMDIClient, &rcNow);
    EXPECT_EQ(rcNow.left, rcWant.left);
    EXPECT_EQ(rcNow.top, rcWant.top);
    EXPECT_EQ(rcNow.right, rcWant.right);
    EXPECT_EQ(rcNow.bottom, rcWant.bottom);
    // Rules out that the small rectangle set above was itself taken as the right one.
    EXPECT_GT(rcNow.right - rcNow.left, 20);
}

// The main frame's menu change shows the menu bar, lists the document windows in the Window
// pop-up it is given and answers the bar shown before, so a caller can put that one back.
TEST(MainServicesTest, TheMenuChangeShowsTheBarListsTheWindowsAndAnswersTheBarBefore)
{
    MlTitledDoc doc("listed");
    CActiveDocStage stage(&doc);
    ASSERT_TRUE(stage.Ok());
    CMainFrame* pMain = FrmMainFrame();
    ASSERT_NE(pMain, nullptr);
    // Each pop-up starts with a single item, so a count above 1 means that document windows were
    // listed. The bar owns its pop-up, and destroying the bar destroys both.
    auto makeBar = [](HMENU* phWindow) {
        const HMENU hBar = CreateMenu();
        *phWindow = CreatePopupMenu();
        AppendMenuA(*phWindow, MF_STRING, 0x81D1, "&Cascade");
        AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(*phWindow), "&Window");
        return hBar;
    };
    HMENU hFirstWindow = nullptr;
    HMENU hSecondWindow = nullptr;
    const HMENU hFirst = makeBar(&hFirstWindow);
    const HMENU hSecond = makeBar(&hSecondWindow);
    const HMENU hBefore = GetMenu(pMain->m_hWnd);
    EXPECT_EQ(FrmSetMdiMenu(hFirst, hFirstWindow), hBefore);
    EXPECT_EQ(GetMenu(pMain->m_hWnd), hFirst);
    EXPECT_EQ(pMain->m_hMenuBarShown, hFirst);
    EXPECT_EQ(pMain->m_hWindowPopup, hFirstWindow);
    EXPECT_GT(GetMenuItemCount(hFirstWindow), 1) << "the document window is listed after the arrangement";
    EXPECT_EQ(FrmSetMdiMenu(hSecond, hSecondWindow), hFirst);
    EXPECT_EQ(GetMenu(pMain->m_hWnd), hSecond);
    // The entries must leave the old pop-up when another one takes over, which brings it back to
    // its own single item.
    EXPECT_EQ(GetMenuItemCount(hFirstWindow), 1) << "the list left the Window pop-up no longer shown";
    EXPECT_GT(GetMenuItemCount(hSecondWindow), 1);
    // The second bar has to be off the window before it is destroyed below.
    EXPECT_EQ(FrmSetMdiMenu(hBefore, nullptr), hSecond) << "the bar before put back";
    DestroyMenu(hFirst);
    DestroyMenu(hSecond);
}
