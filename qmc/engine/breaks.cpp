// breaks.cpp: the break tables and the break predicates.
#include "engine/breaks.h"

#include <cassert>

namespace {

// Break kinds by index: 0 → 5, 1-3 → 0, 4-19 → 1, 20-22 → 2, 23-28 → 3, 29-31 → 10, 32-34 → 11.
constexpr BYTE kBreakKind[kEngBreakCount] = {
    5,                                              // 0
    0, 0, 0,                                        // 1-3
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 4-19
    2, 2, 2,                                        // 20-22
    3, 3, 3, 3, 3, 3,                               // 23-28
    10, 10, 10,                                     // 29-31
    11, 11, 11,                                     // 32-34
};

// Indexed like kBreakKind, so the two tables must stay in step. The array bound rejects surplus
// entries, but a missing one would silently become 0x00 at the end.
constexpr BYTE kBreakFlags[kEngBreakCount] = {
    0x00, 0x00, 0x01, 0x05, 0x00, 0x01, 0x05, 0x02, 0x06, 0x08,   // 0-9
    0x10, 0x30, 0x31, 0x35, 0x32, 0x36, 0x38, 0x70, 0x71, 0x75,   // 10-19
    0x00, 0x01, 0x05, 0x00, 0x01, 0x05, 0x02, 0x06, 0x08,         // 20-28
    0x00, 0x01, 0x05, 0x00, 0x02, 0x0A,                           // 29-34
};

// The word that ends a cell without being a break code.
constexpr WORD kEngCellEndCode = 0x2AD4;
constexpr BYTE kEngCellBreakByte = 0xB9;

}  // namespace

UINT EngBreakIndex(WORD wCode)
{
    const BYTE bCode = static_cast<BYTE>(wCode & 0xFF);
    // The group form carries its index in the high byte: 0x05D0 gives 5, while 0x23D0 gives 35 and
    // so no break.
    if (bCode == kEngBreakGroup) {
        const UINT uSub = wCode >> 8;
        return uSub < kEngBreakCount ? uSub : kEngNoBreak;
    }
    // As an unsigned byte, 208 - code exceeds 34 for every byte outside 0xAE-0xCF.
    const UINT u = static_cast<BYTE>(kEngBreakGroup - bCode);
    // 0xCF gives 1 and 0xAE gives 34; 0xD4 wraps to 252 and is no break. Index 0 comes only from
    // the group form.
    return u < kEngBreakCount ? u : kEngNoBreak;
}

BYTE EngBreakKind(UINT iBreak)
{
    // With NDEBUG the check is gone, so callers must filter out kEngNoBreak first.
    assert(iBreak < kEngBreakCount && "break index out of range");
    return kBreakKind[iBreak];
}

BYTE EngBreakFlags(UINT iBreak)
{
    assert(iBreak < kEngBreakCount && "break index out of range");
    return kBreakFlags[iBreak];
}

int EngIsNotHardBreak(WORD wCode)
{
    const UINT i = EngBreakIndex(wCode);
    // Must come before the table read, which has no entry for kEngNoBreak.
    if (i == kEngNoBreak)
        return 1;
    return (kBreakKind[i] & kEngBreakKindHard) != 0 ? 0 : 1;
}

int EngIsNotCellBreak(WORD wCode)
{
    if (EngIsNotHardBreak(wCode) == 0)
        return 0;
    // 0x2AD4 needs its own test because its low byte 0xD4 has no break index.
    if ((wCode & 0xFF) == kEngCellBreakByte || wCode == kEngCellEndCode)
        return 0;
    return 1;
}
