// namedtest.h: the fixture of named-entry tests: engine texts from plain strings, and the named
// entries of the index read back block by block, without the routines under test.
#pragma once

#include "keyindextest.h"

#include "engine/namedentries.h"
#include "support/seamcalls.h"
#include "tables/tblnames.h"

#include <string>

// A zero-terminated engine text from an ASCII string.
inline std::vector<WCHAR16> W(const std::string& s)
{
    std::vector<WCHAR16> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

// A named entry as read from the blocks.
struct NAMEDENTRY {
    KEY key;
    std::string name;
    std::vector<BYTE> data;    // the kind byte and every byte after it

    bool operator==(const NAMEDENTRY&) const = default;
};

class NamedEntryTest : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        EngSeamCallsClear();
    }

    // Every named entry of a kind (any owner), in chain order. A name ends at its 0; the data is
    // what follows it up to the entry's length.
    static std::vector<NAMEDENTRY> Named(WORD wKind)
    {
        std::vector<NAMEDENTRY> v;
        for (BYTE* pBlock : Blocks()) {
            const UINT cbUsed = KeyBlockUsedRaw(pBlock);
            for (UINT off = kKeyBlockHeader; off + kKeyEntryMin <= cbUsed;) {
                const BYTE* p = pBlock + off;
                const UINT cb = KeyEntryLength(p);
                if (cb < kKeyEntryMin)
                    break;
                if (KeyEntryWord(p, 0) == WORD(wKind | kEngNamedKeyBit)) {
                    NAMEDENTRY e{};
                    for (UINT i = 0; i < kKeyWords; ++i)
                        e.key[i] = KeyEntryWord(p, i);
                    UINT i = kKeyEntryMin;
                    for (; i + 1 < cb && KeyGetWord(p + i) != 0; i += 2)
                        e.name.push_back(char(KeyGetWord(p + i)));
                    e.data.assign(p + i + 2, p + cb);
                    v.push_back(e);
                }
                off += cb;
            }
        }
        return v;
    }

    // The keys of every entry, in chain order, whatever their data.
    static std::vector<KEY> Keys()
    {
        std::vector<KEY> v;
        for (BYTE* pBlock : Blocks()) {
            const UINT cbUsed = KeyBlockUsedRaw(pBlock);
            for (UINT off = kKeyBlockHeader; off + kKeyEntryMin <= cbUsed;) {
                const UINT cb = KeyEntryLength(pBlock + off);
                if (cb < kKeyEntryMin)
                    break;
                KEY k{};
                for (UINT i = 0; i < kKeyWords; ++i)
                    k[i] = KeyEntryWord(pBlock + off, i);
                v.push_back(k);
                off += cb;
            }
        }
        return v;
    }

    // The names of the entries of a kind and owner, in key order.
    static std::vector<std::string> NamesOf(WORD wKind, WORD wOwner)
    {
        std::vector<std::string> v;
        for (const NAMEDENTRY& e : Named(wKind)) {
            if (e.key[1] == wOwner)
                v.push_back(e.name);
        }
        return v;
    }

    static int Add(WORD wKind, WORD wOwner, const std::string& name, std::vector<BYTE> data, BOOL fAlways = FALSE)
    {
        std::vector<WCHAR16> w = W(name);
        return EngNamedEntryAdd(wKind, wOwner, w.data(), data.data(), fAlways);
    }

};
