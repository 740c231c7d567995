// papercode.cpp: the paper descriptor's checksum and the table of the checksums resolved so far
// (the resolution itself, which asks the printer, is the paper row's: groupd1.cpp).
#include "format/interp/papercode.h"

#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

FMTPAPERTABLE g_fmtPaperTable{};

namespace {

constexpr UINT kPaperSumBytes = 6;   // result, flags, length and width

} // namespace

WORD FmtPaperChecksum(const BYTE* pb)
{
    WORD s = 0;
    for (UINT i = 0; i < kPaperSumBytes; ++i) {
        const WORD t = WORD(s + pb[i]);
        s = WORD((t >> 1) | ((t & 1) << 15));
    }
    return s;
}

int FmtPaperCodeCurrent(const BYTE* pData)
{
    const FMTPAPERTABLE& tab = g_fmtPaperTable;
    const BYTE i = pData[kFmtPaperIndex];
    return i < tab.cEntries && tab.awSum[i] == WdsGetU16(pData + kFmtPaperChecksum) ? 1 : 0;
}

BYTE FmtPaperTableEnter(WORD wSum)
{
    FMTPAPERTABLE& tab = g_fmtPaperTable;
    WORD* pEnd = tab.awSum + tab.cEntries;
    WORD* pFound = std::find(tab.awSum, pEnd, wSum);
    if (pFound != pEnd)
        return BYTE(pFound - tab.awSum);
    // A full table takes nothing more: such a code is resolved again each time it is met.
    if (tab.cEntries == kFmtPaperTableEntries)
        return 0;
    tab.awSum[tab.cEntries] = wSum;
    return tab.cEntries++;
}
