// shutdown_test.cpp: the save-before-exit sequence with its workspace question, the main
// frame's refusal of a hand-over while the program closes, ExitInstance's and the destructor's
// order, and the first look at an exception that escaped a window procedure.
#include "cmdnumbers.h"
#include "core/boottest.h"
#include "core/coretest.h"
#include "codes/codewords.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/exitsettings.h"
#include "core/instance.h"
#include "core/lastresult.h"
#include "core/recovery.h"
#include "core/regkey.h"
#include "core/seamnames.h"
#include "core/settingreaders.h"
#include "core/appstate.h"
#include "core/shellcmds.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "core/startdoc.h"
#include "shelltest.h"
#include "support/exitsteps.h"
#include "support/seamcalls.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/exitseams.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/appobjseams.h"
#include "objects/vbaseams.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/except.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kWorkspacePath[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Workspace";

// A document that answers the framework's question as told and logs that it was asked.
class CTestDoc : public CDocument {
public:
    explicit CTestDoc(const char* pszPath, BOOL bAnswer = TRUE) : m_bAnswer(bAnswer)
    {
        if (pszPath != nullptr)
            SetPathName(pszPath, FALSE);
    }
    BOOL SaveModified() override
    {
        EngSeamRecord("doc");
        return m_bAnswer;
    }
    BOOL m_bAnswer;
};

// The list of open documents: a template that only holds them.
class CTestTemplate : public CDocTemplate {
public:
    CTestTemplate() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    CDocument* OpenDocumentFile(LPCTSTR, BOOL) override { return nullptr; }
};

// The workspace key holds a value, so that a test can tell whether it was left alone.
void SeedWorkspace()
{
    CSysRegKey key(kWorkspacePath);
    ASSERT_TRUE(key.IsOpen());
    const BYTE ab[2] = {7, 0};
    ASSERT_EQ(key.SetValue(kWorkspaceCountValue, kSysRegTypeShort, ab, sizeof ab, FALSE, FALSE), ERROR_SUCCESS);
}

// "DocFiles" of the workspace key; -1 when the key is missing, -2 when the value is.
int WorkspaceCount()
{
    if (CSysRegKey::KeyExists(kWorkspacePath, KEY_READ) != ERROR_SUCCESS)
        return -1;
    CSysRegKey key(kWorkspacePath, KEY_READ);
    BYTE ab[2] = {};
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    if (key.QueryValue(kWorkspaceCountValue, &dwType, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS)
        return -2;
    EXPECT_EQ(dwType, kSysRegTypeShort);
    return ab[0] | (ab[1] << 8);
}

// The language's "VBA Macro Folder", where the global macro file lies.
void SetMacroFolder(const char* pszFolder)
{
    std::strcpy(g_szAppLanguage, "EN");
    CSysRegKey key((std::string(kAppSettingsRoot) + "\\Location of Files\\EN").c_str());
    SysRegWriteString(key, kAppVbaMacroFolderValue, pszFolder, static_cast<DWORD>(std::strlen(pszFolder)));
}

// An application with two documents (one without a path) and a main
// window; every stand-in agrees unless a test says otherwise.
class ShutdownTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        // A registry of its own: the workspace and the macro folder written here stay here.
        CoreRegTest::SetUp();
        ASSERT_TRUE(DlgTestUseResources(""));
        EngSeamCallsClear();
        PlatMsgBoxReset();
        g_bAppClosing = FALSE;
        g_appExitSettings = {kSaveWorkspaceAlways};
        g_objAppSeams = {};
        m_report = {};
        g_pAppErrorReport = &m_report;
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Workspace");

        m_pTemplate = new CTestTemplate;
        m_app.AddDocTemplate(m_pTemplate);
        m_pTemplate->AddDocument(m_pDocA = new CTestDoc("/w/a.qmd"));
        m_pTemplate->AddDocument(m_pDocB = new CTestDoc(nullptr));

        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ShutdownTestFrame";
        RegisterClassA(&wc);
        g_hWndMain = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 80,
                                     nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(g_hWndMain, nullptr);
    }
    void TearDown() override
    {
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            DestroyWindow(g_hWndMain);
        g_hWndMain = nullptr;
        g_pAppErrorReport = nullptr;
        g_bAppClosing = FALSE;
        g_objAppSeams = {};
        g_appExitSettings = {kSaveWorkspaceAlways};
        PlatMsgBoxReset();
        CoreRegTest::TearDown();
    }

    CQMApp m_app;
    CTestTemplate* m_pTemplate = nullptr;
    CTestDoc* m_pDocA = nullptr;
    CTestDoc* m_pDocB = nullptr;
    ERRORREPORT m_report{};
};

TEST_F(ShutdownTest, EveryoneIsAskedInOrderAndTheWorkspaceIsWritten)
{
    CVbaGlobalDoc macroDoc;
    m_app.m_pGlobalMacroDoc = &macroDoc;
    SetMacroFolder("/w");
    g_objAppSeams.fExists = TRUE;
    g_objAppSeams.fHasContainer = TRUE;
    g_objAppSeams.fContainerAllows = TRUE;

    EXPECT_TRUE(m_app.SaveAllModified());
    const std::vector<std::string> expected = {
        "doc",      "doc",   "VbaSaveGlobalMacroDoc",      "ObjDispatchPendingMessages",
        "ObjAppContainerAllowsClose", "ObjAppSetClosing",
        "ObjAppTellContainerDocType", "ObjAppSetClosing",
    };
    ASSERT_EQ(SeamNames(), expected);
    EXPECT_EQ(EngSeamCalls()[3].lValue, 15) << "the object layer's posted messages, all four kinds";
    EXPECT_EQ(EngSeamCalls()[5].lValue, TRUE) << "marked closing before the workspace";
    EXPECT_EQ(EngSeamCalls()[7].lValue, FALSE) << "and the mark cleared last";
    EXPECT_STREQ(g_objAppSeams.szToldDocType, "QM10Doc");
    EXPECT_FALSE(g_objAppSeams.fClosing);
    EXPECT_TRUE(g_bAppClosing) << "the flag stays set once the exit goes on";
    EXPECT_EQ(m_app.m_bSaveWorkspace, 1);
    // The workspace was written afresh: the writer walks the document frames (frame/workspace.*,
    // whose records tests/frame/workspace_test.cpp reads back) and these documents have none.
    EXPECT_EQ(WorkspaceCount(), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_TRUE(IsWindowVisible(g_hWndMain));
    m_app.m_pGlobalMacroDoc = nullptr;   // the test's own
}

TEST_F(ShutdownTest, GlobalMacrosAreSavedOnlyWithADocumentAndAPath)
{
    CVbaGlobalDoc macroDoc;
    struct ROW {
        const char* name;
        CVbaGlobalDoc* pMacroDoc;
        const char* pszFolder;
        bool bSaves;
    } rows[] = {
        {"document and folder", &macroDoc, "/w", true},
        {"no folder", &macroDoc, "", false},
        {"no global macro document", nullptr, "/w", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngSeamCallsClear();
        m_app.m_pGlobalMacroDoc = row.pMacroDoc;
        SetMacroFolder(row.pszFolder);
        EXPECT_TRUE(m_app.SaveAllModified());
        const std::vector<std::string> names = SeamNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "VbaSaveGlobalMacroDoc"), row.bSaves ? 1 : 0);
    }
    m_app.m_pGlobalMacroDoc = nullptr;   // the test's own
}

TEST_F(ShutdownTest, EachRefusalCancelsTheExitAndStopsTheQuestions)
{
    struct ROW {
        const char* name;
        BOOL bDocRefuses;
        BOOL bContainerRefuses;
        WORD wSaveWorkspace;
        int nBoxAnswer;            // 0: no box expected
        BOOL bResult;
        int nWorkspace;            // DocFiles afterwards; -1 the key is gone; 7 left alone
        BYTE bSaveWorkspace;       // m_bSaveWorkspace afterwards (starts at 9)
        bool bHidden;
        DWORD dwErrorCode;         // recorded message, class 1; 0 for none
    } rows[] = {
        {"save without asking", FALSE, FALSE, kSaveWorkspaceAlways, 0, TRUE, 0, 1, false, 0},
        {"never save: the key goes", FALSE, FALSE, kSaveWorkspaceNever, 0, TRUE, -1, 0, false, 0},
        {"ask, Yes", FALSE, FALSE, kSaveWorkspaceAsk, IDYES, TRUE, 0, 1, false, 0},
        {"ask, No", FALSE, FALSE, kSaveWorkspaceAsk, IDNO, TRUE, -1, 0, false, 0},
        {"ask, Cancel keeps the key", FALSE, FALSE, kSaveWorkspaceAsk, IDCANCEL, FALSE, 7, 9, false, 0},
        {"a document refuses", TRUE, FALSE, kSaveWorkspaceAsk, 0, FALSE, 7, 9, false, 0},
        {"the container refuses", FALSE, TRUE, kSaveWorkspaceAsk, 0, FALSE, 7, 9, true, kStrContainerRefusedClose},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SeedWorkspace();
        EngSeamCallsClear();
        PlatMsgBoxReset();
        m_report = {};
        ShowWindow(g_hWndMain, SW_SHOW);
        m_pDocA->m_bAnswer = !row.bDocRefuses;
        g_objAppSeams = {TRUE, TRUE, !row.bContainerRefuses, FALSE, ""};
        g_appExitSettings.wSaveWorkspace = row.wSaveWorkspace;
        m_app.m_bSaveWorkspace = 9;
        if (row.nBoxAnswer != 0)
            PlatMsgBoxQueueAnswer(row.nBoxAnswer);

        EXPECT_EQ(m_app.SaveAllModified(), row.bResult);
        EXPECT_EQ(g_bAppClosing, row.bResult);
        EXPECT_EQ(WorkspaceCount(), row.nWorkspace);
        EXPECT_EQ(m_app.m_bSaveWorkspace, row.bSaveWorkspace);
        EXPECT_EQ(IsWindowVisible(g_hWndMain) == FALSE, row.bHidden);
        EXPECT_EQ(m_report.dwCode, row.dwErrorCode);
        EXPECT_EQ(m_report.dwClass, row.dwErrorCode != 0 ? DWORD(kErrClassInfo) : 0u);
        EXPECT_FALSE(g_objAppSeams.fClosing) << "no closing mark outlives the sequence";
        ASSERT_EQ(PlatMsgBoxCount(), row.nBoxAnswer != 0 ? 1u : 0u);
        if (row.nBoxAnswer != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
            LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrSaveWorkspaceQuestion);
            LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
            ASSERT_NE(pszText, nullptr);
            EXPECT_EQ(box.strText, pszText);
            EXPECT_EQ(box.strCaption, pszCaption);
            EXPECT_EQ(box.uType, 0x23u);
            WresFreeString(pszCaption);
            WresFreeString(pszText);
        }
    }
}

TEST_F(ShutdownTest, WorkspaceWithNoNamedDocumentStillHasItsCount)
{
    m_pTemplate->RemoveDocument(m_pDocA);
    delete m_pDocA;
    m_pDocA = nullptr;
    EXPECT_TRUE(m_app.SaveAllModified());
    EXPECT_EQ(WorkspaceCount(), 0);
}

// The main frame of a started application, and a second start's hand-over sent to it.
class HandOverTest : public ::testing::Test {
protected:
    // Start-up's language pack is the test's own resource file, which holds its dialogs.
    CBootResources m_boot{(TestHome() + "/dialogs-test.qrs").c_str()};
    CStartDocWnd m_docWnd;
    void SetUp() override
    {
        ASSERT_TRUE(DlgTestUseResources(""));
        EngSeamCallsClear();
        g_bAppClosing = FALSE;
        g_appExitSettings = {kSaveWorkspaceAlways};
        g_frmSeams = {};
        FrmSetCurDocWndInfo(nullptr);
        g_fAppStartupUnfinished = TRUE;   // a fresh process
        m_docWnd.Attach();
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        ASSERT_TRUE(m_app.InitInstance());
        m_docWnd.Detach();
        s_pTest = this;
    }
    void TearDown() override
    {
        s_pTest = nullptr;
        g_frmSeams = {};
        FrmSetCurDocWndInfo(nullptr);
        g_frmClose = {};
        // A changed document left open is discarded by the exit's question.
        PlatMsgBoxReset();
        PlatMsgBoxSetHandler([](const MSGBOXRECORD& box) { return (box.uType & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : 0; });
        m_app.ExitInstance();
        PlatMsgBoxReset();
        g_bAppClosing = FALSE;
        StartTestRemoveTemplates();
        MSG msg;
        for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
    }
    static void PumpPosted()
    {
        MSG msg;
        for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessageA(&msg);
    }
    static LRESULT HandOver()
    {
        char szLine[] = "b.qmd";
        COPYDATASTRUCT cds{0, sizeof szLine, szLine};
        return SendMessageA(g_hWndMain, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
    // A document in a window of its own that the exit's walk asks about (the program's close
    // flag makes every close go through the question); the question's handler hands a line over
    // while it is up and answers as told.
    void AddAskingDocument()
    {
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        ASSERT_NE(pos, nullptr);
        ASSERT_NE(m_app.GetNextDocTemplate(pos)->OpenDocumentFile(nullptr), nullptr);
        g_frmClose.dwCloseFlags = kFrmCloseAlwaysDecide;
        PlatMsgBoxSetHandler([this](const MSGBOXRECORD& box) {
            if ((box.uType & MB_TYPEMASK) != MB_YESNOCANCEL)
                return 0;   // not the save-changes question: its default button
            m_lWhileAsked = HandOver();
            return m_nBoxAnswer;
        });
    }

    static inline HandOverTest* s_pTest = nullptr;
    CQMApp m_app;
    int m_nBoxAnswer = IDNO;
    LRESULT m_lWhileAsked = -1;
};

TEST_F(HandOverTest, MainFrameRefusesWhileClosingAndAfterTheExitWasAgreed)
{
    ASSERT_EQ(HandOver(), kHandOverTaken) << "before the exit the line is taken";
    AddAskingDocument();
    struct ROW {
        const char* name;
        int nBoxAnswer;
        LRESULT lAfter;
    } rows[] = {
        {"the exit is cancelled: lines are taken again", IDCANCEL, kHandOverTaken},
        {"the exit goes on: lines stay refused", IDNO, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_nBoxAnswer = row.nBoxAnswer;
        m_lWhileAsked = -1;
        PumpPosted();
        CShellCommandLog log({kCmdFileOpen});
        g_lTokLastResult = 0;   // what the pump ran must not refuse the exit before it asks
        EXPECT_EQ(m_app.SaveAllModified(), row.nBoxAnswer != IDCANCEL);
        EXPECT_EQ(m_lWhileAsked, 0) << "refused while the documents are asked";
        EXPECT_EQ(HandOver(), row.lAfter);
        // A line taken is posted to the main window, which opens its file.
        PumpPosted();
        EXPECT_EQ(log.Take().size(), row.lAfter != 0 ? 1u : 0u);
    }
}

TEST_F(HandOverTest, FirstDestructionAfterAnEmbeddingStartBecomesAClose)
{
    CWnd* pMain = m_app.m_pMainWnd;
    ASSERT_NE(pMain, nullptr);
    const HWND hMain = pMain->m_hWnd;
    PumpPosted();
    g_fAppEmbeddingStart = TRUE;
    AfxOleSetUserCtrl(FALSE);
    EXPECT_TRUE(pMain->DestroyWindow());
    EXPECT_TRUE(IsWindow(hMain)) << "the window stays until its close runs";
    EXPECT_FALSE(g_fAppEmbeddingStart);
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, hMain, WM_CLOSE, WM_CLOSE, PM_NOREMOVE)) << "a close was posted";
    AfxOleSetUserCtrl(TRUE);
    // Once the user has control, or without an embedding start, the window goes at once.
    g_fAppEmbeddingStart = TRUE;
    EXPECT_TRUE(pMain->DestroyWindow());
    EXPECT_FALSE(IsWindow(hMain));
    g_fAppEmbeddingStart = FALSE;
    m_app.m_pMainWnd = nullptr;
}

TEST_F(HandOverTest, ExitInstanceRunsInOrderAndClosesTheMainWindowThroughTheQuestions)
{
    ASSERT_TRUE(RvcLoadCodeWords());
    ASSERT_TRUE(IsWindow(g_hWndMain));
    const HWND hMain = g_hWndMain;
    EngSeamCallsClear();
    m_app.m_msgCur.wParam = 5;   // the code the quit message carried

    EXPECT_EQ(m_app.ExitInstance(), 5);
    // The application object that start-up made is marked closing around the workspace; the
    // main window's close then runs its teardown (files/teardown.cpp) before the code words go.
    // The exit's first recorded step, then its close of the main window (the workspace is written
    // between the two marks), then its later steps and the code words.
    std::vector<std::string> expected = {
        "AppReleaseInterfaceObject", "ObjDispatchPendingMessages", "ObjAppSetClosing", "ObjAppSetClosing",
        "BarSaveTemplateSlot", "BarSaveTemplateSlot", "BarSaveTemplateSlot",
        "BarSaveTemplateSlot", "BarSaveTemplateSlot", "BarFreeHeapRecordList",
        "DspFreeCachedGdiObjects", "MrgDeleteExitFiles",
    };
    expected.insert(expected.end(), ExitStepsAfterClose().begin(), ExitStepsAfterClose().end());
    expected.push_back("RvcFreeCodeWords");
    ASSERT_EQ(SeamNames(), expected);
    EXPECT_EQ(EngSeamCalls().back().lValue, TRUE) << "the code words were there to free";
    EXPECT_FALSE(IsWindow(hMain)) << "the clean-up closed the main window";
    EXPECT_TRUE(g_bAppClosing);
    EXPECT_FALSE(RvcCodeWordsLoaded());
    EXPECT_EQ(m_app.m_pTemplateServer, nullptr);
    EXPECT_EQ(g_hWndMain, nullptr);
}

TEST(CodeWordsTest, TwoTextsGiveTwentyNineWords)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    RvcFreeCodeWords();
    EXPECT_STREQ(RvcCodeWord(1), "") << "nothing before the list is loaded";
    ASSERT_TRUE(RvcLoadCodeWords());
    for (int n = 1; n <= kRvcCodeWordCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NE(RvcCodeWord(n)[0], '\0');
        EXPECT_EQ(std::strchr(RvcCodeWord(n), '~'), nullptr);
    }
    // The join: the last word of the first text and the first of the second stay apart.
    EXPECT_STREQ(RvcCodeWord(15), "(font not found)");
    EXPECT_STREQ(RvcCodeWord(16), "Left");
    EXPECT_STREQ(RvcCodeWord(23), "Merge ");
    EXPECT_STREQ(RvcCodeWord(0), "");
    EXPECT_STREQ(RvcCodeWord(30), "");
    RvcFreeCodeWords();
    EXPECT_STREQ(RvcCodeWord(1), "");
}

// A task whose end checks what the application object let go of before the task list.
struct DTORSEEN {
    HBRUSH hbrHatch = nullptr;
    HANDLE hHeap = nullptr;
    bool bBrushGone = false;
    bool bHeapGone = false;
    size_t cSeamCalls = 0;
};
class CWatchTask : public CIdleTask {
    DECLARE_DYNAMIC(CWatchTask)
public:
    explicit CWatchTask(DTORSEEN* pSeen) : m_pSeen(pSeen) {}
    ~CWatchTask() override
    {
        LOGBRUSH lb{};
        m_pSeen->bBrushGone = GetObjectA(m_pSeen->hbrHatch, sizeof lb, &lb) == 0;
        m_pSeen->bHeapGone = HeapAlloc(m_pSeen->hHeap, 0, 8) == nullptr;
        m_pSeen->cSeamCalls = EngSeamCalls().size();
    }
    void Run() override {}
    DTORSEEN* m_pSeen;
};
IMPLEMENT_DYNAMIC(CWatchTask, CIdleTask)

// The private heap is made on first use, and earlier tests use it without an application object.
// Each test here starts with none, as a process does before its application is made: the
// earlier heap is set aside (blocks of earlier tests stay valid on it) and comes back after.
class AppEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hEarlier = g_hAppHeap;
        g_hAppHeap = nullptr;
    }
    void TearDown() override
    {
        if (m_hEarlier == nullptr)
            return;
        if (g_hAppHeap != nullptr)
            HeapDestroy(g_hAppHeap);
        g_hAppHeap = m_hEarlier;
    }
    HANDLE m_hEarlier = nullptr;
};

TEST_F(AppEndTest, DestructorLetsGoInOrderAndTheTaskListLast)
{
    DTORSEEN seen;
    EngSeamCallsClear();
    {
        CQMApp app;
        seen.hbrHatch = app.m_hbrHatch;
        seen.hHeap = AppHeap();
        ASSERT_NE(seen.hbrHatch, nullptr);
        app.AddIdleTask(new CWatchTask(&seen));
    }
    const std::vector<std::string> expected = {"AppReleaseDispatchDriver"};
    EXPECT_EQ(SeamNames(), expected);
    EXPECT_TRUE(seen.bBrushGone);
    EXPECT_TRUE(seen.bHeapGone);
    EXPECT_EQ(seen.cSeamCalls, 1u) << "the tasks go after everything else";
}

TEST_F(AppEndTest, HeapMadeBeforeTheApplicationIsNotItsToDestroy)
{
    const HANDLE hHeap = AppHeap();
    {
        CQMApp app;
        EXPECT_EQ(AppHeap(), hHeap);
    }
    void* p = HeapAlloc(hHeap, 0, 8);
    EXPECT_NE(p, nullptr) << "the heap outlives an object that did not make it";
    HeapFree(hHeap, 0, p);
}

// The recovery library's hook comes first; without the library the framework reports.
LRESULT s_lRecoveryCalls = 0;
LRESULT RcvTakesException(CException*, const MSG*)
{
    ++s_lRecoveryCalls;
    return 0;
}
int RcvNothing() { return 0; }

TEST_F(AppEndTest, WindowProcedureExceptionGoesToTheRecoveryLibraryFirst)
{
    const auto entry = [](auto pfn) { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn)); };
    struct ROW {
        const char* name;
        bool bLibrary;
        UINT nMessage;
        LRESULT lResult;
        size_t cBoxes;
        LRESULT lRecoveryCalls;
    } rows[] = {
        {"no library: the framework reports", false, WM_PAINT, 0, 1, 0},
        {"no library, a creation: the window is not made", false, WM_CREATE, -1, 1, 0},
        {"the library takes it silently", true, WM_CREATE, 1, 0, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AppRecoveryLibraryReset();
        PlatUnregisterComponent(kRecoveryLibraryName);
        s_lRecoveryCalls = 0;
        if (row.bLibrary) {
            PLATENTRY a[kRecoveryEntryCount];
            for (int i = 0; i < kRecoveryEntryCount; ++i)
                a[i] = {g_apszRecoveryEntries[i], entry(&RcvNothing)};
            a[0].pfn = entry(&RcvTakesException);   // "_RCV_ProcessWndProcException"
            ASSERT_TRUE(PlatRegisterComponent(kRecoveryLibraryName,
                                              {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]}));
        }
        PlatMsgBoxReset();
        CQMApp app;
        CNotSupportedException e(FALSE);
        const MSG msg{nullptr, row.nMessage, 0, 0, 0, {0, 0}};
        EXPECT_EQ(app.ProcessWndProcException(&e, &msg), row.lResult);
        EXPECT_EQ(PlatMsgBoxCount(), row.cBoxes);
        EXPECT_EQ(s_lRecoveryCalls, row.lRecoveryCalls);
    }
    AppRecoveryLibraryReset();
    PlatUnregisterComponent(kRecoveryLibraryName);
}

} // namespace
