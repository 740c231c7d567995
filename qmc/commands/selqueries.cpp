// selqueries.cpp: the selection queries, the selected text and the conversion of codes to
// character values.
#include "commands/selqueries.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/token.h"
#include "docwnd/docservices.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/afteredit.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "engine/textdelete.h"
#include "objects/language.h"
#include "tables/cellattrs.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSqResultFailed = -96;
constexpr UINT kSelectedTextDefault = 512;
// Break-kind masks of the two sets the conversion asks about (EngBreakKindsDisjoint).
constexpr BYTE kKindSetSpace = 21;
constexpr BYTE kKindSetLineEnd = 106;
constexpr WCHAR16 kCharSpaceValue = 32;
constexpr WCHAR16 kCharLineEnd = 0xFB16;
constexpr WCHAR16 kCharHyphen = 0xFB05;
constexpr WCHAR16 kCharAttrOn = 0xFC66;
constexpr WCHAR16 kCharAttrOff = 0xFC76;
constexpr BYTE kSqFunctionFirst = 0x80;   // codes from here on are no characters
constexpr BYTE kSqSpaceCF = 0xCF;
constexpr WORD kSqSpaceD0 = 0x01D0;
constexpr WORD kSqColorD4 = 0x18D4;
constexpr WORD kSqCodeD41A = 0x1AD4;
constexpr WORD kSqCodeD41B = 0x1BD4;
// The "Ex" replacements.
constexpr WCHAR16 kExTab = 9;
constexpr WCHAR16 kExLineFeed = 10;
constexpr WCHAR16 kEx1A = 0xFB7A;
constexpr WCHAR16 kEx1B = 0xFB7B;
constexpr WCHAR16 kExQuoteDouble = 34;
constexpr WCHAR16 kExQuoteSingle = 39;
// The asking commands of EdtGetCurrentColor and the colour queries they choose.
constexpr WORD kCtxEquationFont = 0x8045;
constexpr WORD kCtxBoxEquation = 0x0125;
constexpr WORD kCtxDropCapFont = 0x806B;
constexpr WORD kEnvColor3 = 0x4056;           // three cells: red, green, blue
constexpr int kBoxSelectorEdited = 1;         // the box being edited

BYTE SqLo(WORD w) { return BYTE(w & 0xFF); }
BYTE SqHi(WORD w) { return BYTE(w >> 8); }

bool SqInKindSet(WORD wCode, BYTE bSet)
{
    return EngBreakKindsDisjoint(wCode, 0, bSet) == 0;
}

// Walks the codes from marker hFrom up to marker hTo (raw, the formatting untouched), handing
// each code word to fn while fn answers true; the cursor comes back to where it was.
template <class FN>
void SqWalkBetween(BYTE hFrom, BYTE hTo, FN fn)
{
    const BYTE hBack = EngMarkSave();
    const BYTE bAtEnd = g_eng.bAtEnd;
    EngMarkSeek(hFrom);
    while (!EngTextCursorAtEnd() && (hTo == kEngMarkNone || EngMarkCompare(hTo) == 4)) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c))
            break;
        if (!fn(EngCodePeek()))
            break;
        if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
            break;
    }
    EngMarkSeek(hBack);
    EngMarkFree(hBack);
    g_eng.bAtEnd = bAtEnd;
}

// The "Ex" value of a code, 0 for none.
WCHAR16 SqExChar(WORD wCode, bool fWhole)
{
    if (SqLo(wCode) == kGroupTab)
        return kExTab;
    if (wCode == kSqCodeD41A)
        return kEx1A;
    if (wCode == kSqCodeD41B)
        return kEx1B;
    if (wCode == kSqColorD4)
        return kCharAttrOn;
    if (EngIsNotHardBreak(wCode) == 0)
        return kExLineFeed;
    WCHAR16 ch = EdtCodeToChar(wCode);
    if (fWhole) {
        const WORD* q = g_eng.awSmartQuotes;
        if (ch != 0 && (ch == q[2] || ch == q[3]))
            ch = kExQuoteDouble;
        else if (ch != 0 && (ch == q[0] || ch == q[1]))
            ch = kExQuoteSingle;
    }
    return ch;
}

// The selection's two ends in text order; false without a selection or with an end unmarked.
bool SqSelectionEnds(BYTE* phFirst, BYTE* phLast)
{
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0 || EngMarkSlot(d.hSelAnchor) == nullptr || EngMarkSlot(d.hSavedInsertMark) == nullptr)
        return false;
    *phFirst = EdtGetSelectionStartMark();
    *phLast = EdtGetSelectionEndMark();
    return true;
}

TOKENPARAM* SqTextCell(std::vector<WCHAR16> text, int* pnCount)
{
    text.push_back(0);
    return EngParamCellString(text.data(), pnCount);
}

// Steps with formatting until the formatter position is dwTarget; false when the text ends (or
// the top comes) first.
bool SqGotoFormatterPosition(DWORD dwTarget)
{
    while (g_fmt.docCharCount < dwTarget) {
        if (FmtCodeAdvance() == 0)
            return false;
    }
    while (g_fmt.docCharCount > dwTarget) {
        if (FmtCodeRetreat() == 0)
            return false;
    }
    return true;
}

// The three colour channels of the queries, packed.
LONG SqPackColor(WORD wRed, WORD wGreen, WORD wBlue, int nSelector)
{
    const auto channel = [nSelector](WORD w) { return CmdAppQueryEnvValue(w, nSelector) & 0xFF; };
    return channel(wRed) | (channel(wGreen) << 8) | (channel(wBlue) << 16);
}

}  // namespace

void EdtRecountSelectionAttrs()
{
    DOCSTATE& d = g_eng.doc;
    EdtClearSelectionCounters();
    d.dwSelAnchorAttrs = d.selAnchor.dwAttrs;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (g_eng.pText == nullptr || !SqSelectionEnds(&hFirst, &hLast))
        return;
    SqWalkBetween(hFirst, hLast, [&d](WORD wCode) {
        if (SqLo(wCode) == kCodeAttrOn)
            ++d.awSelAttrCount[SqHi(wCode) & 0x0F];
        return true;
    });
}

DWORD EdtGetSelectionAttrs()
{
    const DOCSTATE& d = g_eng.doc;
    DWORD dwAttrs = g_fmt.wAttrMask;
    if (d.wSelection == 0)
        return dwAttrs;
    // The table layer answers for the cells a table selection holds.
    if ((d.wSelection & kSelGroupTable) != 0)
        return TblSelectionAttrs();
    EdtRecountSelectionAttrs();
    dwAttrs |= d.dwSelAnchorAttrs;
    for (UINT i = 0; i < 16; ++i) {
        if (d.awSelAttrCount[i] != 0)
            dwAttrs |= DWORD(1) << i;
    }
    return dwAttrs;
}

LONG EdtGetCurrentColor(WORD wContext)
{
    switch (wContext) {
    case kCtxEquationFont:
        return SqPackColor(kCmdEnvBoxEquationColorRed, kCmdEnvBoxEquationColorRed + 1, kCmdEnvBoxEquationColorRed + 2, 0);
    case kCtxBoxEquation:
        return SqPackColor(kCmdEnvBoxEquationColorRed, kCmdEnvBoxEquationColorRed + 1, kCmdEnvBoxEquationColorRed + 2, kBoxSelectorEdited);
    case kCtxDropCapFont:
        return SqPackColor(kCmdEnvTextColorRed, kCmdEnvTextColorRed + 1, kCmdEnvTextColorRed + 2, 0);
    case kCmdUnderlineColor:
        return SqPackColor(kCmdEnvUnderlineColorRed, kCmdEnvUnderlineColorGreen, kCmdEnvUnderlineColorBlue, 0);
    default:
        break;
    }
    int cCells = 0;
    TOKENPARAM* pCells = CmdAppRunEnvQuery(kEnvColor3, nullptr, 0, &cCells);
    LONG lColor = 0;
    for (int i = 0; i < 3 && i < cCells; ++i)
        lColor |= (pCells[i].GetValue() & 0xFF) << (8 * i);
    EngParamArrayFree(pCells);
    return lColor;
}

namespace {

constexpr BYTE kSqGroupDE = 0xDE;
constexpr BYTE kSqGroupE1 = 0xE1;
constexpr BYTE kSqLastBreak = 0xD0;

bool SqIsBreakCode(WORD wCode)
{
    return SqLo(wCode) >= kCodeBreakFirst && SqLo(wCode) <= kSqLastBreak;
}

bool SqIsStopE1(WORD wCode)
{
    return SqLo(wCode) == kSqGroupE1 && (SqHi(wCode) == 0x20 || SqHi(wCode) == 0x22 || (SqHi(wCode) >= 0x28 && SqHi(wCode) <= 0x2D));
}

// Whether a code stops the backward skips (fE1: the 0xE1 codes do).
bool SqStopsSkip(WORD wCode, bool fE1)
{
    const BYTE b = SqLo(wCode);
    if (b < kSqFunctionFirst || SqIsBreakCode(wCode))
        return true;
    if (b == kCodeSoftSpace || (b >= kCodeSoftHyphen && b <= kCodeHyphenSoftReturn))
        return true;
    if (b == kSqGroupDE || b == kGroupTab)
        return true;
    return fE1 && SqIsStopE1(wCode);
}

WORD SqSkipCodesBack(bool fE1)
{
    while (EngTextCursorOffset() != 0 && !SqStopsSkip(EngCodePeekBack(), fE1)) {
        if (FmtCodeRetreat() == 0)
            break;
    }
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return EngTextCursorOffset() == 0 ? WORD(0) : EngCodePeekBack();
}

}  // namespace

WORD EdtSkipCodesBack()
{
    return SqSkipCodesBack(true);
}

WORD EdtSkipCodesBackInText()
{
    const bool fE1 = (g_eng.bMoveOptions & 0x03) != 0 && (g_eng.doc.bTableState & kEngTableIn) == 0;
    return SqSkipCodesBack(fE1);
}

int EdtStepOverCode()
{
    if (EngTextCursorAtEnd() || SqStopsSkip(EngCodePeek(), true))
        return 0;
    (void)FmtCodeAdvance();
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return 1;
}

void EdtSkipBackOverPlacedCodes(BOOL fStopAtBreaks)
{
    while (EngTextCursorOffset() != 0) {
        const WORD w = EngCodePeekBack();
        if (fStopAtBreaks != FALSE && SqIsBreakCode(w))
            break;
        if (SqLo(w) < kSqFunctionFirst || EngCodeAllowedHere(SqLo(w), SqHi(w)) == 0)
            break;
        if (FmtCodeRetreat() == 0)
            break;
    }
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
}

void EdtReplaceCodeWithChar(WCHAR16 ch)
{
    ENGCODEAT c;
    if (EngTextCursorAtEnd() || !EngCodeAtCursor(&c))
        return;
    // The old character goes through the engine's deletion, which keeps it for undo (hidden,
    // behind the cursor) while a step is open; the new one goes in after it, bracketed as an
    // insertion, so that undo brings the old character back in its place.
    // The replacement leaves the document's modified bits as they were (its callers mark it).
    // A replacement moves no marker across the character: the markers before the old one stand
    // before the new one, those after it after the new one. Left to the deletion and insertion
    // beneath, a marker behind the old character stays before the closing bracket of the kept
    // run and so before the new character: an insertion point kept there ends a character early.
    // Distances count to the end of the text, and nothing after the old character changes.
    const DWORD dwBefore = EngTextCursorDistance();
    const DWORD dwAfter = dwBefore >= c.cbSize ? dwBefore - c.cbSize : 0;
    const uint64_t marksBefore = EngMarksAt(dwBefore);
    const uint64_t marksAfter = EngMarksAt(dwAfter);
    DOCSTATE& d = g_eng.doc;
    const BYTE bModified = d.bModified;
    if (EngDeleteCode() == 0) {
        d.bModified = bModified;
        return;
    }
    EngAfterEditUpdate();
    d.bModified = bModified;
    EngInsertCharCode(ch);
    EngMarksPlace(marksBefore, EngTextCursorDistance());
    EngMarksPlace(marksAfter, dwAfter);
    // The whole text is to be formatted again: the dirty range runs from the top to the end.
    d.dwDirtyStart = EngTextLength();
    d.dwDirtyExtent = EngTextLength();
    d.bFmtFlags |= kEngFmtReformat;
}

int EdtIsDigit(WCHAR16 ch)
{
    return ch >= '0' && ch <= '9' ? 1 : 0;
}

int EdtIsWordChar(WCHAR16 ch)
{
    return EdtIsDigit(ch) != 0 || (EngLanguageCharPairQuery(&ch, 1) & kLngPairWord) != 0 ? 1 : 0;
}

int EdtIsSpecialE0Code(WORD wCode)
{
    // FIXME: the engine's 0xE0 switch, which turns the test off, is not laid out yet.
    if (SqLo(wCode) != kGroupTab)
        return 0;
    const BYTE bSub = SqHi(wCode);
    return bSub == 0 || (bSub & 0x30) != 0 ? 1 : 0;
}

WCHAR16 EdtCodeToChar(WORD wCode)
{
    const BYTE b = SqLo(wCode);
    if (b < kSqFunctionFirst)
        return EngCodeToChar(kEngAfterCursor, wCode);
    if (b == kCodeHardSpace || b == kCodeSoftSpace || b == kSqSpaceCF)
        return kCharSpaceValue;
    if (b < kEngBreakGroup) {
        if (SqInKindSet(wCode, kKindSetSpace))
            return kCharSpaceValue;
        if (SqInKindSet(wCode, kKindSetLineEnd))
            return kCharLineEnd;
        return b == kCodeHyphenChar ? kCharHyphen : 0;
    }
    if (b == kCodeExtChar)
        return EngCodeToChar(kEngAfterCursor, wCode);
    if (b == kCodeAttrOn)
        return WCHAR16(kCharAttrOn + (SqHi(wCode) & 0x3F));
    if (b == kCodeAttrOff)
        return WCHAR16(kCharAttrOff + (SqHi(wCode) & 0x3F));
    if (b >= kCodeExtChar)
        return 0;
    if (b == kGroupTab) {
        const BYTE bSub = SqHi(wCode);
        if (bSub == 0x30)
            return 0xFC3C;
        if (bSub == 0x38)
            return 0xFC3D;
        if (EdtIsSpecialE0Code(wCode) == 0)
            return 0;
        return bSub >= 0x90 && bSub <= 0x97 ? 0xFC47 : 0xFC45;
    }
    if (wCode == kSqSpaceD0 || SqInKindSet(wCode, kKindSetSpace))
        return kCharSpaceValue;
    return SqInKindSet(wCode, kKindSetLineEnd) ? kCharLineEnd : 0;
}

int EdtSelectionModeNumber(WORD wKind)
{
    switch (wKind) {
    case kSelChar: return 1;
    case kSelWord: case kSelRow: return 2;
    case kSelSentence: case kSelCell: return 4;
    case kSelParagraph: return 8;
    case kSelPage: return 16;
    case kSelRectangle: return 32;
    case kSelTabular: return 64;
    case kSelDocument: return 128;
    case kSelColumn: return 3;
    case kSelCharNoCell: return kSelModeCharNoCell;
    default: return 0;
    }
}

TOKENPARAM* EdtBlockActiveQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(EdtSelectionModeNumber(g_eng.doc.wSelection), pnCount);
}

TOKENPARAM* EdtSelectedTextQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    UINT cbBuffer = kSelectedTextDefault;
    if (pArgs != nullptr && nArgs > 0 && pArgs[0].IsSet())
        cbBuffer = UINT(std::max<LONG>(pArgs[0].GetValue(), 0));
    // Characters of two bytes: an odd size loses its last byte; one is the terminator's.
    const size_t cMax = cbBuffer / 2 == 0 ? 0 : cbBuffer / 2 - 1;
    std::vector<WCHAR16> text;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (SqSelectionEnds(&hFirst, &hLast)) {
        // Runs kept hidden for undo (deleted text) are no text of the document: their brackets
        // and what lies inside them are passed over.
        int iHidden = 0;
        SqWalkBetween(hFirst, hLast, [&](WORD wCode) {
            if (text.size() >= cMax)
                return false;
            if (EngTrackKeptRunAfter(&iHidden) || iHidden > 0)
                return true;
            const WCHAR16 ch = EdtCodeToChar(wCode);
            if (ch != 0)
                text.push_back(ch);
            return true;
        });
    }
    TOKENPARAM* pCells = EngParamCells(2, pnCount);
    if (pCells == nullptr)
        return nullptr;
    (void)pCells[0].SetInteger(LONG(text.size() * 2), 0);
    text.push_back(0);
    (void)pCells[1].SetString(text.data(), 0);
    return pCells;
}

TOKENPARAM* EdtSelectionEndExQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0) {
        FmtGotoSavedMark();
        return EngParamCellInt(LONG(g_fmt.docCharCount), pnCount);
    }
    const BYTE hEnd = wNumber == kCmdEnvGetSelStartEx ? EdtGetSelectionStartMark() : EdtGetSelectionEndMark();
    if (EngMarkSlot(hEnd) == nullptr)
        return nullptr;
    EngMarkGoto(hEnd);
    return EngParamCellInt(LONG(g_fmt.docCharCount), pnCount);
}

TOKENPARAM* EdtSelectionSizeExQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    LONG cChars = 0;
    BYTE hFirst = kEngMarkNone;
    BYTE hLast = kEngMarkNone;
    if (g_eng.pText != nullptr && SqSelectionEnds(&hFirst, &hLast)) {
        SqWalkBetween(hFirst, hLast, [&](WORD wCode) {
            if (SqLo(wCode) == kGroupTab || wCode == kSqColorD4 || wCode == kSqCodeD41A || wCode == kSqCodeD41B ||
                EdtCodeToChar(wCode) != 0)
                ++cChars;
            return true;
        });
    }
    return EngParamCellInt(2 * cChars, pnCount);
}

TOKENPARAM* EdtSelectionTextExQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    const bool fWhole = wNumber == kCmdEnvGetSelTextAllEx;
    std::vector<WCHAR16> text;
    const auto take = [&](WORD wCode) {
        const WCHAR16 ch = SqExChar(wCode, fWhole);
        if (ch != 0)
            text.push_back(ch);
        return true;
    };
    if (fWhole) {
        const BYTE hBack = EngMarkSave();
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
        const BYTE hTop = EngMarkSave();
        EngMarkSeek(hBack);
        SqWalkBetween(hTop, kEngMarkNone, take);
        EngMarkFree(hTop);
        EngMarkFree(hBack);
    } else {
        BYTE hFirst = kEngMarkNone;
        BYTE hLast = kEngMarkNone;
        if (SqSelectionEnds(&hFirst, &hLast))
            SqWalkBetween(hFirst, hLast, take);
    }
    return SqTextCell(std::move(text), pnCount);
}

int SetSelEx(CQMToken* pToken)
{
    if (g_eng.pText == nullptr || !pToken->HasParam(0) || !pToken->HasParam(1))
        return kSqResultFailed;
    const DWORD dwStart = DWORD(pToken->ParamValue(0));
    const DWORD dwEnd = DWORD(pToken->ParamValue(1));
    if (dwStart == dwEnd) {
        if (!SqGotoFormatterPosition(dwStart))
            return kSqResultFailed;
        g_eng.doc.wSelection = 0;
        EdtRefreshCursor();
        return 0;
    }
    if (!SqGotoFormatterPosition(std::min(dwStart, dwEnd)))
        return kSqResultFailed;
    EdtRefreshCursor();
    CmdSelectOn(kSelChar, 0);
    if (!SqGotoFormatterPosition(std::max(dwStart, dwEnd)))
        return kSqResultFailed;
    EdtRefreshCursor();
    EdtSelectionCellSwitch();
    return 0;
}
