// winapp_test.cpp: the application's message loop: idle calls with a rising count that
// restart after messages other than timers, the framework's own idle work, and the end of the
// loop when the main window goes; the command line's switches.
#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstate.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The main window counts the command-state updates that idle time sends it.
class CMainWnd : public CWnd {
public:
    int m_nIdleUpdates = 0;
    int m_nUserMessages = 0;
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        return 0;
    }
    LRESULT OnUser(WPARAM, LPARAM)
    {
        ++m_nUserMessages;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

// An application whose idle calls follow a script: at the nth idle call it runs the step
// given for that call (posting a message, destroying the main window, ...); other calls
// answer TRUE.
class CScriptApp : public CWinApp {
public:
    std::vector<LONG> m_counts;
    std::map<size_t, std::function<BOOL()>> m_script;       // call index -> step, answering OnIdle's result
    static constexpr size_t kMaxIdleCalls = 50;

    BOOL OnIdle(LONG lCount) override
    {
        const size_t nCall = m_counts.size();
        m_counts.push_back(lCount);
        CWinApp::OnIdle(lCount);                  // the framework's own idle work
        if (nCall >= kMaxIdleCalls) {
            PostQuitMessage(99);                  // a loop that never ends ends the test instead
            return FALSE;
        }
        // Unscripted calls ask for more idle time, so the loop only waits for a message after
        // a step that has posted one.
        const auto it = m_script.find(nCall);
        return it == m_script.end() ? TRUE : it->second();
    }
};

TEST(CWinAppRun, IdleCountRisesAndRestartsAfterMessagesButNotTimers)
{
    CScriptApp app;
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    const HWND hWnd = wnd.m_hWnd;
    // Calls 0-2: counts 0, 1, 2; a message then restarts the count.
    app.m_script[2] = [&] { PostMessageA(hWnd, WM_USER, 0, 0); return TRUE; };
    // Calls 3-4: counts 0, 1; a timer message does not restart it.
    app.m_script[4] = [&] { PostMessageA(hWnd, WM_TIMER, 5, 0); return TRUE; };
    // Calls 5-6: counts 2, 3; then the main window goes, which ends the loop.
    app.m_script[6] = [&] { wnd.DestroyWindow(); return FALSE; };

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_counts, (std::vector<LONG>{0, 1, 2, 0, 1, 2, 3}));
    EXPECT_EQ(wnd.m_nUserMessages, 1);
    EXPECT_EQ(wnd.m_nIdleUpdates, 2);            // count 0 of each round updates the main window
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.m_msgCur.message, UINT(WM_QUIT));
}

TEST(CWinAppRun, EndsWithTheQuitCode)
{
    CScriptApp app;
    CMainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &wnd;
    app.m_script[0] = [] { PostQuitMessage(7); return FALSE; };
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.m_counts, (std::vector<LONG>{0}));
    EXPECT_EQ(wnd.m_nIdleUpdates, 0);            // a hidden main window is not updated
}

TEST(CWinAppRun, WithoutAMainWindowEndsAtOnce)
{
    CScriptApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.m_counts.empty());
}

TEST(CWinAppRun, FrameworkIdleWorkIsCountsZeroAndOne)
{
    CWinApp app;
    struct ROW { LONG lCount; BOOL bMore; };
    const ROW rows[] = {{0, TRUE}, {1, FALSE}, {2, FALSE}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lCount);
        EXPECT_EQ(app.OnIdle(r.lCount), r.bMore);
    }
    // Count 1 lets go of the temporary window objects.
    const HWND hWnd = CreateWindowExA(0, AfxDefaultWndClass(), "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    const auto& temporaries = AfxGetThreadState().temporaryMap;
    app.OnIdle(0);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_EQ(temporaries.count(hWnd), 1u);
    app.OnIdle(1);
    EXPECT_EQ(temporaries.count(hWnd), 0u);
    DestroyWindow(hWnd);
}

TEST(CWinAppRun, IsIdleMessage)
{
    CWinApp app;
    struct ROW { const char* name; UINT message; POINT pt; BOOL bIdle; };
    const ROW rows[] = {
        {"key", WM_KEYDOWN, {0, 0}, TRUE},
        {"timer", WM_TIMER, {0, 0}, FALSE},
        {"paint", WM_PAINT, {0, 0}, FALSE},
        {"caret timer", 0x0118, {0, 0}, FALSE},
        {"first mouse move", WM_MOUSEMOVE, {5, 5}, TRUE},
        {"mouse move to the same place", WM_MOUSEMOVE, {5, 5}, FALSE},
        {"mouse move elsewhere", WM_MOUSEMOVE, {6, 5}, TRUE},
        {"frame mouse move to the same place", WM_NCMOUSEMOVE, {6, 5}, TRUE},
        {"command", WM_COMMAND, {0, 0}, TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MSG msg{nullptr, r.message, 0, 0, 0, r.pt};
        EXPECT_EQ(app.IsIdleMessage(&msg), r.bIdle);
    }
}

TEST(CCommandLineInfo, SwitchesAndFileNames)
{
    struct ROW {
        const char* name;
        std::vector<const char*> args;
        int nShellCommand;
        BOOL bEmbedded;
        BOOL bAutomated;
        BOOL bSplash;
        const char* pszFile;
    };
    const ROW rows[] = {
        {"nothing", {}, CCommandLineInfo::FileNew, FALSE, FALSE, TRUE, ""},
        {"a file", {"letter.qmd"}, CCommandLineInfo::FileOpen, FALSE, FALSE, TRUE, "letter.qmd"},
        {"embedding", {"-Embedding"}, CCommandLineInfo::FileNew, TRUE, FALSE, FALSE, ""},
        {"automation", {"/Automation"}, CCommandLineInfo::FileNew, FALSE, TRUE, FALSE, ""},
        {"print a file", {"/p", "a.qmd"}, CCommandLineInfo::FilePrint, FALSE, FALSE, TRUE, "a.qmd"},
        {"dde", {"/dde"}, CCommandLineInfo::FileDDE, FALSE, FALSE, TRUE, ""},
        {"unknown switch", {"/x", "b.qmd"}, CCommandLineInfo::FileOpen, FALSE, FALSE, TRUE, "b.qmd"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CCommandLineInfo info;
        for (size_t i = 0; i < r.args.size(); ++i) {
            const char* p = r.args[i];
            const BOOL bFlag = *p == '-' || *p == '/';
            info.ParseParam(bFlag ? p + 1 : p, bFlag, i + 1 == r.args.size());
        }
        EXPECT_EQ(info.m_nShellCommand, r.nShellCommand);
        EXPECT_EQ(info.m_bRunEmbedded, r.bEmbedded);
        EXPECT_EQ(info.m_bRunAutomated, r.bAutomated);
        EXPECT_EQ(info.m_bShowSplash, r.bSplash);
        EXPECT_STREQ(info.m_strFileName, r.pszFile);
    }
}

TEST(CWinApp, ApplicationObjectAndStartUpArguments)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app("Quillmark Test");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread(), &app);
        char szCmdLine[] = "a.qmd";
        ASSERT_TRUE(AfxWinInit(reinterpret_cast<HINSTANCE>(0x1000), nullptr, szCmdLine, SW_SHOWMAXIMIZED));
        EXPECT_EQ(app.m_lpCmdLine, szCmdLine);
        EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED);
        EXPECT_EQ(AfxGetInstanceHandle(), reinterpret_cast<HINSTANCE>(0x1000));
        EXPECT_STREQ(AfxGetAppName(), "Quillmark Test");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetThread(), nullptr);
}

} // namespace

namespace {

// Logs each look it gets at a message and takes the ones it is told to.
class CLookingWnd : public CWnd {
public:
    CLookingWnd(std::vector<std::string>* pLog, const char* pszName) : m_pLog(pLog), m_pszName(pszName) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_pLog->push_back(m_pszName);
        return pMsg->message == m_nTake;
    }
    std::vector<std::string>* m_pLog;
    const char* m_pszName;
    UINT m_nTake = 0;
};

TEST(CWinThreadPreTranslate, WalksFromTheTargetUpToTheMainWindow)
{
    CWinApp app;
    std::vector<std::string> log;
    CLookingWnd main(&log, "main");
    CLookingWnd child(&log, "child");
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 50, 50), &main, 5));
    app.m_pMainWnd = &main;
    struct ROW { const char* name; UINT nChildTakes; std::vector<std::string> log; BOOL bTaken; };
    const ROW rows[] = {
        {"nobody takes it", 0, {"child", "main"}, FALSE},
        {"the child takes it", WM_KEYDOWN, {"child"}, TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        log.clear();
        child.m_nTake = r.nChildTakes;
        MSG msg{child.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
        EXPECT_EQ(app.PreTranslateMessage(&msg), r.bTaken);
        EXPECT_EQ(log, r.log);
    }
    app.m_pMainWnd = nullptr;
}

} // namespace
