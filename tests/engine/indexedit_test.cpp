// indexedit_test.cpp: table names registered again from their name lists (pairs of types,
// mismatched pairs, damaged lists) and the key index's upkeep after an edit.
#include "namedtest.h"

#include "engine/indexedit.h"
#include "engine/pfxcontext.h"
#include "tables/tblkeys.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

// Checks how a table's names are registered again from a name-list packet, and how the key index
// is tidied after an edit or a reset. NameList builds the packet bytes, Packet stores them under a
// chosen id in the bound area, and the tests call the engine and read the index back through
// helpers such as NamesOf and DataOf. Index and area outlive a single call, so tests that loop
// over rows free the index levels and take a new area for each row.
struct LISTNAME {
    std::string name;
    BYTE bKind;
    std::vector<BYTE> ref;
};

// Low byte first: 0x1234 goes in as 0x34, 0x12. Bits above the sixteenth are lost.
void PutU16(std::vector<BYTE>& v, UINT w)
{
    v.push_back(BYTE(w & 0xFF));
    v.push_back(BYTE(w >> 8));
}
// Two bytes for each character and a closing 0 word, so "Sales" takes 12 bytes. The BYTE cast
// keeps a negative char from being widened into a large word.
void PutName(std::vector<BYTE>& v, const std::string& s)
{
    for (char c : s)
        PutU16(v, BYTE(c));
    PutU16(v, 0);
}

// A name list as a packet holds it: total size, count of further names, the own name, then each
// further name with its size, name, kind byte and reference.
std::vector<BYTE> NameList(const std::string& own, const std::vector<LISTNAME>& more)
{
    std::vector<BYTE> v;
    // Holds the place of the total size, which is known only at the end and written over these two
    // bytes there.
    PutU16(v, 0);
    PutU16(v, UINT(more.size()));
    PutName(v, own);
    for (const LISTNAME& n : more) {
        // The size counts itself: 2 bytes for it, 2 for the name's 0 and 1 for the kind make the
        // 5. "Total" with its 4 reference bytes gives 10 + 5 + 4 = 19.
        PutU16(v, UINT(2 * n.name.size() + 5 + n.ref.size()));
        PutName(v, n.name);
        v.push_back(n.bKind);
        v.insert(v.end(), n.ref.begin(), n.ref.end());
    }
    v[0] = BYTE(v.size() & 0xFF);
    v[1] = BYTE(v.size() >> 8);
    return v;
}

// The reference length goes with the kind: 4 bytes for kind 4, 8 for kind 1 and 2 for kind 3. A
// wrong length here would make the undamaged list count as damaged.
const std::vector<LISTNAME> kMore = {
    {"Total", 4, {2, 0, 3, 0}},
    {"Q1", 1, {0, 0, 3, 0, 0, 0, 1, 0}},
    {"Col", 3, {2, 0}},
};

class IndexEdit : public NamedEntryTest {
protected:
    void SetUp() override
    {
        NamedEntryTest::SetUp();
        // The names are read back under kDoc, so the engine's current document number has to be
        // the same.
        g_eng.doc.bDocNumber = kDoc;
        NewArea();
    }
    void TearDown() override
    {
        // The readers are unbound before the area is freed, so that they are not left with a
        // pointer to freed memory.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(pArea);
        NamedEntryTest::TearDown();
    }

    // A fresh area in place of the one bound.
    void NewArea()
    {
        // Same order as in TearDown: unbind, free, then bind the new area. Packets of an earlier
        // row go with the old area, which lets the next row use ids 30 and 31 again.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(pArea);
        pArea = newPrefixArea();
        ASSERT_NE(pArea, nullptr);
        PfxBindCacheReaders(pArea);
    }

    // Asks for an exact id, because the tests and the packets' own data refer to packets by
    // number. A failed ASSERT leaves only this helper, not the test that called it.
    void Packet(WORD wId, BYTE bType, const std::vector<BYTE>& data, BYTE bFlags = 0)
    {
        ASSERT_EQ(forceNewPrefix(pArea, wId, bType, bFlags, LONG(data.size())), wId);
        if (!data.empty()) {
            ASSERT_EQ(writePrefixData(pArea, wId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
    }
    // Finds an entry by name and by the owner in the second key word, since one name may stand
    // under several owners. A miss is recorded as a failure and gives empty data, so the caller's
    // comparison fails too. Names are looked up in upper case, the form in which the index returns
    // them.
    static std::vector<BYTE> DataOf(const std::string& name, WORD wOwner)
    {
        for (const NAMEDENTRY& e : Named(kDoc)) {
            if (e.name == name && e.key[1] == wOwner)
                return e.data;
        }
        ADD_FAILURE() << "no entry " << name << " of owner " << wOwner;
        return {};
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Entries a rebuild must leave or take: the old names of table 30, and another table's.
    static void AddOldNames()
    {
        // An owner-0 entry is a table's own name, and its data is the reference kind and then the
        // table id, low byte first. An entry with owner 30 is a name inside table 30.
        ASSERT_EQ(Add(kDoc, 0, "Old", {kEngNameRefTable, 30, 0}), kEngNamedAdded);
        ASSERT_EQ(Add(kDoc, 30, "Gone", {3, 1, 0}), kEngNamedAdded);
        ASSERT_EQ(Add(kDoc, 0, "Keep", {kEngNameRefTable, 50, 0}), kEngNamedAdded);
        ASSERT_EQ(Add(kDoc, 50, "Inner", {3, 1, 0}), kEngNamedAdded);
    }

    static constexpr BYTE kDoc = 2;
    PFXAREA* pArea = nullptr;
};

TEST_F(IndexEdit, RebuildPairsATableWithItsNameListType)
{
    struct ROW { const char* name; BYTE bTableType; BYTE bListType; BYTE bRefKind; };
    const ROW rows[] = {
        {"table and its names", kEngPfxTable, kEngPfxTableNames, kEngNameRefTable},
        {"floating cell and its names", kEngPfxFormula, kEngPfxFloatNames, kEngNameRefFloat},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        NewArea();
        EngSeamCallsClear();
        AddOldNames();
        Packet(30, row.bTableType, {});
        Packet(31, row.bListType, NameList("Sales", kMore));

        EXPECT_EQ(EngRebuildTableNameEntries(kDoc, 30, 31), kEngNamesRebuilt);

        // "Old" pointed at table 30 and is replaced by the list's own name; "Keep" points at table
        // 50 and stays.
        EXPECT_EQ(Sorted(NamesOf(kDoc, 0)), (std::vector<std::string>{"KEEP", "SALES"}));
        EXPECT_EQ(DataOf("SALES", 0), (std::vector<BYTE>{row.bRefKind, 30, 0}));
        EXPECT_EQ(Sorted(NamesOf(kDoc, 30)), (std::vector<std::string>{"COL", "Q1", "TOTAL"}));
        // The stored data is the kind byte followed by the reference bytes, as they stand in the
        // list.
        EXPECT_EQ(DataOf("TOTAL", 30), (std::vector<BYTE>{4, 2, 0, 3, 0}));
        EXPECT_EQ(DataOf("Q1", 30), (std::vector<BYTE>{1, 0, 0, 3, 0, 0, 0, 1, 0}));
        EXPECT_EQ(DataOf("COL", 30), (std::vector<BYTE>{3, 2, 0}));
        EXPECT_EQ(NamesOf(kDoc, 50), std::vector<std::string>{"INNER"});
    }
}

TEST_F(IndexEdit, AMismatchedPairDropsTheTablesNames)
{
    struct ROW { const char* name; BYTE bTableType; BYTE bListType; };
    const ROW rows[] = {
        {"table with a floating cell's list", kEngPfxTable, kEngPfxFloatNames},
        {"formula with a table's list", kEngPfxFormula, kEngPfxTableNames},
        {"list of another type", kEngPfxTable, kEngPfxCellRefs},
    };
    // The old names of table 30 go in these rows too, but nothing from the list takes their place.
    // The result is still kEngNamesRebuilt, so a caller cannot tell a mismatch from it.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        NewArea();
        EngSeamCallsClear();
        AddOldNames();
        Packet(30, row.bTableType, {});
        Packet(31, row.bListType, NameList("Sales", kMore));

        EXPECT_EQ(EngRebuildTableNameEntries(kDoc, 30, 31), kEngNamesRebuilt);

        EXPECT_EQ(NamesOf(kDoc, 0), std::vector<std::string>{"KEEP"});
        EXPECT_TRUE(NamesOf(kDoc, 30).empty());
    }

    // No table packet: no entry stands for it, so none goes, not even the owner-0 names.
    EngSeamCallsClear();
    // This entry refers to table id 0, so it would be removed if a missing table were matched like
    // a real one.
    ASSERT_EQ(Add(kDoc, 0, "Other", {kEngNameRefTable, 0, 0}), kEngNamedAdded);
    EXPECT_EQ(EngRebuildTableNameEntries(kDoc, 0, 31), kEngNamesRebuilt);
    EXPECT_EQ(Sorted(NamesOf(kDoc, 0)), (std::vector<std::string>{"KEEP", "OTHER"}));
}

TEST_F(IndexEdit, ADamagedNameListIsReadWithinItsDataAndStopsThere)
{
    const std::vector<BYTE> good = NameList("Sales", kMore);
    // Offset 16 is the low byte of the size of the "Total" entry, the byte that the entry rows
    // change.
    const size_t offFirstMore = 4 + 12;   // after the header and "Sales" with its 0
    // Each change is made to a copy, so one row's damage does not reach the next.
    auto with = [&](auto change) {
        std::vector<BYTE> v = good;
        change(v);
        return v;
    };
    using S = std::vector<std::string>;
    struct ROW { const char* name; std::vector<BYTE> data; int nResult; S own; S inner; };
    // The good list is 65 bytes: 16 up to the first further name, then 19, 17 and 13. A total of
    // 64 therefore cuts into "Col" alone. For "Total", a size of 10 leaves room for four letters
    // and no 0, 18 leaves 3 of the 4 reference bytes, and 200 runs past the end. Names read before
    // the damage stay registered, which is why the damaged rows can still expect some.
    const ROW rows[] = {
        {"whole", good, kEngNamesRebuilt, {"SALES"}, {"COL", "Q1", "TOTAL"}},
        {"total beyond the packet: the packet bounds the read",
         with([](std::vector<BYTE>& v) { v[0] = 0xFF; v[1] = 0xFF; }), kEngNamesRebuilt, {"SALES"}, {"COL", "Q1", "TOTAL"}},
        {"total one byte short: the last name is cut off",
         with([](std::vector<BYTE>& v) { v[0] = BYTE(v[0] - 1); }), kEngNamesDamaged, {"SALES"}, {"Q1", "TOTAL"}},
        {"more names counted than held",
         with([](std::vector<BYTE>& v) { v[2] = 9; }), kEngNamesDamaged, {"SALES"}, {"COL", "Q1", "TOTAL"}},
        {"fewer counted: the rest is not read",
         with([](std::vector<BYTE>& v) { v[2] = 1; }), kEngNamesRebuilt, {"SALES"}, {"TOTAL"}},
        {"an entry of size 0",
         with([&](std::vector<BYTE>& v) { v[offFirstMore] = 0; }), kEngNamesDamaged, {"SALES"}, {}},
        {"an entry running past the data",
         with([&](std::vector<BYTE>& v) { v[offFirstMore] = 200; }), kEngNamesDamaged, {"SALES"}, {}},
        {"an entry whose name has no 0 inside it",
         with([&](std::vector<BYTE>& v) { v[offFirstMore] = 2 + 8; }), kEngNamesDamaged, {"SALES"}, {}},
        {"an entry too short for its kind's reference",
         with([&](std::vector<BYTE>& v) { v[offFirstMore] = BYTE(v[offFirstMore] - 1); }), kEngNamesDamaged, {"SALES"}, {}},
        {"the own name without its 0", {14, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0}, kEngNamesDamaged, {}, {}},
        {"shorter than the header", {3, 0, 0}, kEngNamesDamaged, {}, {}},
        {"an empty packet", {}, kEngNamesDamaged, {}, {}},
        {"a name of 40 characters is whole",
         NameList(std::string(40, 'x'), {}), kEngNamesRebuilt, {std::string(40, 'X')}, {}},
        {"a longer own name is cut at 40 characters",
         NameList(std::string(45, 'x'), {}), kEngNamesRebuilt, {std::string(40, 'X')}, {}},
        {"an entry larger than it needs: the rest is passed over",
         [] {
             std::vector<BYTE> v = NameList("T", {{"A", 3, {1, 0}}, {"B", 3, {2, 0}}});
             // The header takes 4 bytes and "T" with its 0 another 4, so the entry of "A" starts
             // at 8.
             const size_t offA = 4 + 4;
             // The entry is 2 + 4 + 3 = 9 bytes long, so the two extra bytes go in at 17, right
             // behind its reference. "B" is found only if the reader steps by the stated size and
             // not by what it used.
             v.insert(v.begin() + offA + 2 + 4 + 3, {0xEE, 0xEE});
             v[offA] = BYTE(v[offA] + 2);
             // The list is now 28 bytes long, so the low byte is enough and the high byte stays 0.
             v[0] = BYTE(v.size());
             return v;
         }(),
         kEngNamesRebuilt, {"T"}, {"A", "B"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        NewArea();
        Packet(30, kEngPfxTable, {});
        Packet(31, kEngPfxTableNames, row.data);
        EXPECT_EQ(EngRebuildTableNameEntries(kDoc, 30, 31), row.nResult);
        EXPECT_EQ(NamesOf(kDoc, 0), row.own);
        EXPECT_EQ(Sorted(NamesOf(kDoc, 30)), row.inner);
    }
}

TEST_F(IndexEdit, AnIndexWithoutRoomStopsTheRebuildWithNotice2)
{
    Packet(30, kEngPfxTable, {});
    Packet(31, kEngPfxTableNames, NameList("Sales", kMore));
    // Set only after both packets are stored, so that the failure falls in the rebuild and not in
    // the set-up.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngRebuildTableNameEntries(kDoc, 30, 31), kEngNamesDamaged);
    // The result is the same as for a damaged list; here the notice is what tells the lack of room
    // apart.
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
}

TEST_F(IndexEdit, AfterEditDropsTheCellReferencesAndRegistersUnresolvedListsAgain)
{
    // Type-104 packets: 10 names its own id and holds a child-list flag; 11 does not.
    Packet(10, kEngPfxCellRefs, {10, 0, 1, 0}, kPfxFlagChildList);
    Packet(11, kEngPfxCellRefs, {12, 0});
    // Packet 11 holds this id in its data, yet this packet has to survive: only the type-104
    // packets go.
    Packet(12, 'x', {1, 2, 3});
    // Their entries: k2 3 over k3 0 to 0xFFF0 go; the others stay.
    const WORD k0 = WORD(kEngCellRefKind | kDoc);
    const std::vector<KEY> gone = {{k0, 0, 3, 0}, {k0, 0, 3, 5}, {k0, 0, 3, 0xFFF0}};
    // Each of these misses the removed range by one key word: k3 just past 0xFFF0, another k2,
    // another k1, and another document in the low byte of k0.
    const std::vector<KEY> kept = {{k0, 0, 3, 0xFFF1}, {k0, 0, 2, 0}, {k0, 1, 3, 0}, {0x203, 0, 3, 0}};
    for (const KEY& k : gone)
        ASSERT_EQ(Insert(k, 16), 0);
    for (const KEY& k : kept)
        ASSERT_EQ(Insert(k, 16), 0);

    // Name lists: 20 for table 21, whose own name is registered; 22 for table 23, not
    // registered; 24 of a floating cell no code names. The codes of tables 21 and 23 stand in a
    // text packet.
    Packet(21, kEngPfxTable, {});
    Packet(20, kEngPfxTableNames, NameList("Found", {{"InFound", 3, {1, 0}}}));
    Packet(23, kEngPfxTable, {});
    Packet(22, kEngPfxTableNames, NameList("Lost", {{"InLost", 3, {1, 0}}}));
    Packet(24, kEngPfxFloatNames, NameList("Cell", {}));
    // The code is 17 bytes long and carries its length near both ends. Of its four id words the
    // first is the table and the last its name list, which is how a list packet is matched to its
    // table.
    const auto tableCode = [](BYTE bTable, BYTE bList) {
        return std::vector<BYTE>{0xD4, 0x2A, 17, 0, 0x80, 4, bTable, 0, 0, 0, 0, 0, bList, 0, 17, 0, 0xD4};
    };
    std::vector<BYTE> codes = tableCode(21, 20);
    const std::vector<BYTE> second = tableCode(23, 22);
    codes.insert(codes.end(), second.begin(), second.end());
    Packet(25, 'T', codes, kTblPfxFlagText);
    ASSERT_EQ(Add(kDoc, 0, "Found", {kEngNameRefTable, 21, 0}), kEngNamedAdded);

    EXPECT_EQ(EngIndexAfterEdit(), 1);

    EXPECT_EQ(getPrefixType(pArea, 10), 0);
    EXPECT_EQ(getPrefixType(pArea, 11), 0);
    EXPECT_EQ(getPrefixType(pArea, 12), 'x');
    std::vector<KEY> left;
    // Named entries carry kEngNamedKeyBit in the first key word. They are left out here because
    // the registration below adds to them.
    for (const KEY& k : Keys()) {
        if (k[0] != WORD(kDoc | kEngNamedKeyBit))
            left.push_back(k);
    }
    std::vector<KEY> keptSorted = kept;
    // The index returns its keys in its own order, so the expected ones are sorted with the
    // engine's comparison.
    std::sort(keptSorted.begin(), keptSorted.end(),
              [](const KEY& a, const KEY& b) { return EngKeyCompare(a.data(), b.data()) < 0; });
    EXPECT_EQ(left, keptSorted);

    // "Found" was added by hand above; "Lost" can only have come from list 22.
    EXPECT_EQ(Sorted(NamesOf(kDoc, 0)), (std::vector<std::string>{"FOUND", "LOST"}));
    EXPECT_EQ(NamesOf(kDoc, 23), std::vector<std::string>{"INLOST"});
    EXPECT_TRUE(NamesOf(kDoc, 21).empty()) << "a registered table is left as it is";
    // The floating cell's list has no code: nothing of it is registered.
}

TEST_F(IndexEdit, AfterEditWithNothingToDoChangesNothing)
{
    ASSERT_EQ(Insert({0x402, 0, 0, 0}, 20), 0);
    ASSERT_EQ(Insert({0x202, 0, 3, 1}, 20), 0);
    EXPECT_EQ(EngIndexAfterEdit(), 0);
    // Two entries went in and one is left: the 0x202 entry lies in the removed range. The result
    // is 0 all the same, so it does not report removed entries.
    EXPECT_EQ(AllEntries().size(), 1u);


    // Without a bound area the upkeep does nothing at all.
    ASSERT_EQ(Insert({0x202, 0, 3, 1}, 20), 0);
    Packet(5, kEngPfxCellRefs, {1, 0});
    // Unbinding does not free the area. The fixture still owns it, so the packet can be read
    // below.
    PfxBindCacheReaders(nullptr);
    EXPECT_EQ(EngIndexAfterEdit(), 0);
    EXPECT_EQ(AllEntries().size(), 2u);
    EXPECT_EQ(getPrefixType(pArea, 5), kEngPfxCellRefs);
}

}  // namespace

namespace {

// The reset of the cell references: the type-104 packets go as after an edit, but their entries
// stay, only losing the flag that asked for them to be made again.
TEST_F(IndexEdit, ResetDropsTheCellRefPacketsAndClearsTheirEntriesFlag)
{
    Packet(10, kEngPfxCellRefs, {10, 0, 1, 0}, kPfxFlagChildList);
    Packet(11, kEngPfxCellRefs, {12, 0});
    Packet(12, 'x', {1, 2, 3});
    const WORD k0 = WORD(kEngCellRefKind | kDoc);
    // The first entry has a second flag bit beside the rebuild flag, to show that only the one bit
    // is cleared. The last three lie outside the range and must keep theirs.
    const std::vector<std::pair<KEY, WORD>> before = {
        {{k0, 0, 3, 0}, WORD(kEngCellRefRebuild | 0x0002)},
        {{k0, 0, 3, 0xFFF0}, kEngCellRefRebuild},
        {{k0, 0, 3, 0xFFF1}, kEngCellRefRebuild},   // past the box
        {{k0, 0, 2, 7}, kEngCellRefRebuild},        // a floating cell's entry
        {{0x203, 0, 3, 0}, kEngCellRefRebuild},     // another document's
    };
    for (const auto& [key, wFlags] : before)
        ASSERT_EQ(Insert(key, 16, wFlags), 0);

    EngResetKind3Entries();

    EXPECT_EQ(getPrefixType(pArea, 10), 0);
    EXPECT_EQ(getPrefixType(pArea, 11), 0);
    EXPECT_EQ(getPrefixType(pArea, 12), 'x');
    std::vector<std::pair<KEY, WORD>> after;
    for (const TESTENTRY& e : AllEntries())
        after.emplace_back(e.key, e.wFlags);
    // In key order, not in the order of insertion: k2 2 comes before k2 3, and document 3 comes
    // last. Comparing the whole list also shows that no entry was lost.
    EXPECT_EQ(after, (std::vector<std::pair<KEY, WORD>>{
                         {{k0, 0, 2, 7}, kEngCellRefRebuild},
                         {{k0, 0, 3, 0}, 0x0002},
                         {{k0, 0, 3, 0xFFF0}, 0},
                         {{k0, 0, 3, 0xFFF1}, kEngCellRefRebuild},
                         {{0x203, 0, 3, 0}, kEngCellRefRebuild},
                     }));
}

}  // namespace
