// tblnames_test.cpp: name keys and validation, name packets, automatic names, name references,
// the name lists and the name commands' refusals.
#include "tables/tblnames.h"
#include "tables/tblkeys.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/keyindextest.h"
#include "engine/namedentries.h"
#include "engine/pfxcontext.h"
#include "format/breaks/tblstate.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a record's name up to its zero. The limit of kTblNameMaxChars + 1 characters ends the loop
// even if a record came back without a terminator.
std::u16string Name(const TBLNAMEREC& rec)
{
    std::u16string s;
    for (size_t i = 0; i < kTblNameMaxChars + 1 && rec.wzName[i] != 0; ++i)
        s.push_back(char16_t(rec.wzName[i]));
    return s;
}

// Copies the text into a buffer of WCHAR16 with a closing zero, as the name functions take a bare
// pointer. Callers pass data() of the temporary, which lives until the end of the full expression,
// so the pointer is good for that one call and must not be kept.
std::vector<WCHAR16> Wide(const std::u16string& s)
{
    std::vector<WCHAR16> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

TEST(TblNameKeys, KeysAreTrimmedAndUpperCased)
{
    std::u16string key;
    // The result is the key's length in bytes, not characters: "NET TOTAL" is 9 characters of 2
    // bytes, so 18. The blanks at the ends go, the one between the words stays. 'N' takes a narrow
    // string, 'Q' a wide one.
    EXPECT_EQ(TblNameKey('N', "  net total  ", &key), 18u);
    EXPECT_EQ(key, u"NET TOTAL");
    EXPECT_EQ(TblNameKey('Q', Wide(u" Sub ").data(), &key), 6u);
    EXPECT_EQ(key, u"SUB");
    // 0 stands both for a name that trims to nothing and for a string kind the function does not
    // take, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(TblNameKey('Q', Wide(u"    ").data(), &key), 0u) << "a blank name";
    EXPECT_EQ(TblNameKey('X', "abc", &key), 0u) << "another string kind";
}

TEST(TblNameKeys, ValidNames)
{
    // The rows stand in pairs around a limit: 40 characters pass and 41 do not, a digit may follow
    // but not lead, and an underscore may do both. A blank inside a name is accepted, a minus or
    // percent sign is not.
    const struct ROW {
        std::u16string name;
        int nValid;
    } rows[] = {
        {std::u16string(40, u'A'), 1},
        {std::u16string(41, u'A'), 0},
        {u"1AB", 0},
        {u"_12", 1},
        {u"A-", 0},
        {u"A B", 1},
        {u"A#$?@[]_9", 1},
        {u"A%", 0},
        {std::u16string(1, char16_t(0x0305)) + u"X", 1},   // a character of set 3 leads
        {u"A" + std::u16string(1, char16_t(0x0B07)), 1},   // and stands anywhere
        {u"", 0},
    };
    // The narrowed copy is just a label for a failure; it drops the high byte, so 0x0305 shows as
    // 0x05.
    for (const ROW& row : rows)
        EXPECT_EQ(TblIsValidName(row.name), row.nValid) << std::string(row.name.begin(), row.name.end());
    // A character carries its set in the high byte and its place in the set in the low byte.
    // 0x0117 and 0x0116 are neighbours on the two sides of the first letter of set 1.
    EXPECT_EQ(TblIsNameLetter(0x0117), 1) << "set 1 from 0x17";
    EXPECT_EQ(TblIsNameLetter(0x0116), 0);
    EXPECT_EQ(TblIsNameLetterOrDigit(u'7'), 1);
}

TEST(TblNameKeys, ReferencesOfTheKinds)
{
    // The first four values are the selected block, first row and column and then last row and
    // column; the last two are the rows and columns the current cell spans. With the cell at row
    // 3, column 2, kind 8 gives column 2 + 2 = 4 and kind 7 gives row 3 + 1 = 4.
    const TBLNAMECELLS cells{2, 1, 4, 3, 3, 2, 1, 2};
    EXPECT_EQ(TblNameReference(kTblRefCellRight, cells, 3, 2).ref, (std::array<WORD, 4>{3, 4, 0, 0}))
        << "kind 8 in a cell spanning 2 columns refers two columns right";
    EXPECT_EQ(TblNameReference(kTblRefCellRight, cells, 3, 2).bKind, kTblRefCell);
    EXPECT_EQ(TblNameReference(kTblRefCellDown, cells, 3, 2).ref, (std::array<WORD, 4>{4, 2, 0, 0}));
    EXPECT_EQ(TblNameReference(kTblRefBlock, cells, 3, 2).ref, (std::array<WORD, 4>{2, 1, 4, 3}));
    EXPECT_EQ(TblNameReference(kTblRefRow, cells, 3, 2).ref[0], 3);
    EXPECT_EQ(TblNameReference(kTblRefColumn, cells, 3, 2).ref[0], 2);
    TBLNAMEENTRY e;
    // References are stored from zero with the row before the column, the reverse of the written
    // order: in "B3" the 3 becomes row 2 and the B column 1.
    ASSERT_TRUE(TblParseNameReference(u"B3", &e));
    EXPECT_EQ(e.bKind, kTblRefCell);
    EXPECT_EQ(e.ref, (std::array<WORD, 4>{2, 1, 0, 0}));
    // The corners are put in order whichever is written first: C4 is row 3, column 2 and A1 is row
    // 0, column 0, so the block runs from {0, 0} to {3, 2}.
    ASSERT_TRUE(TblParseNameReference(u"C4:A1", &e));
    EXPECT_EQ(e.ref, (std::array<WORD, 4>{0, 0, 3, 2}));
    EXPECT_FALSE(TblParseNameReference(u"B-3", &e));
    // A row or a column alone, and the formula language's forms of a cell and a range.
    const struct {
        const char* what;
        const char16_t* text;
        BYTE bKind;
        std::array<WORD, 4> ref;
    } more[] = {
        {"5", u"5", kTblRefRow, {4, 0, 0, 0}},
        {"c", u"c", kTblRefColumn, {2, 0, 0, 0}},
        {"$B$3", u"$B$3", kTblRefCell, {2, 1, 0, 0}},
        {"A1.B2", u"A1.B2", kTblRefBlock, {0, 0, 1, 1}},
    };
    // A lone number is a row and a lone letter, in either case, a column; both use slot 0 of the
    // reference, so the kind decides what that number means. The dollar signs leave no trace in
    // the result, and a full stop joins two cells as a colon does.
    for (const auto& r : more) {
        SCOPED_TRACE(r.what);
        TBLNAMEENTRY got;
        ASSERT_TRUE(TblParseNameReference(r.text, &got));
        EXPECT_EQ(got.bKind, r.bKind);
        EXPECT_EQ(got.ref, r.ref);
    }
    EXPECT_FALSE(TblParseNameReference(u"A1:C", &e)) << "a range needs both its cells";
    EXPECT_FALSE(TblParseNameReference(u"", &e));
}

// Gives a test its own packet area, bound to the engine state and to the cache readers, with
// document 3 as the current one. Lists are packets in that area and the names are found through
// the key index, so a test needs both in place before its first definition.
class TblNamesTest : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        g_eng.doc.bDocNumber = 3;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        // The formatter's table state is global and outlives a test; ids left in it would refer to
        // packets of an area that is already freed.
        g_fmtTbl.packetIds = {};
    }
    void TearDown() override
    {
        // The readers and the engine's pointer let go of the area before it is freed, so that no
        // global is left pointing into it.
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        KeyIndexTest::TearDown();
    }
    // Makes a new packet to stand for a table and returns its id. Two calls give two tables, which
    // is how the tests get separate owners for their names.
    WORD Table() { return WORD(newPrefix(m_pArea, 102, 0, 2)); }
    PFXAREA* m_pArea = nullptr;
};

TEST_F(TblNamesTest, EntriesAreKeptInNameOrderAndTheOwnNameInTheHeader)
{
    const WORD wTable = Table();
    // 0 means that the table has no name list yet; the call writes one and hands its id back here.
    WORD wNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"budget").data(), wTable, &wNames), 1);
    TBLNAMEENTRY total{u"TOTAL", kTblRefCell, {2, 3, 0, 0}};
    TBLNAMEENTRY sub{u"SUBTOTAL", kTblRefBlock, {0, 0, 1, 1}};
    // With no old name the entry is added, with no new entry the named one is removed. The list's
    // id comes back as the result and has to replace the one held. TOTAL goes in before SUBTOTAL
    // here, so the order checked below cannot come from the order of adding.
    wNames = EngReplaceNameEntry(wTable, wNames, nullptr, &total);
    wNames = EngReplaceNameEntry(wTable, wNames, nullptr, &sub);
    ASSERT_NE(wNames, 0);
    EXPECT_EQ(getPrefixType(m_pArea, wNames), kTblNamesTable);
    TBLNAMEPACKET packet;
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wNames, &packet));
    EXPECT_EQ(packet.tableName, u"BUDGET");
    ASSERT_EQ(packet.entries.size(), 2u);
    EXPECT_EQ(packet.entries[0], sub);
    EXPECT_EQ(packet.entries[1], total);

    const std::u16string gone = u"total";
    const WORD wLess = EngReplaceNameEntry(wTable, wNames, &gone, nullptr);
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wLess, &packet));
    EXPECT_EQ(packet.entries.size(), 1u) << "removed whatever the case of the name asked";

    // Reads the list from before the removal, which still has both entries: the removal gave its
    // result in wLess and left wNames as it was.
    const std::vector<TBLNAMEREC> recs = TblListNames(wNames);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].bKind, kTblRefCell);
    EXPECT_EQ(recs[1].awRef[0], 2);
}

TEST_F(TblNamesTest, AutomaticNamesTakeTheFirstFreeCounter)
{
    WORD wNames = 0;
    const WORD wA = Table();
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, nullptr, wA, &wNames), 1);
    // 0 asks for the table names of the document, not for the entries of one list. The name's text
    // before its counter letter is taken from the result, so the test depends on the counter
    // alone.
    const std::u16string first = TblListNames(0).empty() ? u"" : Name(TblListNames(0)[0]);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), u'A');
    // Set back to 0 because the next table has no list of its own; the old id would hand it the
    // first table's.
    wNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, nullptr, Table(), &wNames), 1);
    wNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, nullptr, Table(), &wNames), 1);
    const std::vector<TBLNAMEREC> recs = TblListNames(0);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(Name(recs[2]), first.substr(0, first.size() - 1) + u"C") << "with A and B in use, C";
}

TEST_F(TblNamesTest, ListsHoldFortyCharactersSortedAndOnce)
{
    const std::u16string forty(40, u'Z');
    WORD w1 = 0, w2 = 0, w3 = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(forty).data(), Table(), &w1), 1);
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"Alpha").data(), Table(), &w2), 1);
    // Two tables may carry the same name: the definition succeeds, and the list shows the shared
    // key ALPHA once for both.
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"alpha").data(), Table(), &w3), 1);
    const std::vector<TBLNAMEREC> recs = TblListNames(0);
    ASSERT_EQ(recs.size(), 2u) << "a name twice only once";
    EXPECT_EQ(Name(recs[0]), u"ALPHA");
    EXPECT_EQ(Name(recs[1]), forty) << "a 40-character name is whole";
    EXPECT_EQ(recs[1].bKind, kTblRefTable);
}

TEST_F(TblNamesTest, InvalidNamesAreRefusedWithTheNoticeAndChangeNothing)
{
    WORD wNames = 0;
    const WORD wTable = Table();
    // The leading digit makes the name invalid, so wNames keeps its 0 and no list is begun.
    EXPECT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"9lives").data(), wTable, &wNames), 0);
    EXPECT_EQ(wNames, 0);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kTblNoticeBadName});
    EXPECT_EQ(TblNameRequest(0, Wide(u"X").data(), kTblNameOne, wTable, &wNames), 0) << "kind 0";
    EXPECT_EQ(TblNameRequest(9, Wide(u"X").data(), kTblNameOne, wTable, &wNames), 0) << "kind 9";
    EXPECT_EQ(TblNameRequest(kTblRefTable, Wide(u"X").data(), kTblNameSeries, wTable, &wNames), 0)
        << "a table's name is never one of a series";

    // Outside a table the name commands report the notice and write nothing.
    CQMToken tok(0x02F3);
    ASSERT_EQ(tok.SetParamCount(2), 1);
    (void)tok.SetParamString(0, Wide(u"OLD").data());
    (void)tok.SetParamString(1, Wide(u"NEW").data());
    // Counted after the refusals above, so the comparison at the end covers the two commands
    // alone.
    const LONG cPackets = getPrefixCount(m_pArea, 0);
    // Both commands get the same token. Its names are valid ones, so the refusal comes from the
    // place of the insertion point and not from the text.
    EXPECT_EQ(TableNameChange(&tok), 0);
    EXPECT_EQ(TableNameDelete(&tok), 0);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kTblNoticeBadName, kTblNoticeBadName, kTblNoticeBadName}));
    EXPECT_EQ(getPrefixCount(m_pArea, 0), cPackets);
}

// The names of a table split at row 3: rows and cells before it stay, those from it on go with
// their rows counted from the split, a block across it is cut in two, a column name goes to both.
TEST(TblNamePackets, ASplitDividesTheNamesAtTheSplitRow)
{
    // Split at row 3, ACROSS over rows 1 to 4 leaves rows 1 to 2 in the first table and gives rows
    // 3 to 4 to the second as 0 to 1. LATE moves from row 5 to 2 and SPLITROW from 3 to 0. PRICE
    // holds a column in slot 0, which must not be moved like a row.
    const TBLNAMEPACKET source{u"SALES",
                               {{u"ACROSS", kTblRefBlock, {1, 0, 4, 1}},
                                {u"EARLY", kTblRefRow, {2, 0, 0, 0}},
                                {u"LATE", kTblRefCell, {5, 1, 0, 0}},
                                {u"PRICE", kTblRefColumn, {2, 0, 0, 0}},
                                {u"SPLITROW", kTblRefRow, {3, 0, 0, 0}}}};
    // The second packet has an entry before the split: the names that move are merged into it, and
    // OWN keeps its row because it already counts from the second table's start.
    TBLNAMEPACKET first, second{u"", {{u"OWN", kTblRefCell, {0, 0, 0, 0}}}};
    TblSplitNamePacket(source, 3, &first, &second);
    EXPECT_EQ(first.tableName, u"SALES");
    const std::vector<TBLNAMEENTRY> stay{{u"ACROSS", kTblRefBlock, {1, 0, 2, 1}},
                                         {u"EARLY", kTblRefRow, {2, 0, 0, 0}},
                                         {u"PRICE", kTblRefColumn, {2, 0, 0, 0}}};
    EXPECT_EQ(first.entries, stay);
    const std::vector<TBLNAMEENTRY> go{{u"ACROSS", kTblRefBlock, {0, 0, 1, 1}},
                                       {u"LATE", kTblRefCell, {2, 1, 0, 0}},
                                       {u"OWN", kTblRefCell, {0, 0, 0, 0}},
                                       {u"PRICE", kTblRefColumn, {2, 0, 0, 0}},
                                       {u"SPLITROW", kTblRefRow, {0, 0, 0, 0}}};
    EXPECT_EQ(second.entries, go) << "in name order among the second table's own";
}

// Joining a second table of names below a first of 4 rows: the second's rows move by 4, a name
// both have keeps the first's entry, and two blocks over the same columns that meet become one.
TEST(TblNamePackets, AJoinMergesTheSecondsNamesMovedByTheFirstsRows)
{
    // RUN covers rows 2 to 3 here and rows 0 to 2 below, which become 4 to 6; the columns agree
    // and row 4 follows row 3, so the result is one block from row 2 to 6. The SIDE blocks lie in
    // different columns and cannot merge, so the first's stays and the second's is dropped.
    const TBLNAMEPACKET first{u"TOP",
                              {{u"BOTH", kTblRefCell, {0, 0, 0, 0}},
                               {u"RUN", kTblRefBlock, {2, 1, 3, 2}},
                               {u"SIDE", kTblRefBlock, {0, 0, 1, 0}}}};
    const TBLNAMEPACKET second{u"BOTTOM",
                               {{u"ALSO", kTblRefRow, {1, 0, 0, 0}},
                                {u"BOTH", kTblRefCell, {2, 2, 0, 0}},
                                {u"RUN", kTblRefBlock, {0, 1, 2, 2}},
                                {u"SIDE", kTblRefBlock, {0, 1, 0, 1}}}};
    const TBLNAMEPACKET joined = TblJoinNamePackets(first, second, 4);
    EXPECT_EQ(joined.tableName, u"TOP");
    const std::vector<TBLNAMEENTRY> want{{u"ALSO", kTblRefRow, {5, 0, 0, 0}},
                                         {u"BOTH", kTblRefCell, {0, 0, 0, 0}},
                                         {u"RUN", kTblRefBlock, {2, 1, 6, 2}},
                                         {u"SIDE", kTblRefBlock, {0, 0, 1, 0}}};
    EXPECT_EQ(joined.entries, want);
}

// Split and join on real packets: new packets are written and registered in the key index; the
// joined table's names are found under the first table, the second's entries are gone.
TEST_F(TblNamesTest, SplitAndJoinWriteNewPacketsAndRegisterTheirNames)
{
    const WORD wFirst = Table(), wSecond = Table();
    WORD wNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"upper").data(), wFirst, &wNames), 1);
    const TBLNAMEENTRY low{u"LOW", kTblRefCell, {4, 0, 0, 0}};
    wNames = EngReplaceNameEntry(wFirst, wNames, nullptr, &low);
    ASSERT_NE(wNames, 0);
    WORD wSecondNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"lower").data(), wSecond, &wSecondNames), 1);

    WORD wSecondNew = 0;
    // The result is the first table's new list; the second's comes back through the last argument.
    // LOW at row 4 lies past the split and becomes row 1 of the second table.
    const WORD wFirstNew = TblSplitNames(wFirst, wNames, wSecond, wSecondNames, 3, &wSecondNew);
    ASSERT_NE(wFirstNew, 0);
    ASSERT_NE(wSecondNew, 0);
    TBLNAMEPACKET a, b;
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wFirstNew, &a));
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wSecondNew, &b));
    // The first table has lost its last entry but still gets a packet, since its own name is kept
    // there.
    EXPECT_TRUE(a.entries.empty());
    EXPECT_EQ(b.tableName, u"LOWER");
    EXPECT_EQ(b.entries, (std::vector<TBLNAMEENTRY>{{u"LOW", kTblRefCell, {1, 0, 0, 0}}}));
    EXPECT_EQ(TblListNames(0).size(), 2u) << "both tables stay named";

    // The 3 is the first table's row count after the split, so LOW returns from row 1 to 1 + 3 =
    // 4. Passing another count would shift the second table's names to the wrong rows.
    const WORD wJoined = TblJoinNames(wFirst, wFirstNew, wSecond, wSecondNew, 3);
    ASSERT_NE(wJoined, 0);
    ASSERT_TRUE(TblReadNamePacket(m_pArea, wJoined, &a));
    EXPECT_EQ(a.tableName, u"UPPER");
    EXPECT_EQ(a.entries, (std::vector<TBLNAMEENTRY>{{u"LOW", kTblRefCell, {4, 0, 0, 0}}})) << "back where it was";
    const std::vector<TBLNAMEREC> recs = TblListNames(0);
    ASSERT_EQ(recs.size(), 1u) << "the second table's name left the key index";
    EXPECT_EQ(Name(recs[0]), u"UPPER");
}

// The name list of a definition code that goes takes its names out of the key index: the
// table's own name leaves the document's list (and is free again), its inside names no longer
// resolve; another table's names, and a list whose name stands for nothing, are left alone.
TEST_F(TblNamesTest, ReleasingANameListDropsTheNamesItRegistered)
{
    const WORD wGone = Table(), wKept = Table();
    WORD wGoneNames = 0, wKeptNames = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"gone").data(), wGone, &wGoneNames), 1);
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"kept").data(), wKept, &wKeptNames), 1);
    // Both tables get an entry of the same text and cell, so the checks at the end can tell a
    // release by owner from one by text.
    const TBLNAMEENTRY inside{u"LOW", kTblRefCell, {4, 0, 0, 0}};
    wGoneNames = EngReplaceNameEntry(wGone, wGoneNames, nullptr, &inside);
    wKeptNames = EngReplaceNameEntry(wKept, wKeptNames, nullptr, &inside);
    ASSERT_NE(wGoneNames, 0);
    ASSERT_NE(wKeptNames, 0);
    EngRegisterTableNames(g_eng.doc.bDocNumber, wGone, wGoneNames);
    EngRegisterTableNames(g_eng.doc.bDocNumber, wKept, wKeptNames);
    // A name inside a table is looked up by document, owning table and text, and a result of 0
    // means found. The buffer and the serial are there because the call fills them; the test does
    // not read them.
    const auto resolves = [](WORD wOwner, const std::u16string& name) {
        std::vector<WCHAR16> wz = Wide(name);
        BYTE ab[kEngNamedDataMax] = {};
        WORD wSerial = 0;
        return EngNamedEntryData(g_eng.doc.bDocNumber, wOwner, wz.data(), ab, &wSerial) == 0;
    };
    ASSERT_EQ(TblListNames(0).size(), 2u);
    ASSERT_TRUE(resolves(wGone, u"LOW"));

    // A list without a name of its own, and one whose name no entry carries: nothing goes.
    const DWORD dwLoose = TblWriteNamePacket(m_pArea, kTblNamesTable, TBLNAMEPACKET{u"", {inside}});
    // Both stray lists hold LOW as well, the text registered for the two real tables. A release
    // that went by the inside names alone would take those away and fail the check below.
    const DWORD dwStray = TblWriteNamePacket(m_pArea, kTblNamesTable, TBLNAMEPACKET{u"STRAY", {inside}});
    ASSERT_NE(dwLoose, 0u);
    ASSERT_NE(dwStray, 0u);
    TblReleaseCellReference(WORD(dwLoose));
    TblReleaseCellReference(WORD(dwStray));
    // 0 stands for no list and must pass without effect.
    TblReleaseCellReference(0);
    EXPECT_EQ(TblListNames(0).size(), 2u);
    EXPECT_TRUE(resolves(wGone, u"LOW"));

    // The call gets the list's id and not the table's, so the owner has to be found from the
    // list's own name, GONE, before LOW can be dropped under the right table.
    TblReleaseCellReference(wGoneNames);
    const std::vector<TBLNAMEREC> recs = TblListNames(0);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(Name(recs[0]), u"KEPT");
    EXPECT_FALSE(resolves(wGone, u"LOW")) << "the inside names went with the list";
    EXPECT_TRUE(resolves(wKept, u"LOW")) << "another table's name of the same text stays";
    WORD wAgain = 0;
    EXPECT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"gone").data(), Table(), &wAgain), 1) << "the name is free again";
}

// The document's list of table names leaves out a table whose only code stands in text that only
// hidden uses reach; a table whose code stands in plain text, and one no code names, are listed.
TEST_F(TblNamesTest, TheListLeavesOutTablesWhoseOnlyCodeIsHidden)
{
    // Makes a text packet holding one definition code that names the table, then sets its plain
    // and hidden use counts by hand, so no real text has to refer to it. The code is 11 bytes long
    // and carries that length near both ends, low byte first; the table's id stands between them
    // in the same byte order. A change to the code's size must change both lengths.
    const auto text = [&](WORD wTable, LONG lUses, LONG lHidden) {
        const std::vector<BYTE> code{0xD4, 0x2A, 11, 0, 0x80, 1, BYTE(wTable), BYTE(wTable >> 8), 11, 0, 0xD4};
        const DWORD dw = newPrefix(m_pArea, 50, kTblPfxFlagText, LONG(code.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dw, 0, code.data(), LONG(code.size())), LONG(code.size()));
        EXPECT_EQ(setPrefixCount(m_pArea, dw, lUses), 0);
        EXPECT_EQ(setHiddenPrefixCount(m_pArea, dw, lHidden), 0);
    };
    // wLoose gets no code at all, which must not be taken for a hidden one.
    const WORD wShown = Table(), wHidden = Table(), wLoose = Table();
    WORD w = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"shown").data(), wShown, &w), 1);
    w = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"hidden").data(), wHidden, &w), 1);
    w = 0;
    ASSERT_EQ(TblDefineOwnName(kTblRefTable, Wide(u"loose").data(), wLoose, &w), 1);
    text(wShown, 1, 0);
    text(wHidden, 0, 1);
    std::vector<std::u16string> names;
    for (const TBLNAMEREC& rec : TblListNames(0))
        names.push_back(Name(rec));
    // The order is that of the names, not of their definition: LOOSE was defined last, and HIDDEN
    // would have stood first.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"LOOSE", u"SHOWN"}));
}

}  // namespace
