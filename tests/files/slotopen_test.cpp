// slotopen_test.cpp: opening a template into a slot: which slot, what an open slot holds,
// and every way an open fails, each leaving no file held, no memory taken and the slot free.
#include "engine/doctest.h"

#include "buildpaths.h"

#include "files/slotopen.h"
#include "support/seamcalls.h"
#include "commands/docwriter.h"
#include "core/settingreaders.h"
#include "files/loadcmds.h"
#include "frame/ctxword.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/path.h"
#include "support/slotclose.h"
#include "support/testhome.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The packets a template carries: 1 used, 2 only hidden, 3 without any count (stays out of
// the slot's area), 4 used and hidden.
PFXAREA* TemplatePackets()
{
    // Tests look these packets up by the numbers 1 to 4, so the order of the rows is part of the
    // contract: a row put in before "delta" would shift its number. The area belongs to the
    // caller, who frees it.
    PFXAREA* p = newPrefixArea();
    const struct { BYTE bType; BYTE bFlags; const char* psz; LONG lUses; LONG lHidden; } a[] = {
        {'a', 0x00, "alpha", 1, 0}, {'b', 0x20, "beta", 0, 2}, {'c', 0x00, "gamma", 0, 0},
        {'d', 0x40, "delta", 3, 1},
    };
    for (const auto& r : a) {
        const DWORD id = newPrefix(p, r.bType, r.bFlags, 0);
        writePrefixData(p, id, 0, r.psz, LONG(std::strlen(r.psz)));
        setPrefixCount(p, id, r.lUses);
        setHiddenPrefixCount(p, id, r.lHidden);
    }
    return p;
}

// A path that cannot be opened gives an empty string, so a before-and-after comparison also works
// for a file that was missing both times.
std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Exists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

// Files written from here on stop growing at cbMax bytes, as on a full disk: a write past it
// fails (EFBIG) instead of raising SIGXFSZ. RLIM_INFINITY lifts the limit again.
void LimitFileSize(rlim_t cbMax)
{
    // The default action of SIGXFSZ ends the process. The signal stays ignored after the limit is
    // lifted. An ASSERT that fails below leaves this helper only; the calling test runs on.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &lim), 0);
    // Just the soft limit moves. The hard limit is kept, because an ordinary process could not
    // raise it again; RLIM_INFINITY therefore comes out as the hard limit.
    lim.rlim_cur = std::min(cbMax, lim.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
}

// Takes every free data-store id, so that the next open of a store fails; gives them back.
class StoreFiller {
public:
    // The fixture holds this object as a member, so the destructor runs after TearDown has
    // compared the block counts. A test that exhausts the stores has to call Release itself before
    // that.
    ~StoreFiller() { Release(); }
    // Opens stores over one shared area and file until the answer is 0, the value for no store.
    // Call it on a released filler: a second call in a row would overwrite the file and area
    // pointers and lose the first pair.
    void Exhaust()
    {
        m_pFile = wtopen(kWioRead | kWioWrite);
        m_pArea = newPrefixArea();
        for (WORD w = WdsDataStoreOpenPFA(m_pArea, m_pFile, 1); w != 0; w = WdsDataStoreOpenPFA(m_pArea, m_pFile, 1))
            m_ids.push_back(w);
    }
    void Release()
    {
        // The stores go first, since they were opened on the area and the file that are given back
        // after them.
        for (const WORD w : m_ids)
            (void)WdsDataStoreClose(w);
        m_ids.clear();
        m_ids.shrink_to_fit();
        freePrefixArea(m_pArea);
        // Both pointers return to null, so the destructor's later Release does not free or close
        // the same thing twice. Tests also call Release after rows that never exhausted the
        // stores.
        m_pArea = nullptr;
        if (m_pFile != nullptr)
            wclose(m_pFile);
        m_pFile = nullptr;
    }

private:
    std::vector<WORD> m_ids;
    WFILE* m_pFile = nullptr;
    PFXAREA* m_pArea = nullptr;
};

// The build's resource file in use for the test's life: the stores name their templates and
// describe them by resource texts.
struct SLOTRESOURCES {
    // As a fixture member this is constructed before SetUp and destroyed after TearDown, so the
    // resource texts are there for the whole test body.
    SLOTRESOURCES()
    {
        setenv("QUILLMARK_RESOURCES", QM_BINARY_DIR, 1);
        WresReset();
    }
    ~SLOTRESOURCES()
    {
        unsetenv("QUILLMARK_RESOURCES");
        WresReset();
    }
    // A copy's destructor would unset the variable while the first object still relies on it.
    SLOTRESOURCES(const SLOTRESOURCES&) = delete;
    SLOTRESOURCES& operator=(const SLOTRESOURCES&) = delete;
};

// Fixture that gives each test a folder named after it, clears the state an open touches and
// compares the heap's block count at both ends. Tests may leave slots open or documents alive;
// TearDown closes and releases them before it counts.
class SlotOpen : public DocTest {
public:
    // Public because the row lambdas reach the members through a SlotOpen&. A TEST_F body belongs
    // to a derived class, which may not use protected members through a reference to its base.
    StoreFiller m_stores;
    SLOTRESOURCES m_resources;

protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_wSaveFormatIndex = g_appFileSettings.wSaveFormatIndex;
        // Format index 0 is the default for the tests here. A template made under it gets minor
        // version 2 in its header, one made under index 1 gets minor version 1.
        g_appFileSettings.wSaveFormatIndex = 0;
        // A nonzero marker: a successful open must turn it into 0, a failed one must leave 0x55 in
        // place.
        g_dwAppSavedContextWord = 0x55;
        FilSetCurrentFile(nullptr);
        EngSeamCallsClear();
        const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        m_strDir = PathJoin(TestHome(), std::string("slots-") + pInfo->name());
        ASSERT_TRUE(PathEnsureDir(m_strDir));
        // Taken last, so that blocks the set-up itself allocates are part of the baseline.
        m_cHeld = PlatHeapBlockCount(GetProcessHeap());
    }
    void TearDown() override
    {
        // Slots and documents have to be gone before the count below, or their blocks would be
        // reported as leaks. The loop covers the whole table, because a test may have filled
        // whichever slot the open chose.
        for (int i = 0; i < kEngDocSlots; ++i)
            CloseSlot(i);
        FilSetCurrentFile(nullptr);
        g_appFileSettings.wSaveFormatIndex = m_wSaveFormatIndex;
        // Released newest first. The list is emptied afterwards so that no released handle stays
        // in it.
        for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it)
            EngReleaseDocument(*it);
        m_docs.clear();
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), m_cHeld) << "the test leaked blocks";
        DocTest::TearDown();
    }

public:
    // The rows of the tables below make their files through these.
    std::string Path(const std::string& strLeaf) const { return PathJoin(m_strDir, strLeaf); }

    // A document file holding TemplatePackets().
    std::string Template(const std::string& strLeaf) const
    {
        // The path is returned even if the file could not be made; the failed expectation is then
        // on record and the caller's open fails in its turn.
        const std::string strPath = Path(strLeaf);
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        // The same values, 1, 10, 2 and 2, are what the test of newly made templates expects as
        // product, kind, major and minor version under format index 0.
        WFILE* pFile = createQMCFile(pName, 1, 10, 2, 2);
        // Freed before the null check, so the early return below leaks nothing.
        wfreeQMFNAME(pName);
        EXPECT_NE(pFile, nullptr) << strPath;
        if (pFile == nullptr)
            return strPath;
        PFXAREA* pSource = TemplatePackets();
        // The packets are written before the header is updated, since the size handed to the
        // header has to include them.
        EXPECT_EQ(savePrefix(pSource, pFile), 0);
        EXPECT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
        freePrefixArea(pSource);
        EXPECT_EQ(wclose(pFile), 0);
        return strPath;
    }
    std::string PlainFile(const std::string& strLeaf) const
    {
        const std::string strPath = Path(strLeaf);
        std::ofstream(strPath, std::ios::binary) << "plain text, not a document of ours";
        return strPath;
    }

    static void CloseSlot(int nSlot) { TestCloseSlot(nSlot); }

    // Nothing holds the file: a writer that wants it alone gets it.
    static bool Unheld(const std::string& strPath)
    {
        // A failed open of whatever cause answers false, not just a holder. The answer therefore
        // means something only for a file that exists and may be written.
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
        WFILE* pFile = wopen(pName, kWioRead | kWioWrite | kWioExclusive);
        wfreeQMFNAME(pName);
        if (pFile == nullptr)
            return false;
        wclose(pFile);
        return true;
    }

    // The slot is as free as at the start: nothing of the failed open is left in it.
    static void ExpectFree(int nSlot)
    {
        // Adds the slot number to the messages, since callers run this over many slots in a loop.
        SCOPED_TRACE(nSlot);
        const DOCSLOT& s = EngDocSlotTable()[nSlot];
        EXPECT_EQ(s.pFile, nullptr);
        EXPECT_EQ(s.wDataStore, 0);
        EXPECT_EQ(s.pArea, nullptr);
        EXPECT_STREQ(s.szName, "");
        // Closing a slot keeps its use count, so a slot that was opened and closed does not pass
        // as free. Tests that go on after a successful open reset the count and the mode by hand.
        EXPECT_EQ(s.cUses, 0u);
        EXPECT_EQ(s.dwOpenMode, kEngSlotNeverOpened);
    }

    // Puts a packet into one comparable line: type 'a', one use, no hidden use and the data
    // "alpha" give "a uses 1 hidden 0 [alpha]".
    static std::string Packet(PFXAREA* p, DWORD id)
    {
        // A negative size is how an absent packet shows itself; a size of 0 would be a packet that
        // is there but empty.
        const LONG lSize = getPrefixSize(p, id);
        if (lSize < 0)
            return "missing";
        std::string data(size_t(lSize), '\0');
        if (readPrefixData(p, id, 0, data.data(), lSize) != lSize)
            return "unreadable";
        return std::string(1, char(getPrefixType(p, id))) + " uses " + std::to_string(getPrefixCount(p, id)) +
               " hidden " + std::to_string(getHiddenPrefixCount(p, id)) + " [" + data + "]";
    }

    // The resource types a template's store holds (its association table aside), ascending.
    static std::string SeededTypes(WORD wStore)
    {
        // The set sorts the types and folds duplicates, so a store with two resources of one type
        // lists it once. The walk starts at 0 and hands the last id back to get the next, until
        // kWdsNoId.
        std::set<WORD> types;
        for (WORD w = WdsNextResource(wStore, 0, 0); w != kWdsNoId; w = WdsNextResource(wStore, 0, w)) {
            if (WdsGetType(wStore, w) != kQmidResAssociations)
                types.insert(WdsGetType(wStore, w));
        }
        std::string s;
        for (WORD w : types)
            s += (s.empty() ? "" : " ") + std::to_string(w);
        return s;
    }
    // The text of the area's description packet (117), "" without one.
    static std::string Description(PFXAREA* p)
    {
        const DWORD id = getPrefix(p, 117, 1);
        if (id == 0)
            return "";
        EXPECT_EQ(getPrefixFlags(p, id), 8);
        // One unit more than the packet holds, left at 0, so the conversion below ends even if the
        // packet lacks its terminator. Three characters and a terminator are 8 bytes: the vector
        // gets 5 units, and index 3, size minus 2, is the stored terminator.
        std::vector<WCHAR16> aw(size_t(getPrefixSize(p, id)) / 2 + 1, 0);
        EXPECT_EQ(readPrefixData(p, id, 0, aw.data(), getPrefixSize(p, id)), getPrefixSize(p, id));
        EXPECT_EQ(aw[aw.size() - 2], 0) << "the description keeps its terminator";
        char sz[512] = {};
        Q6wzToaz(sz, aw.data());
        return sz;
    }
    static std::string ResourceText(int n) { return WresLoadText(kWresModuleLanguage, UINT(n)); }
    // Documents in use in the document-number table.
    static int DocNumbersInUse()
    {
        int n = 0;
        for (const ENGDOCNUMBER& e : g_eng.aDocNumbers)
            n += e.cUses != 0 ? 1 : 0;
        return n;
    }

    std::string m_strDir;
    size_t m_cHeld = 0;
    WORD m_wSaveFormatIndex = 1;
};

TEST_F(SlotOpen, GeneralTemplatesTakeTheHighestFreeSlotUntilAllNineAreTaken)
{
    // Runs downwards because -1 asks for the highest free slot: the first open must give the last
    // general slot, the next one the slot below it.
    for (int i = kEngSlotLastGeneral; i >= kEngSlotFirstGeneral; --i) {
        const std::string strPath = Template("general" + std::to_string(i) + ".qmt");
        EXPECT_EQ(EngOpenDocumentSlot(strPath.c_str(), -1), i);
        EXPECT_STREQ(EngDocSlotTable()[i].szName, strPath.c_str());
    }
    // A slot freed in the middle is the one taken next.
    CloseSlot(9);
    // The other general slots are still taken, so 9 is the one possible answer here.
    const std::string strNinth = Template("again.qmt");
    EXPECT_EQ(EngOpenDocumentSlot(strNinth.c_str(), -1), 9);

    const std::string strTenth = Template("tenth.qmt");
    // Counted after the file is made, so that the comparison measures the refused open alone.
    const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());
    EXPECT_EQ(EngOpenDocumentSlot(strTenth.c_str(), -1), kEngSlotFailed);
    EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
    EXPECT_TRUE(Unheld(strTenth)) << "the tenth template was never opened";
    for (int i = kEngSlotFirstGeneral; i <= kEngSlotLastGeneral; ++i)
        EXPECT_NE(EngDocSlotTable()[i].wDataStore, 0) << i;
    // Running out of general slots must not spill over into the fixed slots or the one for
    // template commands.
    for (int i = 0; i <= kEngSlotLastFixed; ++i)
        ExpectFree(i);
    ExpectFree(kEngSlotTemplateCommands);
}

TEST_F(SlotOpen, AnOpenSlotHoldsTheFileItsAttachedAreaTheNameAndTheStore)
{
    const std::string strPath = Template("default.qmt");
    // A current file of our own, so that the check after the open can tell whether the open put
    // the former one back.
    WFILE* pOther = wtopen(kWioRead | kWioWrite);
    FilSetCurrentFile(pOther);
    // The flag has to be clear beforehand, or finding it set later would prove nothing.
    ASSERT_FALSE(EngSlotOpeningFlag());
    // What the open's callees see: no current file of the file layer, the flag already set.

    ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault), kEngSlotDefault);
    // A reference into the table, not a copy: it goes on showing the slot's state through the
    // close and the later opens.
    const DOCSLOT& s = EngDocSlotTable()[kEngSlotDefault];
    ASSERT_NE(s.pFile, nullptr);
    ASSERT_NE(s.pArea, nullptr);
    EXPECT_EQ(Packet(s.pArea, 1), "a uses 1 hidden 0 [alpha]");
    EXPECT_EQ(Packet(s.pArea, 2), "b uses 0 hidden 2 [beta]");
    // Packet 3 has neither uses nor hidden uses and was left out. The others keep their numbers:
    // "delta" is still 4 and does not move up to 3.
    EXPECT_EQ(Packet(s.pArea, 3), "missing");
    EXPECT_EQ(Packet(s.pArea, 4), "d uses 3 hidden 1 [delta]");
    // Attached: the file's prefix questions answer from the area, which left packet 3 out.
    EXPECT_EQ(getFilePrefixType(s.pFile, 1), 'a');
    EXPECT_EQ(getFilePrefixType(s.pFile, 3), 0);
    EXPECT_STREQ(s.szName, strPath.c_str());
    EXPECT_NE(s.wDataStore, 0);
    EXPECT_EQ(WdsDataStoreArea(s.wDataStore), s.pArea) << "the data store answers from the slot's area";
    EXPECT_FALSE(WdsDataStoreModified(s.wDataStore));
    // The slot stores the open mode reduced to the bits of kEngSlotModeMask, so the expected value
    // needs the same mask.
    EXPECT_EQ(s.dwOpenMode, kEngSlotOpenWrite & kEngSlotModeMask);
    EXPECT_EQ(s.cUses, 1u);
    EXPECT_EQ(g_dwAppSavedContextWord, 0u);
    EXPECT_TRUE(EngSlotOpeningFlag());
    EXPECT_EQ(FilCurrentFile(), pOther);
    EXPECT_TRUE(EngSlotOpeningFlag());
    EXPECT_TRUE(EngSeamCalls().empty()) << "an existing template gets no first-use set-up";
    EXPECT_TRUE(NoticeCodes().empty());
    EXPECT_FALSE(Unheld(strPath)) << "the slot holds its template";
    wclose(pOther);

    // Opened again once the file layer has closed it: the same slot, one more use.
    CloseSlot(kEngSlotDefault);
    EXPECT_EQ(EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault), kEngSlotDefault);
    // The count outlives the close: 1 from the first open, 2 now. The refused open further down
    // must leave it at 2.
    EXPECT_EQ(s.cUses, 2u);
    EXPECT_NE(s.wDataStore, 0);

    // An open slot is not opened over: its file and area stay its own.
    WFILE* pHeld = s.pFile;
    const std::string strOther = Template("other.qmt");
    EXPECT_EQ(EngOpenDocumentSlot(strOther.c_str(), kEngSlotDefault), kEngSlotFailed);
    EXPECT_EQ(s.pFile, pHeld);
    EXPECT_STREQ(s.szName, strPath.c_str());
    EXPECT_EQ(s.cUses, 2u);
}

TEST_F(SlotOpen, AFileThatCannotBeWrittenOpensForReadingOnly)
{
    // Each row makes its template by its own function and names the mode the slot must end up
    // with. The function runs inside the loop, so a row's arrangement is not in place while an
    // earlier row is tested.
    struct ROW {
        const char* name;
        std::function<std::string(SlotOpen&)> make;
        DWORD dwMode;
    } rows[] = {
        {"writable", [](SlotOpen& t) { return t.Template("w.qmt"); }, kEngSlotOpenWrite & kEngSlotModeMask},
        {"read-only file", [](SlotOpen& t) {
             const std::string p = t.Template("r.qmt");
             chmod(p.c_str(), 0444);
             return p;
         }, kEngSlotOpenRead & kEngSlotModeMask},
        {"held by another writer", [](SlotOpen& t) {
             const std::string p = t.Template("h.qmt");
             // The other slot takes the template for writing first, so slot 3 finds it held and
             // has to settle for reading.
             EXPECT_EQ(EngOpenDocumentSlot(p.c_str(), kEngSlotTemplateCommands), kEngSlotTemplateCommands);
             return p;
         }, kEngSlotOpenRead & kEngSlotModeMask},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strPath = row.make(*this);
        ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), 3), 3);
        EXPECT_EQ(EngDocSlotTable()[3].dwOpenMode, row.dwMode);
        EXPECT_EQ(Packet(EngDocSlotTable()[3].pArea, 1), "a uses 1 hidden 0 [alpha]");
        // Slot 3 is used again by the next row and an open slot refuses a second template. The
        // other slot was filled by the last row only, but is closed in each round.
        CloseSlot(3);
        CloseSlot(kEngSlotTemplateCommands);
    }
}

TEST_F(SlotOpen, EveryFailureLeavesTheSlotFreeTheFileUnheldAndNothingAllocated)
{
    // As many characters as the slot's name array has places, which leaves no room for the
    // terminator: the shortest name that does not fit.
    const std::string strLong(sizeof(DOCSLOT{}.szName), 'n');
    struct ROW {
        const char* name;
        std::function<std::string(SlotOpen&)> make;
        int nSlot;
        int nResult;
    } rows[] = {
        {"not a document, fixed slot", [](SlotOpen& t) { return t.PlainFile("plain0.txt"); }, 0, kEngSlotFailed},
        {"not a document, general slot", [](SlotOpen& t) { return t.PlainFile("plain.txt"); }, -1, kEngSlotFailed},
        {"missing general template", [](SlotOpen& t) { return t.Path("missing7.qmt"); }, 7, kEngSlotFailed},
        {"missing template, free general slot", [](SlotOpen& t) { return t.Path("missing.qmt"); }, -1,
         kEngSlotFailed},
        {"a folder: file layer error 11", [](SlotOpen& t) {
             const std::string p = t.Path("folder.qmt");
             PathEnsureDir(p);
             return p;
         }, 0, kEngSlotFailed},
        {"the data store does not open", [](SlotOpen& t) {
             t.m_stores.Exhaust();
             return t.Template("nostore.qmt");
         }, 1, kEngSlotNoDataStore},
        {"a damaged packet directory", [](SlotOpen& t) {
             const std::string p = t.Template("damaged.qmt");
             // The stream closes when the function returns, so the changed byte is in the file
             // before the open reads it. The file still opens as a document; its packets then fail
             // to load, hence a result of its own.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(kQmcHeaderSize + 4);   // the prefix's layout version
             f.put(char(99));
             return p;
         }, 0, kEngSlotNoPrefix},
        {"a name longer than the slot holds", [&](SlotOpen&) { return strLong; }, 2, kEngSlotFailed},
        {"no slot past the table", [](SlotOpen& t) { return t.Template("s17.qmt"); }, kEngDocSlots, kEngSlotFailed},
        {"no slot -2", [](SlotOpen& t) { return t.Template("s-2.qmt"); }, -2, kEngSlotFailed},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strPath = row.make(*this);
        // Both snapshots come after the row has made its file. For a missing path they are false
        // and "", and must be the same after the open.
        const bool bExisted = Exists(strPath);
        const std::string strBytes = FileBytes(strPath);
        WFILE* pOther = wtopen(kWioRead | kWioWrite);
        FilSetCurrentFile(pOther);
        // Counted after the row's arrangement and the other file, so stores taken by Exhaust are
        // in the baseline. They are given back only at the end of the round.
        const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());

        EXPECT_EQ(EngOpenDocumentSlot(strPath.c_str(), row.nSlot), row.nResult);

        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
        for (int i = 0; i < kEngDocSlots; ++i)
            ExpectFree(i);
        EXPECT_EQ(Exists(strPath), bExisted) << "nothing is created";
        EXPECT_EQ(FileBytes(strPath), strBytes) << "the file is left as it was";
        // A folder cannot be opened for writing whether held or not, so the test for a holder
        // would say nothing about it.
        if (bExisted && strPath.find("folder") == std::string::npos) {
            EXPECT_TRUE(Unheld(strPath)) << "the file was closed";
        }
        EXPECT_EQ(FilCurrentFile(), pOther);
        EXPECT_EQ(g_dwAppSavedContextWord, 0x55u) << "only an open slot clears the context word";
        EXPECT_TRUE(EngSeamCalls().empty());
        // The current file is cleared before it is closed, so the file layer is not left pointing
        // at a closed file.
        FilSetCurrentFile(nullptr);
        wclose(pOther);
        m_stores.Release();
    }
}

TEST_F(SlotOpen, AFixedTemplateThatCannotBeOpenedForAnotherReasonThanBeingMissingIsNotMadeAgain)
{
    // With no descriptor left both opens fail (too many open files): the template is there, so
    // making a new one in its place would empty it.
    const std::string strPath = Template("busy.qmt");
    const std::string strBytes = FileBytes(strPath);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup gives the lowest free descriptor, and the limit is one more than the highest number
    // allowed. With 0 to 6 in use it gives 7, and a limit of 7 leaves nothing for the next open.
    const int fdNext = dup(0);
    ASSERT_GE(fdNext, 0);
    close(fdNext);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(fdNext);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    const int nResult = EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault);
    // Read at once, before later calls can change it. The limit is restored ahead of the checks
    // because FileBytes needs a descriptor too.
    const int nError = commonerr;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_EQ(nResult, kEngSlotFailed);
    EXPECT_EQ(nError, kWioErrTooMany);
    EXPECT_EQ(FileBytes(strPath), strBytes);
    ExpectFree(kEngSlotDefault);
    EXPECT_TRUE(EngSeamCalls().empty()) << "no document was made or saved";
}

TEST_F(SlotOpen, AnAllocationFailureAnywhereEndsWithNothingHeldAndTheTemplateIntact)
{
    // Runs the sweep for a fixed slot and for the free-slot search, which choose their slot
    // differently.
    for (const int nSlot : {kEngSlotDefault, -1}) {
        SCOPED_TRACE(nSlot);
        const std::string strPath = Template("alloc" + std::to_string(nSlot) + ".qmt");
        const std::string strBytes = FileBytes(strPath);
        const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());
        int cNoPrefix = 0;
        int cNoStore = 0;
        unsigned nth = 1;
        // Round n lets the nth allocation of the open fail, so the failure moves one step further
        // in each round. The bound of 300 just keeps a sweep that never succeeds from running on.
        for (; nth < 300; ++nth) {
            SCOPED_TRACE(nth);
            PlatHeapFailAt(GetProcessHeap(), nth);
            const int nResult = EngOpenDocumentSlot(strPath.c_str(), nSlot);
            // Reset before anything else, so that allocations made by the checks do not fail in
            // place of the open's.
            PlatHeapFailReset();
            if (nResult >= 0) {
                const DOCSLOT& s = EngDocSlotTable()[nResult];
                EXPECT_EQ(Packet(s.pArea, 4), "d uses 3 hidden 1 [delta]");
                EXPECT_EQ(s.cUses, 1u);
                // A writable slot means that no allocation failed: the nth was never reached and
                // the sweep is done. A slot open for reading got there by the second open, after
                // the failure hit the first.
                const bool bWholeOpen = s.dwOpenMode == (kEngSlotOpenWrite & kEngSlotModeMask);
                CloseSlot(nResult);
                // The close keeps count and mode. Without this reset the next success would count
                // 2 uses and ExpectFree would fail.
                EngDocSlotTable()[nResult].cUses = 0;
                EngDocSlotTable()[nResult].dwOpenMode = kEngSlotNeverOpened;
                // A failed first open falls back to reading only; the sweep goes on past it.
                if (bWholeOpen)
                    break;
                continue;
            }
            // The data store's own record is the last allocation of an open.
            EXPECT_TRUE(nResult == kEngSlotFailed || nResult == kEngSlotNoPrefix || nResult == kEngSlotNoDataStore)
                << nResult;
            if (nResult == kEngSlotNoDataStore)
                ++cNoStore;
            if (nResult == kEngSlotNoPrefix) {
                ++cNoPrefix;
                // Exactly one notice per round, which holds only because the notice list is
                // emptied between failing rounds.
                EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
            }
            for (int i = 0; i < kEngDocSlots; ++i)
                ExpectFree(i);
            EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
            EXPECT_EQ(FileBytes(strPath), strBytes);
            EXPECT_TRUE(Unheld(strPath));
            EngStateShutdown();   // empties the notice list for the next round
        }
        // The loop leaves nth at 300 only when it ran out without reaching the break.
        EXPECT_LT(nth, 300u) << "the open never succeeded";
        EXPECT_GT(cNoPrefix, 2) << "the area and its packets allocate";
        EXPECT_GE(cNoStore, 1) << "the data store allocates its record";
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
    }
}

TEST_F(SlotOpen, AMissingFixedTemplateIsMadeFromANewEmptyDocumentAndSetUpOnFirstUse)
{
    struct ROW {
        const char* name;
        int nSlot;
        WORD wSaveFormatIndex;     // 1: the native save format
        bool bPrevious;            // a document is current before the open
        BYTE bMinor;               // of the new file's header
        std::string seeding;       // the resource types the seeding copied from the program's store
        int nDescription;          // the text of its description packet; 0: none
    } rows[] = {
        {"default template", 0, 0, true, 2, "32772 32773 32774", 4510},
        {"additional template, nothing current", 1, 0, false, 2, "", 0},
        // The XML template takes menu 14, which the program's store does not hold.
        {"XML template", 2, 0, true, 2, "", 5285},
        // Slot 3 takes keyboards 257 and 261 only, which the program's store does not hold.
        {"slot 3", 3, 0, true, 2, "32772 32773", 4512},
        {"slot 4 under the native save format", 4, 1, true, 1, "", 4511},
    };
    // Without the texts, an expected description and the one found could both be empty, and the
    // comparison below would pass for nothing.
    ASSERT_FALSE(ResourceText(kEngSlotFirstUseText[0]).empty()) << "the resource texts are there";
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appFileSettings.wSaveFormatIndex = row.wSaveFormatIndex;
        // Released again at the end of the round, so that a row without a previous document really
        // starts with none current.
        DOCSTATE* hPrevious = row.bPrevious ? Create() : nullptr;
        ASSERT_EQ(g_eng.hDocCurrent, hPrevious);
        ClearNotices();
        EngSeamCallsClear();
        // Taken after the previous document exists, which makes that document part of the baseline
        // and leaves the template's document as the thing measured.
        const HEAPCOUNTS before = HeapCounts();
        const int cNumbers = DocNumbersInUse();
        const std::string strPath = Path("fixed" + std::to_string(row.nSlot) + ".qmt");

        // Cleared first, so that a bit found afterwards must come from the open.
        g_eng.redraw.flags = 0;
        ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), row.nSlot), row.nSlot);

        EXPECT_EQ(g_eng.redraw.flags, 0) << "making the template asks the screen for no redraw";
        EXPECT_EQ(SeededTypes(EngDocSlotTable()[row.nSlot].wDataStore), row.seeding);
        EXPECT_EQ(g_eng.hDocCurrent, hPrevious) << "the document current before is current again";
        EXPECT_EQ(DocNumbersInUse(), cNumbers) << "the new document was released";
        EXPECT_TRUE(NoticeCodes().empty());
        const DOCSLOT& s = EngDocSlotTable()[row.nSlot];
        EXPECT_NE(s.wDataStore, 0);
        // A described template is marked changed, so that its description reaches its file.
        EXPECT_EQ(s.dwOpenMode, row.nDescription != 0 ? kEngSlotNeverOpened : (kEngSlotOpenWrite & kEngSlotModeMask));
        EXPECT_EQ(WdsDataStoreModified(s.wDataStore), row.nDescription != 0);
        EXPECT_EQ(Description(s.pArea), row.nDescription != 0 ? ResourceText(row.nDescription) : "");
        EXPECT_EQ(s.cUses, 1u);
        EXPECT_STREQ(s.szName, strPath.c_str());
        // An open slot still has its area and store in memory, so it is closed before the heap is
        // compared.
        CloseSlot(row.nSlot);
        EXPECT_EQ(HeapCounts(), before) << "nothing of the new document is left";

        const std::string bytes = FileBytes(strPath);
        ASSERT_GE(bytes.size(), size_t(kQmcHeaderSize));
        EXPECT_EQ(bytes.substr(0, 4), std::string("\xFFQMC"));
        EXPECT_EQ(BYTE(bytes[kQmcOffProduct]), 1);
        EXPECT_EQ(BYTE(bytes[kQmcOffKind]), 10);
        EXPECT_EQ(BYTE(bytes[kQmcOffMajor]), 2);
        EXPECT_EQ(BYTE(bytes[kQmcOffMinor]), row.bMinor);
        // The size is stored lowest byte first: 10 02 00 00 in hex reads as 0x210, or 528. The top
        // byte is widened to DWORD before its shift, because 0x80 or more shifted by 24 does not
        // fit an int.
        const DWORD dwRecorded = BYTE(bytes[kQmcOffSize]) | BYTE(bytes[kQmcOffSize + 1]) << 8 |
                                 BYTE(bytes[kQmcOffSize + 2]) << 16 | DWORD(BYTE(bytes[kQmcOffSize + 3])) << 24;
        EXPECT_EQ(dwRecorded, bytes.size()) << "the header records the saved file's size";
        // The document writer saved the new document: its settings packet is in the prefix.
        WFILE* pSaved = WioFileOpen(strPath.c_str(), kWioRead);
        ASSERT_NE(pSaved, nullptr);
        PFXAREA* pSavedArea = newPrefixArea();
        EXPECT_EQ(loadFilePrefixes(pSavedArea, pSaved), 0);
        EXPECT_NE(getPrefix(pSavedArea, kEdtPktSettings, 1), 0u);
        freePrefixArea(pSavedArea);
        wclose(pSaved);

        // The template is there now: opened again, it is not made or set up a second time.
        ASSERT_EQ(EngOpenDocumentSlot(strPath.c_str(), row.nSlot), row.nSlot);
        EXPECT_EQ(FileBytes(strPath), bytes);
        CloseSlot(row.nSlot);
        if (hPrevious != nullptr) {
            EngReleaseDocument(hPrevious);
            // TearDown releases what the fixture still lists, so a document released here must
            // leave the list or it would be released twice.
            Forget(hPrevious);
        }
    }
}

TEST_F(SlotOpen, ANewTemplateThatCannotBeSavedIsRemovedAndTheSlotStaysFree)
{
    // The rows fail at different stages: while saving, when opening the store after the save, and
    // before a file can exist at all. The limit in the first row lets the header and 16 more bytes
    // through.
    struct ROW {
        const char* name;
        std::function<void()> arrange;
        const char* leaf;
        int nResult;
    } rows[] = {
        {"the save fails", [] { LimitFileSize(kQmcHeaderSize + 16); }, "nosave.qmt", kEngSlotNotSaved},
        {"the data store does not open", [this] { m_stores.Exhaust(); }, "nostore.qmt", kEngSlotNoDataStore},
        {"its folder is missing", [] {}, "nofolder/t.qmt", kEngSlotFailed},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* hPrevious = Create();
        ClearNotices();
        EngSeamCallsClear();
        const HEAPCOUNTS before = HeapCounts();
        const std::string strPath = Path(row.leaf);
        // Runs after the baseline was taken, so whatever it uses up must be undone before the heap
        // is compared.
        row.arrange();

        EXPECT_EQ(EngOpenDocumentSlot(strPath.c_str(), kEngSlotDefault), row.nResult);
        // Lifted for the other rows as well, where it changes nothing, and before the checks, so
        // that a failing check cannot leave the limit on.
        LimitFileSize(RLIM_INFINITY);
        m_stores.Release();

        EXPECT_FALSE(Exists(strPath)) << "no template is left behind";
        EXPECT_EQ(g_eng.hDocCurrent, hPrevious);
        EXPECT_EQ(HeapCounts(), before);
        for (int i = 0; i < kEngDocSlots; ++i)
            ExpectFree(i);
        EngReleaseDocument(hPrevious);
        Forget(hPrevious);
    }
}

TEST_F(SlotOpen, AnAllocationFailureWhileATemplateIsMadeLeavesNothingBehind)
{
    DOCSTATE* hPrevious = Create();
    ASSERT_NE(hPrevious, nullptr);
    ClearNotices();
    const HEAPCOUNTS before = HeapCounts();
    const std::string strPath = Path("made.qmt");
    // A failure that an open survives (the first of the two opens, say) is followed by more
    // failing rounds; the sweep ends once a long run of rounds succeeds, past every allocation.
    constexpr int kSucceededRun = 64;
    int cFailures = 0;
    int cSucceededInRow = 0;
    unsigned nth = 1;
    // Ends after 64 successes in a row, or at 2000 rounds if that run never comes; the check after
    // the loop tells the two apart.
    for (; nth < 2000 && cSucceededInRow < kSucceededRun; ++nth) {
        SCOPED_TRACE(nth);
        EngSeamCallsClear();
        PlatHeapFailAt(nullptr, nth);
        const int nResult = EngOpenDocumentSlot(strPath.c_str(), kEngSlotXmlTemplate);
        PlatHeapFailReset();
        if (nResult == kEngSlotXmlTemplate) {
            ++cSucceededInRow;
            CloseSlot(kEngSlotXmlTemplate);
            EngDocSlotTable()[kEngSlotXmlTemplate].cUses = 0;
            EngDocSlotTable()[kEngSlotXmlTemplate].dwOpenMode = kEngSlotNeverOpened;
            // With the file left in place the next round would open it instead of making it. The
            // result 0 also shows that the open did make a file.
            EXPECT_EQ(std::remove(strPath.c_str()), 0);
        } else {
            // A success between two failures does not count towards the run: after 10 successes
            // and a failure the count starts again from 0.
            cSucceededInRow = 0;
            ++cFailures;
        }
        EXPECT_TRUE(nResult == kEngSlotXmlTemplate || nResult == kEngSlotFailed || nResult == kEngSlotNotSaved ||
                    nResult == kEngSlotNoPrefix || nResult == kEngSlotNoDataStore) << nResult;
        // Holds on both paths: the test removed the file after a success, and the open must have
        // removed it after a failure.
        EXPECT_FALSE(Exists(strPath)) << nResult;
        EXPECT_EQ(g_eng.hDocCurrent, hPrevious);
        ExpectFree(kEngSlotXmlTemplate);
        ClearNotices();
        EXPECT_EQ(HeapCounts(), before);
        // One bad round is enough; state left wrong by it would make the following rounds fail as
        // well.
        if (HasFailure())
            break;
    }
    EXPECT_EQ(cSucceededInRow, kSucceededRun) << "the open never succeeded for good";
    EXPECT_GT(cFailures, 20) << "the document's creation allocates";
}

}  // namespace
