// builtincodes.cpp: the built-in codes of the system styles (see builtincodes.h).
#include "codes/builtincodes.h"

#include "codes/outline.h"
#include "engine/codes.h"

#include <cstring>
#include <vector>

namespace {

// The first style of each outline kind's eight levels, and the ninth-level styles.
constexpr BYTE kLevelBases[] = {52, 60, 68, 82, 90, 118};
constexpr BYTE kNinthLevels[] = {111, 112, 113, 114, 115, 126};
constexpr int kLevelsFromBase = 8;
constexpr int kNinthLevel = 8;

std::vector<BYTE> Code(WORD wCode, BYTE bFlags, const BYTE* pData, UINT cbData)
{
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), bFlags};
    def.pData = pData;
    def.cbData = cbData;
    return EngVarCodeMake(def);
}

// A level style's codes: the paragraph number pair at the level, then the plain tab the Tab key
// types, which sets the paragraph's text off from its number at the next tab stop. The number
// keeps the style's level (not the indent's) and starts it, so that each styled paragraph counts
// once.
std::vector<BYTE> LevelCodes(int iLevel)
{
    const BYTE abNumber[kStyParaNumberData] = {0, 0, BYTE(iLevel), kStyParaNumberFixed};
    std::vector<BYTE> codes = Code(kStyParaNumberBegin, kVarKindPairOpen, abNumber, sizeof abNumber);
    for (const std::vector<BYTE>& c :
         {Code(kStyParaNumberEnd, kVarKindPairClose, nullptr, 0), Code(kStyLevelTabCode, 0, nullptr, 0)})
        codes.insert(codes.end(), c.begin(), c.end());
    return codes;
}

}  // namespace

int StyBuiltinLevelOfStyle(BYTE bNumber)
{
    for (const BYTE bBase : kLevelBases) {
        if (bNumber >= bBase && bNumber < bBase + kLevelsFromBase)
            return bNumber - bBase;
    }
    for (const BYTE bNinth : kNinthLevels) {
        if (bNumber == bNinth)
            return kNinthLevel;
    }
    return -1;
}

UINT StyBuiltinCodes(DWORD dwCodes, BYTE* pDst, size_t cbAvail, DWORD* pcbFirst, DWORD* pcbSecond)
{
    *pcbFirst = *pcbSecond = 0;
    // The alternative definitions of the level styles bring the same codes.
    const DWORD dwNumber = dwCodes & 0xFFFF;
    if (dwNumber > 0xFF)
        return 0;
    const int iLevel = StyBuiltinLevelOfStyle(BYTE(dwNumber));
    if (iLevel < 0)
        return 0;
    const std::vector<BYTE> codes = LevelCodes(iLevel);
    if (codes.empty() || codes.size() > cbAvail)
        return 0;
    std::memcpy(pDst, codes.data(), codes.size());
    *pcbFirst = DWORD(codes.size());
    return UINT(codes.size());
}
