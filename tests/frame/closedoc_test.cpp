// closedoc_test.cpp: closing document windows: the modified state that typing leaves, the
// save-changes question and what each answer does, alone (WM_CLOSE) and for every window at exit;
// the typed lines that the modified state comes from, laid out one below the other.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/boottest.h"
#include "core/dispatch.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/exitsettings.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "docwnd/ime.h"
#include "platform/win/input.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "core/lastresult.h"
#include "core/pretranslate.h"
#include "frame/viewseams.h"
#include "display/viewstate.h"
#include "docwnd/windowlock.h"
#include "platform/win/caret.h"
#include "engine/engstate.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "support/dlgsupport.h"
#include "support/seamcalls.h"
#include "frame/closedoc.h"
#include "frame/docchildren.h"
#include "frame/docframefixture.h"
#include "files/backup.h"
#include "files/brokerui.h"
#include "files/docnumbers.h"
#include "files/fileopen.h"
#include "files/filesave.h"
#include "files/loadfixture.h"
#include "platform/path.h"
#include "frame/doc.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "frame/enumerators.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/view.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "frame/freshstart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every slot's backup bit: this run wrote them all.
constexpr WORD kCloseAllBackups = 0x1FF;


// The save command as a test's handler: counts its runs and answers s_nSaveResult.
int s_cSaves = 0;
int s_nSaveResult = 0;
int CountingSave(CQMToken* /*pToken*/)
{
    ++s_cSaves;
    return s_nSaveResult;
}

int SeamCount(const char* pszName)
{
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::strcmp(c.pszName, pszName) == 0 ? 1 : 0;
    return n;
}

// A started application with this build's resources and no document open; each test opens the
// documents it needs.
class CloseDocTest : public ::testing::Test {
protected:
    CBootResources m_boot;
    CQMApp m_app;
    char m_szProgram[10] = "quillmark";
    char* m_argv[2] = {m_szProgram, nullptr};
    int m_nOldCount = 0;
    char** m_ppOld = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        EngSeamCallsClear();
        g_appEnvSettings.wServerResponseTimeout = 5;
        PlatMsgBoxReset();
        g_frmClose = {};
        g_lTokLastResult = 0;
        // The exit's workspace question is not the one under test.
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
        s_cSaves = 0;
        s_nSaveResult = 0;
        m_nOldCount = AppArgCount();
        m_ppOld = AppArgVector();
        StartAsInAFreshProcess();
        const STATICSTATEARGS args{1, m_argv};
        InitStaticState(&args);
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        ASSERT_TRUE(m_app.InitInstance());
        ASSERT_NE(m_app.m_pMainWnd, nullptr);
        TheTemplate()->CloseAllDocuments(FALSE);
        ASSERT_EQ(FrmCurDocWndInfo(), nullptr);
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        g_frmClose = {};
        g_lTokLastResult = 0;
        if (CDocTemplate* pTemplate = TheTemplate())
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
        WresReset();
    }

    CDocTemplate* TheTemplate()
    {
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        return pos != nullptr ? m_app.GetNextDocTemplate(pos) : nullptr;
    }

    // Opens a blank document in a window of its own (start-up's first document, then File New's
    // further ones); its frame, or null.
    HWND OpenDocument()
    {
        if (FrmCurDocWndInfo() == nullptr) {
            if (AppNewStartupDocument() != 0)
                return nullptr;
            const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
            return pInfo != nullptr ? pInfo->frameWnd : nullptr;
        }
        return DocFrameOpenFurther();
    }
    // The pane of a new document's frame, shown with its frame and main window and holding the
    // keyboard; null when no document opened.
    HWND OpenShownPane()
    {
        const HWND hFrame = OpenDocument();
        if (hFrame == nullptr)
            return nullptr;
        const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
        if (hPane == nullptr)
            return nullptr;
        ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
        ShowWindow(hFrame, SW_SHOW);
        ShowWindow(hPane, SW_SHOW);
        SetFocus(hPane);
        return hPane;
    }
    // Types the characters into the pane one key at a time, as the message loop hands them on.
    static void TypeKeys(HWND hPane, const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            SendMessageA(hPane, WM_CHAR, *p, 1);
            VwFlushTypedChars();
        }
    }
    // Types the lines into the pane with Enter between them.
    static void TypeLines(HWND hPane, std::initializer_list<const char*> lines)
    {
        bool bFirst = true;
        for (const char* psz : lines) {
            if (!bFirst)
                SendMessageA(hPane, WM_CHAR, 13, 1);
            bFirst = false;
            TypeKeys(hPane, psz);
        }
    }
    // A key pressed in the pane with a modifier (VK_SHIFT, VK_CONTROL; 0 none) held, through the
    // accelerator step as the message loop sends it, and what it posts; then the pane is painted.
    static void PressKey(HWND hPane, WPARAM vk, BYTE bModifier = 0)
    {
        BYTE abKeys[256] = {};
        GetKeyboardState(abKeys);
        if (bModifier != 0)
            abKeys[bModifier] = 0x80;
        SetKeyboardState(abKeys);
        MSG m{hPane, WM_KEYDOWN, vk, 1, 0, {}};
        if (!AppPreTranslateKeys(&m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        MSG q;
        for (int i = 0; i < 50 && PeekMessageA(&q, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&q);
            DispatchMessageA(&q);
        }
        if (bModifier != 0)
            abKeys[bModifier] = 0;
        SetKeyboardState(abKeys);
        UpdateWindow(hPane);
    }
    // A shown pane holding a fully justified paragraph whose first line leaves a long word to the
    // second, the insertion point at its start; null when the pane or the justification fails.
    HWND OpenJustifiedParagraph()
    {
        const HWND hPane = OpenShownPane();
        if (hPane == nullptr || TokSendIntegers(kCmdJustification, {1}) != 0)
            return nullptr;
        TypeLines(hPane, {"one two three four five six seven eight nine ten eleven twelve thirteen "
                          "fourteen Pneumonoultramicroscopicsilicovolcanoconiosis end"});
        PressKey(hPane, VK_HOME, VK_CONTROL);
        return hPane;
    }

    // The state of the engine document shown in the window: the live one while it is current.
    static DOCSTATE* DocStateOf(HWND hFrame)
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
            return nullptr;
        DOCSTATE* hDoc = pInfo->view->hDoc;
        return hDoc == g_eng.hDocCurrent ? g_eng.pDocCur : hDoc;
    }

    static void SetModified(HWND hFrame, BYTE b)
    {
        DOCSTATE* pState = DocStateOf(hFrame);
        ASSERT_NE(pState, nullptr);
        pState->bModified = b;
    }

    static CDoc* DocOf(HWND hFrame)
    {
        auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hFrame));
        return pFrame != nullptr ? DYNAMIC_DOWNCAST(CDoc, pFrame->GetActiveDocument()) : nullptr;
    }

    // The question as the window's name makes it.
    static std::string Question(const std::string& strName)
    {
        std::string s = WresLoadText(kWresModuleLanguage, kFrmMsgSaveChanges);
        const size_t at = s.find("^0");
        return at == std::string::npos ? s : s.replace(at, 2, strName);
    }

    static std::string UntitledName(HWND hFrame)
    {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        return WresLoadText(kWresModuleLanguage, kFrmStrUntitledDoc) + std::to_string(pInfo->documentNumber);
    }
};

// Typing goes through the dispatcher into the engine document and leaves its modified bits, which
// the framework's document and the window's close flags read; only the two low bits count.
TEST_F(CloseDocTest, TypingMarksTheDocumentModifiedAndOnlyTheTwoLowBitsCount)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    CDoc* pDoc = DocOf(hFrame);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(pDoc->IsModified()) << "a new document is unchanged";
    EXPECT_EQ(DspDocCloseFlags(hFrame), 0);

    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    SendMessageA(hPane, WM_CHAR, 'h', 1);
    SendMessageA(hPane, WM_CHAR, 'i', 1);
    VwFlushTypedChars();
    EXPECT_NE(DocStateOf(hFrame)->bModified & 0x03, 0) << "typing changed the document";
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_NE(DspDocCloseFlags(hFrame) & 0x03, 0);

    struct ROW {
        BYTE b;
        bool bModified;
    } rows[] = {{0x00, false}, {0x01, true}, {0x02, true}, {0x04, false}, {0xFC, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(int(row.b));
        SetModified(hFrame, row.b);
        EXPECT_EQ(pDoc->IsModified() != 0, row.bModified);
        EXPECT_EQ(DspDocCloseFlags(hFrame), row.b);
    }
}

// WM_CLOSE of one document window: a changed document asks (message 3976 with the untitled name,
// Yes/No/Cancel with the question icon, owned by the main window) and does what the answer says;
// an unchanged one closes without a question; a preset answer is used without a question and
// reset. The program keeps running in every case.
TEST_F(CloseDocTest, ClosingOneWindowAsksAboutChangesAndDoesWhatTheAnswerSays)
{
    CTokTestHandler save(kCmdFileSave, CountingSave);
    struct ROW {
        const char* name;
        BYTE bModified;
        WORD wPreset;
        int nBoxAnswer;           // 0: no question expected
        int nSaveResult;
        int cSaves;
        bool bClosed;
    } rows[] = {
        {"unchanged: closes without a question", 0x00, 0, 0, 0, 0, true},
        {"changed, Cancel: the window and its changes stay", 0x01, 0, IDCANCEL, 0, 0, false},
        {"changed, No: discarded and closed", 0x01, 0, IDNO, 0, 0, true},
        {"changed, Yes: saved and closed", 0x01, 0, IDYES, 0, 1, true},
        {"changed, Yes, the save fails: the window stays", 0x01, 0, IDYES, kTokFailed, 1, false},
        {"preset 2: saved without a question", 0x01, 2, 0, 0, 1, true},
        {"preset 1: discarded without a question", 0x01, 1, 0, 0, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND hFrame = OpenDocument();
        ASSERT_NE(hFrame, nullptr);
        SetModified(hFrame, row.bModified);
        const std::string strName = UntitledName(hFrame);
        PlatMsgBoxReset();
        EngSeamCallsClear();
        g_filBackup.wBackupBits = kCloseAllBackups;   // every slot's backup written by this run
        s_cSaves = 0;
        s_nSaveResult = row.nSaveResult;
        g_frmClose.wPresetAnswer = row.wPreset;
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);

        SendMessageA(hFrame, WM_CLOSE, 0, 0);

        EXPECT_EQ(IsWindow(hFrame) == FALSE, row.bClosed);
        EXPECT_EQ(s_cSaves, row.cSaves);
        EXPECT_EQ(g_frmClose.wPresetAnswer, 0) << "a preset answer is used once";
        EXPECT_TRUE(IsWindow(g_hWndMain)) << "the program keeps running";
        if (row.nBoxAnswer == 0) {
            EXPECT_EQ(PlatMsgBoxCount(), 0u);
        } else {
            ASSERT_GE(PlatMsgBoxCount(), 1u);
            const MSGBOXRECORD box = PlatMsgBoxRecords(PlatMsgBoxCount())[0];
            EXPECT_EQ(box.strText, Question(strName));
            EXPECT_NE(box.strText.find(strName), std::string::npos) << "the question names the document";
            EXPECT_EQ(box.uType, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
            EXPECT_EQ(box.hWndOwner, g_hWndMain);
            EXPECT_EQ(box.nAnswer, row.nBoxAnswer);
        }
        // A discarded document's timed backup goes with it.
        const bool bDiscarded = row.bModified != 0 && row.bClosed && row.cSaves == 0;
        EXPECT_EQ(g_filBackup.wBackupBits != kCloseAllBackups, bDiscarded || row.bModified == 0);
        g_filBackup = FILBACKUPSTATE{};
        if (!row.bClosed) {
            EXPECT_TRUE(DocOf(hFrame)->IsModified()) << "the changes are still there";
            // The next close asks again; this time the changes are discarded.
            PlatMsgBoxReset();
            PlatMsgBoxQueueAnswer(IDNO);
            SendMessageA(hFrame, WM_CLOSE, 0, 0);
            EXPECT_EQ(PlatMsgBoxCount(), 1u);
            EXPECT_FALSE(IsWindow(hFrame));
        }
    }
    // Each closed window was the last one: a blank document stands in its place.
    ASSERT_NE(FrmCurDocWndInfo(), nullptr);
    EXPECT_EQ(FrmDocWndRecords().size(), 1u) << "the blank document is the one window left";
    EXPECT_FALSE(DocOf(FrmCurDocWndInfo()->frameWnd)->IsModified());
}

// The name in the question: the file name when the window has one, else the untitled text with
// the window's number ("Template" and the number for a template window).
TEST_F(CloseDocTest, TheQuestionNamesTheFileOrTheUntitledDocumentOrTemplate)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const std::string strNumber = std::to_string(pInfo->documentNumber);
    struct ROW {
        const char* name;
        const char* pszFile;
        int nKind;
        std::string strShown;
    } rows[] = {
        {"named", "/home/u/letter.qmd", kDocKindOrdinary, "/home/u/letter.qmd"},
        {"untitled document", "", kDocKindOrdinary, UntitledName(hFrame)},
        {"untitled template", "", kDocKindTemplate, "Template" + strNumber},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        pInfo->fileName = row.pszFile;
        pInfo->documentKind = row.nKind;
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(IDCANCEL);
        EXPECT_EQ(FrmAskSaveChanges(pInfo->paneWnd), kFrmAnswerCancel);
        ASSERT_EQ(PlatMsgBoxCount(), 1u);
        EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, Question(row.strShown));
    }
    pInfo->fileName = "";
    pInfo->documentKind = kDocKindOrdinary;
    struct ANSWER {
        int nBox;
        int nAnswer;
    } answers[] = {{IDYES, kFrmAnswerSave}, {IDNO, kFrmAnswerDiscard}, {IDCANCEL, kFrmAnswerCancel}};
    for (const ANSWER& a : answers) {
        SCOPED_TRACE(a.nBox);
        PlatMsgBoxQueueAnswer(a.nBox);
        EXPECT_EQ(FrmAskSaveChanges(pInfo->paneWnd), a.nAnswer);
    }
}

// The exit asks every document window in turn; the first Cancel stops the walk (no later window
// is asked), keeps every window and the program; with every answer given, the main window goes.
TEST_F(CloseDocTest, ExitAsksEachChangedWindowAndStopsAtTheFirstCancel)
{
    EXPECT_EQ(FrmQueryCloseAll(), 1) << "with no window open everyone agrees";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    // Only start-up's window shows an engine document yet; the template's new windows are made
    // to decide by the program's close flag, which makes every close go through the question.
    HWND ahFrames[3] = {};
    for (HWND& h : ahFrames) {
        h = OpenDocument();
        ASSERT_NE(h, nullptr);
    }
    SetModified(ahFrames[0], 0x01);
    g_frmClose.dwCloseFlags = kFrmCloseAlwaysDecide;
    ASSERT_NE(ahFrames[0], ahFrames[1]);
    ASSERT_NE(ahFrames[1], ahFrames[2]);
    PlatMsgBoxReset();
    PlatMsgBoxQueueAnswer(IDNO);
    PlatMsgBoxQueueAnswer(IDCANCEL);
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FrmQueryCloseAll(), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 2u) << "the third window is not asked after the Cancel";
    for (HWND h : ahFrames)
        EXPECT_TRUE(IsWindow(h)) << "asking closes no window";

    // The main window's close asks the same way: Cancel keeps the program.
    PlatMsgBoxReset();
    PlatMsgBoxQueueAnswer(IDCANCEL);
    const HWND hMain = m_app.m_pMainWnd->m_hWnd;
    SendMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_TRUE(IsWindow(hMain)) << "Cancel keeps the program running";
    for (HWND h : ahFrames)
        EXPECT_TRUE(IsWindow(h));

    // Without the close flag only the changed window is asked; No lets the program close.
    g_frmClose.dwCloseFlags = 0;
    PlatMsgBoxReset();
    PlatMsgBoxSetHandler([](const MSGBOXRECORD&) { return IDNO; });
    SendMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_FALSE(IsWindow(hMain));
    m_app.m_pMainWnd = nullptr;
}

// A window that ends a session refuses while the last command failed, without asking; otherwise
// it answers with its question.
TEST_F(CloseDocTest, EndingASessionIsRefusedAfterAFailedCommand)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    SetModified(hFrame, 0x01);
    g_lTokLastResult = kTokFailed;
    EXPECT_EQ(FrmLastCommandSucceeded(), 0);
    EXPECT_EQ(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    g_lTokLastResult = 0;
    EXPECT_EQ(FrmLastCommandSucceeded(), 1);
    struct ROW {
        int nBox;
        LRESULT lAnswer;
    } rows[] = {{IDCANCEL, 0}, {IDNO, 1}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nBox);
        PlatMsgBoxQueueAnswer(row.nBox);
        EXPECT_EQ(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0) != 0, row.lAnswer != 0);
        EXPECT_TRUE(IsWindow(hFrame)) << "the answer alone closes nothing";
    }
}

} // namespace
namespace {

// The document's text, copied from before the gap carried raw to the end; the cursor put back.
std::vector<BYTE> DocumentText()
{
    const DWORD dwAt = EngTextCursorOffset();
    EngTextMoveRawTo(EngTextLength());
    std::vector<BYTE> v(EngTextLength());
    DWORD c = DWORD(v.size());
    EngTextCopyBefore(v.data(), 0, &c);
    v.resize(c);
    EngTextMoveRawTo(dwAt);
    return v;
}

// The characters a reader sees, in order: brackets (0xF1 with 3 bytes of data), the runs they keep
// hidden for undo and other codes passed, the soft space read as a blank.
std::string VisibleText(const std::vector<BYTE>& text)
{
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 0xF1 && i + 4 < text.size() && text[i + 1] == 0x00) {
            // A run kept for undo (kind 0 up to its kind 1 of the same serial) is hidden text.
            const size_t k = i;
            for (i += 5; i + 4 < text.size(); ++i)
                if (text[i] == 0xF1 && text[i + 1] == 0x01 && text[i + 2] == text[k + 2] && text[i + 3] == text[k + 3])
                    break;
            i += 4;
        } else if (text[i] == 0xF1) {
            i += 4;
        }
        else if (text[i] == 0x80)
            s += ' ';
        else if (text[i] == 0xCC)
            s += '\n';
        else if (text[i] >= 0x20 && text[i] < 0x80)
            s += char(text[i]);
    }
    return s;
}

// Editing inside the text: after each key the display update formats ahead of the lines it
// draws, and the next key still lands where the last one left the insertion point.
TEST_F(CloseDocTest, KeysInsideTheTextLandAtTheInsertionPoint)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    const auto type = [hPane](const char* psz) {
        for (const char* p = psz; *p != 0; ++p) {
            SendMessageA(hPane, WM_CHAR, *p, 1);
            VwFlushTypedChars();
        }
    };
    type("Hello World");
    for (int i = 0; i < 3; ++i)
        CQMToken(kCmdMoveLeft).Send();
    type("ZY");
    EXPECT_EQ(VisibleText(DocumentText()), "Hello WoZYrld") << "Y followed Z, not the end of the text";
}

// Typing into the window as a user does, with Enter between the lines: each Enter puts in a hard
// return, the display update that follows each key lays the typed lines out, one below the other,
// each record starting at its own line's text (the undo codes taken out of earlier lines move the
// text under them), and the formatting of each update ends.
TEST_F(CloseDocTest, TypedLinesAreLaidOutOneBelowTheOther)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    const char* const apszLines[] = {"Hello", "World", "Third"};
    for (size_t i = 0; i < 3; ++i) {
        if (i != 0)
            SendMessageA(hPane, WM_CHAR, 13, 1);
        for (const char* p = apszLines[i]; *p != 0; ++p)
            SendMessageA(hPane, WM_CHAR, *p, 1);
        VwFlushTypedChars();
    }
    DOCSTATE* pDoc = DocStateOf(hFrame);
    ASSERT_NE(pDoc, nullptr);
    const std::vector<BYTE> text = DocumentText();
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xCC)), 2) << "each Enter put in a hard return";
    DAMLIST* pLines = &pDoc->aLists[kDspListLines];
    ASSERT_EQ(pLines->iCurrent, 2u) << "the third line is the current one";
    SHORT sTopBefore = -1;
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(apszLines[i]);
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        ASSERT_NE(pLine, nullptr);
        ASSERT_LT(pLine->textStart, text.size());
        const std::string rest = VisibleText(std::vector<BYTE>(text.begin() + pLine->textStart, text.end()));
        EXPECT_EQ(rest.substr(0, 1), std::string(1, apszLines[i][0])) << "the record starts at its line";
        EXPECT_GT(pLine->topNormal, sTopBefore) << "each line lies below the one before";
        sTopBefore = pLine->topNormal;
    }
}

}  // namespace
namespace {

// Dark pixels of the pane per row: (row, leftmost, rightmost), leaving out the page's edge lines
// (columns dark in most rows, rows dark across a third of the pane).
struct INKROW {
    int y;
    int xLeft;
    int xRight;
};
std::vector<INKROW> InkRows(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    HDC hdc = GetDC(hPane);
    std::vector<std::vector<bool>> dark(size_t(rc.bottom), std::vector<bool>(size_t(rc.right)));
    std::vector<int> perColumn(size_t(rc.right));
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) {
            const COLORREF c = GetPixel(hdc, x, y);
            dark[y][x] = GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
            perColumn[x] += dark[y][x] ? 1 : 0;
        }
    ReleaseDC(hPane, hdc);
    std::vector<INKROW> rows;
    for (int y = 0; y < rc.bottom; ++y) {
        INKROW r{y, -1, -1};
        int n = 0;
        for (int x = 0; x < rc.right; ++x) {
            if (!dark[y][x] || perColumn[x] > rc.bottom / 2)
                continue;
            r.xLeft = r.xLeft < 0 ? x : r.xLeft;
            r.xRight = x;
            ++n;
        }
        if (n > 0 && n < rc.right / 3)
            rows.push_back(r);
    }
    return rows;
}

// The rightmost ink of the band of rows that holds row y (rows one apart), or -1.
int BandRight(const std::vector<INKROW>& rows, int y)
{
    int xRight = -1;
    for (const INKROW& r : rows)
        if (std::abs(r.y - y) < 8)
            xRight = std::max(xRight, r.xRight);
    return xRight;
}

// Backspace at the start of the second line takes the hard return out (kept hidden for undo) and
// the joined line is drawn whole on the screen: the page below the text is erased from the text's
// depth under the body top, not from the page's top, which wiped the line just drawn.
TEST_F(CloseDocTest, BackspaceAtALineStartShowsTheJoinedLine)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    const HWND hFrame = FrmCurDocWndInfo()->frameWnd;
    const auto type = [hPane](const char* psz) { TypeKeys(hPane, psz); };
    const auto key = [hPane](WPARAM vk) { PressKey(hPane, vk); };
    type("Hello");
    SendMessageA(hPane, WM_CHAR, 13, 1);
    type("World");
    UpdateWindow(hPane);
    const std::vector<INKROW> before = InkRows(hPane);
    ASSERT_FALSE(before.empty()) << "the typed lines are on the screen";
    const int yFirst = before.front().y;
    const int xHelloRight = BandRight(before, yFirst);
    ASSERT_GT(xHelloRight, 0);

    key(VK_HOME);
    key(VK_BACK);
    UpdateWindow(hPane);
    EXPECT_EQ(VisibleText(DocumentText()), "HelloWorld");
    const std::vector<INKROW> after = InkRows(hPane);
    EXPECT_GT(BandRight(after, yFirst), xHelloRight + 20) << "World is drawn on the first line, after Hello";
    // The page ends with its one line, so the old second line is erased below it.
    DOCSTATE* pDoc = DocStateOf(hFrame);
    ASSERT_NE(pDoc, nullptr);
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&pDoc->aLists[kDspListLines], 0));
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&pDoc->aLists[kDspListPages], 0));
    ASSERT_NE(pLine, nullptr);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->extentHeight, WORD(pLine->heightPage));
}

}  // namespace
namespace {

// The move to the top of the document takes the formatter's lines and pages back to the first
// (the cursor jumps there without formatting), so that the view goes back to the top: it went to
// the line the cursor came from.
TEST_F(CloseDocTest, TheMoveToTheTopTakesTheViewBackToTheTop)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
    ShowWindow(hFrame, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    SetFocus(hPane);
    const VIEWSTATE* v = FrmGetDocWndInfo(hFrame)->view;
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->lVisibleHeight, 0);
    for (int i = 0; i < 60; ++i) {
        for (const char* p = "Line"; *p != 0; ++p)
            SendMessageA(hPane, WM_CHAR, *p, 1);
        SendMessageA(hPane, WM_CHAR, 13, 1);
        VwFlushTypedChars();
        UpdateWindow(hPane);
    }
    ASSERT_GT(v->lCaretY, v->lVisibleHeight) << "the text runs past the window";
    ASSERT_GT(v->lTopPos, 0) << "the view followed the typing down";

    // The move opens the status handling of long moves, which holds the window lock while it
    // runs; the lock is taken here as it takes it.
    CmdBeginWindowLock(1);
    MSG m{hPane, WM_KEYDOWN, VK_HOME, 1, 0, {}};
    BYTE abKeys[256] = {};
    GetKeyboardState(abKeys);
    abKeys[VK_CONTROL] = 0x80;   // Ctrl held
    SetKeyboardState(abKeys);
    if (!AppPreTranslateKeys(&m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    abKeys[VK_CONTROL] = 0;
    SetKeyboardState(abKeys);
    CmdEndWindowLock();
    UpdateWindow(hPane);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(g_fmt.cLines, 0u) << "the formatter stands on the first line";
    EXPECT_EQ(v->lTopPos, 0) << "the view is at the top";
    EXPECT_LT(v->lCaretY, v->lVisibleHeight) << "the caret stands on the first line";
    // The window shows the top: the first ink lies where the first line was typed.
    const std::vector<INKROW> top = InkRows(hPane);
    ASSERT_FALSE(top.empty());
    EXPECT_LE(top.front().y, 130) << "the first line is drawn at the top of the page again";
    // Every line down the window is drawn: the text's bands of ink follow one another evenly. A
    // band may have a row or two without ink inside it (the dot of an i), and the caret makes the
    // first band taller; a missing line leaves a gap of about two lines.
    std::vector<int> bandTops;
    for (size_t i = 0; i < top.size(); ++i)
        if (i == 0 || top[i].y > top[i - 1].y + 3)
            bandTops.push_back(top[i].y);
    ASSERT_GE(bandTops.size(), 10u);
    int nPitch = bandTops[1] - bandTops[0];
    for (size_t i = 1; i < bandTops.size(); ++i)
        nPitch = std::min(nPitch, bandTops[i] - bandTops[i - 1]);
    ASSERT_GT(nPitch, 5);
    for (size_t i = 1; i < bandTops.size(); ++i)
        EXPECT_LT(bandTops[i] - bandTops[i - 1], 2 * nPitch - 2) << "a line is missing above row " << bandTops[i];
}

}  // namespace
namespace {

// Typing on past the window's bottom scrolls the view with the insertion point's line.
TEST_F(CloseDocTest, TypingPastTheWindowsBottomKeepsTheCaretInView)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
    ShowWindow(hFrame, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    SetFocus(hPane);
    const VIEWSTATE* v = FrmGetDocWndInfo(hFrame)->view;
    ASSERT_NE(v, nullptr);
    ASSERT_GT(v->lVisibleHeight, 0);
    int cLines = 0;
    while (v->lCaretY < 2 * v->lVisibleHeight && cLines < 200) {
        for (const char* p = "Line"; *p != 0; ++p)
            SendMessageA(hPane, WM_CHAR, *p, 1);
        SendMessageA(hPane, WM_CHAR, 13, 1);
        VwFlushTypedChars();
        ++cLines;
        const LONG cy = LONG(v->dwCaretPlacement & 0xFFFF);
        ASSERT_TRUE(v->lCaretY >= v->lTopPos && v->lCaretY + cy <= v->lTopPos + v->lVisibleHeight)
            << "after line " << cLines << ": caret at " << v->lCaretY << ", view from " << v->lTopPos;
    }
    EXPECT_GT(v->lTopPos, v->lVisibleHeight) << "the view went down with the text";
}

}  // namespace
namespace {

// A character typed inside a line is drawn where it stands in the text: the line reads as the
// same line typed straight through, with no gap after the new character.
TEST_F(CloseDocTest, ACharacterTypedInsideALineLeavesNoGapBehindIt)
{
    const auto showAndType = [this](const char* psz, int cLeft, const char* pszInsert) {
        const HWND hFrame = OpenDocument();
        EXPECT_NE(hFrame, nullptr);
        if (hFrame == nullptr)
            return -1;
        const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
        ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
        ShowWindow(hFrame, SW_SHOW);
        ShowWindow(hPane, SW_SHOW);
        SetFocus(hPane);
        // Each key is painted before the next, as on the screen.
        const auto type = [hPane](const char* p) {
            for (; *p != 0; ++p) {
                SendMessageA(hPane, WM_CHAR, *p, 1);
                VwFlushTypedChars();
                UpdateWindow(hPane);
            }
        };
        type(psz);
        for (int i = 0; i < cLeft; ++i) {
            CQMToken(kCmdMoveLeft).Send();
            UpdateWindow(hPane);
        }
        type(pszInsert);
        UpdateWindow(hPane);
        HideCaret(hPane);   // the text's ink alone
        const std::vector<INKROW> rows = InkRows(hPane);
        const int xRight = rows.empty() ? -1 : BandRight(rows, rows.front().y);
        TheTemplate()->CloseAllDocuments(FALSE);
        return xRight;
    };
    const int xStraight = showAndType("abcdeXYfgh", 0, "");
    ASSERT_GT(xStraight, 0);
    EXPECT_EQ(showAndType("abcdefgh", 3, "XY"), xStraight);
}

}  // namespace
namespace {

// The move to the document's end (Ctrl+End formats the whole document on to its end) puts the
// insertion point there and brings its line into the window, after a move to the top.
TEST_F(CloseDocTest, TheMoveToTheEndShowsTheEnd)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
    ShowWindow(hFrame, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    SetFocus(hPane);
    const VIEWSTATE* v = FrmGetDocWndInfo(hFrame)->view;
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < 60; ++i) {
        for (const char* p = "Line"; *p != 0; ++p)
            SendMessageA(hPane, WM_CHAR, *p, 1);
        SendMessageA(hPane, WM_CHAR, 13, 1);
        VwFlushTypedChars();
    }
    const auto ctrlKey = [hPane](WPARAM vk) {
        BYTE abKeys[256] = {};
        GetKeyboardState(abKeys);
        abKeys[VK_CONTROL] = 0x80;   // Ctrl held
        SetKeyboardState(abKeys);
        MSG m{hPane, WM_KEYDOWN, vk, 1, 0, {}};
        if (!AppPreTranslateKeys(&m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        abKeys[VK_CONTROL] = 0;
        SetKeyboardState(abKeys);
        UpdateWindow(hPane);
    };
    ctrlKey(VK_HOME);
    ASSERT_EQ(v->lTopPos, 0);
    ctrlKey(VK_END);
    EXPECT_EQ(EngTextCursorOffset(), EngTextLength()) << "the insertion point is at the end";
    EXPECT_GT(v->lTopPos, v->lVisibleHeight / 2) << "the view went down to the end";
    const LONG cy = LONG(v->dwCaretPlacement & 0xFFFF);
    EXPECT_TRUE(v->lCaretY >= v->lTopPos && v->lCaretY + cy <= v->lTopPos + v->lVisibleHeight)
        << "caret at " << v->lCaretY << ", view from " << v->lTopPos;
}

}  // namespace
namespace {

// The window's pixels, row by row.
std::vector<COLORREF> PanePixels(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    std::vector<COLORREF> v;
    HDC hdc = GetDC(hPane);
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            v.push_back(GetPixel(hdc, x, y));
    ReleaseDC(hPane, hdc);
    return v;
}

// Scrolling with the wheel moves the picture and paints only what comes into view: the result is
// the picture a whole repaint at the new place gives, down to the end of the document.
TEST_F(CloseDocTest, WheelScrollsPaintWhatAWholeRepaintPaints)
{
    const HWND hFrame = OpenDocument();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    ShowWindow(GetAncestor(hPane, GA_ROOT), SW_SHOW);
    ShowWindow(hFrame, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    SetFocus(hPane);
    const VIEWSTATE* v = FrmGetDocWndInfo(hFrame)->view;
    ASSERT_NE(v, nullptr);
    // Lines enough for the wheel to go a good way down, whatever the pane's size (a frame opened
    // after a maximised one is maximised too, and shows many more lines).
    for (int i = 0; i < 400 && (i < 45 || v->lDocHeight < 3 * v->lVisibleHeight); ++i) {
        for (const char* p = "Line"; *p != 0; ++p)
            SendMessageA(hPane, WM_CHAR, *p, 1);
        SendMessageA(hPane, WM_CHAR, 13, 1);
        VwFlushTypedChars();
        UpdateWindow(hPane);
    }
    ASSERT_GE(v->lDocHeight, 3 * v->lVisibleHeight);
    RECT rc{};
    GetWindowRect(hPane, &rc);
    const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    for (int i = 0; i < 12; ++i) {
        const LONG lTop = v->lTopPos;
        SendMessageA(hPane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), lPoint);
        UpdateWindow(hPane);
        SCOPED_TRACE("wheel step " + std::to_string(i) + ", view from " + std::to_string(v->lTopPos));
        const std::vector<COLORREF> scrolled = PanePixels(hPane);
        InvalidateRect(hPane, nullptr, TRUE);
        UpdateWindow(hPane);
        const std::vector<COLORREF> whole = PanePixels(hPane);
        size_t cDiffer = 0;
        for (size_t k = 0; k < whole.size(); ++k)
            cDiffer += whole[k] != scrolled[k] ? 1 : 0;
        EXPECT_EQ(cDiffer, 0u);
        if (v->lTopPos == lTop)
            break;   // the end of the document
    }
    EXPECT_GT(v->lTopPos, v->lVisibleHeight / 2) << "the wheel moved the view";
}

}  // namespace
namespace {

// Undo after the insertion point moved away from the edit: the undone edits are shown undone
// where they were (the replay's own moves over the text left the formatter on the line the
// insertion point came from, so only that line was laid out again).
TEST_F(CloseDocTest, UndoAfterAMoveShowsTheUndoneEditsWhereTheyWere)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    const auto type = [hPane](const char* psz) { TypeKeys(hPane, psz); };
    const auto key = [hPane](WPARAM vk, BYTE bModifier) { PressKey(hPane, vk, bModifier); };
    type("abc");
    SendMessageA(hPane, WM_CHAR, 13, 1);
    type("def");
    UpdateWindow(hPane);
    HideCaret(hPane);
    const std::vector<INKROW> typed = InkRows(hPane);
    ShowCaret(hPane);
    ASSERT_FALSE(typed.empty());
    const int yFirst = typed.front().y;
    const int ySecond = typed.back().y;
    ASSERT_GT(ySecond, yFirst + 8) << "two lines of text";
    const int xDefRight = BandRight(typed, ySecond);

    for (int i = 0; i < 3; ++i)
        key(VK_LEFT, VK_SHIFT);
    type("X");               // typed over the selected "def"
    key(VK_UP, 0);
    type("Y");               // on the first line
    const auto secondLineRight = [&] {
        UpdateWindow(hPane);
        HideCaret(hPane);
        const std::vector<INKROW> rows = InkRows(hPane);
        ShowCaret(hPane);
        return BandRight(rows, ySecond);
    };
    const int xXRight = secondLineRight();
    ASSERT_GT(xXRight, 0) << "X stands on the second line";
    ASSERT_LT(xXRight, xDefRight) << "X is narrower than def";

    key('Z', VK_CONTROL);    // Y goes
    EXPECT_EQ(secondLineRight(), xXRight);
    key('Z', VK_CONTROL);    // X goes: the second line is empty
    EXPECT_EQ(secondLineRight(), -1) << "the undone X is no longer drawn";
    key('Z', VK_CONTROL);    // the selection's deletion is undone: def comes back
    EXPECT_EQ(secondLineRight(), xDefRight);
    key(VK_HOME, VK_CONTROL);    // the insertion point leaves the second line again
    key('Y', VK_CONTROL);    // def goes again
    EXPECT_EQ(secondLineRight(), -1) << "the redone deletion is drawn";
    key('Y', VK_CONTROL);    // X comes back
    EXPECT_EQ(secondLineRight(), xXRight);
}

// Opens strPath with the open command; the pane of the window that shows it, or null.
HWND OpenInPane(const std::string& strPath)
{
    EXPECT_EQ(StartedAppOpen(strPath), 0);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(FrmCurDocWnd());
    return pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->hWnd : nullptr;
}

// What the user types and saves comes back on the screen: a document typed in a window, saved
// under a name (the internal save command) and opened again shows its text in a window of its
// own before any edit.
TEST_F(CloseDocTest, ATypedDocumentSavedAndOpenedAgainIsDrawnInItsOwnWindow)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Hello");
    UpdateWindow(hPane);
    ASSERT_FALSE(InkRows(hPane).empty()) << "typed text is drawn";
    const std::string strPath = PathJoin(TestFolder(), "hello.qmd");
    StartedAppSaveAs(strPath);
    const HWND hFirst = FrmCurDocWnd();
    ASSERT_EQ(StartedAppOpen(strPath), 0);
    const HWND hSecond = FrmCurDocWnd();
    ASSERT_NE(hSecond, hFirst) << "the window in use keeps its document";
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hSecond);
    ASSERT_NE(pInfo, nullptr);
    const HWND hSecondPane = pInfo->view != nullptr ? pInfo->view->hWnd : nullptr;
    ASSERT_NE(hSecondPane, nullptr);
    UpdateWindow(hSecondPane);
    EXPECT_FALSE(InkRows(hSecondPane).empty()) << "the opened text is drawn before any edit";
}

// The tops of the bands of ink the rows make (rows at most nJoin pixels apart belong to one
// band; a zoomed-out page leaves only a row or two between its lines).
std::vector<int> BandTops(const std::vector<INKROW>& rows, int nJoin = 3)
{
    std::vector<int> tops;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i].y > rows[i - 1].y + nJoin)
            tops.push_back(rows[i].y);
    return tops;
}

// The pane painted again from blank paper: what a repaint draws, not what an earlier one left.
std::vector<INKROW> RepaintedInkRows(HWND hPane)
{
    RECT rc{};
    GetClientRect(hPane, &rc);
    HDC hdc = GetDC(hPane);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hPane, hdc);
    InvalidateRect(hPane, nullptr, TRUE);
    UpdateWindow(hPane);
    HideCaret(hPane);
    std::vector<INKROW> rows = InkRows(hPane);
    ShowCaret(hPane);
    return rows;
}

// A repaint draws the lines below the insertion point too: moving up with formatting ended the
// page's line count at the insertion point's line, so a whole repaint drew the page only down to
// it, and the lines below vanished when the window was uncovered, tiled or opened.
TEST_F(CloseDocTest, ARepaintDrawsTheLinesBelowTheInsertionPoint)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeLines(hPane, {"First line", "Second line", "Third line"});
    const std::vector<int> typed = BandTops(RepaintedInkRows(hPane));
    ASSERT_EQ(typed.size(), 3u) << "three lines typed";
    PressKey(hPane, VK_UP);
    PressKey(hPane, VK_UP);
    EXPECT_EQ(BandTops(RepaintedInkRows(hPane)), typed) << "every line is drawn with the insertion point on the first";
    PressKey(hPane, VK_HOME, VK_CONTROL);
    EXPECT_EQ(BandTops(RepaintedInkRows(hPane)), typed) << "and at the top of the text";
}

// A text saved and opened again is drawn whole in its window before any edit, each line where it
// was typed, a centred one among them: the open laid the text out to its end and then went back
// to the top, which left the page counting its first line only.
TEST_F(CloseDocTest, ATextSavedAndOpenedAgainIsDrawnWholeBeforeAnyEdit)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "First line");
    SendMessageA(hPane, WM_CHAR, 13, 1);
    {
        CQMToken centre(0x0054);   // Center: the rest of the line about the middle
        (void)centre.Send();
    }
    TypeKeys(hPane, "Centred line");
    SendMessageA(hPane, WM_CHAR, 13, 1);
    TypeKeys(hPane, "Last line");
    const std::vector<INKROW> typed = RepaintedInkRows(hPane);
    const std::vector<int> typedTops = BandTops(typed);
    ASSERT_EQ(typedTops.size(), 3u) << "three lines typed";

    const std::string strPath = PathJoin(TestFolder(), "three.qmd");
    StartedAppSaveAs(strPath);
    const HWND hOpened = OpenInPane(strPath);
    ASSERT_NE(hOpened, nullptr);
    ASSERT_NE(hOpened, hPane) << "the file opened in a window of its own";
    UpdateWindow(hOpened);
    HideCaret(hOpened);
    const std::vector<INKROW> opened = InkRows(hOpened);
    EXPECT_EQ(BandTops(opened), typedTops) << "every line is drawn where it was typed";
    EXPECT_EQ(BandRight(opened, typedTops[1]), BandRight(typed, typedTops[1])) << "the centred line keeps its place";
}

// The zoom commands zoom the shown window: a step in and out, a percentage, the full-page toggle
// and print preview, each of the last two going back to the zoom the window had.
TEST_F(CloseDocTest, TheZoomCommandsZoomTheWindowAndTheTogglesGoBack)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Zoom me");
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    const VIEWSTATE* v = pInfo->view;
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->wZoom, 100);
    const auto send = [](WORD wNumber) { return TokSendIntegers(wNumber, {}); };
    const auto displayZoom = [](LONG lValue) {
        CQMToken tok(kCmdDisplayZoom);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamU16(0, WORD(lValue));
        return tok.Send();
    };

    EXPECT_EQ(send(kCmdZoomIn), 0);
    EXPECT_GT(v->wZoom, 100);
    EXPECT_LE(v->wZoom, 130) << "one step in from 100 asks for 130";
    const WORD wIn = v->wZoom;
    EXPECT_EQ(send(kCmdZoomOut), 0);
    EXPECT_LT(v->wZoom, wIn);
    EXPECT_EQ(displayZoom(100), 0);
    EXPECT_EQ(v->wZoom, 100);
    EXPECT_EQ(FrmCurDocWndInfo()->zoomPercent, 100);

    EXPECT_EQ(send(kCmdPageZoomFull), 0);
    EXPECT_LT(v->wZoom, 100) << "the whole page fits the window";
    EXPECT_NE(FrmCurDocWndInfo()->toggleDisplayMode, 0);
    EXPECT_EQ(send(kCmdPageZoomFull), 0);
    EXPECT_EQ(v->wZoom, 100) << "the toggle goes back";
    EXPECT_EQ(FrmCurDocWndInfo()->toggleDisplayMode, 0);

    EXPECT_EQ(send(kCmdPrintPreview), 0);
    EXPECT_LT(v->wZoom, 100) << "print preview shows the whole page";
    EXPECT_EQ(send(kCmdPrintPreview), 0);
    EXPECT_EQ(v->wZoom, 100) << "and leaving it gives the zoom back";
}

// Print preview draws every line of the page, and leaving it draws them at full size again; the
// next key lands at the insertion point. Going to the page view when the window already shows it
// re-laid the text out from the top, and completing the document's end then counted the page
// from a line list standing on the first line: the preview drew only that line.
TEST_F(CloseDocTest, PrintPreviewDrawsEveryLineAndLeavingItKeepsTheInsertionPoint)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeLines(hPane, {"First line", "Second line"});
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    const std::vector<int> typed = BandTops(typedRows);
    ASSERT_EQ(typed.size(), 2u) << "two lines typed";
    POINT ptTyped{};
    ASSERT_TRUE(GetCaretPos(&ptTyped));
    const VIEWSTATE* v = FrmCurDocWndInfo()->view;
    ASSERT_NE(v, nullptr);

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    ASSERT_LT(v->wZoom, 100) << "the preview shows the whole page";
    // At the preview's zoom only a blank row or two parts the lines.
    const std::vector<int> previewed = BandTops(RepaintedInkRows(hPane), 1);
    ASSERT_EQ(previewed.size(), 2u) << "the preview draws both lines";
    EXPECT_LT(previewed[1] - previewed[0], typed[1] - typed[0]) << "closer together at the smaller zoom";

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    ASSERT_EQ(v->wZoom, 100);
    const std::vector<INKROW> leftRows = RepaintedInkRows(hPane);
    const std::vector<int> left = BandTops(leftRows);
    ASSERT_EQ(left.size(), 2u) << "leaving the preview draws both lines";
    EXPECT_EQ(left[1] - left[0], typed[1] - typed[0]) << "at full size";
    // The view may stand elsewhere on the page: the caret is measured from the line's ink.
    POINT ptLeft{};
    ASSERT_TRUE(GetCaretPos(&ptLeft));
    EXPECT_EQ(ptLeft.x - BandRight(leftRows, left[1]), ptTyped.x - BandRight(typedRows, typed[1]))
        << "the caret stays at the end of the second line";
    EXPECT_EQ(ptLeft.y - left[1], ptTyped.y - typed[1]) << "on the second line";

    TypeKeys(hPane, "!");
    EXPECT_EQ(VisibleText(DocumentText()), std::string("First line\nSecond line!")) << "the key lands at the caret";
    const std::vector<INKROW> afterRows = RepaintedInkRows(hPane);
    const std::vector<int> after = BandTops(afterRows);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_GT(BandRight(afterRows, after[1]), BandRight(leftRows, left[1])) << "drawn at the second line's end";
    EXPECT_EQ(BandRight(afterRows, after[0]), BandRight(leftRows, left[0])) << "the first line is untouched";
}

// A file opened while a document is in use comes up in a window of its own, with its own number
// and its file kept for saving; the first window keeps its document. Closing the new window gives
// its number back. A blank untitled window takes the file in place and keeps its number; a file
// opened read-only is titled with the read-only suffix.
TEST_F(CloseDocTest, OpeningAFileShowsItInANewWindowUnlessTheCurrentOneIsBlank)
{
    const std::string strDir = TestFolder();
    const std::string strLetter = PathJoin(strDir, "letter.qmd");
    LfWriteDocFile(strLetter, "Dear");
    const auto open = [](const std::string& strPath) {
        CQMToken tok(kCmdFileOpen);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamAnsiString(0, strPath.c_str());
        return tok.Send();
    };
    const auto windows = [] {
        const std::vector<DOCWNDINFO*> records = FrmDocWndRecords();
        return std::count_if(records.begin(), records.end(),
                             [](const DOCWNDINFO* p) { return p->ownsBinding != 0; });
    };
    const auto title = [](HWND hFrame) {
        char sz[512] = {};
        GetWindowTextA(hFrame, sz, sizeof sz);
        return std::string(sz);
    };

    // A blank untitled window is reused.
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    const HWND hFirst = FrmCurDocWnd();
    const WORD wFirstNumber = FrmGetDocWndInfo(hFirst)->documentNumber;
    ASSERT_NE(wFirstNumber, 0);
    EXPECT_EQ(open(strLetter), 0);
    EXPECT_EQ(FrmCurDocWnd(), hFirst) << "the blank window took the file";
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(FrmGetDocWndInfo(hFirst)->documentNumber, wFirstNumber) << "and kept its number";
    EXPECT_EQ(std::string(FrmGetDocWndInfo(hFirst)->fileName), strLetter);
    UpdateWindow(hPane);
    EXPECT_FALSE(InkRows(hPane).empty()) << "the file's text is drawn in the window that took it";

    // The window is in use now: the next file gets a window of its own.
    const std::string strMemo = PathJoin(strDir, "memo.qmd");
    LfWriteDocFile(strMemo, "Memo");
    g_filOpenDoc.fReadOnlyRequest = TRUE;
    EXPECT_EQ(open(strMemo), 0);
    const HWND hSecond = FrmCurDocWnd();
    ASSERT_NE(hSecond, nullptr);
    EXPECT_NE(hSecond, hFirst);
    EXPECT_TRUE(IsWindow(hFirst));
    EXPECT_EQ(windows(), 2);
    const DOCWNDINFO* pSecond = FrmGetDocWndInfo(hSecond);
    EXPECT_EQ(std::string(pSecond->fileName), strMemo);
    EXPECT_EQ(std::string(FrmGetDocWndInfo(hFirst)->fileName), strLetter) << "the first window keeps its document";
    EXPECT_NE(DocStateOf(hSecond), DocStateOf(hFirst));
    const WORD wSecondNumber = pSecond->documentNumber;
    EXPECT_NE(wSecondNumber, 0);
    EXPECT_NE(wSecondNumber, wFirstNumber);
    EXPECT_NE(title(hSecond).find(WresLoadText(kWresModuleLanguage, kFilStrReadOnlySuffix)), std::string::npos)
        << title(hSecond);
    EXPECT_EQ(title(hFirst).find(WresLoadText(kWresModuleLanguage, kFilStrReadOnlySuffix)), std::string::npos)
        << title(hFirst);
    EXPECT_EQ(g_filOpenDoc.fReadOnlyRequest, FALSE);

    // Each window shows its own document's text when it is made active.
    const auto currentText = [] {
        const TEXTBUF* t = g_eng.pText;
        return t == nullptr ? std::string() : std::string(t->pBufStart, t->pGapStart) + std::string(t->pGapEnd, t->pBufEnd);
    };
    SendMessageA(g_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hFirst), 0);
    EXPECT_EQ(FrmCurDocWnd(), hFirst);
    EXPECT_NE(currentText().find("Dear"), std::string::npos) << currentText();
    SendMessageA(g_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hSecond), 0);
    EXPECT_EQ(FrmCurDocWnd(), hSecond);
    EXPECT_NE(currentText().find("Memo"), std::string::npos) << currentText();

    // Closing the new window gives its number back.
    EXPECT_TRUE(FilDocNumberTaken(wSecondNumber));
    SendMessageA(hSecond, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hSecond));
    EXPECT_FALSE(FilDocNumberTaken(wSecondNumber));
    EXPECT_TRUE(FilDocNumberTaken(wFirstNumber));
}

}  // namespace

// A new document comes up drawn and holding the keyboard: the page is painted before anything is
// typed, and what the user types next goes into the new document, not the one before it.
TEST_F(CloseDocTest, ANewDocumentIsDrawnAndTakesTheKeyboard)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Hello");
    SetActiveWindow(GetAncestor(hPane, GA_ROOT));
    CQMToken tok(kCmdFileNew);
    ASSERT_EQ(tok.Send(), 0);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    const HWND hNewPane = pInfo->paneWnd;
    ASSERT_NE(hNewPane, hPane);
    ShowWindow(pInfo->frameWnd, SW_SHOW);
    UpdateWindow(hNewPane);
    const std::vector<COLORREF> pixels = PanePixels(hNewPane);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255)), std::ptrdiff_t(pixels.size() / 4))
        << "the new document's page is drawn";
    // The activation's follow-up runs from the queue, with the main window disabled meanwhile.
    MSG q;
    for (int i = 0; i < 50 && PeekMessageA(&q, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&q);
    ASSERT_EQ(GetFocus(), hNewPane) << "the keyboard is with the new document";
    TypeKeys(GetFocus(), "World");
    UpdateWindow(hNewPane);
    EXPECT_FALSE(InkRows(hNewPane).empty()) << "what was typed is drawn in the new window";
    EXPECT_EQ(VisibleText(DocumentText()), "World");
}

// A movement key without Shift ends a selection made with Shift and moves; with Shift it extends.
// (End used to extend the selection, and the next key typed replaced the selected text.)
TEST_F(CloseDocTest, AMovementKeyWithoutShiftEndsAShiftSelection)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Hello world");
    PressKey(hPane, VK_HOME);
    for (int i = 0; i < 3; ++i)
        PressKey(hPane, VK_RIGHT, VK_SHIFT);
    ASSERT_NE(g_eng.doc.wSelection, 0) << "Shift and Right select";
    PressKey(hPane, VK_END, VK_SHIFT);
    ASSERT_NE(g_eng.doc.wSelection, 0) << "Shift and End extend";
    PressKey(hPane, VK_END);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "End alone ends the selection";
    EXPECT_EQ(g_eng.doc.wTrackWord, 0) << "the tracking word lasts only as long as the key";
    TypeKeys(hPane, "!");
    EXPECT_EQ(VisibleText(DocumentText()), "Hello world!");
}

// A file chosen in the open dialog opens in a window of its own and is drawn there: the chosen
// item's name record reaches the open as the path of its file.
TEST_F(CloseDocTest, AFileChosenInTheOpenDialogOpensInAWindowOfItsOwn)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Chosen");
    const std::string strPath = PathJoin(TestFolder(), "chosen.qmd");
    StartedAppSaveAs(strPath);
    const HWND hFirst = FrmCurDocWnd();
    DlgTestScript script;
    script.Watch(GetAncestor(hPane, GA_ROOT));
    script.Set({[&strPath](HWND hDlg) {
        DlgTestScript::SetText(hDlg, kFilDlgName, strPath);
        DlgTestScript::Press(hDlg, IDOK);
    }});
    CQMToken open(kCmdFileOpenDlg);
    (void)open.Send();
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(script.Overruns(), 0) << "the dialog is not shown again after a good open";
    const HWND hSecond = FrmCurDocWnd();
    ASSERT_NE(hSecond, hFirst) << "the chosen file has a window of its own";
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hSecond);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->paneWnd, nullptr);
    UpdateWindow(pInfo->paneWnd);
    EXPECT_FALSE(InkRows(pInfo->paneWnd).empty()) << "the opened text is drawn";
    EXPECT_EQ(VisibleText(DocumentText()), "Chosen");
}

// A user's file roads from the keyboard and the dialogs: Ctrl+S on a new document asks for the
// name and writes the file; the next Ctrl+S writes it without asking; Save As (F3) writes under
// a new name, which the window and its title take; Insert puts another document's text at the
// cursor; the saved file opens again with the text written.
TEST_F(CloseDocTest, SaveSaveAsInsertAndOpenWorkFromTheKeysAndTheDialogs)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Alpha");
    const std::string strDir = TestFolder();
    const std::string strFirst = PathJoin(strDir, "first.qmd");
    const std::string strSecond = PathJoin(strDir, "second.qmd");
    const std::string strPiece = PathJoin(strDir, "piece.qmd");
    LfWriteDocFile(strPiece, "Gamma");
    const auto typeName = [](const std::string& strPath) {
        return [strPath](HWND hDlg) {
            DlgTestScript::SetText(hDlg, kFilDlgName, strPath);
            DlgTestScript::Press(hDlg, IDOK);
        };
    };
    DlgTestScript script;
    script.Watch(GetAncestor(hPane, GA_ROOT));

    // Save: the dialog names the untitled document's file.
    script.Set({typeName(strFirst)});
    PressKey(hPane, 'S', VK_CONTROL);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(LfNativeText(strFirst), "Alpha");
    ASSERT_NE(FrmCurDocWndInfo(), nullptr);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(FrmCurDocWndInfo()->fileName)), strFirst);

    // Save again: no dialog, the file takes the new text.
    TypeKeys(GetFocus(), "Beta");
    script.Set({});
    PressKey(GetFocus(), 'S', VK_CONTROL);
    EXPECT_EQ(script.Overruns(), 0) << "a named document is saved without the dialog";
    EXPECT_EQ(LfNativeText(strFirst), "AlphaBeta");

    // Save As: always the dialog; the window takes the new name and the old file stays.
    script.Set({typeName(strSecond)});
    PressKey(GetFocus(), VK_F3);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(LfNativeText(strSecond), "AlphaBeta");
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(FrmCurDocWndInfo()->fileName)), strSecond);
    char szTitle[512] = {};
    GetWindowTextA(FrmCurDocWnd(), szTitle, sizeof szTitle);
    EXPECT_NE(std::string(szTitle).find("second.qmd"), std::string::npos) << szTitle;
    EXPECT_EQ(LfNativeText(strFirst), "AlphaBeta");

    // Insert: the chosen document's text goes in at the cursor; saved, the file holds both.
    script.Set({typeName(strPiece)});
    CQMToken insert(kCmdFileInsertDlg);
    (void)insert.Send();
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(VisibleText(DocumentText()), "AlphaBetaGamma");
    script.Set({});
    PressKey(GetFocus(), 'S', VK_CONTROL);
    EXPECT_EQ(LfNativeText(strSecond), "AlphaBetaGamma");

    // Open: the first file comes back in a window of its own with its text.
    const HWND hBefore = FrmCurDocWnd();
    script.Set({typeName(strFirst)});
    CQMToken open(kCmdFileOpenDlg);
    (void)open.Send();
    EXPECT_EQ(script.StepsRun(), 1u);
    ASSERT_NE(FrmCurDocWnd(), hBefore);
    EXPECT_EQ(VisibleText(DocumentText()), "AlphaBeta");
}

// A save while the input method composes drops the composition first: the file holds the
// document's text, not the composition's inline run, and nothing is left composing.
TEST_F(CloseDocTest, ASaveWhileTheInputMethodComposesWritesOnlyTheText)
{
    const BYTE bSavedCountry = g_bAppCountryId;
    g_bAppCountryId = 1;
    CIME32* const pSavedIme = g_pAppIme;
    g_pAppIme = new CIME32;
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Alpha");
    InputImeCompose(reinterpret_cast<const WCHAR*>(u"kana"), 4, nullptr);
    EXPECT_TRUE(InputImeComposing());
    const std::string strPath = PathJoin(TestFolder(), "composed.qmd");
    DlgTestScript script;
    script.Watch(GetAncestor(hPane, GA_ROOT));
    script.Set({[&strPath](HWND hDlg) {
        DlgTestScript::SetText(hDlg, kFilDlgName, strPath);
        DlgTestScript::Press(hDlg, IDOK);
    }});
    PressKey(hPane, 'S', VK_CONTROL);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_FALSE(InputImeComposing()) << "the composition was cancelled";
    EXPECT_EQ(LfNativeText(strPath), "Alpha");
    if (InputImeComposing())
        InputImeCancel();
    TheTemplate()->CloseAllDocuments(FALSE);
    delete g_pAppIme;
    g_pAppIme = pSavedIme;
    g_bAppCountryId = bSavedCountry;
}

namespace {

// Undo takes back a run of typing at once: the keys typed one after the other, each sent as its
// own typing command, make one step; a move, Enter or an undo between them starts a new run.
// Keys: '<' the left arrow, '#' Backspace, '\r' Enter, '~' Ctrl+Z, '^' Ctrl+Y; any other
// character is typed.
TEST_F(CloseDocTest, OneUndoTakesBackARunOfTyping)
{
    struct ROW {
        const char* name;
        const char* pszKeys;
        const char* pszShown;   // the text once the keys are typed
        std::vector<std::string> afterEachUndo;
    } rows[] = {
        {"a typed word is one step", "word", "word", {""}},
        {"a word with a space is one run", "two words", "two words", {""}},
        {"a move ends the run", "ab<X", "aXb", {"ab", ""}},
        {"Enter stands between two runs", "abc\rdef", "abc\ndef", {"abc\n", "abc", ""}},
        // The insertion point after an undo stands after the text it hid: a key typed inside
        // that hidden text would be hidden and then taken out with it.
        {"typing after an undo is a run of its own", "ab\rcd~ef", "ab\nef", {"ab\n", "ab", ""}},
        {"Backspace stands between two runs", "abc#d", "abd", {"ab", "abc", ""}},
        {"typing after a redone deletion", "abc#~^X", "abX", {"ab", "abc", ""}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND hPane = OpenShownPane();
        ASSERT_NE(hPane, nullptr);
        for (const char* p = row.pszKeys; *p != 0; ++p) {
            if (*p == '<')
                PressKey(hPane, VK_LEFT, 0);
            else if (*p == '~')
                PressKey(hPane, 'Z', VK_CONTROL);
            else if (*p == '^')
                PressKey(hPane, 'Y', VK_CONTROL);
            else if (*p == '#')
                PressKey(hPane, VK_BACK, 0);
            else if (*p == '\r')
                SendMessageA(hPane, WM_CHAR, 13, 1);
            else
                TypeKeys(hPane, std::string(1, *p).c_str());
        }
        EXPECT_EQ(VisibleText(DocumentText()), row.pszShown);
        for (const std::string& strAfter : row.afterEachUndo) {
            PressKey(hPane, 'Z', VK_CONTROL);
            EXPECT_EQ(VisibleText(DocumentText()), strAfter);
        }
    }
}

// The characters of a run land inside the one bracket pair of their step: a bracket code (5
// bytes each) per character would nest pairs around every key.
TEST_F(CloseDocTest, ARunOfTypingStandsInsideOneBracketPair)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Hello world");
    const std::vector<BYTE> text = DocumentText();
    EXPECT_EQ(VisibleText(text), "Hello world");
    EXPECT_EQ(text.size(), 11u + 2 * 5) << "eleven characters and one pair of brackets";
}

// Redo brings the whole run back, and typing on after the redo is a step of its own.
TEST_F(CloseDocTest, RedoBringsBackTheWholeRun)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeKeys(hPane, "Hello");
    PressKey(hPane, 'Z', VK_CONTROL);
    ASSERT_EQ(VisibleText(DocumentText()), "");
    PressKey(hPane, 'Y', VK_CONTROL);
    EXPECT_EQ(VisibleText(DocumentText()), "Hello");
    TypeKeys(hPane, "!");
    PressKey(hPane, 'Z', VK_CONTROL);
    EXPECT_EQ(VisibleText(DocumentText()), "Hello") << "the key typed after the redo is its own step";
}

}  // namespace
namespace {

// A left margin sent where the typing stopped, as the ruler's margin drag sends it (a type 'X'
// cell), in a document whose top holds a left margin already (as a new document's first codes
// do): "abc", the margin, Enter, "def". The typed paragraph and the next are drawn at the new
// margin, an inch further right than "abc" stood before.
TEST_F(CloseDocTest, ALeftMarginSentAfterTypedTextMovesItsParagraphAndTheNext)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    const HWND hFrame = FrmCurDocWndInfo()->frameWnd;
    const auto sendMargin = [](LONG lMargin) {
        CQMToken tok(kCmdMarginLeft);
        if (tok.SetParamCount(1) == 0)
            return -1;
        (void)tok.SetParamTypeX(0, lMargin);
        return tok.Send();
    };
    ASSERT_EQ(sendMargin(1200), 0);
    TypeKeys(hPane, "abc");
    UpdateWindow(hPane);
    const std::vector<INKROW> before = InkRows(hPane);
    ASSERT_FALSE(before.empty()) << "abc is on the screen";
    const int xBefore = before.front().xLeft;

    ASSERT_EQ(sendMargin(2400), 0);
    SendMessageA(hPane, WM_CHAR, 13, 1);
    TypeKeys(hPane, "def");
    UpdateWindow(hPane);

    DOCSTATE* pDoc = DocStateOf(hFrame);
    ASSERT_NE(pDoc, nullptr);
    DAMLIST* pLines = &pDoc->aLists[kDspListLines];
    ASSERT_GE(pLines->cRecords, 2u);
    for (DWORD i = 0; i < 2; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->innerLeft, 2400) << "line " << i;
    }
    // The ink of both lines (reaching further down than abc alone), every row of it starting
    // well right of where abc started.
    const std::vector<INKROW> after = InkRows(hPane);
    ASSERT_FALSE(after.empty());
    EXPECT_GT(after.back().y - after.front().y, before.back().y - before.front().y + 5) << "abc and def are drawn";
    for (const INKROW& r : after)
        EXPECT_GT(r.xLeft, xBefore + 40) << "row " << r.y << " is drawn at the new margin";
}

}  // namespace

// Scrolling down to the text's second page with the insertion point at the top shows that page
// and leaves the insertion point where it is: with the insertion point on the first page the
// second counted as not laid out, so the scroll stopped at the first page's end, and formatting
// down to the window's bottom moved the insertion point to the text's end.
TEST_F(CloseDocTest, ScrollingToALaterPageLeavesTheInsertionPointAtTheTop)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    for (int i = 1; i <= 70; ++i) {
        TypeKeys(hPane, ("Line " + std::to_string(i)).c_str());
        SendMessageA(hPane, WM_CHAR, 13, 1);
    }
    PressKey(hPane, VK_HOME, VK_CONTROL);
    const VIEWSTATE* v = FrmCurDocWndInfo()->view;
    ASSERT_NE(v, nullptr);
    const HWND hVBar = FrmCurDocWndInfo()->vBar;
    ASSERT_NE(hVBar, nullptr);
    for (int i = 0; i < 12; ++i) {
        SendMessageA(hVBar, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(hPane);
    }
    EXPECT_GT(v->lTopPos, 13200) << "the view went down below the first page (11 inches of 1200 units)";
    EXPECT_FALSE(RepaintedInkRows(hPane).empty()) << "the second page's lines are drawn";
    SCROLLINFO si{sizeof si, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(FrmPaneScrollBar(hVBar), SB_CTL, &si));
    EXPECT_EQ(si.nPos, int(v->lTopPos)) << "the thumb stands where the view does";
    EXPECT_GE(si.nMax, int(v->lTopPos + v->lVisibleHeight) - 1) << "the range reaches the second page";
    TypeKeys(hPane, "!");
    EXPECT_EQ(VisibleText(DocumentText()).substr(0, 8), std::string("!Line 1\n")) << "the key lands at the top";
}

// With the insertion point inside the text, the preview and the way back leave it there, and the
// window goes back to the page view it showed, its lines where they were: the whole page the
// preview shows reached below the text, and formatting down to it moved the insertion point to
// the text's end; leaving, the window was put in the draft view.
TEST_F(CloseDocTest, PrintPreviewLeavesAnInsertionPointInsideTheTextWhereItWas)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeLines(hPane, {"First line", "Second line", "Third line"});
    PressKey(hPane, VK_HOME, VK_CONTROL);
    PressKey(hPane, VK_END);
    const VIEWSTATE* v = FrmCurDocWndInfo()->view;
    ASSERT_NE(v, nullptr);
    const WORD wMode = v->wViewMode;
    const LONG lLeft = v->lLeftPos;
    const LONG lTop = v->lTopPos;
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(typedRows).size(), 3u);
    POINT ptTyped{};
    ASSERT_TRUE(GetCaretPos(&ptTyped));

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    EXPECT_EQ(BandTops(RepaintedInkRows(hPane), 1).size(), 3u) << "the preview draws the three lines";
    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    EXPECT_EQ(v->wViewMode, wMode) << "back in the view it showed";
    const std::vector<INKROW> leftRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(leftRows).size(), 3u);
    POINT ptLeft{};
    ASSERT_TRUE(GetCaretPos(&ptLeft));
    if (v->lLeftPos == lLeft && v->lTopPos == lTop) {
        for (size_t i = 0; i < typedRows.size() && i < leftRows.size(); ++i)
            EXPECT_EQ(leftRows[i].xLeft, typedRows[i].xLeft) << "row " << i << " starts where it did";
        EXPECT_EQ(ptLeft.x, ptTyped.x) << "the caret stays at the end of the first line";
        EXPECT_EQ(ptLeft.y, ptTyped.y);
    } else {
        const int dy = BandTops(leftRows)[1] - BandTops(typedRows)[1];
        EXPECT_EQ(ptLeft.y, ptTyped.y + dy) << "the caret stays on the first line";
    }

    TypeKeys(hPane, "!");
    EXPECT_EQ(VisibleText(DocumentText()), std::string("First line!\nSecond line\nThird line"));
}

// A left margin sent at the insertion point as the ruler sends it (a type 'X' cell); the result.
int SendLeftMargin(LONG lMargin)
{
    CQMToken tok(kCmdMarginLeft);
    if (tok.SetParamCount(1) == 0)
        return -1;
    (void)tok.SetParamTypeX(0, lMargin);
    return tok.Send();
}

// The left margin code at the text's top, as (new, replaced) values; {-1, -1} when none.
std::pair<int, int> TopLeftMarginCode()
{
    const std::vector<BYTE> text = DocumentText();
    for (size_t i = 0; i + 11 <= text.size(); ++i)
        if (text[i] == 0xD2 && text[i + 1] == 0x00 && text[i + 2] == 0x0E && text[i + 3] == 0x00)
            return {text[i + 7] | text[i + 8] << 8, text[i + 9] | text[i + 10] << 8};
    return {-1, -1};
}

// In a document whose top holds a left margin (as a new document's first codes do), the preview
// and the way back lay the text out again from the top: the lines stay at that margin, then and
// after the next key, and the code keeps the margin it replaces. The page view the preview went
// back to read as the web view, whose margins are 0, so the lines laid out afterwards were drawn
// at the paper's edge; and the layout went to the top with the insertion point's margin in force,
// which the top's code then saved as the margin it replaced.
TEST_F(CloseDocTest, LeavingThePreviewKeepsTheMarginTheTextsTopSets)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    ASSERT_EQ(SendLeftMargin(1200), 0);
    TypeLines(hPane, {"First line", "Second line", "Third line"});
    PressKey(hPane, VK_HOME, VK_CONTROL);
    PressKey(hPane, VK_END);
    const VIEWSTATE* v = FrmCurDocWndInfo()->view;
    ASSERT_NE(v, nullptr);
    const LONG lLeft = v->lLeftPos;
    const LONG lTop = v->lTopPos;
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(typedRows).size(), 3u);

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    EXPECT_EQ(TopLeftMarginCode(), std::make_pair(1200, 0)) << "the top's code keeps the margin it replaces";
    if (v->lLeftPos != lLeft || v->lTopPos != lTop)
        GTEST_SKIP() << "the view stands elsewhere on the page: the rows are not comparable";
    const auto expectRowsAsTyped = [&](const char* pszWhen) {
        const std::vector<INKROW> rows = RepaintedInkRows(hPane);
        ASSERT_EQ(rows.size(), typedRows.size()) << pszWhen;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].xLeft, typedRows[i].xLeft) << pszWhen << ": row " << rows[i].y << " starts where it did";
    };
    expectRowsAsTyped("after leaving the preview");
    PressKey(hPane, VK_DOWN);
    expectRowsAsTyped("after the next Down");
}

// Every view re-layout lays the text out again from the top (a zoom, the draft view, the page
// view): the top's margin code stays, with the margin it replaces (none) as its old value, and the
// lines stay at its margin. The layout began with the margin in force at the insertion point, so
// the code read as setting what was already set and was deleted as redundant.
TEST_F(CloseDocTest, EveryViewReLayoutKeepsTheMarginCodeAtTheTop)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    ASSERT_EQ(SendLeftMargin(1200), 0);
    TypeLines(hPane, {"First line", "Second line"});
    ASSERT_EQ(TopLeftMarginCode(), std::make_pair(1200, 0));
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(typedRows).size(), 2u);

    const struct {
        const char* name;
        WORD wCommand;
        LONG lParam;   // -1: none
    } steps[] = {
        {"zoom in", kCmdZoomIn, -1},
        {"zoom out", kCmdZoomOut, -1},
        {"draft view", kCmdDisplayMode, 1},
        {"page view", kCmdDisplayMode, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.lParam < 0 ? TokSendIntegers(step.wCommand, {}) : TokSendIntegers(step.wCommand, {step.lParam}), 0);
        PressKey(hPane, VK_UP);
        EXPECT_EQ(TopLeftMarginCode(), std::make_pair(1200, 0)) << "the code and the margin it replaces stay";
    }
    CQMToken zoom(kCmdDisplayZoom);
    ASSERT_NE(zoom.SetParamCount(1), 0);
    (void)zoom.SetParamU16(0, 100);
    ASSERT_EQ(zoom.Send(), 0);
    PressKey(hPane, VK_DOWN);
    const std::vector<INKROW> rows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(rows).size(), 2u);
    EXPECT_EQ(rows.front().xLeft, typedRows.front().xLeft) << "back in the page view at 100%, at the margin";
}

// The ink of the first line the pane shows: its leftmost and rightmost columns.
std::pair<int, int> FirstLineInk(const std::vector<INKROW>& rows)
{
    const std::vector<int> tops = BandTops(rows);
    const int yNext = tops.size() > 1 ? tops[1] : (1 << 30);
    std::pair<int, int> ink{(1 << 30), -1};
    for (const INKROW& r : rows)
        if (r.y < yNext) {
            ink.first = std::min(ink.first, r.xLeft);
            ink.second = std::max(ink.second, r.xRight);
        }
    return ink;
}

// A fully justified paragraph stays justified when the preview is left: its first line, whose
// words leave a long one to the next line, is still spread from margin to margin. The page view
// the preview went back to read as the web view, which lays full justification out as left.
// (Widths are compared; where the page stands across the window is the next test's.)
TEST_F(CloseDocTest, LeavingThePreviewKeepsAParagraphJustified)
{
    const HWND hPane = OpenJustifiedParagraph();
    ASSERT_NE(hPane, nullptr);
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(typedRows).size(), 2u) << "the long word goes to the second line";
    const auto [xLeft, xRight] = FirstLineInk(typedRows);

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    for (const char* pszWhen : {"after leaving the preview", "after the next Down"}) {
        const std::vector<INKROW> rows = RepaintedInkRows(hPane);
        ASSERT_EQ(BandTops(rows).size(), 2u) << pszWhen;
        const auto [xL, xR] = FirstLineInk(rows);
        EXPECT_EQ(xR - xL, xRight - xLeft) << pszWhen << ": the first line is spread as it was";
        PressKey(hPane, VK_DOWN);
    }
}

// Leaving the preview lays the text out again, and the page stands where it stood: the
// justified first line, closed with its trailing space past its right limit (and the long word's
// start past it while it was typed), widened the document beyond its page, and the centred page
// moved some pixels left.
TEST_F(CloseDocTest, LeavingThePreviewLeavesAJustifiedPageWhereItStood)
{
    const HWND hPane = OpenJustifiedParagraph();
    ASSERT_NE(hPane, nullptr);
    DOCSTATE* pDoc = DocStateOf(FrmCurDocWnd());
    ASSERT_NE(pDoc, nullptr);
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&pDoc->aLists[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    const LONG lPageWidth = pPage->pageWidth;
    EXPECT_LE(pDoc->lLaidOutWidth, lPageWidth) << "typed, the paragraph is no wider than its page";
    const std::vector<INKROW> typedRows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(typedRows).size(), 2u) << "the long word goes to the second line";
    const int xTyped = FirstLineInk(typedRows).first;

    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPrintPreview, {}), 0);
    pDoc = DocStateOf(FrmCurDocWnd());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_LE(pDoc->lLaidOutWidth, lPageWidth) << "laid out again, it is no wider than its page";
    const std::vector<INKROW> rows = RepaintedInkRows(hPane);
    ASSERT_EQ(BandTops(rows).size(), 2u);
    EXPECT_EQ(FirstLineInk(rows).first, xTyped) << "the page's left edge stays where it was";
}

// The vertical bar's previous-page button on the first page takes the insertion point to the
// text's top: the caret goes there and so does the next key.
TEST_F(CloseDocTest, ThePreviousPageButtonOnTheFirstPageGoesToTheTextsTop)
{
    const HWND hPane = OpenShownPane();
    ASSERT_NE(hPane, nullptr);
    TypeLines(hPane, {"First line", "Second line", "Third line"});
    UpdateWindow(hPane);
    POINT ptEnd{};
    ASSERT_TRUE(GetCaretPos(&ptEnd));
    const HWND hVBar = FrmCurDocWndInfo()->vBar;
    ASSERT_NE(hVBar, nullptr);
    SendMessageA(hVBar, WM_COMMAND, MAKEWPARAM(kFrmBrowsePrev1, 0), 0);
    UpdateWindow(hPane);
    POINT ptTop{};
    ASSERT_TRUE(GetCaretPos(&ptTop));
    EXPECT_LT(ptTop.y, ptEnd.y) << "the caret went up to the first line";
    TypeKeys(hPane, "!");
    EXPECT_EQ(VisibleText(DocumentText()), std::string("!First line\nSecond line\nThird line"));
}
