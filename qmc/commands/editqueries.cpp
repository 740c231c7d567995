// editqueries.cpp: the character queries, the external function code, the numbering value of a
// text and the first cased letter.
#include "commands/editqueries.h"

#include "core/charmap.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/numbering.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "platform/maker/qstr/wstr.h"

#include <vector>

namespace {

constexpr WCHAR16 kSpace = 0x0020;
constexpr BYTE kGroupExternal = 0xE1;
constexpr BYTE kSubExternal = 0x0B;
constexpr UINT kExternalFrame = 10;          // flags byte, the id and the code's framing
constexpr UINT kCodeSizeMax = 0xFFFF;
constexpr size_t kBlockDataAt = 4;           // a counted block's bytes start here
constexpr UINT kLetters = 26;
constexpr WORD kNoNumber = 0xFFFF;
constexpr BYTE kNoResult = 0xFF;
constexpr BYTE kRepeatFlag = 0x80;

// The character the code after the cursor stands for, as the character queries answer it.
WCHAR16 CharOfCodeAfter()
{
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0)
        return 0;
    if (bCode == kCodeSoftSpace)
        return kSpace;
    if (bCode == kCodeExtChar && cb >= 3 && pData != nullptr)
        return WCHAR16(pData[0] | (pData[1] << 8));
    if (bCode == kCodeEmpty || bCode > kCodeCharLast)
        return 0;
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    return pMap != nullptr ? SysCharMapToChar(pMap, bCode) : WCHAR16(bCode);
}

// Whether every character of the text is ch's case partner or ch itself; the length in *pcch.
bool OneCharRepeated(LPCWSTR16 pwz, bool bIgnoreCase, UINT* pcch)
{
    UINT n = 0;
    for (; pwz[n] != 0; ++n) {
        const bool bSame = bIgnoreCase ? wtolower(pwz[n]) == wtolower(pwz[0]) : pwz[n] == pwz[0];
        if (!bSame)
            return false;
    }
    *pcch = n;
    return n > 0;
}

WORD Unusable(BYTE* pbResult)
{
    *pbResult = kNoResult;
    return kNoNumber;
}

}  // namespace

TOKENPARAM* EdtCharQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    FmtGotoSavedMark();
    const BYTE hHere = EngMarkSave();
    WCHAR16 ch = 0;
    if (wNumber == kEnvLeftChar) {
        // Past the skip codes, then onto the code before: the cursor stands before it.
        (void)EngSkipBackWhile();
        if (!(EngCodePeekBack() == 0 && g_eng.bAtEnd != 0) && FmtCodeRetreat() != 0)
            ch = CharOfCodeAfter();
    } else {
        (void)EngSkipForwardWhile();
        if (!EngTextCursorAtEnd())
            ch = CharOfCodeAfter();
    }
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    const WCHAR16 awz[2] = {ch, 0};
    return EngParamCellString(awz, pnCount);
}

int ThirdPartyCreate(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD wId = WORD(tok.HasParam(0) ? tok.ParamValue(0) : 0);
    const auto* pBlock = tok.HasParam(1) ? static_cast<const BYTE*>(tok.ParamPointer(1)) : nullptr;
    const UINT cbBytes = pBlock != nullptr ? UINT(pBlock[0] | (pBlock[1] << 8)) : 0;
    if (cbBytes + kExternalFrame > kCodeSizeMax)
        return 0;
    std::vector<BYTE> data{0, BYTE(wId), BYTE(wId >> 8)};
    if (cbBytes != 0)
        data.insert(data.end(), pBlock + kBlockDataAt, pBlock + kBlockDataAt + cbBytes);
    (void)EngInsertCode(kGroupExternal, kSubExternal, cbBytes + kExternalFrame, data.data(), nullptr, nullptr);
    return 0;
}

WORD EdtParseNumberingValue(LPCWSTR16 pwzText, UINT uType, LPCWSTR16 pwzCustom, BYTE* pbResult)
{
    *pbResult = 0;
    if (pwzText == nullptr || pwzText[0] == 0)
        return Unusable(pbResult);
    UINT cch = 0;
    switch (uType) {
    case kEngNumDigits:
    case kEngNumRomanLower:
    case kEngNumRomanUpper: {
        WORD nValue = 0;
        LPCWSTR16 p = pwzText;
        if (EngTextToNumber(uType, &nValue, &p) != 0 || nValue == 0)
            return Unusable(pbResult);
        return nValue;
    }
    case kEngNumLower:
    case kEngNumUpper: {
        const WCHAR16 ch = wtolower(pwzText[0]);
        if (!OneCharRepeated(pwzText, true, &cch) || ch < u'a' || ch > u'z')
            return Unusable(pbResult);
        const DWORD dw = DWORD(cch - 1) * kLetters + DWORD(ch - u'a' + 1);
        return dw < kNoNumber ? WORD(dw) : Unusable(pbResult);
    }
    case kEngNumCustomSet: {
        if (pwzCustom == nullptr || !OneCharRepeated(pwzText, false, &cch) || cch > 0x7F)
            return Unusable(pbResult);
        const UINT cList = wwstrlen(pwzCustom) / sizeof(WCHAR16);
        UINT i = 0;
        while (i < cList && pwzCustom[i] != pwzText[0])
            ++i;
        if (i == cList)
            return Unusable(pbResult);
        const DWORD dw = i + DWORD(cch - 1) * cList + 1;
        if (dw >= kNoNumber)
            return Unusable(pbResult);
        *pbResult = BYTE(kRepeatFlag | cch);
        return WORD(dw);
    }
    default:
        return Unusable(pbResult);
    }
}

int EdtFirstCasedLetterIsUpper(LPCWSTR16 pwz, int cch, int iFrom, int* piPos)
{
    *piPos = -1;
    if (pwz == nullptr)
        return 0;
    for (int i = iFrom < 0 ? 0 : iFrom; i < cch && pwz[i] != 0; ++i) {
        const WCHAR16 ch = pwz[i];
        if (wtoupper(ch) == wtolower(ch))
            continue;
        *piPos = i;
        return wtoupper(ch) == ch ? 1 : 0;
    }
    return 0;
}
