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

}  // namespace
