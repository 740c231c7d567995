// cellindex_test.cpp: the table cell index passes over small documents of table codes in a
// current text with the engine's real key index: which cells get which records, the flags of the
// table entry, the bounds on damaged codes, and the re-key of a whole document.
#include "codes/cellindex.h"

#include "engine/keylevels.h"
#include "engine/doctest.h"
#include "engine/enginetest.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "engine/kind3seams.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "support/currenttext.h"
#include "support/seamcalls.h"
#include "tables/calc/calcrec.h"
#include "tables/calcseams.h"
#include "tables/tblkeys.h"
#include "tables/cellindexseams.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr WORD kDoc = 3;
constexpr WORD kTable = 40;

using Bytes = std::vector<BYTE>;

void Put16(Bytes& v, UINT w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// A variable-length code: group, subgroup, total size, the first data byte, data, size, group.
Bytes VarCode(BYTE bGroup, BYTE bSub, BYTE bFirst, const Bytes& data)
{
    const UINT cb = 5 + UINT(data.size()) + 3;
    Bytes v{bGroup, bSub};
    Put16(v, cb);
    v.push_back(bFirst);
    v.insert(v.end(), data.begin(), data.end());
    Put16(v, cb);
    v.push_back(bGroup);
    return v;
}

// A column definition with its number format at data positions B + 16 to B + 18.
Bytes Column(WORD wAttr = 0, BYTE bAttr = 0)
{
    Bytes data(19, 0);
    // The format stands 16 to 18 bytes after the data start B.
    data[16] = BYTE(wAttr);
    data[17] = BYTE(wAttr >> 8);
    data[18] = bAttr;
    return VarCode(0xD4, 0x2C, 0, data);
}

// Cell records.
Bytes Formula(const std::string& s)
{
    Bytes v{0x81};
    Put16(v, 8 + UINT(s.size()));
    v.push_back(0);
    v.push_back(0);
    v.insert(v.end(), s.begin(), s.end());
    v.insert(v.end(), {0, 0, 0});   // the record's closing bytes
    return v;
}
Bytes PlainNumber()
{
    Bytes v{0x81};
    Put16(v, 8 + 11);
    v.push_back(0);
    v.push_back(0);
    Bytes data(11, 0);
    data[0] = 30;   // a number whose text length word (at 9) is 0: 11 bytes
    v.insert(v.end(), data.begin(), data.end());
    v.insert(v.end(), {0, 0, 0});
    return v;
}
Bytes EmptyValue() { return {0x81, 9, 0, 0, 0, 35, 0, 0, 0}; }
// The fixed-size records as the cell code writer lays them out, each closed by its code byte:
// the value (8 bytes and a kind byte), the spans (columns, rows), the number type (word, extra
// byte, own-type byte) and the format (flags, justification, vertical alignment, two words).
Bytes Value(BYTE b) { return {0x89, b, 0, 0, 0, 0, 0, 0, 0, 0, 0x89}; }
Bytes Span(BYTE b) { return {0x85, b, 1, 0x85}; }
Bytes OwnFormat(WORD w, BYTE b) { return {0x88, BYTE(w), BYTE(w >> 8), b, 1, 0x88}; }
Bytes CellFlags(BYTE b) { return {0x84, b, 0, 0, 0, 0, 0, 0, 0x84}; }

// A cell start (subgroup 10) or a row start (subgroup 11) carrying the records after a word and
// a two-byte lead block.
Bytes Cell(std::initializer_list<Bytes> records, bool fRow = false)
{
    Bytes data;
    Put16(data, 0x1111);
    Put16(data, 2);
    data.push_back(0xAA);
    data.push_back(0xBB);
    for (const Bytes& r : records)
        data.insert(data.end(), r.begin(), r.end());
    return VarCode(0xD0, fRow ? 0x0B : 0x0A, 0, data);
}
Bytes Row(std::initializer_list<Bytes> records) { return Cell(records, true); }
Bytes TableEnd() { return VarCode(0xD0, 0x11, 0, {}); }

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes v;
    for (const Bytes& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The records of the entry of a key by kind, or nothing when the index has no such entry.
struct ENTRY {
    bool fFound = false;
    WORD wFlags = 0;
    std::map<BYTE, Bytes> records;
};
ENTRY ReadEntry(WORD k0, WORD k1, WORD k2, WORD k3)
{
    KEYRESULT r{};
    r.awKey[0] = k0;
    r.awKey[1] = k1;
    r.awKey[2] = k2;
    r.awKey[3] = k3;
    ENTRY e;
    if (EngKeyIndexSeek(&r) != 0 || r.bStatus != kKeyFound)
        return e;
    const BYTE* p = r.pBlock + r.offEntry;
    e.fFound = true;
    e.wFlags = KeyGetWord(p + kKeyEntryFlagsAt);
    const UINT cb = KeyGetWord(p + kKeyEntryLengthAt);
    for (UINT off = kKeyEntryMin; off + 3 <= cb;) {
        const UINT cbData = KeyGetWord(p + off + 1);
        e.records[p[off]] = Bytes(p + off + 3, p + off + 3 + cbData);
        off += 3 + cbData;
    }
    return e;
}
ENTRY CellEntry(WORD wRow, WORD wColumn, WORD wTable = kTable) { return ReadEntry(kDoc, wTable, wRow, wColumn); }
ENTRY TableEntry(WORD wTable = kTable) { return ReadEntry(kCixObjectClass | kDoc, 0, kCixKindTable, wTable); }

// Counts the cell entries of a table.
size_t CellCount(WORD wTable = kTable)
{
    KEYRANGE r{};
    r.awLow[0] = r.awHigh[0] = kDoc;
    r.awLow[1] = r.awHigh[1] = wTable;
    r.awHigh[2] = r.awHigh[3] = kCixCellLast;
    std::memcpy(r.awCur, r.awLow, sizeof r.awCur);
    size_t c = 0;
    for (KEYRESULT res{}; EngKeyIndexNext(&r, &res) == kKeyNextFound; res = KEYRESULT{})
        ++c;
    return c;
}

void StoreEntry(WORD k0, WORD k1, WORD k2, WORD k3, WORD wFlags)
{
    BYTE entry[kKeyEntryMin];
    const WORD awKey[kKeyWords] = {k0, k1, k2, k3};
    TblInitKeyEntry(entry, awKey);
    KeyPutWord(entry + kKeyEntryFlagsAt, wFlags);
    ASSERT_EQ(EngKeyIndexInsert(entry), 0);
}

class CellIndexTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_calcSeams = {};
        g_tblCellValues = {};
        g_engKind3Seams = {};
        g_eng.doc.bDocNumber = BYTE(kDoc);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_text.reset();
        g_eng.doc.bTableState = 0;
        g_fmtTbl.packetIds = {};
        g_fmt.lTablePos = kFmtTablePosUnset;
        g_calcSeams = {};
        g_tblCellValues = {};
        g_engKind3Seams = {};
        EngineTest::TearDown();
    }
    // Makes the text current: some leading characters, then the table at offset 4; the cursor
    // ends at the end of the text.
    void Text(const Bytes& table, WORD wTable = kTable)
    {
        Bytes all{'a', 'b', 'c', 'd'};
        all.insert(all.end(), table.begin(), table.end());
        all.push_back('z');
        m_text = std::make_unique<CTestCurrentText>();
        for (BYTE b : all)
            EngTextPutByte(b);
        // The insertion point stands in the table that begins at offset 4, before its first cell.
        g_eng.doc.bTableState |= kEngTableIn;
        g_fmtTbl.packetIds[0] = wTable;
        g_fmt.lTablePos = 4;
        g_fmt.iCellRow = kTblNoCell;
        g_fmt.iCellColumn = kTblNoCell;
    }
    std::unique_ptr<CTestCurrentText> m_text;
};

TEST_F(CellIndexTest, FormulaCellsGetTheirRecordsAndPlainNumbersNone)
{
    Text(Join({Column(), Column(0x1234, 5), Column(), Column(),
               Row({Formula("=A2"), Value(7)}),                 // r0 c0: kinds 4 and 3
               Cell({Formula("=B2")}),                          // r0 c1: kind 4, column format
               Cell({PlainNumber(), Value(9)}),                 // r0 c2: nothing
               Cell({Formula("=C3"), OwnFormat(7, 1), CellFlags(0x40)}),   // r0 c3: own format
               Row({EmptyValue(), Value(1)}),                   // r1 c0: nothing
               TableEnd(),
               Cell({Formula("=after")})}));                    // outside the table
    StoreEntry(kCixObjectClass | kDoc, 0, kCixKindTable, kTable, kCixRebuild | kCixNoFormula);
    // A long text of an old record of the table goes with the table's old records.
    const WORD awOld[kKeyWords] = {kDoc, kTable, 9, 9};
    const BYTE abText[2] = {'x', 0};
    ASSERT_EQ(CalcLongTextWrite(awOld, abText, 2), 0);
    g_tblCellValues = {0x5555, 0x66, 0x77};
    const DWORD dwCursor = EngTextCursorOffset();

    TblRebuildCellIndex(kDoc, kTable);

    const ENTRY c00 = CellEntry(0, 0);
    ASSERT_TRUE(c00.fFound);
    EXPECT_EQ(c00.records.at(kCixRecFormula), (Bytes{'=', 'A', '2'}));
    EXPECT_EQ(c00.records.at(kCixRecValue), (Bytes{7, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c00.records.count(kCixRecFormat), 0u) << "no format in column 0";
    EXPECT_EQ(c00.wFlags, 0x0004 | 0x0008) << "a value clears 0x0200, a formula 0x0400";

    const ENTRY c01 = CellEntry(0, 1);
    ASSERT_TRUE(c01.fFound);
    EXPECT_EQ(c01.records.at(kCixRecFormat), (Bytes{0x34, 0x12, 5, 0})) << "the column's number format";
    EXPECT_EQ(c01.records.count(kCixRecValue), 0u);
    EXPECT_FALSE(CellEntry(0, 2).fFound) << "a plain number needs no entry";
    const ENTRY c03 = CellEntry(0, 3);
    ASSERT_TRUE(c03.fFound);
    EXPECT_EQ(c03.records.at(kCixRecFormat), (Bytes{7, 0, 1, 0x40})) << "the cell's own format and flags";
    EXPECT_FALSE(CellEntry(1, 0).fFound) << "an empty value needs no entry";
    EXPECT_EQ(CellCount(), 3u) << "nothing after the table end";

    const ENTRY table = TableEntry();
    EXPECT_EQ(table.wFlags, kCixRebuilt) << "0x0100 and 0x0400 cleared, a formula was written";
    EXPECT_EQ(g_tblCellValues.wAttr, 0x5555) << "the engine's cell values come back";
    EXPECT_EQ(g_tblCellValues.bAttr, 0x66);
    EXPECT_EQ(g_tblCellValues.bFlags, 0x77);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the cursor is back";
    DWORD dwText = 0;
    WORD cbText = 0;
    EXPECT_EQ(CalcLongTextFind(awOld, &dwText, &cbText), 0) << "the old long text is gone";
    CalcFreeTextList(BYTE(kDoc));
}

TEST_F(CellIndexTest, CellsTheCellCodeWriterMadeGiveEveryRecordTheirItemsHold)
{
    // A row whose start (cell 0) is followed by two long cell codes written by the table
    // engine's own writer: every item has the size the engine's sub-code table gives it, so the
    // records after a format item (0x84) and a number type (0x88) are read at their places.
    const Bytes columns = Join({Column(), Column(), Column(0x0101, 2)});
    Text(Join({columns, Bytes{0xC5}, TableEnd()}));
    const DWORD dwRowEnd = 4 + UINT(columns.size()) + 1;
    EngTextMoveRawTo(dwRowEnd);
    TBLCELL second{};
    second.content = {'=', 'A', '1'};
    second.heldValue = 3.0;
    second.lineFlags = 0x10;
    TBLCELL first{};
    first.content = {'=', 'B', '1', '*', '2'};
    first.flags = 0x41;   // attributes set, left out of calculations
    first.attr = 0x0009;
    first.explicitNumType = 1;
    first.numType = 0x0203;
    first.numExtra = 5;
    first.heldValue = 6.0;
    // Each code goes right after the insertion point: the second cell first.
    TblInsertCellCode(second, 1, 1, kTblCellWithContent | kTblCellWithValue);
    TblInsertCellCode(first, 1, 1, kTblCellWithContent | kTblCellWithValue);
    StoreEntry(kCixObjectClass | kDoc, 0, kCixKindTable, kTable, 0);

    TblRebuildCellIndex(kDoc, kTable);

    const auto valueBytes = [](double d) {
        Bytes v(sizeof d);
        std::memcpy(v.data(), &d, sizeof d);
        return v;
    };
    const ENTRY c01 = CellEntry(0, 1);
    ASSERT_TRUE(c01.fFound);
    EXPECT_EQ(c01.records.at(kCixRecFormula), (Bytes{'=', 'B', '1', '*', '2'}));
    ASSERT_EQ(c01.records.count(kCixRecValue), 1u) << "the value after the format and number-type items";
    EXPECT_EQ(c01.records.at(kCixRecValue), valueBytes(6.0));
    EXPECT_EQ(c01.records.at(kCixRecFormat), (Bytes{0x03, 0x02, 5, 0x41})) << "its own number type and flags";
    const ENTRY c02 = CellEntry(0, 2);
    ASSERT_TRUE(c02.fFound);
    EXPECT_EQ(c02.records.at(kCixRecFormula), (Bytes{'=', 'A', '1'}));
    EXPECT_EQ(c02.records.at(kCixRecValue), valueBytes(3.0));
    EXPECT_EQ(c02.records.at(kCixRecFormat), (Bytes{1, 1, 2, 0})) << "its column's number format";
    EXPECT_EQ(CellCount(), 2u);
}

TEST_F(CellIndexTest, PlainNumberTablesGetValuesOnlyWhenTheTableAsksForThem)
{
    struct ROW {
        const char* name;
        WORD wTableFlags;
        bool fValueEntry;
        WORD wFlagsAfter;
    };
    const ROW rows[] = {
        {"values only with formulas", 0, false, kCixRebuilt | kCixNoFormula},
        {"values for every cell", kCixAllValues, true, kCixAllValues | kCixRebuilt | kCixNoFormula},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        Text(Join({Column(), Column(0x0101, 2), Row({PlainNumber(), Value(4)}), Cell({PlainNumber(), Value(5)}), TableEnd()}));
        StoreEntry(kCixObjectClass | kDoc, 0, kCixKindTable, kTable, row.wTableFlags);
        TblRebuildCellIndex(kDoc, kTable);
        EXPECT_EQ(CellEntry(0, 0).fFound, row.fValueEntry);
        const ENTRY c01 = CellEntry(0, 1);
        EXPECT_EQ(c01.fFound, row.fValueEntry);
        if (row.fValueEntry) {
            EXPECT_EQ(c01.records.at(kCixRecValue)[0], 5);
            EXPECT_EQ(c01.records.at(kCixRecFormat), (Bytes{1, 1, 2, 0}));
            EXPECT_EQ(c01.records.count(kCixRecFormula), 0u);
        }
        EXPECT_EQ(TableEntry().wFlags, row.wFlagsAfter);
        m_text.reset();
    }
}

TEST_F(CellIndexTest, SpansAndPassedOverStretchesMoveTheColumnsRight)
{
    const Bytes stretchOpen{0xF1, 0, 0x22, 0x11, 0xF1};
    const Bytes stretchOtherClose{0xF1, 1, 0x99, 0x99, 0xF1};   // another word: not the close
    const Bytes stretchClose{0xF1, 1, 0x22, 0x11, 0xF1};
    Text(Join({Column(), Column(), Column(), Column(), Column(),
               Row({Span(3), Formula("=wide")}),          // r0 c0 covers c0 to c2
               Cell({Formula("=next")}),                  // r0 c3
               stretchOpen, Cell({Formula("=hidden1")}), stretchOtherClose, Cell({Formula("=hidden2")}), stretchClose,
               Bytes{0x8D}, Cell({Formula("=hidden3")}), Bytes{0x8E},
               VarCode(0xD0, 0x0A, 0x40, {}),             // passed over: first data byte 0x40
               Cell({Formula("=last"), Span(0x82)}),      // r0 c4: span with 0x80: no entry
               Row({Formula("=r1")}),                     // r1 c0
               TableEnd()}));
    StoreEntry(kCixObjectClass | kDoc, 0, kCixKindTable, kTable, 0);
    TblRebuildCellIndex(kDoc, kTable);
    EXPECT_TRUE(CellEntry(0, 0).fFound);
    EXPECT_EQ(CellEntry(0, 3).records.at(kCixRecFormula), (Bytes{'=', 'n', 'e', 'x', 't'}));
    EXPECT_FALSE(CellEntry(0, 4).fFound) << "span bit 0x80";
    EXPECT_EQ(CellEntry(1, 0).records.at(kCixRecFormula), (Bytes{'=', 'r', '1'}));
    EXPECT_EQ(CellCount(), 3u) << "no cell inside a stretch got an entry";
}

TEST_F(CellIndexTest, DamagedCellsAndColumnsPastTheTableGetNoEntry)
{
    // A record whose size runs past its cell code, a formula bigger than the work buffer, and a
    // table wider than the column table: those cells are passed over and the pass goes on.
    Bytes runaway = Cell({Formula("=ok")});
    const size_t cbFormula = Formula("=ok").size();
    ASSERT_EQ(runaway[runaway.size() - 3 - cbFormula], 0x81);
    runaway[runaway.size() - 3 - cbFormula + 1] = 0xFF;   // the formula record's size low byte
    Bytes columns;
    for (UINT i = 0; i < kCixColumns + 2; ++i) {
        const Bytes c = Column();
        columns.insert(columns.end(), c.begin(), c.end());
    }
    Bytes wideRow;
    for (UINT i = 0; i < kCixColumns + 1; ++i) {
        const Bytes c = i == 0 ? Row({Formula("=c0")}) : Cell({Formula("=c")});
        wideRow.insert(wideRow.end(), c.begin(), c.end());
    }
    Text(Join({columns, wideRow,
               Row({Formula("=r1")}),
               runaway,                                          // r1 c1: damaged
               Cell({Formula(std::string(kCixWorkBytes, 'x'))}),   // r1 c2: too big
               Cell({Formula("=fine")}),                         // r1 c3
               TableEnd()}));
    StoreEntry(kCixObjectClass | kDoc, 0, kCixKindTable, kTable, 0);
    TblRebuildCellIndex(kDoc, kTable);
    EXPECT_TRUE(CellEntry(0, kCixColumns - 1).fFound);
    EXPECT_FALSE(CellEntry(0, kCixColumns).fFound) << "a column past the table's room";
    EXPECT_TRUE(CellEntry(1, 0).fFound);
    EXPECT_FALSE(CellEntry(1, 1).fFound) << "a record running past its code";
    EXPECT_FALSE(CellEntry(1, 2).fFound) << "a cell bigger than the work buffer";
    EXPECT_EQ(CellEntry(1, 3).records.at(kCixRecFormula), (Bytes{'=', 'f', 'i', 'n', 'e'}));
}

TEST_F(CellIndexTest, OldEntriesGoEvenWithoutATableEntryAndOtherTablesStay)
{
    Text(Join({Column(), Row({Formula("=x")}), TableEnd()}));
    StoreEntry(kDoc, kTable, 5, 5, 0);            // an old cell entry of this table
    StoreEntry(kDoc, kTable + 1, 0, 0, 0);        // a cell of another table
    TblRebuildCellIndex(kDoc, kTable);
    EXPECT_EQ(CellCount(), 0u) << "old entries deleted, none built without a table entry";
    EXPECT_EQ(CellCount(kTable + 1), 1u);

    // Table 0 and a table number that leads nowhere change nothing.
    StoreEntry(kDoc, kTable, 5, 5, 0);
    TblRebuildCellIndex(kDoc, 0);
    TblRebuildCellIndex(kDoc, kTable + 7);
    EXPECT_EQ(CellCount(), 1u);
}

}  // namespace

namespace {

// The re-key of a whole document, over a document made by the engine with table and
// floating-cell packets in its prefix area.
class RekeyTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_calcSeams = {};
        g_tblCellValues = {};
        g_engKind3Seams = {};
        ASSERT_NE(Create(), nullptr);
        m_wDoc = g_eng.doc.bDocNumber;
        m_pArea = PfxBoundArea();
        ASSERT_NE(m_pArea, nullptr);
    }
    void TearDown() override
    {
        g_calcSeams = {};
        g_engKind3Seams = {};
        DocTest::TearDown();
    }
    WORD Packet(BYTE bType)
    {
        const BYTE data[4] = {};
        const DWORD dwId = newPrefix(m_pArea, bType, 0, sizeof data);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data, sizeof data), LONG(sizeof data));
        return WORD(dwId);
    }
    static void PutText(const Bytes& v)
    {
        for (BYTE b : v)
            EngTextPutByte(b);
    }
    ENTRY Object(WORD wKind, WORD wId) const { return ReadEntry(kCixObjectClass | m_wDoc, 0, wKind, wId); }
    size_t Count(WORD k0, WORD k1) const
    {
        KEYRANGE r{};
        r.awLow[0] = r.awHigh[0] = k0;
        r.awLow[1] = r.awHigh[1] = k1;
        r.awHigh[2] = r.awHigh[3] = 0xFFFF;
        std::memcpy(r.awCur, r.awLow, sizeof r.awCur);
        size_t c = 0;
        for (KEYRESULT res{}; EngKeyIndexNext(&r, &res) == kKeyNextFound; res = KEYRESULT{})
            ++c;
        return c;
    }
    size_t RefEntries() const
    {
        size_t c = 0;
        for (WORD i = 0; i < 8; ++i)
            c += ReadEntry(kCixObjectClass | m_wDoc, 0, kCixKindRefs, i).fFound ? 1 : 0;
        return c;
    }
    WORD m_wDoc = 0;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(RekeyTest, NewObjectsAreRegisteredAndFlaggedHiddenOnesLoseTheirEntries)
{
    const WORD wShown = Packet(102);
    const WORD wHidden = Packet(102);
    const WORD wFloat = Packet(103);
    // The text holds no table or floating-cell codes of its own: the objects' rebuild from their
    // codes is the end-to-end tests' (tablecalc_test.cpp), this one checks registration and the
    // drop of dependants.
    PutText({'a', 'b', 'c', 'd'});
    // The hidden table's only code stands in a text packet that is used only hidden.
    const Bytes code = {0xD4, 0x2A, 15, 0, 0x80, 1, BYTE(wHidden), BYTE(wHidden >> 8), 0, 0, 0, 0, 15, 0, 0xD4};
    const DWORD dwHiddenText = newPrefix(m_pArea, 50, kTblPfxFlagText, LONG(code.size()));
    ASSERT_EQ(writePrefixData(m_pArea, dwHiddenText, 0, code.data(), LONG(code.size())), LONG(code.size()));
    ASSERT_EQ(setPrefixCount(m_pArea, dwHiddenText, 0), 0);
    ASSERT_EQ(setHiddenPrefixCount(m_pArea, dwHiddenText, 1), 0);
    // The hidden table had an entry, cell entries and a name it owns; a sub-kind 3 entry is flagged.
    StoreEntry(kCixObjectClass | m_wDoc, 0, kCixKindTable, wHidden, 0);
    StoreEntry(m_wDoc, wHidden, 0, 0, 0);
    StoreEntry(m_wDoc, wHidden, 1, 2, 0);
    StoreEntry(kEngNamedKeyBit | m_wDoc, wHidden, 77, 0, 0);
    StoreEntry(kCixObjectClass | m_wDoc, 0, kCixKindRefs, 4, kCixRebuild);
    StoreEntry(m_wDoc, 0, 0, wFloat, kCalcHasValue);   // the floating cell's old record
    const WORD wRefs = Packet(104);
    CursorTo(1);
    EngSeamCallsClear();

    TblRekeyDocument(m_wDoc);

    const ENTRY shown = Object(kCixKindTable, wShown);
    ASSERT_TRUE(shown.fFound) << "a new table gets an entry";
    EXPECT_EQ(shown.wFlags, kCixRebuild) << "flagged for its rebuild; no code of it is found to rebuild from";
    EXPECT_EQ(Count(m_wDoc, wShown), 0u);

    const ENTRY hidden = Object(kCixKindTable, wHidden);
    ASSERT_TRUE(hidden.fFound);
    EXPECT_EQ(hidden.wFlags & kCixRebuild, kCixRebuild) << "flagged, never rebuilt";
    EXPECT_EQ(Count(m_wDoc, wHidden), 0u) << "its cell entries are gone";
    EXPECT_EQ(Count(kEngNamedKeyBit | m_wDoc, wHidden), 0u) << "and its names";

    const ENTRY floating = Object(kCixKindFloat, wFloat);
    ASSERT_TRUE(floating.fFound) << "a new floating cell gets an entry";
    EXPECT_EQ(floating.wFlags, kCixRebuild);
    EXPECT_FALSE(ReadEntry(m_wDoc, 0, 0, wFloat).fFound) << "its old record is dropped";

    EXPECT_EQ(getPrefixType(m_pArea, wRefs), 0) << "a flagged sub-kind 3 entry resets them: their packets go";
    EXPECT_EQ(RefEntries(), 0u);
    EXPECT_EQ(EngTextCursorOffset(), 1u) << "the cursor is back";
}

TEST_F(RekeyTest, ADocumentWithoutTablesOnlyLosesItsReferenceEntries)
{
    struct ROW {
        const char* name;
        BYTE bMode;
        WORD wRefFlags;
        bool fReset;
    };
    const ROW rows[] = {
        {"nothing flagged", 0, 0, false},
        {"a flagged reference entry", 0, kCixRebuild, true},
        {"the mode rebuilds them every time", kEngModeRekeyRefs, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_engKind3Seams = {row.bMode, 0};
        StoreEntry(kCixObjectClass | m_wDoc, 0, kCixKindRefs, 1, row.wRefFlags);
        StoreEntry(kCixObjectClass | m_wDoc, 0, kCixKindRefs, 2, 0);
        StoreEntry(m_wDoc + 1, 9, 0, 0, 0);   // another document's cell
        // The document's cell-reference packets: one whose data names its own id, one not.
        const WORD wOwn = Packet(104);
        const BYTE abOwn[2] = {BYTE(wOwn), BYTE(wOwn >> 8)};
        ASSERT_EQ(writePrefixData(m_pArea, wOwn, 0, abOwn, 2), 2);
        const WORD wOther = Packet(104);
        TblRekeyDocument(m_wDoc);
        EXPECT_EQ(getPrefixType(m_pArea, wOwn) == 0, row.fReset) << "the packets go with a reset";
        EXPECT_EQ(getPrefixType(m_pArea, wOther) == 0, row.fReset);
        EXPECT_EQ((g_engKind3Seams.bChangeFlags & kEngChangeRefsReset) != 0, row.bMode != 0);
        EXPECT_EQ(RefEntries(), 0u);
        EXPECT_EQ(Count(m_wDoc + 1, 9), 1u);
        EXPECT_EQ(Count(m_wDoc, 0), 0u) << "no floating cell's record is written";
    }
}

}  // namespace

namespace {

TEST_F(RekeyTest, WithoutRoomForTheListNothingIsRegisteredButTheLaterStepsRun)
{
    const WORD wTable = Packet(102);
    PutText(Join({Column(), Row({Formula("=1")}), TableEnd()}));
    StoreEntry(kCixObjectClass | m_wDoc, 0, kCixKindRefs, 1, 0);
    PlatHeapFailAt(EngHeap(), 1);   // the list of table and floating-cell packets
    TblRekeyDocument(m_wDoc);
    PlatHeapFailReset();
    EXPECT_FALSE(Object(kCixKindTable, wTable).fFound) << "no entry created";
    EXPECT_EQ(Count(m_wDoc, wTable), 0u);
    EXPECT_EQ(RefEntries(), 0u) << "the reference entries still go";
}

}  // namespace
