// startdocs_test.cpp: what start-up opens: the engine's start-up list, the default templates in
// their slots, the workspace reopened or the first blank document, a slot's template and the
// backups a previous run left.
#include "cmdnumbers.h"
#include "core/boottest.h"
#include "core/coretest.h"
#include "core/seamnames.h"
#include "core/startdoc.h"

#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/exitsettings.h"
#include "core/idleseams.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/shellcmds.h"
#include "core/startdocs.h"
#include "core/subdocswitch.h"
#include "core/token.h"
#include "engine/namedpackets.h"
#include "engine/stylepackets.h"
#include "engine/doccreate.h"
#include "engine/docrelease.h"
#include "frame/exitseams.h"
#include "engine/docselect.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "dialogs/25/backupdlgseams.h"
#include "files/apphooks.h"
#include "files/backup.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(StartList, OneFirstRecordOfTenBytesAndNoPendingNotices)
{
    ASSERT_TRUE(AppInitEngineLists());
    ASSERT_TRUE(AppInitEngineLists()) << "made afresh, never grown";
    EXPECT_EQ(g_eng.startList.cRecords, 1u);
    EXPECT_EQ(g_eng.startList.cbRecord, kAppStartListRecord);
    EXPECT_EQ(g_eng.startList.cbBlock, kAppStartListBlock);
    BYTE ab[kAppStartListRecord] = {};
    ASSERT_TRUE(DAMcopy(&g_eng.startList, 0, ab));
    const BYTE abExpected[kAppStartListRecord] = {8, 0, 0, 0, 0, 0, 0, 0, 10, 0};
    EXPECT_EQ(std::memcmp(ab, abExpected, sizeof ab), 0);
    EXPECT_EQ(g_eng.noticeList.cRecords, 0u);
}

// A clean registry, the build's resources, default file settings and every fixed slot closed.
class StartDocsTest : public CoreRegTest {
protected:
    CBootResources m_boot;
    void SetUp() override
    {
        CoreRegTest::SetUp();
        std::strcpy(g_szAppLanguage, "EN");
        g_appFileSettings = APPFILESETTINGS{};
        g_appEnvSettings = APPENVSETTINGS{};
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_appExitSettings = APPEXITSETTINGS{};
        g_dlgBackupSeams = DLGBACKUPSEAMS{};
        g_filBackup = FILBACKUPSTATE{};
        StartTestCloseSlots();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        StartTestCloseSlots();
        StartTestRemoveTemplates();
        g_appFileSettings = APPFILESETTINGS{};
        g_appEnvSettings = APPENVSETTINGS{};
        g_appExitSettings = APPEXITSETTINGS{};
        g_dlgBackupSeams = DLGBACKUPSEAMS{};
        g_filBackup = FILBACKUPSTATE{};
        CoreRegTest::TearDown();
    }
    static std::string Folder(const char* pszName)
    {
        const std::string str = PathJoin(PlatUserDataDir(), pszName);
        std::filesystem::remove_all(str);
        std::filesystem::create_directories(str);
        return str;
    }
    static void Write(const std::string& strPath, const std::string& strText)
    {
        std::ofstream(strPath, std::ios::binary) << strText;
    }
    static std::string Read(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(StartDocsTest, DefaultTemplateNameFollowsTheLanguage)
{
    struct ROW {
        const char* name;
        const char* pszLanguage;
        const char* pszTemplateFile;
        const char* pszExpected;
    } rows[] = {
        {"language code, lower case", "EN", "", "qm10en.qmt"},
        {"no language", "??", "", "qm10__.qmt"},
        {"a set file name wins", "EN", "mine.qmt", "mine.qmt"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::strcpy(g_szAppLanguage, row.pszLanguage);
        std::strcpy(g_appFileSettings.szTemplateFile, row.pszTemplateFile);
        EXPECT_EQ(AppDefaultTemplateName(), row.pszExpected);
    }
}

// A fresh machine: the Windows folder's "Template" is made, the default template made in slot 0
// and the program's own template in slot 3, inside the folder of string 4695.
TEST_F(StartDocsTest, AFreshMachineGetsItsDefaultTemplatesMade)
{
    EXPECT_EQ(AppLoadDefaultTemplates(), 0);
    const std::string strFolder = PathJoin(PlatUserDataDir(), kAppTemplateSubfolder);
    const DOCSLOT* pSlots = EngDocSlotTable();
    EXPECT_EQ(std::string(pSlots[kEngSlotDefault].szName), PathJoin(strFolder, "qm10en.qmt"));
    EXPECT_TRUE(std::filesystem::exists(PathJoin(strFolder, "qm10en.qmt")));
    EXPECT_EQ(std::string(pSlots[kEngSlotSecondEditTemplate].szName),
              PathJoin(PathJoin(strFolder, "System"), "qm10en.qmt"));
    EXPECT_EQ(pSlots[kEngSlotXmlTemplate].pFile, nullptr) << "the XML template waits for the special slots";
    AppOpenSpecialSlots();
    EXPECT_EQ(std::string(pSlots[kEngSlotXmlTemplate].szName), PathJoin(strFolder, "qm10enxml.qmt"));
    EXPECT_NE(pSlots[kEngSlotXmlTemplate].pFile, nullptr);
}

TEST_F(StartDocsTest, AMissingTemplateIsLookedForElsewhereAndAnUnreadableOneStopsStartUp)
{
    // A template folder that cannot be made: the additional folder's template takes slot 0.
    const std::string strBlocked = PathJoin(Folder("blocked"), "file");
    Write(strBlocked, "x");
    const std::string strAdditional = Folder("additional");
    std::strcpy(g_appFileSettings.szTemplateFolder, PathJoin(strBlocked, "sub").c_str());
    std::strcpy(g_appFileSettings.szAdditionalTemplatesFolder, strAdditional.c_str());
    EXPECT_EQ(AppLoadDefaultTemplates(), 0);
    EXPECT_EQ(std::string(EngDocSlotTable()[kEngSlotDefault].szName), PathJoin(strAdditional, "qm10en.qmt"));
    StartTestCloseSlots();

    // A default template that is there but is no document of ours: nothing else is tried.
    const std::string strFolder = Folder("templates");
    std::strcpy(g_appFileSettings.szTemplateFolder, strFolder.c_str());
    Write(PathJoin(strFolder, "qm10en.qmt"), "not a template");
    EXPECT_EQ(AppLoadDefaultTemplates(), 1);
    EXPECT_EQ(EngDocSlotTable()[kEngSlotDefault].pFile, nullptr);
    EXPECT_FALSE(std::filesystem::exists(PathJoin(strAdditional, "qm10en.qmt.tmp")));
}

// With the update flag and both folders, a changed additional template replaces the default one,
// whose old file becomes "backup.qmt"; the stamp is kept, so the same file is not copied twice.
TEST_F(StartDocsTest, AChangedAdditionalTemplateReplacesTheDefaultOnce)
{
    const std::string strFolder = Folder("templates");
    const std::string strAdditional = Folder("additional");
    std::strcpy(g_appFileSettings.szTemplateFolder, strFolder.c_str());
    std::strcpy(g_appFileSettings.szAdditionalTemplatesFolder, strAdditional.c_str());
    std::strcpy(g_appFileSettings.szAdditionalObjectsTemplate, "objects");
    g_appFileSettings.fUpdateDefaultTemplate = 1;
    // A real default template first, made by its slot.
    ASSERT_EQ(AppLoadDefaultTemplates(), 0);
    StartTestCloseSlots();
    const std::string strDefault = PathJoin(strFolder, "qm10en.qmt");
    const std::string strOld = Read(strDefault);
    std::filesystem::copy_file(strDefault, PathJoin(strAdditional, "objects.qmt"));
    Write(strDefault, strOld);   // the same bytes, so the copy over it is seen by the backup

    EXPECT_EQ(AppLoadDefaultTemplates(), 0);
    EXPECT_EQ(Read(PathJoin(strFolder, "backup.qmt")), strOld);
    const STORED stamp = Get(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Location of Files\\EN",
                             kAppAdditionalStampValue);
    EXPECT_EQ(stamp.data.size(), 8u);
    EXPECT_EQ(EngDocSlotTable()[kEngSlotAdditional].pFile, nullptr) << "merged, so not opened apart";
    StartTestCloseSlots();

    std::filesystem::remove(PathJoin(strFolder, "backup.qmt"));
    EXPECT_EQ(AppLoadDefaultTemplates(), 0);
    EXPECT_FALSE(std::filesystem::exists(PathJoin(strFolder, "backup.qmt"))) << "the stamp is the same";
}

// What the workspace reopening sends.
struct SENTOPEN {
    WORD wNumber;
    std::string strPath;   // FileOpen's record's path, when the open can read it as its file name
    LONG lValue;           // DisplayMode's mode
    DWORD dwWioFlags;
    DWORD fLastOpen;
    DWORD fZadudezevOnOpen;
    BOOL fReplaying;
    BOOL fPlacement;
};
std::vector<SENTOPEN> g_sentOpen;
std::vector<std::string> g_refuse;   // paths whose open fails

int RecordOpen(CQMToken* pToken)
{
    SENTOPEN s{pToken->m_wNumber, "", -1, WioFlags(), g_appEnvSettings.fDisplayLastOpenFiles,
               g_appEnvSettings.fZadudezevOnOpen, g_fAppReplaying, g_fAppNextDocPlacement};
    if (pToken->m_wNumber == kCmdFileOpen) {
        // The open takes a text as its file name; a bare pointer is no parameter it reads.
        if (pToken->IsParamTypeN(0))
            s.strPath = static_cast<const char*>(pToken->ParamPointer(0));
        g_sentOpen.push_back(s);
        return std::find(g_refuse.begin(), g_refuse.end(), s.strPath) != g_refuse.end() ? 1 : 0;
    }
    if (pToken->HasParam(0))
        s.lValue = pToken->ParamValue(0);
    g_sentOpen.push_back(s);
    return 0;
}

TEST_F(StartDocsTest, TheWorkspaceIsReopenedLastFirstAfterTheBlankDocument)
{
    // Three records; the second's open fails, the third has no valid placement.
    const char* apszPaths[] = {"/d/one.qmd", "/d/two.qmd", "/d/three.qmd"};
    const std::string strKey = "Software\\Tavix\\Quillmark\\10\\Workspace";
    for (int n = 1; n <= 3; ++n) {
        BYTE ab[kWorkspaceRecordSize] = {};
        std::memcpy(ab, apszPaths[n - 1], std::strlen(apszPaths[n - 1]));
        ab[kWorkspaceViewModeAt] = static_cast<BYTE>(n);
        if (n != 3)
            ab[kWorkspacePlacementAt] = kWorkspacePlacementSize;
        SetRaw(HKEY_CURRENT_USER, strKey.c_str(), ("Document" + std::to_string(n)).c_str(), kSysRegTypeRaw, ab,
               sizeof ab);
    }
    const BYTE abCount[2] = {3, 0};
    SetRaw(HKEY_CURRENT_USER, strKey.c_str(), "DocFiles", kSysRegTypeShort, abCount, sizeof abCount);
    g_refuse = {"/d/two.qmd"};
    CTokTestHandler open(kCmdFileOpen, RecordOpen);
    CTokTestHandler mode(kCmdDisplayMode, RecordOpen);
    CTokTestHandler find(kCmdZadudezevFind, RecordOpen);
    ASSERT_TRUE(AppLoadDefaultTemplates() == 0);
    // The blank document needs a current document window.
    CStartDocWnd docWnd;
    docWnd.Attach();

    struct ROW {
        const char* name;
        WORD wSave;
        int nResult;
        size_t cSent;
    } rows[] = {
        {"never saved: nothing read", kSaveWorkspaceNever, 0, 0},
        {"always", kSaveWorkspaceAlways, 1, 7},
        {"asked", kSaveWorkspaceAsk, 1, 7},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sentOpen.clear();
        EngSeamCallsClear();
        g_appExitSettings.wSaveWorkspace = row.wSave;
        g_appEnvSettings.fDisplayLastOpenFiles = 1;
        DOCSTATE* const hBefore = g_eng.hDocCurrent;
        EXPECT_EQ(AppRestoreWorkspace(), row.nResult);
        ASSERT_EQ(g_sentOpen.size(), row.cSent);
        EXPECT_EQ(WioFlags() & kWioFlagWorkspace, 0u);
        EXPECT_EQ(g_appEnvSettings.fDisplayLastOpenFiles, 1u) << "put back";
        EXPECT_FALSE(g_fAppReplaying);
        if (row.cSent == 0)
            continue;
        EXPECT_NE(g_eng.hDocCurrent, nullptr) << "one blank document first";
        // three, two (refused: nothing follows it), one
        const SENTOPEN& s0 = g_sentOpen[0];
        EXPECT_EQ(s0.wNumber, kCmdFileOpen);
        EXPECT_EQ(s0.strPath, "/d/three.qmd");
        EXPECT_FALSE(s0.fPlacement) << "no placement of length 44";
        EXPECT_EQ(s0.dwWioFlags & kWioFlagWorkspace, kWioFlagWorkspace);
        EXPECT_EQ(s0.fLastOpen, 0u);
        EXPECT_EQ(g_sentOpen[1].wNumber, kCmdDisplayMode);
        EXPECT_EQ(g_sentOpen[1].lValue, 3);
        EXPECT_EQ(g_sentOpen[2].wNumber, kCmdZadudezevFind);
        EXPECT_EQ(g_sentOpen[2].fZadudezevOnOpen, 1u);
        EXPECT_TRUE(g_sentOpen[2].fReplaying);
        EXPECT_EQ(g_sentOpen[3].strPath, "/d/two.qmd");
        EXPECT_TRUE(g_sentOpen[3].fPlacement);
        EXPECT_EQ(g_sentOpen[4].strPath, "/d/one.qmd");
        EXPECT_EQ(g_sentOpen[5].wNumber, kCmdDisplayMode);
        EXPECT_EQ(g_sentOpen[5].lValue, 1);
        EXPECT_EQ(g_sentOpen[6].wNumber, kCmdZadudezevFind);
        if (g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != hBefore)
            EngReleaseDocument(g_eng.hDocCurrent);
    }
    g_refuse.clear();
}

// What the first blank document sends.
std::vector<WORD> g_sentNew;
int RecordNew(CQMToken* pToken)
{
    g_sentNew.push_back(pToken->m_wNumber);
    return 0;
}

TEST_F(StartDocsTest, TheBlankDocumentIsNumberedTitledGivenItsTemplateAndZoom)
{
    ASSERT_EQ(AppLoadDefaultTemplates(), 0);
    CStartDocWnd docWnd;
    docWnd.Attach();
    CTokTestHandler made(kCmdNewDocumentMade, RecordNew);
    struct ROW {
        const char* name;
        WORD wZoomType;
        WORD wDefaultView;
        bool fNoTemplate;   // the default template's slot is closed
        int nResult;
        LONG lZoom;      // the zoom command run, 0 none
    } rows[] = {
        {"margin width", 1, 1, false, 0, kCmdZoomToMarginWidth},
        {"full page", 3, 1, false, 0, kCmdZoomToFullPage},
        {"two pages by default: no zoom", 2, 2, false, 0, 0},
        {"no zoom type", 0, 1, false, 0, 0},
        {"no default template: the template fails", 1, 1, true, 1, 0},
    };
    // The zoom commands reach their handler directly, with one integer 1.
    static LONG s_lZoomRun = 0;
    static LONG s_lZoomParam = 0;
    const TOKHANDLER pfnZoom = [](CQMToken* p) {
        s_lZoomRun = p->m_wNumber;
        s_lZoomParam = p->m_cParams == 1 ? p->m_pParams[0].GetValue() : -1;
        return 0;
    };
    const CTokTestHandler zoomMargin(kCmdZoomToMarginWidth, pfnZoom);
    const CTokTestHandler zoomPage(kCmdZoomToPageWidth, pfnZoom);
    const CTokTestHandler zoomFull(kCmdZoomToFullPage, pfnZoom);
    int nNumber = 0;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_lZoomRun = 0;
        s_lZoomParam = 0;
        g_sentNew.clear();
        EngSeamCallsClear();
        g_appDisplaySettings.wZoomType = row.wZoomType;
        g_appDisplaySettings.wDefaultView = row.wDefaultView;
        if (row.fNoTemplate)
            TestCloseSlot(kEngSlotDefault);
        DOCSTATE* const hBefore = g_eng.hDocCurrent;
        g_appIdleRequests.fAppBarBoxes = FALSE;
        docWnd.m_info.changed = 1;
        docWnd.m_info.insertMode = 0;
        g_eng.wInsertMode = WORD(nNumber % 2);    // typeover for every other document
        EXPECT_EQ(AppNewStartupDocument(), row.nResult);
        EXPECT_EQ(docWnd.m_info.changed, 0) << "a new window is unchanged";
        EXPECT_EQ(docWnd.m_info.insertMode, nNumber % 2) << "the insertion mode in use";
        EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes) << "the application bar shows the new document";
        ++nNumber;
        EXPECT_EQ(docWnd.m_info.documentNumber, nNumber) << "the next free number";
        EXPECT_EQ(g_eng.wDocKind, kEngDocKindStartup);
        EXPECT_EQ(g_eng.cTemplateApply, 0) << "raised for the call only";
        EXPECT_EQ(g_eng.fDocCreating, 0);
        EXPECT_EQ(s_lZoomRun, row.lZoom);
        EXPECT_EQ(s_lZoomParam, row.lZoom != 0 ? 1 : 0);
        EXPECT_EQ(g_sentNew, row.nResult == 0 ? std::vector<WORD>{kCmdNewDocumentMade} : std::vector<WORD>{});
        const std::string strTitle = "Document" + std::to_string(nNumber);
        EXPECT_EQ(docWnd.m_info.titleLength, strTitle.size());
        if (g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != hBefore)
            EngReleaseDocument(g_eng.hDocCurrent);
    }
    g_eng.wInsertMode = 0;
}

// The regional settings of a fresh machine give a new default template its page margins, and
// the blank document made from it starts with them: they are the template's initial codes, in
// force at the top of its text, which holds no codes of them, so what the user types is set
// between the margins.
TEST_F(StartDocsTest, TheBlankDocumentTakesTheMarginsOfANewDefaultTemplate)
{
    static const auto pfnLocale = [](int nItem, LPSTR pszOut, int cbOut) {
        const char* psz = nItem == 267 ? "1" : nItem >= 231 && nItem <= 234 ? "1" : "";
        std::snprintf(pszOut, size_t(cbOut), "%s", psz);
    };
    const auto pfnSaved = g_filAppHooks.pfnLocaleSetting;
    g_filAppHooks.pfnLocaleSetting = pfnLocale;
    StartTestRemoveTemplates();
    ASSERT_EQ(AppLoadDefaultTemplates(), 0);
    g_filAppHooks.pfnLocaleSetting = pfnSaved;
    CStartDocWnd docWnd;
    docWnd.Attach();
    DOCSTATE* const hBefore = g_eng.hDocCurrent;
    ASSERT_EQ(AppNewStartupDocument(), 0);
    ASSERT_NE(g_eng.hDocCurrent, hBefore);
    // No codes in the text, the template's initial codes with the document and the margins in force.
    EXPECT_EQ(EngTextLength(), 0u) << "nothing stands before what the user types";
    EXPECT_NE(EngSystemStyleId(kPfxInitialCodesStyle), 0) << "the document took the template's initial codes";
    EXPECT_EQ(g_fmt.settings.wMarginLeft, 1200);
    EXPECT_EQ(g_fmt.settings.wMarginRight, 1200);
    EXPECT_EQ(g_fmt.settings.wMarginTop, 1200);
    EXPECT_EQ(g_fmt.settings.wMarginBottom, 1200);
    EngReleaseDocument(g_eng.hDocCurrent);
    if (hBefore != nullptr)
        (void)EngSelectDocument(hBefore);
}

TEST_F(StartDocsTest, ATemplateSlotAppliesItsFileOrFails)
{
    // A template to open by path: the default template that start-up makes, copied.
    ASSERT_EQ(AppLoadDefaultTemplates(), 0);
    const std::string strMade = EngDocSlotTable()[kEngSlotDefault].szName;
    const std::string strCopy = PathJoin(Folder("tplcopy"), "copy.qmt");
    std::filesystem::copy_file(strMade, strCopy);
    StartTestCloseSlots();
    struct ROW {
        const char* name;
        int nSlot;
        bool fOpen;             // the default templates are loaded first
        std::string strPath;    // the path a slot without a file names
        int nResult;
        bool bGeneral;          // a general store holds the path afterwards
    } rows[] = {
        {"no default template", kEngSlotDefault, false, "", 1, false},
        {"the open default template is loaded, not opened again", kEngSlotDefault, true, "", 0, false},
        {"a slot without a file opens its path", kEngSlotAdditional, false, strCopy, 0, true},
        {"a slot whose file is missing", kEngSlotAdditional, false, strCopy + ".gone", 1, false},
        {"a slot without a path", kEngSlotAdditional, false, "", 1, false},
        {"a negative slot", -1, false, "", 1, false},
    };
    // The template is applied to a document of its own.
    DOCSTATE* const hBefore = g_eng.hDocCurrent;
    DOCSTATE* const hDoc = EngCreateDocument(0);
    ASSERT_NE(hDoc, nullptr);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        StartTestCloseSlots();
        if (row.fOpen) {
            ASSERT_EQ(AppLoadDefaultTemplates(), 0);
        }
        if (row.nSlot == kEngSlotAdditional)
            std::snprintf(EngDocSlotTable()[row.nSlot].szName, sizeof EngDocSlotTable()[row.nSlot].szName, "%s",
                          row.strPath.c_str());
        ASSERT_NE(EngSelectDocument(hDoc), nullptr);
        EXPECT_EQ(AppApplyTemplateSlot(row.nSlot, 0x00000001), row.nResult);
        int iGeneral = -1;
        for (int i = kEngSlotFirstGeneral; i <= kEngSlotLastGeneral; ++i) {
            if (EngDocSlotTable()[i].wDataStore != 0 && row.strPath == EngDocSlotTable()[i].szName)
                iGeneral = i;
        }
        EXPECT_EQ(iGeneral >= 0, row.bGeneral);
        if (iGeneral >= 0) {
            EXPECT_EQ(EngDocSlotTable()[iGeneral].cUses, 1u) << "the document keeps the template's use";
            TestCloseSlot(iGeneral);
            EngDocSlotTable()[iGeneral].cUses = 0;
        }
        EngDocSlotTable()[kEngSlotAdditional].szName[0] = '\0';
    }
    StartTestCloseSlots();
    if (g_eng.hDocCurrent != hDoc)
        (void)EngSelectDocument(hDoc);
    EngReleaseDocument(hDoc);
    if (hBefore != nullptr)
        (void)EngSelectDocument(hBefore);
}

TEST_F(StartDocsTest, BackupsAreRecoveredByTheirNumberAndAFailureRunsTheTimedBackupOnce)
{
    const std::string strFolder = Folder("backups");
    std::strcpy(g_appFileSettings.szBackupFolder, strFolder.c_str());
    for (const char* psz : {"q}_qm{qm}.bk1", "q}_qm{qm}.bk7", "q}_qm{qm}.bk", "other.bk2", "q}_qm{qm}.bkx"})
        Write(PathJoin(strFolder, psz), "b");
    for (const BOOL fFails : {FALSE, TRUE}) {
        SCOPED_TRACE(fFails ? "a recovery fails" : "all recovered");
        EngSeamCallsClear();
        // The backup dialog's answer 0 asks for a run; the engine is kept busy, so the run that
        // follows is left pending, which shows that it was asked for.
        g_dlgBackupSeams.nExistsAnswer = fFails ? 0 : 1;
        g_filBackup.fPending = FALSE;
        g_eng.fOutlineLock = 1;
        AppRecoverBackups();
        g_eng.fOutlineLock = 0;
        std::vector<LONG> indexes;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::strcmp(c.pszName, "CBackupExistsDlg") == 0)
                indexes.push_back(c.lValue);
        }
        std::sort(indexes.begin(), indexes.end());
        EXPECT_EQ(indexes, (std::vector<LONG>{1, 7}));
        EXPECT_EQ(g_dlgBackupSeams.nExistsMode, 1);
        EXPECT_EQ(g_filBackup.fPending, fFails);
    }
    // An empty setting looks in the Windows folder, which holds none.
    g_appFileSettings.szBackupFolder[0] = '\0';
    EngSeamCallsClear();
    AppRecoverBackups();
    EXPECT_TRUE(SeamNames().empty());
}

TEST_F(StartDocsTest, TheMacroFileLiesInTheLanguagesMacroFolder)
{
    char sz[MAX_PATH] = "x";
    AppGetVbaMacroPath(sz, sizeof sz);
    EXPECT_STREQ(sz, "") << "no folder";
    SetText(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Location of Files\\EN", kAppVbaMacroFolderValue,
            "/m");
    AppGetVbaMacroPath(sz, sizeof sz);
    EXPECT_STREQ(sz, "/m/qmglobal.vba");
    char szSmall[8] = "x";
    AppGetVbaMacroPath(szSmall, sizeof szSmall);
    EXPECT_STREQ(szSmall, "") << "a path that does not fit is none";
}

}   // namespace

namespace {

// Without a document window to show it in, the blank document is a failure: start-up ends.
TEST_F(StartDocsTest, TheBlankDocumentFailsWithoutADocumentWindow)
{
    ASSERT_EQ(AppLoadDefaultTemplates(), 0);
    FrmSetCurDocWndInfo(nullptr);
    CTokTestHandler made(kCmdNewDocumentMade, RecordNew);
    g_sentNew.clear();
    DOCSTATE* const hBefore = g_eng.hDocCurrent;
    EXPECT_EQ(AppNewStartupDocument(), 1);
    EXPECT_TRUE(g_sentNew.empty()) << "no new document is announced";
    EXPECT_EQ(g_eng.fDocCreating, 0);
    if (g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent != hBefore)
        EngReleaseDocument(g_eng.hDocCurrent);
}

}  // namespace
