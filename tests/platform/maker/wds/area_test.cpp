// area_test.cpp: prefix areas in memory: ids and the id bound, searches, use counts, cache
// slots and their callbacks, packet data, swaps, copies, child lists and packets opened as files.
#include "platform/maker/wds/wdstest.h"

#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// getPrefixCount has two meanings: with id 0 it answers the id bound, which is the highest id in
// use plus 1, and with another id it answers that packet's use count.
TEST(PrefixIds, NewTakesLowestFreeIdAndBoundFollowsHighest)
{
    AREAGUARD a;
    ASSERT_NE(a.p, nullptr);
    EXPECT_EQ(getPrefixCount(a.p, 0), 1) << "an empty area has the bound 1";
    EXPECT_EQ(newPrefix(a.p, 'A', 0, 0), 1u);
    EXPECT_EQ(newPrefix(a.p, 'B', 0, 0), 2u);
    EXPECT_EQ(newPrefix(a.p, 'C', 0, 0), 3u);
    EXPECT_EQ(getPrefixCount(a.p, 0), 4);

    // A new packet has one use, so a single deletePrefix is enough to remove it and free its id.
    ASSERT_EQ(deletePrefix(a.p, 2), 0);
    EXPECT_EQ(getPrefixType(a.p, 2), 0);
    EXPECT_EQ(getPrefixCount(a.p, 0), 4) << "a gap below the highest id leaves the bound";
    EXPECT_EQ(newPrefix(a.p, 'D', 0, 0), 2u) << "the gap is filled first";

    // With 3 gone the highest id left is 2, so the bound becomes 3.
    ASSERT_EQ(deleteSinglePrefix(a.p, 3), 0);
    EXPECT_EQ(getPrefixCount(a.p, 0), 3) << "removing the highest id lowers the bound";
    ASSERT_EQ(setPrefixType(a.p, 2, kPfxRetiredType), 0);
    EXPECT_EQ(getPrefixCount(a.p, 0), 3) << "a retired packet still holds its id";

    // Forcing id 40 leaves 3 to 39 free and lifts the bound to 41. The next newPrefix still takes
    // 3, because it looks for the lowest gap and does not continue from the bound.
    EXPECT_EQ(forceNewPrefix(a.p, 40, 'E', 0, 0), 40u);
    EXPECT_EQ(getPrefixCount(a.p, 0), 41);
    EXPECT_EQ(newPrefix(a.p, 'F', 0, 0), 3u);
    // Ids are the low 16 bits of what callers pass.
    EXPECT_EQ(getPrefixType(a.p, 0x10000 + 40), 'E');
}

TEST(PrefixIds, ForceNewRefusesTakenAndZeroIdsAndChangesNothing)
{
    AREAGUARD a;
    ASSERT_EQ(forceNewPrefix(a.p, 7, 'S', 1, 3), 7u);
    ASSERT_EQ(writePrefixData(a.p, 7, 0, "abc", 3), 3);
    // The dump is compared after all the refused calls, so a refusal that had already altered the
    // packet or the area would show up here.
    const std::string before = AreaDump(a.p);
    EXPECT_EQ(forceNewPrefix(a.p, 7, 'T', 2, 10), 0u);
    EXPECT_EQ(forceNewPrefix(a.p, 0, 'T', 2, 10), 0u);
    EXPECT_EQ(forceNewPrefix(a.p, 0x10007, 'T', 2, 10), 0u) << "0x10007 is id 7";
    EXPECT_EQ(newPrefix(a.p, 'T', 0, -1), 0u) << "a negative size";
    EXPECT_EQ(AreaDump(a.p), before);
}

TEST(PrefixIds, AllIdsTakenGivesZero)
{
    AREAGUARD a;
    // Taking the top id first pushes the bound to its limit at once; the loop then has to find 1
    // to 65,534 from the bottom. After that all 65,535 ids are in use and newPrefix has none to
    // give.
    ASSERT_EQ(forceNewPrefix(a.p, 0xFFFF, 'Z', 0, 0), 0xFFFFu);
    EXPECT_EQ(getPrefixCount(a.p, 0), 0x10000) << "ids run to bound - 1 = 65535";
    for (DWORD id = 1; id < 0xFFFF; ++id)
        ASSERT_EQ(newPrefix(a.p, 'x', 0, 0), id);
    EXPECT_EQ(newPrefix(a.p, 'x', 0, 0), 0u);
}

TEST(PrefixSearch, TypeAnyTypeAndTypeListsWalkInIdOrder)
{
    AREAGUARD a;
    // The packets get ids 1 to 8 in this order, so '0' is at 1 and 4, 'U' at 2 and 8, and the
    // retired '.' at 6. Deleting id 2 leaves 8 as the one 'U' and puts a hole in the walk.
    const BYTE types[] = {'0', 'U', '1', '0', 'B', '.', 'i', 'U'};
    for (BYTE t : types)
        ASSERT_NE(newPrefix(a.p, t, 0, 0), 0u);
    ASSERT_EQ(deletePrefix(a.p, 2), 0);        // a gap in the ids

    struct ROW {
        const char* name;
        // The byte 0xFF asks getPrefix for any type. A list may name types that are not in the
        // area, as 'A', 'D' and 'C' do in "01ADBiC", without disturbing the walk.
        std::string types;                     // one byte for getPrefix, more for getPrefixList
        std::vector<DWORD> walk;               // ids found from 1, then found + 1, ...
    };
    const ROW rows[] = {
        {"one type", "0", {1, 4}},
        {"any type includes retired packets", "\xFF", {1, 3, 4, 5, 6, 7, 8}},
        {"retired type", ".", {6}},
        {"named types", "01ADBiC", {1, 3, 4, 5, 7}},
        {"a type that is not there", "Q", {}},
        {"type after a gap", "U", {8}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<DWORD> walk;
        const auto* pTypes = reinterpret_cast<const BYTE*>(r.types.data());
        const int nTypes = static_cast<int>(r.types.size());
        // The limit of 20 rounds ends the walk even if a search kept answering the same id; the
        // comparison below would then fail instead of the test hanging.
        for (DWORD from = 1, n = 0; n < 20; ++n) {
            const DWORD id = nTypes == 1 ? getPrefix(a.p, pTypes[0], from) : getPrefixList(a.p, pTypes, nTypes, from);
            if (id == 0)
                break;
            walk.push_back(id);
            // A search includes the id it starts from, so the walk must go on from the next one or
            // it would find the same packet again.
            from = id + 1;
        }
        EXPECT_EQ(walk, r.walk);
        const DWORD first = nTypes == 1 ? getPrefix(a.p, pTypes[0], 0) : getPrefixList(a.p, pTypes, nTypes, 0);
        EXPECT_EQ(first, r.walk.empty() ? 0u : r.walk.front()) << "from id 0 counts as from id 1";
    }
}

TEST(PrefixSearch, MissingPacketsAnswerTheirNoneValues)
{
    AREAGUARD a;
    ASSERT_EQ(newPrefix(a.p, 'A', 0x08, 5), 1u);
    // The three ids are the reserved 0, the first free id and the top of the range. Packet 1
    // exists, so the area is not empty and the answers come from the ids alone.
    for (DWORD id : {0u, 2u, 0xFFFFu}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(getPrefixType(a.p, id), 0);
        // A flags value of 0 is also what a packet without flags has, so it does not prove that a
        // packet is missing; a type of 0 or a size of -1 does.
        EXPECT_EQ(getPrefixFlags(a.p, id), 0);
        EXPECT_EQ(getPrefixSize(a.p, id), -1);
        EXPECT_EQ(getHiddenPrefixCount(a.p, id), 0);
        char buf[4];
        EXPECT_EQ(readPrefixData(a.p, id, 0, buf, 4), -1);
        EXPECT_EQ(writePrefixData(a.p, id, 0, "x", 1), -1);
        EXPECT_EQ(setPrefixSize(a.p, id, 3), -1);
    }
    // The use count of a missing packet is tested apart from the loop because id 0 would ask for
    // the bound instead.
    EXPECT_EQ(getPrefixCount(a.p, 2), 0);
    EXPECT_EQ(getPrefixType(nullptr, 1), 0);
    EXPECT_EQ(getPrefix(nullptr, 255, 1), 0u);
}

TEST(PrefixSearch, RetiredPacketKeepsItsIdAndData)
{
    AREAGUARD a;
    const DWORD id = AddPacket(a.p, '0', 0x0B, "style data");
    // Retiring changes the type byte and nothing else. The packet drops out of searches for its
    // old type but is still found as '.', with its flags and data readable.
    ASSERT_EQ(setPrefixType(a.p, id, kPfxRetiredType), 0);
    EXPECT_EQ(getPrefixType(a.p, id), '.');
    EXPECT_EQ(getPrefixFlags(a.p, id), 0x0B);
    EXPECT_EQ(PacketBytes(a.p, id), "style data");
    EXPECT_EQ(getPrefix(a.p, '0', 1), 0u);
    EXPECT_EQ(getPrefix(a.p, '.', 1), id);
}

// ---- Uses ---------------------------------------------------------------------------------------

enum OP { kInc, kDel, kHide, kUnhide, kDelHidden, kAddHidden2, kSubHidden1, kSetUses0, kSetHidden0, kDelSingle };

// Turns a step of the table into its call, with the amounts that the constants' names give. The
// final -2 matches no expected result, so an operation without a case here would fail its step.
int Apply(PFXAREA* p, DWORD id, OP op)
{
    switch (op) {
    case kInc: return incrementPrefixCount(p, id);
    case kDel: return deletePrefix(p, id);
    case kHide: return hidePrefix(p, id);
    case kUnhide: return unhidePrefix(p, id);
    case kDelHidden: return deleteHiddenPrefix(p, id);
    case kAddHidden2: return addHiddenPrefixCount(p, id, 2);
    case kSubHidden1: return addHiddenPrefixCount(p, id, -1);
    case kSetUses0: return setPrefixCount(p, id, 0);
    case kSetHidden0: return setHiddenPrefixCount(p, id, 0);
    case kDelSingle: return deleteSinglePrefix(p, id);
    }
    return -2;
}

TEST(PrefixUses, CountsMoveAndThePacketGoesWithItsLastUse)
{
    // One operation, the result it must answer and both counts afterwards. A packet lasts while
    // either count is above 0, and it goes when a delete takes the last use of both kinds.
    struct STEP {
        OP op;
        int nResult;
        LONG lUses;        // after the step; -1: the packet is gone
        LONG lHidden;
    };
    struct ROW {
        const char* name;
        std::vector<STEP> steps;
    };
    // Each row starts from one use and no hidden use. In the third row, hide moves 1/0 to 0/1,
    // deletePrefix then answers -1 because no visible use is left to take, and deleteHiddenPrefix
    // takes the last hidden use and removes the packet. Setting both counts to 0 by hand leaves
    // the packet in place, and a later delete finds nothing to take.
    const ROW rows[] = {
        {"increment, then two deletes remove", {{kInc, 0, 2, 0}, {kDel, 0, 1, 0}, {kDel, 0, -1, 0}}},
        {"hide and unhide move one use", {{kHide, 0, 0, 1}, {kUnhide, 0, 1, 0}, {kDel, 0, -1, 0}}},
        {"a hidden use keeps the packet", {{kHide, 0, 0, 1}, {kDel, -1, 0, 1}, {kDelHidden, 0, -1, 0}}},
        {"uses 0 with hidden uses stays", {{kInc, 0, 2, 0}, {kHide, 0, 1, 1}, {kDel, 0, 0, 1}, {kDelHidden, 0, -1, 0}}},
        {"hiding without a use changes nothing", {{kDel, 0, -1, 0}}},
        {"unhide without a hidden use changes nothing", {{kUnhide, -1, 1, 0}, {kDelHidden, -1, 1, 0}}},
        {"add hidden n, then take one back", {{kAddHidden2, 0, 1, 2}, {kSubHidden1, 0, 1, 1}, {kDel, 0, 0, 1}}},
        {"add hidden never goes below 0", {{kSubHidden1, -1, 1, 0}}},
        {"setting counts never removes", {{kSetUses0, 0, 0, 0}, {kSetHidden0, 0, 0, 0}, {kDel, -1, 0, 0}}},
        {"delete single whatever the counts", {{kInc, 0, 2, 0}, {kAddHidden2, 0, 2, 2}, {kDelSingle, 0, -1, 0}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        AREAGUARD a;
        const DWORD id = newPrefix(a.p, 'x', 0, 4);
        ASSERT_EQ(getPrefixCount(a.p, id), 1) << "a new packet has one use";
        ASSERT_EQ(getHiddenPrefixCount(a.p, id), 0);
        int iStep = 0;
        for (const STEP& s : r.steps) {
            SCOPED_TRACE(iStep++);
            EXPECT_EQ(Apply(a.p, id, s.op), s.nResult);
            // Once the packet is gone its counts can no longer be compared, so the row ends here.
            // It was the only packet in its area, which is why the bound falls back to 1.
            if (s.lUses < 0) {
                EXPECT_EQ(getPrefixType(a.p, id), 0) << "removed";
                EXPECT_EQ(getPrefixCount(a.p, 0), 1);
                break;
            }
            EXPECT_EQ(getPrefixType(a.p, id), 'x');
            EXPECT_EQ(getPrefixCount(a.p, id), s.lUses);
            EXPECT_EQ(getHiddenPrefixCount(a.p, id), s.lHidden);
        }
    }
}

TEST(PrefixUses, CountsStopAt65535)
{
    AREAGUARD a;
    const DWORD id = newPrefix(a.p, 'x', 0, 0);
    // 65,535 is the highest count that can be set. Going past it, by one step or by a large
    // amount, is refused rather than wrapped to 0, and the two checks at the end show that the
    // refusals changed neither count.
    ASSERT_EQ(setPrefixCount(a.p, id, 0xFFFF), 0);
    EXPECT_EQ(incrementPrefixCount(a.p, id), -1);
    EXPECT_EQ(unhidePrefix(a.p, id), -1);
    EXPECT_EQ(setPrefixCount(a.p, id, 0x10000), -1);
    EXPECT_EQ(setHiddenPrefixCount(a.p, id, -1), -1);
    EXPECT_EQ(addHiddenPrefixCount(a.p, id, 0x10000), -1);
    EXPECT_EQ(getPrefixCount(a.p, id), 0xFFFF);
    EXPECT_EQ(getHiddenPrefixCount(a.p, id), 0);
}

// ---- Cache slots --------------------------------------------------------------------------------

std::vector<std::string>* s_pReleased = nullptr;
// While this is set, LogRelease looks up the packet from inside the callback. The test that frees
// a whole area leaves it null, so its callbacks do not query an area that is being taken down.
PFXAREA* s_pReleaseArea = nullptr;

// The cached pointers are short texts whose first character is the packet's id as a digit:
// "2-third" gives '2' - '0' = 2 for the lookup. A text used while s_pReleaseArea is set must
// therefore begin with its own id.
void LogRelease(void* pCache)
{
    const char* psz = static_cast<const char*>(pCache);
    std::string s = psz != nullptr ? psz : "null";
    if (s_pReleaseArea != nullptr) {
        // What a callback sees of its own packet while the area stays: nothing.
        void* pSeen = nullptr;
        s += getPrefixCache(s_pReleaseArea, s[0] - '0', &pSeen) != 0 ? " (gone)" : " (still there)";
    }
    s_pReleased->push_back(s);
}

// The callback receives nothing but the cached pointer, so it reaches the log through a static.
// The tests declare the log before their area guard: locals are destroyed in reverse order, so
// callbacks that run when the area goes still find the log.
struct RELEASELOG {
    std::vector<std::string> v;
    RELEASELOG() { s_pReleased = &v; }
    ~RELEASELOG() { s_pReleased = nullptr; s_pReleaseArea = nullptr; }
};

TEST(PrefixCache, SlotsAnswerTellFailureFromEmpty)
{
    AREAGUARD a;
    const DWORD id = newPrefix(a.p, '0', 0, 0);
    // p starts with a value that is not null, so the null checks pass only if the call itself
    // clears it.
    void* p = &p;
    EXPECT_EQ(getPrefixCache(a.p, id, &p), 0);
    EXPECT_EQ(p, nullptr) << "an empty slot";
    p = &p;
    // A missing packet and an empty slot both leave p null; the result, nonzero or 0, is what
    // tells them apart.
    EXPECT_NE(getPrefixCache(a.p, id + 1, &p), 0) << "no packet";
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(setPrefixCache(a.p, id + 1, &p, nullptr), -1);
    // Slot 0 belongs to no packet: it can be read and set although id 0 can never be created.
    EXPECT_EQ(getPrefixCache(a.p, 0, &p), 0) << "id 0 has a slot of its own";
    EXPECT_EQ(p, nullptr);
    static char sentinel[] = "0-sentinel";
    ASSERT_EQ(setPrefixCache(a.p, 0, sentinel, nullptr), 0);
    ASSERT_EQ(getPrefixCache(a.p, 0, &p), 0);
    EXPECT_EQ(p, sentinel);
    ASSERT_EQ(getPrefixCache(a.p, id, &p), 0);
    EXPECT_EQ(p, nullptr) << "slot 0 is not the slot of packet 1";
}

TEST(PrefixCache, CallbackRunsOnceWhenThePacketGoesNeverOnOverwrite)
{
    RELEASELOG log;
    AREAGUARD a;
    s_pReleaseArea = a.p;
    static char first[] = "1-first", second[] = "1-second", third[] = "2-third";
    const DWORD id = newPrefix(a.p, '0', 0, 0);
    const DWORD id2 = newPrefix(a.p, '0', 0, 0);
    ASSERT_EQ(setPrefixCache(a.p, id, first, LogRelease), 0);
    // Replacing the pointer drops "1-first" without a callback, so code that overwrites a cached
    // pointer has to deal with the old one itself.
    ASSERT_EQ(setPrefixCache(a.p, id, second, LogRelease), 0);
    EXPECT_TRUE(log.v.empty()) << "overwriting calls no callback";
    void* p = nullptr;
    ASSERT_EQ(getPrefixCache(a.p, id, &p), 0);
    EXPECT_EQ(p, second);
    // With two uses, the first delete merely lowers the count, and the callback has to wait for
    // the second.
    ASSERT_EQ(incrementPrefixCount(a.p, id), 0);
    ASSERT_EQ(deletePrefix(a.p, id), 0);
    EXPECT_TRUE(log.v.empty()) << "the packet still has a use";
    ASSERT_EQ(deletePrefix(a.p, id), 0);
    // "(gone)" shows that the packet's slot can no longer be reached by the time its callback
    // runs.
    EXPECT_EQ(log.v, std::vector<std::string>({"1-second (gone)"}));
    ASSERT_EQ(setPrefixCache(a.p, id2, third, LogRelease), 0);
    // Removal that ignores the use counts runs the callback too.
    ASSERT_EQ(deleteSinglePrefix(a.p, id2), 0);
    EXPECT_EQ(log.v, std::vector<std::string>({"1-second (gone)", "2-third (gone)"}));
}

TEST(PrefixCache, FreeingAnAreaRunsCallbacksDownwardsAndSlotZeroLast)
{
    RELEASELOG log;
    PFXAREA* p = newPrefixArea();
    static char e1[] = "1", e3[] = "3", e9[] = "9", s0[] = "0";
    // Slot 0 is set first and the others as 3, 1, 9, so the expected 9, 3, 1, 0 can come from the
    // ids but not from the order of setting.
    ASSERT_EQ(setPrefixCache(p, 0, s0, LogRelease), 0);
    for (int i = 1; i <= 9; ++i)
        ASSERT_NE(newPrefix(p, '0', 0, 0), 0u);
    ASSERT_EQ(setPrefixCache(p, 3, e3, LogRelease), 0);
    ASSERT_EQ(setPrefixCache(p, 1, e1, LogRelease), 0);
    ASSERT_EQ(setPrefixCache(p, 9, e9, LogRelease), 0);
    // Packet 5 holds the same text as packet 9 but has no callback, so "9" must appear in the log
    // just once.
    ASSERT_EQ(setPrefixCache(p, 5, e9, nullptr), 0);    // a pointer without a callback
    freePrefixArea(p);
    EXPECT_EQ(log.v, std::vector<std::string>({"9", "3", "1", "0"}));
}

// ---- Data ---------------------------------------------------------------------------------------

TEST(PrefixData, ReadsWritesAndSizes)
{
    struct ROW {
        const char* name;
        LONG lNewSize;             // size the packet is created with
        LONG lWriteAt;             // -1: no write
        const char* write;
        LONG lSetSize;             // -1: no size change
        std::string expected;      // the whole data afterwards
    };
    // Each row creates the packet, then writes, then sets the size, leaving out a step marked -1.
    // For the gap row, size 1 and a write of one byte at 4 give size 4 + 1 = 5, with bytes 1 to 3
    // filled with zeros.
    const ROW rows[] = {
        {"new packet reads as zeros", 4, -1, "", -1, std::string(4, '\0')},
        {"write inside", 4, 1, "ab", -1, std::string("\0ab\0", 4)},
        {"write past the end extends", 2, 2, "xyz", -1, std::string("\0\0xyz", 5)},
        {"a gap reads as zeros", 1, 4, "q", -1, std::string("\0\0\0\0q", 5)},
        {"shrink then grow gives zeros", 0, 0, "abcdef", 2, std::string("ab", 2)},
        {"grow with zeros", 0, 0, "ab", 5, std::string("ab\0\0\0", 5)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        AREAGUARD a;
        const DWORD id = newPrefix(a.p, 'd', 0, r.lNewSize);
        const LONG n = static_cast<LONG>(std::strlen(r.write));
        if (r.lWriteAt >= 0) {
            EXPECT_EQ(writePrefixData(a.p, id, r.lWriteAt, r.write, n), n);
        }
        if (r.lSetSize >= 0) {
            EXPECT_EQ(setPrefixSize(a.p, id, r.lSetSize), 0);
        }
        EXPECT_EQ(getPrefixSize(a.p, id), static_cast<LONG>(r.expected.size()));
        EXPECT_EQ(PacketBytes(a.p, id), r.expected);
    }
}

TEST(PrefixData, ShrinkThenGrowReadsZerosNotOldBytes)
{
    AREAGUARD a;
    const DWORD id = AddPacket(a.p, 'd', 0, "abcdef");
    // "abcdef" is cut to "ab" and grown back to six bytes. The four new bytes must be zeros, so
    // the "cdef" that was cut off may not come back, even if its memory is reused.
    ASSERT_EQ(setPrefixSize(a.p, id, 2), 0);
    ASSERT_EQ(setPrefixSize(a.p, id, 6), 0);
    EXPECT_EQ(PacketBytes(a.p, id), std::string("ab\0\0\0\0", 6));
}

TEST(PrefixData, ShortReadsAndRefusedArguments)
{
    AREAGUARD a;
    const DWORD id = AddPacket(a.p, 'd', 0, "hello");
    char buf[16] = {};
    // Five bytes less offset 3 leaves 2, so a request for 10 is answered short. Reading at or past
    // the end is not an error and answers 0, while a negative offset or a null buffer answers -1.
    EXPECT_EQ(readPrefixData(a.p, id, 3, buf, 10), 2);
    EXPECT_EQ(std::string(buf, 2), "lo");
    EXPECT_EQ(readPrefixData(a.p, id, 5, buf, 10), 0);
    EXPECT_EQ(readPrefixData(a.p, id, 50, buf, 10), 0);
    EXPECT_EQ(readPrefixData(a.p, id, -1, buf, 1), -1);
    EXPECT_EQ(readPrefixData(a.p, id, 0, nullptr, 1), -1);
    EXPECT_EQ(writePrefixData(a.p, id, -1, "x", 1), -1);
    // The end of this write would be 2,147,483,648, one more than a LONG holds, so the sum has to
    // be refused before it is used as a size.
    EXPECT_EQ(writePrefixData(a.p, id, 0x7FFFFFFF, "x", 1), -1) << "offset + length past 2^31";
    EXPECT_EQ(setPrefixSize(a.p, id, -1), -1);
    EXPECT_EQ(PacketBytes(a.p, id), "hello");
}

TEST(PrefixData, LockGivesBytesFromAnOffsetWithWhatRemains)
{
    AREAGUARD a;
    std::string big(20000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    const DWORD id = AddPacket(a.p, 'T', 0x02, big);
    struct ROW {
        LONG lOffset;
        bool bNull;
        LONG lAvail;
    };
    // One lock must give all the bytes up to the end in a single run: from 8,192 that is 20,000 -
    // 8,192 = 11,808. An offset equal to the size gives null, not a pointer to zero bytes.
    const ROW rows[] = {{0, false, 20000}, {8192, false, 20000 - 8192}, {16384, false, 20000 - 16384},
                        {19999, false, 1}, {20000, true, 0}, {-1, true, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lOffset);
        // The starting 123 makes sure that a refused lock writes 0 here and does not leave the old
        // value.
        LONG lAvail = 123;
        const BYTE* p = lockPrefixData(a.p, id, r.lOffset, &lAvail);
        EXPECT_EQ(p == nullptr, r.bNull);
        EXPECT_EQ(lAvail, r.lAvail);
        if (p != nullptr) {
            EXPECT_EQ(std::memcmp(p, big.data() + r.lOffset, static_cast<size_t>(r.lAvail)), 0);
        }
    }
    LONG lAvail = 0;
    EXPECT_EQ(lockPrefixData(a.p, id + 1, 0, &lAvail), nullptr);
}

TEST(PrefixData, SwapExchangesDataOnly)
{
    RELEASELOG log;
    AREAGUARD a;
    static char ca[] = "a", cb[] = "b";
    const DWORD ida = AddPacket(a.p, '0', 0x0B, "first packet");
    const DWORD idb = AddPacket(a.p, '1', 0x01, "second");
    ASSERT_EQ(incrementPrefixCount(a.p, idb), 0);
    ASSERT_EQ(setPrefixCache(a.p, ida, ca, LogRelease), 0);
    ASSERT_EQ(setPrefixCache(a.p, idb, cb, LogRelease), 0);
    // Just the bytes trade places. Type, flags, use count and cache pointer stay with their ids,
    // so after a swap a cache slot still holds what was stored for the previous data.
    ASSERT_EQ(swapPrefixes(a.p, ida, idb), 0);
    EXPECT_EQ(PacketBytes(a.p, ida), "second");
    EXPECT_EQ(PacketBytes(a.p, idb), "first packet");
    EXPECT_EQ(getPrefixType(a.p, ida), '0');
    EXPECT_EQ(getPrefixFlags(a.p, idb), 0x01);
    EXPECT_EQ(getPrefixCount(a.p, ida), 1);
    EXPECT_EQ(getPrefixCount(a.p, idb), 2);
    void* p = nullptr;
    ASSERT_EQ(getPrefixCache(a.p, ida, &p), 0);
    EXPECT_EQ(p, ca);
    EXPECT_EQ(swapPrefixes(a.p, ida, 99), -1);
    // Swapping a packet with itself counts as success and must leave its data whole.
    EXPECT_EQ(swapPrefixes(a.p, ida, ida), 0);
    EXPECT_EQ(PacketBytes(a.p, ida), "second");
}

TEST(PrefixData, CopyKeepsTheIdAndASecondCopyAddsAUse)
{
    AREAGUARD src, dst;
    // Id 12 is used because the target area is empty: newPrefix would choose 1 there, so finding
    // the copy at 12 shows that the id was carried over.
    forceNewPrefix(src.p, 12, 'U', 0x08, 0);
    ASSERT_EQ(writePrefixData(src.p, 12, 0, "font", 4), 4);
    // The source's seven uses do not travel with the packet; the copy starts with one use of its
    // own.
    ASSERT_EQ(setPrefixCount(src.p, 12, 7), 0);
    ASSERT_EQ(copyPrefixPacket(src.p, 12, dst.p, 0), 0);
    EXPECT_EQ(getPrefixType(dst.p, 12), 'U');
    EXPECT_EQ(getPrefixFlags(dst.p, 12), 0x08);
    EXPECT_EQ(PacketBytes(dst.p, 12), "font");
    EXPECT_EQ(getPrefixCount(dst.p, 12), 1) << "one use: the copied code's";
    EXPECT_EQ(getPrefix(dst.p, 255, 1), 12u);
    // With the packet already in the target and 1 as the last argument, the call adds a use, from
    // 1 to 2.
    ASSERT_EQ(copyPrefixPacket(src.p, 12, dst.p, 1), 0);
    EXPECT_EQ(getPrefixCount(dst.p, 12), 2);
    EXPECT_EQ(copyPrefixPacket(src.p, 13, dst.p, 0), -1);
    EXPECT_EQ(copyPrefixPacket(src.p, 12, nullptr, 0), -1);
    EXPECT_EQ(getPrefixCount(src.p, 12), 7) << "the source is untouched";
}

// Lays out a child list: a 16-bit count, the 16-bit ids, low bytes first, and then the packet's
// remaining data. The count's high byte is fixed at 0, so a list can have up to 255 ids. Ids 1, 0,
// 2 give 03 00 01 00 00 00 02 00.
std::string ChildList(std::initializer_list<WORD> ids, const std::string& rest)
{
    std::string s;
    s += static_cast<char>(ids.size());
    s += '\0';
    for (WORD w : ids) {
        s += static_cast<char>(w & 0xFF);
        s += static_cast<char>(w >> 8);
    }
    return s + rest;
}

TEST(PrefixData, DeleteChildrenDropsOneUseEachAndEmptiesTheList)
{
    AREAGUARD a;
    const DWORD c1 = newPrefix(a.p, 'U', 0, 0);    // one use: goes with the parent's drop
    const DWORD c2 = newPrefix(a.p, 'U', 0, 0);
    ASSERT_EQ(incrementPrefixCount(a.p, c2), 0);     // two uses: keeps one
    // The 0 in the middle names no packet and must be passed over. Afterwards the count is 0, the
    // six bytes of ids are gone and "owner" has moved up, so 13 bytes become 7.
    const DWORD parent = AddPacket(a.p, '0', kPfxFlagChildList, ChildList({WORD(c1), 0, WORD(c2)}, "owner"));
    ASSERT_EQ(deleteChildren(a.p, parent), 0);
    EXPECT_EQ(PacketBytes(a.p, parent), std::string("\0\0owner", 7));
    EXPECT_EQ(getPrefixType(a.p, c1), 0);
    EXPECT_EQ(getPrefixCount(a.p, c2), 1);

    const DWORD plain = AddPacket(a.p, 'x', 0, ChildList({WORD(c2)}, ""));
    ASSERT_EQ(deleteChildren(a.p, plain), 0) << "no child-list flag: nothing to drop";
    EXPECT_EQ(getPrefixCount(a.p, c2), 1);

    // Nine ids would need 2 + 18 = 20 bytes and the packet has 4. The list has to be checked
    // before the first use is dropped, or packet 2 would lose a use on a call that fails.
    const DWORD damaged = AddPacket(a.p, 'x', kPfxFlagChildList, std::string("\x09\x00\x02\x00", 4));
    const std::string before = AreaDump(a.p);
    EXPECT_EQ(deleteChildren(a.p, damaged), -1) << "nine ids claimed, one present";
    EXPECT_EQ(AreaDump(a.p), before);
}

TEST(PrefixSubfile, ReadsWritesAndExtendsThePacket)
{
    AREAGUARD a;
    const DWORD id = AddPacket(a.p, 'o', 0, "0123456789");
    // The file covers four bytes from offset 2, so a larger read stops at "2345" and the next one
    // answers 0, although the packet itself goes on.
    WFILE* f = openPrefixAsSubfile(a.p, id, 2, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(wfsize(f), 4);
    char buf[16] = {};
    EXPECT_EQ(wread(f, buf, 16), 4);
    EXPECT_EQ(std::string(buf, 4), "2345");
    EXPECT_EQ(wread(f, buf, 16), 0);
    ASSERT_EQ(wclose(f), 0);

    f = openPrefixAsSubfile(a.p, id, 0, getPrefixSize(a.p, id));
    ASSERT_NE(f, nullptr);
    // Writing five bytes at 8 replaces the last two and adds three, so file and packet both grow
    // to 13. The new bytes can be read from the packet while the file is still open.
    ASSERT_EQ(wseek(f, 8, 0), 8);
    EXPECT_EQ(wwrite(f, "ABCDE", 5), 5);
    EXPECT_EQ(wfsize(f), 13);
    EXPECT_EQ(PacketBytes(a.p, id), "01234567ABCDE");
    // An origin of 2 counts from the end: 13 - 3 = 10.
    ASSERT_EQ(wseek(f, -3, 2), 10);
    EXPECT_EQ(wread(f, buf, 16), 3);
    EXPECT_EQ(std::string(buf, 3), "CDE");
    // An open file does not keep its packet alive. Reads then fail with an error code, but the
    // handle remains valid and still has to be closed.
    ASSERT_EQ(deleteSinglePrefix(a.p, id), 0);
    EXPECT_EQ(wread(f, buf, 1), -1) << "the packet is gone";
    EXPECT_EQ(commonerr, kWioErrBadArg);
    EXPECT_EQ(wclose(f), 0);

    EXPECT_EQ(openPrefixAsSubfile(a.p, id, 0, -1), nullptr);
    const DWORD id2 = AddPacket(a.p, 'o', 0, "ab");
    EXPECT_EQ(openPrefixAsSubfile(a.p, id2, 3, -1), nullptr) << "the stretch starts past the end";
    // A length of -1 takes everything from the offset to the end of the packet.
    f = openPrefixAsSubfile(a.p, id2, 0, -1);
    ASSERT_NE(f, nullptr);
    freePrefixArea(a.p);
    // The test has freed the area itself, so the guard's pointer is cleared to leave it nothing to
    // free a second time.
    a.p = nullptr;
    EXPECT_EQ(wread(f, buf, 1), -1) << "the area is gone";
    EXPECT_EQ(wclose(f), 0);
}

TEST(PrefixFilename, NamesOfEveryPathKindRoundTrip)
{
    AREAGUARD a;
    const char16_t wide[] = u"/tmp/\u00e9t\u00e9.dtd";
    struct ROW {
        const char* name;
        WORD wForm;
        const void* pValue;
    };
    // The form decides how pValue is read: as bytes for the first two rows, as 16-bit characters
    // for the wide one.
    const ROW rows[] = {{"ansi", kQmfnAnsi, "/doc/a.dtd"}, {"oem", kQmfnOem, "b.ent"}, {"wide", kQmfnWide, wide}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        QMFNAME* pName = WioQMFNameAlloc(r.wForm, r.pValue);
        ASSERT_NE(pName, nullptr);
        // The last argument becomes the packet's type, as the check below shows.
        const DWORD id = QmxCreatePrefixFilename(a.p, pName, 7);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(getPrefixType(a.p, id), 7);
        QMFNAME* pBack = readPrefixFilename(a.p, id);
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->wForm, r.wForm);
        char sz1[256], sz2[256];
        // Both names are turned into ANSI text before they are compared, so one comparison serves
        // all three forms.
        EXPECT_GT(WioQMFNameToAnsi(pName, sz1, sizeof sz1), 0);
        EXPECT_GT(WioQMFNameToAnsi(pBack, sz2, sizeof sz2), 0);
        EXPECT_STREQ(sz1, sz2);
        wfreeQMFNAME(pBack);
        wfreeQMFNAME(pName);
    }
    // The stored packet is a 16-bit form, low byte first, followed by the text. These damaged
    // packets must be refused rather than read past their end; the second also stops halfway
    // through a 16-bit character.
    const DWORD cut = AddPacket(a.p, 7, 0, std::string("\0\0abc", 5));
    EXPECT_EQ(readPrefixFilename(a.p, cut), nullptr) << "a text without its terminator";
    const DWORD wideCut = AddPacket(a.p, 7, 0, std::string("\4\0a\0b\0c", 7));
    EXPECT_EQ(readPrefixFilename(a.p, wideCut), nullptr) << "a 16-bit text without its terminator";
    const DWORD item = AddPacket(a.p, 7, 0, std::string("\1\0abc\0", 6));
    EXPECT_EQ(readPrefixFilename(a.p, item), nullptr) << "a kind without a path";
}

TEST(PrefixNotify, StateWordAnswersThePreviousOne)
{
    // The state is shared beyond this test, so the value found at the start is put back by the
    // last call, which also shows that 9 had been stored.
    const int nFirst = setPrefixNotifyState(4);
    EXPECT_EQ(setPrefixNotifyState(9), 4);
    EXPECT_EQ(setPrefixNotifyState(nFirst), 9);
}

// ---- Memory refused -----------------------------------------------------------------------------

// Runs op with the 1st, 2nd, ... allocation failing until it succeeds: each failed run must
// answer failure and leave the area exactly as it was.
template <typename OPFN, typename OKFN>
void SweepHeapFailures(PFXAREA* pArea, OPFN op, OKFN isOk)
{
    // An operation that allocates twice fails in rounds 1 and 2 and succeeds in round 3, where the
    // failure set for a third allocation is not reached. One that still fails after 49 rounds is
    // reported below.
    for (unsigned nth = 1; nth < 50; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth) + " fails");
        const std::string before = AreaDump(pArea);
        PlatHeapFailAt(nullptr, nth);
        const auto result = op();
        // The failure is switched off straight after the operation, so that it cannot strike while
        // the result is checked or the area is dumped.
        PlatHeapFailReset();
        if (isOk(result))
            return;
        EXPECT_EQ(AreaDump(pArea), before);
    }
    ADD_FAILURE() << "the operation never succeeded";
}

TEST(PrefixMemory, EveryAllocationPathFailsCleanly)
{
    AREAGUARD a;
    const DWORD id = AddPacket(a.p, 'd', 0, "data");
    for (DWORD n = 0; n < 40; ++n)
        ASSERT_NE(newPrefix(a.p, 'f', 0, 1), 0u);      // the slot table is full: growth is tested too
    AREAGUARD other;
    std::string big(5000, 'z');
    // A parent with more children than fit the routine's own small buffer.
    std::string list(2 + 2 * 70, '\0');
    list[0] = 70;
    // The ids run over the 40 fillers, 2 to 41, and then start again, so 2 to 31 are listed twice.
    // A filler has one use and is gone by its second mention, which deleteChildren has to accept.
    for (int i = 0; i < 70; ++i)
        list[2 + 2 * i] = static_cast<char>(2 + (i % 40));    // the filler packets, not packet 1
    const DWORD parent = AddPacket(a.p, 'p', kPfxFlagChildList, list);
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/a/b.dtd");
    ASSERT_NE(pName, nullptr);
    WFILE* pSub = nullptr;
    struct ROW {
        const char* name;
        std::function<bool()> op;
    };
    // The rows share one area and their order matters: the write takes packet 1 to 5,002 bytes,
    // the next row grows it to 9,000, and the copy and the subfile then work on that size.
    const ROW rows[] = {
        {"newPrefix", [&] { return newPrefix(a.p, 'n', 0, 100) != 0; }},
        {"forceNewPrefix high id", [&] { return forceNewPrefix(a.p, 3000, 'n', 0, 10) != 0; }},
        {"writePrefixData extends", [&] { return writePrefixData(a.p, id, 2, big.data(), 5000) == 5000; }},
        {"setPrefixSize grows", [&] { return setPrefixSize(a.p, id, 9000) == 0; }},
        {"copyPrefixPacket", [&] { return copyPrefixPacket(a.p, id, other.p, 0) == 0; }},
        {"deleteChildren", [&] { return deleteChildren(a.p, parent) == 0; }},
        {"QmxCreatePrefixFilename", [&] { return QmxCreatePrefixFilename(a.p, pName, 7) != 0; }},
        {"openPrefixAsSubfile", [&] { pSub = openPrefixAsSubfile(a.p, id, 0, -1); return pSub != nullptr; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SweepHeapFailures(a.p, r.op, [](bool b) { return b; });
    }
    EXPECT_EQ(getPrefixSize(other.p, id), 9000);
    // A failed round may not drop any child, since a repeat would drop it again; the list is
    // emptied to its two count bytes in the round that succeeds.
    EXPECT_EQ(getPrefixSize(a.p, parent), 2) << "the children were dropped once, on the call that succeeded";
    EXPECT_EQ(wfsize(pSub), 9000);
    wclose(pSub);
    wfreeQMFNAME(pName);
    PFXAREA* pNew = nullptr;
    // A new area has no earlier state to compare, so it is tested apart from the sweep: the answer
    // must be null, with the reason in commonerr.
    PlatHeapFailAt(nullptr, 1);
    pNew = newPrefixArea();
    PlatHeapFailReset();
    EXPECT_EQ(pNew, nullptr);
    EXPECT_EQ(commonerr, kWioErrNoMemory);
}

}  // namespace
