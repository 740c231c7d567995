// dataroutines_test.cpp: the stream read across chunk ends, the font and style packet table, and
// the digit and address helpers.
#include "commands/dataroutines.h"

#include "engine/enginetest.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the stream read, the font and style packet table, the digit and address helpers, and the
// import of packets from a file. The base fixture gives a test an empty packet area; tests of code
// that takes no area put it into g_eng.pfx.pArea first. The import fixture adds a second area as
// the source: a test fills it with packets under chosen ids, saves it to a file, then imports from
// that file into the first area and follows the ids through the map. Setup runs from base to
// derived and teardown the other way round, because the readers are bound to the first area.
class DataRoutines : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_pArea = newPrefixArea();
    }
    void TearDown() override
    {
        // Some tests point g_eng at this area, so the global is cleared before the area is freed
        // and does not dangle into the next test.
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        EngineTest::TearDown();
    }
    // A text packet of one piece holding the text; its id.
    WORD TextPacket(const std::vector<BYTE>& text)
    {
        // These six bytes and the four of the length put ten bytes in front of the text. The
        // length is stored low byte first: 20000 is 0x4E20 and becomes 20 4E 00 00.
        std::vector<BYTE> v = {1, 0, 10, 0, 0, 0};
        const DWORD cb = DWORD(text.size());
        v.insert(v.end(), {BYTE(cb), BYTE(cb >> 8), BYTE(cb >> 16), BYTE(cb >> 24)});
        v.insert(v.end(), text.begin(), text.end());
        const DWORD dwId = newPrefix(m_pArea, 'T', kPfxFlagText, LONG(v.size()));
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function returning WORD.
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        return WORD(dwId);
    }
    PFXAREA* m_pArea = nullptr;
};

std::vector<BYTE> Pattern(size_t n)
{
    std::vector<BYTE> v(n);
    // A period of 251 does not divide the window size, so a wrong window shows in the bytes:
    // offset 8192 holds 8192 - 32 * 251 = 160, while offset 0 holds 0.
    for (size_t i = 0; i < n; ++i)
        v[i] = BYTE(i % 251);
    return v;
}

TEST_F(DataRoutines, TheStreamReadCrossesChunkEndsAndStopsAtTheEnd)
{
    // A packet's text is read in windows of 8,192 bytes: a read from 8,000 crosses one.
    const std::vector<BYTE> text = Pattern(20000);
    const WORD wId = TextPacket(text);
    // From 8000, 400 bytes end at 8400, past the window end at 8192; 9000 bytes end at 17000, past
    // 16384 as well. From 19990 there are 10 bytes left of the 20000.
    struct ROW {
        const char* name;
        DWORD dwFrom, cb, cbGot;
    } rows[] = {
        {"inside one chunk", 100, 50, 50},
        {"across one chunk end", 8000, 400, 400},
        {"across two chunk ends", 8000, 9000, 9000},
        {"past the end of the text", 19990, 100, 10},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh reader for the row keeps the position and window of the row before out of it.
        CODEREADER r{};
        ASSERT_EQ(EngReaderOpenPacket(&r, LONG(row.dwFrom), wId, m_pArea), LONG(row.dwFrom));
        // The buffer has room for the full request even where fewer bytes come back; it is cut to
        // the expected count before the comparison.
        std::vector<BYTE> got(row.cb, 0xEE);
        EXPECT_EQ(EdtReadStream(&r, row.cb, got.data()), row.cbGot);
        got.resize(row.cbGot);
        EXPECT_EQ(got, std::vector<BYTE>(text.begin() + row.dwFrom, text.begin() + row.dwFrom + row.cbGot));
        EXPECT_EQ(EngReaderOffset(&r), row.dwFrom + row.cbGot) << "the reader stands behind what it gave";
    }
}

TEST_F(DataRoutines, TheFontAndStyleTableListsItsTypesInOrderEachToItself)
{
    g_eng.pfx.pArea = m_pArea;
    // Packets by id: the types in the order they are made, with a packet of another type between.
    const std::vector<BYTE> types = {'C', 'A', 'x', '0', 'A', '1', 'i', 'D', 'B'};
    // A new area numbers from 1, so the ids are C=1, A=2, x=3, 0=4, A=5, 1=6, i=7, D=8 and B=9.
    for (BYTE b : types)
        ASSERT_NE(newPrefix(m_pArea, b, b == 'A' ? 0x08 : 0, 4), 0u);
    // The second A gets flags that differ from the first one's 0x08, so the table must carry the
    // flags of the single packet and not of its type.
    ASSERT_EQ(setPrefixFlags(m_pArea, 5, 0x09), 0);
    PFXIDMAP* pMap = EdtFontStylePacketTable();
    ASSERT_NE(pMap, nullptr);
    std::vector<std::pair<WORD, WORD>> got;
    for (WORD i = 0; i < pMap->wUsed; ++i) {
        const PFXIDMAPENTRY& e = PfxIdMapEntries(pMap)[i];
        EXPECT_EQ(e.wFrom, e.wTo) << "each packet maps to itself";
        got.emplace_back(e.wFrom, e.wFlags);
    }
    // Sorted by type first and by id within a type: the two A packets are 2 and 5, then B is 9
    // although it was made last. Packet 3, of type x, has no entry.
    const std::vector<std::pair<WORD, WORD>> want = {{2, 0x08}, {5, 0x09}, {9, 0}, {1, 0}, {7, 0},
                                                     {8, 0},    {4, 0},    {6, 0}};
    EXPECT_EQ(got, want) << "A, B, C, i, D, 0, 1";
    PfxIdMapFree(&pMap);
}

TEST_F(DataRoutines, TheFontAndStyleTableGrowsPastItsFirstRoom)
{
    g_eng.pfx.pArea = m_pArea;
    // Ids run from 1 to 40, so the last entry, index 39, must hold id 40 once the table has grown.
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(newPrefix(m_pArea, '0', 0, 4), 0u);
    PFXIDMAP* pMap = EdtFontStylePacketTable();
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(pMap->wUsed, 40);
    EXPECT_EQ(PfxIdMapEntries(pMap)[39].wFrom, 40);
    PfxIdMapFree(&pMap);
}

TEST(AddressHelpers, DigitsTwoSpacesAndSlashes)
{
    // TRUE means that no digit was found; the value is then 0 and the pointer stays. A number
    // beyond 16 bits wraps, 70000 - 65536 = 4464, yet its five digits are still passed over.
    struct DIGITROW {
        const char16_t* pwz;
        BOOL fNone;
        WORD wValue;
        size_t cchMoved;
    } digits[] = {
        {u"123abc", FALSE, 123, 3}, {u"abc", TRUE, 0, 0}, {u"", TRUE, 0, 0}, {u"0007", FALSE, 7, 4},
        {u"70000", FALSE, WORD(70000), 5},
    };
    for (const DIGITROW& row : digits) {
        SCOPED_TRACE(std::u16string(row.pwz).size());
        LPCWSTR16 p = reinterpret_cast<LPCWSTR16>(row.pwz);
        // The preset differs from 0, so the rows without digits show that the helper writes the 0
        // itself.
        WORD w = 0xEEEE;
        EXPECT_EQ(EdtParseDigits(&p, &w), row.fNone);
        EXPECT_EQ(w, row.wValue);
        EXPECT_EQ(size_t(p - reinterpret_cast<LPCWSTR16>(row.pwz)), row.cchMoved);
    }
    // Spaces count from the second character on and need not be apart: "a  b" has two, while " a
    // b" keeps just the one at index 2.
    struct SPACEROW {
        const char16_t* pwz;
        BOOL fTwo;
    } spaces[] = {
        {u"www.a b c", TRUE}, {u"www.a b", FALSE}, {u" a b", FALSE} /* the first character does not count */,
        {u"a  b", TRUE}, {u"", FALSE},
    };
    for (const SPACEROW& row : spaces)
        EXPECT_EQ(EdtAddressHasTwoSpaces(reinterpret_cast<LPCWSTR16>(row.pwz)), row.fTwo)
            << std::u16string(row.pwz).size();
    // The helper changes the text in place, hence a writable string. Its result tells whether it
    // changed something, so the second call on the same text gives FALSE.
    std::u16string str = u"c:\\dir\\file.htm";
    EXPECT_TRUE(EdtSlashAddress(reinterpret_cast<LPWSTR16>(str.data())));
    EXPECT_EQ(str, u"c:/dir/file.htm");
    EXPECT_FALSE(EdtSlashAddress(reinterpret_cast<LPWSTR16>(str.data()))) << "nothing left to change";
}

} // namespace

namespace {

// Keeps the two sides of an import apart: m_pSource stands for the file's packets and m_pArea for
// the document's.
class ImportPackets : public DataRoutines {
protected:
    void SetUp() override
    {
        DataRoutines::SetUp();
        m_pSource = newPrefixArea();
        // The base setup has to come first, since it makes the area that the global and the cache
        // readers are given here.
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        PfxIdMapFree(&m_pMap);
        // The readers are unbound while m_pArea still exists; the base teardown frees it last.
        PfxBindCacheReaders(nullptr);
        if (m_pFile != nullptr)
            wclose(m_pFile);
        freePrefixArea(m_pSource);
        // An import sets a redraw flag in the global state, which would otherwise reach the next
        // test.
        g_eng.redraw.flags = 0;
        DataRoutines::TearDown();
    }
    // The id is forced so that reference bytes in other packets can name it by number. A failed
    // ASSERT here leaves this helper alone; the test itself runs on.
    static void Put(PFXAREA* pArea, DWORD dwId, BYTE bType, BYTE bFlags, const std::vector<BYTE>& data)
    {
        ASSERT_EQ(forceNewPrefix(pArea, dwId, bType, bFlags, 0), dwId);
        ASSERT_EQ(writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
    }
    // Call this after the last Put into m_pSource, for the import reads the file and not the area.
    void Save()
    {
        m_pFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(m_pFile, nullptr);
        ASSERT_EQ(savePrefix(m_pSource, m_pFile), 0);
    }
    // 0 stands for "not mapped", which works because 0 is no packet id.
    WORD MappedTo(WORD wFileId) const
    {
        WORD w = 0;
        return PfxIdMapLookup(m_pMap, wFileId, &w) != 0 ? w : 0;
    }
    // The first child of a packet with a child list.
    WORD FirstChild(WORD wId) const
    {
        // The child's id is in bytes 2 and 3, low byte first: {1, 0, 1, 0} names packet 1.
        BYTE ab[4] = {};
        EXPECT_EQ(readPrefixData(m_pArea, wId, 0, ab, 4), 4);
        return WORD(ab[2] | ab[3] << 8);
    }
    PFXAREA* m_pSource = nullptr;
    WFILE* m_pFile = nullptr;
    PFXIDMAP* m_pMap = nullptr;
    DWORD m_dwOptions = 0;
};

TEST_F(ImportPackets, EveryPacketOfTheFilterIsTakenAndItsReferencesRenumbered)
{
    // The document's id 1 is taken, so the file's packet 1 comes in under another id.
    Put(m_pArea, 1, 'x', 0, {9});
    Put(m_pSource, 1, 'A', 0, {1, 2, 3});
    Put(m_pSource, 2, 'B', kPfxFlagChildList, {1, 0, 1, 0});   // names packet 1
    Put(m_pSource, 3, 'z', 0, {7});                            // filtered out
    Put(m_pSource, 4, 'C', 0, {8});
    ASSERT_EQ(hidePrefix(m_pSource, 4), 0);                    // hidden uses only
    Save();
    const BYTE types[] = {'A', 'B', 'C'};
    EDTIMPORT what;
    // The request holds a pointer to the list, so the array must outlive the import calls; the
    // count goes beside it.
    what.pbTypes = types;
    what.cTypes = 3;
    EXPECT_EQ(EdtImportFilePackets(m_pFile, what, &m_pMap, &m_dwOptions), kEdtImportDone);
    const WORD wA = MappedTo(1);
    const WORD wB = MappedTo(2);
    ASSERT_NE(wA, 0);
    ASSERT_NE(wB, 0);
    EXPECT_NE(wA, 1) << "the document's own packet 1 stays";
    EXPECT_EQ(getPrefixType(m_pArea, 1), 'x');
    EXPECT_EQ(FirstChild(wB), wA) << "the reference follows its packet";
    EXPECT_EQ(MappedTo(3), 0) << "a type the filter leaves out";
    EXPECT_EQ(MappedTo(4), 0) << "a hidden packet unless asked";
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0);

    what.fHidden = TRUE;
    // The same open file is read again into the same map with just fHidden changed, so a mapping
    // for packet 4 now must come from that switch.
    EXPECT_EQ(EdtImportFilePackets(m_pFile, what, &m_pMap, &m_dwOptions), kEdtImportDone);
    EXPECT_NE(MappedTo(4), 0) << "hidden packets when asked";
}

TEST_F(ImportPackets, WantedIdsOnlyAreMarkedAndWhatTheyNameFollows)
{
    Put(m_pSource, 1, 'A', 0, {1, 2, 3});
    Put(m_pSource, 2, 'B', kPfxFlagChildList, {1, 0, 1, 0});
    Put(m_pSource, 3, 'A', 0, {5});
    Save();
    // Packet 2 alone is asked for. Its child list names packet 1, which therefore comes along,
    // while packet 3 has the same type as 1 but is named nowhere.
    const WORD wanted[] = {2};
    EDTIMPORT what;
    what.pwWanted = wanted;
    what.cWanted = 1;
    EXPECT_EQ(EdtImportFilePackets(m_pFile, what, &m_pMap, &m_dwOptions), kEdtImportDone);
    const WORD wB = MappedTo(2);
    ASSERT_NE(wB, 0);
    EXPECT_EQ(getPrefixFlags(m_pArea, wB) & 0x08, 0x08) << "a wanted packet is marked";
    EXPECT_NE(MappedTo(1), 0) << "the packet it names comes in with it";
    EXPECT_EQ(FirstChild(wB), MappedTo(1));
    EXPECT_EQ(MappedTo(3), 0) << "nothing else";
    EXPECT_EQ(EdtImportFilePackets(nullptr, what, &m_pMap, &m_dwOptions), 0) << "no file";
}

} // namespace
