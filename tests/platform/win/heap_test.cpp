// heap_test.cpp: private heaps, the failure hook, and global memory blocks.
#include "platform/win/globalmem.h"
#include "platform/win/heap.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A private heap for one test, destroyed (with whatever it still holds) at the end.
struct HeapFixture : ::testing::Test {
    // The framework builds a new fixture for each test, so block counts start from an empty heap.
    HANDLE hHeap = HeapCreate(0, 0, 0);
    ~HeapFixture() override
    {
        // The failure hook is state outside this heap. If a test stops early with it armed, a
        // later test's allocation would fail.
        PlatHeapFailReset();
        HeapDestroy(hHeap);
    }
};

// Returns true for a length of zero, since no byte can then differ.
bool AllBytesAre(const void* p, size_t cb, BYTE b)
{
    const auto* pb = static_cast<const BYTE*>(p);
    for (size_t i = 0; i < cb; ++i) {
        if (pb[i] != b)
            return false;
    }
    return true;
}

TEST_F(HeapFixture, BlocksAreSizedAlignedZeroedOnRequestAndFreedOnce)
{
    ASSERT_NE(hHeap, nullptr);
    // Dirty memory first, so a zero-filled block cannot pass by luck.
    for (int i = 0; i < 8; ++i) {
        void* p = HeapAlloc(hHeap, 0, 100);
        std::memset(p, 0xA5, 100);
        HeapFree(hHeap, 0, p);
    }
    void* p = HeapAlloc(hHeap, HEAP_ZERO_MEMORY, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllBytesAre(p, 100, 0));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(HeapSize(hHeap, 0, p), 100u);
    // A request for 0 bytes gets its own address, so null is left to mean failure alone.
    void* pEmpty = HeapAlloc(hHeap, 0, 0);
    ASSERT_NE(pEmpty, nullptr) << "a block of 0 bytes is still a block";
    EXPECT_EQ(HeapSize(hHeap, 0, pEmpty), 0u);
    // The two are the zeroed block and the empty one; the eight dirty blocks were all freed.
    EXPECT_EQ(PlatHeapBlockCount(hHeap), 2u);
    EXPECT_TRUE(HeapValidate(hHeap, 0, nullptr));

    EXPECT_TRUE(HeapFree(hHeap, 0, p));
    SetLastError(0);
    EXPECT_FALSE(HeapFree(hHeap, 0, static_cast<BYTE*>(pEmpty) + 8)) << "not the start of a block";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // Freeing null succeeds and changes no count. After this only the empty block is left, because
    // the free at an offset of 8 was refused.
    EXPECT_TRUE(HeapFree(hHeap, 0, nullptr));
    EXPECT_EQ(PlatHeapBlockCount(hHeap), 1u);
}

TEST_F(HeapFixture, BlockOfOneHeapIsRefusedByAnother)
{
    const HANDLE hOther = HeapCreate(0, 0, 0);
    void* p = HeapAlloc(hHeap, 0, 32);
    SetLastError(0);
    EXPECT_FALSE(HeapFree(hOther, 0, p));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // Failure is reported as the largest size, not 0, because 0 is the true size of an empty
    // block.
    EXPECT_EQ(HeapSize(hOther, 0, p), SIZE_T(-1));
    EXPECT_EQ(HeapReAlloc(hOther, 0, p, 64), nullptr);
    // The owner can still free the block, which shows that the three refused calls left it in
    // place.
    EXPECT_TRUE(HeapFree(hHeap, 0, p));
    HeapDestroy(hOther);
}

TEST_F(HeapFixture, UnknownHeapHandlesAreRefusedWithoutTouchingMemory)
{
    int nOnStack = 0;
    const HANDLE hDestroyed = HeapCreate(0, 0, 0);
    ASSERT_TRUE(HeapDestroy(hDestroyed));
    // Each row defeats a different shortcut. The stack address is readable memory, the small
    // number is not a plausible address, the misaligned one lies close to a live heap, and the
    // last was valid until a moment ago. A handle therefore has to be checked against known heaps
    // before anything is read through it.
    const struct {
        const char* name;
        HANDLE h;
    } rows[] = {
        {"null", nullptr},
        {"stack address", &nOnStack},
        {"small number", reinterpret_cast<HANDLE>(uintptr_t{0x40})},
        {"inside heap range but misaligned", static_cast<BYTE*>(hHeap) + 3},
        {"destroyed heap", hDestroyed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(HeapAlloc(row.h, 0, 8), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(HeapDestroy(row.h));
        EXPECT_FALSE(HeapValidate(row.h, 0, nullptr));
    }
    // Code elsewhere in the process shares this heap, so destroying it is refused even though the
    // handle is valid.
    EXPECT_FALSE(HeapDestroy(GetProcessHeap())) << "the process heap lives as long as the process";
}

TEST_F(HeapFixture, ReAllocKeepsBytesZeroesGrowthAndHonoursInPlaceOnly)
{
    auto* p = static_cast<BYTE*>(HeapAlloc(hHeap, 0, 24));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 24; ++i)
        p[i] = BYTE(i + 1);

    // Growing far past any slack malloc leaves: in place only must refuse and leave the block.
    SetLastError(0);
    // The original pointer stays valid after the refusal; the steps below go on using it.
    EXPECT_EQ(HeapReAlloc(hHeap, HEAP_REALLOC_IN_PLACE_ONLY, p, 1 << 20), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(HeapSize(hHeap, 0, p), 24u);

    // Shrinking always stays in place.
    EXPECT_EQ(HeapReAlloc(hHeap, HEAP_REALLOC_IN_PLACE_ONLY, p, 10), p);
    EXPECT_EQ(HeapSize(hHeap, 0, p), 10u);

    // Growing with zero fill: the old bytes survive the move, the rest reads as zero, even the
    // bytes that were cut off above.
    auto* q = static_cast<BYTE*>(HeapReAlloc(hHeap, HEAP_ZERO_MEMORY, p, 5000));
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(q[i], BYTE(i + 1)) << "byte " << i;
    // Offsets 10 to 23 held the values 11 to 24 before the shrink. Zeroing has to start at the
    // current size of 10, not at the 24 bytes first asked for, or those old values would show
    // again.
    EXPECT_TRUE(AllBytesAre(q + 10, 5000 - 10, 0));
    EXPECT_EQ(HeapSize(hHeap, 0, q), 5000u);
    EXPECT_EQ(PlatHeapBlockCount(hHeap), 1u);
    EXPECT_TRUE(HeapValidate(hHeap, 0, nullptr)) << "the block list must follow a moved block";
}

TEST_F(HeapFixture, DestroyFreesEveryBlockStillHeld)
{
    // Run under AddressSanitizer this also proves nothing leaks.
    const HANDLE h = HeapCreate(0, 0, 0);
    // Sizes run from 0 to 693 in steps of 7, so the first block is an empty one and must be
    // counted too.
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(HeapAlloc(h, 0, SIZE_T(i * 7)), nullptr);
    EXPECT_EQ(PlatHeapBlockCount(h), 100u);
    EXPECT_TRUE(HeapDestroy(h));
    // Counting the blocks of a destroyed heap gives 0, so the call accepts a stale handle.
    EXPECT_EQ(PlatHeapBlockCount(h), 0u);
    EXPECT_EQ(HeapAlloc(h, 0, 1), nullptr);
}

// The limit is inclusive and counts requested bytes only. With 600 in use, another 600 would make
// 1200 and is refused, while 400 makes exactly 1000 and fits. Any bookkeeping charged against the
// limit would make that last request fail.
TEST(HeapLimit, FixedSizeHeapRefusesPastItsMaximum)
{
    const HANDLE h = HeapCreate(0, 0, 1000);
    void* a = HeapAlloc(h, 0, 600);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(HeapAlloc(h, 0, 600), nullptr);
    // The refused resize must leave the block charged at 600, or the sums that follow would not
    // hold.
    EXPECT_EQ(HeapReAlloc(h, 0, a, 1001), nullptr);
    void* b = HeapAlloc(h, 0, 400);
    EXPECT_NE(b, nullptr);
    HeapFree(h, 0, a);
    // Freeing the first block brings usage down to 400, so 600 fits again. The blocks still held
    // go with the heap.
    EXPECT_NE(HeapAlloc(h, 0, 600), nullptr) << "freed bytes count again";
    HeapDestroy(h);
}

// The count starts at 1 when the hook is armed, and the hook fires once. The twelve calls go
// beyond each row's failing call to show that later ones succeed.
TEST_F(HeapFixture, FailureHookFailsExactlyTheNthCall)
{
    struct ROW {
        const char* name;
        bool bAnyHeap;
        unsigned nth;
    };
    const ROW rows[] = {{"this heap, first call", false, 1}, {"this heap, fourth call", false, 4}, {"any heap, third call", true, 3}};
    const HANDLE hOther = HeapCreate(0, 0, 0);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Arming starts a new count, so calls made for the previous row do not matter.
        PlatHeapFailAt(row.bAnyHeap ? nullptr : hHeap, row.nth);
        // Calls alternate between the two heaps; calls on the other heap count only when the
        // hook watches every heap.
        unsigned nCounted = 0;
        for (unsigned i = 0; i < 12; ++i) {
            const HANDLE h = (i % 2) ? hOther : hHeap;
            const bool bCounts = row.bAnyHeap || h == hHeap;
            nCounted += bCounts ? 1 : 0;
            SetLastError(0);
            void* p = HeapAlloc(h, 0, 16);
            // The call being made is already in the count. For the fourth call on this heap, the
            // counted calls are i = 0, 2, 4 and 6, so i = 6 fails; for the third call on any heap
            // it is i = 2.
            const bool bShouldFail = bCounts && nCounted == row.nth;
            EXPECT_EQ(p == nullptr, bShouldFail) << "call " << i;
            if (bShouldFail) {
                EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
            }
            // After the failing call this frees null, which is allowed. Frees do not advance the
            // hook, otherwise the expected call would come too early.
            HeapFree(h, 0, p);
        }
    }
    HeapDestroy(hOther);
}

TEST_F(HeapFixture, FailureHookCountsReAllocAndGlobalAllocAndLeavesTheBlock)
{
    void* p = HeapAlloc(hHeap, 0, 16);
    std::memset(p, 0x5A, 16);
    // Armed after the first allocation, so that one is not counted and the resize below is call 1.
    PlatHeapFailAt(hHeap, 2);
    void* q = HeapReAlloc(hHeap, 0, p, 32);              // call 1
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(HeapReAlloc(hHeap, 0, q, 4096), nullptr);  // call 2 fails
    EXPECT_EQ(HeapSize(hHeap, 0, q), 32u) << "a failed resize leaves the block as it was";
    // Only the first 16 bytes were written. The growth to 32 did not ask for zero fill, so the
    // rest has no known content.
    EXPECT_TRUE(AllBytesAre(q, 16, 0x5A));
    EXPECT_NE(HeapReAlloc(hHeap, 0, q, 4096), nullptr) << "the hook is spent";

    PlatHeapFailAt(nullptr, 1);
    // This uses up the hook, and the same request right after it succeeds.
    EXPECT_EQ(GlobalAlloc(GHND, 10), nullptr);
    HGLOBAL h = GlobalAlloc(GHND, 10);
    EXPECT_NE(h, nullptr);
    GlobalFree(h);
    PlatHeapFailAt(GetProcessHeap(), 1);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 10), nullptr) << "global memory draws on the process heap";
}

TEST(GlobalMemory, FixedAndMoveableBlocksByFlags)
{
    const struct {
        const char* name;
        UINT uFlags;
        bool bMoveable;
        bool bZeroed;
    } rows[] = {
        {"GMEM_FIXED", GMEM_FIXED, false, false},
        {"GPTR", GPTR, false, true},
        {"GMEM_MOVEABLE", GMEM_MOVEABLE, true, false},
        {"GHND", GHND, true, true},
        {"LPTR", LPTR, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Dirty a block of the same size first so zero fill cannot pass by luck.
        void* pDirty = HeapAlloc(GetProcessHeap(), 0, 64);
        std::memset(pDirty, 0xEE, 64);
        HeapFree(GetProcessHeap(), 0, pDirty);

        HGLOBAL h = GlobalAlloc(row.uFlags, 64);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), 64u);
        void* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        // A moveable block's handle is not its address, so callers must lock it to get a pointer.
        // Locking a fixed block just gives the handle back.
        EXPECT_EQ(p == h, !row.bMoveable) << "a fixed block is its own handle";
        // Without the zero flag the content is unspecified, so nothing is checked for those rows.
        if (row.bZeroed) {
            EXPECT_TRUE(AllBytesAre(p, 64, 0));
        }
        EXPECT_EQ(GlobalHandle(p), h);
        // Locking a fixed block does not raise a count, so it reads 0 even between lock and
        // unlock.
        EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, row.bMoveable ? 1u : 0u);
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
        if (row.bMoveable) {
            // A moveable handle is checked against its table; a fixed block is only memory.
            EXPECT_EQ(GlobalFree(h), h) << "a freed handle is refused";
            EXPECT_EQ(GlobalSize(h), 0u);
        }
    }
}

// The count goes 0, 2, 1, 0. Unlock returns false both when the block was not locked and when the
// last lock is released, so a caller needs the last error to tell the two apart.
TEST(GlobalMemory, LockCountRisesAndFallsWithTheDocumentedResults)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    SetLastError(0);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    void* p1 = GlobalLock(h);
    void* p2 = GlobalLock(h);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    // Starting from a nonzero error proves that the unlock itself writes NO_ERROR.
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR)) << "the last unlock clears the error";
    GlobalFree(h);
}

TEST(GlobalMemory, ReAllocMovesOnlyWhenAllowedAndDiscardsOnZero)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    std::memset(p, 7, 16);
    // Locked and not allowed to move: a large growth cannot happen in place.
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);
    // A refused resize changes neither size nor content; the bytes set to 7 are checked again
    // after the later growth.
    EXPECT_EQ(GlobalSize(h), 16u);
    EXPECT_EQ(GlobalReAlloc(h, 0, 0), nullptr) << "a locked block is not discarded";
    GlobalUnlock(h);

    EXPECT_EQ(GlobalReAlloc(h, 5000, GMEM_ZEROINIT), h) << "a moveable block keeps its handle";
    auto* q = static_cast<BYTE*>(GlobalLock(h));
    // The first 16 bytes are carried over and only offsets 16 to 4999 are zeroed. The pointer has
    // to be fetched again, since the unlocked block was free to move.
    EXPECT_TRUE(AllBytesAre(q, 16, 7));
    EXPECT_TRUE(AllBytesAre(q + 16, 5000 - 16, 0));
    GlobalUnlock(h);

    // A size of 0 on an unlocked moveable block discards the memory but keeps the handle, which
    // can be given new memory later.
    EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MOVEABLE), h);
    EXPECT_NE(GlobalFlags(h) & GMEM_DISCARDED, 0u);
    SetLastError(0);
    // Null here does not mean a bad handle; ERROR_DISCARDED tells the two cases apart.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISCARDED));
    EXPECT_EQ(GlobalReAlloc(h, 8, 0), h) << "a discarded block comes back with new bytes";
    EXPECT_EQ(GlobalSize(h), 8u);
    GlobalFree(h);

    // A fixed block moves only with GMEM_MOVEABLE, and then its handle is its new address.
    HGLOBAL hf = GlobalAlloc(GMEM_FIXED, 16);
    // The refusal leaves the fixed block and its handle valid, and the next call resizes that same
    // handle.
    EXPECT_EQ(GlobalReAlloc(hf, 1 << 20, 0), nullptr);
    // Once this succeeds, only the returned handle may be used or freed, because the old address
    // may no longer belong to the block.
    HGLOBAL hf2 = GlobalReAlloc(hf, 1 << 20, GMEM_MOVEABLE);
    ASSERT_NE(hf2, nullptr);
    EXPECT_EQ(GlobalSize(hf2), SIZE_T(1) << 20);
    GlobalFree(hf2);
}

}  // namespace
