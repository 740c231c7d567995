// instance_test.cpp: one running instance: a second process waits for the first one's start-up,
// then hands its command line to the first one's main window; a refusal is told to the user.
#include "core/app.h"
#include "core/appseams.h"
#include "core/instance.h"
#include "core/startseams.h"
#include "platform/afx/wnd.h"
#include "platform/win/msgbox.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildHomeVar = "QM_INSTANCE_TEST_PARENT_HOME";
constexpr const char* kChildModeVar = "QM_INSTANCE_TEST_MODE";
constexpr const char* kHandedLine = " -x  \"/srv/my  doc.qmd\"\t/srv/b.qmd ";

// Starts this test program again as the second start, running only the helper test below.
pid_t SpawnSecondStart(const char* pszMode)
{
    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p)
        env.emplace_back(*p);
    env.push_back(std::string(kChildHomeVar) + "=" + TestHome());
    env.push_back(std::string(kChildModeVar) + "=" + pszMode);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string strProgram = TestProgramPath();
    std::string strFilter = "--gtest_filter=InstanceChild.SecondStart";
    char* argv[] = {strProgram.data(), strFilter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return 0;
    return pid;
}

// Takes this thread's messages (the hand-over arrives as one) until the helper ends; answers
// its exit status.
int PumpUntilExit(pid_t pid)
{
    const DWORD dwMain = GetCurrentThreadId();
    std::thread watcher([pid, dwMain] {
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        PostThreadMessageA(dwMain, WM_APP, WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 255, 0);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_APP && msg.hwnd == nullptr)
            break;
        DispatchMessageA(&msg);
    }
    watcher.join();
    return msg.message == WM_APP ? static_cast<int>(msg.wParam) : -1;
}

// The first instance: an application object whose start-up ran while the test held the mutex,
// as a first instance still inside its start-up does.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nShellOpenSeamCalls = 0;
        g_szShellOpenSeamLast[0] = '\0';
        g_appSeams.fExiting = FALSE;
    }
    void TearDown() override
    {
        g_appSeams.fExiting = FALSE;
        if (m_app.m_pMainWnd != nullptr)
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_app.ExitInstance();
        AppStartupMutex(&m_hHeld, FALSE);
        // The main window's end posted the quit message; the next test starts with an empty queue.
        MSG msg;
        for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
    }
    bool StartFirstInstance()
    {
        char szLine[] = "";
        return AppStartupMutex(&m_hHeld, TRUE) && AfxWinInit(nullptr, nullptr, szLine, SW_SHOW) &&
               m_app.InitInstance();
    }

    CQMApp m_app;
    HANDLE m_hHeld = nullptr;
};

TEST_F(InstanceTest, SecondStartWaitsForStartUpThenHandsItsLineOver)
{
    const pid_t pid = SpawnSecondStart("taken");
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(StartFirstInstance());
    // While the mutex is held the second start cannot have found anyone to hand over to.
    int nStatus = 0;
    EXPECT_EQ(waitpid(pid, &nStatus, WNOHANG), 0) << "the second start did not wait for the mutex";
    AppStartupMutex(&m_hHeld, FALSE);
    EXPECT_EQ(PumpUntilExit(pid), 0) << "the second start failed";
    EXPECT_EQ(g_nShellOpenSeamCalls, 1);
    EXPECT_STREQ(g_szShellOpenSeamLast, "-x \"/srv/my  doc.qmd\" /srv/b.qmd");
}

TEST_F(InstanceTest, RefusedHandOverIsToldAndTheLineIsNotTaken)
{
    ASSERT_TRUE(StartFirstInstance());
    AppStartupMutex(&m_hHeld, FALSE);
    g_appSeams.fExiting = TRUE;   // closing every document for exit: the line would be lost
    const pid_t pid = SpawnSecondStart("refused");
    ASSERT_NE(pid, 0);
    EXPECT_EQ(PumpUntilExit(pid), 0) << "the second start failed";
    EXPECT_EQ(g_nShellOpenSeamCalls, 0);
}

TEST(InstanceCheck, UnsoundHandOverIsRefusedByTheReceiver)
{
    char szGood[] = "a b";
    char szNoEnd[] = {'a', 'b'};
    std::vector<char> big(kHandOverMaxBytes + 1, 'x');
    big.back() = '\0';
    struct ROW {
        const char* name;
        COPYDATASTRUCT cds;
        bool bSound;
    } rows[] = {
        {"sound", {0, sizeof szGood, szGood}, true},
        {"no terminator", {0, sizeof szNoEnd, szNoEnd}, false},
        {"empty", {0, 0, szGood}, false},
        {"no data", {0, 4, nullptr}, false},
        {"past 16 bits", {0, static_cast<DWORD>(big.size()), big.data()}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AppHandOverText(&row.cds) != nullptr, row.bSound);
    }
}

// The second start of the tests above: it runs only when one of them starts it.
TEST(InstanceChild, SecondStart)
{
    const char* pszHome = std::getenv(kChildHomeVar);
    const char* pszMode = std::getenv(kChildModeVar);
    if (pszHome == nullptr || pszMode == nullptr)
        GTEST_SKIP() << "runs as the second process of InstanceTest";
    setenv("QUILLMARK_HOME", pszHome, 1);
    const bool bRefused = std::strcmp(pszMode, "refused") == 0;
    // Bounded so that a broken first instance fails the test instead of hanging it; a refused
    // start does not wait for the first instance to end.
    g_appInstanceWaits = {20000, 20000, bRefused ? 0u : 20000u};
    PlatMsgBoxReset();
    HANDLE hMutex = nullptr;
    char szLine[256];
    std::strcpy(szLine, kHandedLine);
    EXPECT_TRUE(AppPassToRunningInstance(&hMutex, /*bEmbedded=*/FALSE, szLine));
    EXPECT_EQ(hMutex, nullptr) << "a start that ends lets go of the mutex";
    EXPECT_EQ(PlatMsgBoxCount(), bRefused ? 1u : 0u);
}

} // namespace
