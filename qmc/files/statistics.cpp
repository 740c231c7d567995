// statistics.cpp: the document statistics walk and the query that answers its nine figures.
#include "files/statistics.h"

#include "boxes/layout/coderecord.h"
#include "boxes/seams.h"
#include "boxes/textseams.h"
#include "format/codesearch.h"
#include "commands/subdocstate.h"
#include "core/appservices.h"
#include "dialogs/24/seams.h"
#include "docwnd/docservices.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/comments.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pfxtext.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "objects/language.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/registry.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The nine counts in their fixed order; pages may be null.
enum : int {
    kStChars, kStWords, kStLines, kStSentences, kStParagraphs, kStPages,
    kStAvgWordLength, kStAvgWordsPerSentence, kStMaxWordsPerSentence, kStCounts
};
struct STATSCOUNTS {
    DWORD* ap[kStCounts];
    DWORD& operator[](int i) const { return *ap[i]; }
};

// How a walk of one text ended.
enum class StatsEnd { kDone, kStopped, kNoLanguage };

// The word-delimiter list of the registry.
struct STATSDELIMS {
    char sz[kFilDelimitersMax + 1];
    size_t cch;
    bool fQuotes;              // the list holds '"': the typographic quotes are delimiters too
};

// The typographic quotes of the program's character set.
constexpr WCHAR16 kStQuoteOpen = 0x041F;
constexpr WCHAR16 kStQuoteClose = 0x0420;
// The characters that close lines, as EngCodeToChar answers them.
constexpr WCHAR16 kStLineEnd = 0xF90A;
constexpr WCHAR16 kStPageEnd = 0xF90C;
constexpr WCHAR16 kStParaEnd = 0xF90D;
// The classifier's bits.
constexpr DWORD kStWordChar = 0x0003;
constexpr DWORD kStTextChar = 0x0004;
constexpr DWORD kStWordEnd = 0x2030;
constexpr DWORD kStSentenceEnd = 0x2020;
constexpr DWORD kStParagraphEnd = 0x2000;
// Codes the walk treats apart.
constexpr WORD kStSoftHyphenWord = 0x83;   // a word split by a soft hyphen: one word less
constexpr WORD kStDeletableReturn = 0xBC;  // read as a paragraph end
constexpr WORD kStLineCode = 0x14D0;       // a break code that is one more line
constexpr BYTE kStFirstByteSoftPage = 0xCD;
constexpr WORD kStNoCloseBreak = 0x3D0;
constexpr BYTE kStGroupHeader = 0xD6;
constexpr BYTE kStGroupNote = 0xD7;
constexpr BYTE kStHeaderLastSubgroup = 6;
constexpr BYTE kStGroupBox = 0xDF;
constexpr BYTE kStCodeNoText = 0x40;       // a sub-text code's flag: nothing to count inside
// Progress is reported once more than this many steps were made since the last report.
constexpr int kStStepsPerReport = 4;

// Reads the default value of the delimiter key: an empty list when the key does not open, the
// value cannot be read or is longer than kFilDelimitersMax characters.
STATSDELIMS StatsReadDelimiters()
{
    STATSDELIMS d{};
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kFilDelimitersKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return d;
    char ab[kFilDelimitersMax + 2] = {};
    DWORD cb = sizeof ab - 1;
    DWORD dwType = 0;
    const LSTATUS ls = RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(ab), &cb);
    (void)RegCloseKey(hKey);
    if (ls != ERROR_SUCCESS || dwType != REG_SZ)
        return d;
    const size_t cch = strnlen(ab, std::min<size_t>(cb, sizeof ab - 1));
    if (cch > kFilDelimitersMax)
        return d;
    std::memcpy(d.sz, ab, cch);
    d.cch = cch;
    d.fQuotes = std::memchr(d.sz, '"', cch) != nullptr;
    return d;
}

// Whether a word end at ach[4] joins its two sides instead: the current character is one of the
// list's (or a typographic quote when the list holds '"') and the next one is printable.
bool StatsDelimiterJoins(const STATSDELIMS& d, const WCHAR16 ach[7])
{
    if (d.cch == 0)
        return false;
    const WCHAR16 chNext = ach[5];
    const bool fNextPrintable = chNext > 0x20 && (chNext < 0x7F || chNext == kStQuoteOpen || chNext == kStQuoteClose);
    if (!fNextPrintable)
        return false;
    const WCHAR16 ch = ach[4];
    if (d.fQuotes && (ch == kStQuoteOpen || ch == kStQuoteClose))
        return true;
    return ch < 0x80 && ch != 0 && std::memchr(d.sz, int(ch), d.cch) != nullptr;
}

// The state of the walk of one text.
struct STATSWALK {
    bool fInWord = false;
    bool fInSentence = false;
    bool fInParagraph = false;
    // The words of the sentence under way: 32 bits, so a sentence of any length keeps its count.
    DWORD dwSentenceWords = 0;
    int cSteps = 0;
    WCHAR16 ach[7] = {};       // four before, the current character, two after
};

void StatsCloseSentence(const STATSCOUNTS& c, STATSWALK& w)
{
    if (!w.fInSentence)
        return;
    c[kStMaxWordsPerSentence] = std::max(c[kStMaxWordsPerSentence], w.dwSentenceWords);
    w.dwSentenceWords = 0;
    w.fInSentence = false;
    ++c[kStSentences];
}

void StatsCloseParagraph(const STATSCOUNTS& c, STATSWALK& w)
{
    if (!w.fInParagraph)
        return;
    w.fInParagraph = false;
    ++c[kStParagraphs];
}

void StatsRaisePages(const STATSCOUNTS& c)
{
    if (c.ap[kStPages] != nullptr)
        c[kStPages] = std::max<DWORD>(c[kStPages], DWORD(FmtPageIndex()) + 1);
}

// Counts one character code (wCode, standing for ch) at the cursor.
void StatsCountChar(const STATSCOUNTS& c, STATSWALK& w, const STATSDELIMS& d, WORD wCode, WCHAR16 ch)
{
    std::copy(w.ach + 1, w.ach + 5, w.ach);
    w.ach[4] = ch;
    w.ach[5] = EdtGetAdjacentChar(1, 1);
    w.ach[6] = EdtGetAdjacentChar(1, 2);
    const DWORD dwClass = EngLanguageCharPairQuery(w.ach, 7);
    if ((dwClass & kStWordChar) != 0) {
        ++c[kStChars];
        w.fInWord = w.fInSentence = w.fInParagraph = true;
    } else if ((dwClass & kStTextChar) != 0) {
        ++c[kStChars];
        w.fInSentence = w.fInParagraph = true;
    }
    if ((dwClass & kStWordEnd) != 0 && w.fInWord) {
        if (!StatsDelimiterJoins(d, w.ach)) {
            ++c[kStWords];
            ++w.dwSentenceWords;
        }
        w.fInWord = false;
    }
    if ((dwClass & kStSentenceEnd) != 0)
        StatsCloseSentence(c, w);
    if ((dwClass & kStParagraphEnd) != 0)
        StatsCloseParagraph(c, w);
    StatsRaisePages(c);
    if (ch == kStLineEnd || ch == kStParaEnd) {
        ++c[kStLines];
    } else if (ch == kStPageEnd) {
        if (BYTE(wCode) != kStFirstByteSoftPage && wCode != kStNoCloseBreak) {
            StatsCloseSentence(c, w);
            StatsCloseParagraph(c, w);
        }
        ++c[kStLines];
    }
}

// The selection state the walk puts back.
struct STATSSELECTION {
    WORD wSelection;
    BYTE hSelAnchor;
};

StatsEnd StatsCountText(const STATSCOUNTS& c, const STATSDELIMS& d, int nDepth);

// Steps over the code after the cursor; false when the text ended or the step did not move.
bool StatsStep()
{
    const DWORD dwBefore = EngTextCursorDistance();
    if (FmtCodeAdvance() == 0)
        return false;
    return EngTextCursorDistance() != dwBefore;
}

// Whether the structure code after the cursor has no text to count: no packet, a packet no
// longer than a text header, or the code's no-text flag.
bool StatsSubTextEmpty()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return true;
    if ((v.bFlags & kStCodeNoText) != 0)
        return true;
    if (v.nIds == 0 || v.pIds == nullptr)
        return true;
    WORD wId = WdsGetU16(v.pIds);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wId == 0 || pArea == nullptr)
        return true;
    // A comment's code names its record, which names the text.
    if (v.bGroup == kEngCommentGroup && v.bSubgroup == kEngCommentSubgroup &&
        getPrefixType(pArea, wId) == kEngCommentRecordType) {
        BYTE abHead[4] = {};
        if (getPrefixSize(pArea, wId) < LONG(sizeof abHead) ||
            readPrefixData(pArea, wId, 0, abHead, LONG(sizeof abHead)) != LONG(sizeof abHead))
            return true;
        wId = WdsGetU16(abHead + 2);
        if (wId == 0)
            return true;
    }
    return getPrefixSize(pArea, wId) <= LONG(kPfxTextHeader);
}

// Enters the text of the structure code after the cursor: its owner opens a header or footer,
// and enters a note or comment that is open already; a note or comment that is not (each is
// released again when its editing ends) is opened here with its packet's text, and the leave
// saves and releases it as it does after editing. Whether the text is current now.
bool StatsEnterSubText()
{
    DOCSTATE* hParent = g_eng.hDocCurrent;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return false;
    const int nAllows = EngCodeHandlerAllows(nullptr);
    if (g_eng.hDocCurrent != hParent)
        return nAllows != 0;
    if (v.bGroup == kEngCommentGroup && v.bSubgroup == kEngCommentSubgroup)
        return EngCommentOpen() != nullptr && g_eng.hDocCurrent != hParent;
    if (v.bGroup != kStGroupNote || v.nIds == 0 || v.pIds == nullptr)
        return false;
    const WORD wKind = EngSubDocKindOfCode(v.bGroup, v.bSubgroup);
    return EngSubDocOpenWithText(WdsGetU16(v.pIds), wKind) != nullptr && g_eng.hDocCurrent != hParent;
}

// Counts the text of the header, footer or note code after the cursor (pages only when the
// counts carry them), then steps over the code.
StatsEnd StatsCountSubText(const STATSCOUNTS& c, const STATSDELIMS& d, int nDepth)
{
    if (nDepth >= kEngSubDocMaxLevels || StatsSubTextEmpty() || !StatsEnterSubText()) {
        (void)StatsStep();
        return StatsEnd::kDone;
    }
    const StatsEnd end = StatsCountText(c, d, nDepth + 1);
    EdtExitSubdocAndStep();
    return end;
}

// Counts a box's text and caption without pages, then steps over its code.
StatsEnd StatsCountBox(const STATSCOUNTS& c, const STATSDELIMS& d, int nDepth)
{
    BOXRECORD* pBox = BoxGetRefAtCursor();
    if (pBox == nullptr || nDepth >= kEngSubDocMaxLevels) {
        if (pBox != nullptr)
            BoxRecordFree(pBox);
        (void)StatsStep();
        return StatsEnd::kDone;
    }
    STATSCOUNTS inner = c;
    inner.ap[kStPages] = nullptr;
    StatsEnd end = StatsEnd::kDone;
    // Each part is left without a step, so the box's code is stepped over once, after both.
    const auto countPart = [&](int (*pfnEnter)(const BOXRECORD*)) {
        DOCSTATE* hParent = g_eng.hDocCurrent;
        if (end != StatsEnd::kDone || pfnEnter(pBox) == 0 || g_eng.hDocCurrent == hParent)
            return;
        end = StatsCountText(inner, d, nDepth + 1);
        EngSubDocLeave();
        EdtFollowSubstructEdit();
    };
    if (BoxHasTextContent(pBox))
        countPart(BoxEnterTextContent);
    countPart(BoxEnterCaption);
    BoxRecordFree(pBox);
    (void)StatsStep();
    return end;
}

// Counts the current text (its selection when one is on) into c; the cursor and the selection
// are as they were afterwards.
StatsEnd StatsCountText(const STATSCOUNTS& c, const STATSDELIMS& d, int nDepth)
{
    ++c[kStLines];
    // Without a current text there is nothing to walk: an empty text's counts.
    if (g_eng.pText == nullptr)
        return StatsEnd::kDone;
    const STATSSELECTION sel{g_eng.doc.wSelection, g_eng.doc.hSelAnchor};
    const BYTE hHome = EngMarkSave();
    const auto restore = [&] {
        EngMarkReturn(hHome);
        g_eng.doc.wSelection = sel.wSelection;
        g_eng.doc.hSelAnchor = sel.hSelAnchor;
    };

    // The range: from the earlier end of the selection to its later one, else the whole text.
    DWORD dwEndDist = 0;
    if (sel.wSelection != 0 && EngMarkSlot(sel.hSelAnchor) != nullptr) {
        const int nAnchor = EngMarkCompare(sel.hSelAnchor);
        if (nAnchor == 1) {
            dwEndDist = EngTextCursorDistance();
            EngMarkReturn(EngMarkCopy(sel.hSelAnchor));
        } else {
            dwEndDist = nAnchor == 4 ? EngMarkSlot(sel.hSelAnchor)->dwDist : EngTextCursorDistance();
        }
    } else {
        (void)EngGotoTop();
    }

    STATSWALK w;
    for (int i = 0; i < 4; ++i)
        w.ach[3 - i] = EdtGetAdjacentChar(0, i);
    while (EngTextCursorDistance() > dwEndDist) {
        const int nLanguage = AppLoadProofwell();
        if (nLanguage == 1) {
            restore();
            return StatsEnd::kNoLanguage;
        }
        if (nLanguage != 0) {
            if (!StatsStep())
                break;
            continue;
        }
        if (w.cSteps > kStStepsPerReport) {
            if (c.ap[kStPages] != nullptr) {
                const BYTE hHere = EngMarkSave();
                const DWORD adw[6] = {c[kStChars], c[kStWords], c[kStLines], c[kStSentences], c[kStParagraphs], c[kStPages]};
                const int nStop = VwStatisticsProgress(adw);
                EngMarkReturn(hHere);
                if (nStop != 0) {
                    restore();
                    return StatsEnd::kStopped;
                }
            }
            w.cSteps = 0;
        }
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        const BYTE bLead = BYTE(wCode);
        const BYTE bSub = BYTE(wCode >> 8);
        StatsEnd end = StatsEnd::kDone;
        bool fMoved = true;
        if (wCode == kStSoftHyphenWord) {
            // A word never counts below nothing.
            if (c[kStWords] != 0)
                --c[kStWords];
            fMoved = StatsStep();
        } else if (bLead == kStGroupHeader && bSub <= kStHeaderLastSubgroup) {
            STATSCOUNTS inner = c;
            inner.ap[kStPages] = nullptr;
            end = StatsCountSubText(inner, d, nDepth);
        } else if (wCode == 0xD7 || wCode == 0x2D7 || wCode == 0x1DD4) {
            end = StatsCountSubText(c, d, nDepth);
        } else if (bLead == kStGroupBox && bSub <= 2) {
            end = StatsCountBox(c, d, nDepth);
        } else {
            if (wCode == kStLineCode)
                ++c[kStLines];
            const WCHAR16 ch = wCode == kStDeletableReturn ? kStParaEnd : EngCodeToChar(kEngAfterCursor, wCode);
            if (ch != 0)
                StatsCountChar(c, w, d, wCode, ch);
            fMoved = StatsStep();
        }
        if (end != StatsEnd::kDone) {
            restore();
            return end;
        }
        if (!fMoved)
            break;
        ++w.cSteps;
    }

    if (w.fInWord) {
        ++c[kStWords];
        ++w.dwSentenceWords;
        w.fInWord = false;
    }
    StatsCloseSentence(c, w);
    StatsCloseParagraph(c, w);
    StatsRaisePages(c);
    restore();
    c[kStMaxWordsPerSentence] = std::max(c[kStMaxWordsPerSentence], w.dwSentenceWords);
    // Unsigned division with halves rounded up.
    if (c[kStChars] != 0 && c[kStWords] != 0)
        c[kStAvgWordLength] = (c[kStChars] + c[kStWords] / 2) / c[kStWords];
    if (c[kStWords] != 0 && c[kStSentences] != 0)
        c[kStAvgWordsPerSentence] = (c[kStWords] + c[kStSentences] / 2) / c[kStSentences];
    return StatsEnd::kDone;
}

} // namespace

int FilCountDocumentStatistics(DWORD* pdwChars, DWORD* pdwWords, DWORD* pdwLines, DWORD* pdwSentences,
                               DWORD* pdwParagraphs, DWORD* pdwPages, DWORD* pdwAvgWordLength,
                               DWORD* pdwAvgWordsPerSentence, DWORD* pdwMaxWordsPerSentence)
{
    const STATSCOUNTS c{{pdwChars, pdwWords, pdwLines, pdwSentences, pdwParagraphs, pdwPages, pdwAvgWordLength,
                         pdwAvgWordsPerSentence, pdwMaxWordsPerSentence}};
    const STATSDELIMS d = StatsReadDelimiters();
    return StatsCountText(c, d, 0) == StatsEnd::kNoLanguage ? kFilStatsNoLanguage : kFilStatsDone;
}

TOKENPARAM* envDocumentInformation(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*cArgs*/, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(kStCounts);
    if (pCells == nullptr)
        return nullptr;
    DWORD adw[kStCounts] = {};
    if (FilCountDocumentStatistics(&adw[0], &adw[1], &adw[2], &adw[3], &adw[4], &adw[5], &adw[6], &adw[7],
                                   &adw[8]) != kFilStatsDone) {
        (void)EngParamArrayFree(pCells);
        return nullptr;
    }
    for (int i = 0; i < kStCounts; ++i)
        (void)pCells[i].SetTypeF(LONG(adw[i]), 0);
    *pnCount = kStCounts;
    return pCells;
}

namespace {

inline constexpr int kVwStatsShowEvery = 500;    // the counts are shown on every 501st call
inline constexpr int kVwStatsFirstItem = 11;

}  // namespace

int VwStatsPump(const DWORD adwCounts[6])
{
    const HWND hDlg = DlgStatsWindow();
    if (hDlg == nullptr)
        return 0;
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_CHAR && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE))
            PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    int* pnCalls = DlgStatsCallCounter();
    if (*pnCalls == 0)
        return 1;
    if (++*pnCalls > kVwStatsShowEvery) {
        *pnCalls = 1;
        const DWORD adwAll[9] = {adwCounts[0], adwCounts[1], adwCounts[2], adwCounts[3],
                                 adwCounts[4], adwCounts[5], 0, 0, 0};
        VwStatsShowCounts(hDlg, adwAll);
    }
    return 0;
}

int VwStatisticsProgress(const DWORD adwCounts[6])
{
    return VwStatsPump(adwCounts);
}

void VwStatsShowCounts(HWND hDlg, const DWORD adwCounts[9])
{
    if (hDlg == nullptr || DlgStatsWindow() != hDlg)
        return;
    for (int i = 0; i < 9; ++i) {
        if (adwCounts[i] == 0)
            continue;
        char sz[16];
        std::snprintf(sz, sizeof(sz), "%lu", static_cast<unsigned long>(adwCounts[i]));
        SetDlgItemTextA(hDlg, kVwStatsFirstItem + 2 * i, sz);
    }
}
