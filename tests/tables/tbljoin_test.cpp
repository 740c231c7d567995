// tbljoin_test.cpp: how the names of a table follow its rows when it is split in two and when two
// tables are joined (the names routines' packet split and join, which the table commands use).
#include "tables/tbljoin.h"
#include "tables/tblnames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The four numbers are first row, first column, last row and last column, with both ends included:
// {1, 0, 2, 1} covers rows 1 and 2.
TBLNAMEENTRY Block(const char16_t* name, WORD r1, WORD c1, WORD r2, WORD c2)
{
    return {name, kTblRefBlock, {r1, c1, r2, c2}};
}
// The unused numbers are set to 0, so that comparing whole entry lists does not trip over
// leftovers.
TBLNAMEENTRY Row(const char16_t* name, WORD r)
{
    return {name, kTblRefRow, {r, 0, 0, 0}};
}
// The column goes into the first number, where a row entry keeps its row. Only the kind tells the
// two apart, so row arithmetic must look at the kind before it touches that number.
TBLNAMEENTRY Column(const char16_t* name, WORD c)
{
    return {name, kTblRefColumn, {c, 0, 0, 0}};
}
TBLNAMEENTRY Cell(const char16_t* name, WORD r, WORD c)
{
    return {name, kTblRefCell, {r, c, 0, 0}};
}
TBLNAMEENTRY CellDown(const char16_t* name, WORD r, WORD c)
{
    return {name, kTblRefCellDown, {r, c, 0, 0}};
}

TEST(TableNamesAtASplit, EachNameGoesWithTheRowsItNames)
{
    struct ROW {
        const char* name;
        TBLNAMEENTRY entry;
        std::vector<TBLNAMEENTRY> first, second;
    } rows[] = {
        {"a row above the split stays", Row(u"R", 1), {Row(u"R", 1)}, {}},
        {"the split row goes, counted from 0", Row(u"R", 3), {}, {Row(u"R", 0)}},
        {"a cell below goes", Cell(u"C", 5, 2), {}, {Cell(u"C", 2, 2)}},
        {"a cell above stays", Cell(u"C", 2, 2), {Cell(u"C", 2, 2)}, {}},
        {"a cell reaching down from below goes", CellDown(u"D", 4, 1), {}, {CellDown(u"D", 1, 1)}},
        {"a column is in both", Column(u"K", 1), {Column(u"K", 1)}, {Column(u"K", 1)}},
        {"a block across the split is cut in two", Block(u"B", 1, 0, 4, 1), {Block(u"B", 1, 0, 2, 1)},
         {Block(u"B", 0, 0, 1, 1)}},
        {"a block below goes whole", Block(u"B", 3, 0, 4, 1), {}, {Block(u"B", 0, 0, 1, 1)}},
        {"a block above stays whole", Block(u"B", 0, 0, 2, 1), {Block(u"B", 0, 0, 2, 1)}, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TBLNAMEPACKET source, first, second;
        source.entries = {r.entry};
        // Row 3 is the first row of the second table: rows 0 to 2 keep their numbers, later ones
        // lose 3. The block over rows 1 to 4 thus becomes 1 to 2 in the first packet and 3 - 3 = 0
        // to 4 - 3 = 1 in the second.
        TblSplitNamePacket(source, 3, &first, &second);
        EXPECT_EQ(first.entries, r.first);
        EXPECT_EQ(second.entries, r.second);
    }
}

TEST(TableNamesAtAJoin, TheSecondTablesNamesFollowBelowTheFirstsRows)
{
    struct ROW {
        const char* name;
        std::vector<TBLNAMEENTRY> first, second, joined;
    } rows[] = {
        {"rows and cells move down by the first table's rows", {}, {Row(u"R", 0), Cell(u"S", 1, 2)},
         {Row(u"R", 4), Cell(u"S", 5, 2)}},
        {"a column keeps its column", {}, {Column(u"K", 2)}, {Column(u"K", 2)}},
        {"entries come in name order", {Row(u"M", 0)}, {Row(u"A", 1), Row(u"Z", 0)},
         {Row(u"A", 5), Row(u"M", 0), Row(u"Z", 4)}},
        {"of one name the first table's entry stays", {Row(u"R", 1)}, {Row(u"R", 0)}, {Row(u"R", 1)}},
        {"two blocks over the same columns that meet become one", {Block(u"B", 2, 0, 3, 1)},
         {Block(u"B", 0, 0, 1, 1)}, {Block(u"B", 2, 0, 5, 1)}},
        {"two blocks that do not meet: the first's stays", {Block(u"B", 1, 0, 2, 1)}, {Block(u"B", 0, 0, 1, 1)},
         {Block(u"B", 1, 0, 2, 1)}},
        {"two blocks over other columns: the first's stays", {Block(u"B", 2, 0, 3, 1)}, {Block(u"B", 0, 0, 1, 2)},
         {Block(u"B", 2, 0, 3, 1)}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TBLNAMEPACKET first, second;
        first.entries = r.first;
        second.entries = r.second;
        // With 4 rows in the first table, the second's block over rows 0 to 1 lands on 4 to 5. It
        // merges with a block ending at row 3, giving 2 to 5, but not with one ending at row 2,
        // since row 3 lies between them.
        EXPECT_EQ(TblJoinNamePackets(first, second, 4).entries, r.joined);
    }
}

// A split and a join at the same row give the names back.
TEST(TableNamesAtASplit, JoiningAgainGivesTheNamesBack)
{
    TBLNAMEPACKET all, first, second;
    // The entries stand in name order because the join returns them so. B is cut at row 3 and must
    // be merged again, K is copied to both packets and must come back once, R goes to row 1 and
    // returns to 4, and S stays in the first packet.
    all.entries = {Block(u"B", 1, 0, 4, 1), Column(u"K", 1), Row(u"R", 4), Cell(u"S", 0, 1)};
    TblSplitNamePacket(all, 3, &first, &second);
    EXPECT_EQ(TblJoinNamePackets(first, second, 3).entries, all.entries);
}

}  // namespace
