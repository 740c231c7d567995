// fileopen_test.cpp: the open pipeline on real document files: the document limit, the folder
// the names are taken in, templates handed over, open failures and the read-only question, the
// template a document names, cancelled and failed loads, and what follows a good load (merge
// role, default view, the opened event, the log). The load commands are the test's handlers.
#include "engine/doctest.h"
#include "support/seamcalls.h"
#include "docwnd/facingpages.h"
#include "engine/signstate.h"

#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/startup.h"
#include "core/token.h"
#include "dialogs/25/signerrseams.h"
#include "engine/docoptions.h"
#include "files/convopen.h"
#include "files/docnumbers.h"
#include "files/filepaths.h"
#include "files/fileopen.h"
#include "files/signatures.h"
#include "files/loadcmds.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "files/namepacket.h"
#include "files/namesetter.h"
#include "files/templatestores.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "sgml/openseams.h"
#include "support/slotclose.h"

#include <unistd.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr WORD kFoTestFileOpen = kCmdFileOpen;
constexpr WORD kFoTestLoadNew = kFilCmdOpenFile;
constexpr WORD kFoTestLoadCurrent = kFilCmdRetrieveFile;
constexpr WORD kFoTestTemplateSelect = kCmdTemplateSelect;
constexpr WORD kFoTestViewTwoPage = kCmdViewTwoPage;
constexpr WORD kFoTestZoomMargin = kCmdZoomToMarginWidth;
constexpr WORD kFoTestZoomPage = kCmdZoomToPageWidth;
constexpr WORD kFoTestZoomFull = kCmdZoomToFullPage;
constexpr WORD kFoTestSearchWrap = kCmdSearchWrap;

// What the load command saw when it ran.
struct FOLOADSEEN {
    bool bRan = false;
    std::string strFolder;      // the process's current folder
    bool bPreOpened = false;    // a file was handed over for it
    WORD wKind = 0;
    BOOL fReadOnly = FALSE;
    WORD wForced = 0;
    DWORD dwTemplateUses = 0;   // store 0's uses
};

std::string FoCwd()
{
    char sz[4096] = {};
    return getcwd(sz, sizeof sz) != nullptr ? sz : "";
}

class FileOpenTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        ASSERT_NE(g_pAppErrorReport, nullptr);
        AppErrorClear(g_pAppErrorReport);
        m_savedFiles = g_appFileSettings;
        m_savedDisplay = g_appDisplaySettings;
        m_savedEnv = g_appEnvSettings;
        m_strDir = TestFolder();
        m_strDocs = PathJoin(m_strDir, "documents");
        m_strElsewhere = PathJoin(m_strDir, "elsewhere");
        ASSERT_TRUE(PathEnsureDir(m_strDocs));
        ASSERT_TRUE(PathEnsureDir(m_strElsewhere));
        std::snprintf(g_appFileSettings.szDocuments, sizeof g_appFileSettings.szDocuments, "%s", m_strDocs.c_str());
        FilResetCurrentFolders();
        m_strSavedCwd = FoCwd();
        ASSERT_EQ(chdir(m_strElsewhere.c_str()), 0);
        g_filOpenDoc = FILOPENDOC{};
        g_filConvOpen = FILCONVOPEN{};
        g_sgmOpenState = SGMOPENSTATE{};
        PlatMsgBoxReset();
        for (int i = 0; i < kEngDocSlots; ++i)
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        s_seen = FOLOADSEEN{};
        s_pThis = this;
        m_log.OnCommand([](CQMToken* pToken) {
            if (pToken->m_wNumber != kFoTestLoadNew && pToken->m_wNumber != kFoTestLoadCurrent)
                return;
            s_seen.bRan = true;
            s_seen.strFolder = FoCwd();
            s_seen.bPreOpened = g_filConvOpen.pPreOpened != nullptr;
            s_seen.wKind = g_filConvOpen.wPreOpenedKind;
            s_seen.fReadOnly = g_filConvOpen.fReadOnly;
            s_seen.wForced = g_filConvOpen.wForcedFormat;
            s_seen.dwTemplateUses = EngDocSlotTable()[0].cUses;
            // The load command's own answer, as the real one leaves it.
            g_filOpenState.nLoadResult = s_pThis->m_nLoad;
            if (s_pThis->m_onLoad)
                s_pThis->m_onLoad();
        });
    }
    void TearDown() override
    {
        for (int i = 0; i < kEngDocSlots; ++i) {
            TestCloseSlot(i);
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        }
        (void)chdir(m_strSavedCwd.c_str());
        g_appFileSettings = m_savedFiles;
        g_appDisplaySettings = m_savedDisplay;
        g_appEnvSettings = m_savedEnv;
        g_filOpenDoc = FILOPENDOC{};
        g_filConvOpen = FILCONVOPEN{};
        g_sgmOpenState = SGMOPENSTATE{};
        g_fAppActivityLog = FALSE;
        PlatMsgBoxReset();
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        s_pThis = nullptr;
        DocTest::TearDown();
    }

    std::string Doc(const std::string& strPath, const std::string& strText = "text")
    {
        LfWriteDocFile(strPath, strText);
        return strPath;
    }
    // The open command with a text or a file-name record as parameter 0.
    static int OpenText(const std::string& strName)
    {
        CQMToken tok(kFoTestFileOpen);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamAnsiString(0, strName.c_str());
        return FileOpen(&tok);
    }
    static int OpenName(const std::string& strPath)
    {
        CQMToken tok(kFoTestFileOpen);
        (void)tok.SetParamCount(1);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        return FileOpen(&tok);
    }
    // n documents open, each with its own window record.
    void OpenDocuments(int n)
    {
        m_frames.reset();
        m_infos.assign(size_t(n), DOCWNDINFO{});
        m_frames = std::make_unique<CAttachedFrameStage>();
        for (int i = 0; i < n; ++i) {
            m_infos[size_t(i)].ownsBinding = 1;
            ASSERT_NE(m_frames->Add(&m_infos[size_t(i)]), nullptr);
        }
    }
    // The commands sent, the load commands' lines only.
    std::vector<std::string> Loads()
    {
        std::vector<std::string> loads;
        for (const std::string& str : m_log.Take()) {
            if (str.rfind("00ED", 0) == 0 || str.rfind("00EE", 0) == 0)
                loads.push_back(str);
        }
        return loads;
    }
    static std::string LoadLine(const std::string& strPath) { return "00ED o1: V" + strPath; }

    static inline FOLOADSEEN s_seen;
    static inline FileOpenTest* s_pThis = nullptr;
    std::function<void()> m_onLoad;
    int m_nLoad = 0;   // what the load commands answer
    CShellCommandLog m_log{{kFoTestLoadNew, kFoTestLoadCurrent, kFoTestTemplateSelect, kFoTestViewTwoPage,
                            kFoTestZoomMargin, kFoTestZoomPage, kFoTestZoomFull, kFoTestSearchWrap,
                            kFilEventDocumentOpened}};
    std::vector<DOCWNDINFO> m_infos;
    std::unique_ptr<CAttachedFrameStage> m_frames;   // each document's window
    std::string m_strDir, m_strDocs, m_strElsewhere, m_strSavedCwd;
    APPFILESETTINGS m_savedFiles{};
    APPDISPLAYSETTINGS m_savedDisplay{};
    APPENVSETTINGS m_savedEnv{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

// Nine open documents refuse the open before anything changes; eight let it through. Without a
// name the answer is -95 and the folder the open entered is left again.
TEST_F(FileOpenTest, TheDocumentLimitAndAMissingNameLeaveTheFolderAsItWas)
{
    const std::string strLetter = Doc(PathJoin(m_strDocs, "letter"));
    OpenDocuments(kFilMaxOpenDocuments);
    EXPECT_EQ(OpenText("letter"), -94);
    EXPECT_EQ(g_pAppErrorReport->dwCode, DWORD(kFilMsgTooManyDocuments));
    ASSERT_GT(g_pAppErrorReport->cArgs, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_pAppErrorReport->args[0].abText)), strLetter)
        << "the message names the file";
    EXPECT_TRUE(Loads().empty()) << "nothing is opened";
    EXPECT_EQ(FoCwd(), m_strElsewhere);
    AppErrorClear(g_pAppErrorReport);

    OpenDocuments(kFilMaxOpenDocuments - 1);
    m_nLoad = -96;
    EXPECT_EQ(OpenText("letter"), -96);
    EXPECT_EQ(Loads(), (std::vector<std::string>{LoadLine(strLetter)})) << "eight documents leave room";
    EXPECT_EQ(s_seen.strFolder, m_strDocs) << "the documents folder is current while the load runs";
    EXPECT_EQ(FoCwd(), m_strElsewhere);

    CQMToken empty(kFoTestFileOpen);
    EXPECT_EQ(FilOpenDocument(&empty), -95);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(FoCwd(), m_strElsewhere) << "the folder the open entered is left on the -95 path";
}

// A text with '/', ':' or '\' is taken as it is (from the documents folder, which is current);
// any other text is joined to the documents folder.
TEST_F(FileOpenTest, ABareNameIsJoinedToTheDocumentsFolderAndAPathIsTakenAsItIs)
{
    ASSERT_TRUE(PathEnsureDir(PathJoin(m_strDocs, "sub")));
    Doc(PathJoin(m_strDocs, "letter"));
    Doc(PathJoin(m_strDocs, "sub/b"));
    Doc(PathJoin(m_strDocs, "c:x"));
    Doc(PathJoin(m_strDocs, "d\\y"));
    struct ROW {
        const char* name;
        std::string strText;
        std::string strLoaded;
    } rows[] = {
        {"a bare name", "letter", PathJoin(m_strDocs, "letter")},
        {"a slash", "sub/b", "sub/b"},
        {"a colon", "c:x", "c:x"},
        {"a backslash", "d\\y", "d\\y"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(OpenText(r.strText), 0);
        EXPECT_EQ(Loads(), (std::vector<std::string>{LoadLine(r.strLoaded)}));
        EXPECT_TRUE(s_seen.bPreOpened) << "the file is handed to the load";
        EXPECT_EQ(s_seen.wKind, kWioKindDocument);
    }
}

// A file with the template extension goes to TemplateSelect with its path; no load runs.
TEST_F(FileOpenTest, ATemplateFileIsSelectedNotOpened)
{
    const std::string strTemplate = Doc(PathJoin(m_strDocs, "memo.QMT"));
    EXPECT_EQ(OpenName(strTemplate), 0);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"82D8 o1: " + strTemplate}));
    EXPECT_EQ(FoCwd(), m_strElsewhere);
}

// The open's failures: a missing file reports 3796; a file another program holds asks 3977,
// whose no cancels and whose yes (or the do-not-ask flag) opens it read-only; a name that is no
// file goes on to the load without a file.
TEST_F(FileOpenTest, OpenFailuresAskReportOrGoOnWithoutAFile)
{
    const std::string strHeld = Doc(PathJoin(m_strDocs, "held.qmd"));
    QMFNAME held{kQmfnAnsi, const_cast<char*>(strHeld.c_str()), nullptr};
    WFILE* pHolder = wopen(&held, kWioRead | kWioWrite | kWioExclusive);
    ASSERT_NE(pHolder, nullptr);
    struct ROW {
        const char* name;
        std::string strPath;
        BOOL fDoNotAsk;
        int nAnswer;            // the answer to 3977, 0 when none is queued
        int nResult;
        DWORD dwReported;       // the message reported, 0 none
        size_t cBoxes;          // 3977 asked
        bool bLoaded;
        bool bPreOpened;
        bool bReadOnly;
    } rows[] = {
        {"missing", PathJoin(m_strDocs, "gone.qmd"), FALSE, 0, -96, 3796, 0, false, false, false},
        {"missing folder", PathJoin(m_strDocs, "no/gone.qmd"), FALSE, 0, -96, 3796, 0, false, false, false},
        {"held, no", strHeld, FALSE, IDNO, -97, 0, 1, false, false, false},
        {"held, yes", strHeld, FALSE, IDYES, 0, 0, 1, true, true, true},
        {"held, do not ask", strHeld, TRUE, 0, 0, 0, 0, true, true, true},
        {"a folder", m_strElsewhere, FALSE, 0, 0, 0, 0, true, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_filOpenDoc.fDoNotAskReadOnly = r.fDoNotAsk;
        g_eng.doc.bDocFlags &= ~kEngDocFlagReadOnly;
        PlatMsgBoxReset();
        if (r.nAnswer != 0)
            PlatMsgBoxQueueAnswer(r.nAnswer);
        s_seen = FOLOADSEEN{};
        AppErrorClear(g_pAppErrorReport);
        EXPECT_EQ(OpenName(r.strPath), r.nResult);
        EXPECT_EQ(g_pAppErrorReport->dwCode, r.dwReported);
        if (r.dwReported != 0 && g_pAppErrorReport->cArgs > 0) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_pAppErrorReport->args[0].abText)), r.strPath);
        }
        EXPECT_EQ(PlatMsgBoxCount(), r.cBoxes);
        if (r.cBoxes != 0) {
            EXPECT_EQ(PlatMsgBoxRecords(1).at(0).uType & 0xFF, 36u) << "yes/no with the question mark";
        }
        EXPECT_EQ(s_seen.bRan, r.bLoaded);
        EXPECT_EQ(s_seen.bPreOpened, r.bPreOpened);
        EXPECT_EQ(s_seen.fReadOnly != FALSE, r.bReadOnly);
        EXPECT_EQ((g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0, r.bReadOnly);
        EXPECT_EQ(g_filOpenDoc.fReadOnlyRequest, FALSE) << "the request ends with the command";
        EXPECT_EQ(FoCwd(), m_strElsewhere);
        m_log.Take();
    }
    wclose(pHolder);
}

// The load command's flags decide the answer: cancelled is -97, unless the structured import
// failed (-96); a file the data-import dialog took counts as opened; a failed load is -96.
TEST_F(FileOpenTest, CancelledAndImportedLoads)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    struct ROW {
        const char* name;
        int nLoad;
        BOOL fCancelled, fImportDialog, fStructuredFailed;
        int nResult;
        bool bEvent;
    } rows[] = {
        {"loaded", 0, FALSE, FALSE, FALSE, 0, true},
        {"load failed", -96, FALSE, FALSE, FALSE, -96, false},
        {"cancelled", -96, TRUE, FALSE, FALSE, -97, false},
        {"structured import failed", -96, TRUE, FALSE, TRUE, -96, false},
        {"taken by the import dialog", -96, TRUE, TRUE, FALSE, 0, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_nLoad = r.nLoad;
        m_onLoad = [&r] {
            g_filConvOpen.fOpenCancelled = r.fCancelled;
            g_filConvOpen.fImportDialogRan = r.fImportDialog;
            g_sgmOpenState.fImportFailed = r.fStructuredFailed;
        };
        EXPECT_EQ(OpenName(strDoc), r.nResult);
        const std::vector<std::string> sent = m_log.Take();
        const bool bEvent = std::find(sent.begin(), sent.end(), "8326 o1:") != sent.end();
        EXPECT_EQ(bEvent, r.bEvent) << "the opened event follows a good open only";
        EXPECT_EQ(g_filConvOpen.fOpenCancelled, FALSE);
    }
}

// After a good load the merge-kind query sets the merge role; a data file (2 or 4) keeps its
// own view, every other answer gets the default view: two pages, or the zoom of "Zoom Type".
TEST_F(FileOpenTest, TheMergeRoleAndTheDefaultView)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    static LONG s_lKind;
    CTokTestHandler kind(0x4114, ENVENTRY{[](WORD, TOKENPARAM*, int, int* pnCount) -> TOKENPARAM* {
                                              *pnCount = 0;
                                              TOKENPARAM* pCells = EngParamCells(1, pnCount);
                                              if (pCells != nullptr)
                                                  (void)pCells[0].SetInteger(s_lKind, 0);
                                              return pCells;
                                          },
                                          0, 0});
    struct ROW {
        const char* name;
        LONG lKind;
        WORD wView, wZoom;
        const char* pszRole;   // the role stand-in called, or null
        std::vector<std::string> views;
    } rows[] = {
        {"no merge, two pages", 0, 2, 0, nullptr, {"8109 o1:"}},
        {"form file, two pages", 1, 2, 0, "MrgSetFormRole", {"8109 o1:"}},
        {"text data, no view", 2, 2, 1, "MrgSetDataRole", {}},
        {"table data, no view", 4, 2, 1, "MrgSetTableDataRole", {}},
        {"margin width", 0, 1, 1, nullptr, {"8156 o1:"}},
        {"page width", 0, 1, 2, nullptr, {"8136 o1:"}},
        {"full page", 0, 1, 3, nullptr, {"8137 o1:"}},
        {"no zoom", 0, 1, 0, nullptr, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        s_lKind = r.lKind;
        g_appDisplaySettings.wDefaultView = r.wView;
        g_appDisplaySettings.wZoomType = r.wZoom;
        EngSeamCallsClear();
        EXPECT_EQ(OpenName(strDoc), 0);
        std::vector<std::string> views;
        for (const std::string& str : m_log.Take()) {
            if (str.rfind("8109", 0) == 0 || str.rfind("8156", 0) == 0 || str.rfind("8136", 0) == 0
                || str.rfind("8137", 0) == 0)
                views.push_back(str);
        }
        EXPECT_EQ(views, r.views);
        for (const char* psz : {"MrgSetFormRole", "MrgSetDataRole", "MrgSetTableDataRole"})
            EXPECT_EQ(EngSeamLastValue(psz) != -1, r.pszRole != nullptr && std::strcmp(psz, r.pszRole) == 0) << psz;
        EXPECT_EQ(EngSeamLastValue("MrgAttachDataSource"), r.lKind != 0 ? r.lKind : -1);
    }
}

// A macro window current after the open gives its macro state hold back and takes it again; any
// other window leaves the hold alone.
TEST_F(FileOpenTest, AMacroWindowTakesItsMacroHoldAgainAfterTheOpen)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    OpenDocuments(1);
    FrmSetCurDocWndInfo(&m_infos[0]);
    for (const int nKind : {kDocKindMacro, kDocKindOrdinary}) {
        SCOPED_TRACE(nKind);
        m_infos[0].documentKind = nKind;
        EngSeamCallsClear();
        EXPECT_EQ(OpenName(strDoc), 0);
        std::vector<LONG> holds;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::strcmp(c.pszName, "MacSuspendFlags") == 0)
                holds.push_back(c.lValue);
        }
        EXPECT_EQ(holds, nKind == kDocKindMacro ? (std::vector<LONG>{0, 1}) : std::vector<LONG>{});
    }
    FrmSetCurDocWndInfo(nullptr);
}

// Two pages as the default view: the window's facing pages are told to follow the insertion
// point (message 0x80E to the left page), so the view opens on the page of the cursor.
TEST_F(FileOpenTest, TwoPagesOfTheOpenedDocumentFollowTheInsertionPoint)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    g_appDisplaySettings.wDefaultView = 2;
    g_appDisplaySettings.wZoomType = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FoFacingPage";
    RegisterClassA(&wc);
    const HWND hLeft = CreateWindowExA(0, "FoFacingPage", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hLeft, nullptr);
    OpenDocuments(1);
    FACINGSTATE facing{};
    facing.hLeft = hLeft;
    m_infos[0].facingPages = &facing;
    FrmSetCurDocWndInfo(&m_infos[0]);
    EXPECT_EQ(OpenName(strDoc), 0);
    EXPECT_EQ(facing.fFollow, 1);
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, hLeft, kVwMsgFacingFollow, kVwMsgFacingFollow, PM_REMOVE));
    m_infos[0].facingPages = nullptr;
    FrmSetCurDocWndInfo(nullptr);
    DestroyWindow(hLeft);
}

// A native document whose packet 22 names a moved template is attached to the template of that
// name in the template folder; the blank template attaches none; a failed load gives the
// reference back.
TEST_F(FileOpenTest, TheTemplateANativeDocumentNamesIsReferencedAndGivenBackOnFailure)
{
    const std::string strTemplates = PathJoin(m_strDir, "templates");
    ASSERT_TRUE(PathEnsureDir(strTemplates));
    std::snprintf(g_appFileSettings.szTemplateFolder, sizeof g_appFileSettings.szTemplateFolder, "%s",
                  strTemplates.c_str());
    const std::string strMoved = PathJoin(strTemplates, "letter.qmt");
    Doc(strMoved);
    // A document file whose packet 22 names pszTemplate.
    const auto document = [this](const char* pszLeaf, const std::string& strTemplate) {
        const std::string strPath = PathJoin(m_strDocs, pszLeaf);
        PFXAREA* pArea = newPrefixArea();
        FILNAMEHOLDER h;
        FilNameConstruct(&h);
        EXPECT_TRUE(FilNameSetCopy(&h, kQmfnAnsi, strTemplate.c_str()));
        EXPECT_NE(FilNameStoreInPacket(&h, pArea, 0, kFilTemplateNamePacket, kFilTemplateNameFlags), 0u);
        FilNameDestroy(&h);
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, 1);
        wfreeQMFNAME(pName);
        EXPECT_EQ(savePrefix(pArea, pFile), 0);
        EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        wclose(pFile);
        freePrefixArea(pArea);
        return strPath;
    };
    const std::string strMovedDoc = document("moved.qmd", PathJoin(m_strDir, "gone/letter.qmt"));
    const std::string strBlankDoc = document("blank.qmd", PathJoin(m_strDir, "gone/wblank.qmt"));

    // Loaded: the moved template's store is the document's.
    EXPECT_EQ(OpenName(strMovedDoc), 0);
    EXPECT_TRUE(g_filOpenDoc.fTemplateAttached);
    const int iStore = g_filOpenDoc.iAttachedTemplate;
    ASSERT_GE(iStore, kEngSlotFirstGeneral);
    EXPECT_STREQ(EngDocSlotTable()[iStore].szName, strMoved.c_str());
    EXPECT_EQ(EngDocSlotTable()[iStore].cUses, 1u) << "the document keeps its reference";
    EXPECT_EQ(s_seen.dwTemplateUses, 0u) << "store 0 is not referenced";

    // Failed: the reference taken for it goes back.
    m_nLoad = -96;
    EXPECT_EQ(OpenName(strMovedDoc), -96);
    EXPECT_EQ(EngDocSlotTable()[iStore].cUses, 1u) << "the failed open's reference is given back";

    // The blank template attaches none: store 0 is referenced for the load and given back.
    EXPECT_EQ(OpenName(strBlankDoc), -96);
    EXPECT_FALSE(g_filOpenDoc.fTemplateAttached);
    EXPECT_EQ(s_seen.dwTemplateUses, 1u);
    EXPECT_EQ(EngDocSlotTable()[0].cUses, 0u);
}

// A good open sends the find of the last mark when asked, the search wrap when asked, the
// opened event, and writes "File open" with the path into the activity log.
TEST_F(FileOpenTest, AGoodOpenIsAnnouncedAndLogged)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    const std::string strLog = PathJoin(m_strDir, "activity.log");
    g_fAppActivityLog = TRUE;
    std::snprintf(g_szAppActivityLogFile, sizeof g_szAppActivityLogFile, "%s", strLog.c_str());
    g_appEnvSettings.fSearchWrapOnOpen = 1;
    EXPECT_EQ(OpenName(strDoc), 0);
    const std::vector<std::string> sent = m_log.Take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "0231 o1: I1"), sent.end()) << "search wrap with 1";
    EXPECT_EQ(sent.back(), "8326 o1:") << "the opened event comes last";
    std::ifstream in(strLog);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("\tFile open\t" + strDoc), std::string::npos) << ss.str();
}

// A file named at start-up is opened before the first document exists: the open holds no
// redraws then (a release would refresh a text that is not there), and with a document it gives
// back the hold it took.
TEST_F(FileOpenTest, TheRedrawHoldIsTakenOnlyWithADocumentAndGivenBack)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    TEXTBUF* pSaved = g_eng.pText;
    const WORD cSavedHold = g_eng.cRefreshHold;
    g_eng.pText = nullptr;
    g_eng.cRefreshHold = 0;
    WORD cHoldInLoad = 0xFFFF;
    m_onLoad = [&cHoldInLoad] { cHoldInLoad = g_eng.cRefreshHold; };
    EXPECT_EQ(OpenName(strDoc), 0);
    EXPECT_EQ(cHoldInLoad, 0) << "no document, no hold";
    EXPECT_EQ(g_eng.cRefreshHold, 0);
    g_eng.pText = pSaved;
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    EngSelectDocument(hDoc);
    ASSERT_NE(g_eng.pText, nullptr);
    EXPECT_EQ(OpenName(strDoc), 0);
    EXPECT_EQ(cHoldInLoad, 1) << "redraws wait while the load runs";
    EXPECT_EQ(g_eng.cRefreshHold, 0) << "and the hold is given back";
    g_eng.cRefreshHold = cSavedHold;
}

// While a macro plays the file layer asks nothing for the length of the open, and a flag raised
// before stays raised; after a good open a signature that did not verify is shown, unless the
// user accepted it.
TEST_F(FileOpenTest, AMacroOpensQuietlyAndABadSignatureIsShown)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    const DWORD dwSavedMode = g_dwAppMode;
    DWORD dwFlagsInLoad = 0;
    // The load leaves the document's signature state as its verification found it.
    DWORD dwVerified = 0;
    m_onLoad = [&dwFlagsInLoad, &dwVerified] {
        dwFlagsInLoad = WioFlags();
        EngFreeSignState(&g_eng.doc.pSignState);
        if (dwVerified != 0) {
            SIGNSTATE* pState = FilSigState(true);
            pState->valid = 1;
            pState->status = dwVerified;
        }
    };
    struct ROW {
        const char* name;
        DWORD dwMode;
        bool bRaisedBefore;
        DWORD dwSignature;
        bool bQuietInLoad, bQuietAfter, bSignatureShown;
    } rows[] = {
        {"a user's open", 0, false, 0, false, false, false},
        {"a macro's open", kAppModeCommandReplay, false, 0, true, false, false},
        {"a macro's open, raised before", kAppModeCommandReplay, true, 0, true, true, false},
        {"a signature that failed", 0, false, 0x1, false, false, true},
        {"a failed signature accepted", 0, false, 0x401, false, false, false},
        {"only an untrusted chain", 0, false, 0x480, false, false, false},
        {"a changed document", 0, false, 0x04, false, false, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_dwAppMode = r.dwMode;
        if (r.bRaisedBefore)
            (void)WioFlagsSet(kWioFlagQuiet);
        dwVerified = r.dwSignature;
        EngSeamCallsClear();
        EXPECT_EQ(OpenName(strDoc), 0);
        EXPECT_EQ((dwFlagsInLoad & kWioFlagQuiet) != 0, r.bQuietInLoad);
        EXPECT_EQ((WioFlags() & kWioFlagQuiet) != 0, r.bQuietAfter);
        EXPECT_EQ(EngSeamLastValue("CSignatureErrorDlg"), r.bSignatureShown ? LONG(r.dwSignature) : -1);
        (void)WioFlagsClear(kWioFlagQuiet);
    }
    EngFreeSignState(&g_eng.doc.pSignState);
    g_dwAppMode = dwSavedMode;
}

// The window after a good load, by the format the load detected: a native document gets its path
// in the document object and the window; HTML is stored as native and titled as an untitled
// document; a converted document keeps its source with the window; a read-only request sets the
// document's read-only bit. Each new window takes an untitled number.
TEST_F(FileOpenTest, TheWindowIsDressedByTheDetectedFormat)
{
    const std::string strDoc = Doc(PathJoin(m_strDocs, "a.qmd"));
    DOCWNDINFO info{};
    DOCWNDLINKS links{};
    info.ownsBinding = 1;
    info.binding = &links;
    CAttachedFrameStage frames;
    ASSERT_NE(frames.Add(&info), nullptr);
    FrmSetCurDocWndInfo(&info);
    static WORD s_wFormat;
    m_onLoad = [] { g_filConvOpen.wDetectedFormat = s_wFormat; };
    struct ROW {
        const char* name;
        WORD wFormat;
        BOOL fReadOnly;
        WORD wStored;
        bool bPath;       // the document object and the window take the path
        bool bSource;     // the window keeps the source file
    } rows[] = {
        {"native", 4, FALSE, 4, true, false},
        {"native, read-only", 4, TRUE, 4, true, false},
        {"HTML", 226, FALSE, 4, false, false},
        {"converted text", 160, FALSE, 160, true, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        s_wFormat = r.wFormat;
        info.fileName = "";
        info.fileFormat = 0;
        info.documentNumber = 0;
        g_eng.doc.bDocFlags &= ~kEngDocFlagReadOnly;
        g_filOpenDoc.fReadOnlyRequest = r.fReadOnly;
        EngSeamCallsClear();
        EXPECT_EQ(OpenName(strDoc), 0);
        EXPECT_EQ(info.fileFormat, r.wStored);
        EXPECT_EQ(std::string(info.fileName), r.bPath ? strDoc : std::string());
        EXPECT_EQ(EngSeamLastValue("ObjSetDocumentPath") != -1, r.bPath);
        EXPECT_EQ(info.keptFile != nullptr, r.bSource);
        EXPECT_EQ((g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0, r.fReadOnly != FALSE);
        EXPECT_TRUE(FilDocNumberTaken(info.documentNumber)) << "an untitled number";
        SysFreeSlotNumber(info.documentNumber);
        if (info.keptFile != nullptr)
            wclose(info.keptFile);
        info.keptFile = nullptr;
    }
    FrmSetCurDocWndInfo(nullptr);
}

}   // namespace
