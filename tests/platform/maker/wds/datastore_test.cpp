// datastore_test.cpp: the data store: resources by type and name kept as packets of the area,
// their names and extended data, the opens over an area, a file and a file by name, and the
// write-back of a store that owns a file.
#include "platform/maker/wds/wdstest.h"

#include "platform/maker/wds/datastore.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/path.h"
#include "platform/win/heap.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The hand-made packets in ADamagedResourcePacketNamesNothing open with the bytes 04 80, which is
// this value stored low byte first.
constexpr WORD kToolbar = 0x8004;
constexpr WORD kMenu = 0x8005;
constexpr WORD kMacro = 0x8009;

// The buffer has one element more than the text, so the terminator fits. Callers pass
// W(...).data() straight into a call: the temporary vector lives until that full expression ends,
// so the pointer must not be kept.
std::vector<WCHAR16> W(const char* psz)
{
    std::vector<WCHAR16> aw(std::char_traits<char>::length(psz) + 1, 0);
    Q6azTowz(aw.data(), psz);
    return aw;
}

// Joins the returned length and the text, so one comparison checks both: "Edit menu" with room for
// 4 gives "4:Edit", and a failed lookup gives "0:".
std::string NameOf(DWORD dwItem, int cchMax = 64)
{
    // The filler is not zero, so the terminator has to come from WdsGetName itself, also when it
    // finds no name. The extra element is the terminator's room beyond cchMax.
    std::vector<WCHAR16> aw(size_t(cchMax) + 1, 0xFFFF);
    const int n = WdsGetName(dwItem, aw.data(), cchMax);
    char sz[256] = {};
    Q6wzToaz(sz, aw.data());
    return std::to_string(n) + ":" + sz;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::string& strPath)
{
    std::ifstream f(strPath, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A store over an area and a temporary file, closed and freed with the object.
struct AREASTORE {
    // Members are initialized in the order they are declared, and wStore is opened from the other
    // two, so it has to stay last.
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    PFXAREA* pArea = newPrefixArea();
    WORD wStore = WdsDataStoreOpenPFA(pArea, pFile, kWdsModeRead);
    // The store goes first, while the area and file it was opened over still exist. Closing it
    // leaves both to their owner, so they are released here.
    ~AREASTORE()
    {
        (void)WdsDataStoreClose(wStore);
        freePrefixArea(pArea);
        wclose(pFile);
    }
    // The name goes in with length -1 and ends at its terminator; the data goes in with its own
    // size, so it may hold zero bytes.
    WORD Add(WORD wType, const char* pszName, const std::string& data = {})
    {
        return WdsAdd(wStore, wType, W(pszName).data(), -1, data.data(), LONG(data.size()));
    }
    WORD Id(WORD wType, const char* pszName) { return WdsGetID(wStore, wType, W(pszName).data(), -1); }
};

// A document file at strPath holding the area's prefix and then the text.
void WriteDocument(const std::string& strPath, PFXAREA* pArea, const std::string& strText)
{
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead | kWioWrite | kWioCreate);
    // A failed ASSERT returns from this helper only; the calling test goes on and would then meet
    // an incomplete file.
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(addQMCHeader(pFile, 1, 10, 2, 1), 0);
    ASSERT_EQ(savePrefix(pArea, pFile), 0);
    ASSERT_EQ(wwrite(pFile, strText.data(), DWORD(strText.size())), LONG(strText.size()));
    // This has to come last: the header takes the final file size, which is known only after the
    // prefix and text are written.
    ASSERT_EQ(updateFileHeader(pFile, wfsize(pFile)), 0);
    wclose(pFile);
}

// Each test is measured against the open stores and heap blocks counted before it, so a test must
// close and free whatever it opens.
class DataStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cOpen = WdsOpenStoreCount();
        m_cBlocks = PlatHeapBlockCount(GetProcessHeap());
        // The test's own name goes into the folder name, so tests do not share files.
        // AWritingStoreWritesItsResourcesBackAndKeepsTheText lists its folder and relies on this.
        m_strDir = PathJoin(TestHome(), std::string("wds-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(PathEnsureDir(m_strDir));
    }
    void TearDown() override
    {
        // A test may end with a refused allocation still armed, as
        // OpensThatCannotBeMadeAnswerZeroAndKeepNothing does, so it is disarmed before the next
        // test.
        PlatHeapFailReset();
        EXPECT_EQ(WdsOpenStoreCount(), m_cOpen) << "a store was left open";
        // The locals of the test body are destroyed before TearDown runs, so blocks held by
        // AREASTORE or AREAGUARD are already back.
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), m_cBlocks) << "the test leaked blocks";
    }
    std::string m_strDir;
    int m_cOpen = 0;
    size_t m_cBlocks = 0;
};

TEST_F(DataStore, ResourcesAreFoundByTypeAndExactName)
{
    AREASTORE s;
    ASSERT_NE(s.wStore, 0);
    const WORD wBar = s.Add(kToolbar, "Main", "bar");
    const WORD wMenu = s.Add(kMenu, "Main", "menu data");
    const WORD wMacro = s.Add(kMacro, "<dfiller>");
    ASSERT_NE(wBar, kWdsNoId);
    ASSERT_NE(wMenu, kWdsNoId);
    ASSERT_NE(wMacro, kWdsNoId);
    EXPECT_TRUE(WdsDataStoreModified(s.wStore)) << "an added resource changes the store";
    // The id from WdsAdd is also the packet's id in the area, so the area can be asked about it
    // directly.
    EXPECT_EQ(getPrefixType(s.pArea, wMenu), kWdsResourcePacketType) << "a resource is a packet of the area";

    struct ROW {
        const char* name;
        WORD wType;
        const char* pszName;
        WORD wExpected;
    } rows[] = {
        {"a toolbar", kToolbar, "Main", wBar},
        {"the same name under another type", kMenu, "Main", wMenu},
        {"a macro", kMacro, "<dfiller>", wMacro},
        {"letter case counts", kToolbar, "main", kWdsNoId},
        {"a longer name", kToolbar, "Main2", kWdsNoId},
        {"a shorter name", kToolbar, "Mai", kWdsNoId},
        {"a type without resources", 0x8006, "Main", kWdsNoId},
        {"an empty name", kToolbar, "", kWdsNoId},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.Id(r.wType, r.pszName), r.wExpected);
    }
    // The byte length limits the name looked up.
    EXPECT_EQ(WdsGetID(s.wStore, kToolbar, W("Mainly").data(), 8), wBar);
    EXPECT_EQ(WdsGetID(0, kToolbar, W("Main").data(), -1), kWdsNoId) << "no store";
    // A type holds a name once.
    EXPECT_EQ(s.Add(kToolbar, "Main"), kWdsNoId);
    EXPECT_EQ(WdsGetType(s.wStore, wMenu), kMenu);
    // Type 0 matches whatever type comes first and id 0 starts the walk, so the toolbar, added
    // first, is found.
    EXPECT_EQ(WdsNextResource(s.wStore, 0, 0), wBar);
    EXPECT_EQ(WdsNextResource(s.wStore, kMacro, 0), wMacro);
    // The walk goes on behind the given id. wMacro is the only macro, so nothing follows it.
    EXPECT_EQ(WdsNextResource(s.wStore, kMacro, wMacro), kWdsNoId);
}

TEST_F(DataStore, NamesAndExtendedDataComeBackWhole)
{
    AREASTORE s;
    // The data starts with a zero byte. The explicit length 5 keeps it; a length taken from the
    // terminator would be 0.
    const WORD wMenu = s.Add(kMenu, "Edit menu", std::string("\0\1\2\3\4", 5));
    const WORD wEmpty = s.Add(kMacro, "Nothing");
    EXPECT_EQ(NameOf(WdsItem(s.wStore, wMenu)), "9:Edit menu");
    EXPECT_EQ(NameOf(WdsItem(s.wStore, wMenu), 4), "4:Edit") << "cut to the room, terminated";
    EXPECT_EQ(NameOf(WdsItem(s.wStore, 999)), "0:") << "no such resource";
    EXPECT_EQ(NameOf(WdsItem(0, wMenu)), "0:") << "no such store";
    EXPECT_EQ(WdsExtDataLength(s.wStore, wMenu), 5);
    // A length of 0 means a resource without extended data, while -1 means no such resource, so
    // callers have to tell them apart.
    EXPECT_EQ(WdsExtDataLength(s.wStore, wEmpty), 0);
    EXPECT_EQ(WdsExtDataLength(s.wStore, 999), -1);
    char ab[8] = {};
    EXPECT_EQ(WdsExtDataGet(s.wStore, wMenu, ab, sizeof ab), 5);
    EXPECT_EQ(std::string(ab, 5), std::string("\0\1\2\3\4", 5));
    char abShort[3] = {};
    // The answer is the number of bytes copied, not the number there are: 3 of the 5.
    EXPECT_EQ(WdsExtDataGet(s.wStore, wMenu, abShort, sizeof abShort), 3);
    EXPECT_EQ(std::string(abShort, 3), std::string("\0\1\2", 3));
    EXPECT_EQ(WdsExtDataGet(s.wStore, 999, ab, sizeof ab), -1);
}

// A resource packet whose name or data would run past its end is no resource.
TEST_F(DataStore, ADamagedResourcePacketNamesNothing)
{
    AREASTORE s;
    // Read from the bytes, a resource is a type word, a name length in characters, the name in
    // two-byte characters, a four-byte data length and the data. The second row claims 9
    // characters with 4 bytes left; the third has a whole name, then claims 9 data bytes where
    // "xy" gives 2.
    struct ROW {
        const char* name;
        // The literals are split before "A" because a hex escape would take that letter in as
        // another digit. The explicit lengths keep the embedded zeros.
        std::string bytes;
    } rows[] = {
        {"shorter than its head", std::string("\x04\x80\x01", 3)},
        {"a name past the end", std::string("\x04\x80\x09\x00" "A\0B\0", 8)},
        {"extended data past the end", std::string("\x04\x80\x01\x00" "A\0" "\x09\x00\x00\x00" "xy", 12)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The packet goes straight into the area, past WdsAdd, so the store meets bytes it did not
        // make itself.
        const DWORD id = AddPacket(s.pArea, kWdsResourcePacketType, 0, r.bytes);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(s.Id(kToolbar, "A"), kWdsNoId);
        EXPECT_EQ(WdsExtDataLength(s.wStore, WORD(id)), -1);
        EXPECT_EQ(NameOf(WdsItem(s.wStore, WORD(id))), "0:");
        // Removing the packet leaves the next row to be judged alone.
        EXPECT_EQ(deleteSinglePrefix(s.pArea, id), 0);
    }
}

TEST_F(DataStore, AStoreByNameReadsTheFilesResourcesAndClosesWhatItOpened)
{
    const std::string strPath = PathJoin(m_strDir, "t.qmt");
    {
        AREAGUARD area;
        WFILE* pScratch = wtopen(kWioRead | kWioWrite);
        const WORD w = WdsDataStoreOpenPFA(area.p, pScratch, kWdsModeRead);
        ASSERT_NE(WdsAdd(w, kToolbar, W("Bar").data(), -1, "12", 2), kWdsNoId);
        // The close must leave the area alive: WriteDocument saves the same area two statements
        // later.
        ASSERT_EQ(WdsDataStoreClose(w), 0);
        wclose(pScratch);
        WriteDocument(strPath, area.p, "the text");
    }
    const std::string strPlain = PathJoin(m_strDir, "plain.txt");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the rows open it.
    std::ofstream(strPlain) << "not a document";

    struct ROW {
        const char* name;
        std::string path;
        bool bOpens;
    } rows[] = {
        {"a template", strPath, true},
        {"a file of another kind", strPlain, false},
        {"a missing file", PathJoin(m_strDir, "missing.qmt"), false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD w = WdsDataStoreOpen(r.path.c_str(), kWdsModeRead);
        EXPECT_EQ(w != 0, r.bOpens);
        if (w == 0)
            continue;
        const WORD wId = WdsGetID(w, kToolbar, W("Bar").data(), -1);
        ASSERT_NE(wId, kWdsNoId);
        EXPECT_EQ(WdsExtDataLength(w, wId), 2);
        // Reading the resources in from the file does not count as a change.
        EXPECT_FALSE(WdsDataStoreModified(w));
        // The test holds neither the area nor the file this open made, so closing the store has to
        // release them.
        EXPECT_EQ(WdsDataStoreClose(w), 0);
        EXPECT_EQ(NameOf(WdsItem(w, wId)), "0:") << "a closed store's items name nothing";
    }
}

// A store that owns a file opened for writing writes its area back beside the old file and
// renames it over; the text after the prefix comes along, and a reading store writes nothing.
TEST_F(DataStore, AWritingStoreWritesItsResourcesBackAndKeepsTheText)
{
    const std::string strPath = PathJoin(m_strDir, "w.qmt");
    {
        AREAGUARD area;
        WriteDocument(strPath, area.p, "body text");
    }
    const std::string strBefore = Bytes(strPath);
    const WORD wRead = WdsDataStoreOpen(strPath.c_str(), kWdsModeRead);
    ASSERT_NE(wRead, 0);
    // A reading store does accept the resource in memory; it is dropped at the close.
    ASSERT_NE(WdsAdd(wRead, kMenu, W("Lost").data(), -1, nullptr, 0), kWdsNoId);
    EXPECT_EQ(WdsDataStoreClose(wRead), 0);
    EXPECT_EQ(Bytes(strPath), strBefore) << "a reading store writes nothing";

    const WORD wWrite = WdsDataStoreOpen(strPath.c_str(), kWdsModeRead | kWdsModeWrite);
    ASSERT_NE(wWrite, 0);
    ASSERT_NE(WdsAdd(wWrite, kMenu, W("Kept").data(), -1, "abc", 3), kWdsNoId);
    // The flush writes while the store stays open, and the close that follows must not spoil the
    // result.
    EXPECT_EQ(WdsDataStoreFlush(wWrite), 0);
    EXPECT_FALSE(WdsDataStoreModified(wWrite)) << "written";
    EXPECT_EQ(WdsDataStoreClose(wWrite), 0);

    const std::string strAfter = Bytes(strPath);
    // "body text" is 9 bytes. It is looked for from the end because the added resource makes the
    // prefix longer and moves the text.
    EXPECT_EQ(strAfter.substr(strAfter.size() - 9), "body text");
    // A fresh open reads from the disk, so it shows what was really written and not what the
    // earlier store held in memory.
    const WORD wAgain = WdsDataStoreOpen(strPath.c_str(), kWdsModeRead);
    ASSERT_NE(wAgain, 0);
    const WORD wKept = WdsGetID(wAgain, kMenu, W("Kept").data(), -1);
    ASSERT_NE(wKept, kWdsNoId);
    EXPECT_EQ(WdsExtDataLength(wAgain, wKept), 3);
    EXPECT_EQ(WdsGetID(wAgain, kMenu, W("Lost").data(), -1), kWdsNoId);
    EXPECT_EQ(WdsDataStoreClose(wAgain), 0);
    // Nothing is left beside the template.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_strDir))
        names.push_back(e.path().filename().string());
    // The order of a directory walk is unspecified, but with a single expected name the comparison
    // does not depend on it.
    EXPECT_EQ(names, std::vector<std::string>{"w.qmt"});
}

TEST_F(DataStore, OpensThatCannotBeMadeAnswerZeroAndKeepNothing)
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    AREAGUARD area;
    // A refused open must leave the caller's file open: pFile is passed again further down and
    // closed by the test itself.
    EXPECT_EQ(WdsDataStoreOpenPFA(nullptr, pFile, kWdsModeRead), 0) << "no area";
    EXPECT_EQ(WdsDataStoreOpenOFA(nullptr, kWdsModeRead), 0) << "no file";
    EXPECT_EQ(WdsDataStoreOpen(nullptr, kWdsModeRead), 0) << "no name";
    // Refuses the next block asked of this heap, counted from here.
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_EQ(WdsDataStoreOpenPFA(area.p, pFile, kWdsModeRead), 0) << "no memory for the store";
    // 0 is the answer of a failed open, so it must never pass for a store; close and flush report
    // -1.
    EXPECT_EQ(WdsDataStoreClose(0), -1);
    EXPECT_EQ(WdsDataStoreFlush(0), -1);
    wclose(pFile);
}

}  // namespace
