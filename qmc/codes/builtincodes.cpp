// builtincodes.cpp: the built-in codes of the system styles (see builtincodes.h).
#include "codes/builtincodes.h"

#include "codes/outline.h"
#include "engine/codes.h"
#include "engine/numberdisplay.h"

#include <algorithm>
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

// The heading styles (the level styles of the headings outline kind): the first of its eight
// levels and its ninth-level style.
constexpr BYTE kHeadingBase = 68;
constexpr BYTE kHeadingNinth = 113;
constexpr BYTE kAttrBold = 12;
constexpr BYTE kAttrVeryLarge = 1;   // 150 per cent of the size in force
constexpr BYTE kAttrLarge = 2;       // 120 per cent
constexpr BYTE kAttrNone = 0xFF;

// The size attribute of a heading at iLevel: very large for the first level, large for the
// second, none below (bold alone sets them off).
BYTE HeadingSizeAttr(int iLevel)
{
    return iLevel == 0 ? kAttrVeryLarge : iLevel == 1 ? kAttrLarge : kAttrNone;
}

// A heading's codes: bold and its size attribute on (*pOn), the same attributes off (*pOff). No
// number: a heading is numbered only while an outline definition is in effect, which puts the
// number in (StyOutlineApplyStyle).
void HeadingCodes(int iLevel, std::vector<BYTE>* pOn, std::vector<BYTE>* pOff)
{
    *pOn = {kCodeAttrOn, kAttrBold, kCodeAttrOn};
    *pOff = {kCodeAttrOff, kAttrBold, kCodeAttrOff};
    if (const BYTE bSize = HeadingSizeAttr(iLevel); bSize != kAttrNone) {
        pOn->insert(pOn->end(), {kCodeAttrOn, bSize, kCodeAttrOn});
        pOff->insert(pOff->end(), {kCodeAttrOff, bSize, kCodeAttrOff});
    }
}

bool IsHeadingStyle(BYTE bNumber)
{
    return (bNumber >= kHeadingBase && bNumber < kHeadingBase + kLevelsFromBase) || bNumber == kHeadingNinth;
}

// The note-number styles: 16 and 17 number a footnote's and an endnote's reference in the text,
// 36 and 37 the note in its own text. Each sets the number of its note kind (the display pair of
// the footnote or endnote counter) raised above the line; the number in the note is set off from
// the note's text by a space.
constexpr BYTE kNoteNumberStyles[] = {16, 17, 36, 37};
constexpr BYTE kEndnoteNumberStyles[] = {17, 37};
constexpr BYTE kNoteNumberInNoteFirst = 36;
constexpr BYTE kFootnoteDisplay = 14;   // the display kinds of the footnote and endnote counters
constexpr BYTE kEndnoteDisplay = 16;
constexpr BYTE kAttrSuperscript = 5;

bool IsNoteNumberStyle(BYTE bNumber)
{
    return std::find(std::begin(kNoteNumberStyles), std::end(kNoteNumberStyles), bNumber) != std::end(kNoteNumberStyles);
}

// The first section (superscript on and the number's display pair) in *pOn, the second (superscript
// off, and for the number in the note the space after it) in *pOff.
void NoteNumberCodes(BYTE bNumber, std::vector<BYTE>* pOn, std::vector<BYTE>* pOff)
{
    const bool fEndnote =
        std::find(std::begin(kEndnoteNumberStyles), std::end(kEndnoteNumberStyles), bNumber) != std::end(kEndnoteNumberStyles);
    const BYTE bBegin = fEndnote ? kEndnoteDisplay : kFootnoteDisplay;
    const BYTE abLevel[1] = {0};
    *pOn = {kCodeAttrOn, kAttrSuperscript, kCodeAttrOn};
    for (const std::vector<BYTE>& c : {Code(WORD(kEngNumDisplayGroup | (bBegin << 8)), kEngNumDisplayFlags, abLevel, sizeof abLevel),
                                       Code(WORD(kEngNumDisplayGroup | ((bBegin + 1) << 8)), kEngNumDisplayFlags, nullptr, 0)})
        pOn->insert(pOn->end(), c.begin(), c.end());
    *pOff = {kCodeAttrOff, kAttrSuperscript, kCodeAttrOff};
    if (bNumber >= kNoteNumberInNoteFirst)
        pOff->push_back(kCodeSoftSpace);
}

}  // namespace

std::vector<BYTE> StyLevelNumberCodes(int iLevel)
{
    const BYTE abNumber[kStyParaNumberData] = {0, 0, BYTE(iLevel), kStyParaNumberFixed};
    std::vector<BYTE> codes = Code(kStyParaNumberBegin, kVarKindPairOpen, abNumber, sizeof abNumber);
    for (const std::vector<BYTE>& c :
         {Code(kStyParaNumberEnd, kVarKindPairClose, nullptr, 0), Code(kStyLevelTabCode, 0, nullptr, 0)})
        codes.insert(codes.end(), c.begin(), c.end());
    return codes;
}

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

UINT StyBuiltinCodes(DWORD dwCodes, BYTE* pDst, size_t cbAvail, DWORD* pcbFirst, DWORD* pcbSecond, DWORD* pcbThird)
{
    *pcbFirst = *pcbSecond = *pcbThird = 0;
    // The alternative definitions of the level styles bring the same codes.
    const DWORD dwNumber = dwCodes & 0xFFFF;
    if (dwNumber > 0xFF)
        return 0;
    std::vector<BYTE> codes;
    std::vector<BYTE> second;
    std::vector<BYTE> third;
    if (IsNoteNumberStyle(BYTE(dwNumber))) {
        NoteNumberCodes(BYTE(dwNumber), &codes, &second);
    } else if (IsHeadingStyle(BYTE(dwNumber))) {
        HeadingCodes(StyBuiltinLevelOfStyle(BYTE(dwNumber)), &codes, &third);
    } else {
        const int iLevel = StyBuiltinLevelOfStyle(BYTE(dwNumber));
        if (iLevel < 0)
            return 0;
        // A deeper level stands one tab further in for each level below the first: its number
        // at that tab, its text at the tab after the number.
        const std::vector<BYTE> tab = Code(kStyLevelTabCode, 0, nullptr, 0);
        for (int i = 0; i < iLevel; ++i)
            codes.insert(codes.end(), tab.begin(), tab.end());
        const std::vector<BYTE> number = StyLevelNumberCodes(iLevel);
        codes.insert(codes.end(), number.begin(), number.end());
    }
    const size_t cbFirst = codes.size();
    codes.insert(codes.end(), second.begin(), second.end());
    codes.insert(codes.end(), third.begin(), third.end());
    if (codes.empty() || codes.size() > cbAvail)
        return 0;
    std::memcpy(pDst, codes.data(), codes.size());
    *pcbFirst = DWORD(cbFirst);
    *pcbSecond = DWORD(second.size());
    *pcbThird = DWORD(third.size());
    return UINT(codes.size());
}
