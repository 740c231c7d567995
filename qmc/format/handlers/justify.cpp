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

// The code's value byte and the byte that keeps the value it replaced. A code written with two
// data bytes keeps it in the second; the editing commands write the value alone, and then the
// code's saved area keeps it, made one byte long the first time the code is formatted forward
// (fMakeRoom). *ppOld is null while there is no such byte yet.
bool ValueAndOld(FMTHCODE* pCode, bool fMakeRoom, BYTE** ppValue, BYTE** ppOld)
{
    *ppValue = *ppOld = nullptr;
    if (!FmtHandlerCode(pCode) || pCode->cbData < 1)
        return false;
    if (pCode->cbData < 2 && pCode->cbSaved < 1 && fMakeRoom && !FmtHandlerSizeSaved(pCode, 1))
        return false;
    *ppValue = pCode->pData;
    if (pCode->cbData >= 2)
        *ppOld = pCode->pData + 1;
    else if (pCode->cbSaved >= 1)
        *ppOld = pCode->pSaved;
    return true;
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
    BYTE* pValue = nullptr;
    BYTE* pOld = nullptr;
    const bool fBack = FmtSteppingBack();
    if (!ValueAndOld(&c, !fBack && replay == 0, &pValue, &pOld))
        return ActMove;
    if (fBack) {
        if (pOld == nullptr)
            return ActMove;   // never formatted forward: no kind to go back to
        if (f.fJustifyCounting != 0 && f.justifyKind < f.justifyCounts.size())
            --f.justifyCounts[f.justifyKind];
        f.justifyKind = *pOld;
    } else {
        if (replay == 0) {
            if ((g_eng.doc.bProtectMode & kProtectRefuseJustify) != 0)
                return ActDelete;
            if (*pValue == kFmtJustDecAlign)
                *pValue = f.justifyKind;
            if (FmtBreakBeforeSetting() != 0)
                return ActInterpretNext;
        }
        if (*pValue == f.justifyKind && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        if (replay == 0 && pOld != nullptr)
            *pOld = f.justifyKind;
        FmtSetJustificationKind(*pValue);
        return ActMove;
    }
    f.alignState = FmtAlignStateOf(f.justifyKind);
    FmtUpdateLineLimits();
    return ActMove;
}

void FmtSetJustificationKind(BYTE bKind)
{
    FMTSTATE& f = g_fmt;
    if ((f.bViewFlags & kJustifyWebView) != 0 && (bKind == kFmtJustFull || bKind == kFmtJustFullAll))
        bKind = kFmtJustLeft;
    f.justifyKind = bKind;
    if (f.fJustifyCounting != 0 && bKind < f.justifyCounts.size())
        ++f.justifyCounts[bKind];
    f.alignState = FmtAlignStateOf(f.justifyKind);
    FmtUpdateLineLimits();
}

int FmtHyphenationCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    if ((f.bLanguageFlags & kLanguageNoHyphenation) != 0)
        return ActIgnore;
    FMTHCODE c{};
    BYTE* pValue = nullptr;
    BYTE* pOld = nullptr;
    const bool fBack = FmtSteppingBack();
    if (!ValueAndOld(&c, !fBack, &pValue, &pOld))
        return ActMove;
    if (fBack) {
        if (pOld != nullptr)
            f.hyphenation = *pOld;
        return ActMove;
    }
    if (*pValue == f.hyphenation && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    if (pOld != nullptr)
        *pOld = f.hyphenation;
    FmtSetHyphenation(*pValue);
    return ActMove;
}

void FmtSetHyphenation(BYTE bValue)
{
    FMTSTATE& f = g_fmt;
    if ((f.bLanguageFlags & kLanguageNoHyphenation) == 0)
        f.hyphenation = bValue;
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
