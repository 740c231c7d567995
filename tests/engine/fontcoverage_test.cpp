// fontcoverage_test.cpp: character coverage by the coverage words and bitmaps of an attribute
// font record, and glyph lookup through its bitmap or character table.
#include "engine/fontcoverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record whose sets are all 0xFFFF except those given.
FNTCOVERAGE Record(std::initializer_list<std::pair<UINT, WORD>> sets)
{
    FNTCOVERAGE r{};
    for (WORD& w : r.awSets)
        w = kFntSetAll;
    for (const auto& [s, w] : sets)
        r.awSets[s] = w;
    return r;
}

TEST(FontCoverage, BitmapsDecideInOrderAndFollowOneAnotherInWholeBytes)
{
    // Set 2 has 10 bits (two bytes, from byte 16), set 3 has 0xFFFE (no bytes), set 8 has 0xFFFE,
    // set 9 has 4 bits (one byte, from byte 18).
    FNTCOVERAGE r = Record({{2, 10}, {3, kFntSetNone}, {8, kFntSetNone}, {9, 4}});
    r.awBase[2] = 0x20;
    r.awBase[9] = 0x100;
    std::vector<BYTE> block(19, 0);
    block[16] = 0x05;      // set 2: indexes 0 and 2 set (not covered)
    block[17] = 0x02;      // set 2: index 9 set
    block[18] = 0x08;      // set 9: index 3 set
    r.pBitmaps = block.data();
    r.cbBitmaps = UINT(block.size());
    struct ROW {
        const char* name;
        UINT uSet;
        WORD wChar;
        int nCovered;
    };
    const ROW rows[] = {
        {"set 15", 15, 0x20, 1},
        {"a set of 0xFFFF", 0, 0x41, 1},
        {"set 8 of 0xFFFE: any character", 8, 0x00, 0},
        {"set 8 of 0xFFFE: another", 8, 0xD9, 0},
        {"index 0, bit set", 2, 0x20, 0},
        {"index 1, bit clear", 2, 0x21, 1},
        {"index 2, bit set", 2, 0x22, 0},
        {"index 9 in the second byte, set", 2, 0x29, 0},
        {"index 10 = N", 2, 0x2A, 1},
        {"index 12 past N = 10", 2, 0x2C, 1},
        {"below the base", 2, 0x1F, 1},
        {"set 9 after set 2's two bytes, bit 3 set", 9, 0x103, 0},
        {"set 9, bit 2 clear", 9, 0x102, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FntCharCovered(r, row.uSet, row.wChar), row.nCovered);
        EXPECT_EQ(FntMapChar(r, row.uSet, row.wChar, 77), row.nCovered == 0 ? 77 : 0);
    }
    // A block cut short: the missing bits count as clear, nothing past it is read.
    r.cbBitmaps = 17;
    EXPECT_EQ(FntCharCovered(r, 9, 0x103), 1);
    // Without a bitmap block every character is covered.
    r.pBitmaps = nullptr;
    EXPECT_EQ(FntCharCovered(r, 8, 0x10), 1);
}

TEST(FontCoverage, TableEntriesFollowTheFirst128BySetSizes)
{
    // Set 0 whole (95 entries), set 1 none, set 2 three entries; 8-bit and 16-bit tables.
    FNTCOVERAGE r = Record({{1, kFntSetNone}, {2, 3}});
    r.awBase[0] = 0x20;
    r.awBase[2] = 0x40;
    for (BOOL fWide : {FALSE, TRUE}) {
        SCOPED_TRACE(fWide ? "16-bit" : "8-bit");
        const UINT cEntries = kFntTableFirst + 95 + 3;
        std::vector<BYTE> narrow(cEntries);
        std::vector<WORD> wide(cEntries);
        for (UINT i = 0; i < cEntries; ++i) {
            narrow[i] = BYTE(i);
            wide[i] = WORD(1000 + i);
        }
        r.fWideTable = fWide;
        r.pTable = fWide ? static_cast<const void*>(wide.data()) : narrow.data();
        r.cTable = cEntries;
        auto entry = [&](UINT i) { return fWide ? WORD(1000 + i) : WORD(BYTE(i)); };
        EXPECT_EQ(FntMapChar(r, 0, 0x20, 5), entry(128));
        EXPECT_EQ(FntMapChar(r, 0, 0x7E, 5), entry(128 + 94));
        EXPECT_EQ(FntMapChar(r, 2, 0x41, 5), entry(128 + 95 + 1));
        EXPECT_EQ(FntMapChar(r, 2, 0x43, 5), 0) << "beyond the set's entries";
        EXPECT_EQ(FntMapChar(r, 1, 0x00, 5), 0) << "a set of none";
        EXPECT_EQ(FntMapChar(r, 15, 0x00, 5), 0);
        r.cTable = 128 + 95;
        EXPECT_EQ(FntMapChar(r, 2, 0x40, 5), 0) << "past a table cut short";
    }
}

}  // namespace
