// keyindextest.h: the fixture of key-index tests: entries built from a key, a length, a flag
// word and a fill byte, the chain read block by block, and the index emptied around each test.
#pragma once

#include "engine/enginetest.h"
#include "engine/keyindex.h"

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
        EngKeyIndexFree();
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
        for (BYTE* p = g_eng.keyIndex.pFirst; p != nullptr && v.size() < 10000; p = KeyBlockNext(p))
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
