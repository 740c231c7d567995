// startedapp.h: the program started once in a home of its own for the benchmarks that go the
// whole road of the keys: commands sent by name, keys put into the window system's queue and
// the program's message loop run over them, and the generated paragraphs of their documents.
#pragma once

#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/catalogue.h"
#include "core/connect.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/idle.h"
#include "core/exitsettings.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace bench_started {

// The program started once for every run of the benchmark, in a home of its own.
class CStartedApp {
public:
    CStartedApp()
    {
        std::string strHome = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
        if (mkdtemp(strHome.data()) != nullptr)
            m_strHome = strHome;
        setenv("QUILLMARK_HOME", m_strHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_strHome + "/xdg-config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_strHome + "/xdg-data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_strHome + "/xdg-run").c_str(), 1);
        setenv("QUILLMARK_CUPS", "off", 1);
        setenv("QUILLMARK_RESOURCES", QM_BINARY_DIR, 1);
        AppConnectSubsystems();
        WresReset();
        (void)WresUseFile(QM_BINARY_DIR "/quillmark.qrs");
        const STATICSTATEARGS args{1, m_argv};
        InitStaticState(&args);
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
        char szLine[] = "";
        m_fStarted = AfxWinInit(nullptr, nullptr, szLine, SW_SHOW) && m_app.InitInstance() && m_app.m_pMainWnd != nullptr;
        // The start-up's idle stages, which the message loop runs before the first key: until
        // they end, the keys' accelerators are not looked at.
        for (LONG n = 0; m_fStarted && !m_app.m_bStartupComplete && n <= kAppLastStartupStage; ++n)
            (void)m_app.OnIdle(n);
    }
    ~CStartedApp()
    {
        if (CDocTemplate* pTemplate = Template())
            pTemplate->CloseAllDocuments(FALSE);
        if (m_app.m_pMainWnd != nullptr && IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_app.ExitInstance();
        std::error_code ec;
        if (!m_strHome.empty())
            std::filesystem::remove_all(m_strHome, ec);
    }
    CStartedApp(const CStartedApp&) = delete;
    CStartedApp& operator=(const CStartedApp&) = delete;

    bool Started() const { return m_fStarted; }
    const std::string& Home() const { return m_strHome; }
    CWinThread& Thread() { return m_app; }
    CDocTemplate* Template()
    {
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        return pos != nullptr ? m_app.GetNextDocTemplate(pos) : nullptr;
    }

private:
    std::string m_strHome;
    CQMApp m_app;
    char m_szProgram[10] = "quillmark";
    char* m_argv[2] = {m_szProgram, nullptr};
    bool m_fStarted = false;
};

inline CStartedApp& App()
{
    static CStartedApp s_app;
    return s_app;
}

// Sends a command by its name, with a text as its one parameter when one is given.
inline int SendNamed(const char* pszName, const char* pszText = nullptr)
{
    WORD w = 0;
    if (!TokNameToNumber(pszName, &w))
        return -1;
    CQMToken tok(w);
    if (pszText != nullptr) {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamAnsiString(0, pszText);
    }
    return tok.Send();
}

// Paragraphs of ordinary words, the same for every run: about 100 words each, five a page.
inline std::string Paragraph(unsigned& uSeed)
{
    static const char* const kWords[] = {"the", "of", "and", "a", "to", "in", "is", "you", "that", "it", "he",
                                         "was", "for", "on", "are", "as", "with", "his", "they", "at", "be",
                                         "this", "have", "from", "or", "one", "had", "by", "word", "but", "not",
                                         "what", "all", "were", "we", "when", "your", "can", "said", "there",
                                         "document", "paragraph", "printer", "letter", "morning", "window",
                                         "careful", "several", "between", "through", "question", "number"};
    std::string s;
    for (int i = 0; i < 100; ++i) {
        uSeed = uSeed * 1103515245u + 12345u;
        const char* psz = kWords[(uSeed >> 16) % (sizeof kWords / sizeof kWords[0])];
        if (i != 0)
            s += ' ';
        s += psz;
    }
    s += ".";
    return s;
}

// Runs the messages waiting in the queue as the program's message loop does (the keys'
// accelerators first, then the typed characters), then sends what was typed on, as the loop's
// idle time does.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT && App().Thread().PumpMessage()) {
    }
    (void)VwFlushTypedChars();
}

// One key pressed and let go, through the window system's queue and the program's loop.
inline void PressKey(UINT uVk, WCHAR ch = 0)
{
    InputKeyPress(uVk, ch);
    PumpMessages();
}

// A text file of nParagraphs generated paragraphs (one a line) opened as a user opens one (File >
// Open), its window shown and its pane holding the focus; the pane, or null when it did not open.
// Typing a document that long would take far longer than opening it.
inline HWND OpenGeneratedDocument(int nParagraphs, const std::string& strName)
{
    const std::string strFile = App().Home() + "/" + strName + ".txt";
    {
        std::ofstream out(strFile, std::ios::binary);
        unsigned uSeed = 7;
        for (int i = 0; i < nParagraphs; ++i)
            out << Paragraph(uSeed) << "\n";
        if (!out)
            return nullptr;
    }
    if (SendNamed("FileOpen", strFile.c_str()) != 0)
        return nullptr;
    PumpMessages();
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->paneWnd == nullptr)
        return nullptr;
    ShowWindow(GetAncestor(pInfo->paneWnd, GA_ROOT), SW_SHOW);
    ShowWindow(pInfo->frameWnd, SW_SHOW);
    ShowWindow(pInfo->paneWnd, SW_SHOW);
    SetFocus(pInfo->paneWnd);
    PumpMessages();
    return pInfo->paneWnd;
}

}  // namespace bench_started
