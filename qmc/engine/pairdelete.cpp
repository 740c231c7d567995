// pairdelete.cpp: paired-code deletion through the pair table, the formatting-preserving
// character loop, the codes a range deletion keeps, raw removals and the kept copy of a code.
#include "engine/pairdelete.h"

#include "engine/redrawflags.h"
#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/stepping.h"
#include "engine/styleonoff.h"
#include "engine/breaks.h"
#include "engine/namedpackets.h"
#include "codes/stylerecord.h"
#include "engine/undostream.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>


namespace {

// The fixed-length pair codes beside 0xF2 and 0xF3.
constexpr BYTE kCodePairFixedOpen = 0xFB;
constexpr BYTE kCodePairFixedClose = 0xFC;
// The outline codes whose pairing depends on an 0xC2 code after them.
constexpr WORD kCodeWordOutlineOpen = EngMakeCodeWord(kGroupFormat, 0x64);
constexpr WORD kCodeWordOutlineClose = EngMakeCodeWord(kGroupFormat, 0x65);
constexpr BYTE kCodeOutlineFollower = 0xC2;
// The group whose codes carry a pair id in their data (0x00DD and 0x02DD with their closing
// members).
constexpr BYTE kGroupPairId = 0xDD;
// The codes whose deletion raises the pairs-pass depth besides 0xF2 and 0xF3.
constexpr BYTE kSubRevisionFirst = 0x56;
constexpr BYTE kSubRevisionLast = 0x59;

// The group 0xD4 subgroups that a paragraph join never deletes.
constexpr BYTE kKeepSetD4Excluded[] = {
    0x00, 0x01, 0x02, 0x03, 0x07, 0x0E, 0x0F, 0x16, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1E,
    0x22, 0x23, 0x24, 0x26, 0x27, 0x2A, 0x2B, 0x2C, 0x2D, 0x3A, 0x3B, 0x40, 0x41, 0x47,
    0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x62, 0x63,
};
// The other words a paragraph join deletes.
constexpr WORD kKeepSetWords[] = {0x00D7, 0x02D7, 0x00DD, 0x00DF, 0x01DF, 0x04DD, 0x06DD, 0x17D3};
// The document mode in which 0x05D4 and 0x25D4 stay.
constexpr BYTE kDocModeKeepsD4Pair = 5;

// A code as a pair member: the pair's key and which member it is.
struct PAIRMEMBER {
    BYTE bGroup;
    BYTE bSubgroup;        // the subgroup or second byte as the text holds it
    BYTE bKeySubgroup;     // the opening member's subgroup: the pair's key
    BYTE bKind;
    bool fSecond;          // the closing member
    WORD wPairId;
};

// The subgroup bit that tells a pair's members apart, by kind: kind 1 bit 0x01, kinds 2, 4 and
// 5 bit 0x02; the fixed-length pairs and kinds 6 and 7 differ in their lead byte or kind.
BYTE MemberBit(BYTE bLead, BYTE bKind)
{
    if (EngCodeClass(bLead) != kCodeClassVar)
        return 0;
    if (bKind == 1)
        return 0x01;
    if (bKind == 2 || bKind == 4 || bKind == 5)
        return 0x02;
    return 0;
}

// The pair id a code carries: the first 16-bit word of the data of a group 0xDD code, read only
// when the code is whole and its data holds the word; 0 for every other code.
WORD PairIdAfterCursor(WORD wCode)
{
    if (BYTE(wCode & 0xFF) != kGroupPairId)
        return 0;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.cbData < 2)
        return 0;
    return WORD(v.pData[0] | (v.pData[1] << 8));
}

// Reads the code after the cursor as a pair member; false when it is no paired code.
bool MemberAfterCursor(PAIRMEMBER* pm)
{
    BYTE bLead = 0;
    BYTE bSecond = 0;
    BYTE bKind = 0;
    BYTE bMember = 0;
    if (EngCallHook(g_engHooks.pfnCodeKindAt, 0, &bLead, &bSecond, &bKind, &bMember) == 0)
        return false;
    pm->bGroup = bLead;
    pm->bSubgroup = bSecond;
    pm->bKind = bKind;
    pm->fSecond = (bMember & kEngMemberSecond) != 0;
    const BYTE bBit = MemberBit(bLead, bKind);
    if (bLead == kCodeAttrOn || bLead == kCodeAttrOff) {
        // Attribute codes keep six bits of their second byte; the pair is keyed on 0xF2.
        pm->bGroup = kCodeAttrOn;
        pm->bSubgroup = BYTE(bSecond & (kCodeAttrWordMask >> 8));
        pm->bKeySubgroup = pm->bSubgroup;
    } else if (bLead == kCodePairFixedOpen || bLead == kCodePairFixedClose) {
        pm->bGroup = kCodePairFixedOpen;
        pm->bKeySubgroup = bSecond;
    } else {
        pm->bKeySubgroup = BYTE(bSecond & ~bBit);
    }
    pm->wPairId = PairIdAfterCursor(WORD(bLead | (bSecond << 8)));
    return true;
}

// Whether a member is a highlight code: highlighting does not nest, an on code ends at the next
// off code whatever colour either carries.
bool IsHighlight(const PAIRMEMBER& m)
{
    return m.bGroup == kCodePairFixedOpen;
}

// Whether two members belong to the same pair (kinds 6 and 7 pair with each other).
bool SamePair(const PAIRMEMBER& a, const PAIRMEMBER& b)
{
    if (IsHighlight(a) && IsHighlight(b))
        return true;
    if (a.bGroup != b.bGroup || a.bKeySubgroup != b.bKeySubgroup || a.wPairId != b.wPairId)
        return false;
    if (a.bKind > 5 || b.bKind > 5)
        return a.bKind > 5 && b.bKind > 5;
    return true;
}

// 0x64D4 and 0x65D4 count as paired codes only before an 0xC2 code: the opening one is stepped
// over first, the closing one is looked at where it is. The cursor ends where it was.
bool OutlinePairStandsBeforeC2(WORD wCode)
{
    if (wCode != kCodeWordOutlineOpen && wCode != kCodeWordOutlineClose)
        return true;
    const BYTE hMark = EngMarkHere();
    bool bFound = false;
    if (wCode == kCodeWordOutlineOpen) {
        EngTextSkipCode();
        bFound = BYTE(EngCodePeek() & 0xFF) == kCodeOutlineFollower;
    } else {
        const DWORD cb = EngTextSkipCode();
        bFound = BYTE(EngCodePeek() & 0xFF) == kCodeOutlineFollower;
        (void)cb;
    }
    EngMarkSeekFree(hMark);
    return bFound;
}

// Records a counted member that stays in the text: the pair id (low byte first), the subgroup,
// the group and the member byte, then 252, written raw so that the reader meets 252 first.
void RecordPairedCode(const PAIRMEMBER& m, BYTE bMember)
{
    if (EngRecordingOn() == 0)
        return;
    const BYTE ab[] = {BYTE(m.wPairId & 0xFF), BYTE(m.wPairId >> 8), m.bSubgroup, m.bGroup, bMember,
                       kUndoPairedCode};
    for (BYTE b : ab)
        EngUndoRecordPutByte(b);
}

// Whether a deletion bracket follows the cursor, counted in *pnKept: the kept runs a walk going
// forwards or back is inside.
bool KeptBracketAfter(int* pnKept, bool fForward)
{
    return (fForward ? EngTrackKeptRunAfter(pnKept) : EngTrackKeptRunBack(pnKept)) != FALSE;
}

// Searches the partner of member m from the cursor (forwards, or backwards for a second
// member) and deletes it at depth 0. Codes in kept bracket runs and the brackets themselves
// are passed. A highlight code met again before its partner ends the search: the formatter
// closes an open highlight before the next on code, so such a code has no partner of its own.
// true when the partner was deleted. The cursor ends at the deletion or the end.
bool DeletePartner(const PAIRMEMBER& m, WORD* pwPartner = nullptr)
{
    int nDepth = 0;
    int nKept = 0;   // kept bracket runs the walk is inside: their codes are deleted already
    for (;;) {
        if (m.fSecond) {
            if (EngCodeRetreat() == 0 && EngTextCursorOffset() == 0)
                return false;
        } else if (EngTextCursorDistance() == 0) {
            return false;
        }
        PAIRMEMBER c{};
        if (!KeptBracketAfter(&nKept, !m.fSecond) && nKept == 0 && MemberAfterCursor(&c) && SamePair(c, m)) {
            if (c.fSecond == m.fSecond && IsHighlight(m))
                return false;
            if (c.fSecond == m.fSecond)
                ++nDepth;
            else if (nDepth > 0)
                --nDepth;
            else {
                if (pwPartner != nullptr)
                    *pwPartner = EngCodePeek();
                return EngDeleteCode() != 0;
            }
        }
        if (!m.fSecond && EngCodeAdvance() == 0)
            return false;
    }
}

// ---- A style's codes deleted by the Delete key ------------------------------------------------

// STYRECORD::bKind of a paragraph style, which ends with its paragraph.
constexpr BYTE kStyleKindParagraph = 3;

// The word of the code after the cursor as a section's codes are compared: an attribute code
// without the formatter's ignored bit.
WORD WordAfterCursor()
{
    const WORD w = EngCodePeek();
    const BYTE bLead = BYTE(w & 0xFF);
    return bLead == kCodeAttrOn || bLead == kCodeAttrOff ? WORD(w & kCodeAttrWordMask) : w;
}

// The words of the codes, in order.
std::vector<WORD> StyleCodeWords(const std::vector<BYTE>& codes)
{
    std::vector<WORD> words;
    for (size_t at = 0; at < codes.size();) {
        const UINT cb = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cb == 0)
            break;
        words.push_back(EngCodeWordAt(codes.data() + at, codes.size() - at));
        at += cb;
    }
    return words;
}

// Steps over the deletion brackets after the cursor and the codes kept between them.
void PassKeptRuns()
{
    int nKept = 0;
    while (KeptBracketAfter(&nKept, true) || nKept != 0) {
        if (EngCodeAdvance() == 0)
            return;
    }
}

constexpr WORD kNumberBeginCode = 0x32D4;
constexpr WORD kNumberEndCode = 0x33D4;

// After a paragraph number's begin code was deleted: the number's text, which the formatter
// writes between its begin and end codes, goes with its end code (kept runs passed), up to the
// paragraph's end at most. Whether the end code went.
bool DeleteNumberTextAndEnd()
{
    for (;;) {
        PassKeptRuns();
        const WORD w = WordAfterCursor();
        if (w == 0 || EngIsNotHardBreak(w) == 0)
            return false;
        if (EngDeleteCode() == 0)
            return false;
        if (w == kNumberEndCode)
            return true;
    }
}

// Deletes the codes after the cursor for as long as they are, one by one, the codes of words
// (kept runs between them passed). A paragraph number among them goes whole: its begin code,
// the number's text the formatter wrote after it and its end code.
void DeleteCodesOf(const std::vector<WORD>& words)
{
    for (size_t i = 0; i < words.size(); ++i) {
        PassKeptRuns();
        const WORD w = words[i];
        if (WordAfterCursor() != w || EngDeleteCode() == 0)
            return;
        if (w == kNumberBeginCode && i + 1 < words.size() && words[i + 1] == kNumberEndCode) {
            if (!DeleteNumberTextAndEnd())
                return;
            ++i;
        }
    }
}

// Steps back over the codes before the cursor that are, from the last, the codes of words (kept
// runs passed); the cursor ends before the first of them found.
void StepBackOverCodesOf(const std::vector<WORD>& words)
{
    size_t cLeft = words.size();
    int nKept = 0;
    while (cLeft > 0) {
        const BYTE hBack = EngMarkHere();
        if (EngCodeRetreat() == 0) {
            EngMarkSeekFree(hBack);
            return;
        }
        if (KeptBracketAfter(&nKept, false)) {
            EngMarkFree(hBack);
            continue;
        }
        if (nKept == 0 && WordAfterCursor() != words[cLeft - 1]) {
            EngMarkSeekFree(hBack);
            return;
        }
        EngMarkFree(hBack);
        if (nKept == 0)
            --cLeft;
    }
}

// From the cursor (after a style's on code), finds the style's off code forwards: style codes
// of the same style nest; a paragraph style's search ends at a hard break. The cursor ends at
// the off code when found (true).
bool FindStyleOff(WORD wId, bool fParagraph)
{
    int nDepth = 0;
    int nKept = 0;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            return false;
        if (!KeptBracketAfter(&nKept, true) && nKept == 0) {
            if (fParagraph && EngIsNotHardBreak(w) == 0)
                return false;
            if ((w == kEngStyleOnCode || w == kEngStyleOffCode) && EngListedIdAfterCursor() == wId) {
                if (w == kEngStyleOnCode)
                    ++nDepth;
                else if (nDepth == 0)
                    return true;
                else
                    --nDepth;
            }
        }
        if (EngCodeAdvance() == 0)
            return false;
    }
}

// From the cursor (before a style's off code), finds the style's on code backwards, style codes
// of the same style nesting. The cursor ends at the on code when found (true).
bool FindStyleOn(WORD wId)
{
    int nDepth = 0;
    int nKept = 0;
    while (EngCodeRetreat() != 0) {
        if (KeptBracketAfter(&nKept, false))
            continue;
        const WORD w = EngCodePeek();
        if (nKept != 0 || (w != kEngStyleOnCode && w != kEngStyleOffCode) || EngListedIdAfterCursor() != wId)
            continue;
        if (w == kEngStyleOffCode)
            ++nDepth;
        else if (nDepth == 0)
            return true;
        else
            --nDepth;
    }
    return false;
}

// The kind of the variable-length code after the cursor; 0xFF for any other code.
BYTE VarKindAfterCursor()
{
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c) || c.pFlags == nullptr)
        return 0xFF;
    return BYTE(*c.pFlags & kVarFlagKindMask);
}

// Whether the kind-2 code after the cursor is directly followed by its closing copy of kind 3
// (its word + 0x100), the pair standing as a region of its own: a paragraph number's begin and
// end. The cursor stays.
bool RegionCopyFollows(WORD wCode)
{
    const BYTE hMark = EngMarkHere();
    const bool fFollows = EngTextSkipCode() != 0 && EngCodePeek() == WORD(wCode + 0x100)
        && VarKindAfterCursor() == kVarKindPairClose;
    EngMarkSeekFree(hMark);
    return fFollows;
}

// After a kind-2 code was deleted: its copy of kind 2 that the writer laid right after it (its
// word + 0x100, a link code's second half) goes too.
void DeleteKindTwoCopy(WORD wCode)
{
    PassKeptRuns();
    if (EngCodePeek() == WORD(wCode + 0x100) && VarKindAfterCursor() == kVarKindPairOpen)
        (void)EngDeleteCode();
}

}  // namespace

bool EngDeleteStyleWithCodes()
{
    const WORD wCode = EngCodePeek();
    if (wCode != kEngStyleOnCode && wCode != kEngStyleOffCode)
        return false;
    if (g_eng.cDeleteKeyNesting == 0 || g_eng.cPairDeleteDepth != 0)
        return false;
    const WORD wId = EngListedIdAfterCursor();
    if (wId == 0)
        return false;
    STYRECORD rec{};
    const bool fParagraph = PfxReadEntryDescriptor(wId, &rec) == 0 && rec.bKind == kStyleKindParagraph;
    const std::vector<WORD> on = StyleCodeWords(EngStyleOnCodes(wId));
    const std::vector<WORD> off = StyleCodeWords(EngStyleOffCodes(wId));
    // Raised while the style's codes go, so that none of them is taken for a deletion of its own.
    const RAISED<BYTE> depth(g_eng.cPairDeleteDepth);
    const BYTE hHere = EngMarkHere();
    bool fOnFound = wCode == kEngStyleOnCode;
    if (!fOnFound) {
        const BYTE hOff = EngMarkHere();
        fOnFound = FindStyleOn(wId);
        if (fOnFound) {
            EngMarkFree(hOff);
        } else {
            // An off code without its on code goes with the codes the style ends with.
            EngMarkSeekFree(hOff);
        }
    }
    // Where a range deletion goes on: after the code it met and the codes deleted with it.
    std::optional<BYTE> hGoOn;
    if (fOnFound) {
        // The on code, the codes the style starts with, then its off code with the codes before it.
        const BYTE hOn = EngMarkHere();
        (void)EngDeleteCode();
        DeleteCodesOf(on);
        if (wCode == kEngStyleOnCode)
            hGoOn = EngMarkHere();
        if (FindStyleOff(wId, fParagraph)) {
            StepBackOverCodesOf(off);
            DeleteCodesOf(off);
            PassKeptRuns();
            (void)EngDeleteCode();
            if (wCode == kEngStyleOffCode)
                hGoOn = EngMarkHere();
        }
        EngMarkSeekFree(hOn);
    } else {
        StepBackOverCodesOf(off);
        DeleteCodesOf(off);
        PassKeptRuns();
        (void)EngDeleteCode();
        hGoOn = EngMarkHere();
    }
    if (g_eng.cRangeDelete != 0 && hGoOn.has_value()) {
        // Inside a range deletion the walk goes on after what went, as after any code deleted.
        EngMarkFree(hHere);
        EngMarkSeekFree(*hGoOn);
    } else {
        if (hGoOn.has_value())
            EngMarkFree(*hGoOn);
        EngMarkReturn(hHere);
    }
    if (g_engHooks.pfnRefreshAfterChange != nullptr)
        g_engHooks.pfnRefreshAfterChange();
    return true;
}

namespace {

// Whether the codes after the cursor are, one by one, the codes of words (raw, no kept run
// between them). The cursor stays.
bool CodesOfFollow(const std::vector<WORD>& words)
{
    const DWORD dwHere = EngTextCursorOffset();
    bool fAll = true;
    for (const WORD w : words) {
        if (WordAfterCursor() != w || EngTextSkipCode() == 0) {
            fAll = false;
            break;
        }
    }
    EngTextMoveRawTo(dwHere);
    return fAll;
}

}  // namespace

int EngRestateStyleCodes(WORD wId, const std::vector<BYTE>& oldOn, const std::vector<BYTE>& oldOff)
{
    // A library's style, written with no text current, has no text to follow it.
    if (wId == 0 || g_eng.pText == nullptr)
        return 0;
    const std::vector<BYTE> on = EngStyleOnCodes(wId);
    const std::vector<BYTE> off = EngStyleOffCodes(wId);
    if (on == oldOn && off == oldOff)
        return 0;
    const std::vector<WORD> onWords = StyleCodeWords(oldOn);
    const std::vector<WORD> offWords = StyleCodeWords(oldOff);
    const BYTE hHere = EngMarkHere();
    EngTextMoveRawTo(0);
    // Where the codes passed since the last style code or kept run begin, in order: the off
    // codes a style's off code ends are the last of them.
    std::vector<DWORD> passed;
    int nKept = 0;
    int nRestated = 0;
    while (!EngTextCursorAtEnd()) {
        if (EngTrackKeptRunAfter(&nKept) != FALSE || nKept != 0) {
            passed.clear();
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        const WORD w = EngCodePeek();
        if ((w == kEngStyleOnCode || w == kEngStyleOffCode) && EngListedIdAfterCursor() == wId) {
            if (w == kEngStyleOnCode) {
                (void)EngTextSkipCode();
                if (on != oldOn && CodesOfFollow(onWords)) {
                    DeleteCodesOf(onWords);
                    EngInsertStyleCodes(on);
                }
            } else {
                // The new codes go in where the old ones began; the cursor ends after them, at
                // the off code again.
                const DWORD dwOff = EngTextCursorOffset();
                const DWORD dwFirst = passed.size() >= offWords.size() ? passed[passed.size() - offWords.size()] : dwOff;
                EngTextMoveRawTo(dwFirst);
                if (off != oldOff && passed.size() >= offWords.size() && CodesOfFollow(offWords)) {
                    DeleteCodesOf(offWords);
                    EngInsertStyleCodes(off);
                } else {
                    EngTextMoveRawTo(dwOff);
                }
                (void)EngTextSkipCode();
            }
            ++nRestated;
            passed.clear();
            continue;
        }
        passed.push_back(EngTextCursorOffset());
        if (EngTextSkipCode() == 0)
            break;
    }
    EngMarkReturn(hHere);
    return nRestated;
}

int EngPairTableReset()
{
    g_eng.cPairs = 0;
    if (g_eng.pPairs != nullptr)
        return kEngPairTableReady;
    auto* p = static_cast<PAIRCOUNT*>(HeapAlloc(EngHeap(), 0, kEngPairTableGrowth * sizeof(PAIRCOUNT)));
    if (p == nullptr)
        return kEngPairTableNoMemory;
    g_eng.pPairs = p;
    g_eng.cPairsRoom = kEngPairTableGrowth;
    return kEngPairTableReady;
}

void EngPairTableFree()
{
    if (g_eng.pPairs != nullptr)
        HeapFree(EngHeap(), 0, g_eng.pPairs);
    g_eng.pPairs = nullptr;
    g_eng.cPairs = 0;
    g_eng.cPairsRoom = 0;
}

PAIRCOUNT* EngPairTableEntry(BYTE bGroup, BYTE bSubgroup, WORD wPairId, bool fAdd)
{
    for (WORD i = 0; i < g_eng.cPairs; ++i) {
        PAIRCOUNT& e = g_eng.pPairs[i];
        if (e.bGroup == bGroup && e.bSubgroup == bSubgroup && e.wPairId == wPairId)
            return &e;
    }
    if (!fAdd || g_eng.pPairs == nullptr)
        return nullptr;
    if (g_eng.cPairs == g_eng.cPairsRoom) {
        const DWORD cNew = DWORD(g_eng.cPairsRoom) + kEngPairTableGrowth;
        if (cNew > 0xFFFF)
            return nullptr;
        void* p = HeapReAlloc(EngHeap(), 0, g_eng.pPairs, cNew * sizeof(PAIRCOUNT));
        if (p == nullptr)
            return nullptr;
        g_eng.pPairs = static_cast<PAIRCOUNT*>(p);
        g_eng.cPairsRoom = WORD(cNew);
    }
    PAIRCOUNT& e = g_eng.pPairs[g_eng.cPairs++];
    e = PAIRCOUNT{bGroup, bSubgroup, wPairId, 0, 0};
    return &e;
}

int EngDeletePairedCode(WORD wCode, BYTE /*bKind*/, BYTE bMember)
{
    PAIRMEMBER m{};
    if (!MemberAfterCursor(&m))
        return 1;
    // An attribute or highlight code the Delete key deletes on its own (Delete, Backspace, a code
    // dragged out of the reveal-codes pane) belongs to no range whose other member may still
    // come: it goes at once with its partner, and the formatter passes both in the kept run
    // without switching anything. So does a variable-length code of kind 2 (a link's start or
    // end, a paragraph number's begin): a counted member would stay in the text and keep its
    // link or number. Other deletions, and other pairs (whose codes the formatter still applies
    // inside a kept run), count members in the pair table.
    const bool bDeleteKeyAlone = g_eng.cDeleteKeyNesting != 0 && g_eng.cRangeDelete == 0 && g_eng.cPairDeleteDepth == 0;
    const bool bKindTwo = EngCodeClass(BYTE(wCode & 0xFF)) == kCodeClassVar && VarKindAfterCursor() == kVarKindPairOpen;
    if (bDeleteKeyAlone && bKindTwo && RegionCopyFollows(wCode)) {
        // The begin and its closing copy are a region: the formatter's region deletion takes it.
        const int iAnswer = EngCallHook(g_engHooks.pfnDeletePairedRegion, 1, wCode) != 0 ? 1 : 0;
        if (g_engHooks.pfnRefreshAfterChange != nullptr)
            g_engHooks.pfnRefreshAfterChange();
        return iAnswer;
    }
    const bool bSingle = bDeleteKeyAlone && (m.bGroup == kCodeAttrOn || m.bGroup == kCodePairFixedOpen || bKindTwo);
    if (!bSingle && g_eng.pPairs == nullptr && EngPairTableReset() != kEngPairTableReady)
        return 1;
    if (!OutlinePairStandsBeforeC2(wCode))
        return 1;
    // The stream's record is opened by the recording below; the stream has no mark of its own
    // for the start of a paired deletion (a lone 255 would read as a separator without a byte).
    ++g_eng.cPairDeleteDepth;
    const bool bPass = m.bGroup == kCodeAttrOn
        || (m.bGroup == kGroupFormat && m.bSubgroup >= kSubRevisionFirst && m.bSubgroup <= kSubRevisionLast);
    if (bPass)
        ++g_eng.cPairsPass;

    PAIRCOUNT* pEntry = bSingle ? nullptr : EngPairTableEntry(m.bGroup, m.bKeySubgroup, m.wPairId, true);
    bool bCancels = bSingle;
    if (pEntry != nullptr) {
        const bool bGrouped = (g_eng.wUndoChange & kUndoGrouped) != 0;
        if (m.fSecond && pEntry->cOpen > 0) {
            --pEntry->cOpen;
            bCancels = true;
        } else if (!m.fSecond && bGrouped && pEntry->cClose > 0) {
            --pEntry->cClose;
            bCancels = true;
        } else if (m.fSecond) {
            ++pEntry->cClose;
        } else {
            ++pEntry->cOpen;
        }
    }

    int iAnswer = 1;
    if (pEntry != nullptr && !bCancels && g_eng.fPairReplay == 0) {
        RecordPairedCode(m, bMember);
    } else if (pEntry != nullptr || bSingle) {
        // Both members are being deleted: this one goes, then its partner.
        if (EngDeleteCode() != 0) {
            iAnswer = 0;
            const BYTE hMark = EngMarkHere();
            if (bSingle && bKindTwo) {
                DeleteKindTwoCopy(wCode);
                EngMarkSeek(hMark);
            }
            WORD wPartner = 0;
            if (DeletePartner(m, &wPartner) && bSingle && bKindTwo)
                DeleteKindTwoCopy(wPartner);
            EngMarkReturn(hMark);
        }
    }

    if (bPass)
        --g_eng.cPairsPass;
    --g_eng.cPairDeleteDepth;
    if (g_engHooks.pfnRefreshAfterChange != nullptr)
        g_engHooks.pfnRefreshAfterChange();
    return iAnswer;
}

DWORD EngDeleteCharsKeepFormat(DWORD n)
{
    DWORD cbDone = 0;
    ENGCODEAT c;
    while (cbDone < n && EngCodeAtCursor(&c) && c.bLead < kCodeVarFirst) {
        if (EngDeleteCode() == 0)
            break;
        cbDone += c.cbSize == 0 ? 1 : c.cbSize;
    }
    if ((g_eng.bEditMode & kEngEditModeRevisions) != 0)
        EngAfterEditUpdate();
    return cbDone;
}

int EngRangeProtectsCode(WORD wCode)
{
    const BYTE b = g_eng.doc.bTableState;
    if (wCode == kCodeWordTableCell)
        return (b & (kEngTableRangeDelete | kEngTableRangeCells)) == 0 ? 1 : 0;
    if ((b & kEngTableIn) == 0 || (b & kEngTableRangeDelete) != 0)
        return 0;
    if ((b & kEngTableBlockRange) == 0 && EngTableStateBit2() == 0)
        return 1;
    return EngIsNotTableOrCellEnd(wCode) == 0 ? 1 : 0;
}

int EngCodeInKeepSet(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    const BYTE bSub = BYTE(wCode >> 8);
    if (bLead == kCodeAttrOn || bLead == kCodeAttrOff)
        return 1;
    if (std::find(std::begin(kKeepSetWords), std::end(kKeepSetWords), wCode) != std::end(kKeepSetWords))
        return 1;
    if (bLead != kGroupFormat)
        return 0;
    if (std::find(std::begin(kKeepSetD4Excluded), std::end(kKeepSetD4Excluded), bSub)
        != std::end(kKeepSetD4Excluded))
        return 0;
    if ((bSub == 0x05 || bSub == 0x25) && g_eng.doc.bDocMode == kDocModeKeepsD4Pair)
        return 0;
    return 1;
}

void EngDeleteStepAndCheck()
{
    EngCodeAdvance();
    if (g_engHooks.pfnReviewHook != nullptr)
        g_engHooks.pfnReviewHook();
    EngCodeRetreat();
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

DWORD EngDeleteTextBytes(DWORD n)
{
    const DWORD cbBefore = EngTextLength();
    EngDeleteBytesChunked(n);
    return cbBefore - EngTextLength();
}

void EngDeleteCodeRaw()
{
    ENGCODEAT c;
    if (!EngCodeAtCursor(&c))
        return;
    switch (EngCodeClass(c.bLead)) {
    case kCodeClassSingle:
        EngDeleteByte();
        return;
    case kCodeClassVar:
        PfxApplyToCodePackets(kPfxOpDeleteHidden);
        EngDeleteBytesChunked(VwGetCurrentCodeSize());
        return;
    case kCodeClassFixed:
        EngDeleteBytesChunked(VwGetCurrentCodeSize());
        return;
    default:
        return;   // a character stays
    }
}

void EngKeepCodeCopy()
{
    if (g_eng.cSilent != 0)
        return;
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    if (g_eng.doc.wOpenSerial >= g_eng.doc.wSerial)
        return;
    EngWriteBracket(kEngBrMarkOpen);
    EngCallHook(g_engHooks.pfnDuplicateCode);
    EngTextMoveForward(VwGetCurrentCodeSize());
    EngWriteBracket(kEngBrMarkClose);
    EngWriteBracket(kEngBrOpen);
    PfxApplyToCodePackets(kPfxOpHide);
    const DWORD cbCode = VwGetCurrentCodeSize();
    EngTextMoveForward(cbCode);
    EngWriteBracket(kEngBrClose);
    EngSkipBackWhile();
    EngTextMoveBack(cbCode);
}
