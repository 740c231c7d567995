// looptest.h: what the message-loop, idle and filter tests share: an application object that
// records its idle calls, a window that logs what reaches it, and a fixture that starts every
// piece of loop state afresh.
#pragma once

#include "bars/featprev/featprev.h"
#include "core/bartabletest.h"
#include "bars/barrefresh.h"
#include "bars/loopseams.h"
#include "codes/loopseams.h"
#include "commands/seams.h"
#include "core/settingreaders.h"
#include "codes/seams.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/idleseams.h"
#include "core/mainloop.h"
#include "core/seamnames.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/loopseams.h"
#include "docwnd/loopseams.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/wndstate.h"
#include "engine/windowglue.h"
#include "frame/dftesttool.h"
#include "frame/dftlist.h"
#include "support/seamcalls.h"
#include "files/loopseams.h"
#include "frame/frmseams.h"
#include "frame/appbar/appbar.h"
#include "frame/seams.h"
#include "objects/loopseams.h"
#include "platform/maker/dbm/dbmfilter.h"
#include "platform/maker/tvxctl/welcome.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "reference/loopseams.h"
#include "sgml/loopseams.h"

#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <string>
#include <vector>

// An application object whose idle calls are logged and answered by the test (the real
// OnIdle when no answer is given).
class CLoopApp : public CQMApp {
public:
    std::vector<LONG> idleCounts;
    std::function<BOOL(LONG)> fnIdle;
    BOOL OnIdle(LONG lCount) override
    {
        idleCounts.push_back(lCount);
        return fnIdle ? fnIdle(lCount) : CQMApp::OnIdle(lCount);
    }
};

// One message as the test window saw it, with the nested-pump depth at the time.
struct LOOPSEEN {
    UINT message;
    WORD wDepth;
    bool operator==(const LOOPSEEN&) const = default;
};

// A top-level window whose procedure logs every message from WM_USER up, WM_TIMER, WM_COMMAND,
// WM_KEYDOWN and WM_CLOSE (which it does not act on), and runs the test's action for a message first.
class LoopWindow {
public:
    LoopWindow();
    ~LoopWindow();
    HWND hWnd = nullptr;
    static inline std::vector<LOOPSEEN> s_seen;
    static inline std::function<void(UINT, WPARAM)> s_action;
};

// Every loop test starts with no messages waiting and every piece of loop state cleared.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll();
    // Takes every waiting message without dispatching it (a WM_QUIT too).
    static void DrainQueue();
};

inline constexpr char kLoopClass[] = "QmLoopTestWindow";

inline LRESULT CALLBACK LoopProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const bool bLogged =
        uMsg >= WM_USER || uMsg == WM_TIMER || uMsg == WM_COMMAND || uMsg == WM_CLOSE || uMsg == WM_KEYDOWN;
    if (bLogged)
        LoopWindow::s_seen.push_back({uMsg, g_appLoop.wPumpDepth});
    if (bLogged && LoopWindow::s_action)
        LoopWindow::s_action(uMsg, wParam);
    if (uMsg == WM_CLOSE)
        return 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

inline LoopWindow::LoopWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = LoopProc;
    wc.lpszClassName = kLoopClass;
    RegisterClassA(&wc);   // a second registration fails harmlessly
    hWnd = CreateWindowExA(0, kLoopClass, "loop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
    s_seen.clear();
}

inline LoopWindow::~LoopWindow()
{
    s_action = nullptr;
    if (IsWindow(hWnd))
        DestroyWindow(hWnd);
}

inline void LoopTest::DrainQueue()
{
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
}

inline void LoopTest::ResetAll()
{
    DrainQueue();
    g_appLoop = APPLOOPSTATE{};
    g_appDeferred = APPDEFERRED{};
    g_edtSeams = EDTSEAMS{};
    g_appIdleRequests = APPIDLEREQUESTS{};
    AppFreeCommandSwitches();
    g_bAppClosing = FALSE;
    g_appFileSettings.fTimedBackup = FALSE;
    g_appFileSettings.wBackupMinutes = 0;
    g_appEnvSettings.wServerResponseTimeout = 0;
    g_appDisplaySettings.fWindowsSystemColors = FALSE;
    BarTestDropBarTable();
    g_barLoopSeams = BARLOOPSEAMS{};
    g_barPropUpdate = BARPROPUPDATE{};
    g_codLoopSeams = CODLOOPSEAMS{};
    g_filLoopSeams = FILLOOPSEAMS{};
    if (g_frmAppBar.hWnd != nullptr)
        DestroyWindow(g_frmAppBar.hWnd);
    g_frmAppBar = FRMAPPBAR{};
    g_objLoopSeams = OBJLOOPSEAMS{};
    g_refLoopSeams = REFLOOPSEAMS{};
    g_fSgcElementListOpen = FALSE;
    g_fDbmBusy = FALSE;
    g_fDbmTakes = FALSE;
    g_fWlcWelcomeUp = FALSE;
    g_hDlgFindReplace = nullptr;
    VwShadowCursorReset();
    VwWndStateReset();
    g_bVwDocErrorMarker = 0;
    g_frmSeams = FRMSEAMS{};   // no current document window either
    FrmSetCurDocWndInfo(nullptr);
    g_stySeams = STYSEAMS{};
    g_pFeaturePreview = nullptr;
    g_nDlgModalDepth = 0;
    g_dwAppMode = 0;
    g_fAppStartupUnfinished = FALSE;
    g_hWndMain = nullptr;
    EngSeamCallsClear();
    PlatMsgBoxReset();
}

// The texts the loop shows: the application title and the error report's texts.
inline void UseLoopTexts()
{
    std::vector<RESMODULE> modules = {{0,
                                       {{4034, "The engine stopped"}, {4077, "Info"}, {4078, "Notice"},
                                        {4079, "Warning"}, {4080, "Stop"}, {4081, "Stop6"}, {4837, "startup"}, {5477, "Quillmark Test"}, {5482, "m1"},
                                        {5483, "m6"}, {5484, "m8"}, {5485, "m0"}, {5486, "m2"}, {5487, "Built-in"},
                                        {5488, "m3"}, {5489, "m4"}, {5490, "m5"}, {5491, "m7"}, {5492, "m9"},
                                        {20500, "Engine failure 20500"}}}};
    const std::vector<uint8_t> image = ResWriteImage(modules);
    const std::string strPath = TestHome() + "/loop.qrs";
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(WresUseFile(strPath.c_str()));
}

