// instance_test.cpp: one running instance: a second process waits for the first one's start-up,
// then hands its command line to the first one's main window; a refusal is told to the user.
#include "cmdnumbers.h"
#include "core/boottest.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/instance.h"
#include "core/shellcmds.h"
#include "shelltest.h"
#include "platform/afx/wnd.h"
#include "platform/win/handles.h"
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
#include <future>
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
    CBootResources m_boot;
    void SetUp() override
    {
        g_bAppClosing = FALSE;
    }
    void TearDown() override
    {
        g_bAppClosing = FALSE;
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
    // The first instance holds the mutex before the second start exists, so the second start
    // can only meet it taken, however the two processes are scheduled.
    ASSERT_TRUE(StartFirstInstance());
    const pid_t pid = SpawnSecondStart("taken");
    ASSERT_NE(pid, 0);
    // While the mutex is held the second start cannot have found anyone to hand over to.
    int nStatus = 0;
    EXPECT_EQ(waitpid(pid, &nStatus, WNOHANG), 0) << "the second start did not wait for the mutex";
    CShellCommandLog log({kCmdFileOpen});
    AppStartupMutex(&m_hHeld, FALSE);
    EXPECT_EQ(PumpUntilExit(pid), 0) << "the second start failed";
    // The line "-x \"/srv/my  doc.qmd\" /srv/b.qmd" was posted to the main window and opened.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"828C o1: /srv/my  doc.qmd", "828C o1: /srv/b.qmd"}));
}

TEST_F(InstanceTest, RefusedHandOverIsToldAndTheLineIsNotTaken)
{
    ASSERT_TRUE(StartFirstInstance());
    AppStartupMutex(&m_hHeld, FALSE);
    g_bAppClosing = TRUE;   // closing every document for exit: the line would be lost
    CShellCommandLog log({kCmdFileOpen});
    const pid_t pid = SpawnSecondStart("refused");
    ASSERT_NE(pid, 0);
    EXPECT_EQ(PumpUntilExit(pid), 0) << "the second start failed";
    EXPECT_TRUE(log.Take().empty());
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

// A window of the main frame's class in this process, answering the hand-over as told.
LRESULT s_lAnswer = 0;
int s_nCopyData = 0;
bool s_bEndOnRefusal = false;
LRESULT CALLBACK AnswerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COPYDATA) {
        ++s_nCopyData;
        // A running instance that refuses because it is ending: its window goes.
        if (s_bEndOnRefusal)
            DestroyWindow(hWnd);
        return s_lAnswer;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(InstanceHandOver, LinesThatCannotGoOverAreToldAndEndTheStart)
{
    UnregisterClassA(kMainFrameClass, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.lpszClassName = kMainFrameClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    const HWND hRunning = CreateWindowExA(0, kMainFrameClass, "running", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(hRunning, nullptr);
    const std::string strLong(kHandOverMaxBytes, 'x');   // with its terminator one byte too many
    struct ROW {
        const char* name;
        std::string strLine;
        LRESULT lAnswer;
        int nCopyData;
        size_t cBoxes;
    } rows[] = {
        {"taken", "-x", kHandOverTaken, 1, 0},
        {"refused, the window stays", "-x", 0, 1, 1},
        {"any other answer is no answer", "-x", 1, 1, 1},
        {"too long for the receiver", strLong, kHandOverTaken, 0, 1},
        {"longest that fits", strLong.substr(1), kHandOverTaken, 1, 0},
    };
    const APPINSTANCEWAITS saved = g_appInstanceWaits;
    g_appInstanceWaits = {1000, 1000, 0};
    for (ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_lAnswer = row.lAnswer;
        s_nCopyData = 0;
        PlatMsgBoxReset();
        HANDLE hMutex = nullptr;
        EXPECT_TRUE(AppPassToRunningInstance(&hMutex, /*bEmbedded=*/FALSE, row.strLine.data()));
        EXPECT_EQ(hMutex, nullptr);
        EXPECT_EQ(s_nCopyData, row.nCopyData);
        EXPECT_EQ(PlatMsgBoxCount(), row.cBoxes);
    }
    g_appInstanceWaits = saved;
    DestroyWindow(hRunning);
    UnregisterClassA(kMainFrameClass, nullptr);
}

TEST(InstanceHandOver, RefusalByAnEndingInstanceLetsThisStartTakeOver)
{
    UnregisterClassA(kMainFrameClass, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.lpszClassName = kMainFrameClass;
    ASSERT_NE(RegisterClassA(&wc), 0);
    const HWND hRunning = CreateWindowExA(0, kMainFrameClass, "running", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(hRunning, nullptr);
    s_lAnswer = 0;
    s_nCopyData = 0;
    s_bEndOnRefusal = true;
    PlatMsgBoxReset();
    const APPINSTANCEWAITS saved = g_appInstanceWaits;
    g_appInstanceWaits = {1000, 1000, 1000};
    HANDLE hMutex = nullptr;
    char szLine[] = "-x";
    EXPECT_FALSE(AppPassToRunningInstance(&hMutex, /*bEmbedded=*/FALSE, szLine));
    g_appInstanceWaits = saved;
    s_bEndOnRefusal = false;
    EXPECT_EQ(s_nCopyData, 1);
    EXPECT_NE(hMutex, nullptr) << "this start goes on as the running instance, holding the mutex";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    AppStartupMutex(&hMutex, FALSE);
    UnregisterClassA(kMainFrameClass, nullptr);
}

TEST(InstanceHandOver, MutexHeldPastTheBoundIsToldAndAnAbandonedOneIsTaken)
{
    const APPINSTANCEWAITS saved = g_appInstanceWaits;
    g_appInstanceWaits.dwMutexMs = 0;
    std::promise<void> taken;
    std::promise<void> done;
    HANDLE hFirst = nullptr;
    // A first instance that holds the mutex (hung in its start-up) until the check is over.
    std::thread holder([&] {
        AppStartupMutex(&hFirst, TRUE);
        taken.set_value();
        done.get_future().wait();
    });
    taken.get_future().wait();
    PlatMsgBoxReset();
    HANDLE hMutex = nullptr;
    char szLine[] = "a.qmd";
    EXPECT_TRUE(AppPassToRunningInstance(&hMutex, /*bEmbedded=*/FALSE, szLine));
    EXPECT_EQ(hMutex, nullptr);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);

    // The holder ends without letting go: the mutex is abandoned and the next start takes it.
    done.set_value();
    holder.join();
    PlatMsgBoxReset();
    EXPECT_FALSE(AppPassToRunningInstance(&hMutex, /*bEmbedded=*/FALSE, szLine));
    EXPECT_NE(hMutex, nullptr);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    AppStartupMutex(&hMutex, FALSE);
    CloseHandle(hFirst);
    g_appInstanceWaits = saved;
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
