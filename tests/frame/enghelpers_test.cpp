// enghelpers_test.cpp: the numeric range test of a token cell, the format byte of an open file
// and the bit arrays' assignment and comparison.
#include "frame/enghelpers.h"

#include "engine/bitsets.h"
#include "engine/tokenparam.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ParamInRange, OnlyNumbersInsideTheRangeCount)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        LONG lValue;
        BOOL fExpected;
    } rows[] = {
        {"an integer inside", kTpInteger, 5, TRUE},
        {"the low end", kTpInteger, 1, TRUE},
        {"the high end", kTpTypeU, 10, TRUE},
        {"below", kTpTypeW, 0, FALSE},
        {"above", kTpByte, 11, FALSE},
        {"an enumeration constant", kTpEnum, 3, TRUE},
        {"a 'S' number", kTpTypeS, 7, TRUE},
        {"a text is no number", kTpString, 5, FALSE},
        {"a file name is no number", kTpFileName, 5, FALSE},
        {"a real ('J') is not in the list", kTpReal, 5, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM cell{};
        cell.dwType = row.dwType;
        cell.wFlags = 0;
        const LONG l = row.lValue;
        std::memcpy(cell.abValue, &l, sizeof l);
        EXPECT_EQ(FrmParamInRange(cell, 1, 10), row.fExpected);
    }
    TOKENPARAM measure{};
    measure.dwType = kTpPoints;
    measure.wFlags = 0;
    const double d = 9.5;
    std::memcpy(measure.abValue, &d, sizeof d);
    EXPECT_TRUE(FrmParamInRange(measure, 1, 10)) << "a floating measure compares as it stands";
    EXPECT_FALSE(FrmParamInRange(measure, 1, 9));
}

// The byte is told apart from a failed read, and the position comes back either way.
TEST(FileByte10, TheByteOrAFailureAndThePositionBack)
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(pFile, nullptr);
    BYTE abShort[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(wwrite(pFile, abShort, sizeof abShort), 5);
    BYTE b = 0xEE;
    EXPECT_FALSE(FrmReadFileByte10(pFile, &b)) << "the file ends before offset 10";
    EXPECT_EQ(b, 0);
    EXPECT_EQ(wtell(pFile), 5);
    BYTE abRest[8] = {6, 7, 8, 9, 10, 1, 12, 13};
    ASSERT_EQ(wwrite(pFile, abRest, sizeof abRest), 8);
    ASSERT_EQ(wseek(pFile, 3, 0), 3);
    EXPECT_TRUE(FrmReadFileByte10(pFile, &b));
    EXPECT_EQ(b, 1) << "a byte of value 1 is data, not a failure";
    EXPECT_EQ(wtell(pFile), 3);
    wclose(pFile);
}

TEST(BitArrays, AssignmentCopiesAndEqualityComparesEveryBit)
{
    SYSBITSET a{};
    SYSBITSET b{};
    ASSERT_NE(SysBitSetCreate(&a, 40, 0), nullptr);
    SysBitSetAssignRange(&a, 3, 2, 1);
    SysBitSetAssignRange(&a, 38, 1, 1);
    ASSERT_NE(SysBitSetCreate(&b, 8, 1), nullptr);
    EXPECT_FALSE(FrmBitArrayEquals(a, b));
    ASSERT_TRUE(FrmBitArrayAssign(&b, a));
    EXPECT_EQ(b.cBits, 40u);
    EXPECT_TRUE(FrmBitArrayEquals(a, b));
    EXPECT_NE(a.pdw, b.pdw) << "a copy of the words, not the same words";
    SysBitSetAssignRange(&b, 38, 1, 0);
    EXPECT_FALSE(FrmBitArrayEquals(a, b)) << "one bit differs";
    EXPECT_TRUE(FrmBitArrayAssign(&a, a)) << "assigned to itself";
    EXPECT_EQ(SysBitSetTest(&a, 38), 1);
    SysBitSetFree(&a);
    SysBitSetFree(&b);
}

}  // namespace
