// keydamage_test.cpp: walks over a damaged index block: an entry shorter than 12 bytes or
// running past the block's used length ends what the block holds, and every walk goes on in the
// next block without reading past the damage.
#include "keyindextest.h"

#include "dialogs/21/keyrange.h"
#include "engine/anchors.h"
#include "engine/namedentries.h"

#include <functional>

namespace {

using KeyDamage = KeyIndexTest;

// Block a: {1, 0, 0, 1..4}, 20 bytes each; block b: {2, 0, 0, 1..2}. Built by hand, linked a, b,
// and entered into level 1 under their first keys.
struct TWOBLOCKS {
    BYTE* a;
    BYTE* b;
};

TWOBLOCKS MakeTwoBlocks()
{
    TWOBLOCKS t{EngNewKeyIndexBlock(), EngNewKeyIndexBlock()};
    g_eng.keyIndex.apHead[0] = t.a;
    EngKeyLevelLink(1, t.b, t.a);
    auto fill = [](BYTE* pBlock, WORD k0, WORD cEntries) {
        UINT off = kKeyBlockHeader;
        for (WORD k3 = 1; k3 <= cEntries; ++k3) {
            std::vector<BYTE> e(20, 0x5A);
            const WORD awKey[kKeyWords] = {k0, 0, 0, k3};
            for (UINT i = 0; i < kKeyWords; ++i)
                KeyPutWord(e.data() + 2 * i, awKey[i]);
            KeyPutWord(e.data() + kKeyEntryLengthAt, 20);
            KeyPutWord(e.data() + kKeyEntryFlagsAt, 0);
            std::memcpy(pBlock + off, e.data(), 20);
            off += 20;
        }
        KeyBlockSetUsed(pBlock, off);
    };
    fill(t.a, 1, 4);
    fill(t.b, 2, 2);
    const WORD awB[kKeyWords] = {2, 0, 0, 1};
    EXPECT_EQ(EngKeyLevelInsert(awB, awB, 1, t.b), 0);
    return t;
}

// Every key the walk over the whole key space gives, at most 100.
std::vector<KEY> WalkAll()
{
    KEYRANGE range{};
    for (UINT i = 0; i < kKeyWords; ++i)
        range.awHigh[i] = 0xFFFF;
    KEYRESULT r{};
    std::vector<KEY> v;
    while (v.size() < 100 && EngKeyIndexNext(&range, &r) == kKeyNextFound)
        v.push_back({r.awKey[0], r.awKey[1], r.awKey[2], r.awKey[3]});
    return v;
}

TEST_F(KeyDamage, WalksEndABlockAtTheDamageAndGoOnInTheNext)
{
    const UINT offSecond = kKeyBlockHeader + 20;
    struct ROW {
        const char* name;
        std::function<void(TWOBLOCKS&)> damage;
        std::vector<KEY> walked;
    };
    const std::vector<KEY> fromB = {{2, 0, 0, 1}, {2, 0, 0, 2}};
    auto cat = [&](std::vector<KEY> head) {
        head.insert(head.end(), fromB.begin(), fromB.end());
        return head;
    };
    const ROW rows[] = {
        {"second entry of length 0", [&](TWOBLOCKS& t) { KeyPutWord(t.a + offSecond + kKeyEntryLengthAt, 0); },
         cat({{1, 0, 0, 1}})},
        {"second entry of length 11", [&](TWOBLOCKS& t) { KeyPutWord(t.a + offSecond + kKeyEntryLengthAt, 11); },
         cat({{1, 0, 0, 1}})},
        {"second entry past the used length", [&](TWOBLOCKS& t) { KeyPutWord(t.a + offSecond + kKeyEntryLengthAt, 61); },
         cat({{1, 0, 0, 1}})},
        {"first entry damaged: the block holds nothing", [&](TWOBLOCKS& t) { KeyPutWord(t.a + kKeyBlockHeader + kKeyEntryLengthAt, 3); },
         fromB},
        {"used length past the block: read up to the zeros after the entries",
         [&](TWOBLOCKS& t) {
             std::memset(t.a + kKeyBlockHeader + 80, 0, kKeyBlockSize - kKeyBlockHeader - 80);
             KeyBlockSetUsed(t.a, 0xFFFF);
         },
         cat({{1, 0, 0, 1}, {1, 0, 0, 2}, {1, 0, 0, 3}, {1, 0, 0, 4}})},
        {"used length below the header", [&](TWOBLOCKS& t) { KeyBlockSetUsed(t.a, 3); }, fromB},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EngKeyIndexFreeLevels();
        TWOBLOCKS t = MakeTwoBlocks();
        row.damage(t);
        EXPECT_EQ(WalkAll(), row.walked);

        // A key beyond the damage is sought in the block that covers it and found nowhere
        // there: the scan stops at the damage, which it reports as the block's end.
        KEYRESULT seek{{1, 0, 0, 4}, nullptr, 0, 0};
        ASSERT_EQ(EngKeyIndexSeek(&seek), 0);
        EXPECT_EQ(seek.pBlock, t.a);
        EXPECT_EQ(seek.bStatus, row.walked.size() == 6 ? kKeyFound : kKeyAfter);

        // Removing at the damaged place changes nothing.
        const UINT cbUsed = KeyBlockUsedRaw(t.a);
        EngKeyIndexRemoveEntry(t.a, row.walked.size() == 3 ? offSecond : kKeyBlockHeader + 80);
        EXPECT_EQ(KeyBlockUsedRaw(t.a), cbUsed);

        // Deleting the whole key space goes through both blocks and ends.
        KEYRANGE all{};
        for (UINT i = 0; i < kKeyWords; ++i)
            all.awHigh[i] = 0xFFFF;
        EngKeyRangeDelete(&all);
        EXPECT_TRUE(WalkAll().empty());

        // The named-entry and anchor walks end too, finding nothing.
        std::vector<WCHAR16> name = {'A', 0};
        KEYRESULT r{};
        EXPECT_NE(EngSeekNamedEntry(1, 0, name.data(), &r), kKeyNextFound);
        DOCSTATE doc{};
        EXPECT_EQ(EngAnchorValue(&doc, 1), -1);
    }
}

}  // namespace
