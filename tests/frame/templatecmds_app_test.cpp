// templatecmds_app_test.cpp: the template commands on a started application with real document
// windows: a new document from a template (a new window, or the blank one reused with its number,
// the template's name packet), and a new template's window and store record.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/boottest.h"
#include "core/dispatch.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "core/token.h"
#include "core/lastresult.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "files/docfiles.h"
#include "files/docnumbers.h"
#include "files/filenew.h"
#include "files/templatecmds.h"
#include "files/templatestores.h"
#include "platform/maker/wio/qmcfile.h"
#include "files/loadcmds.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/enumerators.h"
#include "frame/seams.h"
#include "platform/afx/doctempl.h"
#include "platform/filetest.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/slotclose.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A started application with this build's resources and no document open.
class TemplateAppTest : public ::testing::Test {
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
        return int(std::count_if(FrmDocWndInfoList().begin(), FrmDocWndInfoList().end(),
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


// A template file in the test's home: a prefix with one packet, then a text.
std::string TaMakeTemplate(const char* pszName)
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
    EXPECT_EQ(wwrite(pFile, "text", 4), 4);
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
TEST_F(TemplateAppTest, ATemplateFillsTheBlankWindowAndTheDefaultGetsANewOne)
{
    const std::string strLetter = TaMakeTemplate("letter.qmt");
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

    const std::string strMemo = TaMakeTemplate("memo.qmt");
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

// A new template gets a window titled "Template" and its number from the template windows'
// table, and a store record being made (state 11) edited by that window.
TEST_F(TemplateAppTest, ANewTemplateHasItsWindowAndItsStoreRecord)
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

}   // namespace
