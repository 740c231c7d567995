// startedapp.h: the application started in the test process as the host program starts it
// (InitStaticState, the framework's start and InitInstance, which runs the start-up task), and
// taken down again when the object goes.
#pragma once

#include "buildpaths.h"
#include "core/app.h"
#include "frame/freshstart.h"
#include "core/appstate.h"
#include "core/boottest.h"
#include "core/ctxchange.h"
#include "core/entry.h"
#include "core/exitsettings.h"
#include "core/lastresult.h"
#include "core/locale.h"
#include "core/regkey.h"
#include "core/pretranslate.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "core/senders.h"
#include "core/startdoc.h"
#include "engine/textstore.h"
#include "files/filesave.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "frame/docwndinfo.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/wnd.h"
#include "platform/win/input.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a started application does with the templates its start-up task makes: a fresh machine
// has none and leaves none; a start can leave them for the next, which starts where it ended
// (and so keeps the settings that belong to them, such as the toolbars' layout).
enum class EStartedTemplates { Fresh, KeptForNextStart, FromEarlierStart };

// The application started as the host program starts it, with szLine as its command line, and
// taken down again when the object goes.
class CStartedApp {
public:
    explicit CStartedApp(const std::string& strLine, EStartedTemplates eTemplates = EStartedTemplates::Fresh)
        : m_eTemplates(eTemplates)
    {
        // As in a fresh process on a fresh machine: the start-up task runs whole and makes its
        // templates.
        if (eTemplates != EStartedTemplates::FromEarlierStart)
            StartTestRemoveTemplates();
        // The program as installed: it runs from the build's folder, beside the files installed
        // with it (the language defaults whose margins a fresh default template takes), not from
        // the test program's.
        PlatSetProgramPathForTest(QM_BINARY_DIR "/quillmark");
        SysResetSuiteLanguageForTest();
        StartAsInAFreshProcess();
        g_appContext = APPCONTEXTSTATE{kAppBarKindNone, 0, 0, 0, nullptr, 0, FALSE, FALSE};
        g_appEnvSettings.wServerResponseTimeout = 5;
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
        m_nOldCount = AppArgCount();
        m_ppOld = AppArgVector();
        const STATICSTATEARGS args{1, m_argv};
        InitStaticState(&args);
        m_line.assign(strLine.begin(), strLine.end());
        m_line.push_back('\0');
        m_bStarted = AfxWinInit(nullptr, nullptr, m_line.data(), SW_SHOW) && m_app.InitInstance();
    }
    ~CStartedApp()
    {
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        if (CDocTemplate* pTemplate = pos != nullptr ? m_app.GetNextDocTemplate(pos) : nullptr)
            pTemplate->CloseAllDocuments(FALSE);
        if (m_app.m_pMainWnd != nullptr && IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_app.ExitInstance();
        g_hWndMain = nullptr;
        MSG msg;
        for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
        const STATICSTATEARGS old{m_nOldCount, m_ppOld};
        InitStaticState(&old);
        g_appEnvSettings = APPENVSETTINGS{};
        g_appExitSettings = APPEXITSETTINGS{};
        g_bAppClosing = FALSE;
        g_lTokLastResult = 0;
        StartTestCloseSlots();
        if (m_eTemplates != EStartedTemplates::KeptForNextStart)
            StartTestRemoveTemplates();
        PlatSetProgramPathForTest(nullptr);
        SysResetSuiteLanguageForTest();
    }
    CStartedApp(const CStartedApp&) = delete;
    CStartedApp& operator=(const CStartedApp&) = delete;

    bool Started() const { return m_bStarted; }
    CQMApp& App() { return m_app; }

private:
    EStartedTemplates m_eTemplates;
    CQMApp m_app;
    char m_szProgram[10] = "quillmark";
    char* m_argv[2] = {m_szProgram, nullptr};
    std::vector<char> m_line;
    int m_nOldCount = 0;
    char** m_ppOld = nullptr;
    bool m_bStarted = false;
};

// The fixture of a test that starts the program: this build's resources and language pack in
// use, and no message box's record left from before or after.
class CStartedAppTest : public ::testing::Test {
protected:
    CBootResources m_boot;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        WresReset();
    }
};

// The fixture of a test that starts the program afresh, once or once a row: each start shows its
// windows with the blank document's pane holding the focus (StartShown); the program goes when
// the test ends.
class CStartedAppRestartTest : public CStartedAppTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        InputResetKeyboard();
        CStartedAppTest::TearDown();
    }
    // A fresh start, its windows shown as the program shows them at the end of its start-up.
    void StartShown();

    // What the start-up told the user, for a start that failed.
    static std::string StartUpMessages()
    {
        std::string s;
        for (const MSGBOXRECORD& r : PlatMsgBoxRecords(10))
            s += r.strText + " / ";
        return s;
    }
    std::unique_ptr<CStartedApp> m_app;
};

// Runs the messages waiting in the queue (at most 500), as the message loop would.
inline void StartedAppDrain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// Showing the reveal-codes pane is remembered for new documents: forgotten, the next start opens
// without it.
inline void StartedAppForgetRevealCodes()
{
    CSysRegKey(kAppSettingsRoot).DeleteSubKey("Reveal Codes");
    g_appRevealSettings.fShowOnNew = 0;
}

// What the program's message loop does with each message: the keys' accelerators first; then the
// typed characters are let in.
inline void StartedAppPumpKeys()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (AppPreTranslateKeys(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    (void)VwFlushTypedChars();
}

// The program shows its windows at the end of its start-up, which no test runs: the main window
// and the current document's frame shown, its pane holding the focus, what that sent run; false
// without a document window.
inline bool StartedAppShowWindows()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return false;
    ShowWindow(g_hWndMain, SW_SHOW);
    ShowWindow(pInfo->frameWnd, SW_SHOW);
    SetFocus(pInfo->paneWnd);
    StartedAppPumpKeys();
    return true;
}

inline void CStartedAppRestartTest::StartShown()
{
    m_app.reset();
    InputResetKeyboard();
    m_app = std::make_unique<CStartedApp>("");
    ASSERT_TRUE(m_app->Started()) << StartUpMessages();
    StartedAppPumpKeys();
    ASSERT_TRUE(StartedAppShowWindows());
}

// A key pressed with Ctrl held, and what it sent run.
inline void StartedAppCtrlPress(UINT uVk)
{
    InputKeyDown(VK_CONTROL);
    InputKeyPress(uVk);
    InputKeyUp(VK_CONTROL);
    StartedAppPumpKeys();
}

// Types the characters into the current document's pane as the keyboard's WM_CHAR does, and
// lets the typed characters in; false without a document window.
inline bool StartedAppType(const char* psz)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return false;
    for (const char* p = psz; *p != '\0'; ++p)
        SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
    (void)VwFlushTypedChars();
    return true;
}

// Saves the current document under strPath with the internal save command.
inline void StartedAppSaveAs(const std::string& strPath)
{
    CQMToken save(kFilCmdSaveAs);
    ASSERT_EQ(save.SetParamCount(1), 1);
    const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    ASSERT_EQ(save.SetParamFileName(0, &name), 1);
    (void)save.Send();
    ASSERT_EQ(g_filSaveState.wSaveError, 0);
}

// Opens strPath with the open command; the command's answer (0 when it opened).
inline int StartedAppOpen(const std::string& strPath)
{
    CQMToken open(kCmdFileOpen);
    (void)open.SetParamCount(1);
    (void)open.SetParamAnsiString(0, strPath.c_str());
    return open.Send();
}

// The current document's bytes; the cursor stays where it was.
inline std::vector<BYTE> StartedAppRawText()
{
    const DWORD dwAfter = EngTextCursorDistance();
    EngTextMoveForwardLong(LONG(dwAfter));
    DWORD cb = EngTextLength();
    std::vector<BYTE> raw(cb);
    EngTextCopyBefore(raw.data(), 0, &cb);
    raw.resize(cb);
    EngTextMoveBackLong(LONG(dwAfter));
    return raw;
}

// The printable letters of the current document a reader sees (TestVisibleBytes): what typing
// put in, whatever undo steps it opened.
inline std::string StartedAppLetters()
{
    std::string s;
    for (const BYTE b : TestVisibleBytes(StartedAppRawText()))
        if (b > 0x20 && b < 0x7F)
            s += char(b);
    return s;
}
