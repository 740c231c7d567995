// bitsets_test.cpp: bit sets (assign, ranges, growth) and the default compatibility options.
#include "engine/enginetest.h"

#include "engine/bitsets.h"
#include "platform/win/heap.h"

namespace {

using BitSets = EngineTest;

// Only bits below cBits are read, so spare capacity never shows in the result; tests that care
// about it look at pdw directly.
std::vector<int> Bits(const SYSBITSET& set)
{
    std::vector<int> v;
    for (DWORD i = 0; i < set.cBits; ++i)
        if (SysBitSetTest(&set, LONG(i)))
            v.push_back(int(i));
    return v;
}

// Forty bits need two 32-bit words, so bit 32 is the lowest bit of pdw[1]. Bits 40 and -1 lie just
// outside either end: the call answers 0 and changes nothing.
TEST_F(BitSets, AssignReachesTheSecondWordAndRefusesBitsOutside)
{
    SYSBITSET set{};
    ASSERT_EQ(SysBitSetGrow(&set, 40, 0), 1);
    EXPECT_EQ(SysBitSetAssign(&set, 32, 1), 1);
    EXPECT_EQ(set.pdw[1], 1u);
    EXPECT_EQ(set.pdw[0], 0u);
    EXPECT_EQ(SysBitSetAssign(&set, 40, 1), 0);
    EXPECT_EQ(SysBitSetAssign(&set, -1, 1), 0);
    EXPECT_EQ(set.pdw[1], 1u);
    EXPECT_EQ(SysBitSetAssign(&set, 32, 2), 1);   // any value but 1 clears
    EXPECT_EQ(set.pdw[1], 0u);
    SysBitSetFree(&set);
}

// A range is cut to the set, not refused: five bits from -3 cover -3 to 1, of which 0 and 1
// remain. In the huge row first + count exceeds a LONG, so the end has to be found without that
// overflow.
TEST_F(BitSets, RangesAreClampedToTheSet)
{
    struct ROW {
        const char* name;
        LONG first;
        LONG count;
        std::vector<int> bits;
    } rows[] = {
        {"inside", 2, 3, {2, 3, 4}},
        {"from before the start", -3, 5, {0, 1}},
        {"past the end", 8, 100, {8, 9}},
        {"huge count", 9, 0x7FFFFFFF, {9}},
        {"nothing", 4, 0, {}},
        {"wholly outside", 12, 4, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SYSBITSET set{};
        ASSERT_EQ(SysBitSetGrow(&set, 10, 0), 1);
        SysBitSetAssignRange(&set, row.first, row.count, 1);
        EXPECT_EQ(Bits(set), row.bits);
        SysBitSetFree(&set);
    }
}

// The count is what is added, not the new size: 6 + 70 gives 76 bits. The value 1 goes to bits 6
// to 75 only, so old bits such as 0 and 2 stay clear.
TEST_F(BitSets, GrowKeepsTheOldBitsAndGivesNewOnesTheValue)
{
    SYSBITSET set{};
    ASSERT_EQ(SysBitSetGrow(&set, 6, 0), 1);
    SysBitSetAssign(&set, 1, 1);
    SysBitSetAssign(&set, 5, 1);
    ASSERT_EQ(SysBitSetGrow(&set, 70, 1), 1);   // past two words: reallocated
    EXPECT_EQ(set.cBits, 76u);
    EXPECT_GE(set.cCapacity, 76u);
    std::vector<int> expected = {1, 5};
    for (int i = 6; i < 76; ++i)
        expected.push_back(i);
    EXPECT_EQ(Bits(set), expected);

    // A refused allocation leaves the set as it was.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(SysBitSetGrow(&set, 100, 0), 0);
    EXPECT_EQ(set.cBits, 76u);
    EXPECT_EQ(Bits(set), expected);
    SysBitSetFree(&set);
}

TEST_F(BitSets, CompatibilityDefaults)
{
    SYSBITSET sets[kSysCompatSets]{};
    ASSERT_EQ(SysCompatibilityDefaults(sets), 1);
    for (const SYSBITSET& s : sets)
        EXPECT_EQ(s.cBits, 6u);
    EXPECT_EQ(Bits(sets[0]), std::vector<int>{});
    EXPECT_EQ(Bits(sets[1]), (std::vector<int>{0, 5}));
    EXPECT_EQ(Bits(sets[2]), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Bits(sets[3]), std::vector<int>{});
    SysBitSetArrayFree(sets);

    // The failure comes after two sets have been made, and those have to be released too: every
    // pdw must be null afterwards.
    PlatHeapFailAt(EngHeap(), 3);   // the third set cannot be made: none is left
    EXPECT_EQ(SysCompatibilityDefaults(sets), 0);
    for (const SYSBITSET& s : sets)
        EXPECT_EQ(s.pdw, nullptr);
}

}  // namespace

TEST_F(BitSets, CreateSizesTheWordsFillsTheBitsAndLeavesAFailedSetEmpty)
{
    struct ROW {
        const char* name;
        LONG count;
        DWORD fill;
        bool bFailAlloc;
        DWORD cBits, cCapacity, cbSize;
        std::vector<int> bits;
    } rows[] = {
        {"33 filled: two words, bits 0 to 32", 33, 1, false, 33, 64, 8, {}},
        {"32 unfilled: one word, no bit", 32, 0, false, 32, 32, 4, {}},
        {"a fill's high bytes do not count", 3, 0x100, false, 3, 32, 4, {}},
        {"a negative count: empty", -5, 1, false, 0, 0, 0, {}},
        {"no memory: empty", 40, 1, true, 0, 0, 0, {}},
    };
    rows[0].bits.resize(33);
    for (int i = 0; i < 33; ++i)
        rows[0].bits[size_t(i)] = i;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // pdw points at the set itself, so a call that freed or wrote through the old pointer
        // would do damage. Create must treat the struct as uninitialised, unlike Grow, which
        // builds on what is there.
        SYSBITSET set{reinterpret_cast<DWORD*>(&set), 99, 99, 99};   // garbage the call replaces
        if (row.bFailAlloc)
            PlatHeapFailAt(nullptr, 1);
        EXPECT_EQ(SysBitSetCreate(&set, row.count, row.fill), &set);
        // The armed failure is cancelled right after the call so that it cannot reach a later row.
        PlatHeapFailReset();
        EXPECT_EQ(set.cBits, row.cBits);
        EXPECT_EQ(set.cCapacity, row.cCapacity);
        EXPECT_EQ(set.cbSize, row.cbSize);
        EXPECT_EQ(set.pdw == nullptr, row.cBits == 0);
        EXPECT_EQ(Bits(set), row.bits);
        if (set.pdw != nullptr && row.cCapacity == 64) {
            // With 33 bits the fill takes all of the first word but only bit 0 of the second. The
            // 31 spare bits must stay clear although the fill is 1.
            EXPECT_EQ(set.pdw[0], 0xFFFFFFFFu);
            EXPECT_EQ(set.pdw[1], 1u);   // nothing past bit 32
        }
        SysBitSetFree(&set);
    }
}
