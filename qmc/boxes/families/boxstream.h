// boxstream.h: the byte streams of a box's stored attributes: a writer that appends bytes and
// child ids, and a bounded reader that takes bytes and child ids in the order they were written
// and throws CQuillmarkException 3 for any read past its limit.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// The code of damaged packet or code data.
inline constexpr int kBoxErrDamaged = 3;

// Appends bytes (little-endian) and child ids. Ids never stand among the bytes.
struct BOXWRITER {
    std::vector<BYTE> bytes;
    std::vector<WORD> ids;

    void Byte(BYTE b) { bytes.push_back(b); }
    void Word(WORD w)
    {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    void Long(DWORD dw)
    {
        Word(WORD(dw));
        Word(WORD(dw >> 16));
    }
    void Raw(const std::vector<BYTE>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
    void Id(WORD w) { ids.push_back(w); }
    // Reserves a size word and answers its place for PatchSize.
    size_t SizeSlot()
    {
        Word(0);
        return bytes.size() - 2;
    }
    // Stores the number of bytes written after the size word at iSlot.
    void PatchSize(size_t iSlot)
    {
        const size_t cb = bytes.size() - iSlot - 2;
        bytes[iSlot] = BYTE(cb);
        bytes[iSlot + 1] = BYTE(cb >> 8);
    }
};

// The child-id list a reader takes from: ids in order; cLimit of them may be taken (the ids a
// code announces for its override block), after which the list is exhausted.
struct BOXIDLIST {
    const WORD* pIds;
    size_t cIds;
    size_t iNext;

    [[nodiscard]] bool Exhausted() const { return iNext >= cIds; }
    // The next id, or false when the list is exhausted.
    bool Take(WORD* pw)
    {
        if (Exhausted())
            return false;
        *pw = pIds[iNext++];
        return true;
    }
};

// Reads within [p, pEnd). Every read checks that its bytes are inside.
struct BOXREADER {
    const BYTE* p;
    const BYTE* pEnd;

    [[nodiscard]] size_t Left() const { return size_t(pEnd - p); }
    void Need(size_t cb) const;           // throws kBoxErrDamaged when fewer than cb bytes are left
    BYTE Byte();
    WORD Word();
    DWORD Long();
    void Skip(size_t cb);
    std::vector<BYTE> Raw(size_t cb);
    // A reader over the next cb bytes; this one moves past them.
    BOXREADER Sub(size_t cb);
};
