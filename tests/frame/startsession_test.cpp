// startsession_test.cpp: what the main frame keeps from one run of the program to the next, and
// its size grip. A user leaves the program through Exit with documents open; the next start opens
// the same documents again (the workspace), and the main window where the user left it.
#include "cmdnumbers.h"
#include "core/exitsettings.h"
#include "core/idle.h"
#include "core/regkey.h"
#include "core/settingkeys.h"
#include "core/startdocs.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/exitseams.h"
#include "frame/mainframe.h"
#include "frame/resizegrip.h"
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/filetest.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The start-up stages, one idle call each with the queue emptied between them, as the outer
// loop runs them after InitInstance.
void RunStartupStages(CQMApp& app)
{
    StartedAppDrain();
    for (LONG n = 0; !app.m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
        (void)app.OnIdle(n);
        StartedAppDrain();
    }
}

// The paths of the document windows open now.
std::set<std::string> OpenPaths()
{
    std::set<std::string> paths;
    for (const HWND hFrame : FrmDocFrameWindows()) {
        if (const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame); pInfo != nullptr && !pInfo->fileName.IsEmpty())
            paths.insert(static_cast<LPCSTR>(pInfo->fileName));
    }
    return paths;
}

// Where each named document window other than the current one stands when restored, as "left,
// top, right" by path (its height may be limited by the main window's size at the time, and the
// current window is given its start-up size).
std::map<std::string, std::string> FramePlaces()
{
    std::map<std::string, std::string> places;
    for (const HWND hFrame : FrmDocFrameWindows()) {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        if (pInfo == nullptr || pInfo->fileName.IsEmpty() || hFrame == FrmCurDocWnd() ||
            !GetWindowPlacement(hFrame, &wp))
            continue;
        const RECT& rc = wp.rcNormalPosition;
        places[static_cast<LPCSTR>(pInfo->fileName)] =
            std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right);
    }
    return places;
}

// The workspace's count of records, -1 when the key or the value is missing.
int WorkspaceCount()
{
    CSysRegKey key((std::string(kAppSettingsRoot) + "\\" + kAppWorkspaceSubKey).c_str());
    if (!key.IsOpen())
        return -1;
    BYTE ab[2] = {};
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    if (key.QueryValue(kWorkspaceCountValue, &dwType, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS || cb != 2)
        return -1;
    return ab[0] | (ab[1] << 8);
}

class StartSessionTest : public CStartedAppTest {
protected:
    void TearDown() override
    {
        CSysRegKey(kAppSettingsRoot).DeleteSubKey(kAppWorkspaceSubKey);
        CStartedAppTest::TearDown();
    }
};

// Two documents saved under names and left open when the user chooses Exit come back in windows
// of their own at the next start; the blank document the start makes comes first.
TEST_F(StartSessionTest, TheNextStartReopensTheDocumentsTheExitLeftOpen)
{
    const std::string strFolder = TestFolder();
    const std::string strFirst = PathJoin(strFolder, "first.qmd");
    const std::string strSecond = PathJoin(strFolder, "second.qmd");
    std::map<std::string, std::string> placed;
    {
        CStartedApp app("", EStartedTemplates::KeptForNextStart);
        ASSERT_TRUE(app.Started());
        RunStartupStages(app.App());
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceAlways;
        ASSERT_TRUE(StartedAppType("alpha"));
        StartedAppSaveAs(strFirst);
        CQMToken fileNew(kCmdFileNew);
        (void)fileNew.Send();
        ASSERT_TRUE(StartedAppType("beta"));
        StartedAppSaveAs(strSecond);
        ASSERT_EQ(OpenPaths(), (std::set<std::string>{strFirst, strSecond}));
        // The windows tiled, so each has a place of its own to come back to.
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdWindowTileVertical, 0);
        StartedAppDrain();
        placed = FramePlaces();
        ASSERT_EQ(placed.size(), 1u);
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdExitQuillmark, 0);
        StartedAppDrain();
        EXPECT_EQ(WorkspaceCount(), 2) << "one record for each named document";
    }
    CStartedApp app("", EStartedTemplates::FromEarlierStart);
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    EXPECT_EQ(OpenPaths(), (std::set<std::string>{strFirst, strSecond}));
    EXPECT_EQ(FramePlaces(), placed) << "the window behind the current one where the exit left it";
    EXPECT_EQ(FrmDocFrameWindows().size(), 2u) << "the blank start-up document made way for the first one opened";
}

// The main window left at a place and size of the user's comes back there at the next start:
// moved and sized while restored, and restored again after a maximised run, keeping the restored
// rectangle each time.
TEST_F(StartSessionTest, TheNextStartShowsTheMainWindowWhereTheExitLeftIt)
{
    struct ROW {
        const char* name;
        bool fMaximised;   // the user left the window maximised
    } rows[] = {{"restored", false}, {"maximised", true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CSysRegKey(kAppSettingsRoot).DeleteSubKey("MDI Frame Position");
        g_appFrameSave = APPFRAMESAVE{};
        const RECT rcLeft{40, 30, 40 + 700, 30 + 500};
        {
            CStartedApp app("", EStartedTemplates::KeptForNextStart);
            ASSERT_TRUE(app.Started());
            RunStartupStages(app.App());
            ShowWindow(g_hWndMain, SW_RESTORE);
            SetWindowPos(g_hWndMain, nullptr, rcLeft.left, rcLeft.top, rcLeft.right - rcLeft.left,
                         rcLeft.bottom - rcLeft.top, SWP_NOZORDER | SWP_NOACTIVATE);
            if (row.fMaximised)
                ShowWindow(g_hWndMain, SW_MAXIMIZE);
            StartedAppDrain();
            SendMessageA(g_hWndMain, WM_COMMAND, kCmdExitQuillmark, 0);
            StartedAppDrain();
            ASSERT_FALSE(IsWindow(g_hWndMain)) << "the exit closed the main window";
        }
        g_appFrameSave = APPFRAMESAVE{};
        CStartedApp app("", EStartedTemplates::FromEarlierStart);
        ASSERT_TRUE(app.Started());
        RunStartupStages(app.App());
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        ASSERT_TRUE(GetWindowPlacement(g_hWndMain, &wp));
        EXPECT_EQ(wp.rcNormalPosition.left, rcLeft.left);
        EXPECT_EQ(wp.rcNormalPosition.top, rcLeft.top);
        EXPECT_EQ(wp.rcNormalPosition.right, rcLeft.right);
        EXPECT_EQ(wp.rcNormalPosition.bottom, rcLeft.bottom);
        EXPECT_EQ(IsZoomed(g_hWndMain) != FALSE, row.fMaximised);
    }
    CSysRegKey(kAppSettingsRoot).DeleteSubKey("MDI Frame Position");
}

// The size grip in the main window's lower right corner, over the right end of the application
// bar: there whenever the window is restored with the bar shown, after a maximised spell too (the
// program starts maximised), and out of the way while maximised.
TEST_F(StartSessionTest, TheSizeGripIsInTheCornerWheneverTheWindowIsRestored)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const HWND hGrip = FrmSizeGripOf(g_hWndMain);
    ASSERT_NE(hGrip, nullptr);
    const auto* pMain = dynamic_cast<const CMainFrame*>(CWnd::FromHandlePermanent(g_hWndMain));
    ASSERT_NE(pMain, nullptr);
    ASSERT_NE(pMain->m_hWndAppBar, nullptr);
    ASSERT_TRUE(IsWindowVisible(pMain->m_hWndAppBar));
    struct ROW {
        const char* name;
        int nShow;
        bool fGrip;
    } rows[] = {
        {"maximised", SW_MAXIMIZE, false},
        {"restored", SW_RESTORE, true},
        {"maximised again", SW_MAXIMIZE, false},
        {"restored again", SW_RESTORE, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(g_hWndMain, row.nShow);
        StartedAppDrain();
        EXPECT_EQ(IsWindowVisible(hGrip) != FALSE, row.fGrip);
        if (!row.fGrip)
            continue;
        RECT rcClient{};
        GetClientRect(g_hWndMain, &rcClient);
        RECT rcGrip{};
        GetWindowRect(hGrip, &rcGrip);
        MapWindowPoints(nullptr, g_hWndMain, reinterpret_cast<POINT*>(&rcGrip), 2);
        EXPECT_EQ(rcGrip.right, rcClient.right);
        EXPECT_EQ(rcGrip.bottom, rcClient.bottom);
        EXPECT_EQ(rcGrip.right - rcGrip.left, kFrmSizeGripSide);
        // Topmost among the frame's children where it lies: the bar under it does not hide it.
        POINT pt{rcGrip.left + kFrmSizeGripSide / 2, rcGrip.top + kFrmSizeGripSide / 2};
        EXPECT_EQ(ChildWindowFromPointEx(g_hWndMain, pt, CWP_SKIPINVISIBLE), hGrip);
    }
    // Hiding the application bar takes the grip with it, and restoring does not bring it back.
    ShowWindow(pMain->m_hWndAppBar, SW_HIDE);
    SendMessageA(g_hWndMain, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_FALSE(IsWindowVisible(hGrip));
    ShowWindow(pMain->m_hWndAppBar, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(hGrip));
}

}  // namespace
