// autoformat.cpp: the format-as-you-go rules run while the user types: hyphens to dashes, smart
// quotes and the spacing at a sentence end.
#include "commands/autoformat.h"

#include "cmdnumbers.h"
#include "codes/autolist.h"
#include "codes/levelstyles.h"
#include "codes/preview.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "format/codesearch.h"
#include "commands/rawcommands.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "commands/selqueries.h"
#include "commands/tabseams.h"
#include "commands/undo.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/insertion.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/proofcodes.h"
#include "engine/stepping.h"
#include "engine/predicates.h"
#include "engine/resstring.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "objects/language.h"
#include "tools/sentencecaps.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/cursorx.h"
#include "format/fonts/typingpath.h"
#include "format/markgoto.h"
#include "format/state/typing.h"
#include "core/token.h"
#include "objects/macrofindseams.h"
#include "platform/win/codepage.h"
#include "tables/romanseams.h"
#include "tools/typingseams.h"

#include <algorithm>
#include <string>

namespace {

constexpr WORD kAfContextBoxContent = 12;   // sub-document kind: a box's content in its handler
constexpr WCHAR16 kAfHyphenCode = 0xFB05;    // the hyphen code 0x84 as the walks read it
constexpr BYTE kAfGroupParagraph = 0xD3;
constexpr BYTE kAfParagraphSubgroup = 0x0B;
constexpr BYTE kAfGroupDA = 0xDA;
constexpr DWORD kAfModeTwoSpaces = 1;        // ENGSTATE::dwSentenceSpaces
constexpr DWORD kAfModeOneSpace = 2;
constexpr WORD kAfWordMarkCode = 0x05F2;        // the 0xF2 code of subgroup 5
constexpr BYTE kAfChangedKind = 1;            // DOCSTATE::bModified: changed by an edit
constexpr WORD kAfUndoKindAutoFormat = 0x037B;  // the as-you-type command, as an undo step's kind

// The character a code stands for in the rules' walks; 0 for the formatting codes (attributes
// and the like, read as private characters 0xFC00-0xFCFF) and codes that stand for none, which
// the walks pass.
WCHAR16 AfChar(WORD wCode)
{
    const WCHAR16 ch = EdtCodeToChar(wCode);
    if (ch >= 0xFC00 && ch <= 0xFCFF)
        return 0;
    return ch;
}

bool AfIsHyphen(WCHAR16 ch)
{
    return ch == u'-' || ch == kAfHyphenCode;
}

bool AfIsSpace(WCHAR16 ch)
{
    return ch == 0x20 || (ch >= 0xF900 && ch <= 0xF9FF);
}

// A look back with raw moves: on leaving the scope the cursor is where it was and the at-end
// flag as it was, so neither the cursor nor the running state changes.
struct AFLOOKBACK {
    DWORD dwStart = EngTextCursorOffset();
    BYTE bAtEnd = g_eng.bAtEnd;
    AFLOOKBACK() = default;
    AFLOOKBACK(const AFLOOKBACK&) = delete;
    AFLOOKBACK& operator=(const AFLOOKBACK&) = delete;
    ~AFLOOKBACK()
    {
        const DWORD dwNow = EngTextCursorOffset();
        if (dwNow < dwStart)
            EngTextMoveForwardLong(LONG(dwStart - dwNow));
        g_eng.bAtEnd = bAtEnd;
    }
};

constexpr WCHAR16 kAfParagraphEnd = 0xF90D;   // a paragraph's end as the language module reads it

// The n characters before the insertion point, nearest last (0 past the top of the text), read
// with raw moves: neither the cursor nor the running state changes. With fParagraph the
// paragraph's start ends the characters: a hard break, or the top of the text, reads as
// kAfParagraphEnd there.
void AfCharsBefore(WCHAR16* pach, int n, bool fParagraph = false)
{
    const AFLOOKBACK look;
    for (int i = n - 1; i >= 0; --i)
        pach[i] = 0;
    int i = n - 1;
    while (i >= 0 && EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (fParagraph && EngIsNotHardBreak(wCode) == 0) {
            pach[i] = kAfParagraphEnd;
            return;
        }
        const WCHAR16 ch = AfChar(wCode);
        if (ch != 0)
            pach[i--] = ch;
    }
    if (fParagraph && i >= 0)
        pach[i] = kAfParagraphEnd;
}

// Moves the insertion point back to the text offset dwOffset by formatted steps.
void AfRetreatTo(DWORD dwOffset)
{
    while (EngTextCursorOffset() > dwOffset && FmtCodeRetreat() != 0) {
    }
}

// The spaces standing right before the insertion point (codes that stand for no character
// passed): their count, and the text offset of the farthest.
int AfSpacesBefore(DWORD* pdwFirst)
{
    const AFLOOKBACK look;
    int n = 0;
    while (EngTextStepBackRaw() != 0) {
        const WCHAR16 ch = AfChar(EngCodePeek());
        if (ch == 0)
            continue;
        if (!AfIsSpace(ch))
            break;
        ++n;
        *pdwFirst = EngTextCursorOffset();
    }
    return n;
}

// Exactly two spaces before the insertion point become one: the first, when it is the soft
// space code, is deleted. Three or more stay.
void AfTwoSpacesToOne()
{
    DWORD dwFirst = 0;
    if (AfSpacesBefore(&dwFirst) != 2)
        return;
    const BYTE h = EngMarkSave();
    AfRetreatTo(dwFirst);
    if (EngCodePeek() == kCodeSoftSpace)
        (void)EngDeleteCode();
    EngMarkReturn(h);
}

// Exactly one space before the insertion point becomes two: a soft space goes in after it.
void AfOneSpaceToTwo()
{
    DWORD dwFirst = 0;
    if (AfSpacesBefore(&dwFirst) != 1)
        return;
    EngInsertByte(kCodeSoftSpace);
}

// Runs the rules before the code just stepped over; the insertion point ends where it was.
void AfRulesBeforeTypedCode()
{
    if (g_eng.pText == nullptr || g_eng.cAutoChange != 0 || EdtNoCorrectionState())
        return;
    const DWORD dwMode = g_eng.dwSentenceSpaces;
    const bool fSpacing = dwMode == kAfModeTwoSpaces || dwMode == kAfModeOneSpace;
    const bool fDashes = (g_eng.bAutoFlags3 & kEngAuto3Dashes) != 0;
    if (!fSpacing && !fDashes && (g_eng.bAutoFlags1 & (kEngAuto1Capitalize | kEngAuto1SingleSpace)) == 0)
        return;
    const PRFREQUESTPROC pfnRequest = PrfRequestCallback();
    if (pfnRequest == nullptr)
        return;
    const BYTE hTyped = EngMarkSave();
    if (hTyped == kEngMarkNone)
        return;
    (void)FmtCodeRetreat();
    PRFREQUEST req{};
    req.wRequest = kPrfRequestAround;
    AfCharsBefore(req.achAround, 4);
    for (int i = 0; i < 3; ++i)
        req.achAround[4 + i] = EdtGetAdjacentChar(1, i);
    pfnRequest(&req);
    // The rules' own edits must not run the rules again.
    ++g_eng.cAutoChange;
    if ((req.dwAnswer & (kPrfAroundSentenceEnd | kPrfAroundReplace)) != 0) {
        if ((req.dwAnswer & kPrfAroundReplace) != 0 && (req.dwAnswer & kPrfAroundNoReplace) == 0)
            PrfVuvuvIvovevoReplace();
        if (dwMode == kAfModeOneSpace)
            AfTwoSpacesToOne();
        else if (dwMode == kAfModeTwoSpaces)
            AfOneSpaceToTwo();
    } else if ((g_eng.bAutoFlags1 & kEngAuto1SingleSpace) != 0) {
        AfTwoSpacesToOne();
    }
    if (fDashes)
        (void)EdtDashRule();
    --g_eng.cAutoChange;
    EngMarkReturn(hTyped);
}


// ---- Tabs to indent ----

constexpr BYTE kAfGroupTab = 0xE0;
constexpr BYTE kAfIndent = 0x30;            // the indent code 0xE0/0x30
constexpr BYTE kAfTab = 0x11;               // the tab code 0xE0/0x11
constexpr BYTE kAfBackTab = 0x00;           // the back tab 0xE0/0x00
constexpr UINT kAfTabCodeFrame = 7;         // size argument of a tab code: its flags byte + 7
constexpr BYTE kAfGroupNumber = 0xD4;
constexpr BYTE kAfNumberStart = 0x33;       // 0xD4/0x33, then 0xD4/0x32 with flag 0x02:
constexpr BYTE kAfNumberEnd = 0x32;         // the paragraph's number
constexpr BYTE kAfNumberFlag = 0x02;

void AfInsertTabCode(BYTE bSubgroup)
{
    BYTE bFlags = 0;
    (void)EngInsertCode(kAfGroupTab, bSubgroup, 1 + kAfTabCodeFrame, &bFlags, nullptr, nullptr);
}

// Whether a paragraph-number code (0xD4/0x33 followed by 0xD4/0x32 with flag 0x02) stands
// before the insertion point in its paragraph. Raw moves: the cursor ends where it was.
bool AfParagraphHasNumber()
{
    const AFLOOKBACK look;
    bool fEndSeen = false;
    bool fFound = false;
    while (!fFound && EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (EngIsNotHardBreak(wCode) == 0)
            break;
        if (BYTE(wCode) != kAfGroupNumber)
            continue;
        BYTE bCode = 0, bSubgroup = 0;
        DWORD cb = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) != 0)
            break;
        if (bSubgroup == kAfNumberEnd && pData != nullptr && (*pData & kAfNumberFlag) != 0)
            fEndSeen = true;
        else if (bSubgroup == kAfNumberStart && fEndSeen)
            fFound = true;
    }
    return fFound;
}

// The first stop of the engine's table after the position (1/1200 inch from the left margin);
// null when none.
const ENGTABSTOP* AfNextStop(LONG lX)
{
    for (const ENGTABSTOP& stop : g_eng.aTabStops) {
        if (stop.wPos == 0xFFFF)
            break;
        if (LONG(stop.wPos) > lX)
            return &stop;
    }
    return nullptr;
}

constexpr WORD kAfIndentCode = WORD(kAfGroupTab | (kAfIndent << 8));
constexpr UINT kAfCountingTextString = 3442;   // the counting numbering's text in the language

// How many codes back the indent code nearest before the insertion point in its paragraph
// stands (1 right before it); 0 when none does. Raw moves: the cursor ends where it was.
UINT AfIndentCodesBack()
{
    const AFLOOKBACK look;
    UINT cBack = 0;
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (EngIsNotHardBreak(wCode) == 0)
            return 0;
        ++cBack;
        if (wCode == kAfIndentCode)
            return cBack;
    }
    return 0;
}

// Deletes the indent code cBack codes before the insertion point (AfIndentCodesBack), stepping
// back and forth with formatting; the insertion point stays before the same text.
void AfDeleteIndentBack(UINT cBack)
{
    UINT cRetreated = 0;
    while (cRetreated < cBack && FmtCodeRetreat() != 0)
        ++cRetreated;
    if (cRetreated == cBack)
        (void)EngDeleteCode();
    for (UINT i = 1; i < cRetreated; ++i)
        (void)FmtCodeAdvance();
}

// Whether the text starts with the characters of the prefix (an empty prefix matches nothing).
bool AfStartsWith(const WCHAR16* pwzText, const WCHAR16* pwzPrefix)
{
    if (pwzText == nullptr || pwzPrefix == nullptr || *pwzPrefix == 0)
        return false;
    for (; *pwzPrefix != 0; ++pwzText, ++pwzPrefix) {
        if (*pwzText != *pwzPrefix)
            return false;
    }
    return true;
}

// Whether the paragraph's numbering counts "1, 2, 3," (or the language's text for it).
bool AfCountingNumbering()
{
    const WCHAR16* pwzText = g_edtTabSeams.pwzNumberingText;
    static constexpr WCHAR16 kCounting[] = {'1', ',', ' ', '2', ',', ' ', '3', ',', 0};
    if (AfStartsWith(pwzText, kCounting))
        return true;
    WCHAR16* pwzLanguage = EngLoadStringW(kAfCountingTextString);
    const bool fMatch = AfStartsWith(pwzText, pwzLanguage);
    EngFreeStringW(pwzLanguage);
    return fMatch;
}

// Case 1: the text moves to the next tab stop by an indent code, or back by taking the nearest
// indent code out; a paragraph with a number is the caller's.
int AfMoveTextBetweenStops(bool fForward)
{
    if (AfParagraphHasNumber())
        return 0;
    if (fForward) {
        if (AfNextStop(FmtCursorLineX() - LONG(g_fmt.wLimitLeft)) == nullptr)
            return 1;   // no further stop: the key does nothing
        EdtBeginAutoChange();
        AfInsertTabCode(kAfIndent);
    } else {
        const UINT cBack = AfIndentCodesBack();
        if (cBack == 0)
            return 0;   // nothing to take back: the caller puts its back tab in
        EdtBeginAutoChange();
        AfDeleteIndentBack(cBack);
    }
    EdtAnnounceAutoChange(kEdtAutoKindTabIndent);
    return 1;
}

// Case 2: at the start of a counting numbered paragraph the level goes one down (an indent code
// to the next level's stop) or one up (the nearest indent code out).
int AfChangeNumberLevel(bool fForward)
{
    if (fForward) {
        AfInsertTabCode(kAfIndent);
        return 1;
    }
    const UINT cBack = AfIndentCodesBack();
    if (cBack == 0)
        return 0;
    AfDeleteIndentBack(cBack);
    return 1;
}

}  // namespace

int EdtTabToIndent(int nDirection)
{
    if ((g_eng.bAutoFlags1 & kEngAuto1TabsIndent) == 0 || g_eng.pText == nullptr || EdtNoCorrectionState())
        return 0;
    const bool fForward = nDirection >= 1;
    if ((g_edtTabSeams.bLinePosFlags & kEdtLinePosTabMovesText) != 0)
        return AfMoveTextBetweenStops(fForward);
    if (EdtAtParagraphStart() && AfCountingNumbering())
        return AfChangeNumberLevel(fForward);
    if (AfParagraphHasNumber())
        return 0;
    if (fForward) {
        const ENGTABSTOP* pStop = AfNextStop(FmtCursorLineX() - LONG(g_fmt.wLimitLeft));
        if (pStop == nullptr)
            return 1;   // no further stop: the key does nothing
        EdtBeginAutoChange();
        AfInsertTabCode(pStop->bType == 0 ? kAfIndent : kAfTab);
    } else {
        EdtBeginAutoChange();
        if (EngCodePeekBack() == kAfIndentCode && FmtCodeRetreat() != 0)
            (void)EngDeleteCode();
        else
            AfInsertTabCode(kAfBackTab);
    }
    EdtAnnounceAutoChange(kEdtAutoKindTabIndent);
    return 1;
}

bool EdtNoCorrectionState()
{
    return g_eng.doc.wContextKind == kAfContextBoxContent || g_eng.bPassOn != 0 || g_fmt.bCodeState != 0;
}

void EdtBeginAutoChange()
{
    (void)FmtChangeModeFlags(kEngModeTypingLine);
    // The undo step the change opens is named after the as-you-type command, not the typing.
    EdtSetCommandMark(kAfUndoKindAutoFormat);
    if (g_eng.doc.bModified == 0)
        g_eng.doc.bModified = kAfChangedKind;
}

void EdtAnnounceAutoChange(int nKind)
{
    CmdAppSetPendingPosition(kEdtAutoSlot, nKind);
}

int EdtDashRule()
{
    WCHAR16 ach[4];
    AfCharsBefore(ach, 4);
    if (!AfIsHyphen(ach[2]) || !AfIsHyphen(ach[3]) || AfIsHyphen(ach[0]))
        return 0;
    const int nHyphens = AfIsHyphen(ach[1]) ? 3 : 2;
    EdtBeginAutoChange();
    // Back to the first hyphen, then delete forward, as the Delete key does, so that the
    // deletion is one run; codes between the hyphens stay.
    for (int nPassed = 0; nPassed < nHyphens && FmtCodeRetreat() != 0;) {
        if (AfIsHyphen(AfChar(EngCodePeek())))
            ++nPassed;
    }
    for (int nDeleted = 0; nDeleted < nHyphens;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (!AfIsHyphen(AfChar(wCode))) {
            if (FmtCodeAdvance() == 0)
                break;
            continue;
        }
        (void)EngDeleteCode();
        ++nDeleted;
    }
    EngInsertCharCode(nHyphens == 2 ? kEdtDashTwo : kEdtDashThree);
    EdtAnnounceAutoChange(kEdtAutoKindDash);
    return 1;
}

WCHAR16 EdtSmartQuote(WCHAR16 ch)
{
    const bool fDouble = ch == u'"';
    if (!fDouble && ch != u'\'')
        return ch;
    const BYTE bSwitch = fDouble ? kEngAuto1DoubleQuotes : kEngAuto1SingleQuotes;
    if ((g_eng.bAutoFlags1 & bSwitch) == 0 || g_eng.pText == nullptr || EdtNoCorrectionState())
        return ch;
    const WCHAR16 chOpen = g_eng.awSmartQuotes[fDouble ? 2 : 0];
    const WCHAR16 chClose = g_eng.awSmartQuotes[fDouble ? 3 : 1];
    if (chOpen == 0 || chClose == 0)
        return ch;

    // Back over codes to the previous character; a line start, the paragraph code and a 0xDA
    // code open a quote as the top of the text does.
    const AFLOOKBACK look;
    bool fOpenContext = true;
    bool fSpaces = false;
    WCHAR16 chPrev = 0;
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        const BYTE bLead = BYTE(wCode);
        if ((bLead == kAfGroupParagraph && BYTE(wCode >> 8) == kAfParagraphSubgroup) || bLead == kAfGroupDA)
            break;
        if (EngBreakIndex(wCode) != kEngNoBreak || bLead == kGroupBreak)
            break;   // a line starts after every break
        const WCHAR16 chHere = AfChar(wCode);
        if (chHere == 0)
            continue;
        if (AfIsSpace(chHere)) {
            fSpaces = true;
            continue;
        }
        chPrev = chHere;
        fOpenContext = false;
        break;
    }

    if (fOpenContext)
        return chOpen;
    if (fSpaces) {
        // After spaces a quote opens, unless the spaces follow an open quote of the same kind.
        return chPrev == chOpen ? chClose : chOpen;
    }
    if (chPrev >= u'0' && chPrev <= u'9' && (g_eng.bAutoFlags1 & kEngAuto1QuotesNumbers) != 0)
        return ch;
    const WCHAR16 chOpenDouble = g_eng.awSmartQuotes[2];
    switch (chPrev) {
    case u'(': case u'-': case kAfHyphenCode: case kEdtDashTwo: case kEdtDashThree:
    case u'<': case u'[': case u'{':
        return chOpen;
    default:
        break;
    }
    if (chPrev == chClose)
        return chOpen;
    if (!fDouble && chPrev == chOpenDouble)
        return chOpen;
    return chClose;
}

namespace {

// The capital at a sentence's start: the language module's analysis of the typed character among
// its neighbours (four before it, it and two after) tells whether it starts a sentence; the
// paragraph's start, the text's top included, counts as a sentence's end.
void AfCapitalAtSentenceStart()
{
    if (g_eng.pText == nullptr || g_eng.cAutoChange != 0 || EdtNoCorrectionState() ||
        (g_eng.bAutoFlags1 & kEngAuto1Capitalize) == 0)
        return;
    const BYTE hTyped = EngMarkSave();
    if (hTyped == kEngMarkNone)
        return;
    (void)FmtCodeRetreat();
    WCHAR16 ach[7];
    AfCharsBefore(ach, 4, true);
    for (int i = 0; i < 3; ++i)
        ach[4 + i] = EdtGetAdjacentChar(1, i);
    if ((EngLanguageCharPairQuery(ach, 7) & kLngPairCapital) == 0) {
        PrfForgetLastCapital();
    } else {
        ++g_eng.cAutoChange;
        PrfCapitalizeSentenceStart(hTyped);
        --g_eng.cAutoChange;
    }
    EngMarkReturn(hTyped);
}

}  // namespace

void EdtAfterTypedChar()
{
    AfRulesBeforeTypedCode();
    AfCapitalAtSentenceStart();
}

void EdtWordEndHook()
{
    AfRulesBeforeTypedCode();
}

void EdtReplaceTypedWord(int cbSkip, int cbCount, LPCWSTR16 pwzReplacement, int fFlag)
{
    if (g_eng.pText == nullptr)
        return;
    // Characters count two bytes each; codes are stepped over without counting.
    for (int cb = 0; cb < cbSkip;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (AfChar(wCode) != 0)
            cb += 2;
        if (FmtCodeAdvance() == 0)
            break;
    }
    EdtBeginAutoChange();
    for (int cb = 0; cb < cbCount;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (AfChar(wCode) != 0) {
            (void)EngDeleteCode();
            cb += 2;
            continue;
        }
        if (fFlag != 0 && wCode == kAfWordMarkCode) {
            (void)EngDeleteCode();
            continue;
        }
        if (FmtCodeAdvance() == 0)
            break;
    }
    if (pwzReplacement == nullptr)
        return;
    // FIXME: the typing-starts-a-word bit of the editing state is to be cleared for the typing;
    // the editing state keeps no such bit yet.
    ++g_eng.cAutoChange;
    FmtInsertTypedText(pwzReplacement);
    --g_eng.cAutoChange;
}

// ---- QuickBullets ----

EDTAUTOSTATE g_edtAuto;

namespace {

constexpr BYTE kAfGroupBox = 0xDF;
constexpr BYTE kAfGroupSettingsFirst = 0xD1;
constexpr BYTE kAfGroupSettingsLast = 0xD3;
constexpr WORD kAfCodeD404 = 0x04D4;
constexpr WORD kAfCodeD405 = 0x05D4;
constexpr WORD kAfCodeIndent = WORD(kAfGroupTab | (kAfIndent << 8));
constexpr int kAfOutlineMaxBytes = 32;
constexpr int kAfNumberDigits = 4;
constexpr BYTE kAfTabSubgroupBits = 0x30;   // tab codes: subgroup 0, or one of these bits
constexpr size_t kAfMarkerMaxChars = 16;    // the longest typed text read as a list marker

bool AfIsSeparator(WCHAR16 ch)
{
    return ch == 0 || ch == 0x20 || ch == 0xF90A || ch == 0xF90C || ch == 0xF909;
}

bool AfIsTerminator(WCHAR16 ch)
{
    return ch == u')' || ch == u'-' || ch == u'.' || ch == u':' || ch == u';' || ch == u'~';
}

bool AfIsOpener(WCHAR16 ch)
{
    return ch == u'(' || ch == u'-' || ch == u':' || ch == u';' || ch == u'~';
}

bool AfIsRomanDigit(WCHAR16 ch)
{
    return ch == u'i' || ch == u'I' || ch == u'v' || ch == u'V' || ch == u'x' || ch == u'X';
}

bool AfIsOutlineLetter(WCHAR16 ch)
{
    return ch == u'a' || ch == u'A' || ch == u'i' || ch == u'I' || ch == u'0' || ch == u'1';
}

bool AfIsDigit(WCHAR16 ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The bullet a typed character stands for (character set << 8 | number); 0 for none. A
// character of sets 4 to 6 is its own bullet.
WORD AfBulletOf(WCHAR16 ch)
{
    switch (ch) {
    case u'*': case u'o': return 0x0600 | 34;
    case u'+': return 0x0500 | 72;
    case u'-': return 0x0400 | 50;
    case u'>': return 0x0600 | 27;
    case u'O': return 0x0400 | 0;
    case u'^': return 0x0600 | 96;
    default: break;
    }
    const int nSet = ch >> 8;
    return nSet >= 4 && nSet <= 6 ? WORD(ch) : 0;
}

bool AfTryBullet(LPCWSTR16 t, int i, STYNUMBERPATTERN* p)
{
    if (t[i] == 0)
        return false;
    const WORD wBullet = AfBulletOf(t[i]);
    if (wBullet == 0)
        return false;
    if (!AfIsSeparator(t[i + 1]))
        return false;
    p->nKind = 5;
    p->wBullet = wBullet;
    p->cchPattern = i + 1;
    return true;
}

// A number of up to four digits from t[i], then a terminator and a separator, or a separator.
bool AfTryNumber(LPCWSTR16 t, int i, STYNUMBERPATTERN* p)
{
    int j = i;
    while (j - i < kAfNumberDigits && AfIsDigit(t[j]))
        ++j;
    if (j == i)
        return false;
    int iEnd = -1;
    if (AfIsSeparator(t[j]))
        iEnd = j;
    else if (AfIsTerminator(t[j]) && AfIsSeparator(t[j + 1]))
        iEnd = j + 1;
    if (iEnd < 0)
        return false;
    LONG l = 0;
    int cZeros = 0;
    for (int k = i; k < j; ++k) {
        if (l == 0 && t[k] == u'0')
            ++cZeros;
        l = l * 10 + (t[k] - u'0');
    }
    p->nKind = 0;
    p->lNumber = l;
    p->cLeadingZeros = cZeros;
    p->cchPattern = iEnd;
    return true;
}

bool AfTryRoman(LPCWSTR16 t, int i, STYNUMBERPATTERN* p)
{
    int j = i;
    while (AfIsRomanDigit(t[j]))
        ++j;
    if (j == i || !AfIsTerminator(t[j]) || !AfIsSeparator(t[j + 1]))
        return false;
    LONG l = 0;
    if (CalcReadRoman(t + i, j - i, &l) == 0)
        return false;
    p->nKind = t[i] >= u'a' ? 3 : 4;
    p->lNumber = l;
    p->cchPattern = j + 1;
    return true;
}

bool AfTryLetter(LPCWSTR16 t, int i, STYNUMBERPATTERN* p)
{
    const WCHAR16 ch = t[i];
    const bool fLower = ch >= u'a' && ch <= u'z';
    const bool fUpper = ch >= u'A' && ch <= u'Z';
    if ((!fLower && !fUpper) || !AfIsTerminator(t[i + 1]) || !AfIsSeparator(t[i + 2]))
        return false;
    p->nKind = fLower ? 1 : 2;
    p->lNumber = LONG(ch - (fLower ? u'a' : u'A') + 1);
    p->cchPattern = i + 2;
    return true;
}

bool AfTryOutline(LPCWSTR16 t, int i, STYNUMBERPATTERN* p)
{
    int j = i;
    while (AfIsOutlineLetter(t[j]) && AfIsTerminator(t[j + 1])) {
        j += 2;
        if ((j - i) * int(sizeof(WCHAR16)) > kAfOutlineMaxBytes)
            return false;
    }
    if (j == i || !AfIsSeparator(t[j]))
        return false;
    p->nKind = 6;
    p->fOutline = TRUE;
    p->cchPattern = j;
    return true;
}

// A tab code: group 0xE0, subgroup 0 or with subgroup bit 0x10 or 0x20.
bool AfIsTabCode(WORD w)
{
    const BYTE bSub = BYTE(w >> 8);
    return BYTE(w) == kAfGroupTab && (bSub == 0 || (bSub & kAfTabSubgroupBits) != 0);
}

// The level (0 to 8) when wCode, the code at the cursor, opens one of the current outline's level
// styles: what an item turned into body text keeps of its list (its number went, its level style
// stays). -1 for any other code.
int AfLevelStyleOnHere(WORD wCode)
{
    if (wCode != kEngStyleOnCode)
        return -1;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return -1;
    return StyListLevelOfStyle(WORD(v.pIds[0] | (v.pIds[1] << 8)));
}

// Whether wCode, the code at the cursor, is one that the pattern deletion keeps before its first
// deletion. The setting codes of groups 0xD1 to 0xD3 (a new document's text starts with some; an
// outline definition is one) stand for no text and are no part of a marker typed after them:
// deleted with it, the setting would be lost. A level style's on code is kept too: a marker typed
// in body text makes it an item of that level again.
bool AfKeptBeforePattern(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    const bool fSetting = bLead >= kAfGroupSettingsFirst && bLead <= kAfGroupSettingsLast;
    return bLead == kCodeSoftSpace || bLead == 0x81 || bLead == kAfGroupBox || fSetting ||
           wCode == kAfCodeD404 || wCode == kAfCodeD405 || wCode == kAfCodeIndent || EngIsSkipCode(wCode) != 0 ||
           AfLevelStyleOnHere(wCode) >= 0;
}

// The tab codes (group 0xE0: subgroup 0, or subgroup bit 0x10 or 0x20) between the start of the
// paragraph and the mark, at most the deepest list level: the level of a marker typed there. In
// body text that keeps a level style (an item whose number went) the level starts at the style's,
// and the first tab after the style's on code is the one the item's number had, no level of its
// own. The cursor comes back.
int AfTabsBeforeInParagraph(BYTE hMark)
{
    const DWORD dwHere = EngTextCursorOffset();
    EngMarkSeek(hMark);
    int cTabs = 0;
    int iStyleLevel = -1;
    int nKept = 0;   // a tab deleted and kept for undo is no tab
    for (WORD w = EngCodePeekBack(); w != 0 && EngBreakIndex(w) == kEngNoBreak && BYTE(w) != kGroupBreak;
         w = EngCodePeekBack()) {
        if (EngTextStepBackRaw() == 0)
            break;
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        if (AfIsTabCode(w))
            ++cTabs;
        else if ((iStyleLevel = AfLevelStyleOnHere(w)) >= 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    const int iLevel = iStyleLevel >= 0 ? iStyleLevel + std::max(cTabs - 1, 0) : cTabs;
    return std::min(iLevel, kStyListDeepest);
}

}  // namespace

bool EdtParseBulletPattern(LPCWSTR16 pwzText, STYNUMBERPATTERN* pPattern)
{
    *pPattern = STYNUMBERPATTERN{};
    pPattern->pwzText = pwzText;
    if (pwzText == nullptr || pwzText[0] == 0)
        return false;
    // A lone "-" is a bullet before it is an opener.
    if (AfTryBullet(pwzText, 0, pPattern))
        return true;
    int i = 0;
    if (AfIsOpener(pwzText[0])) {
        pPattern->fOpener = TRUE;
        i = 1;
    }
    return (i > 0 && AfTryBullet(pwzText, i, pPattern)) || AfTryNumber(pwzText, i, pPattern) ||
           AfTryRoman(pwzText, i, pPattern) || AfTryLetter(pwzText, i, pPattern) ||
           AfTryOutline(pwzText, i, pPattern);
}

void EdtDeleteTypedPattern(BYTE hMark, int nMode)
{
    // Back to the start of the line: the top of the text or just after a break.
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        if (wBefore == 0 || EngBreakIndex(wBefore) != kEngNoBreak || BYTE(wBefore) == kGroupBreak)
            break;
        if (FmtCodeRetreat() == 0)
            break;
    }
    bool fDeleting = false;
    int nKept = 0;   // text deleted before and kept for undo (a list number taken off) stays as it is
    while (EngMarkCompare(hMark) == 4) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (!fDeleting && (EngTrackKeptRunAfter(&nKept) || nKept != 0 || AfKeptBeforePattern(wCode))) {
            if (FmtCodeAdvance() == 0)
                break;
            continue;
        }
        fDeleting = true;
        if (EngDeleteCode() == 0)
            break;
    }
    EngMarkGoto(hMark);
    // The pattern's last code, kept for undo, ends its run with a closing bracket written after
    // the mark: the mark stands inside the run. What follows (the list's number, the typing)
    // goes after the run, or it would be hidden text that goes with the run when its step does.
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (fDeleting && EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrClose && wSerial == g_eng.doc.wSerial) {
        const DWORD dwBefore = EngTextCursorOffset();
        (void)FmtCodeAdvance();
        if (EngTextCursorOffset() == dwBefore)
            break;
    }
    if (nMode == 1 && EngCodePeek() == kCodeSoftSpace)
        (void)EngDeleteCode();
}

void EdtScanParagraphForDropCap(BYTE hMark)
{
    g_edtAuto.bScanFlags &= BYTE(~kEdtScanMetDropCap);
    EngMarkGoto(hMark);
    // Raw steps back to the paragraph's start and raw back again: the scan reads codes and
    // formats nothing, so the codes it passes keep what they hold.
    const DWORD dwHere = EngTextCursorOffset();
    for (WORD w = EngCodePeekBack(); w != 0 && EngIsParagraphEnd(w) == 0; w = EngCodePeekBack()) {
        if (w == kEdtCodeDropCapStart) {
            g_edtAuto.bScanFlags |= kEdtScanMetDropCap;
            break;
        }
        if (EngTextStepBackRaw() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
}

int EdtQuickBullets(BYTE hMark, LPCWSTR16 pwzText, int nReason)
{
    if ((g_eng.bAutoFlags2 & kEngAuto2QuickBullets) == 0 || g_eng.pText == nullptr)
        return 0;
    if (nReason != kEdtBulletReasonTab && nReason != kEdtBulletReasonSpace)
        return 0;
    // Not in a web document, while the engine's work buffer is held (it exists only while a
    // routine uses it) or in a style's content opened for editing (a kind-16 sub-document).
    if ((g_eng.doc.bDocMode & kEngDocModeWeb) != 0 || g_eng.pWorkBuffer != nullptr ||
        g_eng.doc.wContextKind == kEngKindStyle)
        return 0;
    if (pwzText == nullptr || pwzText[0] == 0)
        return 0;
    // What is typed after a drop cap's start is the drop cap's text, not a list's number.
    EdtScanParagraphForDropCap(hMark);
    if ((g_edtAuto.bScanFlags & kEdtScanMetDropCap) != 0)
        return 0;
    // FIXME: the engine's check of the codes after the insertion point and, for reason 2, the
    // paragraph flag 0x01 are kept nowhere yet.
    STYNUMBERPATTERN pattern;
    if (!EdtParseBulletPattern(pwzText, &pattern)) {
        g_edtAuto.nLastBulletKind = -1;
        return 0;
    }
    const bool fSame = pattern.nKind == g_edtAuto.nLastBulletKind &&
                       (pattern.nKind != 5 || pattern.wBullet == g_edtAuto.wLastBullet);
    g_edtAuto.nLastBulletKind = pattern.nKind;
    g_edtAuto.wLastBullet = pattern.wBullet;
    if (fSame)
        return 0;
    pattern.iLevel = AfTabsBeforeInParagraph(hMark);
    EdtBeginAutoChange();
    ++g_eng.cAutoChange;
    // The list code deletes the typed pattern once it knows what to apply; a question cancelled
    // or a style that could not be made leaves it as typed.
    const int nApplied = StyAutoListTyped(&pattern, hMark);
    --g_eng.cAutoChange;
    if (nApplied == 0)
        return 0;
    EdtRequestLineRedraw();
    EdtAnnounceAutoChange(kEdtAutoKindBullets);
    return 1;
}

int EdtTypedMarkerTab()
{
    if ((g_eng.bAutoFlags2 & kEngAuto2QuickBullets) == 0 || g_eng.pText == nullptr || g_eng.doc.wSelection != 0)
        return 0;
    const DWORD dwHere = EngTextCursorOffset();
    // The characters typed straight before the insertion point, through the skip codes between
    // them (the brackets that close each typed run once the line has been formatted)...
    std::u16string text;
    for (WORD w = EngCodePeekBack(); text.size() < kAfMarkerMaxChars; w = EngCodePeekBack()) {
        const bool fChar = w > 0x20 && w < 0x80;
        if (!fChar && (w < 0x80 || EngIsSkipCode(w) == 0))
            break;
        if (fChar)
            text.insert(text.begin(), char16_t(w));
        if (EngTextStepBackRaw() == 0)
            break;
    }
    // ...with nothing before them in the paragraph but tabs, indents and codes that stand for no
    // character.
    // What was deleted there and is kept for undo (a list number taken off) stands for nothing.
    bool fAtStart = !text.empty();
    int nKept = 0;
    for (WORD w = EngCodePeekBack(); fAtStart && w != 0; w = EngCodePeekBack()) {
        if (EngBreakIndex(w) != kEngNoBreak || BYTE(w) == kGroupBreak)
            break;
        if (EngTextStepBackRaw() == 0)
            break;
        if (EngTrackKeptRunBack(&nKept) || nKept != 0)
            continue;
        if (!AfIsTabCode(w) && !AfKeptBeforePattern(w)) {
            fAtStart = false;
            break;
        }
    }
    EngTextMoveRawTo(dwHere);
    if (!fAtStart)
        return 0;
    const BYTE hMark = EngMarkSave();
    const int nApplied = EdtQuickBullets(hMark, reinterpret_cast<LPCWSTR16>(text.c_str()), kEdtBulletReasonTab);
    EngMarkFree(hMark);
    return nApplied;
}

// ---- QuickLines ----

namespace {

constexpr int kAfLineMinChars = 4;
constexpr WORD kAfCmdLineCreate = 0x0161;
constexpr WORD kAfCmdLineEnd = 0x0167;
constexpr LONG kAfLineHorizontal = 0;
constexpr LONG kAfLineSingle = 0;
constexpr LONG kAfLineDouble = 1;
constexpr LONG kAfLineSave = 1;
constexpr BYTE kAfToolsValue = 1;   // the value of the writing-tools codes around the line

// Runs a graphics-line command straight through its handler, as entity text runs them.
void AfRunLineCommand(WORD wNumber, LONG lValue)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, lValue);
    (void)EdtRunRawCommand(&tok);
}

bool AfIsBreakBefore()
{
    const WORD wBefore = EngCodePeekBack();
    return wBefore == 0 || EngBreakIndex(wBefore) != kEngNoBreak;
}

}  // namespace

bool EdtParseLinePattern(LPCWSTR16 pwzText, BOOL* pfDouble)
{
    if (pwzText == nullptr)
        return false;
    int i = 0;
    while (pwzText[i] == u'-')
        ++i;
    const int cHyphens = i;
    while (pwzText[i] == u'=')
        ++i;
    if (i < kAfLineMinChars || !AfIsSeparator(pwzText[i]))
        return false;
    *pfDouble = i > cHyphens ? TRUE : FALSE;
    return true;
}

int EdtQuickLines(BYTE hMark, LPCWSTR16 pwzText, int nReason)
{
    if ((g_eng.bAutoFlags2 & kEngAuto2QuickLines) == 0 || g_eng.pText == nullptr || EdtNoCorrectionState())
        return 0;
    if (nReason != kEdtLinesReasonEnter)
        return 0;
    BOOL fDouble = FALSE;
    if (!EdtParseLinePattern(pwzText, &fDouble))
        return 0;
    EdtBeginAutoChange();
    EngMarkGoto(hMark);
    EdtDeleteTypedPattern(hMark, 3);
    // The line is kept out of the writing tools' stretch, which exists only while a tool is on
    // for the document; with none on, no state codes go in (as the engine's own edit marking).
    const bool fToolsCodes = g_eng.bToolsActive != 0;
    if (fToolsCodes) {
        (void)EngPutCode5FD4(kToolsKindClose, kAfToolsValue);
        (void)FmtCodeAdvance();
    }
    ++g_eng.cAutoChange;
    AfRunLineCommand(kAfCmdLineCreate, kAfLineHorizontal);
    AfRunLineCommand(kCmdGraphicsLineStyle, fDouble ? kAfLineDouble : kAfLineSingle);
    AfRunLineCommand(kAfCmdLineEnd, kAfLineSave);
    (void)EngForwardToLineEnd();
    CQMToken hardReturn(kCmdHardReturn);
    (void)StyRunPreviewToken(&hardReturn);
    --g_eng.cAutoChange;
    if (fToolsCodes)
        (void)EngPutCode5FD4(kToolsKindOpen, kAfToolsValue);
    // Back over the codes to the break the new paragraph starts after.
    while (!AfIsBreakBefore() && FmtCodeRetreat() != 0) {
    }
    EngMarkUpdate(hMark);
    EdtAnnounceAutoChange(kEdtAutoKindLines);
    return 1;
}

// ---- DavidOvezs ----

namespace {

constexpr LONG kAfSelectChars = 1;          // SelectOn's mode: characters
constexpr LONG kAfLinkPlain = 0;
constexpr LONG kAfLinkMacro = 1;

// Whether the address names a macro file the macro layer finds: its 8-bit form ends in ".qxm"
// in any case.
bool AfIsMacroAddress(LPCWSTR16 pwzAddress)
{
    std::string name;
    for (LPCWSTR16 p = pwzAddress; *p != 0; ++p)
        PlatAppendUtf8(name, char32_t(*p));
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".qxm" && MacFindMacroFile(name.c_str()) != FALSE;
}

}  // namespace

void EdtDavidOvez(BYTE hStart, BYTE hEnd, LPCWSTR16 pwzAddress)
{
    if (g_eng.pText == nullptr || pwzAddress == nullptr)
        return;
    EngMarkGoto(hStart);
    CQMToken select(kCmdSelectOn);
    (void)select.SetParamCount(1);
    (void)select.SetParamInteger(0, kAfSelectChars);
    (void)SelectOn(&select);
    EngMarkGoto(hEnd);
    EdtExtendSelection();
    EdtRefreshCursor();
    EdtBeginAutoChange();
    ++g_eng.cAutoChange;
    CQMToken link(kCmdHypertextCreate);
    (void)link.SetParamCount(3);
    (void)link.SetParamInteger(0, AfIsMacroAddress(pwzAddress) ? kAfLinkMacro : kAfLinkPlain);
    (void)link.SetParamString(1, pwzAddress);
    (void)link.SetParamString(2, reinterpret_cast<LPCWSTR16>(u""));
    (void)link.Send();
    --g_eng.cAutoChange;
    CQMToken end(kCmdSelectOff);
    CmdEndCommand(&end);
}

// ---- Helpers of the rules ----

namespace {

// A code that may stand before a paragraph's first character: one standing for no character or
// one the pattern deletion keeps, less the soft space and 0x81, which are text.
bool AfMayStartParagraph(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    if (bLead == kCodeSoftSpace || bLead == 0x81)
        return false;
    return AfChar(wCode) == 0 || AfKeptBeforePattern(wCode);
}

}  // namespace

int EdtPrevCharIsSpace(int nDelete)
{
    bool fSpace = false;
    DWORD dwSpace = 0;
    {
        const AFLOOKBACK look;
        while (EngTextStepBackRaw() != 0) {
            const WCHAR16 ch = AfChar(EngCodePeek());
            if (ch == 0)
                continue;
            fSpace = AfIsSpace(ch);
            dwSpace = EngTextCursorOffset();
            break;
        }
    }
    if (fSpace) {
        AfRetreatTo(dwSpace);
        return 1;
    }
    if (nDelete == 1) {
        const DWORD dwStart = EngTextCursorOffset();
        // Forward over the codes that stand for no character; the first character is deleted
        // when it is the soft space.
        for (WORD wCode = EngCodePeek(); wCode != 0; wCode = EngCodePeek()) {
            if (BYTE(wCode) == kCodeSoftSpace) {
                (void)EngDeleteCode();
                break;
            }
            if (AfChar(wCode) != 0 || FmtCodeAdvance() == 0)
                break;
        }
        AfRetreatTo(dwStart);
    }
    return 0;
}

bool EdtAtParagraphStart()
{
    const AFLOOKBACK look;
    while (EngTextStepBackRaw() != 0) {
        const WORD wCode = EngCodePeek();
        if (EngIsParagraphEnd(wCode) != 0)
            return true;
        if (!AfMayStartParagraph(wCode))
            return false;
    }
    return true;
}
