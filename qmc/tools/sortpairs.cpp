// sortpairs.cpp: the pair lookup over the generated tables (sortpairs_table.cpp).
#include "tools/sortpairs.h"

namespace {

constexpr BYTE kSrtNoPair = 0xFF;

} // namespace

int SrtCharPairLookup(WCHAR16 ch, WCHAR16* pFirst, WCHAR16* pSecond)
{
    const UINT s = ch >> 8;
    const UINT i = ch & 0xFF;
    if (s >= kSrtPairSets)
        return 0;
    const SRTPAIRSET& set = g_srtPairSets[s];
    // wLast is an offset from wFirst, not a character: wFirst 0x10 with wLast 0x05 covers 0x10 to
    // 0x15.
    if (set.pPairs == nullptr || i < set.wFirst || i > UINT(set.wFirst) + set.wLast)
        return 0;
    const BYTE* p = set.pPairs + 2 * (i - set.wFirst);
    if (p[0] == kSrtNoPair && p[1] == kSrtNoPair)
        return 0;
    *pSecond = WCHAR16((s << 8) | p[1]);
    // The bits count from index 0, not from wFirst: index 0x41 tests bit 0x40 of byte 8.
    const bool bOwnBase = set.pBases != nullptr && (set.pBases[i >> 3] & (0x80 >> (i & 7))) != 0;
    *pFirst = bOwnBase ? WCHAR16((s << 8) | p[0]) : WCHAR16(p[0]);
    return 1;
}
