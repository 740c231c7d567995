// keystroke_bench.cpp: one typed character in a long document, through the whole road a key
// takes: the key message to the document pane, the typing command through the dispatcher, the
// typing path into the text, the formatter's re-layout of the line and the display's redraw of it.
// The document has N pages (about 500 words a page) laid out in a started application's window;
// the character goes at the end of a line in the document's middle.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/catalogue.h"
#include "core/connect.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/exitseams.h"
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
#include "platform/win/winuser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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

int SendNamed(const char* pszName)
{
    WORD w = 0;
    if (!TokNameToNumber(pszName, &w))
        return -1;
    CQMToken tok(w);
    return tok.Send();
}

// Types the text with the typing command, as the keyboard's fast path hands a run of keys on;
// '|' ends a paragraph.
int TypeText(const std::string& str)
{
    std::u16string s;
    for (char c : str)
        s.push_back(c == '|' ? char16_t(0xF90A) : char16_t(static_cast<unsigned char>(c)));
    WORD w = 0;
    if (!TokNameToNumber("KeyType", &w))
        return -1;
    CQMToken tok(w);
    (void)tok.SetParamCount(1);
    tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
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
    s += ".|";
    return s;
}

// A new document of nPages pages with the insertion point at the end of a line in its middle:
// the second half is typed first, then the first half before it from the top.
HWND MakeDocument(int nPages)
{
    if (FrmCurDocWndInfo() == nullptr)
        (void)AppNewStartupDocument();
    else if (App().Template()->OpenDocumentFile(nullptr) == nullptr)
        return nullptr;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->paneWnd == nullptr)
        return nullptr;
    ShowWindow(GetAncestor(pInfo->paneWnd, GA_ROOT), SW_SHOW);
    ShowWindow(pInfo->frameWnd, SW_SHOW);
    ShowWindow(pInfo->paneWnd, SW_SHOW);
    SetFocus(pInfo->paneWnd);
    unsigned uSeed = 7;
    const int cParagraphs = 5 * nPages;
    for (int i = 0; i < cParagraphs - cParagraphs / 2; ++i)
        (void)TypeText(Paragraph(uSeed));
    (void)SendNamed("PosDocTop");
    for (int i = 0; i < cParagraphs / 2; ++i)
        (void)TypeText(Paragraph(uSeed));
    (void)SendNamed("PosLineUp");
    (void)SendNamed("PosLineEnd");
    DspUpdateDisplay();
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
    // the middle is), and the backspace takes it away again.
    SendMessageA(hPane, WM_CHAR, 'x', 1);
    (void)VwFlushTypedChars();
    const bool fTyped = EngTextPeekByteBack() == 'x';
    const bool fMiddle = EngTextCursorOffset() != 0 && !EngTextCursorAtEnd();
    SendMessageA(hPane, WM_CHAR, VK_BACK, 1);
    (void)VwFlushTypedChars();
    if (!fTyped || !fMiddle || EngTextPeekByteBack() == 'x') {
            state.SkipWithError("the keys did not reach the middle of the document");
        return;
    }
    const DWORD cbText = EngTextLength();
    for (auto _ : state) {
        // A character and its removal, so the line stays the same length run after run.
        SendMessageA(hPane, WM_CHAR, 'x', 1);
        (void)VwFlushTypedChars();
        DspUpdateDisplay();
        SendMessageA(hPane, WM_CHAR, VK_BACK, 1);
        (void)VwFlushTypedChars();
        DspUpdateDisplay();
    }
    state.SetLabel("a character typed and taken back; " + std::to_string(cbText) + " bytes of text");
    App().Template()->CloseAllDocuments(FALSE);
}
// 1000 pages are left out: typing a document that long takes too long (docs/performance.md).
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
