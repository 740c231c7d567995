// numberdisplay.cpp: number display pairs, display text and numbering formats.
#include "engine/numberdisplay.h"

#include "core/charmap.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/textstore.h"
#include "format/counterref.h"

namespace {

constexpr BYTE kStoredSpace = 0x80;
constexpr BYTE kExtendedChar = 0xF0;
constexpr UINT kMaxLevel = 9;

bool IsAsciiLetter(WCHAR16 ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

std::vector<BYTE> DisplayCode(BYTE bSubgroup, const BYTE* pData, UINT cbData)
{
    VARCODEDEF def{kEngNumDisplayGroup, bSubgroup, kEngNumDisplayFlags};
    def.pData = pData;
    def.cbData = cbData;
    return EngVarCodeMake(def);
}

void InsertText(WCHAR16 wChar)
{
    const WCHAR16 awz[2] = {wChar, 0};
    std::vector<BYTE> bytes;
    EngWriteDisplayText(awz, &bytes);
    EngInsertBytes(bytes.data(), DWORD(bytes.size()), 0);
}

}  // namespace

void EngWriteDisplayText(LPCWSTR16 pwzText, std::vector<BYTE>* pOut)
{
    for (LPCWSTR16 p = pwzText; p != nullptr && *p != 0; ++p) {
        if (*p == u' ') {
            pOut->push_back(kStoredSpace);
            continue;
        }
        // Without a map every byte is its own character.
        const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
        const WORD wCode = pMap != nullptr ? SysCharMapFromChar(pMap, *p) : WORD(*p);
        if (wCode >= 1 && wCode <= 0x7F) {
            pOut->push_back(BYTE(wCode));
            continue;
        }
        pOut->insert(pOut->end(), {kExtendedChar, BYTE(*p), BYTE(*p >> 8), kExtendedChar});
    }
}

void EngInsertNumberDisplay(BYTE bLevel)
{
    std::vector<BYTE> pair = DisplayCode(kEngNumDisplayBegin, &bLevel, 1);
    const std::vector<BYTE> end = DisplayCode(kEngNumDisplayEnd, nullptr, 0);
    pair.insert(pair.end(), end.begin(), end.end());
    EngInsertBytes(pair.data(), DWORD(pair.size()), 0);
}

int EngIsNumberPicture(LPCWSTR16 pPos, LPCWSTR16 pStart, UINT* puMethod, WCHAR16* pwChar)
{
    const WCHAR16 ch = *pPos;
    for (const CHARPICTURE& pic : g_engCharPictures) {
        if (pic.wChar != ch)
            continue;
        if (ch != u'1') {
            const WCHAR16 before = pPos > pStart ? pPos[-1] : 0;
            const WCHAR16 after = pPos[1];
            if (IsAsciiLetter(before) || IsAsciiLetter(after))
                return 1;
        }
        *puMethod = pic.bMethod;
        *pwChar = ch;
        return 0;
    }
    return 1;
}

void EngInsertNumberFormat(LPCWSTR16 pwzFormat, UINT uInnermost)
{
    if (pwzFormat == nullptr)
        return;
    LPCWSTR16 pEnd = pwzFormat;
    while (*pEnd != 0)
        ++pEnd;
    UINT uLevel = uInnermost > kMaxLevel ? kMaxLevel : uInnermost;
    for (LPCWSTR16 p = pEnd; p != pwzFormat;) {
        --p;
        UINT uMethod = 0;
        WCHAR16 wChar = 0;
        if (uLevel == 0 || EngIsNumberPicture(p, pwzFormat, &uMethod, &wChar) != 0) {
            InsertText(*p);
            continue;
        }
        // Inserted back to front: the method code after the pair first, the one before it last.
        const UINT uCurrent = g_eng.abLevelMethods[uLevel - 1];
        if (uCurrent != uMethod)
            FmtSetLevelMethod(uLevel, uCurrent);
        EngInsertNumberDisplay(BYTE(uLevel));
        if (uCurrent != uMethod)
            FmtSetLevelMethod(uLevel, uMethod);
        --uLevel;
    }
}
