// predicates.cpp: break predicates, the character a code stands for, word membership, neutral
// codes, skip codes and the small code tests of scans.
#include "engine/predicates.h"

#include "core/charmap.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/pfxcontext.h"
#include "engine/textahead.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"

namespace {

constexpr BYTE kBreakKindKeep = 0x02;
constexpr BYTE kGroupObject = 0xD5;
constexpr BYTE kGroupMerge = 0xDE;
constexpr BYTE kGroupDD = 0xDD;
constexpr BYTE kGroupDF = 0xDF;
constexpr BYTE kGroupE1 = 0xE1;
constexpr BYTE kMergeStateCodesAreText = 0x02;
constexpr BYTE kOptionA1DD4Text = 0x10;
constexpr BYTE kOptionB3AD4Neutral = 0x80;
constexpr BYTE kModeMBits = 0x03;
constexpr BYTE kTableStateInTable = 0x01;
constexpr BYTE kRevealShown = 0x03;
// A context kind word from which every code reaching the last step of the rule is neutral.
constexpr WORD kContextKindSubText = 2;

BYTE Lo(WORD w) { return BYTE(w & 0xFF); }
BYTE Hi(WORD w) { return BYTE(w >> 8); }

// The flags of a code's break entry, or -1 for a code that is no break code.
int BreakFlagsOf(WORD wCode)
{
    const UINT i = EngBreakIndex(wCode);
    return i == kEngNoBreak ? -1 : EngBreakFlags(i);
}
int BreakKindOf(WORD wCode)
{
    const UINT i = EngBreakIndex(wCode);
    return i == kEngNoBreak ? -1 : EngBreakKind(i);
}

// 0 when the code is a break whose flags share a bit with bits, else 1.
int NotBreakWithFlags(WORD wCode, BYTE bBits)
{
    const int f = BreakFlagsOf(wCode);
    return f >= 0 && (f & bBits) != 0 ? 0 : 1;
}

bool ModeMSet()
{
    return (g_eng.bModeM & kModeMBits) != 0;
}
bool InTable()
{
    return (g_eng.doc.bTableState & kTableStateInTable) != 0;
}

// The 16-bit character stored in the 0xF0 code on one side of the cursor, or -1 when its bytes
// cannot be had (the end or the top of the text).
LONG StoredExtChar(bool bBefore)
{
    if (bBefore) {
        if (FmtEnsureBytesAhead(3) != 0)
            return -1;
        const BYTE* p = EngCurText().pGapStart - 3;
        return LONG(p[0] | (p[1] << 8));
    }
    if (EngTextEnsure(3) != 0)
        return -1;
    const BYTE* p = EngCurText().pGapEnd + 1;
    return LONG(p[0] | (p[1] << 8));
}

WCHAR16 MapChar(WORD wCode)
{
    if (g_eng.pfx.context.pCharMap == nullptr)
        return WCHAR16(Lo(wCode));
    return SysCharMapToChar(g_eng.pfx.context.pCharMap, wCode);
}

// The ideographic spaces: the first character of each double-byte character set.
bool IsIdeographicSpace(WCHAR16 ch)
{
    return ch == 0x2400 || ch == 0x5300 || ch == 0x8200 || ch == 0xA500;
}

// 0x14D0-0x16D0 read as a paragraph end only when they hold the sub-code 0x8D.
WCHAR16 BreakWithSubcode(int iWhere)
{
    if (iWhere != kEngBeforeCursor)
        return EngVarCodeHasSubcode8D() != 0 ? kQChParaEnd : 0;
    const int cb = EngTextStepBackRaw();
    if (cb == 0)
        return 0;
    const int fHas = EngVarCodeHasSubcode8D();
    EngTextMoveForward(DWORD(cb));
    return fHas != 0 ? kQChParaEnd : 0;
}

WCHAR16 SingleByteChar(BYTE b)
{
    if (b == kCodeSoftSpace)
        return 0x20;
    if (b == kCodeHardSpace)
        return kQChHardSpace;
    if (b == kCodeHyphenChar)
        return WCHAR16('-');
    if ((b >= 0xB4 && b <= 0xB9) || b == 0xBD || b == 0xBE || (b >= 0xC0 && b <= 0xCC))
        return kQChLineEnd;
    if (b >= 0xCD && b <= 0xCF)
        return kQChParaEnd;
    return 0;
}

WCHAR16 VarCodeChar(int iWhere, WORD wCode)
{
    const BYTE bGroup = Lo(wCode);
    const BYTE bSub = Hi(wCode);
    if (bGroup == kGroupTab)
        return kQChTab;
    if (bGroup == kGroupObject)
        return kQChObject;
    if (bGroup == kGroupMerge)
        return g_eng.dwMergeCodes == 1 ? kQChObject : kQChTab;
    if (bGroup == kGroupBreak) {
        if (bSub >= 0x01 && bSub <= 0x03)
            return kQChParaEnd;
        if ((bSub >= 0x04 && bSub <= 0x13) || (bSub >= 0x17 && bSub <= 0x1C))
            return kQChLineEnd;
        if (bSub >= 0x14 && bSub <= 0x16)
            return BreakWithSubcode(iWhere);
        return 0;
    }
    switch (wCode) {
    case 0x29D4:
    case 0x24E1:
        return kQChObject;
    case 0x2AD4:
        return kQChLineEnd;
    case 0x34D4: case 0x35D4: case 0x36D4: case 0x37D4:
    case 0x26E1:
        return kQChTab;
    case 0x20E1: case 0x22E1: case 0x28E1:
    case 0x29E1: case 0x2AE1: case 0x2BE1: case 0x2CE1: case 0x2DE1:
        return ModeMSet() && !InTable() ? kQChTab : 0;
    case 0x00DA: case 0x02DA: case 0x04DA: case 0x06DA: case 0x08DA: case 0x0ADA:
    case 0x0CDA: case 0x0EDA: case 0x10DA: case 0x12DA: case 0x14DA:
    case 0x09D4: case 0x20D4: case 0x2ED4: case 0x30D4: case 0x40D4:
        return g_eng.bSpacesForCodes != 0 ? WCHAR16(0x20) : 0;
    default:
        return 0;
    }
}

// Steps 6 to 8 of the neutral-code rule for groups 0xD4, 0xDF and 0xE1: 0 or 1 when the group's
// own step decides, -1 when the code goes on to the last step.
int GroupStep(BYTE bGroup, BYTE bSub, WORD wKind)
{
    if (bGroup == kGroupFormat) {
        switch (bSub) {
        case 0x20: case 0x21: case 0x29: case 0x2E: case 0x2F: case 0x30: case 0x32: case 0x33:
        case 0x38: case 0x39: case 0x3C: case 0x3D: case 0x3E: case 0x3F: case 0x40: case 0x41:
        case 0x5C: case 0x5D: case 0x5E: case 0x64: case 0x65:
            return 0;
        case 0x04: case 0x05:
            return wKind >= kContextKindSubText ? 0 : -1;
        default:
            return -1;
        }
    }
    if (bGroup == kGroupDF)
        return bSub == 0 ? 0 : -1;
    if (bGroup == kGroupE1) {
        if ((bSub >= 0x20 && bSub <= 0x23) || (bSub >= 0x28 && bSub <= 0x2D))
            return ModeMSet() && !InTable() ? 0 : -1;
        if (bSub == 0x26)
            return ModeMSet() ? 0 : -1;
    }
    return -1;
}

}  // namespace

// ---- Break predicates ---------------------------------------------------------------------------

int EngIsNotColumnBreak(WORD wCode) { return NotBreakWithFlags(wCode, kEngBreakColumnEnds); }
int EngIsNotPageBreak(WORD wCode) { return NotBreakWithFlags(wCode, kEngBreakPageEnd | kEngBreakHardPage); }
int EngIsNotHardPage(WORD wCode) { return NotBreakWithFlags(wCode, kEngBreakHardPage); }
int EngIsNotTableBreak(WORD wCode) { return NotBreakWithFlags(wCode, kEngBreakTable); }

int EngIsNotTableOrCellEnd(WORD wCode)
{
    if (EngIsNotTableBreak(wCode) == 0)
        return 0;
    return wCode == 0x2AD4 || wCode == 0x2BD4 || wCode == 0x2CD4 ? 0 : 1;
}

int EngIsSkipBreak(BYTE bCode, BYTE bSubgroup)
{
    const int k = BreakKindOf(EngMakeCodeWord(bCode, bSubgroup));
    return k >= 0 && (k & kEngBreakKindSkip) != 0 ? 0 : 1;
}

int EngIsNotKeepBreak(BYTE bCode, BYTE bSubgroup)
{
    const int k = BreakKindOf(EngMakeCodeWord(bCode, bSubgroup));
    return k >= 0 && (k & kBreakKindKeep) != 0 ? 0 : 1;
}

BYTE EngBreakKindInfo(BYTE bCode, BYTE bSubgroup, BYTE* pKind, BYTE* pFlags)
{
    const UINT i = EngBreakIndex(EngMakeCodeWord(bCode, bSubgroup));
    *pKind = i == kEngNoBreak ? 0 : EngBreakKind(i);
    *pFlags = i == kEngNoBreak ? 0 : EngBreakFlags(i);
    return *pFlags;
}

int EngBreakInfoAtCursor(BYTE* pKind, BYTE* pFlags, BYTE* pGroup, BYTE* pSubgroup, DWORD* pcbSize,
                         BYTE** ppFlags, BYTE** ppData)
{
    EngCodeDecode(pGroup, pSubgroup, pcbSize, ppFlags, ppData);
    EngBreakKindInfo(*pGroup, *pSubgroup, pKind, pFlags);
    *pFlags = EngBreakFlagsInForce(*pFlags);
    return EngCodeClass(*pGroup);
}

BYTE EngBreakFlagsInForce(BYTE bFlags)
{
    // Column ends mean nothing without columns; a column mode with bit 0x02 keeps only the
    // second column-end bit; otherwise a hard page end also ends the column.
    if (g_fmt.iColumn == 0)
        return BYTE(bFlags & ~kEngBreakColumnEnds);
    if ((g_fmt.bColumnMode & 0x02) != 0)
        return BYTE(bFlags & ~0x01);
    if ((bFlags & kEngBreakHardPage) != 0)
        return BYTE(bFlags | 0x02);
    return bFlags;
}

// ---- Characters and words -----------------------------------------------------------------------

WCHAR16 EngCodeToChar(int iWhere, WORD wCode)
{
    const BYTE b = Lo(wCode);
    if (b >= kCodeSingleFirst && b <= kCodeSingleLast)
        return SingleByteChar(b);
    if (b >= kCodeCharFirst && b <= kCodeCharLast)
        return MapChar(wCode);
    if (b == kCodeEmpty)
        return 0;
    if (b == kCodeExtChar) {
        const LONG l = StoredExtChar(iWhere == kEngBeforeCursor);
        return l < 0 ? 0 : WCHAR16(l);
    }
    if (b >= kCodeFixedFirst)
        return 0;
    return VarCodeChar(iWhere, wCode);
}

int EngCodeIsWordChar(WORD wCode, int iPos)
{
    const BYTE b = Lo(wCode);
    if (EngBreakIndex(wCode) != kEngNoBreak || b == kGroupBreak)
        return 0;
    if (b == kCodeSoftSpace || b == kCodeHardSpace || b == kGroupTab)
        return 0;
    if (b != kCodeExtChar && (b >= kCodeSingleFirst || b == kCodeEmpty))
        return 1;   // other function codes and the empty code belong to a word
    if (iPos == kEngWordCodeOnly)
        return 1;
    if (b != kCodeExtChar)
        return IsIdeographicSpace(MapChar(wCode)) ? 0 : 1;
    if (iPos == kEngWordBefore && EngTbBefore(EngCurText()) < 3 && EngTextRefillBack() != 0)
        return 1;
    const LONG l = StoredExtChar(iPos == kEngWordBefore);
    if (l < 0)
        return 1;
    return IsIdeographicSpace(WCHAR16(l)) ? 0 : 1;
}

// ---- Neutral codes ------------------------------------------------------------------------------

// The kind of the current prefix context: the key of the context stack's top entry.
WORD EngContextKindWord()
{
    return EngCurrentContextKind();
}

// The rule, in order: the empty code and characters; skip codes; single-byte and fixed-length
// codes by their byte; group 0xDE by the merge state; the breaks and the groups that stand for
// text or objects; the groups 0xD4, 0xDF and 0xE1 by subgroup; last, by the context kind word
// and the option bytes.
int EngCodeAllowedRule(BYTE bCode, BYTE bSubgroup, WORD wKind)
{
    const WORD wCode = EngMakeCodeWord(bCode, bSubgroup);
    if (bCode == kCodeEmpty)
        return 1;
    if (bCode <= kCodeCharLast)
        return 0;
    if (EngIsSkipCode(wCode) != 0)
        return 1;
    if (bCode <= kCodeSingleLast || bCode >= kCodeFixedFirst) {
        if (bCode >= kCodeBreakFirst && bCode <= kCodeSingleLast)
            return 0;
        if (bCode == kCodeSoftSpace || bCode == kCodeHardSpace)
            return 0;
        if (bCode == kCodeSoftHyphen)
            return 1;
        if (bCode >= 0x83 && bCode <= 0x85)
            return 0;
        if (bCode >= 0x86 && bCode <= 0x90)
            return 1;
        if (bCode >= 0x91 && bCode <= 0x97)
            return 0;
        return bCode == kCodeExtChar ? 0 : 1;
    }
    if (bCode == kGroupMerge)
        return (g_eng.bMergeState & kMergeStateCodesAreText) == 0 ? 1 : 0;
    if (wCode == kGroupBreak)
        return 1;
    if (bCode == kGroupBreak || bCode == kGroupObject || bCode == 0xD7 || bCode == 0xDA || bCode == kGroupTab)
        return 0;
    const int iGroup = GroupStep(bCode, bSubgroup, wKind);
    if (iGroup >= 0)
        return iGroup;
    if (wKind >= kContextKindSubText)
        return 1;
    switch (wCode) {
    case 0x09D4: case 0x0ED4: case 0x0FD4: case 0x14D3: case 0x31D4:
        return 0;
    case 0x1DD4:
        return (g_eng.bOptionA & kOptionA1DD4Text) == 0 ? 1 : 0;
    case 0x3AD4: case 0x3BD4:
        return (g_eng.bOptionB & kOptionB3AD4Neutral) != 0 ? 1 : 0;
    default:
        return 1;
    }
}

int EngCodeAllowedHere(BYTE bCode, BYTE bSubgroup)
{
    return EngCodeAllowedRule(bCode, bSubgroup, EngContextKindWord());
}

int EngCodeAllowedAnyKind(BYTE bCode, BYTE bSubgroup)
{
    if (bCode == kGroupDF)
        return 0;
    return EngCodeAllowedRule(bCode, bSubgroup, kContextKindSubText);
}

int EngCodeIsTransparent(WORD wCode)
{
    if (EngCodeAllowedHere(Lo(wCode), Hi(wCode)) != 0)
        return 1;
    if (EngCodeIsWordChar(wCode, kEngWordCodeOnly) != 0)
        return 0;
    if ((g_eng.bRevealCodes & kRevealShown) != 0)
        return 1;
    return EngIsNotHardBreak(wCode);
}

// ---- Skip codes and small code tests ------------------------------------------------------------

int EngIsSkipCodeBase(WORD wCode)
{
    const BYTE b = Lo(wCode);
    if (b == kCodeEmpty || b == kCodeSkip88 || b == kGroupSkip || b == kCodeBracket)
        return 1;
    if (wCode == kCodeWordToolsState || wCode == kCodeWordSkip54 || wCode == kCodeWordSkip55)
        return 1;
    return EngIsSkipBreak(b, Hi(wCode)) == 0 ? 1 : 0;
}

int EngIsSkipCode(WORD wCode)
{
    if (Lo(wCode) == kCodeSkip8C)
        return 1;
    return EngIsSkipCodeBase(wCode);
}

int EngIsNotDDMark(WORD wCode)
{
    if (wCode != 0x00DD && wCode != 0x0ADD)
        return 1;
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pFlags = nullptr;
    BYTE* pData = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pData) != 0 || bCode != kGroupDD)
        return 1;
    // The data must lie inside the code, before its trailing size and group byte.
    const BYTE* pCode = EngCurText().pGapEnd;
    if (pData + 1 > pCode + cb - kVarTrailerSize)
        return 1;
    return *pData >= 33 && *pData <= 44 ? 0 : 1;
}

int EngIsNotClosingDD(WORD wCode)
{
    return Lo(wCode) == kGroupDD && (Hi(wCode) & 0x01) != 0 ? 0 : 1;
}

// FIXME: the formatter's code tables will hold the permission table; until then the codes
// that stand for text are class 1 and every other code class 2.
BYTE EngCodePermissionClass(WORD wCode)
{
    const BYTE b = Lo(wCode);
    if (b >= kCodeCharFirst && b <= kCodeCharLast)
        return 1;
    if (b == kCodeSoftSpace || b == kCodeHardSpace || b == kCodeSoftHyphen || b == kCodeHyphenChar)
        return 1;
    if (b == kCodeExtChar || b == kGroupTab)
        return 1;
    return 2;
}

// In order: the codes a bracket keeps only when asked (flag); attribute codes by flag or by the
// mask's bit 0x10; text codes stop the scan (0xE0 and 0xF0 go on with flag2 and without flag);
// codes that end or structure text stop it; everything else lets it go on.
int EngBracketKeepRule(WORD wCode, BYTE bMask, int fFlag, int fFlag2)
{
    switch (wCode) {
    case 0x18D4: case 0x1AD4: case 0x1BD4: case 0x4ED4: case 0x4FD4: case 0x62D4: case 0x63D4:
        return fFlag != 0 ? 1 : 0;
    default:
        break;
    }
    const BYTE b = Lo(wCode);
    const BYTE bSub = Hi(wCode);
    if (b == kCodeAttrOn || b == kCodeAttrOff)
        return fFlag != 0 || ((bMask & 0x10) != 0 && (bSub & 0x10) != 0) ? 1 : 0;
    if (EngCodePermissionClass(wCode) < 2) {
        const bool bGoesOn = fFlag2 != 0 && fFlag == 0 && (b == kGroupTab || b == kCodeExtChar);
        if (!bGoesOn)
            return 0;
    }
    if (b == 0x8D || b == 0x8E || (b >= kCodeBreakFirst && b <= kGroupBreak))
        return 0;
    if (b == 0xD1 || b == 0xD2 || b == 0xD6 || b == 0xD7 || b == kGroupDD || b == kGroupDF)
        return 0;
    if (wCode == 0x0ED4 || wCode == 0x0FD4 || wCode == 0x42D4 || wCode == 0x43D4)
        return 0;
    return 2;
}
