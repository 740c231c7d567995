// filenew_test.cpp: the new-document command on a started application with real document
// windows: the document limit, the untitled numbers (taken, given back on close, a template
// window's kept apart), a failure that leaves nothing behind, and the commands a new document
// starts with; and the template commands that make windows: a document from a template (a new
// window, or the blank one reused with its number) and a new template's window and store.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/boottest.h"
#include "core/dispatch.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/errreport.h"
#include "core/regkey.h"
#include "core/folders.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "core/token.h"
#include "core/lastresult.h"
#include "core/locale.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "files/docfiles.h"
#include "files/docnumbers.h"
#include "files/filenew.h"
#include "dialogs/25/savedlgseams.h"
#include "files/templatecmds.h"
#include "files/templatelists.h"
#include "files/templatestores.h"
#include "files/loadcmds.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/enumerators.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/wnd.h"
#include "platform/filetest.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"
#include "support/slotclose.h"
#include "support/testhome.h"
#include "frame/freshstart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Command 0x00EC as a test's handler that makes nothing.
int FailSlot(CQMToken* /*pToken*/)
{
    return kTokFailed;
}

// A started application with this build's resources and no document open.
class FileNewTest : public ::testing::Test {
protected:
    CBootResources m_boot;
    CQMApp m_app;
    char m_szProgram[10] = "quillmark";
    char* m_argv[2] = {m_szProgram, nullptr};
    int m_nOldCount = 0;
    char** m_ppOld = nullptr;
    ERRORREPORT* m_pSavedReport = nullptr;
    APPDISPLAYSETTINGS m_savedDisplay{};

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        g_appEnvSettings.wServerResponseTimeout = 5;
        PlatMsgBoxReset();
        g_frmClose = {};
        g_lTokLastResult = 0;
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
        g_filNewDoc = FILNEWDOC{};
        m_savedDisplay = g_appDisplaySettings;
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
        m_pSavedReport = g_pAppErrorReport;
        if (g_pAppErrorReport == nullptr)
            g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        g_frmClose = {};
        g_lTokLastResult = 0;
        g_filNewDoc = FILNEWDOC{};
        g_appDisplaySettings = m_savedDisplay;
        g_fAppActivityLog = FALSE;
        if (CDocTemplate* pTemplate = TheTemplate())
            pTemplate->CloseAllDocuments(FALSE);
        if (g_pAppErrorReport != m_pSavedReport) {
            AppErrorReportFree(g_pAppErrorReport);
            g_pAppErrorReport = m_pSavedReport;
        }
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

    // The command as the user sends it.
    static int New()
    {
        CQMToken tok(kCmdFileNew);
        return tok.Send();
    }
    // The document windows open now.
    static int Windows()
    {
        const std::vector<DOCWNDINFO*> records = FrmDocWndRecords();
        return int(std::count_if(records.begin(), records.end(),
                                 [](const DOCWNDINFO* p) { return p->ownsBinding != 0; }));
    }
    // The engine documents alive now.
    static int EngineDocuments()
    {
        int n = 0;
        for (const ENGDOCNUMBER& e : g_eng.aDocNumbers)
            n += e.cUses != 0 ? 1 : 0;
        return n;
    }
    static std::string Title(HWND hFrame)
    {
        char sz[512] = {};
        GetWindowTextA(hFrame, sz, sizeof sz);
        return sz;
    }
    // Closes a window as a close without saving.
    static void CloseUnsaved(HWND hFrame)
    {
        g_frmClose.wPresetAnswer = 1;
        SendMessageA(hFrame, WM_CLOSE, 0, 0);
        g_frmClose.wPresetAnswer = 0;
    }
};

// A new document gets the first free number of the document table and the title string 2825
// followed by it, the default save format and a reference on template store 0; closing it gives
// the number back for the next new document.
TEST_F(FileNewTest, NumbersAreTakenInOrderAndGivenBackWhenTheWindowCloses)
{
    const DWORD dwUsesBefore = EngDocSlotTable()[kEngSlotDefault].cUses;
    ASSERT_EQ(New(), 0);
    const HWND hFirst = FrmCurDocWnd();
    ASSERT_NE(hFirst, nullptr);
    const DOCWNDINFO* pFirst = FrmGetDocWndInfo(hFirst);
    EXPECT_EQ(pFirst->documentNumber, 1);
    EXPECT_EQ(pFirst->numberTable, kFilNumberDocument);
    EXPECT_EQ(pFirst->fileFormat, FilGetSaveFormatSetting());
    EXPECT_EQ(Title(hFirst).rfind(WresLoadText(kWresModuleLanguage, kFilStrUntitledDocument) + "1", 0), 0u)
        << Title(hFirst);
    EXPECT_EQ(EngDocSlotTable()[kEngSlotDefault].cUses, dwUsesBefore + 1) << "store 0 gains a reference";
    EXPECT_EQ(g_eng.fDocCreating, 0);
    EXPECT_EQ(g_filNewDoc.fInProgress, FALSE);
    EXPECT_EQ(g_filNewDoc.fNewWindow, FALSE);

    ASSERT_EQ(New(), 0);
    const HWND hSecond = FrmCurDocWnd();
    ASSERT_NE(hSecond, hFirst);
    EXPECT_EQ(FrmGetDocWndInfo(hSecond)->documentNumber, 2);
    EXPECT_EQ(Windows(), 2);

    CloseUnsaved(hFirst);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_FALSE(FilDocNumberTaken(1));
    EXPECT_TRUE(FilDocNumberTaken(2));
    ASSERT_EQ(New(), 0);
    EXPECT_EQ(FrmCurDocWndInfo()->documentNumber, 1) << "the freed number is the next one handed out";
}

// With nine documents open the command reports 3812 and makes nothing.
TEST_F(FileNewTest, NineDocumentsRefuseATenthWithMessage3812)
{
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(New(), 0) << "document " << i + 1;
    EXPECT_EQ(Windows(), 9);
    const HWND hCurrent = FrmCurDocWnd();
    const int cDocs = EngineDocuments();
    PlatMsgBoxReset();
    EXPECT_EQ(New(), kTokRefused);
    // The dispatcher shows the pending error once the command answered.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strText, WresLoadText(kWresModuleLanguage, kFilMsgTooManyNew));
    EXPECT_EQ(Windows(), 9);
    EXPECT_EQ(EngineDocuments(), cDocs);
    EXPECT_EQ(FrmCurDocWnd(), hCurrent);
}

// When no number is free, or no window can be made, the command fails and leaves no window and
// no document behind; the window that was current stays current.
TEST_F(FileNewTest, AFailureLeavesNoWindowAndNoDocumentBehind)
{
    ASSERT_EQ(New(), 0);
    const HWND hFirst = FrmCurDocWnd();
    DOCSTATE* hDocFirst = g_eng.hDocCurrent;
    struct ROW {
        const char* name;
        bool bNumbersTaken;   // every other number is held elsewhere
        bool bSlotFails;      // command 0x00EC makes nothing
    } rows[] = {
        {"no number free", true, false},
        {"no window made", false, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<int> held;
        if (r.bNumbersTaken) {
            for (int n = SysAllocSlotNumber(); n != 0; n = SysAllocSlotNumber())
                held.push_back(n);
        }
        std::unique_ptr<CTokTestHandler> fail;
        if (r.bSlotFails)
            fail = std::make_unique<CTokTestHandler>(kFilCmdNewDocumentSlot, CMDENTRY{FailSlot, 0, 0, nullptr, 0});
        const int cDocs = EngineDocuments();
        EXPECT_EQ(New(), kTokFailed);
        EXPECT_EQ(Windows(), 1);
        EXPECT_EQ(EngineDocuments(), cDocs) << "the new document went with its window";
        EXPECT_EQ(FrmCurDocWnd(), hFirst);
        EXPECT_EQ(g_eng.hDocCurrent, hDocFirst);
        EXPECT_EQ(g_eng.fDocCreating, 0);
        EXPECT_EQ(g_filNewDoc.fInProgress, FALSE);
        for (int n : held)
            SysFreeSlotNumber(n);
    }
    EXPECT_TRUE(FilDocNumberTaken(1)) << "the first window keeps its number";
}

// A template window numbers from the template table. When a document window and a template
// window hold the same number, each close frees its own table's entry and nothing else.
TEST_F(FileNewTest, ATemplateWindowsNumberComesFromItsOwnTableAndIsFreedThere)
{
    struct ROW {
        const char* name;
        bool bTemplateFirst;   // the template window closes first
    } rows[] = {
        {"template window closed first", true},
        {"document window closed first", false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(New(), 0);
        const HWND hDocument = FrmCurDocWnd();
        ASSERT_EQ(New(), 0);
        const HWND hTemplate = FrmCurDocWnd();
        DOCWNDINFO* pDocument = FrmGetDocWndInfo(hDocument);
        DOCWNDINFO* pTemplate = FrmGetDocWndInfo(hTemplate);
        ASSERT_EQ(pDocument->documentNumber, 1);
        // The second window becomes a template window: its number from the template table.
        SysFreeSlotNumber(pTemplate->documentNumber);
        pTemplate->documentKind = kDocKindTemplate;
        pTemplate->documentNumber = WORD(FilAllocTemplateNumber());
        pTemplate->numberTable = kFilNumberTemplate;
        ASSERT_EQ(pTemplate->documentNumber, 1) << "the template table is apart from the document table";
        ASSERT_TRUE(FilDocNumberTaken(1));
        ASSERT_TRUE(FilTemplateNumberTaken(1));

        CloseUnsaved(r.bTemplateFirst ? hTemplate : hDocument);
        EXPECT_EQ(FilTemplateNumberTaken(1), !r.bTemplateFirst);
        EXPECT_EQ(FilDocNumberTaken(1), r.bTemplateFirst) << "the other window keeps its number";
        CloseUnsaved(r.bTemplateFirst ? hDocument : hTemplate);
        EXPECT_FALSE(FilTemplateNumberTaken(1));
        // The last window's close opens a blank document in its place, which takes the document
        // table's number 1 again: the closed window had given it back.
        EXPECT_EQ(Windows(), 1);
        ASSERT_NE(FrmCurDocWndInfo(), nullptr);
        EXPECT_EQ(FrmCurDocWndInfo()->documentNumber, 1);
        EXPECT_EQ(FrmCurDocWndInfo()->numberTable, kFilNumberDocument);
        TheTemplate()->CloseAllDocuments(FALSE);
        EXPECT_FALSE(FilDocNumberTaken(1));
        EXPECT_EQ(Windows(), 0);
    }
}

// The commands a new document starts with: the events around it, the merge codes as the setting
// shows them and, with the apply-defaults flag, the zoom and then the view; "File new" is logged.
TEST_F(FileNewTest, ANewDocumentSendsItsEventsMergeCodesZoomAndView)
{
    const std::string strLog = PathJoin(TestFolder(), "activity.log");
    std::snprintf(g_szAppActivityLogFile, sizeof g_szAppActivityLogFile, "%s", strLog.c_str());
    g_fAppActivityLog = TRUE;
    struct ROW {
        const char* name;
        BOOL fApply;
        WORD wView;
        WORD wZoom;
        WORD wMerge;
        std::vector<std::string> tail;   // what follows the two events
    };
    const auto hex = [](WORD w) {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%04X", w);
        return std::string(sz);
    };
    const std::vector<ROW> rows = {
        {"full page, page view", TRUE, 1, 3, 1,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I1", hex(kCmdZoomToFullPage) + " o1:", hex(kCmdViewPage) + " o1:"}},
        {"two pages after the page view, margin width", TRUE, 2, 1, 0,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I0", hex(kCmdViewPage) + " o1:", hex(kCmdZoomToMarginWidth) + " o1:",
          hex(kCmdViewTwoPage) + " o1:"}},
        {"a percentage, draft view, codes shown", TRUE, 0, 0, 7,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I2", hex(kCmdDisplayZoom) + " o1: I150", hex(kCmdViewDraft) + " o1:"}},
        {"any other zoom is the page width", TRUE, 1, 2, 2,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I2", hex(kCmdZoomToPageWidth) + " o1:", hex(kCmdViewPage) + " o1:"}},
        {"without the flag: no view command, no zoom for zoom type 0", FALSE, 1, 0, 1,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I1"}},
        {"without the flag: a plain view takes the zoom type's fit", FALSE, 1, 3, 1,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I1", hex(kCmdZoomToFullPage) + " o1:"}},
        {"without the flag: the two-page default takes no fit", FALSE, 2, 3, 1,
         {hex(kCmdMergeCodesDisplayEdit) + " o1: I1"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CShellCommandLog log{{kFilEventBeforeNew, kFilEventAfterNew, kCmdMergeCodesDisplayEdit, kCmdViewPage,
                              kCmdViewDraft, kCmdViewTwoPage, kCmdDisplayZoom, kCmdZoomToMarginWidth,
                              kCmdZoomToPageWidth, kCmdZoomToFullPage}};
        g_filNewDoc.fApplyDefaults = r.fApply;
        g_appDisplaySettings.wDefaultView = r.wView;
        g_appDisplaySettings.wZoomType = r.wZoom;
        g_appDisplaySettings.wZoomPercent = 150;
        g_appDisplaySettings.wMergeCodes = r.wMerge;
        std::remove(strLog.c_str());
        ASSERT_EQ(New(), 0);
        std::vector<std::string> expected = {hex(kFilEventBeforeNew) + " o1:", hex(kFilEventAfterNew) + " o1:"};
        expected.insert(expected.end(), r.tail.begin(), r.tail.end());
        EXPECT_EQ(log.Take(), expected);
        std::ifstream in(strLog);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_NE(ss.str().find("\tFile new"), std::string::npos) << ss.str();
        TheTemplate()->CloseAllDocuments(FALSE);
    }
}

// ---- The template commands on the started application ----

// A template file in the test's home: a prefix with one packet, then a text.
// A template with a prefix packet and, unless pszText is empty, that text (a template's text
// starts every document made from it, which is then not blank).
std::string TaMakeTemplate(const char* pszName, const char* pszText = "text")
{
    const std::string strPath = PathJoin(TestHome(), pszName);
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    WFILE* pFile = createQMCFile(pName, 1, 10, 2, 2);
    wfreeQMFNAME(pName);
    EXPECT_NE(pFile, nullptr) << strPath;
    if (pFile == nullptr)
        return strPath;
    PFXAREA* pArea = newPrefixArea();
    const DWORD id = newPrefix(pArea, 'a', 0, 0);
    EXPECT_EQ(writePrefixData(pArea, id, 0, "alpha", 5), 5);
    EXPECT_EQ(savePrefix(pArea, pFile), 0);
    const LONG cbText = LONG(std::strlen(pszText));
    if (cbText != 0) {
        EXPECT_EQ(wwrite(pFile, pszText, DWORD(cbText)), cbText);
    }
    EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    freePrefixArea(pArea);
    EXPECT_EQ(wclose(pFile), 0);
    return strPath;
}

int TaSend(WORD wNumber, const std::string& strPath)
{
    CQMToken tok(wNumber);
    if (!strPath.empty()) {
        EXPECT_TRUE(tok.SetParamCount(1));
        (void)tok.SetParamAnsiString(0, strPath.c_str());
    }
    return tok.Send();
}

// The general records the test's templates took are closed again, so later tests find them free.
void TaCloseGeneralSlots()
{
    for (int i = kEngSlotFirstGeneral; i <= kEngSlotTemplateCommands; ++i) {
        DOCSLOT& s = EngDocSlotTable()[i];
        if (s.hEditor != nullptr) {
            // A record edited by a window shares the window's prefix area, which the window frees.
            if (s.wDataStore != 0)
                (void)WdsDataStoreClose(s.wDataStore);
            s = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
            continue;
        }
        if (s.wDataStore != 0 || s.pArea != nullptr || s.pFile != nullptr)
            TestCloseSlot(i);
    }
}

// The template the current document's packet 22 names, as 8-bit text.
std::string TaNamedTemplate()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return "<no area>";
    const DWORD id = getPrefix(pArea, kFilTemplateNamePacket, 1);
    return id != 0 ? "named" : "";
}

// Another template than the default one reuses the blank window and its number; the default
// template itself always gets a window of its own.
TEST_F(FileNewTest, ATemplateFillsTheBlankWindowAndTheDefaultGetsANewOne)
{
    // Templates without text: the documents they fill stay blank.
    const std::string strLetter = TaMakeTemplate("letter.qmt", "");
    ASSERT_EQ(TaSend(kCmdTemplateSelect, strLetter), 0);
    ASSERT_EQ(Windows(), 1) << "no window was open: a new one";
    const HWND hFirst = FrmCurDocWnd();
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFirst);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->documentNumber, 1);
    EXPECT_EQ(pInfo->fileFormat, 4);
    ASSERT_NE(pInfo->binding, nullptr);
    const int iStore = pInfo->binding->templateStore;
    EXPECT_STREQ(EngDocSlotTable()[iStore].szName, strLetter.c_str());
    EXPECT_EQ(TaNamedTemplate(), "named");
    EXPECT_NE(g_eng.doc.bDocState & kFilDocChangedSinceBackup, 0) << "a general store marks the backup";

    const std::string strMemo = TaMakeTemplate("memo.qmt", "");
    ASSERT_EQ(TaSend(kCmdTemplateSelect, strMemo), 0);
    EXPECT_EQ(Windows(), 1) << "the blank window is reused";
    EXPECT_EQ(FrmCurDocWnd(), hFirst);
    EXPECT_EQ(FrmGetDocWndInfo(hFirst)->documentNumber, 1) << "and keeps its number";
    EXPECT_STREQ(EngDocSlotTable()[FrmGetDocWndInfo(hFirst)->binding->templateStore].szName, strMemo.c_str());

    const std::string strDefault = EngDocSlotTable()[kEngSlotDefault].szName;
    if (!strDefault.empty()) {
        ASSERT_EQ(TaSend(kCmdTemplateSelect, strDefault), 0);
        EXPECT_EQ(Windows(), 2) << "the default template never reuses a window";
        EXPECT_EQ(FrmGetDocWndInfo(FrmCurDocWnd())->documentNumber, 2);
    }
    EXPECT_EQ(TaSend(kCmdTemplateSelect, PathJoin(TestHome(), "missing.qmt")), -98);
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// A template without an assistant script does not open the assistant, in "US" or outside it
// (where the cells' formats are applied again).
TEST_F(FileNewTest, ATemplateWithoutAScriptOpensNoAssistantInAnyLanguage)
{
    struct ROW {
        const char* name;
        const char* pszLanguage;
    };
    const ROW rows[] = {
        {"US", "US"},
        {"French", "FR"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SysResetSuiteLanguageForTest();
        ASSERT_EQ(SysSetSuiteLanguage(r.pszLanguage), 0);
        const std::string strPath = TaMakeTemplate("plain.qmt");
        CShellCommandLog log{{kCmdOmniguide}};
        EngSeamCallsClear();
        ASSERT_EQ(TaSend(kCmdTemplateSelect, strPath), 0);
        EXPECT_TRUE(log.Take().empty());
        TaCloseGeneralSlots();
        TheTemplate()->CloseAllDocuments(FALSE);
    }
    // The language set here is stored for the program; a later start must not find it.
    CSysRegKey(kSysSuiteLanguageKey).DeleteValue(SysSuiteLanguageValueName(SysProgramPath()).c_str());
    SysResetSuiteLanguageForTest();
}

// Editing a template opens it in a window of its own with a store record the window edits; a
// second edit of the same template gets a second record. A new template based on one takes its
// packets.
TEST_F(FileNewTest, EditingAndBasingTemplatesOpenTheirFiles)
{
    const std::string strPath = TaMakeTemplate("edited.qmt");
    ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
    const HWND hFirst = FrmCurDocWnd();
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFirst);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->binding, nullptr);
    const int iFirst = pInfo->binding->templateStore;
    EXPECT_EQ(pInfo->numberTable, kFilNumberTemplate);
    EXPECT_EQ(EngDocSlotTable()[iFirst].hEditor, hFirst);
    EXPECT_STREQ(EngDocSlotTable()[iFirst].szName, strPath.c_str());
    EXPECT_NE(getPrefix(g_eng.pfx.pArea, 'a', 1), 0u) << "the template's packet is in the window's document";

    ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
    const HWND hSecond = FrmCurDocWnd();
    EXPECT_NE(hSecond, hFirst);
    ASSERT_NE(FrmGetDocWndInfo(hSecond)->binding, nullptr);
    const int iSecond = FrmGetDocWndInfo(hSecond)->binding->templateStore;
    EXPECT_NE(iSecond, iFirst) << "a template being edited gets a second copy";
    EXPECT_EQ(EngDocSlotTable()[iSecond].hEditor, hSecond);

    CQMToken create(kCmdTemplateCreate);
    ASSERT_TRUE(create.SetParamCount(2));
    (void)create.SetParamAnsiString(0, PathJoin(TestHome(), "based.qmt").c_str());
    (void)create.SetParamAnsiString(1, strPath.c_str());
    ASSERT_EQ(create.Send(), 0);
    EXPECT_NE(getPrefix(g_eng.pfx.pArea, 'a', 1), 0u) << "the new template takes its base's packets";
    EXPECT_EQ(std::string(FrmGetDocWndInfo(FrmCurDocWnd())->fileName), PathJoin(TestHome(), "based.qmt"));
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// Closing a window that edits a template frees its store record, which shared the window's
// document: a template used by no other document leaves its record free, one that documents
// still use has its file opened again in the same record with their uses, and a new template
// that was never saved goes.
TEST_F(FileNewTest, ClosingATemplatesWindowLetsGoOfItsDocument)
{
    const std::string strPath = TaMakeTemplate("closed.qmt");
    ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
    HWND hEditor = FrmCurDocWnd();
    const int iAlone = FrmGetDocWndInfo(hEditor)->binding->templateStore;
    CloseUnsaved(hEditor);
    {
        const DOCSLOT& s = EngDocSlotTable()[iAlone];
        EXPECT_EQ(s.hEditor, nullptr);
        EXPECT_EQ(s.wDataStore, 0);
        EXPECT_EQ(s.pArea, nullptr) << "no record points at the closed document";
        EXPECT_EQ(s.pFile, nullptr);
        EXPECT_EQ(s.cUses, 0u);
    }
    // Edited again, the template opens afresh over its new window's document.
    ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
    hEditor = FrmCurDocWnd();
    const int iAgain = FrmGetDocWndInfo(hEditor)->binding->templateStore;
    EXPECT_EQ(EngDocSlotTable()[iAgain].pArea, g_eng.pfx.pArea);
    CloseUnsaved(hEditor);

    // A document made from the template holds a use of its record; editing the template takes
    // that record over, and closing the editor gives it back to the document.
    ASSERT_EQ(TaSend(kCmdTemplateSelect, strPath), 0);
    const HWND hDocument = FrmCurDocWnd();
    const int iUsed = FrmGetDocWndInfo(hDocument)->binding->templateStore;
    const DWORD cUses = EngDocSlotTable()[iUsed].cUses;
    ASSERT_GE(cUses, 1u);
    ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
    hEditor = FrmCurDocWnd();
    ASSERT_NE(hEditor, hDocument);
    ASSERT_EQ(FrmGetDocWndInfo(hEditor)->binding->templateStore, iUsed);
    PFXAREA* pEditorArea = g_eng.pfx.pArea;
    CloseUnsaved(hEditor);
    {
        const DOCSLOT& s = EngDocSlotTable()[iUsed];
        EXPECT_EQ(s.hEditor, nullptr);
        EXPECT_STREQ(s.szName, strPath.c_str());
        EXPECT_NE(s.wDataStore, 0) << "open again for the document";
        EXPECT_NE(s.pArea, nullptr);
        EXPECT_NE(s.pArea, pEditorArea);
        EXPECT_EQ(s.cUses, cUses);
    }

    // A new template's record, never saved, is free after its window.
    ASSERT_EQ(TaSend(kCmdTemplateCreate, ""), 0);
    hEditor = FrmCurDocWnd();
    const int iMade = FrmGetDocWndInfo(hEditor)->binding->templateStore;
    CloseUnsaved(hEditor);
    EXPECT_EQ(EngDocSlotTable()[iMade].wDataStore, 0);
    EXPECT_EQ(EngDocSlotTable()[iMade].pArea, nullptr);
    EXPECT_EQ(EngDocSlotTable()[iMade].hEditor, nullptr);
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// An edit whose window cannot be made gives the template back to the record it closed, under
// its name and with the uses of the documents made from it.
TEST_F(FileNewTest, AnEditWithoutItsWindowGivesTheTemplateBackToItsRecord)
{
    // The record is not the highest free one: a record above it is freed again.
    ASSERT_EQ(TaSend(kCmdTemplateSelect, TaMakeTemplate("other.qmt")), 0);
    const int iOther = FrmGetDocWndInfo(FrmCurDocWnd())->binding->templateStore;
    const std::string strPath = TaMakeTemplate("kept.qmt");
    ASSERT_EQ(TaSend(kCmdTemplateSelect, strPath), 0);
    const int iUsed = FrmGetDocWndInfo(FrmCurDocWnd())->binding->templateStore;
    ASSERT_LT(iUsed, iOther);
    TestCloseSlot(iOther);
    const DWORD cUses = EngDocSlotTable()[iUsed].cUses;
    ASSERT_GE(cUses, 1u);
    {
        CTokTestHandler fail(kFilCmdNewDocumentSlot, CMDENTRY{FailSlot, 0, 0, nullptr, 0});
        EXPECT_EQ(TaSend(kCmdTemplateEdit, strPath), kFilErrTemplateNoWindow);
    }
    const DOCSLOT& s = EngDocSlotTable()[iUsed];
    EXPECT_STREQ(s.szName, strPath.c_str());
    EXPECT_NE(s.wDataStore, 0);
    EXPECT_NE(s.pArea, nullptr);
    EXPECT_EQ(s.cUses, cUses);
    EXPECT_EQ(s.hEditor, nullptr);
    for (int i = kEngSlotFirstGeneral; i <= kEngSlotLastGeneral; ++i) {
        if (i != iUsed) {
            EXPECT_STRNE(EngDocSlotTable()[i].szName, strPath.c_str()) << "no second record for it";
        }
    }
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// A new template gets a window titled "Template" and its number from the template windows'
// table, and a store record being made (state 11) edited by that window.
TEST_F(FileNewTest, ANewTemplateHasItsWindowAndItsStoreRecord)
{
    ASSERT_EQ(TaSend(kCmdTemplateCreate, ""), 0);
    const HWND hFrame = FrmCurDocWnd();
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->numberTable, kFilNumberTemplate);
    EXPECT_EQ(std::string(pInfo->fileName), "Template" + std::to_string(pInfo->documentNumber));
    ASSERT_NE(pInfo->binding, nullptr);
    const DOCSLOT& s = EngDocSlotTable()[pInfo->binding->templateStore];
    EXPECT_EQ(s.dwOpenMode, kFilStoreBeingMade);
    EXPECT_EQ(s.hEditor, hFrame);
    EXPECT_NE(s.wDataStore, 0);
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// A new template's first save asks for its name in the template save dialog, and the template
// is written where the user chose; then the window and its store record take the file, and a
// second save writes it again without asking.
TEST_F(FileNewTest, ANewTemplatesFirstSaveAsksForItsNameAndTheStoreTakesTheFile)
{
    ASSERT_EQ(TaSend(kCmdTemplateCreate, ""), 0);
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->binding, nullptr);
    const int iStore = pInfo->binding->templateStore;
    const std::string strChosen = PathJoin(TestHome(), "memo.qmt");
    g_dlgSaveSeams = DLGSAVESEAMS{};
    g_dlgSaveSeams.templateAnswers.push_back({IDOK, strChosen});
    CQMToken save(kCmdFileSave);
    EXPECT_EQ(save.Send(), 0);
    EXPECT_TRUE(g_dlgSaveSeams.templateAnswers.empty()) << "the template save dialog was asked";
    EXPECT_EQ(std::string(FrmCurDocWndInfo()->fileName), strChosen);
    EXPECT_TRUE(PathExists(strChosen));
    const DOCSLOT& s = EngDocSlotTable()[iStore];
    EXPECT_STREQ(s.szName, strChosen.c_str());
    EXPECT_NE(s.wDataStore, 0);
    EXPECT_NE(s.pFile, nullptr);
    CQMToken again(kCmdFileSave);
    EXPECT_EQ(again.Send(), 0);
    EXPECT_TRUE(PathExists(strChosen));
    g_dlgSaveSeams = DLGSAVESEAMS{};
    // The record's own handle on the file goes before the records are cleared.
    DOCSLOT& record = EngDocSlotTable()[iStore];
    if (record.pFile != nullptr) {
        (void)wSetFilePrefixArea(record.pFile, nullptr);
        (void)wclose(record.pFile);
        record.pFile = nullptr;
    }
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

// A template's changes live in its store (styles, bars, keyboards), not in the document's
// modified bits: a window editing a template whose store changed asks before it closes, and one
// whose store is unchanged closes without a question.
TEST_F(FileNewTest, ClosingAnEditedTemplateAsksWhenItsStoreChanged)
{
    const std::string strPath = TaMakeTemplate("asked.qmt");
    struct ROW {
        const char* name;
        bool fChangeMark;     // the record's change mark
        bool fStoreMark;      // the data store's own modified mark
    } rows[] = {
        {"unchanged: closes without a question", false, false},
        {"change mark: asks", true, false},
        {"data store modified: asks", false, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TaSend(kCmdTemplateEdit, strPath), 0);
        const HWND hFrame = FrmCurDocWnd();
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->binding, nullptr);
        ASSERT_EQ(pInfo->documentKind, kDocKindTemplate);
        DOCSLOT& s = EngDocSlotTable()[pInfo->binding->templateStore];
        ASSERT_EQ(s.hEditor, hFrame);
        s.fChanged = 0;
        WdsDataStoreSetModified(s.wDataStore, FALSE);
        if (r.fChangeMark)
            s.fChanged = 1;
        if (r.fStoreMark)
            WdsDataStoreSetModified(s.wDataStore, TRUE);
        const bool fAsks = r.fChangeMark || r.fStoreMark;
        PlatMsgBoxReset();
        if (fAsks)
            PlatMsgBoxQueueAnswer(IDCANCEL);
        SendMessageA(hFrame, WM_CLOSE, 0, 0);
        EXPECT_EQ(PlatMsgBoxCount(), fAsks ? 1u : 0u);
        EXPECT_EQ(IsWindow(hFrame) != FALSE, fAsks) << "Cancel keeps the window";
        if (IsWindow(hFrame)) {
            PlatMsgBoxQueueAnswer(IDNO);
            SendMessageA(hFrame, WM_CLOSE, 0, 0);
            EXPECT_EQ(PlatMsgBoxCount(), 2u) << "the next close asks again";
            EXPECT_FALSE(IsWindow(hFrame)) << "No discards the changes and closes";
        }
    }
    PlatMsgBoxReset();
    TaCloseGeneralSlots();
    TheTemplate()->CloseAllDocuments(FALSE);
}

}   // namespace
