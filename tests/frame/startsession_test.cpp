// startsession_test.cpp: what the main frame keeps from one run of the program to the next. A
// user leaves the program through Exit with documents open; the next start opens the same
// documents again (the workspace), and the main window where the user left it.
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
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/filetest.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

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
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdExitQuillmark, 0);
        StartedAppDrain();
        EXPECT_EQ(WorkspaceCount(), 2) << "one record for each named document";
    }
    CStartedApp app("", EStartedTemplates::FromEarlierStart);
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    EXPECT_EQ(OpenPaths(), (std::set<std::string>{strFirst, strSecond}));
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

}  // namespace
