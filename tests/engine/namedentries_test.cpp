// namedentries_test.cpp: named entries of the key index: the case-blind hash, the entry's key,
// data and length, seeking with the duplicate report, adding under new serials, reading an
// entry's data, and deleting a table's entries.
#include "namedtest.h"

#include "dialogs/21/keyrange.h"

#include "platform/win/heap.h"

#include <algorithm>
#include <cctype>

namespace {

using NamedEntries = NamedEntryTest;

// The hash adds up each character, turned to upper case and XORed with its place counted from 0,
// in 16 bits. "aBc" gives 0x41 + (0x42 ^ 1) + (0x43 ^ 2) = 0x41 + 0x43 + 0x41 = 0xC5. In the
// wrapping row 0xF000 + 0xF001 = 0x1E001, of which 0xE001 is kept.
TEST_F(NamedEntries, HashIsTheSumOfUpperCaseCharactersXorTheirPlace)
{
    struct ROW { const char* name; std::vector<WCHAR16> text; WORD wHash; };
    const ROW rows[] = {
        {"empty", W(""), 0},
        {"lower case", W("ab"), ('A' ^ 0) + ('B' ^ 1)},
        {"upper case", W("AB"), ('A' ^ 0) + ('B' ^ 1)},
        {"mixed, third place", W("aBc"), 0x41 + 0x43 + 0x41},
        {"non-letters keep their value", W("1-"), ('1' ^ 0) + ('-' ^ 1)},
        {"wraps at 16 bits", {0xF000, 0xF000, 0}, 0xE001},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngNameHash(row.text.data()), row.wHash);
    }
}

TEST_F(NamedEntries, AnEntryHoldsItsKeyUpperCaseNameKindByteAndData)
{
    struct ROW { const char* name; std::string text; std::vector<BYTE> data; UINT cbEntry; };
    // The 15 is 12 bytes of key and length before the name, 2 for the name's terminating 0 and 1
    // for the kind byte. "Block" adds 5 * 2 bytes of text and 8 of data, 33 in all.
    const ROW rows[] = {
        {"kind byte 1: 8 bytes", "Block", {1, 2, 0, 3, 0, 9, 0, 4, 0}, 15 + 10 + 8},
        {"kind byte 4: 4 bytes", "cell", {4, 7, 0, 1, 0}, 15 + 8 + 4},
        {"kind byte 5: 2 bytes", "Sales", {5, 0x34, 0x12}, 15 + 10 + 2},
        {"kind byte 3: 2 bytes", "c", {3, 6, 0}, 15 + 2 + 2},
    };
    WORD wOwner = 10;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Keys sort by owner after kind, so a rising owner puts each new entry last in kind 7,
        // where got.back() picks it up.
        ++wOwner;
        std::vector<WCHAR16> name = W(row.text);
        const WORD wHash = EngNameHash(name.data());
        ASSERT_EQ(Add(7, wOwner, row.text, row.data), kEngNamedAdded);

        std::string upper = row.text;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        const std::vector<NAMEDENTRY> got = Named(7);
        // The first key word is the kind with bit 0x100 set, so kind 7 is stored as 0x107. The
        // serial is 0 because no other entry has this owner and hash.
        const NAMEDENTRY want{{0x107, wOwner, wHash, 0}, upper, row.data};
        ASSERT_EQ(got.back(), want);
        KEYRESULT r{};
        ASSERT_EQ(EngSeekNamedEntry(7, wOwner, name.data(), &r), kKeyNextFound);
        EXPECT_EQ(KeyEntryLength(r.pBlock + r.offEntry), row.cbEntry);

        // The data comes back with the serial; bytes past its 9, 5 or 3 are not written.
        BYTE abOut[12];
        // The filler makes a write past the data visible: abOut[row.data.size()] must still be
        // 0xEE afterwards. The longest data is 9 bytes, so that index stays inside the 12.
        std::memset(abOut, 0xEE, sizeof abOut);
        WORD wSerial = 0xBEEF;
        // A fresh copy is needed to probe with the row's own spelling, since the seek above has
        // already turned name to upper case.
        std::vector<WCHAR16> probe = W(row.text);
        ASSERT_EQ(EngNamedEntryData(7, wOwner, probe.data(), abOut, &wSerial), kKeyNextFound);
        EXPECT_EQ(std::vector<BYTE>(abOut, abOut + row.data.size()), row.data);
        EXPECT_EQ(abOut[row.data.size()], 0xEE);
        EXPECT_EQ(wSerial, 0);
    }
}

// The caller's buffer is changed by the seek, so a name passed in must be writable and must not be
// needed in its old spelling afterwards.
TEST_F(NamedEntries, SeekTurnsTheNameToUpperCaseInPlaceAndFindsAnyCase)
{
    ASSERT_EQ(Add(2, 0, "Total", {5, 40, 0}), kEngNamedAdded);
    std::vector<WCHAR16> name = W("tOtAl");
    KEYRESULT r{};
    ASSERT_EQ(EngSeekNamedEntry(2, 0, name.data(), &r), kKeyNextFound);
    EXPECT_EQ(name, W("TOTAL"));
    EXPECT_EQ(r.awKey[0], 0x102);
    EXPECT_EQ(r.awKey[2], EngNameHash(name.data()));
    ASSERT_NE(r.pBlock, nullptr);
    EXPECT_EQ(KeyEntryWord(r.pBlock + r.offEntry, 2), r.awKey[2]);
}

TEST_F(NamedEntries, SeekAnswersTheWalksStatusWhenNothingMatches)
{
    std::vector<WCHAR16> n = W("X");
    KEYRESULT r{};
    // An index without blocks has a status of its own, distinct from a walk that ends on some
    // other entry.
    EXPECT_EQ(EngSeekNamedEntry(2, 0, n.data(), &r), kKeyNextEmpty);

    ASSERT_EQ(Add(2, 0, "AB", {5, 1, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(3, 0, "ZZ", {5, 1, 0}), kEngNamedAdded);
    struct ROW { const char* name; WORD wKind; WORD wOwner; std::string text; };
    // Each row differs from the stored "AB" in one respect. The first is the hard case: its key
    // matches up to the serial, so the text itself has to be compared.
    const ROW rows[] = {
        {"same hash, other name", 2, 0, "BC"},   // 'B' + ('C' ^ 1) == 'A' + ('B' ^ 1)
        {"other owner", 2, 1, "AB"},
        {"other kind", 4, 0, "AB"},
        {"longer name", 2, 0, "ABA"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<WCHAR16> w = W(row.text);
        // Which status comes back depends on where the walk stops, so the rows demand no more than
        // that it is not kKeyNextFound.
        EXPECT_NE(EngSeekNamedEntry(row.wKind, row.wOwner, w.data(), &r), kKeyNextFound);
    }
    std::vector<WCHAR16> ab = W("AB"), bc = W("BC");
    // Guards the first row above: if the two hashes differed, it would no longer test the
    // comparison of the texts.
    ASSERT_EQ(EngNameHash(ab.data()), EngNameHash(bc.data()));
}

TEST_F(NamedEntries, AddRefusesAnExistingNameUnlessAlwaysAndTakesTheLowestFreeSerial)
{
    ASSERT_EQ(Add(2, 9, "Rate", {4, 1, 0, 2, 0}), kEngNamedAdded);
    EXPECT_EQ(Add(2, 9, "RATE", {4, 5, 0, 5, 0}), kEngNamedExists);
    EXPECT_EQ(Named(2).size(), 1u);
    // Another owner or kind is another name.
    EXPECT_EQ(Add(2, 8, "rate", {4, 5, 0, 5, 0}), kEngNamedAdded);
    EXPECT_EQ(Add(3, 9, "rate", {4, 5, 0, 5, 0}), kEngNamedAdded);

    // With TRUE the check for an existing name is passed over, and the entry goes in under the
    // next serial, here 1 and then 2.
    ASSERT_EQ(Add(2, 9, "rate", {4, 6, 0, 6, 0}, TRUE), kEngNamedAdded);
    ASSERT_EQ(Add(2, 9, "rate", {4, 7, 0, 7, 0}, TRUE), kEngNamedAdded);
    // A name of the same hash shares the serial count of the hash.
    std::vector<WCHAR16> rate = W("RATE");
    const WORD wHash = EngNameHash(rate.data());
    std::vector<KEY> keys;
    // Kind 2 also holds the "rate" of owner 8, which has a serial count of its own and is left out
    // here.
    for (const NAMEDENTRY& e : Named(2)) {
        if (e.key[1] == 9)
            keys.push_back(e.key);
    }
    EXPECT_EQ(keys, (std::vector<KEY>{{0x102, 9, wHash, 0}, {0x102, 9, wHash, 1}, {0x102, 9, wHash, 2}}));

    // Serial 1 freed: the next entry takes it, not 3.
    KEYRESULT r{{0x102, 9, wHash, 1}, nullptr, 0, 0};
    // The key alone identifies the entry to delete; no block or offset from an earlier seek is
    // supplied.
    EngKeyEntryDelete(&r);
    // Asking for a serial does not reserve it: the Add below still gets 1, and after that 0, 1 and
    // 2 are taken, so the answer becomes 3.
    EXPECT_EQ(TblNewSerial(2, 9, wHash), 1);
    ASSERT_EQ(Add(2, 9, "rate", {4, 8, 0, 8, 0}, TRUE), kEngNamedAdded);
    EXPECT_EQ(TblNewSerial(2, 9, wHash), 3);
}

TEST_F(NamedEntries, ASecondTableNameOfOwnerZeroIsReportedOnce)
{
    struct ROW { const char* name; WORD wOwner; size_t cReports; };
    const ROW rows[] = {
        {"owner 0: tables' own names", 0, 1},
        {"inside a table", 12, 0},
    };
    // The duplicates reported: notices of code 42 queued.
    const auto reports = [] {
        // begin and end must come from the same vector, so the result is held in a local instead
        // of calling NoticeCodes twice.
        const std::vector<WORD> v = NoticeCodes();
        return size_t(std::count(v.begin(), v.end(), WORD(kEngDuplicateNameCode)));
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty index, so the entries of the row before cannot count as
        // duplicates.
        EngKeyIndexFreeLevels();
        ASSERT_EQ(Add(1, row.wOwner, "Q1", {5, 20, 0}), kEngNamedAdded);
        const size_t cBefore = reports();
        std::vector<WCHAR16> q = W("q1");
        KEYRESULT r{};
        ASSERT_EQ(EngSeekNamedEntry(1, row.wOwner, q.data(), &r), kKeyNextFound);
        EXPECT_EQ(reports(), cBefore);

        ASSERT_EQ(Add(1, row.wOwner, "Q1", {5, 21, 0}, TRUE), kEngNamedAdded);
        // A third entry of the same name shows that a seek reports once per call and not once per
        // surplus entry.
        ASSERT_EQ(Add(1, row.wOwner, "Q1", {5, 22, 0}, TRUE), kEngNamedAdded);
        // Counted again after the adds, so that the difference below is due to the seek alone.
        const size_t cAdded = reports();
        ASSERT_EQ(EngSeekNamedEntry(1, row.wOwner, q.data(), &r), kKeyNextFound);
        EXPECT_EQ(reports(), cAdded + row.cReports);
        EXPECT_EQ(r.awKey[3], 0);   // the answer is the first entry
    }
}

TEST_F(NamedEntries, AFailedAddLeavesTheIndexAsItWas)
{
    std::string tooLong(kEngNamedNameMax + 1, 'N');
    EXPECT_EQ(Add(2, 0, tooLong, {5, 1, 0}), kEngNamedAddFailed);
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    // The longest allowed name together with the longest data, the 8 bytes of kind 1, must still
    // fit into an entry.
    EXPECT_EQ(Add(2, 0, std::string(kEngNamedNameMax, 'N'), {1, 1, 2, 3, 4, 5, 6, 7, 8}), kEngNamedAdded);

    // Dropping the block of the entry above forces the next Add to allocate one, which is the
    // allocation made to fail.
    EngKeyIndexFreeLevels();
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(Add(2, 0, "T", {5, 1, 0}), kEngNamedAddFailed);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeIndexBlock});
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks);
}

TEST_F(NamedEntries, AnEntryWhoseLengthDoesNotFitItsNameIsPassedOver)
{
    std::vector<WCHAR16> name = W("AB");
    const WORD wHash = EngNameHash(name.data());
    struct ROW { const char* name; UINT cb; std::vector<BYTE> tail; };
    // A whole entry for "AB" with kind byte 5 is 15 + 4 + 2 = 21 bytes. The rows give it 20 and 22
    // bytes, then 21 under a kind byte that needs 27, then 17 with no room for the terminator.
    const ROW rows[] = {
        {"length one byte short of its data", 15 + 4 + 2 - 1, {5, 1}},
        {"length with a byte too many", 15 + 4 + 2 + 1, {5, 1, 0, 0}},
        {"kind 1 with only 2 data bytes", 15 + 4 + 2, {1, 1, 0}},
        {"name without its 0", 12 + 4 + 1, {'C'}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        std::vector<BYTE> e = MakeEntry({0x102, 0, wHash, 0}, row.cb, 0, 0);
        KeyPutWord(e.data() + 12, 'A');
        KeyPutWord(e.data() + 14, 'B');
        // The last row's entry ends at byte 17, so a terminator word at 16 would run one byte past
        // its end.
        if (row.tail[0] != 'C')
            KeyPutWord(e.data() + 16, 0);
        // The tail starts at 18, behind key, two characters and terminator, or at 16 where the
        // terminator is left out. Either way it ends exactly at the entry's length.
        std::copy(row.tail.begin(), row.tail.end(), e.begin() + (row.tail[0] == 'C' ? 16 : 18));
        // The entry is put in directly, because EngNamedEntryAdd builds its entries itself and
        // could not produce these lengths.
        ASSERT_EQ(EngKeyIndexInsert(e.data()), 0);

        KEYRESULT r{};
        EXPECT_NE(EngSeekNamedEntry(2, 0, name.data(), &r), kKeyNextFound);
        // The name is free: a whole entry goes in beside the damaged one, under the next serial.
        ASSERT_EQ(Add(2, 0, "ab", {5, 3, 0}), kEngNamedAdded);
        ASSERT_EQ(EngSeekNamedEntry(2, 0, name.data(), &r), kKeyNextFound);
        // Serial 0 is still held by the damaged entry: its key counts when serials are given out,
        // although its name is not matched.
        EXPECT_EQ(r.awKey[3], 1);
    }
}

TEST_F(NamedEntries, DeleteEntriesTakesTheTablesNamesAndWhatItOwns)
{
    // Kind 2: tables 40 and 41 and a floating cell 40; names inside 40 and 41; kind 3 alike.
    ASSERT_EQ(Add(2, 0, "T40", {5, 40, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(2, 0, "T41", {5, 41, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(2, 0, "F40", {6, 40, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(2, 0, "B40", {1, 40, 0, 1, 0, 2, 0, 3, 0}), kEngNamedAdded);   // first word 40
    ASSERT_EQ(Add(2, 0, "HI", {5, 40, 1}), kEngNamedAdded);                      // 0x0128: not 40
    ASSERT_EQ(Add(2, 40, "IN1", {4, 1, 0, 1, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(2, 40, "IN2", {3, 2, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(2, 41, "IN3", {3, 2, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(3, 0, "T40", {5, 40, 0}), kEngNamedAdded);
    ASSERT_EQ(Add(3, 40, "IN1", {3, 2, 0}), kEngNamedAdded);

    // Two groups go: entries of owner 0 whose first data word is 40, whatever their kind byte
    // (T40, F40, B40), and all entries of owner 40 (IN1, IN2). Kind 3 keeps its entries with the
    // same numbers.
    EngKeyIndexDeleteEntries(2, 40);

    // Names come back in key order, which follows their hashes; sorting them keeps the expected
    // lists independent of the hash.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(NamesOf(2, 0)), (std::vector<std::string>{"HI", "T41"}));
    EXPECT_TRUE(NamesOf(2, 40).empty());
    EXPECT_EQ(NamesOf(2, 41), std::vector<std::string>{"IN3"});
    EXPECT_EQ(NamesOf(3, 0), std::vector<std::string>{"T40"});
    EXPECT_EQ(NamesOf(3, 40), std::vector<std::string>{"IN1"});
    // Removing entries must leave the rest strictly ascending. Comparing neighbours across the
    // whole chain also rules out equal keys.
    const std::vector<NAMEDENTRY> left = Named(2);
    for (size_t i = 1; i < left.size(); ++i)
        EXPECT_LT(EngKeyCompare(left[i - 1].key.data(), left[i].key.data()), 0) << "keys out of order";
}

}  // namespace
