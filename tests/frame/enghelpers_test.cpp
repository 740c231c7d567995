// enghelpers_test.cpp: the numeric range test of a token cell, the proofing tools' key test, the format byte of an open file,
// the bit arrays' assignment and comparison, the code flags, the tab leader code, the room of the
// shared buffer and the load of the code tables.
#include "frame/enghelpers.h"

#include "engine/bitsets.h"
#include "engine/engstate.h"
#include "engine/sharedbuf.h"
#include "engine/tokenparam.h"
#include "format/buffertrim.h"
#include "format/codetables.h"
#include "platform/win/heap.h"
#include "platform/maker/wio/wio.h"
#include "tools/prfkeylist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The key list and its seams are globals, so they are reset on both sides of each test: a list
// left loaded would spoil the count of loads.
class CommandKeyListedTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        PrfFreeKeyList();
        // Fresh seams also clear the failure switch and the load counter.
        g_prfKeyListSeams = PRFKEYLISTSEAMS{};
    }
};

TEST_F(CommandKeyListedTest, TheListIsLoadedOnceOnFirstNeedAndHoldsOnlyItsKeys)
{
    // The list is not in sorted order, and 0xE013 lies right beside a listed key, so a near miss
    // would show.
    g_prfKeyListSeams.keys = {0x8165, 0xE012, 0x86BA};
    struct ROW {
        WORD wKey;
        BOOL fExpected;
    } rows[] = {{0xE012, TRUE}, {0x8165, TRUE}, {0x86BA, TRUE}, {0xE013, FALSE}, {0, FALSE}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wKey);
        EXPECT_EQ(FrmCommandKeyListed(row.wKey), row.fExpected);
    }
    EXPECT_EQ(g_prfKeyListSeams.cLoads, 1) << "loaded by the first test only";
}

TEST_F(CommandKeyListedTest, AFailedLoadAnswersNoAndTheNextTestLoadsAgain)
{
    g_prfKeyListSeams.keys = {0xE012};
    // A failed load must not mark the list as loaded, or the second question would be answered
    // from an empty list. The failed attempt counts too, hence two loads at the end.
    g_prfKeyListSeams.fLoadFails = TRUE;
    EXPECT_FALSE(FrmCommandKeyListed(0xE012)) << "a key the tools would list, but no list";
    EXPECT_FALSE(g_prfKeyList.fLoaded);
    g_prfKeyListSeams.fLoadFails = FALSE;
    EXPECT_TRUE(FrmCommandKeyListed(0xE012));
    EXPECT_EQ(g_prfKeyListSeams.cLoads, 2);
}

TEST(ParamInRange, OnlyNumbersInsideTheRangeCount)
{
    // The rows outside the range have a numeric type, so their value alone refuses them; the text,
    // file name and real rows hold 5, well inside, so their type alone does.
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
        // The cell keeps its value as raw bytes, so the number is copied in rather than written
        // through a cast pointer.
        std::memcpy(cell.abValue, &l, sizeof l);
        EXPECT_EQ(FrmParamInRange(cell, 1, 10), row.fExpected);
    }
    TOKENPARAM measure{};
    measure.dwType = kTpPoints;
    measure.wFlags = 0;
    // 9.5 lies inside 1 to 10 and outside 1 to 9; cut to the whole number 9 it would wrongly pass
    // the second check.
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
    // Neither 0 nor a byte of the file, so the 0 found after the failure was written by the call.
    BYTE b = 0xEE;
    EXPECT_FALSE(FrmReadFileByte10(pFile, &b)) << "the file ends before offset 10";
    EXPECT_EQ(b, 0);
    EXPECT_EQ(wtell(pFile), 5);
    // These bytes follow the first five, so 6 is at offset 5 and the sixth one, the 1, at offset
    // 10.
    BYTE abRest[8] = {6, 7, 8, 9, 10, 1, 12, 13};
    ASSERT_EQ(wwrite(pFile, abRest, sizeof abRest), 8);
    // A position other than the file's end, so that restoring it can be told from staying at the
    // end.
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
    // The arguments are first bit, count and value: this sets bits 3 and 4. The next call sets bit
    // 38, past the first 32, so copying or comparing only one 32-bit word would be noticed.
    SysBitSetAssignRange(&a, 3, 2, 1);
    SysBitSetAssignRange(&a, 38, 1, 1);
    // Another size than the source, so the assignment has to change the target's size and not just
    // its bits.
    ASSERT_NE(SysBitSetCreate(&b, 8, 1), nullptr);
    EXPECT_FALSE(FrmBitArrayEquals(a, b));
    ASSERT_TRUE(FrmBitArrayAssign(&b, a));
    EXPECT_EQ(b.cBits, 40u);
    EXPECT_TRUE(FrmBitArrayEquals(a, b));
    EXPECT_NE(a.pdw, b.pdw) << "a copy of the words, not the same words";
    SysBitSetAssignRange(&b, 38, 1, 0);
    EXPECT_FALSE(FrmBitArrayEquals(a, b)) << "one bit differs";
    // Assigning to itself must not free the words before copying them; bit 38 is tested afterwards
    // for that.
    EXPECT_TRUE(FrmBitArrayAssign(&a, a)) << "assigned to itself";
    EXPECT_EQ(SysBitSetTest(&a, 38), 1);
    SysBitSetFree(&a);
    SysBitSetFree(&b);
}

TEST(CodeFlags, TheEngineFlagsAndTheCodesLastByte)
{
    // In the engine byte, bits 4 and 5 are cleared and bit 0 is set, whatever the code holds: 0xFF
    // becomes 0xCF, 0x30 becomes 0x01. In the code's last byte, 0x05 has bits 0 and 2 and becomes
    // 0x0F.
    struct ROW {
        const char* name;
        BYTE bEngine, bLast;
        BYTE bEngineAfter, bLastAfter;
    } rows[] = {
        {"bit 0 adds bit 1", 0x00, 0x01, 0x01, 0x03},
        {"bit 2 adds bit 3", 0x30, 0x04, 0x01, 0x0C},
        {"both", 0xFF, 0x05, 0xCF, 0x0F},
        {"neither", 0x10, 0xF0, 0x01, 0xF0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The length word, then a code of four bytes, then a byte that is not the code's.
        BYTE ab[2 + 4 + 1] = {4, 0, 0x55, 0x55, 0x55, row.bLast, 0x05};
        g_eng.bCodeFlags = row.bEngine;
        // The call gets the code itself and finds its length in the word just before it. With 4
        // there, the last byte is ab[2 + 4 - 1], that is ab[5].
        FrmSetCodeFlags(ab + 2);
        EXPECT_EQ(g_eng.bCodeFlags, row.bEngineAfter);
        EXPECT_EQ(ab[5], row.bLastAfter);
        EXPECT_EQ(ab[2], 0x55) << "only the last byte of the code";
        EXPECT_EQ(ab[6], 0x05) << "nothing past the code";
    }
    g_eng.bCodeFlags = 0;
}

TEST(CodeFlags, TheTabLeaderIsWrittenOnlyWhileTheSettingAsksForIt)
{
    BYTE ab[3] = {0, 0, 0};
    // Another bit is set here, so the check is on bit 0 and not on the whole byte.
    g_eng.bTabSetting = 0x02;
    EXPECT_EQ(FrmPutTabLeaderCode(ab), ab) << "bit 0 clear: nothing written";
    EXPECT_EQ(ab[0], 0);
    g_eng.bTabSetting = 0x03;
    // The result is the place for the next code, so calls can be chained; with nothing written it
    // is the pointer passed in.
    BYTE* p = FrmPutTabLeaderCode(ab);
    EXPECT_EQ(p, ab + 1);
    EXPECT_EQ(ab[0], 19);
    EXPECT_EQ(FrmPutTabLeaderCode(p), ab + 2);
    EXPECT_EQ(ab[1], 19);
    EXPECT_EQ(ab[2], 0);
    g_eng.bTabSetting = 0;
}

// The tests share the engine's one buffer: its content runs from pStart to pFillEnd, and the room
// left from there to pCapacityEnd.
class SharedBuffer : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The heap's failure switch is taken back first, so that it cannot reach into the next
        // test.
        PlatHeapFailReset();
        EngSharedBufferFree(&g_engSharedBuffer);
    }
    // An active buffer holding the text with a capacity of cbCapacity and the gap size.
    static void Fill(const char* pszText, size_t cbCapacity, DWORD cbGap)
    {
        ENGSHAREDBUFFER& buf = g_engSharedBuffer;
        buf.cbGap = 0;
        buf.pStart = buf.pFillEnd = buf.pCapacityEnd = nullptr;
        // Growing goes by the gap, so the gap is set for a moment to one less than the capacity
        // wanted: 7 for 8 bytes. The test's own gap follows once the memory is there.
        buf.cbGap = DWORD(cbCapacity - 1);
        // These buffer calls answer FALSE for success and TRUE when no room was made.
        ASSERT_FALSE(EngSharedBufferGrow(&buf));
        const size_t cb = std::strlen(pszText);
        ASSERT_LE(cb, size_t(buf.pCapacityEnd - buf.pStart));
        std::memcpy(buf.pStart, pszText, cb);
        buf.pFillEnd = buf.pStart + cb;
        buf.cbGap = cbGap;
        buf.fActive = 1;
    }
    static std::string Content()
    {
        const ENGSHAREDBUFFER& buf = g_engSharedBuffer;
        // Built with its length, since the opened gap consists of zero bytes that would end a C
        // string.
        return std::string(reinterpret_cast<const char*>(buf.pStart), size_t(buf.pFillEnd - buf.pStart));
    }
};

TEST_F(SharedBuffer, AnInactiveBufferIsLeftAlone)
{
    Fill("abc", 16, 4);
    g_engSharedBuffer.fActive = 0;
    // One byte into the content: were the buffer active, this end would trim it to "a".
    BYTE* pEnd = g_engSharedBuffer.pStart + 1;
    WORD cb = 77;
    EXPECT_TRUE(FrmBufferMakeRoom());
    EXPECT_TRUE(FrmBufferEnsureRoom(&pEnd, &cb));
    EXPECT_EQ(Content(), "abc");
    EXPECT_EQ(pEnd, g_engSharedBuffer.pStart + 1);
    EXPECT_EQ(cb, 77);
}

TEST_F(SharedBuffer, MakingRoomMovesTheContentUpByTheGapAndClearsWhatItOpened)
{
    // 26 bytes are left and the gap is 3, so nothing grows. The text moves from offset 0 to 3 and
    // the content becomes 9 bytes long.
    Fill("abcdef", 32, 3);
    BYTE* const pStart = g_engSharedBuffer.pStart;
    EXPECT_FALSE(FrmBufferMakeRoom());
    EXPECT_EQ(g_engSharedBuffer.pStart, pStart) << "room enough: not grown";
    EXPECT_EQ(Content(), std::string("\0\0\0abcdef", 9));
}

TEST_F(SharedBuffer, ABufferWithNoMoreThanTheGapLeftGrowsFirst)
{
    Fill("abcdef", 8, 2);   // 2 bytes left, the gap is 2: not larger, so it grows
    EXPECT_FALSE(FrmBufferMakeRoom());
    // Six bytes and the gap of two would fill the old 8 exactly; the room checked below exists
    // only because the buffer grew first.
    EXPECT_EQ(Content(), std::string("\0\0abcdef", 8));
    EXPECT_GT(size_t(g_engSharedBuffer.pCapacityEnd - g_engSharedBuffer.pFillEnd), 0u);
}

TEST_F(SharedBuffer, AFailedGrowthMovesNothing)
{
    // Two bytes are left for a gap of 4, so it has to grow, and that growth fails.
    Fill("abcdef", 8, 4);
    BYTE* pEnd = g_engSharedBuffer.pFillEnd;
    WORD cb = 77;
    // Set after Fill, which needs an allocation of its own.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_TRUE(FrmBufferEnsureRoom(&pEnd, &cb));
    EXPECT_EQ(Content(), "abcdef");
    EXPECT_EQ(pEnd, g_engSharedBuffer.pFillEnd);
    EXPECT_EQ(cb, 77);
}

TEST_F(SharedBuffer, EnsuringRoomTrimsToTheEndGivenThenGivesTheNewEndAndLength)
{
    Fill("abcdefgh", 64, 2);
    // Trimming comes before the gap: 8 bytes are cut to 5, then 2 are opened in front, which gives
    // the 7 returned.
    BYTE* pEnd = g_engSharedBuffer.pStart + 5;   // "abcde" kept
    WORD cb = 0;
    EXPECT_FALSE(FrmBufferEnsureRoom(&pEnd, &cb));
    EXPECT_EQ(Content(), std::string("\0\0abcde", 7));
    EXPECT_EQ(pEnd, g_engSharedBuffer.pFillEnd);
    EXPECT_EQ(cb, 7);
    // An end beyond the content trims nothing.
    pEnd = g_engSharedBuffer.pFillEnd + 3;
    // The content stays at 7 bytes and gets another gap of 2, hence four zeros and a length of 9.
    EXPECT_FALSE(FrmBufferEnsureRoom(&pEnd, &cb));
    EXPECT_EQ(Content(), std::string("\0\0\0\0abcde", 9));
    EXPECT_EQ(cb, 9);
}

TEST_F(SharedBuffer, TheTrimNeverGoesBelowTheStart)
{
    Fill("abc", 16, 1);
    // Each call starts from what the last one left: three bytes are cut to two, then an end before
    // the start is held at the start and gives an empty buffer instead of a negative length.
    FmtTrimBuffer(g_engSharedBuffer.pStart + 2);
    EXPECT_EQ(Content(), "ab");
    FmtTrimBuffer(g_engSharedBuffer.pStart - 1);
    EXPECT_EQ(Content(), "");
    FmtTrimBuffer(g_engSharedBuffer.pStart + 10);
    EXPECT_EQ(Content(), "") << "an end beyond the fill end adds nothing";
}

TEST(CodeTables, TheValuesAndTheByteStreamLandInTheirTables)
{
    // The first value goes to wLead, the other five to awValues.
    const WORD aw[kFmtCodeTableValues] = {0x1234, 1, 2, 3, 4, 0xFFFF};
    // Each byte is 0x80 plus its index, so a value tells where in the stream it came from: 0x8A is
    // byte 10, the first of abSecond. Having the top bit set, they would also show a sign
    // extension, as 0xFF80 instead of 0x0080.
    BYTE ab[kFmtCodeTableBytes];
    for (size_t i = 0; i < sizeof ab; ++i)
        ab[i] = BYTE(0x80 + i);
    FrmLoadCodeTables(aw, ab);
    const FMTCODETABLES& t = g_fmtCodeTables;
    EXPECT_EQ(t.wLead, 0x1234);
    EXPECT_EQ(t.awValues[0], 1);
    EXPECT_EQ(t.awValues[4], 0xFFFF);
    EXPECT_EQ(t.awFirst[0], 0x0080) << "a byte widened, not sign-extended";
    EXPECT_EQ(t.awFirst[7], 0x0087);
    EXPECT_EQ(t.bAfterFirstA, 0x88);
    EXPECT_EQ(t.bAfterFirstB, 0x89);
    EXPECT_EQ(t.abSecond[0], 0x8A);
    EXPECT_EQ(t.abSecond[8], 0x92);
    EXPECT_EQ(t.bAfterSecond, 0x93);
    // Bytes 20 and 21 are 0x94 and 0x95, and the later one becomes the high half.
    EXPECT_EQ(t.awThird[0], 0x9594) << "little-endian pairs of the stream";
    EXPECT_EQ(t.awThird[8], 0xA5A4);
    g_fmtCodeTables = FMTCODETABLES{};
}

}  // namespace
