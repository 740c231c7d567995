// corrections.cpp: the typing corrections on the word just typed and the proofing requests.
#include "format/state/corrections.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/state/typing.h"
#include "objects/peerevents.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/winuser.h"
#include "tools/prfrequest.h"

#include <cstring>
#include <vector>

namespace {

// Ordinal check answer and its flag.
constexpr WORD kOrdinalAnswer = 32;
constexpr WORD kOrdinalFlagSuffix = 0x01;
constexpr int kOrdinalMaxChars = 40;

// A letter is a character whose two case forms differ, so digits, punctuation and the letters of
// scripts without case do not count.
bool CaseIsLetter(WCHAR16 ch) { return wtolower(ch) != wtoupper(ch); }
bool CaseIsUpper(WCHAR16 ch) { return CaseIsLetter(ch) && wtoupper(ch) == ch; }
bool CaseIsLower(WCHAR16 ch) { return CaseIsLetter(ch) && wtolower(ch) == ch; }
bool CaseIsDigit(WCHAR16 ch) { return ch >= '0' && ch <= '9'; }

int WordLength(LPCWSTR16 pwz)
{
    int n = 0;
    while (pwz[n] != 0)
        ++n;
    return n;
}

WORD ProofRequest(PRFREQUEST* pRequest)
{
    // Without a registered callback the answer is 0 and the block keeps what the caller put in it.
    const PRFREQUESTPROC pfn = EngCallHook(g_engHooks.pfnProofRequestCallback, PRFREQUESTPROC(nullptr));
    if (pfn == nullptr)
        return 0;
    pfn(pRequest);
    return pRequest->wResult;
}

}  // namespace

WORD FmtProofRequestBounds(LPCWSTR16 pwzWord, int cch, int nOption, int* piStart, int* piEnd,
                           int* piStartOut, int* piEndOut)
{
    PRFREQUEST r{};
    r.wRequest = kPrfRequestBounds;
    r.pwzWord = pwzWord;
    r.cchWord = cch;
    r.nOption = nOption;
    r.iStart = *piStart;
    r.iEnd = *piEnd;
    // Preset to the input range, so that without a component the caller gets its own bounds back.
    r.iStartOut = *piStart;
    r.iEndOut = *piEnd;
    const WORD wResult = ProofRequest(&r);
    *piStart = r.iStart;
    *piEnd = r.iEnd;
    *piStartOut = r.iStartOut;
    *piEndOut = r.iEndOut;
    return wResult;
}

WORD FmtProofRequestCheck(int nKind, LPCWSTR16 pwzWord, int a, int b, int c, int d, WORD* pwFlags)
{
    PRFREQUEST r{};
    r.wRequest = kPrfRequestOrdinal;
    r.pwzWord = pwzWord;
    r.cchWord = pwzWord != nullptr ? WordLength(pwzWord) : 0;
    r.nKind = nKind;
    r.anArgs[0] = a;
    r.anArgs[1] = b;
    r.anArgs[2] = c;
    r.anArgs[3] = d;
    const WORD wResult = ProofRequest(&r);
    *pwFlags = r.wFlags;
    return wResult;
}

int FmtCaseKind(LPCWSTR16 pwzWord)
{
    if (pwzWord == nullptr || pwzWord[0] == 0 || EngCallHook(g_engHooks.pfnProofCaseTestRefused, FALSE))
        return kFmtCaseNone;
    int i = 0;
    while (pwzWord[i] != 0 && !CaseIsLetter(pwzWord[i]))
        ++i;
    if (pwzWord[i] == 0)
        return kFmtCaseNone;
    const WCHAR16 chFirst = pwzWord[i];
    const WCHAR16 chSecond = pwzWord[i + 1];
    // For "(THe" i is 1: T and H are capitals and e is lower-case. The tests run left to right, so
    // i + 2 is read only after a non-zero second character and is at most the ending 0.
    if (CaseIsUpper(chFirst) && CaseIsUpper(chSecond) && chSecond != 0 && CaseIsLower(pwzWord[i + 2]))
        return kFmtCaseTwoCapitals;
    if (!CaseIsLower(chFirst) || chSecond == 0)
        return kFmtCaseNone;
    // Every further letter upper-case, and at least one of them.
    bool fUpper = false;
    for (int j = i + 1; pwzWord[j] != 0; ++j) {
        // Characters that are no letters neither count nor disqualify: "tH1" is of the caps-lock
        // kind, while "t1" has no upper-case letter and is of none.
        if (!CaseIsLetter(pwzWord[j]))
            continue;
        if (!CaseIsUpper(pwzWord[j]))
            return kFmtCaseNone;
        fUpper = true;
    }
    return fUpper ? kFmtCaseCapsLock : kFmtCaseNone;
}

void FmtFixTypedCase(BYTE hCursorMark, LPCWSTR16 pwzWord)
{
    const int nKind = FmtCaseKind(pwzWord);
    // A null word has kind none, so WordLength never gets a null pointer from here.
    const int cch = nKind != kFmtCaseNone ? WordLength(pwzWord) : 0;
    // The two-capitals fix also needs pfnFindWord to answer 0 or more; without that hook the
    // default of -1 leaves the word alone.
    if (nKind == kFmtCaseTwoCapitals && (g_eng.bAutoFlags1 & kEngAuto1TwoCapitals) != 0 &&
        EngCallHook(g_engHooks.pfnFindWord, -1, pwzWord, cch) >= 0) {
        std::vector<WCHAR16> word(pwzWord, pwzWord + cch);
        int i = 0;
        // Needs no end test, because kind 1 proves that a letter is there and that a second
        // capital follows it. "THe" becomes "The", with its length unchanged.
        while (!CaseIsLetter(word[size_t(i)]))
            ++i;
        word[size_t(i + 1)] = wtolower(word[size_t(i + 1)]);
        (void)EngCallHook(g_engHooks.pfnReplaceWord, 0, word.data(), cch);
    } else if (nKind == kFmtCaseCapsLock && (g_eng.bAutoFlags2 & kEngAuto2CapsFix) != 0 &&
               (GetKeyState(VK_CAPITAL) & 0x01) != 0) {
        int iStart = 0;
        int iEnd = cch;
        int iFrom = 0;
        int iTo = cch;
        (void)FmtProofRequestBounds(pwzWord, cch, 0, &iStart, &iEnd, &iFrom, &iTo);
        // The component's bounds index the copy made next, so a range that is empty or leaves the
        // word is replaced by the whole word.
        if (iFrom < 0 || iTo > cch || iFrom >= iTo) {
            iFrom = 0;
            iTo = cch;
        }
        std::vector<WCHAR16> word(pwzWord, pwzWord + cch);
        bool fFirst = true;
        for (int i = iFrom; i < iTo; ++i) {
            WCHAR16& ch = word[size_t(i)];
            if (!CaseIsLetter(ch))
                continue;
            // Only a letter uses up the capital: "tHE" becomes "The", and in "(tHE" the bracket is
            // passed over first.
            ch = fFirst ? wtoupper(ch) : wtolower(ch);
            fFirst = false;
        }
        (void)EngCallHook(g_engHooks.pfnReplaceWord, 0, word.data(), cch);
        g_eng.capsLockFixPending = 1;
        EngCallHook(g_engHooks.pfnPeerNotifyEvent, kObjEventCapsLockFixed);
    }
    // Reached whether or not a correction was made, also for a null word.
    EngMarkGotoReformat(hCursorMark);
}

void FmtFixOrdinal(BYTE hCursorMark, LPCWSTR16 pwzWord)
{
    if ((g_eng.bAutoFlags2 & kEngAuto2QuickOrdinals) == 0 || pwzWord == nullptr)
        return;
    const int cch = WordLength(pwzWord);
    int iStart = 0;
    int iEnd = cch;
    int iFrom = 0;
    int iTo = cch;
    (void)FmtProofRequestBounds(pwzWord, cch, 0, &iStart, &iEnd, &iFrom, &iTo);
    WORD wFlags = 0;
    // With no component loaded the result is 0, so the word stays as typed.
    if (FmtProofRequestCheck(0, pwzWord, iFrom, iTo, 0, 0, &wFlags) != kOrdinalAnswer ||
        (wFlags & kOrdinalFlagSuffix) == 0)
        return;
    int iSuffix = 0;
    while (iSuffix < cch && !CaseIsLetter(pwzWord[iSuffix]))
        ++iSuffix;
    // Something must stand before the first letter and a letter must be found: "21st" gives
    // iSuffix 2 and goes on, "st" gives 0 and "21" gives 2, its full length, so both stop.
    if (iSuffix == 0 || iSuffix >= cch || cch >= kOrdinalMaxChars)
        return;
    // A digit after the first letter, as in "1a2", rules the word out.
    for (int i = iSuffix + 1; i < cch; ++i)
        if (CaseIsDigit(pwzWord[i]))
            return;
    std::vector<WCHAR16> text(pwzWord, pwzWord + iSuffix);
    // "21st" becomes 21, superscript on, st, superscript off: six characters from four, so the
    // replacement is passed with text.size() and not cch.
    text.push_back(kTypedSuperscriptOn);
    text.insert(text.end(), pwzWord + iSuffix, pwzWord + cch);
    text.push_back(kTypedSuperscriptOff);
    (void)EngCallHook(g_engHooks.pfnReplaceWord, 0, text.data(), int(text.size()));
    EngCallHook(g_engHooks.pfnPeerNotifyEvent, kObjEventOrdinalFixed);
    EngMarkGotoReformat(hCursorMark);
}
