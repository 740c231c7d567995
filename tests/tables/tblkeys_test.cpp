// tblkeys_test.cpp: the key-index upkeep of tables and documents, and where name packets are
// named.
#include "tables/tblkeys.h"

#include "engine/keyindextest.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/refadjust.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The document number fills the low byte of a key's first word, which leaves the high byte for a
// class such as 0x200.
constexpr WORD kKeysDoc = 2;
constexpr WORD kKeysTable = 7;

class TblKeysTest : public KeyIndexTest {
protected:
    void SetUp() override
    {
        // Long texts are kept per document outside the key index, so they are freed separately.
        // Document 0 is included because one test writes its text there.
        KeyIndexTest::SetUp();
        CalcFreeTextList(BYTE(kKeysDoc));
        CalcFreeTextList(0);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        CalcFreeTextList(BYTE(kKeysDoc));
        CalcFreeTextList(0);
        KeyIndexTest::TearDown();
    }
    // A record of a cell whose data byte tells it apart.
    static void Record(const KEY& key, BYTE bTag) { ASSERT_EQ(Insert(key, 13, 0, bTag), 0); }
    // Every byte of the text is the tag, so reading just the first stored byte is enough to
    // recognise it.
    static void LongText(const KEY& key, BYTE bTag)
    {
        const std::vector<BYTE> text(200, bTag);
        ASSERT_EQ(CalcLongTextWrite(key.data(), text.data(), WORD(text.size())), 0);
    }
    // The tag bytes of a table's records by (row, column).
    static std::map<std::pair<WORD, WORD>, BYTE> Cells(WORD wTable)
    {
        std::map<std::pair<WORD, WORD>, BYTE> m;
        // The leading 0 is the flag mask, which lets entries with whatever flags through. The
        // range runs over all rows and columns of one table up to 0xFFF0, and the position in it
        // advances inside r, so r must outlive the loop.
        KEYRANGE r{0, {kKeysDoc, wTable, 0, 0}, {kKeysDoc, wTable, 0, 0}, {kKeysDoc, wTable, 0xFFF0, 0xFFF0}, 0};
        for (KEYRESULT k{}; EngKeyIndexNext(&r, &k) == kKeyNextFound; k = KEYRESULT{})
            m[{k.awKey[2], k.awKey[3]}] = k.pBlock[k.offEntry + 12];
        return m;
    }
    static std::map<std::pair<WORD, WORD>, BYTE> Texts(WORD wTable)
    {
        std::map<std::pair<WORD, WORD>, BYTE> m;
        for (const auto& k : CalcLongTextKeys(KEYRANGE{0, {kKeysDoc, wTable, 0, 0}, {kKeysDoc, wTable, 0, 0},
                                                        {kKeysDoc, wTable, 0xFFF0, 0xFFF0}, 0})) {
            // The find gives an offset into the document's text store, not a pointer; the tag is
            // the byte at that offset.
            DWORD dw = 0;
            WORD cb = 0;
            EXPECT_EQ(CalcLongTextFind(k.data(), &dw, &cb), 1);
            m[{k[2], k[3]}] = CalcLongTextStore(BYTE(kKeysDoc), FALSE)->bytes[dw];
        }
        return m;
    }
    static bool Has(const KEY& key)
    {
        KEYRESULT r{{key[0], key[1], key[2], key[3]}, nullptr, 0, 0};
        // A seek can return 0 without an exact match, so the status has to be checked too.
        return EngKeyIndexSeek(&r) == 0 && r.bStatus == kKeyFound;
    }
};

TEST_F(TblKeysTest, DeletingColumnsDropsThemInEveryRowAndMovesTheRestLeft)
{
    for (WORD r = 0; r < 3; ++r)
        for (WORD c = 0; c < 5; ++c)
            Record({kKeysDoc, kKeysTable, r, c}, BYTE(10 * r + c));
    // One text stands in a column that goes and one in a column that moves, so both outcomes are
    // seen.
    LongText({kKeysDoc, kKeysTable, 1, 3}, 0x13);
    LongText({kKeysDoc, kKeysTable, 1, 4}, 0x14);
    Record({kKeysDoc, 8, 0, 3}, 0x77);   // another table

    // The key's last word is the first column to delete. Its row word is 0, yet the deletion
    // reaches every row of the table.
    const WORD awAt[kKeyWords] = {kKeysDoc, kKeysTable, 0, 2};
    TblRenumberColumnsDelete(awAt, 2);

    // Columns 2 and 3 go and column 4 takes number 2. In row 1 that leaves tags 10, 11 and 14 in
    // columns 0 to 2.
    std::map<std::pair<WORD, WORD>, BYTE> want;
    for (WORD r = 0; r < 3; ++r) {
        want[{r, 0}] = BYTE(10 * r);
        want[{r, 1}] = BYTE(10 * r + 1);
        want[{r, 2}] = BYTE(10 * r + 4);
    }
    EXPECT_EQ(Cells(kKeysTable), want);
    EXPECT_EQ(Texts(kKeysTable), (std::map<std::pair<WORD, WORD>, BYTE>{{{1, 2}, 0x14}})) << "long texts follow";
    EXPECT_EQ(Cells(8).size(), 1u) << "another table is left alone";
}

TEST_F(TblKeysTest, InsertingAndDeletingRowsMovesTheRecordsBehind)
{
    for (WORD r = 0; r < 8; ++r)
        Record({kKeysDoc, kKeysTable, r, 1}, BYTE(r));
    const WORD awAt[kKeyWords] = {kKeysDoc, kKeysTable, 4, 0};
    // TRUE inserts after row 4, so row 4 keeps its number and rows 5 to 7 become 8 to 10.
    TblRenumberRowsInsert(awAt, 3, TRUE);
    std::map<std::pair<WORD, WORD>, BYTE> want;
    for (WORD r = 0; r < 8; ++r)
        want[{WORD(r < 5 ? r : r + 3), 1}] = BYTE(r);
    EXPECT_EQ(Cells(kKeysTable), want) << "rows 5 and on move down by 3";

    // Rows 5 to 7 are the empty ones just made, so deleting them loses no record and brings 8 to
    // 10 back to 5 to 7.
    const WORD awDel[kKeyWords] = {kKeysDoc, kKeysTable, 5, 0};
    TblRenumberRowsDelete(awDel, 3);
    want.clear();
    for (WORD r = 0; r < 8; ++r)
        want[{r, 1}] = BYTE(r);
    EXPECT_EQ(Cells(kKeysTable), want) << "and back";

    const WORD awCol[kKeyWords] = {kKeysDoc, kKeysTable, 0, 0};
    // FALSE inserts before column 0, so that column moves as well, and column 1 becomes 1 + 2 = 3.
    TblRenumberColumnsInsert(awCol, 2, FALSE);
    EXPECT_EQ(Cells(kKeysTable).count({0, 3}), 1u) << "column 1 moves to 3";
}

TEST_F(TblKeysTest, SplitAndJoinMoveRecordsBetweenTables)
{
    Record({kKeysDoc, 9, 0, 1}, 0x91);
    Record({kKeysDoc, 9, 2, 0}, 0x92);
    LongText({kKeysDoc, 9, 2, 0}, 0x92);
    Record({kKeysDoc, kKeysTable, 3, 0}, 0x73);
    // Entries about a table, as opposed to its cells, have class 0x200 in the first word, a kind
    // in the third and the table number in the fourth.
    const WORD wTables = WORD(kKeysDoc | 0x200);
    Record({wTables, 0, 1, 9}, 1);
    Record({wTables, 0, 3, 9}, 3);
    Record({wTables, 0, 1, kKeysTable}, 1);

    // Table 9 is appended below the 4 rows of table 7: its row 0 becomes row 4 and its row 2
    // becomes row 6, for records and long texts alike.
    TblJoinCellData(kKeysDoc, kKeysTable, 9, 4);
    EXPECT_EQ(Cells(kKeysTable), (std::map<std::pair<WORD, WORD>, BYTE>{{{3, 0}, 0x73}, {{4, 1}, 0x91}, {{6, 0}, 0x92}}));
    EXPECT_EQ(Texts(kKeysTable), (std::map<std::pair<WORD, WORD>, BYTE>{{{6, 0}, 0x92}}));
    EXPECT_TRUE(Cells(9).empty());
    EXPECT_FALSE(Has({wTables, 0, 1, 9})) << "the second table's entries go";
    EXPECT_FALSE(Has({wTables, 0, 3, 9}));
    EXPECT_TRUE(Has({wTables, 0, 1, kKeysTable}));

    // The reverse step: rows from 4 on go to table 9 with 4 taken off, and row 3 stays. The class
    // 0x200 entries of table 9 dropped by the join are not checked again here.
    TblSplitCellData(kKeysDoc, kKeysTable, 9, 4);
    EXPECT_EQ(Cells(kKeysTable), (std::map<std::pair<WORD, WORD>, BYTE>{{{3, 0}, 0x73}}));
    EXPECT_EQ(Cells(9), (std::map<std::pair<WORD, WORD>, BYTE>{{{0, 1}, 0x91}, {{2, 0}, 0x92}}));
    EXPECT_EQ(Texts(9), (std::map<std::pair<WORD, WORD>, BYTE>{{{2, 0}, 0x92}}));
}

TEST_F(TblKeysTest, ReleasingADocumentKeepsTheFunctionNameRecord)
{
    // Document 0, whose class-0x02 word is that of the function-name record.
    const std::vector<KEY> gone = {{0, 7, 1, 1},     {0x100, 0, 5, 0}, {0x300, 1, 1, 1}, {0x400, 0, 0, 4},
                                   {0xFF00, 1, 2, 3}, {0x200, 0, 1, 7}, {0x200, 0, 2, 8}, {0x200, 0, 3, 7}};
    // Class 0x200 keys whose third word is 4 or 5 survive, while those with 1, 2 or 3 go. The keys
    // with low byte 1 belong to document 1 and must not be touched.
    const std::vector<KEY> kept = {{0x200, 0, 5, 0}, {1, 7, 1, 1}, {0x201, 0, 1, 7}, {0x200, 0, 4, 0}};
    for (const KEY& k : gone)
        Record(k, 1);
    for (const KEY& k : kept)
        Record(k, 2);
    const WORD awText[kKeyWords] = {0, 7, 1, 1};
    const BYTE ab[2] = {'x', 0};
    ASSERT_EQ(CalcLongTextWrite(awText, ab, 2), 0);

    // The document is matched by the low byte of the first word, so classes from 0 up to 0xFF00
    // are covered in one call.
    EngKeyIndexDeleteDocument(0);

    for (const KEY& k : gone)
        EXPECT_FALSE(Has(k)) << k[0] << "," << k[1] << "," << k[2] << "," << k[3];
    for (const KEY& k : kept)
        EXPECT_TRUE(Has(k)) << k[0] << "," << k[1] << "," << k[2] << "," << k[3];
    EXPECT_EQ(CalcLongTextStore(0, FALSE), nullptr) << "the document's long-text store goes";
}

TEST_F(TblKeysTest, DroppingABoxHonoursTheMaskAndTableKeysGoByWhat)
{
    Record({kKeysDoc, kKeysTable, 0, 0}, 1);
    // The three cells have flags 0, 0x0005 and 0x0004. Against the mask 0x0005 the last shares one
    // bit only, which tells a test for all bits from a test for any bit.
    ASSERT_EQ(Insert({kKeysDoc, kKeysTable, 0, 1}, 12, 0x0005), 0);
    ASSERT_EQ(Insert({kKeysDoc, kKeysTable, 0, 2}, 12, 0x0004), 0);
    LongText({kKeysDoc, kKeysTable, 0, 1}, 1);
    KEYRANGE r{0x0005, {}, {kKeysDoc, kKeysTable, 0, 0}, {kKeysDoc, kKeysTable, 0xFFF0, 0xFFF0}, 0};
    TblDropRangeReferences(&r);
    EXPECT_EQ(Cells(kKeysTable).size(), 2u) << "only the entry with all the mask's bits";
    EXPECT_TRUE(Texts(kKeysTable).empty()) << "its long text went with it";

    const WORD wTables = WORD(kKeysDoc | 0x200);
    Record({wTables, 0, 1, kKeysTable}, 1);
    Record({wTables, 0, 3, kKeysTable}, 1);
    // The two kinds of key are deleted by separate flags, so the cell records must still be there
    // after this call and go only with the next one.
    TblDeleteTableKeys(kKeysDoc, kKeysTable, kTblKeysEntries);
    EXPECT_EQ(Cells(kKeysTable).size(), 2u) << "bit 0x08 leaves the records";
    EXPECT_FALSE(Has({wTables, 0, 1, kKeysTable}));
    EXPECT_FALSE(Has({wTables, 0, 3, kKeysTable}));
    TblDeleteTableKeys(kKeysDoc, kKeysTable, kTblKeysRecords);
    EXPECT_TRUE(Cells(kKeysTable).empty());
}

// Texts in packets of a prefix area: which table codes the scan sees and which it calls hidden.
class NameCodesTest : public TblKeysTest {
protected:
    void SetUp() override
    {
        TblKeysTest::SetUp();
        m_pArea = newPrefixArea();
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        // The readers are unbound before the area is freed, so that they never point at released
        // memory.
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        TblKeysTest::TearDown();
    }
    // A table code (0xD4/0x2A) listing the ids, or any other code group.
    static std::vector<BYTE> Code(std::vector<WORD> ids, BYTE bSub = 0x2A)
    {
        // The length counts the whole code: 6 bytes in front, 2 for each id and 3 behind, so four
        // ids give 17. It is held in one byte with a high byte fixed at 0, which limits a code to
        // 123 ids.
        const BYTE cb = BYTE(6 + 2 * ids.size() + 3);
        std::vector<BYTE> v{0xD4, bSub, cb, 0, 0x80, BYTE(ids.size())};
        for (WORD w : ids) {
            v.push_back(BYTE(w));
            v.push_back(BYTE(w >> 8));
        }
        v.insert(v.end(), {cb, 0, 0xD4});
        return v;
    }
    // Stores the bytes as a text packet and returns its id. The two counts are set apart, so a
    // text can be used openly, only in hidden places, or both.
    WORD Text(const std::vector<BYTE>& bytes, LONG lUses, LONG lHidden)
    {
        const DWORD dw = newPrefix(m_pArea, 50, kTblPfxFlagText, LONG(bytes.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dw, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        EXPECT_EQ(setPrefixCount(m_pArea, dw, lUses), 0);
        EXPECT_EQ(setHiddenPrefixCount(m_pArea, dw, lHidden), 0);
        return WORD(dw);
    }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(NameCodesTest, HiddenTextsMarkTheirTablesAndRegionsHideCodes)
{
    // Name packets 40 to 43 (ids the codes list; no packets of their own are needed).
    std::vector<BYTE> inRegion = {'a', 0x8D};
    // The name packet id sought is the fourth one in the code, here 41; the codes for 40 and 42
    // are built the same way.
    const std::vector<BYTE> c41 = Code({30, 0, 0, 41});
    inRegion.insert(inRegion.end(), c41.begin(), c41.end());
    inRegion.push_back(0x8E);
    const WORD wPlain = Text(inRegion, 1, 0);
    // No open use and one hidden use make this a hidden text.
    const WORD wHidden = Text(Code({31, 0, 0, 40}), 0, 1);
    // Two texts that name each other: the visited array stops the loop.
    const WORD wA = Text({}, 1, 0);
    const WORD wB = Text(Code({wA, 0, 0, 42}), 1, 0);
    // A's text can only be written now, because it must hold B's id and B was created after A,
    // whose id B's code needed. The packet is empty until then and has to be resized before the
    // write.
    const std::vector<BYTE> toB = Code({wB}, 0x10);
    ASSERT_EQ(setPrefixSize(m_pArea, wA, LONG(toB.size())), 0);
    ASSERT_EQ(writePrefixData(m_pArea, wA, 0, toB.data(), LONG(toB.size())), LONG(toB.size()));

    // Only the ids are filled in; the remaining fields start at 0, so a 0 text packet afterwards
    // means that no code was found.
    NAMELOCATION items[] = {{40, 0, 0, 0, 0}, {41, 0, 0, 0, 0}, {42, 0, 0, 0, 0}};
    TblLocateNameCodes(items, 3);
    EXPECT_EQ(items[0].fHidden, 1) << "a table whose only code stands in hidden text";
    EXPECT_EQ(items[1].fHidden, 0);
    EXPECT_EQ(items[1].wTextPacket, 0) << "a code inside 0x8D .. 0x8E is not seen";
    EXPECT_EQ(items[2].fHidden, 0);
    EXPECT_EQ(items[2].wTextPacket, wB) << "found through the text that names it, once";
    // This is the first id in B's code, and the offset of 0 below is where that code starts in B's
    // text.
    EXPECT_EQ(items[2].wFirstNamed, wA);
    EXPECT_EQ(items[2].dwOffset, 0u);
    (void)wPlain;
    (void)wHidden;
}

}  // namespace
