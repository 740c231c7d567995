// tokenparam_test.cpp: the parameter cell: setters, ownership, getters, copies and arrays.
#include "engine/tokenparam.h"

#include "core/qmexception.h"
#include "core/unitsetting.h"
#include "engine/engstate.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

const WCHAR16 kAbc[] = {'a', 'b', 'c', 0};

// Counts the blocks of the engine's heap, and disarms the failure hook, for each test.
class TokenParam : public ::testing::Test {
protected:
    // The engine's heap may already hold blocks when a test begins, so the leak checks compare
    // with this count and not with zero.
    void SetUp() override { m_cBlocksAtStart = Blocks(); }
    // Both settings outlive a test: an armed hook could fail an allocation of the next one, and
    // the unit of measure is a global that Assign reads when it converts.
    void TearDown() override
    {
        PlatHeapFailReset();
        g_nAppUnitOfMeasure = 0;
    }
    static size_t Blocks() { return PlatHeapBlockCount(EngHeap()); }
    size_t m_cBlocksAtStart = 0;
};

// A cell of a floating letter as the macro layer makes it.
TOKENPARAM Floating(DWORD dwLetter, double d, WORD wFlags = 0)
{
    TOKENPARAM c;
    // The eight bytes of the double are stored directly, because SetReal takes a 16.16 number and
    // gives the letter J, while the measure tests need K, D, L and M.
    std::memcpy(c.abValue, &d, sizeof d);
    c.dwType = dwLetter;
    c.wFlags = wFlags;
    return c;
}

// The zeroing matters for the owned-record row below, where a pointer that is not filled in must
// read as null. The block stays the caller's unless a cell receives it with an owning flag.
void* HeapBlock(size_t cb)
{
    return HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cb);
}

TEST_F(TokenParam, InitGivesAnUnsetEmptyCell)
{
    TOKENPARAM c;
    // The 7 is stored first so that the null pointer read afterwards shows that Init wiped the
    // value. Flag 0x8000 marks a cell without a value.
    c.SetInteger(7, 0);
    c.Init();
    EXPECT_EQ(c.dwType, 0u);
    EXPECT_EQ(c.wFlags, 0x8000);
    EXPECT_EQ(c.GetPointer(), nullptr);
    EXPECT_FALSE(c.IsSet());
}

TEST_F(TokenParam, SettersClearStoreTypeFlagsAndValue)
{
    struct ROW {
        const char* name;
        std::function<int(TOKENPARAM&)> set;
        DWORD type;
        LONG value;
    };
    // Letters B, T and W keep the sign of their narrow value: byte 0xFF gives -1 and 0x8000 in W
    // gives -32768. C, U and X are zero-extended after the cut: 0x1FF in C gives 0xFF and 0x12345
    // in U gives 0x2345. Flag 0x20 says nothing about ownership and must come through unchanged.
    const ROW rows[] = {
        {"integer", [](TOKENPARAM& c) { return c.SetInteger(-5, 0x20); }, 'I', -5},
        {"type A", [](TOKENPARAM& c) { return c.SetTypeA(0x12345678, 0x20); }, 'A', 0x12345678},
        {"type E keeps 32 bits", [](TOKENPARAM& c) { return c.SetTypeE(0x7FFF0001, 0x20); }, 'E', 0x7FFF0001},
        {"type F", [](TOKENPARAM& c) { return c.SetTypeF(-1, 0x20); }, 'F', -1},
        {"type H", [](TOKENPARAM& c) { return c.SetTypeH(2400, 0x20); }, 'H', 2400},
        {"byte 0xFF is -1", [](TOKENPARAM& c) { return c.SetByte(0xFF, 0x20); }, 'B', -1},
        {"byte keeps the low byte", [](TOKENPARAM& c) { return c.SetByte(0x17F, 0x20); }, 'B', 0x7F},
        {"enumeration zero-extends", [](TOKENPARAM& c) { return c.SetEnum(0x1FF, 0x20); }, 'C', 0xFF},
        {"type T sign-extends", [](TOKENPARAM& c) { return c.SetTypeT(0xFFFF, 0x20); }, 'T', -1},
        {"type U 0xFFFF is 65535", [](TOKENPARAM& c) { return c.SetTypeU(0xFFFF, 0x20); }, 'U', 65535},
        {"type U keeps 16 bits", [](TOKENPARAM& c) { return c.SetTypeU(0x12345, 0x20); }, 'U', 0x2345},
        {"type W sign-extends", [](TOKENPARAM& c) { return c.SetTypeW(0x8000, 0x20); }, 'W', -32768},
        {"type X 0xFFFF is 65535", [](TOKENPARAM& c) { return c.SetTypeX(0xFFFF, 0x20); }, 'X', 65535},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM c;
        ASSERT_EQ(c.SetString(kAbc, 0), 1);   // owns a copy that the setter must free first
        ASSERT_EQ(Blocks(), m_cBlocksAtStart + 1);
        EXPECT_EQ(r.set(c), 1);
        // The new value needs no heap block, so the count falls back to the start. The cell held
        // the only pointer to the old text, which would leak if the setter overwrote it without
        // freeing.
        EXPECT_EQ(Blocks(), m_cBlocksAtStart);
        EXPECT_EQ(c.dwType, r.type);
        EXPECT_EQ(c.wFlags, 0x20);
        EXPECT_EQ(c.GetValue(), r.value);
        EXPECT_TRUE(c.IsSet());
        c.SetTypeLetter('G');
        EXPECT_EQ(c.dwType, DWORD('G'));
        EXPECT_EQ(c.GetValue(), r.value);   // the letter alone changes
    }
}

TEST_F(TokenParam, SetRealStoresTheFixedValueAsFloating)
{
    TOKENPARAM c;
    // The argument is 16.16 fixed point: 0x18000 is 98304, and 98304 / 65536 = 1.5.
    EXPECT_EQ(c.SetReal(0x18000, 0), 1);
    EXPECT_EQ(c.dwType, DWORD('J'));
    EXPECT_DOUBLE_EQ(c.GetDouble(), 1.5);
    EXPECT_EQ(c.GetFixed(), 0x18000);
    c.SetReal(-0x10000, 0);
    EXPECT_DOUBLE_EQ(c.GetDouble(), -1.0);
}

TEST_F(TokenParam, ClearFreesOnlyWhatTheCellOwns)
{
    struct ROW {
        const char* name;
        std::function<void(TOKENPARAM&)> set;
        int blocksFreed;   // of the blocks the row made
        int blocksMade;
    };
    // Bits 0xC of the flags decide who owns the value: exactly 4 means borrowed, while 0, 8 and 12
    // leave the cell as owner. So 0x9 and 0xD free the block, but 0x5 does not, although it
    // carries the own bit as well.
    const ROW rows[] = {
        {"borrowed pointer", [](TOKENPARAM& c) { c.SetPointer(HeapBlock(8), 0); }, 0, 1},
        {"owned block", [](TOKENPARAM& c) { c.SetPointer(HeapBlock(8), kTpfOwnBlock); }, 1, 1},
        {"owned block with ownership bits 0x8", [](TOKENPARAM& c) { c.SetPointer(HeapBlock(8), 0x9); }, 1, 1},
        {"owned block with ownership bits 0xC", [](TOKENPARAM& c) { c.SetPointer(HeapBlock(8), 0xD); }, 1, 1},
        {"block marked owned but borrowed", [](TOKENPARAM& c) { c.SetPointer(HeapBlock(8), 0x5); }, 0, 1},
        {"owned record with three blocks",
         [](TOKENPARAM& c) {
             // An owned record is released in depth: its inner blocks first have to be reached
             // through it, then the record goes too. Two inner blocks and the record make the
             // three of this row.
             auto* pRec = static_cast<TPOWNEDRECORD*>(HeapBlock(sizeof(TPOWNEDRECORD)));
             pRec->pFirst = HeapBlock(4);
             pRec->pThird = HeapBlock(4);   // the second stays null
             c.SetPointer(pRec, kTpfOwnRecord);
         },
         3, 3},
        {"integer with the own bit and no pointer", [](TOKENPARAM& c) { c.SetInteger(0, kTpfOwnBlock); }, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const size_t cBefore = Blocks();
        TOKENPARAM c;
        r.set(c);
        // Clear nulls the pointer, so it is saved here; the rows whose block survives Clear free
        // it through p at the end of the loop.
        void* p = c.GetPointer();
        ASSERT_EQ(Blocks(), cBefore + r.blocksMade);
        c.Clear();
        EXPECT_EQ(Blocks(), cBefore + r.blocksMade - r.blocksFreed);
        EXPECT_EQ(c.dwType, 0u);
        EXPECT_EQ(c.wFlags, 0x8000);
        EXPECT_EQ(c.GetPointer(), nullptr);
        if (r.blocksFreed == 0 && p != nullptr)
            HeapFree(EngHeap(), 0, p);
    }
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);
}

TEST_F(TokenParam, TextsAreCopiedUnlessBorrowed)
{
    struct ROW { const char* name; WORD flags; bool copied; };
    // Testing bit 4 alone would be wrong, since 12 contains it and still asks for a copy. The
    // borrowed state is the value 4 of bits 0xC, as in Clear.
    const ROW rows[] = {
        {"flags 0 copy", 0, true},
        {"flags 4 borrow", 4, false},
        {"flags 12 (query answers) copy", 12, true},
        {"flags 8 copy", 8, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WCHAR16 text[] = {'x', 'y', 0};
        char sz[] = "xy";
        TOKENPARAM q;
        TOKENPARAM n;
        EXPECT_EQ(q.SetString(text, r.flags), 1);
        EXPECT_EQ(n.SetAnsiString(sz, r.flags), 1);
        EXPECT_EQ(q.dwType, DWORD('Q'));
        EXPECT_EQ(n.dwType, DWORD('N'));
        EXPECT_EQ(q.wFlags, r.flags);
        EXPECT_EQ(q.GetPointer() != text, r.copied);
        EXPECT_EQ(n.GetPointer() != sz, r.copied);
        EXPECT_EQ(std::memcmp(q.GetPointer(), text, sizeof text), 0);
        EXPECT_STREQ(static_cast<const char*>(n.GetPointer()), "xy");
        // The wide and the 8-bit cell each own a copy, hence two blocks or none.
        EXPECT_EQ(Blocks(), m_cBlocksAtStart + (r.copied ? 2 : 0));
        q.Clear();
        n.Clear();
        EXPECT_EQ(Blocks(), m_cBlocksAtStart);
        EXPECT_EQ(text[0], 'x');   // the caller's text is untouched
    }
}

TEST_F(TokenParam, NullTextsStoreNullAndLeaveTheCellUnfilled)
{
    TOKENPARAM c;
    // A null text is no failure: the setter answers 1 and stores the letter, yet IsSet is false.
    // Answer 0 is for a copy that could not be allocated, as the next test shows.
    EXPECT_EQ(c.SetString(nullptr, 0), 1);
    EXPECT_EQ(c.dwType, DWORD('Q'));
    EXPECT_FALSE(c.IsSet());
    EXPECT_EQ(c.SetFileName(nullptr, 0), 1);
    EXPECT_FALSE(c.IsSet());
}

TEST_F(TokenParam, CopyingSettersThatCannotAllocateAnswerZeroAndAnUnfilledCell)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/tmp/a.qmd");
    ASSERT_NE(pName, nullptr);
    struct ROW { const char* name; std::function<int(TOKENPARAM&)> set; DWORD type; };
    const ROW rows[] = {
        {"wide text", [](TOKENPARAM& c) { return c.SetString(kAbc, 0); }, 'Q'},
        {"8-bit text", [](TOKENPARAM& c) { return c.SetAnsiString("abc", 12); }, 'N'},
        {"file name", [pName](TOKENPARAM& c) { return c.SetFileName(pName, 0); }, 'V'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM c;
        const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());
        PlatHeapFailAt(nullptr, 1);
        EXPECT_EQ(r.set(c), 0);
        // The type letter is stored even when the copy fails, so the letter does not prove that a
        // value is there; the pointer is null and IsSet answers false.
        EXPECT_EQ(c.dwType, r.type);
        EXPECT_EQ(c.GetPointer(), nullptr);
        EXPECT_FALSE(c.IsSet());
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
        // The hook is reset inside the loop so that each row arms it afresh and fails at its own
        // first allocation.
        PlatHeapFailReset();
    }
    wfreeQMFNAME(pName);
}

TEST_F(TokenParam, FileNameCellsReleaseTheirKindOfValue)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/tmp/b.qmd");
    ASSERT_NE(pName, nullptr);
    const size_t cBefore = Blocks();
    TOKENPARAM c;
    // A stray path bit is dropped: the cell holds a name record.
    ASSERT_EQ(c.SetFileName(pName, kTpfHeapPath), 1);
    EXPECT_EQ(c.wFlags, 0);
    EXPECT_NE(c.GetPointer(), pName);
    char sz[64];
    EXPECT_GT(WioQMFNameToAnsi(static_cast<QMFNAME*>(c.GetPointer()), sz, sizeof sz), 0);
    EXPECT_STREQ(sz, "/tmp/b.qmd");
    c.Clear();
    EXPECT_EQ(Blocks(), cBefore);

    // With the borrowed flag no name record is made: the cell points at pName itself, so pName
    // must live as long as the cell uses it.
    ASSERT_EQ(c.SetFileName(pName, kTpfBorrowed), 1);
    EXPECT_EQ(c.GetPointer(), pName);
    c.Clear();   // borrowed: pName stays valid
    EXPECT_EQ(Blocks(), cBefore);
    wfreeQMFNAME(pName);

    // A path cell owns a heap block.
    TOKENPARAM src;
    // A path cell is made in steps: the text setter copies the path to the engine's heap, then
    // letter and flags are changed in place without touching the pointer. kTpfHeapPath tells Clear
    // to free a plain block and not a name record.
    src.SetAnsiString("/tmp/c.qmd", 0);
    src.SetTypeLetter('V');
    src.wFlags = kTpfHeapPath;
    EXPECT_TRUE(src.IsSet());
    src.Clear();
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);

    // A borrowed path stays the lender's.
    auto* pszLent = static_cast<char*>(HeapBlock(16));
    std::strcpy(pszLent, "/tmp/lent.qmd");
    // The borrowed flag is needed twice: here, so that the setter makes no copy, and again in
    // wFlags below, because that assignment replaces the flags and Clear would otherwise free the
    // lender's block.
    src.SetAnsiString(pszLent, kTpfBorrowed);
    src.SetTypeLetter('V');
    src.wFlags = kTpfHeapPath | kTpfBorrowed;
    src.Clear();
    EXPECT_EQ(Blocks(), m_cBlocksAtStart + 1);
    HeapFree(EngHeap(), 0, pszLent);
}

TEST_F(TokenParam, TypeTestsFollowTheLetter)
{
    // Each predicate gets one bit, so a single comparison per letter also checks the predicates
    // that must answer false. Q, for example, expects S | Ref = 9, and K expects Meas | Num = 192.
    constexpr unsigned S = 1, U = 2, Int = 4, Ref = 8, F = 16, T = 32, Meas = 64, Num = 128;
    struct ROW { DWORD type; unsigned expected; };
    const ROW rows[] = {
        {'A', 0}, {'B', 0}, {'C', 0}, {'D', Meas | Num}, {'E', Int}, {'F', F | Num}, {'G', Num},
        {'H', Num}, {'I', Int}, {'J', 0}, {'K', Meas | Num}, {'L', Meas | Num}, {'M', Meas | Num},
        {'N', Ref}, {'Q', S | Ref}, {'R', 0}, {'S', 0}, {'T', T}, {'U', U}, {'V', Ref},
        {'W', Meas}, {'X', Meas}, {'^', 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(1, char(r.type)));
        TOKENPARAM c;
        // Letter and flags are set directly and no value is stored. N, Q and V are references by
        // their letter alone; '^' is not one until it has a pointer, so it is tested apart below.
        c.dwType = r.type;
        c.wFlags = 0;
        const unsigned got = (c.IsString() ? S : 0) | (c.IsTypeU() ? U : 0) | (c.IsIntType() ? Int : 0) |
                             (c.IsReference() ? Ref : 0) | (c.IsTypeF() ? F : 0) | (c.IsTypeT() ? T : 0) |
                             (c.IsMeasure() ? Meas : 0) | (c.IsNumeric() ? Num : 0);
        EXPECT_EQ(got, r.expected);
    }
    TOKENPARAM c;
    int x = 0;
    c.SetPointer(&x, 0);
    EXPECT_TRUE(c.IsReference());   // '^' with a pointer
    TOKENPARAM owner;
    owner.dwType = 'I';
    for (WORD wOwn : {kTpfOwnRecord, kTpfOwnBlock}) {
        // The letter stays 'I', so the true answer comes from the ownership flag and not from the
        // type.
        owner.wFlags = wOwn;
        EXPECT_TRUE(owner.IsReference());   // any cell that owns what it points at
    }
}

TEST_F(TokenParam, MeasuresConvertToTwelveHundredthsOfAnInch)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct ROW { const char* name; TOKENPARAM cell; SHORT measure; LONG measureLong; };
    TOKENPARAM e;
    e.SetTypeE(0x12345, 0);
    TOKENPARAM w;
    w.SetTypeW(-5, 0);
    TOKENPARAM x;
    // X holds 65535 here, but GetMeasure returns a signed 16-bit number, so the same bits read as
    // -1.
    x.SetTypeX(0xFFFF, 0);
    TOKENPARAM h;
    h.SetTypeH(100000, 0);
    TOKENPARAM i;
    i.SetInteger(77, 0);
    // An inch is 1200 units, so 1.5 inches are 1800. Ten points are 10 * 1200 / 72 = 166.67, cut
    // to 166, and 2.5 millimetres are 2.5 * 1200 / 25.4 = 118.1, cut to 118. 2.54 centimetres must
    // give the full 1200 and not drop to 1199 through a rounding error.
    const ROW rows[] = {
        {"inches 1.5", Floating('K', 1.5), 1800, 1800},
        {"points 10", Floating('M', 10.0), 166, 166},
        {"centimetres -1", Floating('D', -1.0), -472, -472},
        {"2.54 centimetres are one inch despite rounding", Floating('D', 2.54), 1200, 1200},
        {"-2.54 centimetres", Floating('D', -2.54), -1200, -1200},
        {"millimetres 2.5 truncates", Floating('L', 2.5), 118, 118},
        {"negative products truncate toward zero", Floating('L', -2.5), -118, -118},
        {"inches 30 is cut to 16 bits", Floating('K', 30.0), SHORT(36000 - 65536), 36000},
        {"huge values clamp", Floating('K', 1e12), -1, std::numeric_limits<LONG>::max()},
        {"huge negative values clamp", Floating('D', -1e12), 0, std::numeric_limits<LONG>::min()},
        {"not a number gives 0", Floating('M', kNaN), 0, 0},
        {"E gives its low 16 bits or its value", e, 0x2345, 0x12345},
        {"H", h, SHORT(100000 - 65536), 100000},
        {"W is 16-bit only", w, -5, 0},
        {"X is 16-bit only", x, -1, 0},
        {"integers are no measure", i, 0, 0},
        {"a real is no measure", Floating('J', 2.0), 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The 16-bit answer is the low half of the 32-bit one, not a clamped value: 36000 becomes
        // 36000 - 65536 = -29536. The clamped ends therefore read as -1 (0x7FFFFFFF) and 0
        // (0x80000000).
        EXPECT_EQ(r.cell.GetMeasure(), r.measure);
        EXPECT_EQ(r.cell.GetMeasureLong(), r.measureLong);
    }
}

TEST_F(TokenParam, GetFixedRoundsHalfAwayFromZero)
{
    struct ROW { double value; LONG fixed; };
    // The value is multiplied by 65536 and rounded: 0.00001 gives 0.655 and so 1, exactly 0.5 goes
    // away from zero to 1 or -1, and 0.4 gives 0. Results outside 32 bits are held at the limits,
    // and NaN gives 0.
    const ROW rows[] = {
        {1.5, 98304}, {-0.00001, -1}, {0.00001, 1}, {-1.5, -98304}, {0.5 / 65536, 1}, {-0.5 / 65536, -1},
        {0.4 / 65536, 0}, {1e12, std::numeric_limits<LONG>::max()}, {-1e12, std::numeric_limits<LONG>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Floating('J', r.value).GetFixed(), r.fixed);
    }
}

TEST_F(TokenParam, GettersReadTheLowBytesOfTheValue)
{
    TOKENPARAM c;
    // The low half 0x8765 has its top bit set, so GetShort gives a negative number, 34661 - 65536
    // = -30875, while GetByte takes 0x65 from the same value.
    c.SetInteger(0x12348765, 0);
    EXPECT_EQ(c.GetValue(), 0x12348765);
    EXPECT_EQ(c.GetShort(), SHORT(0x8765));
    EXPECT_EQ(c.GetByte(), 0x65);
}

TEST_F(TokenParam, CopyIsDeepForTextsAndNeverGivesABlockTwoOwners)
{
    {
        TOKENPARAM dst;
        ASSERT_EQ(dst.Copy(Floating('J', 1.5, 0x20)), 1);
        EXPECT_EQ(dst.dwType, DWORD('J'));
        EXPECT_DOUBLE_EQ(dst.GetDouble(), 1.5);   // all eight bytes
        EXPECT_EQ(dst.wFlags, 0x20);
    }
    {
        TOKENPARAM src;
        src.SetString(kAbc, kTpfBorrowed);
        TOKENPARAM dst;
        ASSERT_EQ(dst.Copy(src), 1);
        EXPECT_NE(dst.GetPointer(), src.GetPointer());
        // The source's borrowed flag must not be carried over: the target has its own copy of the
        // text, and with flag 4 Clear would leave that copy on the heap.
        EXPECT_EQ(dst.wFlags, 0);
        EXPECT_EQ(Blocks(), m_cBlocksAtStart + 1);
        dst.Clear();
    }
    {
        // An owning pointer cell: the copy borrows, so only the source frees the block.
        TOKENPARAM src;
        src.SetPointer(HeapBlock(16), kTpfOwnBlock | 0x20);
        TOKENPARAM dst;
        dst.SetString(kAbc, 0);   // the old value of the target is released
        ASSERT_EQ(dst.Copy(src), 1);
        EXPECT_EQ(dst.GetPointer(), src.GetPointer());
        // The own bit is replaced by the borrowed one, while 0x20 is kept. Copying the own bit
        // would make both cells free the same block.
        EXPECT_EQ(dst.wFlags, kTpfBorrowed | 0x20);
        // The one block left is the source's; the text that the target held before has been freed
        // and no copy was made.
        EXPECT_EQ(Blocks(), m_cBlocksAtStart + 1);
        // The target goes first because it points into the source's block; after src.Clear() its
        // pointer would dangle.
        dst.Clear();
        EXPECT_EQ(Blocks(), m_cBlocksAtStart + 1);
        src.Clear();
        EXPECT_EQ(Blocks(), m_cBlocksAtStart);
    }
    {
        // A path cell copies its path, not a name record.
        TOKENPARAM src;
        src.SetAnsiString("/tmp/p.qmd", 0);
        src.SetTypeLetter('V');
        src.wFlags = kTpfHeapPath;
        TOKENPARAM dst;
        ASSERT_EQ(dst.Copy(src), 1);
        EXPECT_EQ(dst.dwType, DWORD('V'));
        // The path flag has to travel with the copy, since Clear and later readers tell a path
        // from a name record by it.
        EXPECT_EQ(dst.wFlags, kTpfHeapPath);
        EXPECT_NE(dst.GetPointer(), src.GetPointer());
        EXPECT_STREQ(static_cast<const char*>(dst.GetPointer()), "/tmp/p.qmd");
        dst.Clear();
        src.Clear();
    }
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);
}

TEST_F(TokenParam, AssignCopiesValuesByType)
{
    TOKENPARAM unset;
    TOKENPARAM a;
    a.SetTypeA(5, 0);
    int x = 0;
    TOKENPARAM ptr;
    ptr.SetPointer(&x, 0);
    TOKENPARAM r;
    r.SetString(kAbc, kTpfBorrowed);
    r.SetTypeLetter('R');
    TOKENPARAM b;
    // 0x24 combines 0x20 with the borrowed value 4. Assign drops both, because the target holds
    // the number itself and nothing is lent.
    b.SetByte(-3, 0x24);
    TOKENPARAM u;
    u.SetTypeU(40000, 4);
    TOKENPARAM s;
    s.SetInteger(9, 0);
    s.SetTypeLetter('S');
    // The target starts as the integer 1234, so a source that Assign refuses shows up as 1234 left
    // in place, while an unfilled source empties the target. The answer is 1 in both cases, so it
    // does not tell whether a value was taken over.
    struct ROW { const char* name; const TOKENPARAM* src; DWORD type; LONG value; bool isSet; };
    const ROW rows[] = {
        {"an unfilled source empties the target", &unset, 0, 0, false},
        {"'A' leaves the target", &a, 'I', 1234, true},
        {"'^' leaves the target", &ptr, 'I', 1234, true},
        {"'R' leaves the target", &r, 'I', 1234, true},
        {"'B' copies with flags 0", &b, 'B', -3, true},
        {"'U' copies with flags 0", &u, 'U', 40000, true},
        {"'S' is an integer letter", &s, 'S', 9, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM dst;
        dst.SetInteger(1234, 0x40);
        ASSERT_EQ(dst.Assign(*row.src, 0), 1);
        EXPECT_EQ(dst.dwType, row.type);
        EXPECT_EQ(dst.GetValue(), row.value);
        EXPECT_EQ(dst.IsSet(), row.isSet);
        // Rows that expect 'I' left the target alone, so its flags are not those of an assignment
        // and are not checked.
        if (row.isSet && row.type != 'I') {
            EXPECT_EQ(dst.wFlags, 0);
        }
    }
    TOKENPARAM dst;
    // The inch value has a unit of its own already: converting leaves 2.25 and K as they are, even
    // though the flag 0x20 is dropped.
    ASSERT_EQ(dst.Assign(Floating('K', 2.25, 0x20), 1), 1);
    EXPECT_EQ(dst.dwType, DWORD('K'));
    EXPECT_DOUBLE_EQ(dst.GetDouble(), 2.25);
    EXPECT_EQ(dst.wFlags, 0);
}

TEST_F(TokenParam, AssignWithConvertTurnsMeasuresIntoTheUsersUnit)
{
    struct ROW { const char* name; int setting; int convert; DWORD type; double value; };
    // 1200 units are one inch, so the converted rows expect 1.0, 2.54, 25.4 or 72.0 of the user's
    // unit. Setting 6 names no known unit; there the convert argument itself picks the kind, so
    // 130 gives centimetres, while 1 leaves the X value unchanged.
    const ROW rows[] = {
        {"no convert keeps the integer", 2, 0, 'X', 1200},
        {"setting 0 is inches", 0, 1, 'K', 1.0},
        {"setting 1 is inches", 1, 1, 'K', 1.0},
        {"setting 2 is centimetres", 2, 1, 'D', 2.54},
        {"setting 3 is millimetres", 3, 1, 'L', 25.4},
        {"setting 4 is points", 4, 1, 'M', 72.0},
        {"setting 5 converts nothing", 5, 1, 'X', 1200},
        {"an unknown unit uses the convert argument as the kind", 6, 130, 'D', 2.54},
        {"a kind the macro layer does not convert", 6, 1, 'X', 1200},
        {"a negative setting with kind 140 converts nothing", -1, 140, 'X', 1200},
    };
    TOKENPARAM src;
    src.SetTypeX(1200, 0x20);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_nAppUnitOfMeasure = r.setting;
        TOKENPARAM dst;
        ASSERT_EQ(dst.Assign(src, r.convert), 1);
        EXPECT_EQ(dst.dwType, r.type);
        EXPECT_EQ(dst.wFlags, 0);
        if (r.type == 'X') {
            EXPECT_EQ(dst.GetValue(), LONG(r.value));
        } else {
            // The converted value comes from floating arithmetic, so it is compared within a
            // tolerance; the unconverted X value above is an integer and must match exactly.
            EXPECT_NEAR(dst.GetDouble(), r.value, 1e-9);
        }
    }
}

TEST_F(TokenParam, AssignTurnsANameIntoAPathOnlyWithConvert)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/tmp/d.qmd");
    ASSERT_NE(pName, nullptr);
    TOKENPARAM src;
    ASSERT_EQ(src.SetFileName(pName, kTpfBorrowed), 1);
    // The count is taken while pName is alive and compared before it is freed. src borrows the
    // name and is never cleared, so any difference comes from the cells in the two blocks below.
    const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());
    {
        TOKENPARAM dst;
        ASSERT_EQ(dst.Assign(src, 1), 1);
        EXPECT_EQ(dst.dwType, DWORD('V'));
        EXPECT_EQ(dst.wFlags, kTpfHeapPath);
        EXPECT_STREQ(static_cast<const char*>(dst.GetPointer()), "/tmp/d.qmd");
        // ... and a path cell assigned again stays a path.
        TOKENPARAM again;
        // The path flag of the source decides here, not the convert argument: 0 still gives a
        // second path cell. Each cell owns its own block, so both are cleared.
        ASSERT_EQ(again.Assign(dst, 0), 1);
        EXPECT_EQ(again.wFlags, kTpfHeapPath);
        EXPECT_STREQ(static_cast<const char*>(again.GetPointer()), "/tmp/d.qmd");
        again.Clear();
        dst.Clear();
    }
    {
        TOKENPARAM dst;
        ASSERT_EQ(dst.Assign(src, 0), 1);
        // Flags 0 with letter V mean an owned name record, so the value must be read with
        // WioQMFNameToAnsi and not as a character pointer.
        EXPECT_EQ(dst.wFlags, 0);
        EXPECT_NE(dst.GetPointer(), pName);
        char sz[64];
        WioQMFNameToAnsi(static_cast<QMFNAME*>(dst.GetPointer()), sz, sizeof sz);
        EXPECT_STREQ(sz, "/tmp/d.qmd");
        dst.Clear();
    }
    EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
    wfreeQMFNAME(pName);
}

TEST_F(TokenParam, AssignExternalLeavesTheMacroLayersValuesBorrowed)
{
    WCHAR16 text[] = {'m', 0};
    TOKENPARAM r;
    r.SetString(text, kTpfBorrowed);
    r.SetTypeLetter('R');
    // 0x2C is 0x20 plus the ownership bits 0xC. In the target these bits become 4, so 0x24 is
    // expected: the value stays with the macro layer and 0x20 passes through.
    r.wFlags = 0x2C;   // query answers carry ownership bits 0xC
    TOKENPARAM i;
    i.SetInteger(42, 12);
    // src is a plain copy of the cell, so for the 'R' row it shares the pointer to text. No source
    // owns a heap block, and clearing the targets must not change the count.
    struct ROW { const char* name; TOKENPARAM src; DWORD type; WORD flags; };
    const ROW rows[] = {
        {"floating with flags 8", Floating('K', 1.5, 8), 'K', 4},
        {"real", Floating('J', 0.5, 0), 'J', 4},
        {"'R' becomes 'Q'", r, 'Q', 0x24},
        {"integer with flags 12", i, 'I', 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM dst;
        ASSERT_EQ(dst.AssignExternal(row.src), 1);
        EXPECT_EQ(dst.dwType, row.type);
        EXPECT_EQ(dst.wFlags, row.flags);
        // Comparing the raw eight bytes shows that a pointer is taken over as it is, with no copy
        // of the text, and that a double keeps all its bits.
        EXPECT_EQ(std::memcmp(dst.abValue, row.src.abValue, 8), 0);
        dst.Clear();   // borrowed: the source's value is not freed
    }
    EXPECT_EQ(text[0], 'm');
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);
}

TEST_F(TokenParam, AssignExternalBuildsANameTheCellOwns)
{
    char szPath[] = "/tmp/dir/ext.qmd";
    TOKENPARAM src;
    src.SetAnsiString(szPath, kTpfBorrowed);
    src.SetTypeLetter('V');
    src.wFlags = kTpfHeapPath | kTpfBorrowed | 0x20;
    const size_t cBefore = PlatHeapBlockCount(GetProcessHeap());
    TOKENPARAM dst;
    ASSERT_EQ(dst.AssignExternal(src), 1);
    EXPECT_EQ(dst.dwType, DWORD('V'));
    // File names are the exception to borrowing: the target owns a new name record built from the
    // path. Both the path bit and the borrowed bit must go, or Clear would treat the record as a
    // path or leave it allocated.
    EXPECT_EQ(dst.wFlags, 0x20);
    char sz[64];
    ASSERT_GT(WioQMFNameToAnsi(static_cast<QMFNAME*>(dst.GetPointer()), sz, sizeof sz), 0);
    EXPECT_STREQ(sz, szPath);
    dst.Clear();
    EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);

    // Without memory to widen the path the name is still made from it; without memory for
    // the name the cell stays unfilled. Nothing leaks either way.
    struct ROW { unsigned failAt; int result; bool isSet; };
    // The hook counts allocations from 1: the first widens the path and the second makes the name.
    // A failed first one still ends in a filled cell with answer 1; a failed second one gives
    // answer 0 and an unfilled cell that keeps the letter V.
    const ROW rows[] = {{1, 1, true}, {2, 0, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.failAt);
        PlatHeapFailAt(nullptr, r.failAt);
        EXPECT_EQ(dst.AssignExternal(src), r.result);
        PlatHeapFailReset();
        EXPECT_EQ(dst.IsSet(), r.isSet);
        EXPECT_EQ(dst.dwType, DWORD('V'));
        dst.Clear();
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), cBefore);
    }
}

TEST_F(TokenParam, StringOrCharGivesTheTextOrAPackedNumber)
{
    WCHAR16 text[] = {'H', 0};
    TOKENPARAM params[4];
    params[0].SetString(text, kTpfBorrowed);
    params[1].SetInteger(200, 0);
    params[2].SetInteger(16, 0);
    params[3].SetInteger(0, 0);
    struct ROW { const char* name; UINT i; bool atBuffer; BYTE packed[4]; };
    // Numbers are packed into the caller's buffer seven bits at a time with bit 0x80 set: 200
    // gives 0xC8, 0x81 and 16 gives 0x90. The number 0 gives a null pointer, not a packed zero.
    const ROW rows[] = {
        {"text", 0, false, {}},
        {"200", 1, true, {0xC8, 0x81, 0, 0}},
        {"16", 2, true, {0x90, 0, 0, 0}},
        {"0", 3, false, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        alignas(2) BYTE abBuffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        auto* pBuffer = reinterpret_cast<LPWSTR16>(abBuffer);
        // pName goes in pointing at the buffer and comes out as the answer: still the buffer for a
        // packed number, the parameter's own text for a string, or null. The text is lent, so the
        // caller must not free it.
        LPWSTR16 pName = pBuffer;
        EngParamStringOrChar(params, r.i, &pName);
        if (r.atBuffer) {
            EXPECT_EQ(pName, pBuffer);
            EXPECT_EQ(std::memcmp(abBuffer, r.packed, 4), 0);
        } else {
            EXPECT_EQ(pName, r.i == 0 ? text : nullptr);
        }
    }
}

TEST_F(TokenParam, ParamToCountedGivesATextCopyOrANonPositiveNumber)
{
    TOKENPARAM params[4];
    params[0].SetString(kAbc, kTpfBorrowed);
    params[1].SetInteger(5, 0);
    params[2].SetInteger(-3, 0);
    params[3].SetInteger(0, 0);
    ENGCOUNTEDTEXT ct {};
    EngParamToCounted(params, 0, &ct);
    // The length is in bytes without the terminator, 3 * 2 = 6, though the copy does carry the
    // terminator, as the comparison over sizeof kAbc checks.
    EXPECT_EQ(ct.nLength, 6);
    ASSERT_NE(ct.pwzText, nullptr);
    EXPECT_NE(ct.pwzText, kAbc);
    EXPECT_EQ(std::memcmp(ct.pwzText, kAbc, sizeof kAbc), 0);
    HeapFree(EngHeap(), 0, ct.pwzText);
    // The sign tells the two cases apart: a positive length belongs to a text, so a positive
    // number is negated and 5 becomes -5. A parameter of -5 would therefore read the same as 5.
    const SHORT expected[] = {0, -5, -3, 0};
    for (UINT i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // ct is used again after its text was freed, so the null checked below also shows that the
        // call overwrites the stale pointer.
        EngParamToCounted(params, i, &ct);
        EXPECT_EQ(ct.nLength, expected[i]);
        EXPECT_EQ(ct.pwzText, nullptr);
    }
    PlatHeapFailAt(EngHeap(), 1);
    // Lack of memory is reported by an exception with code 1 and not by a return value, so callers
    // need a handler or must let it pass.
    try {
        EngParamToCounted(params, 0, &ct);
        ADD_FAILURE() << "no exception without memory";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
}

TEST_F(TokenParam, CountedArraysReleaseEveryCell)
{
    TOKENPARAM* pCells = EngParamArrayAlloc(3);
    ASSERT_NE(pCells, nullptr);
    // The count is found from the cell pointer alone, so the array must be freed with
    // EngParamArrayFree and not as a plain heap block. The cells need 8-byte alignment, which is
    // checked next, because they hold doubles.
    EXPECT_EQ(EngParamArrayCount(pCells), 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pCells) % 8, 0u);
    EXPECT_FALSE(pCells[2].IsSet());
    pCells[0].SetString(kAbc, 0);
    pCells[1].SetPointer(HeapBlock(8), kTpfOwnBlock);
    pCells[2].SetAnsiString("z", 12);
    // Four blocks: the array itself and one value for each of the three cells. Freeing the array
    // has to clear the cells first, or their values would remain.
    EXPECT_EQ(Blocks(), m_cBlocksAtStart + 4);
    EXPECT_EQ(EngParamArrayFree(pCells), 1);
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);
    EXPECT_EQ(EngParamArrayFree(nullptr), 1);

    // A single heap cell, released and freed.
    auto* pCell = static_cast<TOKENPARAM*>(HeapBlock(sizeof(TOKENPARAM)));
    // Zeroed memory is not an unset cell, whose flags are 0x8000, so Init comes before the first
    // setter, which releases what the cell claims to hold.
    pCell->Init();
    pCell->SetString(kAbc, 0);
    // With kTpDeleteFree the call clears the cell's text and then frees the cell's own block, so
    // both blocks are gone and pCell must not be used again.
    TOKENPARAM::DeleteArray(pCell, kTpDeleteFree);
    EXPECT_EQ(Blocks(), m_cBlocksAtStart);

    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngParamArrayAlloc(2), nullptr);
}

}  // namespace
