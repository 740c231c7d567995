// fileinsert_test.cpp: the insert command on real files: a missing file, the question before a
// document in use is changed, a template selected in a blank window, a macro's file refused, a
// text file taken without the conversion question, the read-only bit kept and the log line.
#include "engine/doctest.h"

#include "cmdnumbers.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "core/shelltest.h"
#include "core/startup.h"
#include "core/token.h"
#include "files/apphooks.h"
#include "files/convopen.h"
#include "files/fileinsert.h"
#include "files/filenew.h"
#include "files/filepaths.h"
#include "files/loadcmds.h"
#include "files/loadfixture.h"
#include "files/openstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wds/datastore.h"
#include "display/screen/viewcmds.h"
#include "display/wndservices.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "support/slotclose.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int s_cConfirms = 0;
int CountConfirm(LPCSTR /*pszPath*/, int* /*pnCode*/)
{
    ++s_cConfirms;
    return 1;
}

class FileInsertTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        m_strDocs = PathJoin(m_strDir, "documents");
        ASSERT_TRUE(PathEnsureDir(m_strDocs));
        m_savedFiles = g_appFileSettings;
        std::snprintf(g_appFileSettings.szDocuments, sizeof g_appFileSettings.szDocuments, "%s", m_strDocs.c_str());
        FilResetCurrentFolders();
        char sz[4096] = {};
        m_strCwd = getcwd(sz, sizeof sz) != nullptr ? sz : "";
        m_savedHooks = g_filAppHooks;
        g_filAppHooks.pfnConfirmConversion = CountConfirm;
        s_cConfirms = 0;
        g_filConvOpen = FILCONVOPEN{};
        g_filOpenState = FILOPENSTATE{};
        PlatMsgBoxReset();
        ASSERT_NE(Create(), nullptr);
        ClearNotices();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        if (g_filConvOpen.pKeptSource != nullptr)
            wclose(g_filConvOpen.pKeptSource);
        g_filConvOpen = FILCONVOPEN{};
        wfreeQMFNAME(g_filOpenState.pCurrentName);
        g_filOpenState = FILOPENSTATE{};
        g_filAppHooks = m_savedHooks;
        g_appFileSettings = m_savedFiles;
        g_fAppActivityLog = FALSE;
        (void)chdir(m_strCwd.c_str());
        for (int i = 0; i < kEngDocSlots; ++i) {
            TestCloseSlot(i);
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        }
        DocTest::TearDown();
    }

    // The insert with the file as a text, and AutoDetect and InsertIntoDoc when given (-1: left out).
    static int Insert(const std::string& strPath, LONG lAutoDetect = -1, LONG lIntoDoc = -1)
    {
        CQMToken tok(kCmdFileInsert);
        const UINT c = lIntoDoc >= 0 ? 3 : lAutoDetect >= 0 ? 2 : 1;
        (void)tok.SetParamCount(c);
        if (!strPath.empty())
            (void)tok.SetParamAnsiString(0, strPath.c_str());
        if (lAutoDetect >= 0)
            (void)tok.SetParamInteger(1, lAutoDetect);
        if (lIntoDoc >= 0)
            (void)tok.SetParamInteger(2, lIntoDoc);
        return FileInsert(&tok);
    }
    static std::string Text()
    {
        const std::vector<BYTE> all = AllText();
        return std::string(all.begin(), all.end());
    }
    std::string TextFile(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = PathJoin(m_strDir, strName);
        std::ofstream(strPath, std::ios::binary) << strText;
        return strPath;
    }
    std::string Doc(const std::string& strName, const std::string& strText)
    {
        const std::string strPath = PathJoin(m_strDir, strName);
        LfWriteDocFile(strPath, strText);
        return strPath;
    }

    std::string m_strDir, m_strDocs, m_strCwd;
    APPFILESETTINGS m_savedFiles{};
    FILAPPHOOKS m_savedHooks{};
};

// The command rows name the real handlers: the empty-document command, FileNew and FileInsert.
TEST_F(FileInsertTest, TheCommandRowsNameTheirHandlers)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        DWORD dwType;
        TOKHANDLER pfn;
    } rows[] = {
        {"0x00EC", kFilCmdNewDocumentSlot, kTokTypeProduct, &FilNewDocumentSlotCommand},
        {"FileNew", kCmdFileNew, 2, &FileNew},
        {"FileInsert", kCmdFileInsert, 4, &FileInsert},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TokHandlerOf(r.wNumber, r.dwType), r.pfn);
    }
}

TEST_F(FileInsertTest, WithoutAFileNothingHappensAndTheAnswerIsMinus95)
{
    g_eng.doc.bModified = 1;
    const std::string strBefore = Text();
    EXPECT_EQ(Insert(""), kTokBadParam);
    EXPECT_EQ(Insert("", 1, 1), kTokBadParam) << "parameters, but not the file";
    CQMToken none(kCmdFileInsert);
    EXPECT_EQ(FileInsert(&none), kTokBadParam);
    EXPECT_EQ(Text(), strBefore);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// Without a current document the insert fails at once rather than loading into nothing.
TEST_F(FileInsertTest, WithoutADocumentTheInsertFails)
{
    const std::string strDoc = Doc("orphan.qmd", "Orphan");
    DOCSTATE* const hDoc = g_eng.hDocCurrent;
    Forget(hDoc);
    EngReleaseDocument(hDoc);
    ASSERT_EQ(g_eng.pText, nullptr);
    EXPECT_EQ(Insert(strDoc, 1, 1), kTokFailed);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// Into a document in use, InsertIntoDoc 0 asks message 3979 first; no leaves the document as it
// was and answers 0. InsertIntoDoc 1, or none given, inserts without asking.
TEST_F(FileInsertTest, TheQuestionBeforeADocumentInUseIsChangedDecides)
{
    const std::string strDoc = Doc("part.qmd", "Inserted words");
    struct ROW {
        const char* name;
        LONG lIntoDoc;    // -1: not given
        int nAnswer;      // what the box answers, 0 when none is expected
        bool bInserted;
    } rows[] = {
        {"asked, no", 0, IDNO, false},
        {"asked, yes", 0, IDYES, true},
        {"inserted without a question", 1, 0, true},
        {"no parameter: no question", -1, 0, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        g_eng.doc.bModified = 1;
        PlatMsgBoxReset();
        if (r.nAnswer != 0)
            PlatMsgBoxQueueAnswer(r.nAnswer);
        EXPECT_EQ(Insert(strDoc, r.lIntoDoc >= 0 ? 0 : -1, r.lIntoDoc), 0);
        ASSERT_EQ(PlatMsgBoxCount(), r.nAnswer != 0 ? 1u : 0u);
        if (r.nAnswer != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
            EXPECT_EQ(box.uType, kFilAskInsertStyle);
            EXPECT_EQ(box.strText, WresLoadText(kWresModuleLanguage, kFilMsgAskInsert));
            EXPECT_EQ(box.strCaption, WresLoadText(kWresModuleLanguage, 5477));
        }
        EXPECT_EQ(Text().find("Inserted words") != std::string::npos, r.bInserted) << Text();
    }
}

// AutoDetect 1 takes the detected format: a text file goes in without the conversion question,
// which AutoDetect 0 asks.
TEST_F(FileInsertTest, AutoDetectInsertsATextFileWithoutTheConversionQuestion)
{
    const std::string strText = TextFile("note.txt", "A plain note\n");
    struct ROW {
        const char* name;
        LONG lAutoDetect;
        int cConfirms;
    } rows[] = {
        {"AutoDetect 1", 1, 0},
        {"AutoDetect 0", 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        g_eng.doc.bModified = 1;
        s_cConfirms = 0;
        EXPECT_EQ(Insert(strText, r.lAutoDetect, 1), 0);
        EXPECT_EQ(s_cConfirms, r.cConfirms);
        EXPECT_NE(Text().find("plain"), std::string::npos) << "the text is in the document";
        EXPECT_EQ(g_filConvOpen.wForcedFormat, 0) << "the forced format is cleared again";
        EXPECT_EQ(g_filConvOpen.fInsertMode, FALSE);
        EXPECT_EQ(g_filConvOpen.fLoading, FALSE);
    }
}

// A conversion the user refuses cancels the insert: -97, and the document keeps its text.
TEST_F(FileInsertTest, ARefusedConversionCancelsTheInsert)
{
    const std::string strText = TextFile("refused.txt", "Refused words\n");
    g_eng.doc.bModified = 1;
    g_filAppHooks.pfnConfirmConversion = [](LPCSTR, int*) {
        ++s_cConfirms;
        return 0;
    };
    const std::string strBefore = Text();
    EXPECT_EQ(Insert(strText, 0, 1), -97);
    EXPECT_EQ(s_cConfirms, 1);
    EXPECT_EQ(Text(), strBefore);
    EXPECT_EQ(g_filConvOpen.fOpenCancelled, FALSE) << "the cancel is taken up by the insert";
}

// The document's read-only bit is the same after the insert as before, set or clear, into a
// document in use and into a blank one; "File retrieve" is logged with the path.
TEST_F(FileInsertTest, TheReadOnlyBitIsKeptAndTheRetrieveIsLogged)
{
    const std::string strDoc = Doc("kept.qmd", "Some text");
    const std::string strLog = PathJoin(m_strDir, "activity.log");
    std::snprintf(g_szAppActivityLogFile, sizeof g_szAppActivityLogFile, "%s", strLog.c_str());
    g_fAppActivityLog = TRUE;
    struct ROW {
        const char* name;
        bool bReadOnly;
        bool bBlank;
    } rows[] = {
        {"read-only, in use", true, false},
        {"writable, in use", false, false},
        {"read-only, blank", true, true},
        {"writable, blank", false, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        g_eng.doc.bModified = r.bBlank ? 0 : 1;
        if (r.bReadOnly)
            g_eng.doc.bDocFlags |= kEngDocFlagReadOnly;
        std::remove(strLog.c_str());
        const int cFiles = LfOpenDescriptors();
        EXPECT_EQ(Insert(strDoc, 1, 1), 0);
        EXPECT_EQ(LfOpenDescriptors(), cFiles) << "no file is left open";
        EXPECT_NE(Text().find("Some text"), std::string::npos) << Text();
        EXPECT_EQ((g_eng.doc.bDocFlags & kEngDocFlagReadOnly) != 0, r.bReadOnly);
        std::ifstream in(strLog);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_NE(ss.str().find("\tFile retrieve\t" + strDoc), std::string::npos) << ss.str();
        char sz[4096] = {};
        EXPECT_EQ(std::string(getcwd(sz, sizeof sz)), m_strCwd) << "the folder comes back";
    }
}

// Into a blank document, a template that a template store holds is selected instead of being
// inserted, and a native file holding a macro packet is not inserted; both answer 0 and leave
// the document blank.
TEST_F(FileInsertTest, ABlankDocumentSelectsAnOpenTemplateAndRefusesAMacrosFile)
{
    char szSelect[8];
    std::snprintf(szSelect, sizeof szSelect, "%04X", kCmdTemplateSelect);
    const std::string strTemplate = Doc("letter.qmt", "Template text");
    const std::string strMacro = PathJoin(m_strDir, "macro.qmd");
    {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strMacro.c_str());
        ASSERT_NE(pName, nullptr);
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, 1);
        wfreeQMFNAME(pName);
        ASSERT_NE(pFile, nullptr);
        PFXAREA* pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        ASSERT_NE(newPrefix(pArea, kFilMacroPacket, 0, 4), 0u);
        ASSERT_EQ(savePrefix(pArea, pFile), 0);
        freePrefixArea(pArea);
        ASSERT_EQ(wwrite(pFile, "Macro text", 10), 10);
        ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        ASSERT_EQ(wclose(pFile), 0);
    }
    DOCSLOT& slot = EngDocSlotTable()[5];
    std::snprintf(slot.szName, sizeof slot.szName, "%s", strTemplate.c_str());
    slot.wDataStore = 7;
    struct ROW {
        const char* name;
        std::string strPath;
        std::vector<std::string> sent;
    };
    const std::vector<ROW> rows = {
        {"a template the stores hold", strTemplate, {std::string(szSelect) + " o1: " + strTemplate}},
        {"a macro's file", strMacro, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        const int cFiles = LfOpenDescriptors();
        CShellCommandLog log{{kCmdTemplateSelect, kFilCmdRetrieveFile}};
        EXPECT_EQ(Insert(r.strPath, 1, 1), 0);
        EXPECT_EQ(log.Take(), r.sent);
        EXPECT_TRUE(DspIsDocumentBlank());
        EXPECT_EQ(g_filConvOpen.pPreOpened, nullptr);
        EXPECT_EQ(LfOpenDescriptors(), cFiles) << "no file is left open";
    }
    slot = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
}

// A blank template window that takes a file gives up its template record's store and the
// record's packets of types 'S' and 'T' for the file's; the record's store opens again over the
// document's prefix afterwards. A window that is no template keeps its packets.
TEST_F(FileInsertTest, ABlankTemplateWindowsRecordTakesTheRetrievedPrefix)
{
    const std::string strDoc = Doc("body.qmd", "Body text");
    const int kSlot = 6;
    DOCSLOT& slot = EngDocSlotTable()[kSlot];
    DOCWNDLINKS links{};
    links.templateStore = kSlot;
    DOCWNDINFO info{};
    info.binding = &links;
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        int nKind;
        bool bReset;
    } rows[] = {
        {"a template window", kDocKindTemplate, true},
        {"an ordinary window", kDocKindOrdinary, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        info.documentKind = r.nKind;
        PFXAREA* pArea = g_eng.pfx.pArea;
        ASSERT_NE(pArea, nullptr);
        const DWORD dwS = newPrefix(pArea, 'S', 0, 4);
        const DWORD dwT = newPrefix(pArea, 'T', 0, 4);
        const DWORD dwKeep = newPrefix(pArea, 'U', 0, 4);
        ASSERT_NE(dwS, 0u);
        ASSERT_NE(dwT, 0u);
        ASSERT_NE(dwKeep, 0u);
        slot = DOCSLOT{};
        slot.pArea = pArea;
        slot.wDataStore = WdsDataStoreOpenPFA(pArea, nullptr, kWdsModeRead);
        slot.cUses = 1;
        ASSERT_NE(slot.wDataStore, 0);
        const WORD wBefore = slot.wDataStore;
        ASSERT_TRUE(DspIsDocumentBlank());
        EXPECT_EQ(Insert(strDoc, 1, 1), 0);
        EXPECT_NE(Text().find("Body text"), std::string::npos);
        if (r.bReset) {
            EXPECT_EQ(slot.pArea, g_eng.pfx.pArea) << "the record holds the document's prefix";
            EXPECT_NE(slot.wDataStore, 0) << "its store is open again";
            EXPECT_EQ(getPrefix(g_eng.pfx.pArea, 'S', 0), 0u);
            EXPECT_EQ(getPrefix(g_eng.pfx.pArea, 'T', 0), 0u);
            EXPECT_NE(getPrefix(g_eng.pfx.pArea, 'U', 0), 0u) << "other packets stay";
        } else {
            EXPECT_EQ(slot.wDataStore, wBefore) << "an ordinary window leaves the record alone";
            EXPECT_EQ(slot.pArea, pArea);
        }
        (void)WdsDataStoreClose(slot.wDataStore);
        slot = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
    }
    FrmSetCurDocWndInfo(nullptr);
}

}   // namespace

namespace {

// The empty-document command: without a window for the new document it releases the document
// again and the document that was current stays current; with one it leaves the new document
// current. Its answer is left where the dispatcher does not pass it on.
class NewDocumentSlotTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_pfnSaved = g_pfnVwOpenDocumentWindow;
        g_filOpenState = FILOPENSTATE{};
    }
    void TearDown() override
    {
        g_pfnVwOpenDocumentWindow = m_pfnSaved;
        g_filOpenState = FILOPENSTATE{};
        DocTest::TearDown();
    }
    static int EngineDocuments()
    {
        int n = 0;
        for (const ENGDOCNUMBER& e : g_eng.aDocNumbers)
            n += e.cUses != 0 ? 1 : 0;
        return n;
    }
    VWOPENDOCWINDOW m_pfnSaved = nullptr;
    static inline DOCSTATE* s_hOpened = nullptr;
};

TEST_F(NewDocumentSlotTest, ADocumentWithoutAWindowGoesAgain)
{
    DOCSTATE* const hFirst = Create();
    ASSERT_NE(hFirst, nullptr);
    struct ROW {
        const char* name;
        VWOPENDOCWINDOW pfnOpen;
        int nAnswer;
        bool bNewCurrent;
    } rows[] = {
        {"no window opener", nullptr, kTokFailed, false},
        {"the window fails", [](DOCSTATE*) -> HWND { return nullptr; }, kTokFailed, false},
        {"a window is made", [](DOCSTATE* hDoc) -> HWND { s_hOpened = hDoc; return reinterpret_cast<HWND>(uintptr_t(0x3000)); },
         0, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(DspMakeDocumentCurrent(hFirst), hFirst);
        s_hOpened = nullptr;
        g_pfnVwOpenDocumentWindow = r.pfnOpen;
        const int cDocs = EngineDocuments();
        CQMToken tok(kFilCmdNewDocumentSlot);
        EXPECT_EQ(FilNewDocumentSlotCommand(&tok), r.nAnswer);
        EXPECT_EQ(g_filOpenState.nLoadResult, r.nAnswer);
        EXPECT_EQ(EngineDocuments(), cDocs + (r.bNewCurrent ? 1 : 0));
        if (r.bNewCurrent) {
            EXPECT_EQ(g_eng.hDocCurrent, s_hOpened) << "the window got the new document, which is current";
            EXPECT_NE(g_eng.hDocCurrent, hFirst);
            EXPECT_TRUE(DspIsDocumentBlank());
            DOCSTATE* const hNew = g_eng.hDocCurrent;
            EngReleaseDocument(hNew);
        } else {
            EXPECT_EQ(g_eng.hDocCurrent, hFirst) << "the document before stays current";
        }
    }
}

}   // namespace
