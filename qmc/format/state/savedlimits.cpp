// savedlimits.cpp: the saved line limits of the limit-changing codes and the step back over them.
#include "format/state/savedlimits.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"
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

void FmtRestoreBaseLimits()
{
    FMTSTATE& f = g_fmt;
    f.wLimitLeft = f.wParaLeft;
    f.wLimitRight = f.wParaRight;
    f.limitLeft2 = f.wColLeft;
    f.limitRight2 = f.wColRight;
    f.indentKind = 0;
}

void FmtRetreatLimitsCode(const BYTE* pCode, BYTE bSubtype, const BYTE* pData)
{
    FMTSTATE& f = g_fmt;
    const BYTE* pDataEnd = pData + WdsGetU16(pData - 2);
    const BYTE* pCodeEnd = pCode + WdsGetU16(pCode + 2);
    const BYTE bFamily = BYTE(bSubtype & kLimitsFamilyMask);
    if (f.indentKind != 0 && (bFamily == kLimitsFamilyLow || bFamily == kLimitsFamilyHigh))
        FmtRestoreBaseLimits();
    const BYTE* pSlot = nullptr;
    if (FmtSavedLimitsSlot(pDataEnd, bSubtype, pCodeEnd, &pSlot) != 0) {
        const WORD wRight = WdsGetU16(pSlot + 2);
        f.wLimitLeft = WdsGetU16(pSlot);
        f.limitLeft2 = WdsGetU16(pSlot + 4);
        if (wRight != f.wParaRight) {
            f.wLimitRight = wRight;
            f.limitRight2 = WdsGetU16(pSlot + 6);
            f.indentKind = 2;
        } else {
            f.indentKind = 1;
        }
    }
    f.alignState = 0;
    FmtUpdateLineLimits();
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    if (f.lineCodeChars != 0)
        --f.lineCodeChars;
}
