// keyindextest.h: the fixture of key-index tests: entries built from a key, a length, a flag
// word and a fill byte, the chain read block by block, and the index emptied around each test.
#pragma once

#include "engine/enginetest.h"
#include "engine/keyindex.h"
#include "engine/keylevels.h"

#include <array>
#include <vector>

using KEY = std::array<WORD, kKeyWords>;

// An entry as a test sees it.
struct TESTENTRY {
    KEY key;
    UINT cb;
    WORD wFlags;
    BYTE bFill;    // every data byte

    bool operator==(const TESTENTRY&) const = default;
};

class KeyIndexTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_eng.keyIndex = ENGKEYINDEX{};   // the heap it pointed into is gone
    }
    void TearDown() override
    {
        EngKeyIndexFreeLevels();
        EngineTest::TearDown();
    }

    static std::vector<BYTE> MakeEntry(const KEY& key, UINT cb, WORD wFlags = 0, BYTE bFill = 0xA5)
    {
        std::vector<BYTE> v(cb, bFill);
        for (UINT i = 0; i < kKeyWords; ++i)
            KeyPutWord(v.data() + 2 * i, key[i]);
        KeyPutWord(v.data() + kKeyEntryLengthAt, WORD(cb));
        KeyPutWord(v.data() + kKeyEntryFlagsAt, wFlags);
        return v;
    }
    static int Insert(const KEY& key, UINT cb, WORD wFlags = 0, BYTE bFill = 0xA5)
    {
        return EngKeyIndexInsert(MakeEntry(key, cb, wFlags, bFill).data());
    }

    static std::vector<BYTE*> Blocks()
    {
        std::vector<BYTE*> v;
        for (BYTE* p = g_eng.keyIndex.apHead[0]; p != nullptr && v.size() < 10000; p = KeyBlockNext(p))
            v.push_back(p);
        return v;
    }

    // The entries of one block, checking that they fill its used length exactly and that their
    // data bytes all hold one fill byte.
    static std::vector<TESTENTRY> BlockEntries(const BYTE* pBlock)
    {
        std::vector<TESTENTRY> v;
        const UINT cbUsed = KeyBlockUsedRaw(pBlock);
        EXPECT_LE(cbUsed, kKeyBlockSize);
        UINT off = kKeyBlockHeader;
        while (off < cbUsed) {
            const BYTE* p = pBlock + off;
            TESTENTRY e{{}, KeyEntryLength(p), KeyEntryFlags(p), 0};
            for (UINT i = 0; i < kKeyWords; ++i)
                e.key[i] = KeyEntryWord(p, i);
            if (e.cb < kKeyEntryMin || off + e.cb > cbUsed) {
                ADD_FAILURE() << "entry at offset " << off << " claims " << e.cb << " bytes, block uses " << cbUsed;
                break;
            }
            e.bFill = e.cb > kKeyEntryMin ? p[kKeyEntryMin] : 0;
            for (UINT i = kKeyEntryMin; i < e.cb; ++i) {
                if (p[i] != e.bFill) {
                    ADD_FAILURE() << "entry at offset " << off << " has a mixed data byte at " << i;
                    break;
                }
            }
            v.push_back(e);
            off += e.cb;
        }
        return v;
    }

    // Every entry of the chain in chain order, checking that no block is empty and that the
    // keys ascend strictly over the whole chain.
    static std::vector<TESTENTRY> AllEntries()
    {
        std::vector<TESTENTRY> all;
        for (BYTE* p : Blocks()) {
            const std::vector<TESTENTRY> v = BlockEntries(p);
            EXPECT_FALSE(v.empty()) << "a block of the chain holds no entry";
            for (const TESTENTRY& e : v) {
                if (!all.empty()) {
                    EXPECT_LT(EngKeyCompare(all.back().key.data(), e.key.data()), 0) << "keys out of order";
                }
                all.push_back(e);
            }
        }
        return all;
    }

    // The items of one level in chain order (blocks for level 0, pages above).
    static std::vector<BYTE*> Items(UINT n)
    {
        std::vector<BYTE*> v;
        for (BYTE* p = g_eng.keyIndex.apHead[n]; p != nullptr && v.size() < 100000; p = KeyBlockNext(p))
            v.push_back(p);
        return v;
    }
    static size_t PageCount()
    {
        size_t c = 0;
        for (UINT n = 1; n < kKeyLevels; ++n)
            c += Items(n).size();
        return c;
    }
    // Every piece the index holds on the engine heap: its blocks and its pages.
    static size_t IndexPieces() { return Items(0).size() + PageCount(); }
    // The number of page levels, from the heads.
    static UINT Levels()
    {
        UINT c = 0;
        while (c + 1 < kKeyLevels && g_eng.keyIndex.apHead[c + 1] != nullptr)
            ++c;
        return c;
    }
    static KEY ItemFirstKey(const BYTE* pItem)
    {
        KEY k{};
        for (UINT i = 0; i < kKeyWords; ++i)
            k[i] = KeyItemLevel(pItem) == 0 ? KeyEntryWord(pItem + kKeyBlockHeader, i) : KeyPageOf(pItem)->aEntries[0].awKey[i];
        return k;
    }
    // The entries of a page as (key, item).
    static std::vector<std::pair<KEY, BYTE*>> PageEntries(const BYTE* pPage)
    {
        std::vector<std::pair<KEY, BYTE*>> v;
        const KEYPAGE* p = KeyPageOf(pPage);
        for (UINT i = 0; i < KeyPageCount(pPage) && i < kKeyPageEntries; ++i)
            v.emplace_back(KEY{p->aEntries[i].awKey[0], p->aEntries[i].awKey[1], p->aEntries[i].awKey[2], p->aEntries[i].awKey[3]},
                           p->aEntries[i].pItem);
        return v;
    }

    // The invariants of the levels: every level is a chain doubly linked from its head, its items
    // carrying the level's number; a page holds 1 to 169 entries in ascending key order; each
    // level holds, over its pages in order, one entry per item of the level below under that
    // item's first key; no level exists above a missing one; the highest has a single page;
    // more than one block means level 1 exists; no page is held in reserve.
    static ::testing::AssertionResult LevelsHold()
    {
        if (g_eng.keyIndex.pSpare != nullptr || g_eng.keyIndex.fReserveHeld != 0)
            return ::testing::AssertionFailure() << "pages left in reserve, or the reserve still held";
        const UINT cLevels = Levels();
        for (UINT n = cLevels + 1; n < kKeyLevels; ++n) {
            if (g_eng.keyIndex.apHead[n] != nullptr)
                return ::testing::AssertionFailure() << "level " << n << " exists above a missing level";
        }
        for (UINT n = 0; n <= cLevels; ++n) {
            const std::vector<BYTE*> items = Items(n);
            for (size_t i = 0; i < items.size(); ++i) {
                if (KeyItemLevel(items[i]) != n)
                    return ::testing::AssertionFailure() << "item " << i << " of level " << n << " says level " << KeyItemLevel(items[i]);
                if (KeyBlockPrev(items[i]) != (i == 0 ? nullptr : items[i - 1]))
                    return ::testing::AssertionFailure() << "item " << i << " of level " << n << " has a wrong previous link";
            }
            if (n == 0)
                continue;
            std::vector<std::pair<KEY, BYTE*>> got;
            for (BYTE* pPage : items) {
                const UINT c = KeyPageCount(pPage);
                if (c == 0 || c > kKeyPageEntries)
                    return ::testing::AssertionFailure() << "a page of level " << n << " holds " << c << " entries";
                for (const auto& e : PageEntries(pPage))
                    got.push_back(e);
            }
            std::vector<std::pair<KEY, BYTE*>> want;
            for (BYTE* pItem : Items(n - 1))
                want.emplace_back(ItemFirstKey(pItem), pItem);
            if (got != want)
                return ::testing::AssertionFailure() << "level " << n << " holds " << got.size() << " entries for "
                                                     << want.size() << " items below, or keys that are not their first keys";
        }
        if (cLevels > 0 && Items(cLevels).size() != 1)
            return ::testing::AssertionFailure() << "the highest level, " << cLevels << ", has " << Items(cLevels).size() << " pages";
        if (cLevels == 0 && Items(0).size() > 1)
            return ::testing::AssertionFailure() << Items(0).size() << " blocks without level 1";
        return ::testing::AssertionSuccess();
    }

    // The last k3 of every entry, block by block.
    static std::vector<std::vector<WORD>> K3ByBlock()
    {
        std::vector<std::vector<WORD>> v;
        for (BYTE* p : Blocks()) {
            v.emplace_back();
            for (const TESTENTRY& e : BlockEntries(p))
                v.back().push_back(e.key[3]);
        }
        return v;
    }
};
