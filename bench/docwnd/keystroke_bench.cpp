// keystroke_bench.cpp: one typed character in a long document, through the whole road a key
// takes: the key down and up in the window system's queue, the program's message loop with the
// keys' accelerators, the key message to the document pane, the typing command through the
// dispatcher, the typing path into the text, the formatter's re-layout of the line and the
// display's redraw of it; then Backspace, through its accelerator and the delete command. The
// document has N pages (about 500 words a page), a text file opened in a started application's
// window; the character goes at the end of a line in the document's middle.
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

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The program started once for every run of the benchmark, in a home of its own.
class CKeystrokeApp {
public:
    CKeystrokeApp()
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
    ~CKeystrokeApp()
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
    CKeystrokeApp(const CKeystrokeApp&) = delete;
    CKeystrokeApp& operator=(const CKeystrokeApp&) = delete;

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

CKeystrokeApp& App()
{
    static CKeystrokeApp s_app;
    return s_app;
}

// Sends a command by its name, with a text as its one parameter when one is given.
int SendNamed(const char* pszName, const char* pszText = nullptr)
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
std::string Paragraph(unsigned& uSeed)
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
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT && App().Thread().PumpMessage()) {
    }
    (void)VwFlushTypedChars();
}

// One key pressed and let go, through the window system's queue and the program's loop.
void PressKey(UINT uVk, WCHAR ch = 0)
{
    InputKeyPress(uVk, ch);
    PumpMessages();
}

// A document of nPages pages opened from a plain-text file, as a user opens one (File > Open), its
// window shown and its pane holding the focus, with the insertion point at the end of a line in
// its middle: the end of the paragraph before the middle one. Typing a document that long would
// take far longer than opening it.
HWND MakeDocument(int nPages)
{
    const int cParagraphs = 5 * nPages;
    const std::string strFile = App().Home() + "/keystroke-" + std::to_string(nPages) + ".txt";
    {
        std::ofstream out(strFile, std::ios::binary);
        unsigned uSeed = 7;
        for (int i = 0; i < cParagraphs; ++i)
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
    (void)SendNamed("PosDocTop");
    for (int i = 0; i < cParagraphs / 2; ++i)
        (void)SendNamed("PosParagraphNext");
    (void)SendNamed("PosLineUp");
    (void)SendNamed("PosLineEnd");
    DspUpdateDisplay();
    PumpMessages();
    return pInfo->paneWnd;
}

void BM_Keystroke(benchmark::State& state)
{
    if (!App().Started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const HWND hPane = MakeDocument(int(state.range(0)));
    if (hPane == nullptr) {
        state.SkipWithError("no document window");
        return;
    }
    // The road must really type: the character stands before the insertion point, inside the text
    // (the text's bytes also hold the formatter's and undo's codes, so offsets do not say where
    // the middle is), and Backspace takes it away again.
    PressKey('X', 'x');
    const bool fTyped = EngTextPeekByteBack() == 'x';
    const bool fMiddle = EngTextCursorOffset() != 0 && !EngTextCursorAtEnd();
    PressKey(VK_BACK);
    if (!fTyped || !fMiddle || EngTextPeekByteBack() == 'x') {
        state.SkipWithError("the keys did not reach the middle of the document");
        App().Template()->CloseAllDocuments(FALSE);
        return;
    }
    const DWORD cbText = EngTextLength();
    for (auto _ : state) {
        // A character and its removal, so the line stays the same length run after run.
        PressKey('X', 'x');
        DspUpdateDisplay();
        PressKey(VK_BACK);
        DspUpdateDisplay();
    }
    state.SetLabel("a character typed and taken back; " + std::to_string(cbText) + " bytes of text");
    App().Template()->CloseAllDocuments(FALSE);
}
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
