// cellranges_test.cpp: filling and copying ranges of cell records, and the table keys.
#include "commands/cellranges.h"

#include "engine/doctest.h"
#include "engine/enginetest.h"
#include "engine/keylevels.h"
#include "engine/rangetest.h"
#include "engine/subdocopen.h"
#include "format/breaks/tblstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// An address in table 7 of document word 1: (1, 7, row, column).
CELLADDR CellOf(WORD wColumn, WORD wRow) { return CELLADDR{{1, 7, wRow, wColumn}}; }
// Stands for an empty address. As a fill's destination end it means "use the source's size"; as a
// source start or a copy's destination it makes the call refuse.
const CELLADDR kNoCell{{kCellAddrAll, kCellAddrAll, kCellAddrAll, kCellAddrAll}};

// A filled record says its text, result and formula changed (0x100, 0x200, 0x400).
constexpr WORD kFilled = 0x0700;

// The two data bytes follow each other, as in {10, 11} for b = 10, so a record found at another
// address can be traced back to its source.
CALCCELL RecordOf(BYTE b, WORD wFlags = 0) { return CALCCELL{wFlags, {b, BYTE(b + 1)}}; }

// The records of the key index's class-0 entries of document word 1, by address.
std::map<CELLADDR, CALCCELL> StoredCells()
{
    std::map<CELLADDR, CALCCELL> cells;
    // The walk covers all tables, rows and columns of document word 1, since the other three parts
    // run from 0 to 0xFFFF.
    KEYRANGE r{0, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0xFFFF, 0xFFFF, 0xFFFF}, 0};
    // The place in the walk has to live in r, because k is made new for each step.
    for (KEYRESULT k{}; EngKeyIndexNext(&r, &k) == kKeyNextFound; k = KEYRESULT{}) {
        const CELLADDR a{{k.awKey[0], k.awKey[1], k.awKey[2], k.awKey[3]}};
        CALCCELL c{};
        // A key whose record cannot be read is left out, so the sizes the tests compare count
        // readable records and not index entries.
        if (CalcReadCell(a, &c))
            cells[a] = c;
    }
    return cells;
}

// The class-0x02 entries of one document word (515: the table keys' word in these tests).
std::map<CALCKEY, DWORD> StoredKeys(WORD wDocWord = 515)
{
    std::map<CALCKEY, DWORD> keys;
    // The document word is the same at both ends, which keeps entries of other words out of the
    // result.
    KEYRANGE r{0, {wDocWord, 0, 0, 0}, {wDocWord, 0, 0, 0}, {wDocWord, 0xFFFF, 0xFFFF, 0xFFFF}, 0};
    for (KEYRESULT k{}; EngKeyIndexNext(&r, &k) == kKeyNextFound; k = KEYRESULT{})
        keys[CALCKEY{k.awKey[0], k.awKey[1], k.awKey[2], k.awKey[3]}] = KeyEntryFlags(k.pBlock + k.offEntry);
    return keys;
}

void SetKeys(const std::map<CALCKEY, DWORD>& keys)
{
    // The whole index is emptied first, so the given map becomes its complete content; an empty
    // map just clears it.
    EngKeyIndexFreeLevels();
    for (const auto& [key, dwFlags] : keys)
        CalcWriteKey(key, dwFlags, kCalcKeyWriteMode);
}

// Works on the calculation globals alone: the key index, the long texts of document word 1 and the
// seams. They are reset at both ends of a test, so that no record or refreshed key passes from one
// test to the next.
class CellRanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calcSeams = CALCSEAMS{};
        g_eng.keyIndex = ENGKEYINDEX{};
        CalcFreeTextList(1);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The levels are released here, so the next set-up can simply start from a blank index.
        EngKeyIndexFreeLevels();
        CalcFreeTextList(1);
        g_calcSeams = CALCSEAMS{};
        // The table key test stores a packet id here, which must not stay behind for other tests.
        g_fmtTbl.packetIds = {};
    }
    static void Put(const CELLADDR& a, const CALCCELL& c) { CalcWriteCell(a, c); }
    static std::map<CELLADDR, CALCCELL> Cells() { return StoredCells(); }
    // The tables whose changed mark (document word 1 + 0x200, 0, 1, table) is set.
    static std::vector<WORD> MarkedTables()
    {
        std::vector<WORD> v;
        // Both conditions are needed: the key must lie in the row used for table marks, and its
        // changed bit must be set, since a key can exist with the bit clear.
        for (const auto& [key, dwFlags] : StoredKeys(0x201))
            if (key[2] == kCalcTableRow && (dwFlags & kCalcTableChanged) != 0)
                v.push_back(key[3]);
        return v;
    }
    static std::vector<BYTE> LongTextOf(const CELLADDR& a)
    {
        DWORD dwText = 0;
        WORD cbText = 0;
        // A result of 0 means the address has no long text, which the tests see as an empty
        // vector.
        if (CalcLongTextFind(a.awPart, &dwText, &cbText) == 0)
            return {};
        const LONGTEXTSTORE* pStore = CalcLongTextStore(BYTE(a.awPart[0]), FALSE);
        // dwText is an offset into the store's bytes, not a pointer. The range is copied out, so
        // the result stays valid when the store changes later.
        return std::vector<BYTE>(pStore->bytes.begin() + dwText, pStore->bytes.begin() + dwText + cbText);
    }
};

// The source column is the destination offset modulo the source width: with a width of 2, offsets
// 0 to 3 read columns 0, 1, 0 and 1.
TEST_F(CellRanges, AFillRepeatsTheSourceOverTheDestination)
{
    // A 2 x 1 source (columns 0 and 1 of row 0) over a 4 x 1 destination (columns 0 to 3 of row 5).
    Put(CellOf(0, 0), RecordOf(10));
    Put(CellOf(1, 0), RecordOf(20, 0x40));
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(1, 0), CellOf(0, 5), CellOf(3, 5), TRUE));
    auto cells = Cells();
    EXPECT_EQ(cells[CellOf(0, 5)], RecordOf(10, kFilled));
    // The fill adds its change flags to those of the source record and replaces none: 0x40 becomes
    // 0x740.
    EXPECT_EQ(cells[CellOf(1, 5)], RecordOf(20, 0x40 | kFilled));
    EXPECT_EQ(cells[CellOf(2, 5)], RecordOf(10, kFilled)) << "offset 2 takes the source's offset 0";
    EXPECT_EQ(cells[CellOf(3, 5)], RecordOf(20, 0x40 | kFilled));
    EXPECT_EQ(cells[CellOf(0, 0)], RecordOf(10)) << "the source is kept";
    // Two source records and four filled ones; nothing is written outside the destination.
    EXPECT_EQ(cells.size(), 6u);
}

TEST_F(CellRanges, AFillWithoutKeepingTheSourceReadsItWholeForEveryRepeat)
{
    Put(CellOf(0, 0), RecordOf(10));
    Put(CellOf(1, 0), RecordOf(20));
    // FALSE drops the source, but only once the whole destination is filled. Dropping it after the
    // first pair would leave columns 2 and 3 with nothing to read.
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(1, 0), CellOf(0, 5), CellOf(3, 5), FALSE));
    auto cells = Cells();
    EXPECT_EQ(cells[CellOf(2, 5)], RecordOf(10, kFilled)) << "the second repeat still has its source";
    EXPECT_EQ(cells[CellOf(3, 5)], RecordOf(20, kFilled));
    EXPECT_EQ(cells.count(CellOf(0, 0)), 0u) << "the source is dropped after the fill";
    EXPECT_EQ(cells.count(CellOf(1, 0)), 0u);
}

TEST_F(CellRanges, AFillsEmptyEndAndEmptySourceRecords)
{
    Put(CellOf(0, 0), RecordOf(10));
    Put(CellOf(1, 0), CALCCELL{0, {}});   // an empty record
    // Records already at the destination of the empty and the missing source.
    Put(CellOf(1, 9), RecordOf(90));
    // Column 2 of the source row has no record at all, while column 1 has an empty one. Both must
    // clear what stands at their destination, so old records are placed at both.
    Put(CellOf(2, 9), RecordOf(91));
    // The source is 3 x 1, so the empty end makes the destination columns 0 to 2 of row 9.
    ASSERT_TRUE(EdtFillCellRange(CellOf(0, 0), CellOf(2, 0), CellOf(0, 9), kNoCell, TRUE));
    auto cells = Cells();
    EXPECT_EQ(cells[CellOf(0, 9)], RecordOf(10, kFilled)) << "an empty end: the source's size";
    EXPECT_EQ(cells.count(CellOf(1, 9)), 0u) << "the empty and the missing record drop their destinations";
    EXPECT_EQ(cells.count(CellOf(2, 9)), 0u);
    EXPECT_EQ(cells.count(CellOf(3, 9)), 0u);
}

TEST_F(CellRanges, RangesThatCannotBeWalkedChangeNothing)
{
    Put(CellOf(0, 0), RecordOf(10));
    EXPECT_FALSE(EdtFillCellRange(CellOf(1, 0), CellOf(0, 0), CellOf(0, 5), kNoCell, TRUE)) << "an end before its start";
    EXPECT_FALSE(EdtFillCellRange(kNoCell, CellOf(0, 0), CellOf(0, 5), kNoCell, TRUE)) << "an empty source";
    // Columns and rows 0 to 0xFFFE would make 65535 x 65535 cells, over four thousand million, so
    // the range is refused and not walked.
    EXPECT_FALSE(EdtFillCellRange(CellOf(0, 0), CellOf(0, 0), CellOf(0, 0), CellOf(0xFFFE, 0xFFFE), TRUE)) << "too many cells";
    EXPECT_FALSE(EdtCopyCellRange(CellOf(0, 0), CellOf(0, 0), kNoCell, TRUE, FALSE));
    // The refusals come before any write: the one record put in is still the only one.
    EXPECT_EQ(Cells().size(), 1u);
}

TEST_F(CellRanges, ACopyClearsTheDestinationAndAMoveOverlappingItsSourceLosesNothing)
{
    // Columns 0 to 2 of row 0 move one column right: the destination overlaps the source.
    Put(CellOf(0, 0), RecordOf(10));
    // The flag in the record and the text stored under the same address belong together, so the
    // test sets up both.
    Put(CellOf(1, 0), RecordOf(20, kCalcCellHasText));
    const BYTE abText[4] = {'L', 0, 'T', 0};
    ASSERT_EQ(CalcLongTextWrite(CellOf(1, 0).awPart, abText, 4), 0);
    Put(CellOf(2, 0), RecordOf(30));
    Put(CellOf(3, 0), RecordOf(40));   // in the destination: replaced
    // Column 0 goes to 1, 1 to 2 and 2 to 3. A plain walk from the left would overwrite record 20
    // in column 1 before it was read, so these results need every source record to be read before
    // its place is written.
    ASSERT_TRUE(EdtCopyCellRange(CellOf(0, 0), CellOf(2, 0), CellOf(1, 0), FALSE, TRUE));
    auto cells = Cells();
    EXPECT_EQ(cells.count(CellOf(0, 0)), 0u) << "the source outside the destination goes";
    // Unlike a fill, a copy carries the record's flags over unchanged, without the 0x700 of
    // kFilled.
    EXPECT_EQ(cells[CellOf(1, 0)], RecordOf(10));
    EXPECT_EQ(cells[CellOf(2, 0)], RecordOf(20, kCalcCellHasText));
    EXPECT_EQ(cells[CellOf(3, 0)], RecordOf(30));
    EXPECT_EQ(LongTextOf(CellOf(2, 0)), std::vector<BYTE>(abText, abText + 4)) << "the text of a cell that has one";
    EXPECT_EQ(MarkedTables(), std::vector<WORD>{7}) << "the table is marked changed";
}

TEST_F(CellRanges, ACopyKeepingItsSourceLeavesItAndCopiesNoTextWithoutBeingAsked)
{
    Put(CellOf(0, 0), RecordOf(10, kCalcCellHasText));
    const BYTE abText[2] = {'L', 0};
    ASSERT_EQ(CalcLongTextWrite(CellOf(0, 0).awPart, abText, 2), 0);
    Put(CellOf(5, 5), RecordOf(50));
    Put(CellOf(5, 6), RecordOf(60));
    // The source is rows 0 and 1 of column 0, and only row 0 has a record. The destination
    // therefore gets one record at row 5 and loses the one at row 6. The last two arguments keep
    // the source and leave long texts out.
    ASSERT_TRUE(EdtCopyCellRange(CellOf(0, 0), CellOf(0, 1), CellOf(5, 5), TRUE, FALSE));
    auto cells = Cells();
    EXPECT_EQ(cells[CellOf(0, 0)], RecordOf(10, kCalcCellHasText));
    EXPECT_EQ(cells[CellOf(5, 5)], RecordOf(10, kCalcCellHasText));
    EXPECT_EQ(cells.count(CellOf(5, 6)), 0u) << "a missing source leaves its destination empty";
    EXPECT_TRUE(LongTextOf(CellOf(5, 5)).empty()) << "no text copied unless asked";
    EXPECT_EQ(LongTextOf(CellOf(0, 0)).size(), 2u);
}

TEST_F(CellRanges, TableKeysByLetterAndFlags)
{
    g_fmtTbl.packetIds[0] = 3;   // the current table's packet
    // The seam turns 77 into 900, and it is 900 that must appear as the last part of the stored
    // key.
    g_calcSeams.tableValues[77] = 900;
    EdtRegisterTableKey('g', 77);
    EdtRegisterTableKey('x', 77);
    // One entry with flags 0 is all that the two calls leave: the letter 'x' adds nothing of its
    // own.
    EXPECT_EQ(StoredKeys(), (std::map<CALCKEY, DWORD>{{CALCKEY{515, 0, 2, 900}, 0}}));
    SetKeys({});
    EdtRefreshTableKey(5, 0x00);
    EXPECT_TRUE(StoredKeys().empty()) << "neither flag: nothing";
    SetKeys({{CALCKEY{515, 0, 2, 5}, 0x10}});
    // With 0x40 the key of kind 2 is used: table 5 is refreshed and its flags 0x10 come through
    // unchanged.
    EdtRefreshTableKey(5, 0x40);
    EXPECT_EQ(g_calcSeams.refreshed, std::vector<WORD>{5});
    EXPECT_EQ((StoredKeys()[CALCKEY{515, 0, 2, 5}]), 0x10u) << "written back";
    // The list only grows, so it is emptied to let the next check see its own calls alone.
    g_calcSeams.refreshed.clear();
    EdtCheckTableKey(6);
    EXPECT_TRUE(g_calcSeams.refreshed.empty()) << "no key of kind 1";
    g_eng.doc.bTableState = kEngTableIn;   // the insertion point in a table: kind 1
    // Two flags are set, so the last check can tell clearing the recalculation flag alone from
    // wiping the whole value.
    CalcWriteKey(CALCKEY{515, 0, 1, 6}, kCalcKeyRecalc | 0x02, kCalcKeyWriteMode);
    EdtCheckTableKey(6);
    EXPECT_EQ(g_calcSeams.refreshed, std::vector<WORD>{6});
    EXPECT_EQ((StoredKeys()[CALCKEY{515, 0, 1, 6}]), 0x02u) << "the recalculation flag is cleared";
    // The fixture's tear-down does not touch g_eng.doc, so the table state is put back here.
    g_eng.doc.bTableState = 0;
}

// A text of table and floating-cell codes over packets of their own types; the key index with
// the shared packets' keys.
class SharedTablePackets : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        g_calcSeams = CALCSEAMS{};
        g_eng.keyIndex = ENGKEYINDEX{};
        g_fmtTbl.packetIds[0] = 3;   // the current table's packet
    }
    void TearDown() override
    {
        EngKeyIndexFreeLevels();
        g_calcSeams = CALCSEAMS{};
        g_fmtTbl.packetIds = {};
        RangeTest::TearDown();
    }
    // A packet of the type with the given uses and two data bytes {id, type}.
    void TypedPacket(DWORD dwId, BYTE bType, LONG lUses)
    {
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, bType, 0, 2), dwId);
        // The type byte lets a test recognise the data after it has been copied into a packet with
        // another id.
        const BYTE data[2] = {BYTE(dwId), bType};
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, data, 2), 2);
        // The count is set by hand and has to equal the number of codes in the row's text that
        // name the packet, except where a row tests otherwise.
        ASSERT_EQ(setPrefixCount(m_pArea, dwId, lUses), 0);
    }
    static BYTES Table(std::vector<WORD> ids) { return VI(0x2AD4, std::move(ids), {0, 0, 0, 0}, 0x03); }
    static BYTES Floating(std::vector<WORD> ids) { return VI(0x44D4, std::move(ids), {0, 0, 0, 0, 0, 0}, 0x01); }
};

// The first code keeps the shared packets and each later one gets copies. In the first row packets
// 5 and 6 fall from two uses to one, and the second table names copies 1 and 2 with one use each.
// The table key is copied as well, with its flags 0x10, under the new id.
TEST_F(SharedTablePackets, ACodeSharingItsPacketGetsPrivateCopies)
{
    struct PACKET {
        DWORD dwId;
        BYTE bType;
        LONG lUses;
    };
    // The last two rows must come through unchanged: one has packets with a single use, the other
    // a shared packet whose type is not split even though it has two uses.
    const struct ROW {
        const char* pszName;
        std::vector<PACKET> packets;
        BYTES text, after;            // the text before and after the split
        std::vector<PACKET> uses;     // packets afterwards: id, type, uses
        std::map<CALCKEY, DWORD> keys;
        std::vector<WORD> refreshed;
    } rows[] = {
        {"two tables sharing their packets",
         {{5, 102, 2}, {6, 97, 2}},
         Txt({Table({5, 0, 0, 6}), Ch("ab"), B(0xBF), Table({5, 0, 0, 6}), Ch("cd"), B(0xBF)}),
         Txt({Table({5, 0, 0, 6}), Ch("ab"), B(0xBF), Table({1, 0, 0, 2}), Ch("cd"), B(0xBF)}),
         {{5, 102, 1}, {6, 97, 1}, {1, 102, 1}, {2, 97, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}, {CALCKEY{515, 0, 1, 1}, 0x10}},
         {1}},
        {"two floating cells sharing their packets",
         {{7, 103, 2}, {8, 96, 2}},
         Txt({Ch("x"), Floating({7, 8}), Ch("1"), V(0xD4, 0x45, 1), Floating({7, 8}), Ch("2"), V(0xD4, 0x45, 1)}),
         Txt({Ch("x"), Floating({7, 8}), Ch("1"), V(0xD4, 0x45, 1), Floating({1, 2}), Ch("2"), V(0xD4, 0x45, 1)}),
         {{7, 103, 1}, {8, 96, 1}, {1, 103, 1}, {2, 96, 1}},
         {{CALCKEY{515, 0, 2, 7}, 0x10}, {CALCKEY{515, 0, 2, 1}, 0x10}},
         {1}},
        {"three tables, one without a name record",
         {{5, 102, 3}},
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({1}), B(0xBF), Table({2}), B(0xBF)}),
         {{5, 102, 1}, {1, 102, 1}, {2, 102, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}, {CALCKEY{515, 0, 1, 1}, 0x10}, {CALCKEY{515, 0, 1, 2}, 0x10}},
         {1, 2}},
        {"tables with packets of their own",
         {{5, 102, 1}, {9, 102, 1}},
         Txt({Table({5}), B(0xBF), Table({9}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({9}), B(0xBF)}),
         {{5, 102, 1}, {9, 102, 1}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}},
         {}},
        {"no packet of type 102 or 103",
         {{5, 40, 2}},
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         Txt({Table({5}), B(0xBF), Table({5}), B(0xBF)}),
         {{5, 40, 2}},
         {{CALCKEY{515, 0, 1, 5}, 0x10}},
         {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Every row starts with a fresh area, so that ids 1 and 2 are free again for the copies.
        // The engine's pointer must follow, because the split works on the engine's current area.
        freePrefixArea(m_pArea);
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        for (const PACKET& p : row.packets)
            TypedPacket(p.dwId, p.bType, p.lUses);
        // Kind 2 goes with packet type 103, kind 1 with the others. Only the first packet gets a
        // key, which is why packet 9 of the fourth row has none afterwards.
        SetKeys({{CALCKEY{515, 0, WORD(row.packets.front().bType == 103 ? 2 : 1), WORD(row.packets.front().dwId)}, 0x10}});
        g_calcSeams.refreshed.clear();
        // The insertion point stands before a closing "z", after every code.
        const DWORD dwAt = DWORD(row.text.size());
        MakeTextWith(Txt({row.text, Ch("z")}), dwAt);
        // The result counts codes, not packets: the first row copies two packets for one table and
        // answers 1, and three tables sharing one packet answer 2.
        EXPECT_EQ(EdtSplitSharedTablePackets(), int(row.refreshed.size()));
        EXPECT_EQ(Text(), Txt({row.after, Ch("z")}));
        EXPECT_EQ(Cursor(), dwAt) << "the insertion point comes back";
        for (const PACKET& p : row.uses) {
            EXPECT_EQ(getPrefixType(m_pArea, p.dwId), p.bType) << "packet " << p.dwId;
            EXPECT_EQ(getPrefixCount(m_pArea, p.dwId), p.lUses) << "packet " << p.dwId;
            // Only the second byte is compared. A copy of packet 5 made as packet 1 still holds
            // {5, 102}, so the first byte is not its own id.
            BYTE data[2] = {};
            EXPECT_EQ(readPrefixData(m_pArea, p.dwId, 0, data, 2), 2);
            EXPECT_EQ(data[1], p.bType) << "packet " << p.dwId << " holds the shared packet's data";
        }
        size_t cPackets = 0;
        // The count of packet 0 serves as the upper bound of the ids, and type 0 marks an id as
        // not in use. Comparing the total catches copies that no code names.
        for (DWORD dw = 1; dw < DWORD(getPrefixCount(m_pArea, 0)); ++dw)
            cPackets += getPrefixType(m_pArea, dw) != 0 ? 1 : 0;
        EXPECT_EQ(cPackets, row.uses.size()) << "no packet left behind";
        EXPECT_EQ(StoredKeys(), row.keys);
        EXPECT_EQ(g_calcSeams.refreshed, row.refreshed);
    }
}

// From inside a sub-document the split runs over the main text, and the sub-document is current
// again afterwards with its text as it was.
class SharedTablePacketsInSubDocument : public DocTest {
protected:
    void TearDown() override
    {
        // Climbs to the outermost document before the base class tears down; this matters when a
        // failed ASSERT ends the test while the note is still current.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_calcSeams = CALCSEAMS{};
        DocTest::TearDown();
    }
};

TEST_F(SharedTablePacketsInSubDocument, TheMainTextIsSplitAndTheSubDocumentComesBack)
{
    // The fixture has no set-up of its own for the seams, so the test clears them itself.
    g_calcSeams = CALCSEAMS{};
    DOCSTATE* hMain = Create();
    ASSERT_NE(hMain, nullptr);
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwTable = newPrefix(pArea, 102, 0, 2);
    ASSERT_NE(dwTable, 0u);
    // Two uses, to match the two table codes put into the text below. With a single use there
    // would be nothing to split.
    ASSERT_EQ(setPrefixCount(pArea, dwTable, 2), 0);
    const auto table = [](DWORD dwId) {
        std::vector<WORD> ids{WORD(dwId)};
        // def points into ids, which lives only as long as this call, so the code is made before
        // the lambda returns.
        VARCODEDEF def{0xD4, 0x2A, 0x83, ids.data(), 1};
        return EngVarCodeMake(def);
    };
    const BYTES text = Txt({table(dwTable), Ch("a"), B(0xBF), table(dwTable), Ch("b"), B(0xBF)});
    EngInsertBytes(text.data(), DWORD(text.size()), 0);
    const WORD wNote = TextPacket("note");
    DOCSTATE* hNote = EngSubDocOpenWithText(wNote, kEngKindNote);
    ASSERT_NE(hNote, nullptr);
    ASSERT_EQ(g_eng.hDocCurrent, hNote);
    // Taken while the note is current, for comparison after the split has gone to the main text
    // and come back.
    const BYTES note = AllText();

    EXPECT_EQ(EdtSplitSharedTablePackets(), 1);
    EXPECT_EQ(g_eng.hDocCurrent, hNote) << "the sub-document is current again";
    EXPECT_EQ(AllText(), note);
    // AllText reads the current document, so the main text must be selected before it is checked.
    ASSERT_NE(EngSelectDocument(hMain), nullptr);
    DWORD dwCopy = 0;   // the other table packet
    // Each search starts one id after the last hit, and 0 ends the loop. With two packets of type
    // 102 the one that is not dwTable is the copy.
    for (DWORD dw = getPrefix(pArea, 102, 0); dw != 0; dw = getPrefix(pArea, 102, dw + 1))
        dwCopy = dw != dwTable ? dw : dwCopy;
    ASSERT_NE(dwCopy, 0u);
    EXPECT_EQ(AllText(), Txt({table(dwTable), Ch("a"), B(0xBF), table(dwCopy), Ch("b"), B(0xBF)}));
    EXPECT_EQ(getPrefixCount(pArea, dwTable), 1);
    EXPECT_EQ(getPrefixCount(pArea, dwCopy), 1);
}

} // namespace
