// justify.cpp: justification and hyphenation codes, and the open-style stack's pop.
#include "format/handlers/justify.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/state/cursor.h"

#include <algorithm>

namespace {

constexpr BYTE kProtectRefuseJustify = 0x03;   // protection modes that take no justification
constexpr BYTE kLanguageNoHyphenation = 0x02;
constexpr BYTE kJustifyWebView = 0x01;

// The code's two bytes: the new value and the one it replaced.
bool TwoBytes(FMTHCODE* pCode)
{
    return FmtHandlerCode(pCode) && pCode->cbData >= 2;
}

} // namespace

BYTE FmtAlignStateOf(BYTE bKind)
{
    switch (bKind) {
    case kFmtJustCenter: return 0x40;
    case kFmtJustRight: return 0x80;
    case kFmtJustDecAlign: return 0xC0;
    default: return 0;
    }
}

int FmtJustificationCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!TwoBytes(&c))
        return ActMove;
    BYTE* pb = c.pData;
    if (FmtSteppingBack()) {
        if (f.fJustifyCounting != 0 && f.justifyKind < f.justifyCounts.size())
            --f.justifyCounts[f.justifyKind];
        f.justifyKind = pb[1];
    } else {
        if (replay == 0) {
            if ((g_eng.doc.bProtectMode & kProtectRefuseJustify) != 0)
                return ActDelete;
            if (pb[0] == kFmtJustDecAlign)
                pb[0] = f.justifyKind;
            if (FmtBreakBeforeSetting() != 0)
                return ActInterpretNext;
        }
        if (pb[0] == f.justifyKind && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        if (replay == 0)
            pb[1] = f.justifyKind;
        BYTE bKind = pb[0];
        if ((f.bViewFlags & kJustifyWebView) != 0 && (bKind == kFmtJustFull || bKind == kFmtJustFullAll))
            bKind = kFmtJustLeft;
        f.justifyKind = bKind;
        if (f.fJustifyCounting != 0 && bKind < f.justifyCounts.size())
            ++f.justifyCounts[bKind];
    }
    f.alignState = FmtAlignStateOf(f.justifyKind);
    FmtUpdateLineLimits();
    return ActMove;
}

int FmtHyphenationCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    if ((f.bLanguageFlags & kLanguageNoHyphenation) != 0)
        return ActIgnore;
    FMTHCODE c{};
    if (!TwoBytes(&c))
        return ActMove;
    if (FmtSteppingBack()) {
        f.hyphenation = c.pData[1];
        return ActMove;
    }
    if (c.pData[0] == f.hyphenation && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    c.pData[1] = f.hyphenation;
    f.hyphenation = c.pData[0];
    return ActMove;
}

int FmtOutlineDefSame(const BYTE* pIds, UINT cbIds, const BYTE* pData, UINT cbData, const BYTE* pSaved,
                      UINT cbSaved)
{
    constexpr UINT kCompared = 20;
    constexpr UINT kLevels = 9;
    constexpr UINT kLevelsAt = 22;
    constexpr UINT kSavedLevelsAt = 20;
    constexpr UINT kSavedIdsAt = 38;
    if (g_fmt.cOutlineDefs == 0)
        return 0;
    if (cbIds < kCompared || cbData < kLevelsAt + kLevels || cbSaved < kSavedIdsAt + kCompared)
        return 0;
    const auto AllZero = [](const BYTE* p) { return std::all_of(p, p + kLevels, [](BYTE b) { return b == 0; }); };
    if (AllZero(pData + kLevelsAt) && !AllZero(pSaved + kSavedLevelsAt))
        return 0;
    return std::equal(pIds, pIds + kCompared, pSaved + kSavedIdsAt) && std::equal(pData + 2, pData + 2 + kCompared, pSaved)
               ? 1
               : 0;
}

WORD FmtStylePop()
{
    FMTSTATE& f = g_fmt;
    f.bStyleTrack &= BYTE(~kFmtStyleTracking);
    if (f.openStyles.empty())
        return 0;
    f.openStyles.pop_back();
    if (f.openStyles.empty())
        return 0;
    const FMTSTATE::OPENSTYLE& top = f.openStyles.back();
    f.bStyleTrack |= BYTE(top.bFlags & kFmtStyleTracking);
    return top.wStyle;
}
