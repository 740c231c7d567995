// savedlimits.cpp: the saved line limits of the limit-changing codes and the step back over them.
#include "format/state/savedlimits.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"
#include "format/state/linequeries.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr WORD kLimitsSlotBytes = 8;        // four 16-bit words
constexpr WORD kCodeClosingBytes = 3;       // the total size again and the group byte
constexpr BYTE kLimitsFamilyMask = 0xF8;    // subtypes 0x30 to 0x3F restore the base first
constexpr BYTE kLimitsFamilyLow = 0x30;
constexpr BYTE kLimitsFamilyHigh = 0x38;

}  // namespace

WORD FmtLimitsFixedPart(BYTE bSubtype)
{
    if ((bSubtype & 0x02) != 0)
        return 17;
    if ((bSubtype & 0xC0) != 0)
        return 8;
    return 2;
}

WORD FmtSavedLimitsSlot(const BYTE* pDataEnd, BYTE bSubtype, const BYTE* pCodeEnd, const BYTE** ppSlot)
{
    const BYTE* pSlot = pDataEnd + FmtLimitsFixedPart(bSubtype);
    if (ppSlot != nullptr)
        *ppSlot = pSlot;
    const auto wGap = WORD(pCodeEnd - pSlot - kCodeClosingBytes);
    // The four words must lie before the closing bytes: a gap shorter than the slot is damage.
    if (wGap == 0 || pSlot + kLimitsSlotBytes + kCodeClosingBytes > pCodeEnd)
        return 0;
    return wGap;
}

void FmtRetreatLimitsCode(const BYTE* pCode, BYTE bSubtype, const BYTE* pData)
{
    FMTSTATE& f = g_fmt;
    const BYTE* pDataEnd = pData + WdsGetU16(pData - 2);
    const BYTE* pCodeEnd = pCode + WdsGetU16(pCode + 2);
    const BYTE bFamily = BYTE(bSubtype & kLimitsFamilyMask);
    if (f.marginChangeKind != 0 && (bFamily == kLimitsFamilyLow || bFamily == kLimitsFamilyHigh))
        FmtRestoreBaseLimits();
    // The limit setter takes the left pair always, the right pair with mode 2 only when the right
    // limit differs from the base (the page's right margin), else mode 1.
    const BYTE* pSlot = nullptr;
    if (FmtSavedLimitsSlot(pDataEnd, bSubtype, pCodeEnd, &pSlot) != 0)
        FmtSetLineEdges(WdsGetU16(pSlot), WdsGetU16(pSlot + 2), WdsGetU16(pSlot + 4), WdsGetU16(pSlot + 6));
    f.alignState = 0;
    FmtUpdateLineLimits();
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    if (f.lineCodeChars != 0)
        --f.lineCodeChars;
}
