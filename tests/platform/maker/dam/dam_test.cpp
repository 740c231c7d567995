// dam_test.cpp: block memory: block layout, locking and stepping, adding, truncating, copies
// between lists, and lists left exactly as they were when memory is refused.
#include "platform/maker/dam/dam.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A record of the test lists: its own index, then filler bytes that depend on it.
constexpr DWORD kRec = 12;

// Byte b after the index is i * 7 + b, cut to eight bits: record 2 has 18 at byte 4. A record
// copied only in part, or mixed with another, therefore shows up in a byte comparison.
void FillRecord(BYTE* p, DWORD i)
{
    std::memcpy(p, &i, sizeof i);
    for (DWORD b = sizeof i; b < kRec; ++b)
        p[b] = BYTE(i * 7 + b);
}

// Copies the index out instead of casting the pointer, so p needs no particular alignment.
DWORD RecordIndex(const void* p)
{
    DWORD i;
    std::memcpy(&i, p, sizeof i);
    return i;
}

// A list of cCount records of kRec bytes, record i holding i.
struct TestList {
    DAMLIST h{};
    TestList(DWORD cbBlock, DWORD cCount)
    {
        // The ASSERT forms return from the function and cannot be used in a constructor, so a
        // failure here is recorded and construction goes on.
        EXPECT_TRUE(DAMinit(&h, kRec, cbBlock));
        BYTE rec[kRec];
        for (DWORD i = 0; i < cCount; ++i) {
            FillRecord(rec, i);
            EXPECT_NE(DAMadd(&h, rec), nullptr);
        }
    }
    // Runs also when an ASSERT leaves the test early, so a failed test does not leave its blocks
    // in the heap counts that later tests compare.
    ~TestList() { DAMreset(&h); }
    // Reads through DAMcopy and takes no lock. The refused-memory test calls this between its two
    // readings of the fields, so it relies on DAMcopy leaving the current record alone.
    std::vector<BYTE> Bytes()   // every record's bytes, in order
    {
        std::vector<BYTE> v(size_t(h.cRecords) * kRec);
        for (DWORD i = 0; i < h.cRecords; ++i)
            EXPECT_TRUE(DAMcopy(&h, i, v.data() + size_t(i) * kRec));
        return v;
    }
};

// The fields a caller reads, for checks that an operation left a list alone.
struct FIELDS {
    DWORD cRecords, cbRecord, iCurrent, iFirst, iLast;
    // Compared as an address: a current record that moved to another place counts as a change even
    // if its bytes are equal.
    BYTE* pCurrent;
    bool operator==(const FIELDS&) const = default;
};
FIELDS Fields(const DAMLIST& h)
{
    return {h.cRecords, h.cbRecord, h.iCurrent, h.iFirst, h.iLast, h.pCurrent};
}

// Records per block is the block size divided by 12, rounded down but at least 1: 65 / 12 gives 5
// with five bytes left over, and 7 / 12 gives 0, which is raised to 1.
TEST(Dam, BlocksHoldAFixedNumberOfContiguousRecordsThatNeverMove)
{
    struct ROW { const char* name; DWORD cbBlock; DWORD cPerBlock; };
    const ROW rows[] = {
        {"block of five records", 60, 5},
        {"block size not a multiple of the record", 65, 5},
        {"block smaller than a record holds one", 7, 1},
        {"one record per block", 12, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TestList l(r.cbBlock, 23);
        ASSERT_EQ(l.h.cPerBlock, r.cPerBlock);
        std::vector<BYTE*> addrs;
        for (DWORD i = 0; i < 23; ++i) {
            addrs.push_back(static_cast<BYTE*>(DAMlock(&l.h, i)));
            ASSERT_NE(addrs.back(), nullptr);
            EXPECT_EQ(RecordIndex(addrs.back()), i);
            // Nothing is checked about addresses across a block edge, because blocks may lie
            // anywhere.
            if (i % r.cPerBlock != 0) {   // inside a block the next record follows directly
                EXPECT_EQ(addrs[i], addrs[i - 1] + kRec) << "record " << i;
            }
        }
        BYTE rec[kRec];
        // At five records a block this grows the list from 5 blocks to 40, so the addresses taken
        // above must survive many additions.
        for (DWORD i = 23; i < 200; ++i) {
            FillRecord(rec, i);
            ASSERT_NE(DAMadd(&l.h, rec), nullptr);
        }
        for (DWORD i = 0; i < 23; ++i) {
            EXPECT_EQ(DAMlock(&l.h, i), addrs[i]) << "record " << i << " moved";
            EXPECT_EQ(RecordIndex(addrs[i]), i);
        }
    }
}

TEST(Dam, TextListsCountWholeBlocks)
{
    // Record size and block size are equal, so each block holds exactly one record.
    for (DWORD cb : {2048u, 4096u, 8192u}) {
        SCOPED_TRACE(cb);
        DAMLIST h{};
        ASSERT_TRUE(DAMinit(&h, cb, cb));
        std::vector<BYTE> block(cb);
        for (BYTE n = 1; n <= 3; ++n) {
            std::fill(block.begin(), block.end(), n);
            ASSERT_NE(DAMadd(&h, block.data()), nullptr);
        }
        EXPECT_EQ(h.cRecords, 3u);
        std::vector<BYTE> out(cb);
        ASSERT_TRUE(DAMcopy(&h, 1, out.data()));
        // Fill values start at 1, so record 1 holds 2s; checking the first and last byte shows
        // that the copy reached both ends of the block.
        EXPECT_EQ(out.front(), 2);
        EXPECT_EQ(out.back(), 2);
        ASSERT_TRUE(DAMtrunc(&h, 2));
        EXPECT_EQ(h.cRecords, 2u);
        DAMreset(&h);
    }
}

TEST(Dam, LockLeavesTheCurrentRecordAndRefusesIndexesPastTheCount)
{
    TestList l(60, 12);
    // Gives the list a current record first, so that a plain lock which disturbed the current
    // fields would be seen.
    ASSERT_NE(DAMlockx(&l.h, 7), nullptr);
    const FIELDS before = Fields(l.h);
    struct ROW { const char* name; DWORD i; bool fFound; };
    const ROW rows[] = {{"first", 0, true}, {"last", 11, true}, {"at the count", 12, false}, {"far beyond", 0xFFFFFFFF, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts as neither null nor a real address, so for a refused index the comparison with p
        // passes only if null was written.
        void* pOut = reinterpret_cast<void*>(1);
        void* p = DAMlockVmem(&l.h, r.i, &pOut);
        EXPECT_EQ(p, pOut);
        EXPECT_EQ(DAMlock(&l.h, r.i), p);
        EXPECT_EQ(p != nullptr, r.fFound);
        if (p != nullptr) {
            EXPECT_EQ(RecordIndex(p), r.i);
        }
        EXPECT_EQ(Fields(l.h), before);
        // 12 is the count, so this lock fails, and a failed DAMlockx must also keep the earlier
        // current record.
        EXPECT_EQ(DAMlockx(&l.h, 12), nullptr);
        EXPECT_EQ(Fields(l.h), before);
    }
}

TEST(Dam, LockxSetsTheCurrentFieldsOfTheRecordsBlock)
{
    // 5 records a block, 12 records: blocks 0-4, 5-9 and 10-11.
    TestList l(60, 12);
    struct ROW { const char* name; DWORD i; DWORD iFirst; DWORD iLast; };
    const ROW rows[] = {
        {"start of the first block", 0, 0, 4},
        {"middle block", 7, 5, 9},
        {"last block, clipped to the count", 11, 10, 11},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Only the first row starts with nothing locked and goes through DAMlockx; the later rows
        // try _DAMxlock on a list that already has a current record.
        void* p = l.h.pCurrent == nullptr ? DAMlockx(&l.h, r.i) : _DAMxlock(&l.h, r.i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(l.h.pCurrent, p);
        EXPECT_EQ(l.h.iCurrent, r.i);
        EXPECT_EQ(l.h.iFirst, r.iFirst);
        // For record 11 the block starts at 11 / 5 * 5 = 10 and could run to 14, but the count of
        // 12 clips iLast to 11.
        EXPECT_EQ(l.h.iLast, r.iLast);
        EXPECT_EQ(RecordIndex(p), r.i);
    }
}

// The walk every engine list walker does: pointer steps inside the locked block, the service
// only at the block's edge.
std::vector<DWORD> WalkForward(DAMLIST& h)
{
    std::vector<DWORD> seen;
    BYTE* p = static_cast<BYTE*>(DAMlockx(&h, 0));
    // The size test ends a walk that would circle forever. It lets one record too many into the
    // result, so such a walk fails the comparison instead of hanging.
    while (p != nullptr && seen.size() <= h.cRecords) {
        seen.push_back(RecordIndex(p));
        if (h.iCurrent + 1 <= h.iLast) {
            // The index and the pointer must move together, since the service works out the next
            // step from the header's current fields.
            ++h.iCurrent;
            p = h.pCurrent += h.cbRecord;
            continue;
        }
        p = static_cast<BYTE*>(_DAMnext(&h));
    }
    return seen;
}

std::vector<DWORD> WalkBackward(DAMLIST& h)
{
    std::vector<DWORD> seen;
    BYTE* p = static_cast<BYTE*>(DAMlockx(&h, h.cRecords - 1));
    while (p != nullptr && seen.size() <= h.cRecords) {
        seen.push_back(RecordIndex(p));
        // Written with the addition on the right because the indexes are unsigned: at record 0,
        // iCurrent - 1 would wrap to the largest value and the walk would step before the block.
        if (h.iCurrent >= h.iFirst + 1) {
            --h.iCurrent;
            p = h.pCurrent -= h.cbRecord;
            continue;
        }
        p = static_cast<BYTE*>(_DAMprev(&h));
    }
    return seen;
}

TEST(Dam, CallerStepsWithinBlocksAndTheServiceCrossesTheirEdges)
{
    // With five records a block these are a single record, one full block, one record over the
    // edge, and five blocks with the last part full.
    for (DWORD cCount : {1u, 5u, 6u, 23u}) {
        SCOPED_TRACE(cCount);
        TestList l(60, cCount);
        std::vector<DWORD> want(cCount);
        for (DWORD i = 0; i < cCount; ++i)
            want[i] = i;
        EXPECT_EQ(WalkForward(l.h), want);
        EXPECT_EQ(l.h.iCurrent, cCount - 1);   // _DAMnext at the last record left it there
        std::vector<DWORD> back(want.rbegin(), want.rend());
        EXPECT_EQ(WalkBackward(l.h), back);
        EXPECT_EQ(l.h.iCurrent, 0u);
        // At record 0 there is no earlier record, so the step answers null.
        EXPECT_EQ(DAMprev(&l.h), nullptr);
    }
}

TEST(Dam, AClearedCurrentPointerCountsAsNotLocked)
{
    TestList l(60, 12);
    ASSERT_NE(DAMlockx(&l.h, 3), nullptr);
    // Only the pointer is cleared; iCurrent still says 3, so the steps below must judge by the
    // pointer and not by the index.
    l.h.pCurrent = nullptr;   // as a document's lists are dropped when it is deselected
    EXPECT_EQ(_DAMnext(&l.h), nullptr);
    EXPECT_EQ(_DAMprev(&l.h), nullptr);
    ASSERT_NE(DAMadd(&l.h, nullptr), nullptr);
    EXPECT_EQ(l.h.pCurrent, nullptr);   // adding does not lock
    EXPECT_NE(DAMlockx(&l.h, 3), nullptr);
}

TEST(Dam, AHeaderMovedByAByteCopyKeepsWorking)
{
    // The engine swaps records holding headers in and out with whole-block copies.
    TestList l(60, 7);
    ASSERT_NE(DAMlockx(&l.h, 6), nullptr);
    alignas(DAMLIST) BYTE home[sizeof(DAMLIST)];
    std::memcpy(home, &l.h, sizeof(DAMLIST));
    // It also leaves l's destructor with no blocks to free, as they now belong to the moved
    // header.
    std::memset(&l.h, 0, sizeof(DAMLIST));   // the old place is reused for something else
    DAMLIST moved;
    std::memcpy(&moved, home, sizeof moved);
    EXPECT_EQ(RecordIndex(moved.pCurrent), 6u);
    BYTE rec[kRec];
    FillRecord(rec, 7);
    ASSERT_NE(DAMadd(&moved, rec), nullptr);
    // Record 7 goes into the locked block 5-9, whose last record was 6, so the iLast carried over
    // by the copy has to rise.
    EXPECT_EQ(moved.iLast, 7u);
    ASSERT_NE(_DAMnext(&moved), nullptr);
    EXPECT_EQ(RecordIndex(moved.pCurrent), 7u);
    // This header is not inside a TestList, so its blocks must be given back by hand.
    DAMreset(&moved);
}

TEST(Dam, AddsGrowTheLockedLastBlock)
{
    TestList l(60, 6);   // blocks 0-4 and 5
    ASSERT_NE(DAMlockx(&l.h, 5), nullptr);
    EXPECT_EQ(l.h.iLast, 5u);
    // A null record pointer asks for a record of zeros, which the caller can fill through the
    // returned address.
    BYTE* p = static_cast<BYTE*>(DAMadd(&l.h, nullptr));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(l.h.iLast, 6u);
    EXPECT_EQ(l.h.iCurrent, 5u);
    // Block 5-9 still had room, so the new record lies directly after the locked one and a pointer
    // step can reach it.
    EXPECT_EQ(p, l.h.pCurrent + kRec);
    EXPECT_EQ(std::vector<BYTE>(p, p + kRec), std::vector<BYTE>(kRec, 0));   // an empty record

    DWORD cAfter = 0;
    BYTE rec[kRec];
    FillRecord(rec, 99);
    // Six records plus the one added above make 7, so this one gets index 7 and the reported count
    // is 8.
    ASSERT_TRUE(DAMexpand(&l.h, rec, &cAfter));
    EXPECT_EQ(cAfter, 8u);
    EXPECT_EQ(l.h.iCurrent, 5u);   // raising the index is the caller's
    EXPECT_EQ(RecordIndex(DAMlock(&l.h, 7)), 99u);
}

// Adding the block and making its records are two steps. With 7 records the second step creates
// the 3 left in block 5-9 and the 5 of the new block, giving 15.
TEST(Dam, AddblkThenExp2blkMakesABlockOfEmptyRecordsToFillInPlace)
{
    struct ROW { const char* name; DWORD cBefore; DWORD cAfter; };
    const ROW rows[] = {
        {"empty list", 0, 5},
        {"last block full", 5, 10},
        {"last block part full: its rest and the new block", 7, 15},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TestList l(60, r.cBefore);
        const std::vector<BYTE> old = l.Bytes();
        ASSERT_TRUE(DAMaddblk(&l.h, 1));
        EXPECT_EQ(l.h.cRecords, r.cBefore);   // the block's records do not exist yet
        EXPECT_EQ(l.h.dwBlockArg, 1u);
        ASSERT_TRUE(DAMexp2blk(&l.h));
        EXPECT_EQ(l.h.cRecords, r.cAfter);
        const std::vector<BYTE> now = l.Bytes();
        EXPECT_TRUE(std::equal(old.begin(), old.end(), now.begin()));
        EXPECT_TRUE(std::all_of(now.begin() + old.size(), now.end(), [](BYTE b) { return b == 0; }));
        // The first new record has the old count as its index and must be lockable at once.
        EXPECT_NE(DAMlockx(&l.h, r.cBefore), nullptr);
    }
    DAMLIST h{};
    ASSERT_TRUE(DAMinit(&h, kRec, 60));
    EXPECT_FALSE(DAMexp2blk(&h));   // no block to expand to
}

// Twelve records lie in blocks 0-4, 5-9 and 10-11. A current record past the cut falls back to the
// last one kept, 9 to 4 when five are kept, and keeping none leaves nothing locked.
TEST(Dam, TruncKeepsExactlyTheFirstRecords)
{
    struct ROW { const char* name; DWORD cKeep; DWORD iLocked; DWORD cWant; DWORD iWantCurrent; bool fLocked; };
    const ROW rows[] = {
        {"inside a block, current kept", 8, 2, 8, 2, true},
        {"at a block edge, current dropped", 5, 9, 5, 4, true},
        {"nothing", 0, 3, 0, 0, false},
        {"more than the count changes nothing", 40, 11, 12, 11, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TestList l(60, 12);
        ASSERT_NE(DAMlockx(&l.h, r.iLocked), nullptr);
        ASSERT_TRUE(DAMtrunc(&l.h, r.cKeep));
        EXPECT_EQ(l.h.cRecords, r.cWant);
        EXPECT_EQ(l.h.pCurrent != nullptr, r.fLocked);
        if (r.fLocked) {
            EXPECT_EQ(l.h.iCurrent, r.iWantCurrent);
            // Only reached when a record is still locked, so cWant is at least 1 and the
            // subtraction cannot wrap.
            EXPECT_LE(l.h.iLast, r.cWant - 1);
            EXPECT_EQ(RecordIndex(l.h.pCurrent), r.iWantCurrent);
        }
        EXPECT_EQ(DAMlock(&l.h, r.cWant), nullptr);
        // Records added after a trunc start empty, not with the bytes that were dropped.
        BYTE* p = static_cast<BYTE*>(DAMadd(&l.h, nullptr));
        ASSERT_NE(p, nullptr);
        // After keeping 8, the new record takes the slot where record 8 was, so that slot has to
        // be zeroed.
        EXPECT_EQ(std::vector<BYTE>(p, p + kRec), std::vector<BYTE>(kRec, 0));
    }
}

TEST(Dam, ResetDropsEverythingAndTheListCanBeUsedAgain)
{
    TestList l(60, 12);
    ASSERT_NE(DAMlockx(&l.h, 4), nullptr);
    DAMreset(&l.h);
    EXPECT_EQ(l.h.cRecords, 0u);
    EXPECT_EQ(l.h.pCurrent, nullptr);
    // The record size outlives the reset, which is why the add below works without another
    // DAMinit.
    EXPECT_EQ(l.h.cbRecord, kRec);
    EXPECT_EQ(DAMlock(&l.h, 0), nullptr);
    BYTE rec[kRec];
    FillRecord(rec, 5);
    ASSERT_NE(DAMadd(&l.h, rec), nullptr);
    EXPECT_EQ(RecordIndex(DAMlock(&l.h, 0)), 5u);
}

TEST(Dam, CopyAndReplaceRoundTripARecord)
{
    TestList l(60, 12);
    BYTE rec[kRec];
    // 1234 matches none of the indexes 0 to 11, so the replaced record cannot be confused with an
    // original.
    FillRecord(rec, 1234);
    ASSERT_TRUE(DAMreplace(&l.h, 6, rec));
    BYTE out[kRec] = {};
    ASSERT_TRUE(DAMcopy(&l.h, 6, out));
    EXPECT_EQ(std::memcmp(out, rec, kRec), 0);
    EXPECT_EQ(RecordIndex(DAMlock(&l.h, 5)), 5u);   // neighbours untouched
    EXPECT_EQ(RecordIndex(DAMlock(&l.h, 7)), 7u);
    EXPECT_FALSE(DAMcopy(&l.h, 12, out));
    EXPECT_FALSE(DAMreplace(&l.h, 12, rec));
}

TEST(Dam, XferCopiesFromAHeaderCopyIntoTheDestinationsOwnBlocks)
{
    // The second row writes records 6 to 14 of a list of 8: records 6 and 7 are overwritten and
    // seven are added, for 15 in all.
    struct ROW { const char* name; DWORD cDest; DWORD iSrcFirst; DWORD iDest; DWORD cCount; };
    const ROW rows[] = {
        {"append to an empty list", 0, 0, 0, 7},
        {"overwrite inside and run past the end", 8, 0, 6, 9},
        {"from a later source record", 3, 4, 3, 6},
        {"nothing", 4, 0, 4, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The two lists use different block sizes, so source edges at 3, 6 and 9 do not line up
        // with destination edges at 5 and 10 and a copy has to be split at both.
        TestList src(36, 12);   // records 0..11, three a block
        TestList dst(60, 0);
        BYTE rec[kRec];
        for (DWORD i = 0; i < r.cDest; ++i) {
            // Indexes from 1000 up mark the destination's own records and cannot be mistaken for
            // the source's 0 to 11.
            FillRecord(rec, 1000 + i);
            ASSERT_NE(DAMadd(&dst.h, rec), nullptr);
        }
        const DAMLIST srcCopy = src.h;   // the caller copies the header
        ASSERT_TRUE(DAMxfer(&srcCopy, &dst.h, r.iSrcFirst, r.iDest, r.cCount));
        EXPECT_EQ(dst.h.cRecords, std::max(r.cDest, r.iDest + r.cCount));
        for (DWORD i = 0; i < dst.h.cRecords; ++i) {
            const bool fMoved = i >= r.iDest && i < r.iDest + r.cCount;
            // A moved record carries its source index: in the third row, destination record 5
            // holds 4 + (5 - 3) = 6.
            const DWORD want = fMoved ? r.iSrcFirst + (i - r.iDest) : 1000 + i;
            EXPECT_EQ(RecordIndex(DAMlock(&dst.h, i)), want) << "record " << i;
            if (fMoved) {
                // Different addresses show that the bytes were copied and the lists share no
                // block.
                EXPECT_NE(DAMlock(&dst.h, i), DAMlock(&src.h, r.iSrcFirst + (i - r.iDest)));
            }
        }
        // The source still owns its blocks; resetting it leaves the moved records readable.
        EXPECT_EQ(src.h.cRecords, 12u);
        DAMreset(&src.h);
        for (DWORD i = r.iDest; i < r.iDest + r.cCount; ++i)
            EXPECT_EQ(RecordIndex(DAMlock(&dst.h, i)), r.iSrcFirst + (i - r.iDest));
    }
}

TEST(Dam, XferRefusesWhatItCannotDo)
{
    TestList src(36, 6);
    TestList dst(60, 4);
    DAMLIST other{};
    // Records of 16 bytes against 12 in the others, so only the size differs in the row that uses
    // this list.
    ASSERT_TRUE(DAMinit(&other, kRec + 4, 64));
    // Source records 2 to 6 are asked of a list that ends at 5, and writing at 5 in a list of 4
    // would leave record 4 undefined.
    struct ROW { const char* name; const DAMLIST* pSrc; DAMLIST* pDst; DWORD iSrc; DWORD iDest; DWORD cCount; };
    const ROW rows[] = {
        {"source lacks the records", &src.h, &dst.h, 2, 0, 5},
        {"destination record beyond its count", &src.h, &dst.h, 0, 5, 1},
        {"record sizes differ", &src.h, &other, 0, 0, 1},
        {"the list itself", &dst.h, &dst.h, 0, 1, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<BYTE> before = dst.Bytes();
        EXPECT_FALSE(DAMxfer(r.pSrc, r.pDst, r.iSrc, r.iDest, r.cCount));
        // A refusal has to come before anything is written, so the destination must still match
        // byte for byte.
        EXPECT_EQ(dst.Bytes(), before);
        EXPECT_EQ(other.cRecords, 0u);
    }
}

TEST(Dam, CompressFreesBlocksPastTheLastRecord)
{
    TestList l(60, 7);   // two blocks
    ASSERT_TRUE(DAMaddblk(&l.h, 0));
    ASSERT_TRUE(DAMaddblk(&l.h, 0));
    // Taken after the two spare blocks were added, so exactly those two must be gone after the
    // compress.
    const size_t cHeld = PlatHeapBlockCount(DamHeap());
    ASSERT_TRUE(DAMcompress(&l.h, 0));
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cHeld - 2);
    EXPECT_EQ(l.h.cRecords, 7u);
    // A fresh list of seven records gives the expected bytes; it is built after the heap count was
    // checked, so its blocks do not disturb that figure.
    EXPECT_EQ(l.Bytes(), TestList(60, 7).Bytes());
}

TEST(Dam, UnlockChecksTheRecordAndKeepsTheCurrentOne)
{
    TestList l(60, 7);
    ASSERT_NE(DAMlockx(&l.h, 2), nullptr);
    const FIELDS before = Fields(l.h);
    EXPECT_TRUE(DAMunlock(&l.h, 2, 0));
    // With 7 records the last index is 6, so 7 is refused.
    EXPECT_FALSE(DAMunlock(&l.h, 7, 0));
    EXPECT_EQ(Fields(l.h), before);
}

TEST(Dam, AllocAndFreeGiveBackEveryBlock)
{
    const size_t cHeld = PlatHeapBlockCount(DamHeap());
    DAMLIST* h = DAMalloc(kRec, 60);
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(DAMadd(h, nullptr), nullptr);
    DAMfree(h);
    // DAMalloc allocates the header as well, so returning to the baseline requires DAMfree to
    // release header, table and all 8 blocks.
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cHeld);
    EXPECT_FALSE(DAMinit(nullptr, kRec, 60));
    EXPECT_EQ(DAMalloc(0, 60), nullptr);
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_EQ(DAMalloc(kRec, 60), nullptr);
    PlatHeapFailReset();
}

// Every allocating operation, tried with the nth allocation failing for n = 1, 2, ... until it
// succeeds: each failure answers 0 and leaves the list's fields and records exactly as they were.
TEST(Dam, RefusedMemoryLeavesTheListAsItWas)
{
    BYTE rec[kRec];
    FillRecord(rec, 77);
    // The start counts force the allocations: 5 and 10 fill their blocks, 80 fills 16 of them, and
    // a transfer of 12 records to position 2 makes 14 records, which takes a list of one block to
    // three.
    struct ROW { const char* name; DWORD cStart; std::function<bool(DAMLIST&, DAMLIST&)> op; };
    const ROW rows[] = {
        {"add to an empty list", 0, [&](DAMLIST& h, DAMLIST&) { return DAMadd(&h, rec) != nullptr; }},
        {"add opening a block", 5, [&](DAMLIST& h, DAMLIST&) { return DAMadd(&h, rec) != nullptr; }},
        {"add opening block 17 (the table grows)", 80, [&](DAMLIST& h, DAMLIST&) { return DAMadd(&h, nullptr) != nullptr; }},
        {"expand", 10, [&](DAMLIST& h, DAMLIST&) { return DAMexpand(&h, rec, nullptr) != FALSE; }},
        {"addblk", 3, [&](DAMLIST& h, DAMLIST&) { return DAMaddblk(&h, 1) != FALSE; }},
        {"xfer adding two blocks", 4, [&](DAMLIST& h, DAMLIST& s) { return DAMxfer(&s, &h, 0, 2, 12) != FALSE; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        bool fDone = false;
        for (unsigned nth = 1; nth <= 8 && !fDone; ++nth) {
            // Both lists are built anew on each pass, so a pass never inherits what an earlier
            // refusal left behind.
            TestList l(60, r.cStart);
            TestList src(36, 12);
            // An empty list has no record to lock; the others get a current record whose fields
            // can then be checked.
            ASSERT_EQ(DAMlockx(&l.h, 0) != nullptr, r.cStart != 0);
            const FIELDS before = Fields(l.h);
            const std::vector<BYTE> bytes = l.Bytes();
            const DWORD cBlocks = l.h.cBlocks;
            const size_t cHeld = PlatHeapBlockCount(DamHeap());
            // Armed only after the lists are built, so nth counts the allocations of the operation
            // alone.
            PlatHeapFailAt(DamHeap(), nth);
            fDone = r.op(l.h, src.h);
            // An operation that succeeded made fewer than nth allocations and left the hook
            // waiting, so it is cleared before anything else allocates.
            PlatHeapFailReset();
            if (fDone)
                break;
            EXPECT_EQ(Fields(l.h), before) << "failing allocation " << nth;
            EXPECT_EQ(l.Bytes(), bytes);
            EXPECT_EQ(l.h.cBlocks, cBlocks);
            // Only a block table that grew may stay; no block is left behind.
            EXPECT_LE(PlatHeapBlockCount(DamHeap()), cHeld + 1);
        }
        // Without this, an operation that failed on all eight passes would still satisfy the
        // checks above.
        EXPECT_TRUE(fDone) << "the operation never succeeded";
    }
}

}  // namespace
