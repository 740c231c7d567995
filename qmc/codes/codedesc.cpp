// codedesc.cpp: the code-description table, sorted on first use, and its lookups.
#include "codes/codedesc.h"

#include "codes/codewords.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>

// Finds the description row of a code by key and reads the fields of that row. RvcFindCodeDesc
// puts the rows in key order on its first call and answers an index, which the other functions
// take. That sort moves rows, so an index chosen before it can name another row afterwards; take
// indexes from a lookup. The readers accept -1, so a failed lookup can be passed straight on.
RVCDESC RvcCodeDescTable[kRvcCodeDescRows] = {
#include "codes/codedesc.tbl"
};

namespace {

bool g_fRvcSortPending = true;   // the rows are stored out of key order until the first lookup

constexpr BYTE kGroupMerge = 0xDE;
constexpr int kWordMergePrefix = 23;

} // namespace

int RvcFindCodeDesc(WORD wKey)
{
    RVCDESC* const pBegin = RvcCodeDescTable;
    RVCDESC* const pEnd = RvcCodeDescTable + kRvcCodeDescRows;
    if (g_fRvcSortPending) {
        // Keys are unique, so an unstable sort gives the one order.
        std::sort(pBegin, pEnd, [](const RVCDESC& a, const RVCDESC& b) { return a.wKey < b.wKey; });
        g_fRvcSortPending = false;
    }
    const RVCDESC* p = std::lower_bound(pBegin, pEnd, wKey,
                                        [](const RVCDESC& row, WORD w) { return row.wKey < w; });
    if (p == pEnd || p->wKey != wKey)
        return -1;
    return int(p - pBegin);
}

WORD RvcCodeDescDisplay(int iRow)
{
    if (iRow < 0 || iRow >= kRvcCodeDescRows)
        return 0;
    // A flag word of 0x04000012 gives 0x0400 here, while RvcCodeDescFlags gives 0x0012 for the
    // same row.
    return WORD(RvcCodeDescTable[iRow].dwFlags >> 16);
}

DWORD RvcCodeDescFlags(int iRow)
{
    if (iRow < 0 || iRow >= kRvcCodeDescRows)
        return 0xFFFF;
    return RvcCodeDescTable[iRow].dwFlags & 0xFFFF;
}

int RvcCodeDescEditsByKey(int iRow)
{
    return (RvcCodeDescDisplay(iRow) & kRvcShowEditByKey) != 0 ? 1 : 0;
}

RVCFMT RvcCodeDescFormatter(int iRow)
{
    if (iRow < 0 || iRow >= kRvcCodeDescRows)
        return kRvcFmtNone;
    return RvcCodeDescTable[iRow].bFormatter;
}

void RvcLoadCodeName(BYTE bCode, int iRow, char* pszBuffer)
{
    pszBuffer[0] = '\0';
    size_t cb = 0;
    if (bCode == kGroupMerge) {
        (void)RvcLoadCodeWords();
        const char* pszWord = RvcCodeWord(kWordMergePrefix);
        cb = std::min(std::strlen(pszWord), size_t(kRvcNameBufferSize - 1));
        std::memcpy(pszBuffer, pszWord, cb);
    }
    const WORD wName = (iRow >= 0 && iRow < kRvcCodeDescRows) ? RvcCodeDescTable[iRow].wName : 0;
    std::string strName = wName != 0 ? WresLoadText(kWresModuleLanguage, wName) : std::string();
    if (strName.empty())
        strName = WresLoadText(kWresModuleLanguage, kStrRvcUnknownCode);
    // The prefix word and the name share 255 bytes, the last byte being kept for the terminator:
    // after a 10-byte word at most 245 bytes of the name are copied.
    const size_t cbName = std::min(strName.size(), size_t(kRvcNameBufferSize - 1) - cb);
    std::memcpy(pszBuffer + cb, strName.data(), cbName);
    pszBuffer[cb + cbName] = '\0';
}
