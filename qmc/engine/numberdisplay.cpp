// numberdisplay.cpp: number display pairs, display text and numbering formats.
#include "engine/numberdisplay.h"

#include "engine/enghooks.h"
#include "core/charmap.h"
#include "engine/codeat.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/numbering.h"
#include "engine/textstore.h"
#include "engine/deletion.h"
#include "engine/fmtstaterec.h"
#include "format/handlers/structstate.h"

#include <algorithm>
#include <string>

namespace {

constexpr BYTE kStoredSpace = 0x80;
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
        pOut->insert(pOut->end(), {kCodeExtChar, BYTE(*p), BYTE(*p >> 8), kCodeExtChar});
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
            EngCallHook(g_engHooks.pfnSetLevelMethod, uLevel, uCurrent);
        EngInsertNumberDisplay(BYTE(uLevel));
        if (uCurrent != uMethod)
            EngCallHook(g_engHooks.pfnSetLevelMethod, uLevel, uMethod);
        --uLevel;
    }
}

namespace {

constexpr int kDisplayErrNoCode = 1;
constexpr UINT kFootnoteDisplay = 14;   // the displays of the footnote and endnote counters
constexpr UINT kEndnoteDisplay = 16;
constexpr int kDisplayErrNoKind = 3;

bool IsRecordKind(UINT uKind)
{
    return uKind >= 4 && uKind <= 10;
}

// The level array of a display kind into *pArray (a copy, or a one-level array made for it), and
// the index of the level to show. 0, or the error of finding it.
int DisplayArray(UINT uKind, WORD wRef, BYTE bLevel, std::vector<WORD>* pArray, UINT* piLevel)
{
    *piLevel = bLevel > 0 ? bLevel - 1u : 0u;
    if (uKind == 0 || uKind == 2) {
        WORD* pw = nullptr;
        const int nError = EngCallHook(g_engHooks.pfnCounterArrayByRef, 2, wRef, &pw);
        if (nError != 0)
            return nError;
        // A document counter keeps its values only: digits, width 0 and no custom sets.
        const UINT n = pw[0];
        pArray->assign(pw, pw + 1 + n);
        pArray->insert(pArray->end(), 3 * n, WORD(0));
        return 0;
    }
    if (uKind == kEngDisplayFixed) {
        pArray->assign(std::begin(g_eng.awFixedLevels), std::end(g_eng.awFixedLevels));
        *piLevel = 0;
        return 0;
    }
    if (IsRecordKind(uKind)) {
        const UINT iSlot = (uKind - 4) / 2;
        *pArray = {1, g_fmt.awDisplayValues[iSlot], g_fmt.abDisplayMethods[iSlot], 0, 0};
        *piLevel = 0;
        return 0;
    }
    WORD* pw = nullptr;
    if (EngCounterLevels(uKind / 2, &pw) != 0)
        return kDisplayErrNoKind;
    // A built-in counter's array has its fixed size: the copy takes it whole, custom sets and
    // all, so the level's text is formatted from the sets its levels name. (Walking the sets from
    // the array's start, as if they followed the count word, cut the copy short.)
    pArray->assign(pw, pw + kEngLevelArrayWords);
    // A note's number in its note-number style shows that note's number, wherever the
    // counter stands (the note's own text is laid out apart from the running text).
    if (uKind == kFootnoteDisplay || uKind == kEndnoteDisplay) {
        if (const WORD wNote = EngCallHook(g_engHooks.pfnNoteNumberForDisplay, 0); wNote != 0 && pArray->size() > 1)
            (*pArray)[1] = wNote;
    }
    return 0;
}

}  // namespace

int EngRewriteSpanText(BYTE bEnd, LPCWSTR16 pwzText)
{
    std::vector<BYTE> bytes;
    EngWriteDisplayText(pwzText, &bytes);
    return EngRewriteSpanCodes(bEnd, bytes.data(), DWORD(bytes.size()));
}

namespace {

// The bytes of the codes of a span with the characters inside its number display pairs left out.
std::vector<BYTE> SpanShape(const BYTE* p, DWORD cb)
{
    std::vector<BYTE> out;
    bool fInDisplay = false;
    for (DWORD at = 0; at < cb;) {
        const UINT cbCode = EngRawCodeSize(p + at, cb - at);
        if (cbCode == 0 || cbCode > cb - at)
            break;
        const bool fDisplayCode = p[at] == kEngNumDisplayGroup && cbCode > 1;
        if (fDisplayCode)
            fInDisplay = (p[at + 1] & 1) == 0;
        if (fDisplayCode || !fInDisplay)
            out.insert(out.end(), p + at, p + at + cbCode);
        at += cbCode;
    }
    return out;
}

}  // namespace

int EngRewriteSpanCodes(BYTE bEnd, const BYTE* pCodes, DWORD cb)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cbCode = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cbCode, &pData, &pContent) != 0)
        return -1;
    const DWORD cbBegin = EngTextSkipCode();
    const DWORD dwStart = EngTextCursorOffset();
    std::vector<BYTE> stored;
    bool fEnd = false;
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (BYTE(wCode) == bCode) {
            fEnd = (wCode >> 8) == bEnd;
            break;
        }
        const BYTE bLead = BYTE(wCode);
        const bool fChar = bLead < kCodeVarFirst || bLead == kCodeExtChar;
        if ((!fChar && bLead != kEngNumDisplayGroup) || (fChar && bLead >= 0x80 && EngIsNotHardBreak(wCode) == 0))
            break;
        (void)EngTextEnsure(4);
        const TEXTBUF& t = EngCurText();
        const UINT cbHere = EngRawCodeSize(t.pGapEnd, size_t(t.pBufEnd - t.pGapEnd));
        if (cbHere == 0 || EngTextEnsure(cbHere) != 0)
            break;
        const BYTE* pHere = EngCurText().pGapEnd;
        stored.insert(stored.end(), pHere, pHere + cbHere);
        if (EngTextSkipCode() != cbHere)
            break;
    }
    const DWORD cbStored = EngTextCursorOffset() - dwStart;
    (void)EngTextMoveBack(cbStored);
    int nResult = 0;
    if (!fEnd) {
        nResult = -1;
    } else if (SpanShape(stored.data(), DWORD(stored.size())) != SpanShape(pCodes, cb)) {
        EngDeleteBytesChunked(cbStored);
        if (cb != 0)
            EngInsertBytes(pCodes, cb, 0);
        nResult = 1;
    }
    (void)EngTextMoveBack(cbBegin);
    return nResult;
}

namespace {

// The rewrite of an even kind's display at the cursor: 0, or the error of finding its array. Every
// display is a pair, its end code the subgroup after the begin code's (a paragraph number's
// 0x0C/0x0D, a page number's 0x04/0x05, ...).
int RewriteDisplay(UINT uKind, WORD wRef)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cbCode = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cbCode, &pData, &pContent) != 0 || bCode != kEngNumDisplayGroup ||
        (bSub & 1) != 0 || pContent == nullptr || pContent >= pData + cbCode)
        return kDisplayErrNoCode;
    const BYTE bLevel = pContent[0];
    std::vector<WORD> levels;
    UINT iLevel = 0;
    const int nError = DisplayArray(uKind, wRef, bLevel, &levels, &iLevel);
    if (nError != 0)
        return nError;
    EngCallHook(g_engHooks.pfnCodeContentStep, IsRecordKind(uKind) || uKind == kEngDisplayFixed ? 2 : 0);
    WCHAR16 awzText[kEngNumberTextChars] = {};
    (void)EngFormatCounterLevel(iLevel, levels.data(), awzText, kEngNumberTextChars);
    if (EngRewriteSpanText(BYTE(bSub + 1), awzText) > 0)
        g_eng.fDisplayChanged = 1;
    return 0;
}

}  // namespace

int EngRefreshNumberDisplay(UINT uKind, WORD wSkip, WORD wRef)
{
    if (uKind % 2 == 1) {
        EngCallHook(g_engHooks.pfnCodeContentStep, 0);
        --g_fmt.cNumberDisplays;
        return 0;
    }
    const int nResult = wSkip == 0 ? RewriteDisplay(uKind, wRef) : 0;
    ++g_fmt.cNumberDisplays;
    if (uKind == kEngDisplayFixed)
        ++g_fmt.cPageNumberDisplays;
    return nResult;
}

namespace {

constexpr UINT kParagraphDisplay = 12;   // the display inside a paragraph-number pair
constexpr UINT kParagraphCounter = 6;

// The paragraph counter takes the outline's level numbers, level for level as far as both go.
void ParagraphCounterFromOutline()
{
    WORD* pw = nullptr;
    if (EngCounterLevels(kParagraphCounter, &pw) != 0)
        return;
    const WORD* pwOutline = FmtOutlineNumbers();
    const UINT n = std::min<UINT>(pw[0], kFmtOutlineLevels);
    for (UINT i = 0; i < n; ++i)
        pw[1 + i] = pwOutline[i];
}

}  // namespace

int EngApplyNumberDisplay(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.bGroup != kEngNumDisplayGroup)
        return 0;
    const UINT uKind = v.bSubgroup;
    const WORD wRef = v.nIds != 0 ? WORD(v.pIds[0] | (v.pIds[1] << 8)) : WORD(0);
    if (uKind == kParagraphDisplay)
        ParagraphCounterFromOutline();
    (void)EngRefreshNumberDisplay(uKind, replay != 0 ? WORD(1) : WORD(0), wRef);
    return 0;
}
