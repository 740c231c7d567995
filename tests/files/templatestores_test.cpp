// templatestores_test.cpp: the template stores: references and the use counts they keep, the
// write-back of a store into its file (whole or not at all), descriptions, whether a template
// may be edited, a document's tie to its template, the first-use seeding of a fixed template, and
// what start-up, the settings and the engine's refresh call.
#include "engine/doctest.h"

#include "buildpaths.h"

#include "core/settingreaders.h"
#include "files/apphooks.h"
#include "files/docfiles.h"
#include "files/localecodes.h"
#include "files/namesetter.h"
#include "files/openstate.h"
#include "files/renamedoc.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "files/slotopen.h"
#include "files/templatestores.h"
#include "platform/filetest.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/registry.h"
#include "support/slotclose.h"
#include "support/seamcalls.h"
#include "files/templatefile.h"
#include "display/dspstate.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// The build's resource file in use for the test's life: the stores name their templates and
// describe them by resource texts.
struct STORERESOURCES {
    STORERESOURCES()
    {
        setenv("QUILLMARK_RESOURCES", QM_BINARY_DIR, 1);
        WresReset();
    }
    ~STORERESOURCES()
    {
        unsetenv("QUILLMARK_RESOURCES");
        WresReset();
    }
    STORERESOURCES(const STORERESOURCES&) = delete;
    STORERESOURCES& operator=(const STORERESOURCES&) = delete;
};

// The packet types a template file's prefix holds, in id order, and whether its text follows.
std::string StoreFileSummary(const std::string& strPath)
{
    const std::string s = StorePacketTypes(strPath);
    if (s == "<no file>")
        return s;
    const std::string bytes = TestReadFile(strPath);
    const std::string text = kStoreText;
    const bool bText = bytes.size() >= text.size() && bytes.compare(bytes.size() - text.size(), text.size(), text) == 0;
    return s + (bText ? " +text" : " -text");
}

std::string StoreFilesIn(const std::string& strDir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(strDir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : " ") + n;
    return s;
}

// The current document's window as the stores see it: the template store it uses (through the
// file layer's hooks) and its record; both put back when it goes.
class CStoreWindow {
public:
    explicit CStoreWindow(int iStore) : m_saved(g_filAppHooks), m_pSavedInfo(FrmCurDocWndInfo())
    {
        s_iStore = iStore;
        g_filAppHooks.pfnWindowTemplateStore = [] { return s_iStore; };
        g_filAppHooks.pfnSetWindowTemplateStore = [](int i) { s_iStore = i; };
        FrmSetCurDocWndInfo(&info);
    }
    ~CStoreWindow()
    {
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_filAppHooks = m_saved;
    }
    CStoreWindow(const CStoreWindow&) = delete;
    CStoreWindow& operator=(const CStoreWindow&) = delete;
    static int Store() { return s_iStore; }
    DOCWNDINFO info{};

private:
    static inline int s_iStore = 0;
    FILAPPHOOKS m_saved;
    DOCWNDINFO* m_pSavedInfo;
};

class TemplateStores : public DocTest {
protected:
    STORERESOURCES m_resources;
    void SetUp() override
    {
        DocTest::SetUp();
        m_saved = g_appFileSettings;
        m_strDir = TestFolder();
        m_strDefault = PathJoin(m_strDir, "default");
        m_strMore = PathJoin(m_strDir, "more");
        ASSERT_TRUE(PathEnsureDir(m_strDefault));
        ASSERT_TRUE(PathEnsureDir(m_strMore));
        std::snprintf(g_appFileSettings.szTemplateFolder, sizeof g_appFileSettings.szTemplateFolder, "%s",
                      m_strDefault.c_str());
        std::snprintf(g_appFileSettings.szAdditionalTemplatesFolder,
                      sizeof g_appFileSettings.szAdditionalTemplatesFolder, "%s", m_strMore.c_str());
        for (int i = 0; i < kEngDocSlots; ++i)
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        m_cStores = WdsOpenStoreCount();
    }
    void TearDown() override
    {
        for (int i = 0; i < kEngDocSlots; ++i) {
            TestCloseSlot(i);
            EngDocSlotTable()[i] = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
        }
        EXPECT_EQ(WdsOpenStoreCount(), m_cStores) << "a data store was left open";
        g_appFileSettings = m_saved;
        DocTest::TearDown();
    }
    DOCSLOT& Slot(int i) { return EngDocSlotTable()[i]; }
    // The general record holding a path, -1 when none.
    int Holding(const std::string& strPath)
    {
        for (int i = 0; i < kEngDocSlots; ++i) {
            if (Slot(i).wDataStore != 0 && strPath == Slot(i).szName)
                return i;
        }
        return -1;
    }

    APPFILESETTINGS m_saved{};
    std::string m_strDir;
    std::string m_strDefault;
    std::string m_strMore;
    int m_cStores = 0;
};

// References count their uses; a template that cannot be opened falls back to store 0; taking
// over an area takes the lowest free record from 2 on.
TEST_F(TemplateStores, ReferencesCountUsesAndFallBackToTheDefaultStore)
{
    const std::string strA = PathJoin(m_strDir, "a.qmt");
    StoreMakeTemplate(strA);
    const int iA = FilReferenceTemplate(strA.c_str());
    ASSERT_GE(iA, kEngSlotFirstGeneral);
    ASSERT_LE(iA, kEngSlotLastGeneral);
    EXPECT_EQ(Slot(iA).cUses, 1u);
    // Another spelling of the same file finds the same store.
    const std::string strSpelled = PathJoin(PathJoin(m_strDir, "default/.."), "a.qmt");
    EXPECT_EQ(FilReferenceTemplate(strSpelled.c_str()), iA);
    EXPECT_EQ(Slot(iA).cUses, 2u);
    // Letter case names another file here: it is missing, so store 0 takes the use.
    EXPECT_EQ(FilReferenceTemplate(PathJoin(m_strDir, "A.qmt").c_str()), 0);
    EXPECT_EQ(Slot(0).cUses, 1u);
    EXPECT_EQ(FilReferenceTemplate(""), 0);
    EXPECT_EQ(Slot(0).cUses, 2u);

    FilReleaseTemplate(iA);
    EXPECT_EQ(Slot(iA).cUses, 1u);
    EXPECT_NE(Slot(iA).wDataStore, 0) << "still used";
    FilReleaseTemplate(iA);
    EXPECT_EQ(Slot(iA).wDataStore, 0) << "the last use closes a general store";
    EXPECT_EQ(Slot(iA).pFile, nullptr);

    std::vector<int> taken;
    for (int n = 0; n < 12; ++n) {
        const int i = FilAllocTemplateSlot(WORD(100 + n), nullptr, "taken.qmt");
        taken.push_back(i);
        if (i >= 0) {
            EXPECT_EQ(Slot(i).dwOpenMode, kFilStoreTakenOver);
            EXPECT_EQ(Slot(i).cUses, 1u);
        }
    }
    EXPECT_EQ(taken, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(FilAllocTemplateSlot(200, nullptr, "one.qmt"), -1) << "records 2 to 13 are all taken";
    for (const int i : taken)
        Slot(i) = DOCSLOT{nullptr, 0, nullptr, {}, 0, kEngSlotNeverOpened, nullptr, 0};
}

// A store opened for writing writes its prefix back beside the file and renames it over; the text
// comes along. One being edited, or opened only for reading, writes nothing.
TEST_F(TemplateStores, ReleasingTheLastUseWritesAWritableStoreBack)
{
    struct ROW {
        const char* name;
        bool bReadOnly;
        bool bEdited;
        std::string expected;
    } rows[] = {
        {"written back", false, false, "az +text"},
        {"opened for reading only", true, false, "a +text"},
        {"being edited", false, true, "a +text"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = PathJoin(m_strDir, std::string(r.name) + ".qmt");
        StoreMakeTemplate(strPath);
        if (r.bReadOnly) {
            ASSERT_EQ(chmod(strPath.c_str(), 0444), 0);
        }
        const int i = FilReferenceTemplate(strPath.c_str());
        ASSERT_GT(i, 0);
        EXPECT_EQ((Slot(i).dwOpenMode & kFilStoreWriteBack) != 0, !r.bReadOnly);
        ASSERT_NE(newPrefix(Slot(i).pArea, 'z', 0, 3), 0u);
        Slot(i).hEditor = r.bEdited ? HWND(1) : nullptr;
        FilReleaseTemplate(i);
        EXPECT_EQ(Slot(i).wDataStore != 0, r.bEdited) << "an edited store is never flushed by another";
        if (r.bEdited) {
            Slot(i).hEditor = nullptr;
            TestCloseSlot(i);
        }
        EXPECT_EQ(StoreFileSummary(strPath), r.expected);
        chmod(strPath.c_str(), 0644);
    }
    EXPECT_EQ(StoreFilesIn(m_strDir), "being edited.qmt default more opened for reading only.qmt written back.qmt")
        << "no temporary file is left";
}

// The fixed stores 0 to 2 are opened again as soon as their last user lets go.
TEST_F(TemplateStores, TheLastUserOfADefaultStoreReopensItAtOnce)
{
    const std::string strPath = PathJoin(m_strDefault, "qm10.qmt");
    StoreMakeTemplate(strPath);
    ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), 0), 0);
    const WORD wBefore = Slot(0).wDataStore;
    ASSERT_NE(newPrefix(Slot(0).pArea, 'z', 0, 1), 0u);
    FilReleaseTemplate(0);
    EXPECT_NE(Slot(0).wDataStore, 0) << "open again";
    EXPECT_NE(Slot(0).wDataStore, wBefore) << "a new store";
    EXPECT_EQ(Slot(0).cUses, 1u);
    EXPECT_STREQ(Slot(0).szName, strPath.c_str());
    EXPECT_NE(getPrefix(Slot(0).pArea, 'z', 1), 0u) << "what it held was written back and read again";
}

// When the new file cannot be written whole, the old template stays as it was and nothing is left
// beside it.
TEST_F(TemplateStores, AFailedWriteBackLeavesTheOldTemplateWhole)
{
    const std::string strPath = PathJoin(m_strDir, "full.qmt");
    StoreMakeTemplate(strPath, 'a', std::string(4000, 'x'));
    const std::string strBefore = TestReadFile(strPath);
    const int i = FilReferenceTemplate(strPath.c_str());
    ASSERT_GT(i, 0);
    ASSERT_NE(newPrefix(Slot(i).pArea, 'z', 0, 3), 0u);
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lim = saved;
        lim.rlim_cur = 1024;   // the disk fills while the new file is written
        setrlimit(RLIMIT_FSIZE, &lim);
        EXPECT_EQ(FilFlushTemplateStore(i, TRUE), -1);
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    EXPECT_EQ(Slot(i).wDataStore, 0) << "the store is closed all the same";
    EXPECT_EQ(TestReadFile(strPath), strBefore);
    EXPECT_EQ(StoreFilesIn(m_strDir), "default full.qmt more");
}

// When only the final rename fails (here a folder has taken the template's name meanwhile), the
// new template is kept beside it, whole.
TEST_F(TemplateStores, AFailedRenameKeepsTheNewTemplateBesideTheOld)
{
    const std::string strFolder = PathJoin(m_strDir, "t");
    ASSERT_TRUE(PathEnsureDir(strFolder));
    const std::string strPath = PathJoin(strFolder, "moved.qmt");
    StoreMakeTemplate(strPath);
    const int i = FilReferenceTemplate(strPath.c_str());
    ASSERT_GT(i, 0);
    ASSERT_NE(newPrefix(Slot(i).pArea, 'z', 0, 3), 0u);
    ASSERT_EQ(std::remove(strPath.c_str()), 0);
    ASSERT_TRUE(PathEnsureDir(PathJoin(strPath, "inside")));

    EXPECT_EQ(FilFlushTemplateStore(i, TRUE), -1);
    EXPECT_EQ(Slot(i).wDataStore, 0);
    std::vector<std::string> beside;
    for (const auto& e : std::filesystem::directory_iterator(strFolder)) {
        if (e.path() != strPath)
            beside.push_back(e.path().string());
    }
    ASSERT_EQ(beside.size(), 1u) << "the new template stays beside the old name";
    EXPECT_EQ(StoreFileSummary(beside[0]), "az +text");
    std::filesystem::remove_all(strFolder);
}

TEST_F(TemplateStores, TheDescriptionGoesIntoPacket117WithItsTerminator)
{
    const std::string strPath = PathJoin(m_strDir, "d.qmt");
    StoreMakeTemplate(strPath);
    const int i = FilReferenceTemplate(strPath.c_str());
    ASSERT_GT(i, 0);
    struct ROW {
        const char* name;
        int nString;
        std::string expected;
    } rows[] = {
        {"the default template's", kIdsStoreDefault, WresLoadText(kWresModuleLanguage, kIdsStoreDefault)},
        {"replaced by another", kIdsStoreSystem, WresLoadText(kWresModuleLanguage, kIdsStoreSystem)},
        {"an empty text writes nothing", 0, WresLoadText(kWresModuleLanguage, kIdsStoreSystem)},
    };
    ASSERT_FALSE(rows[0].expected.empty()) << "the resource texts are there";
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Slot(i).fChanged = 0;
        EXPECT_EQ(FilResetStoreDescription(i, r.nString), 0);
        EXPECT_EQ(Slot(i).fChanged, 1u);
        EXPECT_EQ(Slot(i).dwOpenMode, kEngSlotNeverOpened);
        EXPECT_TRUE(WdsDataStoreModified(Slot(i).wDataStore));
        EXPECT_EQ(WdsDataStoreArea(Slot(i).wDataStore), Slot(i).pArea);
        const DWORD id = getPrefix(Slot(i).pArea, kFilDescriptionPacket, 1);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(getPrefix(Slot(i).pArea, kFilDescriptionPacket, id + 1), 0u) << "one description";
        EXPECT_EQ(getPrefixFlags(Slot(i).pArea, id), kFilDescriptionFlags);
        const LONG cb = getPrefixSize(Slot(i).pArea, id);
        std::vector<WCHAR16> aw(size_t(cb / 2) + 1, 0xFFFF);
        ASSERT_EQ(readPrefixData(Slot(i).pArea, id, 0, aw.data(), cb), cb);
        EXPECT_EQ(aw[size_t(cb / 2) - 1], 0) << "terminated";
        char sz[600] = {};
        Q6wzToaz(sz, aw.data());
        EXPECT_EQ(sz, r.expected);
    }
    EXPECT_EQ(FilResetStoreDescription(kEngSlotLastGeneral + 2, kIdsStoreDefault), -1) << "a free record";
}

// A store's area is given up and taken back; the marks of a changed store go where their kind
// says.
TEST_F(TemplateStores, AStoreLetsGoOfItsAreaAndTakesOneBackAndIsMarkedChanged)
{
    const std::string strPath = PathJoin(m_strDir, "area.qmt");
    StoreMakeTemplate(strPath);
    const int i = FilReferenceTemplate(strPath.c_str());
    ASSERT_GT(i, 0);
    PFXAREA* pOld = Slot(i).pArea;
    EXPECT_EQ(FilCloseStoreByArea(nullptr), -1);
    EXPECT_EQ(FilCloseStoreByArea(pOld), i);
    EXPECT_EQ(Slot(i).wDataStore, 0);
    EXPECT_EQ(Slot(i).pArea, pOld) << "the record keeps its area";
    EXPECT_EQ(FilCloseStoreByArea(pOld), -1) << "no store holds it any more";
    PFXAREA* pNew = newPrefixArea();
    ASSERT_NE(newPrefix(pNew, 'q', 0, 2), 0u);
    const WORD wStore = FilReopenStoreWithArea(i, pNew);
    ASSERT_NE(wStore, 0);
    EXPECT_EQ(Slot(i).wDataStore, wStore);
    EXPECT_EQ(WdsDataStoreArea(wStore), pNew);
    EXPECT_EQ(getFilePrefixType(Slot(i).pFile, 1), 'q') << "the file answers from the new area";
    EXPECT_EQ(FilReopenStoreWithArea(-1, pNew), 0);
    freePrefixArea(pOld);

    StoreMakeTemplate(PathJoin(m_strDir, "zero.qmt"));
    StoreMakeTemplate(PathJoin(m_strDir, "one.qmt"));
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDir, "zero.qmt").c_str(), 0), 0);
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDir, "one.qmt").c_str(), 1), 1);
    struct ROW {
        int nKind;
        int nStore;   // -1: none
    } rows[] = {{1, 0}, {2, 1}, {3, -1}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nKind);
        for (int n = 0; n < 2; ++n) {
            Slot(n).fChanged = 0;
            WdsDataStoreSetModified(Slot(n).wDataStore, FALSE);
        }
        FilMarkTemplateModified(r.nKind);
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(Slot(n).fChanged != 0, n == r.nStore) << n;
            EXPECT_EQ(WdsDataStoreModified(Slot(n).wDataStore) != 0, n == r.nStore) << n;
        }
    }
}

TEST_F(TemplateStores, WhetherATemplateMayBeEdited)
{
    const std::string strFree = PathJoin(m_strDir, "free.qmt");
    const std::string strLocked = PathJoin(m_strDir, "locked.qmt");
    const std::string strHeld = PathJoin(m_strDir, "held.qmt");
    for (const std::string& s : {strFree, strLocked, strHeld})
        StoreMakeTemplate(s);
    ASSERT_EQ(chmod(strLocked.c_str(), 0444), 0);
    const int iHeld = FilReferenceTemplate(strHeld.c_str());
    ASSERT_GT(iHeld, 0);
    EXPECT_EQ(FilTemplateIsEditable(strFree.c_str()), 1);
    EXPECT_EQ(FilTemplateIsEditable(strLocked.c_str()), 0);
    EXPECT_EQ(FilTemplateIsEditable(strHeld.c_str()), 0) << "held by a store that nobody edits";
    Slot(iHeld).hEditor = HWND(1);
    EXPECT_EQ(FilTemplateIsEditable(strHeld.c_str()), 1) << "the store being edited";
    Slot(iHeld).hEditor = nullptr;
    EXPECT_EQ(FilTemplateIsEditable(PathJoin(m_strDir, "missing.qmt").c_str()), 0);
    EXPECT_EQ(FilTemplateIsEditable(strFree.c_str()), 1) << "the test's open was closed again";
    chmod(strLocked.c_str(), 0644);
}

// A document names its template in packet 22; a template moved away is found by its file name in
// the default, then the additional folder; without one the store is 0, or 2 for a structured
// document; the document's packet then names the store's path.
TEST_F(TemplateStores, ADocumentIsTiedToTheTemplateItsPacketNames)
{
    const std::string strInDefault = PathJoin(m_strDefault, "letter.qmt");
    const std::string strInMore = PathJoin(m_strMore, "memo.qmt");
    const std::string strHere = PathJoin(m_strDir, "here.qmt");
    StoreMakeTemplate(strInDefault);
    StoreMakeTemplate(strInMore);
    StoreMakeTemplate(strHere);
    StoreMakeTemplate(PathJoin(m_strDefault, "qm10.qmt"));
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDefault, "qm10.qmt").c_str(), 0), 0);
    // A document file whose packet 22 names pszTemplate (none for null).
    const auto document = [this](const char* pszLeaf, const char* pszTemplate) {
        const std::string strPath = PathJoin(m_strDir, pszLeaf);
        StoreMakeTiedDocument(strPath, pszTemplate);
        return strPath;
    };
    const std::string strGone = PathJoin(PathJoin(m_strDir, "gone"), "letter.qmt");
    const std::string strGoneMore = PathJoin(PathJoin(m_strDir, "gone"), "memo.qmt");
    struct ROW {
        const char* name;
        std::string doc;
        BOOL fSgml;
        std::string store;   // the path the chosen store holds
    } rows[] = {
        {"a template where it is", document("d1.qmd", strHere.c_str()), FALSE, strHere},
        {"moved: found in the default folder", document("d2.qmd", strGone.c_str()), FALSE, strInDefault},
        {"moved: found in the additional folder", document("d3.qmd", strGoneMore.c_str()), FALSE, strInMore},
        {"no template named", document("d4.qmd", nullptr), FALSE, PathJoin(m_strDefault, "qm10.qmt")},
        {"a structured document without one", document("d5.qmd", nullptr), TRUE, ""},
    };
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    EngSelectDocument(hDoc);
    // The document's window, on store 0 to begin with.
    static int s_iWindowStore;
    s_iWindowStore = 0;
    const FILAPPHOOKS saved = g_filAppHooks;
    g_filAppHooks.pfnWindowTemplateStore = [] { return s_iWindowStore; };
    g_filAppHooks.pfnSetWindowTemplateStore = [](int i) { s_iWindowStore = i; };
    int iPrevious = -1;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const int i = FilAssociateTemplateFromFile(r.doc.c_str(), r.fSgml);
        ASSERT_GE(i, 0);
        EXPECT_EQ(s_iWindowStore, i);
        if (i > kEngSlotXmlTemplate) {
            EXPECT_EQ(Slot(i).cUses, 1u) << "the window's one use";
        }
        if (iPrevious > kEngSlotXmlTemplate) {
            EXPECT_EQ(Slot(iPrevious).wDataStore, 0) << "the store left behind was closed at its last use";
        }
        iPrevious = i;
        if (r.fSgml) {
            EXPECT_EQ(i, kEngSlotXmlTemplate);
        } else {
            EXPECT_EQ(std::string(Slot(i).szName), r.store);
        }
        // The document's one packet 22 names the store's path.
        PFXAREA* pArea = g_eng.pfx.pArea;
        const DWORD id = getPrefix(pArea, kFilTemplateNamePacket, 1);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(getPrefix(pArea, kFilTemplateNamePacket, id + 1), 0u);
        FILNAMEHOLDER h;
        FilNameConstruct(&h);
        ASSERT_TRUE(FilNameLoadFromPacket(&h, pArea, id));
        char sz[kFilPathMax] = {};
        ASSERT_TRUE(FilNameToAnsi(&h, sz, sizeof sz));
        FilNameDestroy(&h);
        EXPECT_STREQ(sz, Slot(i).szName);
    }
    EXPECT_NE(Slot(kEngSlotXmlTemplate).pFile, nullptr) << "the structured documents' template was made";
    g_filAppHooks = saved;
}

// A document that takes another file's name (a followed link's target) shows it in its window
// record, takes the format of the file opened last and is tied to the template that file names.
TEST_F(TemplateStores, ARenamedDocumentTakesTheNameFormatAndTemplateOfItsFile)
{
    const std::string strTemplate = PathJoin(m_strDefault, "letter.qmt");
    StoreMakeTemplate(strTemplate);
    StoreMakeTemplate(PathJoin(m_strDefault, "qm10.qmt"));
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDefault, "qm10.qmt").c_str(), 0), 0);
    const std::string strDoc = PathJoin(m_strDir, "target.qmd");
    StoreMakeTiedDocument(strDoc, strTemplate.c_str());
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    EngSelectDocument(hDoc);
    CStoreWindow window(0);
    DOCWNDINFO& info = window.info;
    info.fileName = "/docs/before.qmd";
    info.fileFormat = 4;
    const WORD wSavedFormat = g_filOpenState.wFormatCode;

    // Nothing to take: the window keeps what it shows.
    FilRenameCurrentDocument(nullptr);
    QMFNAME empty{kQmfnAnsi, const_cast<char*>(""), nullptr};
    FilRenameCurrentDocument(&empty);
    EXPECT_STREQ(static_cast<LPCSTR>(info.fileName), "/docs/before.qmd");
    EXPECT_EQ(CStoreWindow::Store(), 0);

    g_filOpenState.wFormatCode = 160;
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strDoc.c_str()), nullptr};
    FilRenameCurrentDocument(&name);
    EXPECT_EQ(std::string(static_cast<LPCSTR>(info.fileName)), strDoc);
    EXPECT_EQ(info.fileFormat, 160);
    const int iStore = CStoreWindow::Store();
    ASSERT_GT(iStore, kEngSlotXmlTemplate) << "the template the file names";
    EXPECT_EQ(std::string(Slot(iStore).szName), strTemplate);
    EXPECT_EQ(Slot(iStore).cUses, 1u);
    // The document's packet 22 now names that store.
    const DWORD id = getPrefix(g_eng.pfx.pArea, kFilTemplateNamePacket, 1);
    ASSERT_NE(id, 0u);
    FILNAMEHOLDER h;
    FilNameConstruct(&h);
    ASSERT_TRUE(FilNameLoadFromPacket(&h, g_eng.pfx.pArea, id));
    char sz[kFilPathMax] = {};
    ASSERT_TRUE(FilNameToAnsi(&h, sz, sizeof sz));
    FilNameDestroy(&h);
    EXPECT_EQ(std::string(sz), strTemplate);
    g_filOpenState.wFormatCode = wSavedFormat;
}

// A change of the editing context is recorded in the window; a web page whose box text is
// being edited holds its web bit back and falls back to the default template.
TEST_F(TemplateStores, ABoxTextOfAWebPageHoldsTheWebBitAndFallsBackToTheDefaultTemplate)
{
    const std::string strTemplate = PathJoin(m_strDefault, "web.qmt");
    StoreMakeTemplate(strTemplate);
    StoreMakeTemplate(PathJoin(m_strDefault, "qm10.qmt"));
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDefault, "qm10.qmt").c_str(), 0), 0);
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hDoc, nullptr);
    EngSelectDocument(hDoc);
    VIEWSTATE view{};
    VIEWSTATE* pSavedView = g_dsp.pView;
    g_dsp.pView = &view;
    const int iWeb = FilReferenceTemplate(strTemplate.c_str());
    ASSERT_GT(iWeb, kEngSlotXmlTemplate);
    CStoreWindow window(iWeb);
    DOCWNDINFO& info = window.info;
    struct ROW {
        const char* name;
        WORD wKind;
        DWORD dwMode;
        DWORD dwModeAfter;
        bool bDefault;      // the window falls back to store 0
    } rows[] = {
        {"a header of a web page: recorded only", 2, kEngDocModeWeb, kEngDocModeWeb, false},
        {"box text of an ordinary document: recorded only", 10, 0, 0, false},
        {"box text of a web page", 11, kEngDocModeWeb | kEngDocModeWebLineCode,
         kEngDocModeWebHeld | kEngDocModeWebLineCode, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.wKind;
        g_eng.doc.bDocMode = r.dwMode;
        EngSeamCallsClear();
        FilRefreshTemplateOnState();
        EXPECT_EQ(info.subdocKind, r.wKind);
        EXPECT_EQ(g_eng.doc.bDocMode, r.dwModeAfter);
        EXPECT_EQ(CStoreWindow::Store(), r.bDefault ? 0 : iWeb);
        EXPECT_EQ(EngSeamLastValue("EdtRefreshPrefixList") != -1, r.bDefault) << "the prefix lists";
    }
    EXPECT_EQ(Slot(iWeb).wDataStore, 0) << "the web page's template was released at its last use";
    // Without a view nothing is recorded.
    g_dsp.pView = nullptr;
    info.subdocKind = 0;
    g_eng.doc.wContextKind = 3;
    FilRefreshTemplateOnState();
    EXPECT_EQ(info.subdocKind, 0);
    g_eng.doc.wContextKind = 0;
    g_eng.doc.bDocMode = 0;
    g_dsp.pView = pSavedView;
}

// With the structured-document flag and a current feature bar, the four bars close in their
// order with the current one last.
TEST_F(TemplateStores, AStructuredDocumentClosesTheOrdinaryBarsTheCurrentOneLast)
{
    struct ROW {
        const char* name;
        WORD wCurrent;
        BOOL fSgml;
        std::string closed;
    } rows[] = {
        {"the current bar is one of them", 124, TRUE,
         "FrmCloseFeatureBar(138) FrmCloseFeatureBar(137) FrmCloseFeatureBar(167) FrmCloseFeatureBar(124)"},
        {"another bar is current", 55, TRUE,
         "FrmCloseFeatureBar(138) FrmCloseFeatureBar(124) FrmCloseFeatureBar(137) FrmCloseFeatureBar(167)"},
        {"no current bar", 0, TRUE, ""},
        {"an ordinary document", 124, FALSE, ""},
    };
    // The bars as the file layer's hooks reach them: the current one and each close, recorded.
    static WORD s_wCurrent;
    static std::string s_closed;
    const FILAPPHOOKS saved = g_filAppHooks;
    g_filAppHooks.pfnCurrentFeatureBar = [] { return int(s_wCurrent); };
    g_filAppHooks.pfnCloseFeatureBar = [](int nBar) {
        s_closed += (s_closed.empty() ? "" : " ") + std::string("FrmCloseFeatureBar(") + std::to_string(nBar) + ")";
        return 1;
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        s_wCurrent = r.wCurrent;
        s_closed.clear();
        (void)FilAssociateTemplateFromFile(nullptr, r.fSgml);
        EXPECT_EQ(s_closed, r.closed);
    }
    g_filAppHooks = saved;
}

// A new default template is seeded from the program's resources (its toolbars, its menus but
// the codes-editing and client ones, its keyboards; the document and equation editor menus and
// the standard keyboard associated with the main window and the equation editor), the user's
// toolbar layout is forgotten and the previous version's template beside it is read.
TEST_F(TemplateStores, ANewDefaultTemplateIsSeededInItsOrder)
{
    char szLanguage[8] = "US";
    if (g_filAppHooks.pfnLanguage != nullptr)
        std::snprintf(szLanguage, sizeof szLanguage, "%s", g_filAppHooks.pfnLanguage());
    std::string strCode = std::string(szLanguage) == "??" ? "__" : szLanguage;
    for (char& c : strCode)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Toolbar\\Bars", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
    struct ROW {
        const char* name;
        bool bOldTemplate;
    } rows[] = {
        {"no previous version", false},
        {"the previous version's template beside it", true},
    };
    const auto find = [](WORD wStore, WORD wType, const char16_t* pwz) {
        return QmidResFind(wStore, wType, reinterpret_cast<const WCHAR16*>(pwz));
    };
    const auto associated = [](WORD wStore, WORD wFeature, int nAsk, int iPair) {
        QMIDASSOCRESULT r{};
        (void)QmidAssociationQuery(1, &wStore, wFeature, &r, nAsk);
        return r.pairs[iPair].wResource;
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strOld = PathJoin(m_strDefault, "qm8" + strCode + ".qmt");
        if (r.bOldTemplate)
            StoreMakeTemplate(strOld);
        const std::string strPath = PathJoin(m_strDefault, std::string("new-") + (r.bOldTemplate ? "b" : "a") + ".qmt");
        EngSeamCallsClear();
        ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault), kEngSlotDefault);
        const WORD wStore = Slot(0).wDataStore;
        const WORD wDocMenu = find(wStore, kQmidResMenu, u"Document Menu");
        const WORD wEqMenu = find(wStore, kQmidResMenu, u"Equation Editor Menu");
        const WORD wKeyboard = find(wStore, kQmidResKeyboard, u"Standard Keyboard");
        EXPECT_NE(wDocMenu, kQmidResNone);
        EXPECT_NE(wEqMenu, kQmidResNone);
        EXPECT_NE(wKeyboard, kQmidResNone);
        EXPECT_NE(find(wStore, kQmidResToolbar, u"Main"), kQmidResNone);
        EXPECT_EQ(find(wStore, kQmidResMenu, u"Codes Editing Menu"), kQmidResNone) << "menu 8 is not copied";
        EXPECT_EQ(find(wStore, kQmidResMenu, u"Client Document Menu"), kQmidResNone) << "menu 15 is not copied";
        EXPECT_EQ(associated(wStore, 0, kQmidAskMenu, kQmidAssocPairMenu), wDocMenu);
        EXPECT_EQ(associated(wStore, 1, kQmidAskMenu, kQmidAssocPairMenu), wEqMenu);
        EXPECT_EQ(associated(wStore, 0, kQmidAskKeyboard, kQmidAssocPairKeyboard), wKeyboard);
        EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Toolbar", 0, KEY_READ, &hKey),
                  ERROR_SUCCESS)
            << "the user's toolbar layout is forgotten";
        EXPECT_NE(getPrefix(Slot(0).pArea, kFilDescriptionPacket, 1), 0u) << "described";
        TestCloseSlot(kEngSlotDefault);
        std::remove(strOld.c_str());
    }
    EXPECT_EQ(WdsOpenStoreCount(), m_cStores) << "the previous version's store was closed";
}

// Start-up's stage 4 opens the start-up template into store 4 when it is there and the default
// template is open; the settings move stores 0 and 1 to new files, keeping the old one when the
// new cannot be opened.
TEST_F(TemplateStores, StartUpAndTheSettingsOpenTheFixedStores)
{
    const std::string strStartup =
        PathJoin(m_strDefault, WresLoadText(kWresModuleLanguage, kIdsStartupTemplateName) + ".qmt");
    StoreMakeTemplate(PathJoin(m_strDefault, "qm10.qmt"));
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDefault, "qm10.qmt").c_str(), kEngSlotDefault), kEngSlotDefault);
    FilLoadDefaultTemplate();
    EXPECT_EQ(Slot(kEngSlotLastFixed).pFile, nullptr) << "no start-up template: nothing opened";
    EXPECT_FALSE(std::filesystem::exists(strStartup)) << "and none made while a document is shown";
    StoreMakeTemplate(strStartup);
    TestCloseSlot(kEngSlotDefault);
    FilLoadDefaultTemplate();
    EXPECT_EQ(Slot(kEngSlotLastFixed).pFile, nullptr) << "without the default template nothing is opened";
    ASSERT_EQ(EngOpenDocumentSlot(PathJoin(m_strDefault, "qm10.qmt").c_str(), kEngSlotDefault), kEngSlotDefault);
    FilLoadDefaultTemplate();
    EXPECT_STREQ(Slot(kEngSlotLastFixed).szName, strStartup.c_str());
    EXPECT_NE(Slot(kEngSlotLastFixed).pFile, nullptr);
    FilLoadDefaultTemplate();
    EXPECT_EQ(Slot(kEngSlotLastFixed).cUses, 1u) << "opened once";

    const std::string strOne = PathJoin(m_strMore, "one.qmt");
    const std::string strTwo = PathJoin(m_strMore, "two.qmt");
    const std::string strPlain = PathJoin(m_strMore, "plain.txt");
    StoreMakeTemplate(strOne);
    StoreMakeTemplate(strTwo, 'b', "beta");
    TestWriteFile(strPlain, "not a template");
    ASSERT_EQ(EngOpenDocumentSlot(strOne.c_str(), kEngSlotAdditional), kEngSlotAdditional);
    Slot(kEngSlotAdditional).cUses = 3;
    ASSERT_NE(newPrefix(Slot(kEngSlotAdditional).pArea, 'z', 0, 1), 0u);

    FilReopenTemplateSlot(kEngSlotAdditional, strTwo.c_str(), strOne.c_str());
    EXPECT_STREQ(Slot(kEngSlotAdditional).szName, strTwo.c_str());
    EXPECT_EQ(Slot(kEngSlotAdditional).cUses, 3u) << "its users stay";
    EXPECT_EQ(StoreFileSummary(strOne), "az +text") << "the old store was written back first";

    FilReopenTemplateSlot(kEngSlotAdditional, strPlain.c_str(), strTwo.c_str());
    EXPECT_STREQ(Slot(kEngSlotAdditional).szName, strTwo.c_str()) << "the previous one again";
    EXPECT_NE(Slot(kEngSlotAdditional).wDataStore, 0);
}

// The watched stores read their files again; a store with changes of its own keeps them.
TEST_F(TemplateStores, AWatchedStoreReadsItsFileAgain)
{
    const std::string strPath = PathJoin(m_strDefault, "qm10.qmt");
    StoreMakeTemplate(strPath);
    ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault), kEngSlotDefault);
    const std::string strOther = PathJoin(m_strDir, "other.qmt");
    StoreMakeTemplate(strOther, 'n', "new data");
    // The file changes outside the program.
    TestWriteFile(strPath, TestReadFile(strOther));

    Slot(0).fChanged = 1;
    FilReloadWatchedData(0);
    EXPECT_NE(getPrefix(Slot(0).pArea, 'a', 1), 0u) << "a store with changes of its own keeps them";

    Slot(0).fChanged = 0;
    FilReloadWatchedData(0);
    EXPECT_EQ(getPrefix(Slot(0).pArea, 'a', 1), 0u);
    const DWORD id = getPrefix(Slot(0).pArea, 'n', 1);
    ASSERT_NE(id, 0u);
    char sz[9] = {};
    EXPECT_EQ(readPrefixData(Slot(0).pArea, id, 0, sz, 8), 8);
    EXPECT_STREQ(sz, "new data");
    EXPECT_EQ(WdsDataStoreArea(Slot(0).wDataStore), Slot(0).pArea);
    EXPECT_EQ(getFilePrefixType(Slot(0).pFile, id), 'n') << "the file answers from the new area";
}

}  // namespace
