// pfxcache_test.cpp: the packet cache: decoding every header kind within the packet's size, the
// list of styles and outline definitions with its sentinel, refreshes, the failures that must
// leave nothing behind, whole-packet reads and the walks over the list.
#include "engine/pfxbuild.h"

#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/stylepos.h"
#include "platform/maker/wds/wds.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace pfxbuild;
// Declared here so that it overloads, rather than hides behind, a PutName of another file in a
// unity batch.
using pfxbuild::PutName;

// Fixture for the cache tests. Its helpers look at the area's slots and the entries' links
// directly instead of asking the cache, so a test can compare what the cache answers with what it
// really stored. Walk gives the order, ExpectNextLinksMirror the links back, and Blocks shows
// leaks and frees as differences in the heap's count.
class PfxCache : public PfxAreaTest {
protected:
    // Replaces a packet's data. The size goes to 0 first, so that no old byte is left behind the
    // new ones when the new data is shorter; the write then grows the packet again.
    void Rewrite(DWORD id, const BYTES& data)
    {
        ASSERT_EQ(setPrefixSize(m_pArea, id, 0), 0);
        ASSERT_EQ(writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size())), LONG(data.size()));
    }
    // Reads the cache pointer kept for an id. The pointer starts as 1, not null, so a call that
    // leaves it unwritten cannot pass for an empty slot.
    void* Slot(DWORD id)
    {
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(getPrefixCache(m_pArea, id, &p), 0);
        return p;
    }
    // The list hangs on slot 0, which is no packet's id. The slot is null until the first style or
    // outline is cached.
    PFXCACHEENTRY* Sentinel() { return static_cast<PFXCACHEENTRY*>(Slot(0)); }
    // The ids met walking from the sentinel along previous links (bounded: a cycle shows as a
    // walk longer than any list the test makes).
    std::vector<WORD> Walk()
    {
        std::vector<WORD> v;
        const PFXCACHEENTRY* s = Sentinel();
        // An empty result thus stands both for an area without a sentinel and for a sentinel with
        // no entries behind it.
        if (s == nullptr)
            return v;
        // The walk begins behind the sentinel, so the sentinel's own id is not in the result.
        for (const PFXCACHEENTRY* e = s->pPrev; e != nullptr && v.size() < 100; e = e->pPrev)
            v.push_back(e->wId);
        return v;
    }
    // Each entry's next link points at the entry walked before it, the newest's at the sentinel.
    void ExpectNextLinksMirror()
    {
        const PFXCACHEENTRY* s = Sentinel();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pNext, nullptr) << "the sentinel's next link";
        const PFXCACHEENTRY* pNewer = s;
        // The step sets pNewer before e moves on, so in the body pNewer is the entry one step
        // nearer the sentinel.
        for (const PFXCACHEENTRY* e = s->pPrev; e != nullptr; pNewer = e, e = e->pPrev)
            EXPECT_EQ(e->pNext, pNewer) << "next link of " << e->wId;
    }
    // Tests compare two of these counts and not absolute values, since the heap may hold blocks
    // that have nothing to do with the cache.
    size_t Blocks() { return PlatHeapBlockCount(EngHeap()); }
};

// Each row adds a packet, decodes it into a filled entry and compares either all the fields or,
// for a failure, the untouched fill.
TEST_F(PfxCache, DecodeReadsEachHeaderKindWithinThePacket)
{
    // 26 letters, of which the row below expects the first 20.
    BYTES longName = Style(2, 0, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    BYTES unterminated = Style(2, 0, 0, u"");
    // Three characters of two bytes fill offsets 32 to 37. The resize then makes the packet 39
    // bytes long, so offset 38 holds a single byte.
    PutName(unterminated, 32, u"Hea", /*bTerminate=*/false);
    unterminated.resize(32 + 6 + 1);   // an odd byte after the third character, half a
    unterminated.back() = 'X';         // character that must not be read as one
    BYTES shortStyle = Style(2, 0x40, 0x1234, u"");
    // 29 bytes end at offset 28, while the header word 0x1234 lies at 28 and 29. One byte more, as
    // in bareStyle below, makes the header whole.
    shortStyle.resize(29);             // the checksum's second byte is missing
    BYTES bareStyle = Style(3, 0x40, 0x1234, u"");
    bareStyle.resize(30);              // header whole, no name bytes at all
    BYTES shortOutline = Outline(0x12, 0xBEEF, u"");
    shortOutline.resize(20);
    BYTES boxCut = Box(3, 0x55);
    // With three children the flag byte lies at 2 * 3 + 7 = 13, and 13 bytes end at offset 12.
    boxCut.resize(2 * 3 + 7);          // ends right before the flag byte
    const BYTES oneByte = {0x02};

    // nResult is 0 for a decode and 1 for a failure; the fields after it are compared for a decode
    // alone.
    struct ROW {
        const char* name;
        BYTE bType;
        BYTES data;
        int nResult;
        BYTE bKind, bFlags;
        WORD wHeader;
        const char* pszName;
    };
    // Two kinds of nothing are kept apart here: type 'h' decodes with result 0 into kind 0 without
    // a name, whereas the retired type '.' fails even with a whole style in it. Box and table
    // styles take their type as the kind and give header word 0, and an outline's kind is 255.
    const ROW rows[] = {
        {"style", '0', Style(2, 0x41, 0x1234, u"Body"), 0, 2, 0x41, 0x1234, "Body"},
        {"style of kind 4 has no name", '0', Style(4, 0x01, 7, u"Hidden"), 0, 4, 0x01, 7, ""},
        {"style of kind 5 has no name", '0', Style(5, 0x02, 8, u"Hidden"), 0, 5, 0x02, 8, ""},
        {"a long name is cut at 20", '0', longName, 0, 2, 0, 0, "ABCDEFGHIJKLMNOPQRST"},
        {"a name without terminator ends with the packet", '0', unterminated, 0, 2, 0, 0, "Hea"},
        {"a style header cut short fails", '0', shortStyle, 1, 0, 0, 0, ""},
        {"a style without name bytes", '0', bareStyle, 0, 3, 0x40, 0x1234, ""},
        {"an empty style fails", '0', {}, 1, 0, 0, 0, ""},
        {"outline", '1', Outline(0x12, 0xBEEF, u"Chapter"), 0, 255, 0x12, 0xBEEF, "Chapter"},
        {"outline with flags 0xE0 has no name", '1', Outline(0xE0, 3, u"Chapter"), 0, 255, 0xE0, 3, ""},
        {"an outline header cut short fails", '1', shortOutline, 1, 0, 0, 0, ""},
        {"box style A", 'A', Box(2, 0x40), 0, 'A', 0x40, 0, ""},
        {"line style B", 'B', Box(1, 0x21), 0, 'B', 0x21, 0, ""},
        {"box style D", 'D', Box(0, 0x07), 0, 'D', 0x07, 0, ""},
        {"table style", 'i', Box(4, 0x80), 0, 'i', 0x80, 0, ""},
        {"box flags past the end fail", 'C', boxCut, 1, 0, 0, 0, ""},
        {"a box count that is not whole fails", 'A', oneByte, 1, 0, 0, 0, ""},
        {"another type decodes nothing", 'h', Style(2, 0x41, 0x1234, u"Body"), 0, 0, 0, 0, ""},
        {"a retired style fails though it holds data", '.', Style(2, 0x41, 0x1234, u"Body"), 1, 0, 0, 0, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const DWORD id = Add(r.bType, r.data);
        PFXCACHEENTRY e;
        // Fills the entry with a known byte, so that a write by a failing decode shows, and so
        // does a field that a successful decode forgets to set.
        std::memset(&e, 0xAB, sizeof e);
        ASSERT_EQ(PfxCacheDecode(&e, id), r.nResult);
        if (r.nResult != 0) {
            const BYTE* p = reinterpret_cast<const BYTE*>(&e);
            // Every byte of the entry must still be 0xAB, which proves that the decode checks the
            // packet before it stores anything.
            EXPECT_EQ(std::count(p, p + sizeof e, 0xAB), long(sizeof e)) << "a failed decode writes nothing";
            continue;
        }
        EXPECT_EQ(e.bKind, r.bKind);
        EXPECT_EQ(e.bFlags, r.bFlags);
        EXPECT_EQ(e.wHeader, r.wHeader);
        EXPECT_EQ(Utf8(e.szName), r.pszName);
        // From here on come the fields that do not depend on the packet's data: the position is
        // unset (-1), the working flags are clear and the links are null. Linking is left to
        // PfxCacheGet, as a decode alone does not touch the list.
        EXPECT_EQ(e.lPosition, -1);
        EXPECT_EQ(e.bWorkFlags, 0);
        EXPECT_EQ(e.wId, id);
        EXPECT_EQ(e.pPrev, nullptr);
        EXPECT_EQ(e.pNext, nullptr);
    }
    PFXCACHEENTRY e{};
    // The loop added far fewer packets than 999, so this id was not handed out.
    EXPECT_EQ(PfxCacheDecode(&e, 999), 1) << "no packet";
    EXPECT_EQ(PfxCacheDecode(&e, 0), 1) << "id 0 is no packet";
}

// Five packets are made, but just the styles and the outline may enter the list; the 'h' packet
// and the box style are cached without links.
TEST_F(PfxCache, StylesAndOutlinesAreListedNewestFirstAndLeaveTheListWithTheirPackets)
{
    const DWORD a = Add('0', Style(2, 0, 0, u"a"));
    const DWORD other = Add('h', {1, 2, 3});
    const DWORD b = Add('1', Outline(0, 0, u"b"));
    const DWORD c = Add('0', Style(2, 0, 0, u"c"));
    const DWORD box = Add('A', Box(1, 0));

    PFXCACHEENTRY* pA = PfxCacheGet(a);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(Sentinel(), nullptr) << "the first style makes the sentinel";
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(a)}));
    // The first entry listed stays the far end of the list: its previous link is null, and later
    // entries go in between it and the sentinel.
    EXPECT_EQ(pA->pPrev, nullptr);
    ExpectNextLinksMirror();

    ASSERT_NE(PfxCacheGet(other), nullptr);
    ASSERT_NE(PfxCacheGet(b), nullptr);
    ASSERT_NE(PfxCacheGet(c), nullptr);
    ASSERT_NE(PfxCacheGet(box), nullptr);
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(c), WORD(b), WORD(a)})) << "only styles and outlines, newest first";
    ExpectNextLinksMirror();
    EXPECT_EQ(PfxCacheGet(a), pA) << "a later get answers the cached entry";
    // 0x10000 | a has the same low word as a, so it must reach the same slot and not miss or make
    // a second entry.
    EXPECT_EQ(PfxCacheGet(0x10000 | a), pA) << "only the low 16 bits of an id count";
    EXPECT_EQ(PfxNamedNewest(), PfxCacheGet(c));

    // Taken with all five packets cached, so the difference after the delete is b's entry alone.
    const size_t cBefore = Blocks();
    // b stands between c and a, so dropping its slot has to join two neighbours. Nothing here
    // calls the cache itself: the delete must set off the unlinking.
    ASSERT_EQ(deleteSinglePrefix(m_pArea, b), 0);   // the services drop b's slot
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(c), WORD(a)}));
    ExpectNextLinksMirror();
    EXPECT_EQ(Blocks(), cBefore - 1) << "b's entry was freed";

    ASSERT_EQ(deleteSinglePrefix(m_pArea, c), 0);   // the newest goes: the sentinel takes a
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(a)}));
    ExpectNextLinksMirror();
}

TEST_F(PfxCache, ADroppedSlotIsDecodedAfresh)
{
    const DWORD a = Add('0', Style(2, 0x01, 0, u"a"));
    PFXCACHEENTRY* pFirst = PfxCacheGet(a);
    ASSERT_NE(pFirst, nullptr);
    // A mark to tell the two entries apart. Comparing pointers would not do, because the heap may
    // hand out the freed block again for the new entry.
    pFirst->bWorkFlags = kPfxWorkBusy;
    PfxCacheDrop(a);
    EXPECT_EQ(Slot(a), nullptr);
    EXPECT_TRUE(Walk().empty());
    PFXCACHEENTRY* pAgain = PfxCacheGet(a);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->bWorkFlags, 0) << "a fresh decode, not the dropped entry";
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(a)}));
}

// Each row makes PfxCacheGet fail at another point and then checks that heap, slot, sentinel and
// list are as they were before the call.
TEST_F(PfxCache, AFailedGetLeavesNothingBehind)
{
    const DWORD first = Add('0', Style(2, 0, 0, u"first"));
    BYTES cut = Style(2, 0, 0, u"");
    cut.resize(20);
    // A row may combine a bad packet, a missing binding and a failing allocation with a list that
    // exists already or not, since the first listed entry needs a sentinel as well.
    struct ROW {
        const char* name;
        bool bWithList;        // a style is cached before, so the sentinel exists
        BYTE bType;
        BYTES data;
        bool bMissing;         // ask for an id that has no packet
        bool bUnbound;         // no area bound
        unsigned nFailAlloc;   // the engine heap's nth allocation fails; 0 none
    };
    // In the sentinel row the entry is the first allocation and the sentinel the second. The entry
    // already exists when the second one fails, so it must be freed again.
    const ROW rows[] = {
        {"missing packet", true, '0', {}, true, false, 0},
        {"no area bound", true, '0', Style(2, 0, 0, u"x"), false, true, 0},
        {"retired packet with data", false, '.', Style(2, 0, 0, u"x"), false, false, 0},
        {"style header cut short", true, '0', cut, false, false, 0},
        {"entry allocation fails", true, '0', Style(2, 0, 0, u"x"), false, false, 1},
        {"sentinel allocation fails", false, '1', Outline(0, 0, u"x"), false, false, 2},
        {"other type, entry allocation fails", false, 'h', {1}, false, false, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The previous row may have left this style cached; it has to leave the list before the
        // sentinel is taken away.
        PfxCacheDrop(first);
        if (PFXCACHEENTRY* s = Sentinel()) {   // start without a list unless the row wants one
            // The slot is cleared before the sentinel is released, so that the area does not keep
            // a pointer to a freed entry.
            ASSERT_EQ(setPrefixCache(m_pArea, 0, nullptr, nullptr), 0);
            PfxCacheReleaseEntry(s);
        }
        if (r.bWithList) {
            ASSERT_NE(PfxCacheGet(first), nullptr);
        }
        const std::vector<WORD> walkBefore = Walk();
        void* const pSentinelBefore = Slot(0);
        const DWORD id = r.bMissing ? 4000 : Add(r.bType, r.data);
        // Counted after the packet was added, so that blocks the packet itself may need do not
        // blur the comparison.
        const size_t cBefore = Blocks();
        if (r.bUnbound)
            PfxBindCacheReaders(nullptr);
        if (r.nFailAlloc != 0)
            PlatHeapFailAt(EngHeap(), r.nFailAlloc);
        EXPECT_EQ(PfxCacheGet(id), nullptr);
        // Both the failing allocation and the missing binding are undone before the checks. The
        // next row starts with PfxCacheDrop, which takes just an id and so needs the area bound
        // again.
        PlatHeapFailReset();
        PfxBindCacheReaders(m_pArea);
        EXPECT_EQ(Blocks(), cBefore) << "no block kept";
        // Id 4000 has no packet and therefore no slot to look at.
        if (!r.bMissing) {
            EXPECT_EQ(Slot(id), nullptr) << "the slot stays empty";
        }
        // Where the row started without a list this is null, so a failed get must not leave a
        // sentinel made for its entry.
        EXPECT_EQ(Slot(0), pSentinelBefore);
        EXPECT_EQ(Walk(), walkBefore);
    }
}

TEST_F(PfxCache, RefreshKeepsWorkingFlagsAndLinksAndDropsWhatNoLongerDecodes)
{
    const DWORD a = Add('0', Style(2, 0, 0, u"a"));
    const DWORD b = Add('0', Style(2, 0, 0, u"b"));
    const DWORD c = Add('1', Outline(0, 0, u"c"));
    for (DWORD id : {a, b, c})
        ASSERT_NE(PfxCacheGet(id), nullptr);

    // A renamed style keeps its mark and its place in the list.
    PFXCACHEENTRY* pB = PfxCacheGet(b);
    // Both fields are set by hand, since a refresh treats them differently: the working flags
    // survive it and the position does not.
    pB->bWorkFlags = kPfxWorkStyleFresh;
    pB->lPosition = 77;
    // Kind, flags, header word and name all change, so an entry that was left as it was cannot
    // pass.
    Rewrite(b, Style(3, 0x40, 0x9999, u"renamed"));
    PfxCacheRefresh(b);
    EXPECT_EQ(PfxCacheGet(b), pB) << "decoded in place";
    // A plain decode clears the working flags and the links, so the refresh has to carry them over
    // the decode.
    EXPECT_EQ(pB->bWorkFlags, kPfxWorkStyleFresh);
    EXPECT_EQ(Utf8(pB->szName), "renamed");
    EXPECT_EQ(pB->bKind, 3);
    EXPECT_EQ(pB->wHeader, 0x9999);
    EXPECT_EQ(pB->lPosition, -1) << "a decode unsets the position";
    EXPECT_EQ(Walk(), (std::vector<WORD>{WORD(c), WORD(b), WORD(a)}));
    ExpectNextLinksMirror();

    struct ROW { const char* name; void (*spoil)(PFXAREA*, DWORD); };
    // Two ways to make b undecodable: 10 bytes are too few for a style header, and type '.' fails
    // whatever the data.
    const ROW rows[] = {
        {"unreadable", [](PFXAREA* p, DWORD id) { ASSERT_EQ(setPrefixSize(p, id, 10), 0); }},
        {"retired", [](PFXAREA* p, DWORD id) { ASSERT_EQ(setPrefixType(p, id, '.'), 0); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A new style goes in front of the list in each round, so b has a neighbour on both sides
        // when it is removed. In the first round the list is d, c, b, a; in the second b, newest
        // after its mending, again gets a d before it.
        const DWORD d = Add('0', Style(2, 0, 0, u"d"));
        ASSERT_NE(PfxCacheGet(d), nullptr);
        const std::vector<WORD> walkBefore = Walk();
        const size_t cBefore = Blocks();
        r.spoil(m_pArea, b);
        PfxCacheRefresh(b);
        EXPECT_EQ(Slot(b), nullptr) << "the slot is cleared";
        EXPECT_EQ(Blocks(), cBefore - 1) << "the entry is freed";
        std::vector<WORD> walkAfter = walkBefore;
        // The expected list is the old one without b, so the order of the others must stay the
        // same.
        walkAfter.erase(std::find(walkAfter.begin(), walkAfter.end(), WORD(b)));
        EXPECT_EQ(Walk(), walkAfter) << "its neighbours are joined";
        ExpectNextLinksMirror();
        // Mended, the packet is decoded afresh on the next get and listed as the newest.
        ASSERT_EQ(setPrefixType(m_pArea, b, '0'), 0);
        // Needed after either spoiling: the first left 10 bytes, and the rewrite brings back a
        // whole header.
        Rewrite(b, Style(2, 0, 0, u"b"));
        PFXCACHEENTRY* pNew = PfxCacheGet(b);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->bWorkFlags, 0);
        // The list follows the order of caching, not the ids: b comes before d although its id was
        // handed out earlier.
        EXPECT_EQ(Walk().front(), WORD(b));
    }

    // A packet without an entry is cached by its refresh; id 0 leaves the sentinel alone.
    const DWORD e = Add('0', Style(2, 0, 0, u"e"));
    PfxCacheRefresh(e);
    EXPECT_NE(Slot(e), nullptr);
    EXPECT_EQ(Walk().front(), WORD(e));
    void* const pSentinel = Slot(0);
    PfxCacheRefresh(0);
    EXPECT_EQ(Slot(0), pSentinel);
}

TEST_F(PfxCache, Flag40)
{
    const DWORD with = Add('0', Style(2, 0x41, 0, u"with"));
    // 0xBF is 0xFF without 0x40, so a test of the wrong bit would answer 1 here.
    const DWORD without = Add('0', Style(2, 0xBF, 0, u"without"));
    const DWORD box = Add('A', Box(2, 0x40));
    struct ROW { const char* name; DWORD id; int nExpected; };
    const ROW rows[] = {
        {"style with 0x40", with, 1},
        {"style with every other bit", without, 0},
        {"box style with 0x40", box, 1},
        {"high bits of the id are ignored", 0x30000 | with, 1},
        {"missing packet", 3000, 0},
        {"id 0", 0, 0},
        {"id 0 in the high bits only", 0x10000, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The answer is 1 or 0, not the masked bit 0x40.
        EXPECT_EQ(PfxPacketHasFlag40(r.id), r.nExpected);
    }
    // The sentinel of slot 0 is never taken for a packet, whatever it holds.
    PFXCACHEENTRY* s = Sentinel();
    // No test line has called PfxCacheGet so far; the sentinel is there because the flag query
    // caches the styles it is asked about.
    ASSERT_NE(s, nullptr);
    // With the bit set in the sentinel, a query that looked into slot 0 would answer 1, so the 0
    // below must come from refusing the id.
    s->bFlags = 0x40;
    EXPECT_EQ(PfxPacketHasFlag40(0), 0);
    EXPECT_EQ(PfxCacheGet(0), nullptr);
}

TEST_F(PfxCache, WholePacketReads)
{
    const BYTES data = Style(2, 0x41, 0x1234, u"whole");
    const DWORD full = Add('0', data);
    const DWORD empty = Add('h', {});
    // A null block has four causes, and the size tells them apart: untouched for id 0, 0 for an
    // empty packet, -1 for a missing one, and the full size when memory ran out.
    struct ROW {
        const char* name;
        DWORD id;
        unsigned nFailAlloc;
        bool bBlock;
        LONG lSize;            // expected size; 12345 means untouched
    };
    const ROW rows[] = {
        {"whole packet", full, 0, true, LONG(data.size())},
        {"id 0 leaves the size alone", 0, 0, false, 12345},
        {"empty packet", empty, 0, false, 0},
        {"missing packet", 3000, 0, false, -1},
        {"allocation fails", full, 1, false, LONG(data.size())},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const size_t cBefore = Blocks();
        LONG lSize = 12345;
        if (r.nFailAlloc != 0)
            PlatHeapFailAt(EngHeap(), r.nFailAlloc);
        // The block belongs to the caller, who gives it back with EngHeapFree.
        BYTE* p = PfxReadWholePacket(m_pArea, r.id, &lSize);
        PlatHeapFailReset();
        EXPECT_EQ(lSize, r.lSize);
        EXPECT_EQ(p != nullptr, r.bBlock);
        if (p != nullptr) {
            // Comparing with data fits, because the one row that returns a block reads the packet
            // made from it.
            EXPECT_EQ(BYTES(p, p + lSize), data);
            EngHeapFree(p);
        }
        // With the block freed above, the count must be the same again for success and failure
        // alike.
        EXPECT_EQ(Blocks(), cBefore);
    }
}

TEST_F(PfxCache, AWholeReadThatComesShortFreesItsBlock)
{
    // A packet whose data waits in a file that has since been cut short cannot be read whole.
    PFXAREA* pSource = newPrefixArea();
    ASSERT_NE(pSource, nullptr);
    // Much longer than the 16 bytes the file is cut to later, so the packet cannot be complete in
    // what remains.
    const BYTES data(4000, 0x5A);
    const DWORD id = Add('h', data, pSource);
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(savePrefix(pSource, pFile), 0);
    freePrefixArea(pSource);
    // The same open file is used for saving and loading, so it has to be set back to its start
    // between the two.
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    // The load must come before the cut: it takes the packet's size from the directory, while the
    // 4000 bytes stay in the file until they are read.
    ASSERT_EQ(loadFilePrefixesOnDemand(pArea, pFile), 0);
    char szPath[4096] = {};
    ASSERT_GT(WioQMFNameToAnsi(wfilename(pFile), szPath, int(sizeof szPath)), 0);
    // The file is cut through its path while pFile stays open.
    ASSERT_EQ(truncate(szPath, 16), 0);

    const size_t cBefore = Blocks();
    LONG lSize = 0;
    EXPECT_EQ(PfxReadWholePacket(pArea, id, &lSize), nullptr);
    EXPECT_EQ(lSize, LONG(data.size())) << "the size is known from the directory";
    EXPECT_EQ(Blocks(), cBefore) << "the block was freed";
    // The area still draws on pFile for its data, so it is freed before the file is closed.
    freePrefixArea(pArea);
    wclose(pFile);
}

// Bit 0x01 of the flags says whether a child list comes before the name. Without it the name is at
// 6. With it a count word and two bytes for each child are added: 6 + 2 + 2 * 3 = 14 for three
// children, 6 + 2 = 8 for none.
TEST_F(PfxCache, NameFieldOfBoxAndTableStyles)
{
    const BYTES three = Box(3, 0);
    const BYTES zero = Box(0, 0);
    // cb is kept apart from the data, so a row can claim fewer bytes than there are. A single byte
    // cannot hold the count word and gives -1; where no list is flagged, even 0 bytes will do.
    struct ROW { const char* name; const BYTES* data; LONG cb; BYTE bFlags; LONG lExpected; };
    const ROW rows[] = {
        {"child list of 3", &three, LONG(three.size()), 0x01, 14},
        {"empty child list", &zero, LONG(zero.size()), 0x41, 8},
        {"no child list", &three, LONG(three.size()), 0x40, 6},
        {"count word cut off", &three, 1, 0x01, -1},
        {"no child list needs no count", &three, 0, 0x00, 6},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PfxNamedPacketNameField(r.data->data(), r.cb, r.bFlags), r.lExpected);
    }
}

TEST_F(PfxCache, WalksResetSnapshotAndRestorePositions)
{
    const DWORD a = Add('0', Style(2, 0, 0, u"a"));
    const DWORD b = Add('1', Outline(0, 0, u"b"));
    const DWORD c = Add('0', Style(2, 0, 0, u"c"));
    for (DWORD id : {a, b, c})
        ASSERT_NE(PfxCacheGet(id), nullptr);
    // The three values test the stored form: four different bytes show their order, 70000
    // (0x11170) does not fit in 16 bits, and 5 is small.
    PfxCacheGet(a)->lPosition = 0x01020304;
    PfxCacheGet(b)->lPosition = 70000;
    PfxCacheGet(c)->lPosition = 5;

    size_t cb = 0;
    BYTE* pSnap = PfxNamedSnapshot(&cb);
    ASSERT_NE(pSnap, nullptr);
    // A count word and three records of six bytes, 20 bytes in all, low byte first. 70000 is
    // stored as 70 11 01 00.
    const BYTES expected = {3, 0,
                            BYTE(c), BYTE(c >> 8), 5, 0, 0, 0,
                            BYTE(b), BYTE(b >> 8), 0x70, 0x11, 0x01, 0,
                            BYTE(a), BYTE(a >> 8), 4, 3, 2, 1};
    EXPECT_EQ(BYTES(pSnap, pSnap + cb), expected) << "a count, then {id, position} newest first";

    PfxNamedResetPositions();
    for (DWORD id : {a, b, c})
        EXPECT_EQ(PfxCacheGet(id)->lPosition, -1);

    // la, lb and lc are the positions expected afterwards for a, b and c; -1 means that the
    // restore did not write there.
    struct ROW { const char* name; size_t cb; int nWritten; LONG la, lb, lc; };
    // The outline b is in the table but is passed over, so the whole table writes 2. In the second
    // row 2 + 6 + 3 = 11 bytes hold the count, c's record and half of b's: the count still says 3,
    // yet the restore must stop at the end of the bytes.
    const ROW rows[] = {
        {"whole table: styles only", cb, 2, 0x01020304, -1, 5},
        {"cut after the first record", 2 + 6 + 3, 1, -1, -1, 5},
        {"count alone", 2, 0, -1, -1, -1},
        {"less than a count", 1, 0, -1, -1, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this reset, positions written by the previous row would look like the work of
        // this one.
        PfxNamedResetPositions();
        EXPECT_EQ(PfxNamedRestore(pSnap, r.cb), r.nWritten);
        EXPECT_EQ(PfxCacheGet(a)->lPosition, r.la);
        EXPECT_EQ(PfxCacheGet(b)->lPosition, r.lb);
        EXPECT_EQ(PfxCacheGet(c)->lPosition, r.lc);
    }
    EngHeapFree(pSnap);

    // An area without a list gives an empty snapshot.
    PFXAREA* pOther = newPrefixArea();
    PfxBindCacheReaders(pOther);
    pSnap = PfxNamedSnapshot(&cb);
    ASSERT_NE(pSnap, nullptr);
    // No list still gives a block, holding a count of 0, so null is left to mean failure.
    EXPECT_EQ(BYTES(pSnap, pSnap + cb), (BYTES{0, 0}));
    EngHeapFree(pSnap);
    // Binds the test's own area again before the other is freed, so the binding does not point at
    // a freed area.
    PfxBindCacheReaders(m_pArea);
    freePrefixArea(pOther);
}

TEST_F(PfxCache, TheCacheWorksOnTheBoundArea)
{
    PFXAREA* pOther = newPrefixArea();
    ASSERT_NE(pOther, nullptr);
    const DWORD id = Add('0', Style(2, 0, 0, u"mine"));
    // With equal ids in both areas, the answer can depend on nothing but the binding.
    ASSERT_EQ(Add('0', Style(2, 0, 0, u"other"), pOther), id) << "fixture: the same id in both";

    PFXCACHEENTRY* pMine = PfxCacheGet(id);
    ASSERT_NE(pMine, nullptr);
    PfxBindCacheReaders(pOther);
    EXPECT_EQ(PfxBoundArea(), pOther);
    EXPECT_EQ(g_eng.pfx.context.pArea, pOther) << "the binding is the prefix context's first field";
    PFXCACHEENTRY* pTheirs = PfxCacheGet(id);
    ASSERT_NE(pTheirs, nullptr);
    EXPECT_NE(pTheirs, pMine);
    EXPECT_EQ(Utf8(pTheirs->szName), "other");
    EXPECT_EQ(PfxNamedNewest(), pTheirs);

    // Freeing an area releases its entries and its sentinel, newest id first, and nothing else.
    const size_t cBefore = Blocks();
    PfxBindCacheReaders(m_pArea);
    freePrefixArea(pOther);
    // Two blocks go, the other area's style entry and its sentinel.
    EXPECT_EQ(Blocks(), cBefore - 2);
    // The same pointer as before: binding another area and freeing it left this area's entry
    // alone.
    EXPECT_EQ(PfxCacheGet(id), pMine);
    EXPECT_EQ(Utf8(pMine->szName), "mine");
}

}  // namespace

// The positions a document keeps aside while another document of its family is current.
class StylePositions : public PfxCache {};

// Saves the positions of a and b, overwrites them as another document would, and restores. The
// failing save comes first, so that it can be seen to leave positions and table pointer untouched.
TEST_F(StylePositions, SavedPositionsComeBackForStylesOnly)
{
    const DWORD a = Add('0', Style(2, 0, 0, u"a"));
    const DWORD b = Add('1', Outline(0, 0, u"b"));
    for (DWORD id : {a, b})
        ASSERT_NE(PfxCacheGet(id), nullptr);
    PfxCacheGet(a)->lPosition = 10;
    PfxCacheGet(b)->lPosition = 20;

    // Without memory for the table the positions stay.
    PlatHeapFailAt(EngHeap(), 1);
    EngSaveStylePositions();
    EXPECT_EQ(g_eng.doc.pStylePositions, nullptr);
    EXPECT_EQ(PfxCacheGet(a)->lPosition, 10);

    // The failure set above hit a single allocation, so this save gets its memory without a reset.
    EngSaveStylePositions();
    ASSERT_NE(g_eng.doc.pStylePositions, nullptr);
    // Saving also unsets the positions of styles and outlines, so the next document does not start
    // with foreign ones.
    EXPECT_EQ(PfxCacheGet(a)->lPosition, -1);
    EXPECT_EQ(PfxCacheGet(b)->lPosition, -1);
    // 99 stands for a position worked out while the other document was current.
    PfxCacheGet(a)->lPosition = 99;
    PfxCacheGet(b)->lPosition = 99;
    // Counted while the table still exists; the restore must free it, hence one block less below.
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    EngRestoreStylePositions();
    EXPECT_EQ(g_eng.doc.pStylePositions, nullptr);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks - 1);
    EXPECT_EQ(PfxCacheGet(a)->lPosition, 10);
    EXPECT_EQ(PfxCacheGet(b)->lPosition, 99);   // an outline's position is the other text's
    EngRestoreStylePositions();                 // no table: nothing
    EXPECT_EQ(PfxCacheGet(a)->lPosition, 10);
}
