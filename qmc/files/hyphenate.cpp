// hyphenate.cpp: the hyphenation of the word at the end of a line.
#include "files/hyphenate.h"

#include "commands/cmdframe.h"
#include "commands/hyphenprompt.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "files/wrapline.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"
#include "format/state/widewidth.h"
#include "engine/textdelete.h"

#include <algorithm>
#include <cwctype>
#include <vector>

HYPHSTATE g_hyph{};
HYPHHOOKS g_hyphHooks{};

namespace {

constexpr WCHAR16 kHyphHyphen = 0x2D;
constexpr BYTE kHyphSoftHyphen = 0x82;
constexpr BYTE kHyphIgnoreCode = 0x90;
constexpr int kHyphNoBreak = -2;
// Bytes of a word's codes read ahead at most while the word is collected.
constexpr DWORD kHyphScanLimit = 1024;
// The result codes the prompt stores that are codes to write; any other writes 0x85.
constexpr BYTE kHyphPromptCodes[] = {0x83, 0x85, 0x86, 0xCF};

WORD HyphLanguageNow()
{
    return g_hyphHooks.pfnLanguage != nullptr ? g_hyphHooks.pfnLanguage() : g_eng.wDocLanguage;
}

// Marks the service unavailable under the current language and forgets the loaded module.
void HyphMarkUnavailable(WORD wLanguage)
{
    g_hyph.bService |= kHyphUnavailable;
    g_hyph.wServiceLanguage = wLanguage;
    g_hyph.wLanguage = 0;
}

// The code of the word that the walk back passes over: a character, a soft hyphen 0x82 or 0x83,
// the mark 0x90, an attribute code.
bool HyphWordCodeBefore()
{
    const BYTE b = EngTextPeekByteBack();
    return (b > 0x20 && b < kCodeSoftSpace) || b == kCodeExtChar || b == kHyphSoftHyphen ||
           b == kHyphCodeShownHyphen || b == kHyphIgnoreCode || b == kCodeAttrOn || b == kCodeAttrOff;
}

// The size of the attribute code cbAhead bytes after the cursor; 0 when it is not one or is cut off.
UINT HyphAttrCodeAhead(DWORD cbAhead)
{
    const DWORD dwLeft = EngTextLength() - EngTextCursorOffset();
    if (cbAhead >= dwLeft)
        return 0;
    const DWORD cbAvail = std::min<DWORD>(dwLeft - cbAhead, 16);
    (void)EngTextEnsure(cbAhead + cbAvail);
    const BYTE* p = EngCurText().pGapEnd + cbAhead;
    if (p[0] != kCodeAttrOn && p[0] != kCodeAttrOff)
        return 0;
    return EngRawCodeSize(p, cbAvail);
}

// The size of a mark bracket cbAhead bytes after the cursor, 0 when none is there. Marks (kinds 2
// and 3, and a dead bracket) stand between the characters of typed or reviewed text, which stays
// shown, so they belong to the word; a bracket of a run kept for undo (kinds 0 and 1) hides the
// codes it opens and ends the word.
UINT HyphMarkBracketAhead(DWORD cbAhead)
{
    const DWORD dwLeft = EngTextLength() - EngTextCursorOffset();
    if (cbAhead >= dwLeft || dwLeft - cbAhead < kEngBracketSize)
        return 0;
    (void)EngTextEnsure(cbAhead + kEngBracketSize);
    const BYTE* p = EngCurText().pGapEnd + cbAhead;
    if (p[0] != kCodeBracket || p[kEngBracketSize - 1] != kCodeBracket || (p[1] & kEngBrMarkBit) == 0)
        return 0;
    return kEngBracketSize;
}

// Steps back over a mark bracket before the cursor; false, with the cursor where it was, when
// the code before the cursor is no mark bracket.
bool HyphStepBackOverMark()
{
    if (EngTextPeekByteBack() != kCodeBracket)
        return false;
    const DWORD dwAt = EngTextCursorOffset();
    if (dwAt < kEngBracketSize || EngTextStepBackRaw() != int(kEngBracketSize) || HyphMarkBracketAhead(0) == 0) {
        EngTextMoveRawTo(dwAt);
        return false;
    }
    return true;
}

// What the walk over the word gives.
enum : int {
    kHyphWordAsk = 0,     // a word to offer the service
    kHyphWordWhole = 1,   // wrap it whole
};

// Collects the word around the cursor's end of line into g_hyph with its break limits, from
// raw walks that come back to the cursor. *plStart gets the running width at the word's start.
int HyphCollectWord(LONG* plStart)
{
    HYPHSTATE& h = g_hyph;
    const FMTSTATE& f = g_fmt;
    const DWORD dwCursor = EngTextCursorOffset();
    for (DWORD i = 0; i < kHyphScanLimit && !HyphAtLineStart(); ++i) {
        if (HyphStepBackOverMark())
            continue;
        if (!HyphWordCodeBefore() || EngTextStepBackRaw() <= 0)
            break;
    }
    const DWORD dwStart = EngTextCursorOffset();

    h.cChars = 0;
    h.iLineEnd = h.iInnerEnd = kHyphNoBreak;
    h.iZoneStart = 0;
    h.iExistingHyphen = -1;
    // The widths of the word's characters before the cursor are part of the running width.
    struct MEASURED {
        DWORD dwAt;
        WORD wWidth;
    };
    std::vector<MEASURED> widths;
    int iResult = kHyphWordAsk;
    std::vector<std::pair<DWORD, UINT>> hyphens;   // soft hyphens: offset, characters before
    DWORD cb = 0;
    while (cb < kHyphScanLimit) {
        WORD wWidth = 0;
        WCHAR16 wChar = 0;
        UINT cbChar = 0;
        if (HyphCharAhead(cb, &wWidth, &wChar, &cbChar)) {
            if (h.cChars == kHyphWordMax) {
                iResult = kHyphWordWhole;   // too long to offer
                break;
            }
            h.at[h.cChars] = dwStart + cb;
            h.shown[h.cChars] = wChar;
            h.word[h.cChars] = WCHAR16(std::towlower(wint_t(wChar)));
            ++h.cChars;
            widths.push_back({dwStart + cb, wWidth});
            cb += cbChar;
            continue;
        }
        if (EngTextEnsure(cb + 1) != 0)
            break;
        const BYTE b = EngCurText().pGapEnd[cb];
        if (b == kHyphCodeShownHyphen) {
            iResult = kHyphWordWhole;   // the word is broken at its own soft hyphen already
            break;
        }
        if (b == kHyphIgnoreCode) {
            if (cb == 0) {
                iResult = kHyphWordWhole;   // the word is marked not to be offered
                break;
            }
            ++cb;
            continue;
        }
        if (b == kHyphSoftHyphen) {
            hyphens.emplace_back(dwStart + cb, h.cChars);
            ++cb;
            continue;
        }
        const UINT cbCode = std::max(HyphAttrCodeAhead(cb), HyphMarkBracketAhead(cb));
        if (cbCode == 0)
            break;
        cb += cbCode;
    }
    h.at[h.cChars] = dwStart + cb;
    h.word[h.cChars] = 0;
    EngTextMoveRawTo(dwCursor);
    // A word of 59 characters or more is never offered.
    if (iResult != kHyphWordAsk || h.cChars == 0 || h.cChars >= kHyphWordMax)
        return kHyphWordWhole;

    // The running width at the word's start: the line's less what the word measured before the cursor.
    LONG lWidth = LONG(f.lineWidth);
    for (const MEASURED& m : widths) {
        if (m.dwAt < dwCursor)
            lWidth -= m.wWidth;
    }
    *plStart = lWidth;
    // The limits: a break after character i holds that character and a hyphen.
    const LONG lHyphen = FmtWideWidth(kHyphHyphen);
    const LONG lLineEnd = f.lineLimit;
    const LONG lInner = f.wLimitRight;
    const LONG lZone = f.lineReserve;
    size_t iHyphen = 0;
    for (UINT i = 0; i < h.cChars; ++i) {
        // A soft hyphen of the word before character i: inside the zone the plain wrap breaks
        // there; before it, it is remembered as a place the user may take.
        for (; iHyphen < hyphens.size() && hyphens[iHyphen].second == i; ++iHyphen) {
            if (i == 0)
                continue;
            if (lWidth >= lZone && lWidth + lHyphen <= lLineEnd)
                return kHyphWordWhole;
            if (lWidth < lZone)
                h.iExistingHyphen = int(2 * i);
        }
        lWidth += widths[i].wWidth;
        const LONG lWithHyphen = lWidth + lHyphen;
        const int iOffset = int(2 * (i + 1));
        if (lWithHyphen > lLineEnd)
            continue;
        h.iLineEnd = iOffset;
        if (lWithHyphen > lInner)
            continue;
        h.iInnerEnd = iOffset;
        if (lWithHyphen <= lZone)
            h.iZoneStart = iOffset + 2;
    }
    return kHyphWordAsk;
}

// The break offset of an entry (its position, moved by a replacement's shift).
int HyphBreakOffset(const HYPHENTRY& e)
{
    return e.iPos + (e.bMarker == kHyphMarkerReplace ? e.iShift : 0);
}

// The entry's position and break fall on characters of the word: a break after one character
// at least and before the last one.
bool HyphEntryInWord(const HYPHENTRY& e)
{
    const int iEnd = int(2 * g_hyph.cChars);
    const int iBreak = HyphBreakOffset(e);
    return e.iPos % 2 == 0 && e.iPos >= 2 && e.iPos <= iEnd && iBreak % 2 == 0 && iBreak >= 2 && iBreak < iEnd;
}

bool HyphIsReplacement(const HYPHENTRY& e)
{
    return e.bMarker == kHyphMarkerReplace;
}

// The entry that starts at iAt of the answer (read again).
HYPHENTRY HyphEntryAt(size_t iAt)
{
    HYPHENTRY e{};
    (void)HyphReadEntry(g_hyph.answer.data(), kHyphAnswerSize, &iAt, &e);
    return e;
}

// The entries of the answer whose breaks fall inside the word.
std::vector<HYPHENTRY> HyphEntriesInWord()
{
    std::vector<HYPHENTRY> entries;
    size_t iAt = 0;
    HYPHENTRY e{};
    while (HyphReadEntry(g_hyph.answer.data(), kHyphAnswerSize, &iAt, &e) > 0) {
        if (HyphEntryInWord(e))
            entries.push_back(e);
    }
    return entries;
}

// Steps back with the formatter's steps until the cursor stands at dwAt; false when it cannot.
bool HyphStepBackTo(DWORD dwAt)
{
    for (DWORD i = 0; i < kHyphScanLimit && EngTextCursorOffset() > dwAt; ++i) {
        if (!HyphStepBackInLine())
            return false;
    }
    return EngTextCursorOffset() == dwAt;
}

// Inserts a 0xD4 code of subgroup bSubgroup holding cb bytes of 16-bit text at the cursor,
// which stays before it.
void HyphInsertTextCode(BYTE bSubgroup, const BYTE* pText, UINT cb)
{
    VARCODEDEF def{};
    def.bGroup = 0xD4;
    def.bSubgroup = bSubgroup;
    def.pData = pText;
    def.cbData = cb & ~1u;
    const std::vector<BYTE> code = EngVarCodeMake(def);
    if (!code.empty())
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
}

// The entry of an existing soft hyphen.
HYPHENTRY HyphExistingHyphenEntry()
{
    HYPHENTRY e{};
    e.iPos = g_hyph.iExistingHyphen;
    return e;
}

} // namespace

bool HyphServiceOpen()
{
    HYPHSTATE& h = g_hyph;
    if (g_hyphHooks.pfnLoad == nullptr || g_hyphHooks.pfnHyphenate == nullptr)
        return false;
    // The marks hold until the language changes.
    if (h.bService != 0 && h.wServiceLanguage != HyphLanguageNow())
        h.bService = 0;
    return (h.bService & (kHyphUnavailable | kHyphCancelled)) == 0;
}

void HyphReset()
{
    if (g_hyph.wLanguage != 0 && g_hyphHooks.pfnUnload != nullptr)
        g_hyphHooks.pfnUnload();
    g_hyph = HYPHSTATE{};
}

int HyphReadEntry(const BYTE* pAnswer, size_t cbAnswer, size_t* piAt, HYPHENTRY* pEntry)
{
    size_t i = *piAt;
    // Lone marker bytes where a position belongs are passed over; 0xFF says "not at all".
    while (i < cbAnswer && pAnswer[i] >= kHyphMarkerFirst) {
        if (pAnswer[i] == kHyphNoHyphenation)
            return -1;
        ++i;
    }
    if (i + 1 >= cbAnswer || pAnswer[i] == 0)
        return 0;
    HYPHENTRY e{};
    e.iPos = pAnswer[i];
    e.bPriority = pAnswer[i + 1];
    i += 2;
    if (i < cbAnswer && pAnswer[i] >= kHyphMarkerFirst) {
        e.bMarker = pAnswer[i++];
        if (e.bMarker == kHyphMarkerOneMore) {
            if (i >= cbAnswer)
                return 0;
            ++i;
        } else if (e.bMarker == kHyphMarkerReplace) {
            // Shift, n, n bytes, m, m bytes: every length is read against what is left.
            if (i + 2 > cbAnswer)
                return 0;
            e.iShift = static_cast<signed char>(pAnswer[i]);
            e.cbBefore = pAnswer[i + 1];
            i += 2;
            if (e.cbBefore > cbAnswer - i)
                return 0;
            e.pBefore = pAnswer + i;
            i += e.cbBefore;
            if (i >= cbAnswer)
                return 0;
            e.cbAfter = pAnswer[i++];
            if (e.cbAfter > cbAnswer - i)
                return 0;
            e.pAfter = pAnswer + i;
            i += e.cbAfter;
        }
    }
    *pEntry = e;
    *piAt = i;
    return 1;
}

int HyphChooseBreak(size_t* piCursor)
{
    HYPHSTATE& h = g_hyph;
    int iBest = 0;                 // the priority to beat
    bool fChosen = false;
    bool fInZone = false;
    int iChosenPos = -1;
    size_t iChosenAt = 0;
    size_t iAt = *piCursor;
    for (;;) {
        const size_t iEntryAt = iAt;
        HYPHENTRY e{};
        const int r = HyphReadEntry(h.answer.data(), kHyphAnswerSize, &iAt, &e);
        if (r < 0)
            return 1;
        if (r == 0)
            break;
        // The entry begins where its position byte stands (lone markers before it passed over).
        size_t iStart = iEntryAt;
        while (h.answer[iStart] >= kHyphMarkerFirst)
            ++iStart;
        if (!HyphEntryInWord(e))
            continue;
        const int p = e.iPos;
        bool fTake = false;
        bool fZone = false;
        if (p < h.iZoneStart) {
            fTake = !fInZone && (e.bPriority > iBest || (e.bPriority == iBest && p > iChosenPos));
        } else {
            bool fAcceptable = p < h.iLineEnd;
            if (p > h.iLineEnd)
                fAcceptable = HyphIsReplacement(e);
            else if (p == h.iLineEnd)
                fAcceptable = !HyphIsReplacement(e) || e.cbBefore == 0;
            fTake = fAcceptable && (!fInZone || e.bPriority > iBest || (e.bPriority == iBest && p > iChosenPos));
            fZone = true;
        }
        if (!fTake)
            continue;
        fChosen = true;
        fInZone = fInZone || fZone;
        iChosenPos = p;
        iChosenAt = iStart;
        h.fExplicit = e.bPriority == kHyphExplicit ? 1 : 0;
        if (e.bPriority != kHyphExplicit)
            iBest = e.bPriority;
    }
    if (!fChosen)
        return -1;
    *piCursor = iChosenAt;
    if (!fInZone)
        h.fBreakFound = 1;
    return 0;
}

int HyphWordBreak()
{
    HYPHSTATE& h = g_hyph;
    const FMTSTATE& f = g_fmt;
    // 1. The module of the current language.
    const WORD wLanguage = HyphLanguageNow();
    // A module let go elsewhere (the program's exit) is loaded again.
    const bool fOpen = g_hyphHooks.pfnReady == nullptr || g_hyphHooks.pfnReady() != FALSE;
    if (h.wLanguage != wLanguage || !fOpen) {
        if (h.wLanguage != 0 && g_hyphHooks.pfnUnload != nullptr)
            g_hyphHooks.pfnUnload();
        h.wLanguage = 0;
        if (g_hyphHooks.pfnLoad() != 0) {
            HyphMarkUnavailable(wLanguage);
            return HyphWrapWord();
        }
        h.wLanguage = wLanguage;
    }
    // 2-4. The word and its limits; only a word that starts before the zone is offered.
    LONG lStart = 0;
    if (HyphCollectWord(&lStart) != kHyphWordAsk || lStart >= LONG(f.lineReserve))
        return HyphWrapWord();
    g_eng.wHyphenInner = WORD(std::max(h.iInnerEnd, 0));
    g_eng.wHyphenOuter = WORD(std::max(h.iLineEnd, 0));
    h.answer.fill(0);
    if (g_hyphHooks.pfnHyphenate(h.word.data(), h.answer.data()) != 0) {
        HyphMarkUnavailable(wLanguage);
        return HyphWrapWord();
    }
    // An answer without its zero ends at 60 bytes.
    h.answer[kHyphAnswerSize] = 0;

    // 5. The choice.
    const bool fAllowed = (g_eng.bHyphenFlags & kEngHyphenPromptB) != 0;   // "hyphenate" in the setting
    const bool fAlwaysAsk = (g_eng.bHyphenFlags & kEngHyphenPromptA) != 0;
    size_t iEntry = 0;
    switch (HyphChooseBreak(&iEntry)) {
    case 1:
        return HyphWrapWord();
    case -1: {
        if (h.cChars <= 5 || !fAllowed)
            return HyphWrapWord();
        if (fAlwaysAsk || h.iExistingHyphen < 0) {
            const std::vector<HYPHENTRY> entries = HyphEntriesInWord();
            return HyphAsk(entries.data(), entries.size());
        }
        return HyphInsertBreak(kHyphCodeShownHyphen, HyphExistingHyphenEntry());
    }
    default:
        break;
    }
    const HYPHENTRY e = HyphEntryAt(iEntry);
    if (!fAllowed)
        return HyphInsertBreak(kHyphCodeLineHyphen, e);
    const bool fReplacing = HyphIsReplacement(e) && (e.iShift != 0 || e.cbBefore != 0 || e.cbAfter != 0);
    if (h.fReplacement != 0 && fReplacing)
        return HyphInsertBreak(kHyphCodeLineHyphen, e);
    if (fAlwaysAsk) {
        const std::vector<HYPHENTRY> entries = HyphEntriesInWord();
        return HyphAsk(entries.data(), entries.size());
    }
    if (h.fExplicit != 0 || h.fBreakFound == 0)
        return HyphInsertBreak(kHyphCodeLineHyphen, e);
    if (h.iExistingHyphen < 0) {
        const std::vector<HYPHENTRY> entries = HyphEntriesInWord();
        return HyphAsk(entries.data(), entries.size());
    }
    return HyphInsertBreak(kHyphCodeShownHyphen, HyphExistingHyphenEntry());
}

int HyphAsk(const HYPHENTRY* pEntries, size_t cEntries)
{
    HYPHSTATE& h = g_hyph;
    // The places offered: the answer's breaks; without any, every place whose hyphen fits the line.
    std::vector<HYPHENTRY> offered(pEntries, pEntries + cEntries);
    if (offered.empty()) {
        for (int p = 2; p <= h.iLineEnd && p < int(2 * h.cChars); p += 2) {
            HYPHENTRY e{};
            e.iPos = p;
            offered.push_back(e);
        }
    }
    if (offered.empty() || g_hyphHooks.pfnPrompt == nullptr)
        return HyphWrapWord();
    HYPHENPROMPT prompt;
    prompt.word.assign(h.shown.begin(), h.shown.begin() + h.cChars);
    for (const HYPHENTRY& e : offered) {
        HYPHENBREAK b;
        b.wPos = WORD(HyphBreakOffset(e) / 2);
        if (HyphIsReplacement(e)) {
            // The characters between the entry and the break are the ones its text stands for.
            b.cRemoved = WORD(std::max(0, e.iShift) / 2);
            for (UINT i = 0; i + 1 < e.cbBefore; i += 2)
                b.inserted.push_back(WCHAR16(e.pBefore[i] | (e.pBefore[i + 1] << 8)));
        }
        prompt.breaks.push_back(b);
    }
    // The prompt's default is the last break that fits the line.
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i].iPos <= h.iLineEnd)
            prompt.iChosen = i;
    }
    int nAnswer = 0;
    {
        HyphRestorePromptBits keep;
        nAnswer = g_hyphHooks.pfnPrompt(&prompt);
    }
    if (nAnswer < 0) {
        h.bService |= kHyphCancelled;
        h.wServiceLanguage = HyphLanguageNow();
        return HyphWrapWord();
    }
    if (nAnswer > 0 || prompt.iChosen >= offered.size()) {
        h.fBreakFound = 1;
        return HyphWrapWord();
    }
    const BYTE* pEnd = std::end(kHyphPromptCodes);
    const bool fKnown = std::find(std::begin(kHyphPromptCodes), pEnd, prompt.bResult) != pEnd;
    return HyphInsertBreak(fKnown ? prompt.bResult : BYTE(kHyphCodeLineHyphen), offered[prompt.iChosen]);
}

int HyphInsertBreak(BYTE bCode, const HYPHENTRY& e)
{
    HYPHSTATE& h = g_hyph;
    const int iBreak = HyphBreakOffset(e);
    if (iBreak < 2 || iBreak >= int(2 * h.cChars) || e.iPos < 0 || e.iPos > int(2 * h.cChars))
        return HyphWrapWord();
    h.fReplacement = HyphIsReplacement(e) && (e.iShift != 0 || e.cbBefore != 0 || e.cbAfter != 0) ? 1 : 0;
    const DWORD dwBreak = h.at[iBreak / 2];
    const DWORD dwEntry = h.at[e.iPos / 2];
    const bool fTextBefore = HyphIsReplacement(e) && e.cbBefore >= 2;
    // The later place is written first, so that the earlier one's offset holds; the steps back
    // take the measures back with them, and the caller's walk forward measures the codes.
    if (fTextBefore && dwEntry > dwBreak) {
        if (!HyphStepBackTo(dwEntry))
            return 0;
        HyphInsertTextCode(kHyphSubgroupTextBefore, e.pBefore, e.cbBefore);
    }
    if (!HyphStepBackTo(dwBreak))
        return 0;
    // The soft hyphens and marks at the break give way to the new code.
    for (UINT i = 0; i < kHyphScanLimit && !HyphAtLineStart(); ++i) {
        const BYTE b = EngTextPeekByteBack();
        if ((b != kHyphIgnoreCode && b != kHyphSoftHyphen) || !HyphStepBackInLine())
            break;
    }
    while (EngTextEnsure(1) == 0 &&
           (*EngCurText().pGapEnd == kHyphIgnoreCode || *EngCurText().pGapEnd == kHyphSoftHyphen))
        EngDeleteBytes(1);
    if (HyphIsReplacement(e) && e.cbAfter >= 2)
        HyphInsertTextCode(kHyphSubgroupTextAfter, e.pAfter, e.cbAfter);
    if (bCode >= kHyphCodeShownHyphen && bCode <= 0x86)
        EngInsertByteKeepMark(kHyphCodeBreak);
    EngInsertByteKeepMark(bCode);
    if (fTextBefore && dwEntry <= dwBreak) {
        if (HyphStepBackTo(dwEntry))
            HyphInsertTextCode(kHyphSubgroupTextBefore, e.pBefore, e.cbBefore);
    }
    EdtRequestLineRedraw();
    return 1;
}

HyphRestorePromptBits::HyphRestorePromptBits() : m_bSaved(BYTE(g_eng.bHyphenFlags & 0x03)) {}

HyphRestorePromptBits::~HyphRestorePromptBits()
{
    if ((g_eng.bHyphenFlags & 0x03) != m_bSaved)
        g_eng.bHyphenFlags = BYTE((g_eng.bHyphenFlags & ~0x03) | m_bSaved);
}
