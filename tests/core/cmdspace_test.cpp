// cmdspace_test.cpp: the dispatch type of command numbers.
#include "core/cmdspace.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct CLASSIFYROW {
    WORD wNumber;
    DWORD dwType;
};

// Both edges of every range, the dynamic ranges that lie inside others, and the numbers past
// the last range.
const CLASSIFYROW kClassifyRows[] = {
    {0x0000, 5},  {0x0002, 5},  {0x047D, 5},  {0x047E, 18}, {0x4000, 18}, {0x7FFF, 18},
    {0x8000, 0},  {0x80BF, 0},  {0x80C0, 1},  {0x80FF, 1},  {0x8100, 2},  {0x823F, 2},
    {0x8240, 3},  {0x8271, 3},  {0x8272, 4},  {0x8332, 4},  {0x8333, 6},  {0x8491, 6},
    {0x8492, 9},  {0x85BD, 9},  {0x85BE, 10}, {0x85FD, 10}, {0x85FE, 11}, {0x86C5, 11},
    {0x86C6, 12}, {0x8B31, 12}, {0x8B32, 13}, {0x8B64, 14}, {0x8BAA, 15}, {0x8BDC, 16},
    {0x8C0E, 17}, {0x8C53, 17}, {0x8C54, 18}, {0x8FFF, 18}, {0x9000, 7},  {0xA5FF, 7},
    {0xA600, 18}, {0xA601, 18}, {0xAFFF, 18}, {0xB000, 7},  {0xBFFF, 7},  {0xC000, 8},
    {0xC06C, 8},  {0xC06D, 18}, {0xCFFF, 18}, {0xD000, 7},  {0xDFFF, 7},  {0xE000, 18},
    {0xE4FF, 18}, {0xE500, 7},  {0xEEFF, 7},  {0xEF00, 18}, {0xFFFF, 18},
};

TEST(CommandSpace, ClassifyGivesTheTypeOfEachRange)
{
    for (const CLASSIFYROW& row : kClassifyRows) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "0x%04X", row.wNumber);
        SCOPED_TRACE(szName);
        EXPECT_EQ(TokClassifyId(row.wNumber), row.dwType);
    }
}

// Over the whole space every number has a type from 0 to 18, and each table's type covers
// exactly as many numbers as the table has records.
TEST(CommandSpace, EachTypeCoversItsTableSize)
{
    DWORD cByType[19] = {};
    for (DWORD n = 0; n <= 0xFFFF; ++n) {
        const DWORD dwType = TokClassifyId(WORD(n));
        ASSERT_LE(dwType, 18u) << "number " << n;
        ++cByType[dwType];
    }
    EXPECT_EQ(cByType[kTokTypeProduct], 1150u);
    EXPECT_EQ(cByType[kTokTypeDialog], 192u);
    EXPECT_EQ(cByType[kTokTypeBatchDialog], 64u);
    EXPECT_EQ(cByType[kTokTypeExt2], 320u);
    EXPECT_EQ(cByType[kTokTypeOleVerb], 50u);
    EXPECT_EQ(cByType[kTokTypeExt4], 193u);
    EXPECT_EQ(cByType[kTokTypeExt9], 300u);
    EXPECT_EQ(cByType[kTokTypeBatchExt10], 64u);
    EXPECT_EQ(cByType[kTokTypeExt11], 200u);
    EXPECT_EQ(cByType[kTokTypeAppSetting], 0x6Du);
    EXPECT_EQ(cByType[kTokTypeDynamic], 0x1600u + 0x1000u + 0x1000u + 0xA00u);
}

} // namespace
