// breakcodes.cpp: the reverse break lookup, the sub-code sizes and the stored break group.
#include "format/breaks/breakcodes.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "format/fmtstate.h"
#include "platform/maker/qstr/bytetable.h"

int FmtBreakIndexOf(BYTE bKind, BYTE bFlags, UINT* pIndex, BYTE* pCode)
{
    // Bit 0x01 (the line ends a column) means nothing without newspaper columns, so it is masked
    // off the table's flags; with them, a page break also breaks the column, and its entry is
    // found without that bit.
    BYTE bMask = 0xFF;
    if (g_fmt.iColumn == 0 || (g_fmt.bColumnMode & 0x02) != 0)
        bMask = 0xFE;
    else if ((bFlags & kEngBreakHardPage) != 0)
        bFlags &= BYTE(~0x02);
    for (UINT k = 0; k < kEngBreakCount; ++k) {
        if (EngBreakKind(k) == bKind && (EngBreakFlags(k) & bMask) == bFlags) {
            *pIndex = k;
            *pCode = FmtBreakSingleByte(k);
            return 0;
        }
    }
    return 3;
}

UINT FmtSubcodeSize(BYTE bType)
{
    return b_b_table(kSubcodeSizes, bType);
}

std::vector<BYTE> FmtBreakGroupMake(UINT k, const BYTE* pBreak, UINT n, const BYTE* pTail, UINT cbTail,
                                    bool fIds, const WORD* pIds, UINT nIds)
{
    const size_t cbData = size_t{2} + n + cbTail;
    if (k >= kEngBreakCount || n > 0xFFFF || cbData > kVarCodeMaxSize)
        return {};
    std::vector<BYTE> data(cbData);
    data[0] = BYTE(n);
    data[1] = BYTE(n >> 8);
    if (n != 0)
        std::copy(pBreak, pBreak + n, data.begin() + 2);
    if (cbTail != 0)
        std::copy(pTail, pTail + cbTail, data.begin() + 2 + n);
    VARCODEDEF def{kEngBreakGroup, BYTE(k), BYTE(fIds ? kVarFlagHasIds : 0)};
    def.pIds = pIds;
    def.nIds = nIds;
    def.pData = data.data();
    def.cbData = UINT(cbData);
    return EngVarCodeMake(def);
}
