// brackets.cpp: writing, recognising, passing and dissolving deletion brackets, the bracket
// table's search and counts, and the serial stack.
#include "engine/brackets.h"

#include "core/qmexception.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/revmarks.h"
#include "engine/textahead.h"
#include "engine/textdelete.h"

#include <algorithm>
#include <cstring>

namespace {

// Raises the bracket suppress count for a scope, so that stepping leaves pairs alone.
class SuppressGuard {
public:
    SuppressGuard() { ++g_eng.cBracketSuppress; }
    ~SuppressGuard() { --g_eng.cBracketSuppress; }
    SuppressGuard(const SuppressGuard&) = delete;
    SuppressGuard& operator=(const SuppressGuard&) = delete;
};

bool ReviewMode()
{
    return (g_eng.bEditMode & kEngEditModeReview) != 0;
}

// The bracket whose five bytes start at p.
bool IsBracketAt(const BYTE* p)
{
    return p[0] == kCodeBracket && p[kEngBracketSize - 1] == kCodeBracket;
}
WORD SerialAt(const BYTE* p)
{
    return WORD(p[2] | (p[3] << 8));
}

// The kind a bracket pairs with: 0 with 1 and 2 with 3.
BYTE PartnerKind(BYTE bKind)
{
    return BYTE(bKind ^ kEngBrCloseBit);
}

// Writes a bracket of kind and serial before the cursor with its counts and requests.
void WriteBracketWith(BYTE bKind, WORD wSerial)
{
    if (EngReserveBytes(kEngBracketSize) != 0)
        throw CQuillmarkException(1);
    BYTE* p = EngCurText().pGapStart - kEngBracketSize;
    p[0] = kCodeBracket;
    p[1] = bKind;
    p[2] = BYTE(wSerial & 0xFF);
    p[3] = BYTE(wSerial >> 8);
    p[4] = kCodeBracket;
    if ((bKind & kEngBrCloseBit) == 0) {
        if (UNDOSTEP* pStep = EngUndoStepOf(wSerial)) {
            ++pStep->cBrackets;
            ++pStep->cBefore;
        }
    }
    if (g_eng.doc.dwDirtyExtent != 0 && (bKind & kEngBrMarkBit) != 0) {
        EngClampDirtyRange();
        return;
    }
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// The variable-length code at p, of which cbAvail bytes are present, as a review mark: its
// word, or 0 when it is none (or damaged).
WORD ReviewMarkAt(const BYTE* p, size_t cbAvail, UINT* pcbSize)
{
    VARCODEVIEW v{};
    if (cbAvail < kVarCodeMinSize || p[0] != kGroupFormat || !EngVarCodeParse(p, cbAvail, &v))
        return 0;
    const WORD wCode = EngMakeCodeWord(v.bGroup, v.bSubgroup);
    if (wCode != kCodeWordRevStart && wCode != kCodeWordRevDelStart && wCode != kCodeWordRevDelEnd)
        return 0;
    *pcbSize = v.cbTotal;
    return wCode;
}

// In review mode a kind-2 mark counts only before the review mark it opens: 0x56D4, or
// 0x58D4 or 0x59D4 followed by the kind-3 mark of the same serial.
bool ReviewMarkOpensHere(WORD wSerial)
{
    if (EngTextEnsure(kEngBracketSize + kVarOffFlags) != 0)
        return false;
    const BYTE* p = EngCurText().pGapEnd + kEngBracketSize;
    if (p[0] != kGroupFormat)
        return false;
    const UINT cbMark = p[kVarOffSize] | (p[kVarOffSize + 1] << 8);
    if (cbMark < kVarCodeMinSize || cbMark > kEngRevisionMarkMaxSize)
        return false;
    const bool bWhole = EngTextEnsure(kEngBracketSize + cbMark + kEngBracketSize) == 0;
    if (EngTextEnsure(kEngBracketSize + cbMark) != 0)
        return false;
    // The window may have moved while loading.
    p = EngCurText().pGapEnd + kEngBracketSize;
    UINT cbSize = 0;
    const WORD wMark = ReviewMarkAt(p, cbMark, &cbSize);
    if (wMark == 0)
        return false;
    if (wMark == kCodeWordRevStart)
        return true;
    if (!bWhole)
        return false;
    const BYTE* pAfter = p + cbSize;
    return IsBracketAt(pAfter) && pAfter[1] == kEngBrMarkClose && SerialAt(pAfter) == wSerial;
}

}  // namespace

// ---- The bracket table ----------------------------------------------------------------------

WORD EngUndoFindLevel(WORD wLevel)
{
    const DOCSTATE& d = g_eng.doc;
    const WORD n = d.cUndoSteps;
    const WORD iLast = d.iUndoStepLast;
    if (iLast >= 1 && iLast <= n && d.aUndoSteps[iLast - 1].wStep == wLevel)
        return iLast;
    if (n == 0 || wLevel < d.aUndoSteps[0].wStep || wLevel > d.aUndoSteps[n - 1].wStep)
        return 0;
    // Halve [lo, hi] (1-based) until the level is found or the interval is empty.
    WORD lo = 1;
    WORD hi = n;
    while (lo <= hi) {
        const WORD mid = WORD((lo + hi) / 2);
        const WORD wStep = d.aUndoSteps[mid - 1].wStep;
        if (wStep == wLevel) {
            g_eng.doc.iUndoStepLast = mid;
            return mid;
        }
        if (wStep < wLevel)
            lo = WORD(mid + 1);
        else
            hi = WORD(mid - 1);
    }
    return 0;
}

UNDOSTEP* EngUndoStepOf(WORD wSerial)
{
    if (wSerial == 0)
        return nullptr;
    const WORD i = EngUndoFindLevel(wSerial);
    return i == 0 ? nullptr : &g_eng.doc.aUndoSteps[i - 1];
}

void EngUndoStepLowerCount(WORD wSerial)
{
    UNDOSTEP* pStep = EngUndoStepOf(wSerial);
    if (pStep == nullptr)
        return;
    if (pStep->cBrackets > 0)
        --pStep->cBrackets;
    if (pStep->cBrackets == 0 && g_eng.cUpdateBatch == 0 && g_engHooks.pfnDropUndoLevel != nullptr)
        g_engHooks.pfnDropUndoLevel(wSerial);
}

// ---- The serial stack ---------------------------------------------------------------------------

void EngSerialPush(WORD wSerial)
{
    DOCSTATE& d = g_eng.doc;
    if (d.cSerialStack >= kEngSerialStackMax) {
        std::memmove(d.awSerialStack, d.awSerialStack + 1, (kEngSerialStackMax - 1) * sizeof(WORD));
        d.cSerialStack = kEngSerialStackMax - 1;
    }
    d.awSerialStack[d.cSerialStack++] = wSerial;
}

WORD EngSerialPop()
{
    DOCSTATE& d = g_eng.doc;
    if (d.cSerialStack == 0)
        return 0;
    return d.awSerialStack[--d.cSerialStack];
}

// ---- Reading brackets ---------------------------------------------------------------------------

BOOL EngBracketAfter(BYTE* pbKind, WORD* pwSerial)
{
    if (EngTextEnsure(kEngBracketSize) != 0)
        return FALSE;
    return EngBracketAt(EngCurText().pGapEnd, pbKind, pwSerial);
}

BOOL EngBracketAt(const BYTE* p, BYTE* pbKind, WORD* pwSerial)
{
    if (!IsBracketAt(p))
        return FALSE;
    *pbKind = p[1];
    *pwSerial = SerialAt(p);
    return TRUE;
}

namespace {

// The kept-run count of a raw walk at the bracket after the cursor: bEnters raises it, bLeaves
// lowers it (never below 0). TRUE when a bracket lay there.
BOOL TrackKeptRun(int* piDepth, BYTE bEnters, BYTE bLeaves)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (!EngBracketAfter(&bKind, &wSerial))
        return FALSE;
    if (bKind == bEnters)
        ++*piDepth;
    else if (bKind == bLeaves && *piDepth > 0)
        --*piDepth;
    return TRUE;
}

}  // namespace

BOOL EngTrackKeptRunAfter(int* piDepth)
{
    return TrackKeptRun(piDepth, kEngBrOpen, kEngBrClose);
}

BOOL EngTrackKeptRunBack(int* piDepth)
{
    return TrackKeptRun(piDepth, kEngBrClose, kEngBrOpen);
}

BOOL EngBracketBefore(BYTE* pbKind, WORD* pwSerial)
{
    if (FmtEnsureBytesAhead(kEngBracketSize) != 0)
        return FALSE;
    // A code's last byte tells its class: 0xF1 there ends a fixed-length 0xF1 code.
    const BYTE* p = EngCurText().pGapStart - kEngBracketSize;
    if (!IsBracketAt(p))
        return FALSE;
    *pbKind = p[1];
    *pwSerial = SerialAt(p);
    return TRUE;
}

namespace {

// Steps over the whole hidden run at the cursor, forward or back: the run is entered by its
// opening bracket going forward, by its closing one going back, inner runs of its serial
// counted; 1 when a run was passed, else 0 with the cursor unmoved.
int StepOverHiddenRunWay(bool fForward)
{
    const auto bracket = [fForward](BYTE* pbKind, WORD* pwSerial) {
        return fForward ? EngBracketAfter(pbKind, pwSerial) : EngBracketBefore(pbKind, pwSerial);
    };
    const BYTE bEnter = fForward ? kEngBrOpen : kEngBrClose;
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (!bracket(&bKind, &wSerial) || bKind != bEnter)
        return 0;
    int nDepth = 0;
    do {
        BYTE bInner = 0;
        WORD wInner = 0;
        if (bracket(&bInner, &wInner) && wInner == wSerial && (bInner & kEngBrMarkBit) == 0)
            nDepth += bInner == bEnter ? 1 : -1;
        if ((fForward ? EngCodeAdvance() : EngCodeRetreat()) == 0)
            break;
    } while (nDepth > 0);
    return 1;
}

}  // namespace

int EngStepBackOverHiddenRun()
{
    return StepOverHiddenRunWay(/*fForward=*/false);
}

int EngStepOverHiddenRun()
{
    return StepOverHiddenRunWay(/*fForward=*/true);
}

namespace {

// Only the start of a step's text is looked at: a walk back over a long run the step kept for
// undo (a range being deleted code by code) would make a deletion cost its whole length.
inline constexpr DWORD kStepStartReach = 512;

// One step of the walk of EngInsideStepsPresentRun at a place it reached going back, where the
// code before it is a bracket of kind bKind and serial wBefore (fBracket) or no bracket at all.
// *piDepth, the count of the step's kept runs the walk is inside, follows the bracket; answers
// 0 or 1 when the walk ends there with that answer, else -1 to go on.
int StepStartWalkStep(bool fBracket, BYTE bKind, WORD wBefore, WORD wSerial, int* piDepth)
{
    if (*piDepth == 0) {
        if (!fBracket)
            return 0;
        if (bKind == kEngBrMarkOpen)
            return wBefore == wSerial ? 1 : 0;
        if (bKind != kEngBrClose || wBefore != wSerial)
            return 0;
        ++*piDepth;
    } else if (fBracket && wBefore == wSerial && bKind == kEngBrClose) {
        ++*piDepth;
    } else if (fBracket && wBefore == wSerial && bKind == kEngBrOpen) {
        --*piDepth;
    }
    return -1;
}

// Whether the walk is sure to answer false, read from the bytes the window holds (cbWindow
// bytes before the gap, all of its reach): the code before the cursor closes a run of the
// serial, and no opening or closing bracket of the serial starts anywhere in the bytes the walk
// could read after it, so the walk, inside the run from its first step on, never finds the
// run's start before it gives up. Every byte is looked at, not only the starts of codes, so a
// bracket's pattern inside a longer code only leaves the question to the walk. A range being
// deleted code by code puts each code into a run before the cursor, which soon outgrows the
// reach.
bool KeptRunOutreachesStart(WORD wSerial, DWORD cbWindow)
{
    if (cbWindow < 2 * kEngBracketSize)
        return false;
    const BYTE* const pEnd = EngCurText().pGapStart;
    const BYTE* const p = pEnd - kEngBracketSize;
    if (!IsBracketAt(p) || p[1] != kEngBrClose || SerialAt(p) != wSerial)
        return false;
    // The walk reads the five bytes before each place it reaches, from just before the cursor
    // down to the reach: the brackets that could start in [pEnd - cbWindow, pEnd - 6].
    const BYTE* const pLast = pEnd - kEngBracketSize - 1;
    for (const BYTE* q = pEnd - cbWindow; q <= pLast; ++q) {
        q = static_cast<const BYTE*>(std::memchr(q, kCodeBracket, size_t(pLast - q) + 1));
        if (q == nullptr)
            break;
        if (q[kEngBracketSize - 1] == kCodeBracket && (q[1] == kEngBrOpen || q[1] == kEngBrClose) &&
            SerialAt(q) == wSerial)
            return false;
    }
    return true;
}

// The walk of EngInsideStepsPresentRun read in place from the bytes the window holds before the
// gap, the cursor left where it is: the same places, the same codes and the same answer as the
// walk by cursor steps, at a fraction of its cost (no gap moved for each code, none moved back
// at the end). -1 when the bytes of its reach are not all held (the walk then loads them).
int WalkHeldStepStart(WORD wSerial, DWORD dwHere)
{
    const TEXTBUF& t = EngCurText();
    const DWORD cbHeld = EngTbBefore(t);
    const bool fAllHeld = cbHeld == dwHere;   // the whole text before the cursor
    if (!fAllHeld && cbHeld < kStepStartReach + kEngBracketSize)
        return -1;
    if (KeptRunOutreachesStart(wSerial, std::min(dwHere, kStepStartReach + kEngBracketSize))) {
        g_eng.bAtEnd = 0;
        return 0;
    }
    const DWORD cbChar = EngCharSize();
    DWORD dwBack = 0;   // how far the walk has gone back from the cursor
    int iDepth = 0;
    int iAnswer = -1;
    while (iAnswer < 0 && dwBack <= kStepStartReach) {
        const BYTE* const p = t.pGapStart - dwBack;
        const DWORD cbHeldHere = cbHeld - dwBack;
        bool fBracket = false;
        BYTE bKind = 0;
        WORD wBefore = 0;
        if (cbHeldHere >= kEngBracketSize) {
            const BYTE* const pBracket = p - kEngBracketSize;
            fBracket = IsBracketAt(pBracket);
            bKind = pBracket[1];
            wBefore = SerialAt(pBracket);
        }
        iAnswer = StepStartWalkStep(fBracket, bKind, wBefore, wSerial, &iDepth);
        if (iAnswer >= 0)
            break;
        if (dwBack == dwHere) {   // the top of the text
            iAnswer = 0;
            break;
        }
        // A character's size is the text's character width (EngCodeSizeBefore, asked here only
        // for codes: most of what a walk passes is characters).
        const BYTE bLast = p[-1];
        const DWORD cbBefore = dwHere - dwBack;
        if (bLast >= kCodeCharFirst && bLast <= kCodeCharLast)
            dwBack += cbChar <= cbBefore ? cbChar : 1;
        else
            dwBack += EngCodeSizeBefore(p, cbHeldHere, cbBefore);
    }
    // As the walk by steps leaves it: cleared once it has moved, else as its first look at the
    // bracket before the cursor left it (set at the top of the text).
    g_eng.bAtEnd = dwBack == 0 && dwHere < kEngBracketSize ? 1 : 0;
    return iAnswer < 0 ? 0 : iAnswer;
}

}  // namespace

bool EngInsideStepsPresentRun(WORD wSerial)
{
    const DWORD dwHere = EngTextCursorOffset();
    const int iHeld = WalkHeldStepStart(wSerial, dwHere);
    if (iHeld >= 0)
        return iHeld == 1;
    // The bytes of the reach are not all held: the walk by cursor steps, which loads them.
    int iDepth = 0;
    int iAnswer = -1;
    while (iAnswer < 0 && dwHere - EngTextCursorOffset() <= kStepStartReach) {
        BYTE bKind = 0;
        WORD wBefore = 0;
        const bool fBracket = EngBracketBefore(&bKind, &wBefore) != FALSE;
        iAnswer = StepStartWalkStep(fBracket, bKind, wBefore, wSerial, &iDepth);
        if (iAnswer < 0 && EngTextStepBackRaw() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return iAnswer == 1;
}

// ---- Writing --------------------------------------------------------------------------------------

bool EngSerialIsRunningStep(WORD wSerial)
{
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    return wSerial != 0 && wSerial == g_eng.doc.wSerial;
}

void EngWriteBracket(BYTE bKind)
{
    WriteBracketWith(bKind, g_eng.doc.wSerial);
}

void EngWriteBracketChecked(BYTE bKind, WORD wSerial)
{
    SuppressGuard guard;
    const bool bReview = ReviewMode();
    if (EngBracketFollows(bKind, wSerial, /*fExact=*/1) == 0) {
        if (!bReview)
            EngPassBracket();   // in review mode EngBracketFollows passed it
        return;
    }
    WriteBracketWith(bKind, wSerial);
}

// ---- Recognising and stepping ---------------------------------------------------------------------

int EngBracketFollows(BYTE bKind, WORD wSerial, int fExact)
{
    BYTE bHere = 0;
    WORD wHere = 0;
    if (!EngBracketAfter(&bHere, &wHere))
        return 1;
    if (bHere != bKind || (fExact != 0 && wHere != wSerial))
        return 1;
    if (!ReviewMode())
        return 0;
    if (bKind > kEngBrMarkClose)
        return 1;
    if (bKind == kEngBrMarkOpen && !ReviewMarkOpensHere(wHere))
        return 1;
    // Passed, not dissolved: the caller found the bracket it wanted in place.
    EngPassBracket();
    return 0;
}

int EngBracketAtCursor(int iMode, BYTE bKind)
{
    if (bKind == kEngBrDead)
        return kEngBrRemove;
    BYTE bHere = 0;
    WORD wSerial = 0;
    if (!EngBracketAfter(&bHere, &wSerial))
        return kEngBrKeep;
    // Step 2: an empty pair of one serial goes at once.
    if (iMode == 0 && g_eng.cBracketSuppress == 0 && bKind <= kEngBrMarkClose &&
        EngTextEnsure(2 * kEngBracketSize) == 0) {
        const BYTE* p = EngCurText().pGapEnd + kEngBracketSize;
        bool bPair = IsBracketAt(p) && p[1] == PartnerKind(bKind) && SerialAt(p) == wSerial;
        if (bPair && bKind == kEngBrMarkOpen) {
            // A 2-3 pair after a revision delete mark still stands around that mark's text.
            const WORD wBack = EngCodePeekBack();
            bPair = wBack != kCodeWordRevDelStart && wBack != kCodeWordRevDelEnd;
        }
        if (bPair) {
            EngDeleteBytes(2 * kEngBracketSize);
            EngUndoStepLowerCount(wSerial);
            return kEngBrPairGone;
        }
    }
    // Step 3: opening and closing brackets of kept runs.
    if ((bKind & kEngBrMarkBit) == 0) {
        if ((bKind & kEngBrCloseBit) != 0)
            return kEngBrRemove;
        if (EngBracketRunJoin(0) != 0)
            return kEngBrKeep;
        if (EngBracketRunJoin(1) != 0) {
            EngDeleteBytes(2 * kEngBracketSize);
            EngUndoStepLowerCount(wSerial);
            return kEngBrPairGone;
        }
        EngUndoStepLowerCount(wSerial);
        return kEngBrRemove;
    }
    // Step 4: the marks.
    if (ReviewMode()) {
        if (bKind == kEngBrMarkOpen)
            EngUndoStepLowerCount(wSerial);
        return kEngBrRemove;
    }
    if (bKind == kEngBrMarkClose) {
        g_eng.doc.wOpenSerial = EngSerialPop();
        return kEngBrKeep;
    }
    if (bKind == kEngBrMarkOpen) {
        UNDOSTEP* pStep = EngUndoStepOf(wSerial);
        if (pStep != nullptr && pStep->cBefore < pStep->cBrackets) {
            EngSerialPush(g_eng.doc.wOpenSerial);
            g_eng.doc.wOpenSerial = wSerial;
            ++pStep->cBefore;
            return kEngBrKeep;
        }
    }
    return kEngBrRemove;
}

int EngBracketRunJoin(int iMode)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    if (!EngBracketAfter(&bKind, &wSerial) || bKind != kEngBrOpen)
        return 0;
    if (iMode != 0) {
        if (EngTextEnsure(2 * kEngBracketSize) != 0)
            return 0;
        const BYTE* p = EngCurText().pGapEnd + kEngBracketSize;
        return IsBracketAt(p) && p[1] == kEngBrClose && SerialAt(p) == wSerial ? 1 : 0;
    }
    // Walk raw to the run's closing bracket (kinds 0 and 1 of every serial nest; the marks are
    // passed), then over empty pairs of the serial to the next run's opening bracket.
    // Offsets from the top stay valid across the deletion after the start.
    const DWORD dwStart = EngTextCursorOffset();
    int iJoined = 0;
    EngTextMoveForward(kEngBracketSize);
    int iDepth = 1;
    while (iDepth > 0) {
        BYTE bK = 0;
        WORD wS = 0;
        if (EngBracketAfter(&bK, &wS)) {
            if (bK == kEngBrOpen)
                ++iDepth;
            else if (bK == kEngBrClose)
                --iDepth;
            if (iDepth == 0)
                break;
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    BYTE bK = 0;
    WORD wS = 0;
    if (iDepth == 0 && EngBracketAfter(&bK, &wS) && wS == wSerial) {
        // At the run's closing bracket: count what follows it up to a non-empty run.
        EngTextMoveForward(kEngBracketSize);
        DWORD cbSeparators = kEngBracketSize;
        WORD cOpenings = 0;
        while (EngBracketAfter(&bK, &wS) && bK == kEngBrOpen && wS == wSerial) {
            EngTextMoveForward(kEngBracketSize);
            BYTE bNext = 0;
            WORD wNext = 0;
            const bool bEmpty = EngBracketAfter(&bNext, &wNext) && bNext == kEngBrClose && wNext == wSerial;
            EngTextMoveBack(kEngBracketSize);
            if (!bEmpty) {
                // The next run opens here: its opening bracket goes with the separators.
                cbSeparators += kEngBracketSize;
                ++cOpenings;
                iJoined = 1;
                break;
            }
            EngTextMoveForward(2 * kEngBracketSize);
            cbSeparators += 2 * kEngBracketSize;
            ++cOpenings;
        }
        EngTextMoveBack(cbSeparators - (iJoined != 0 ? kEngBracketSize : 0));
        if (iJoined != 0) {
            EngDeleteBytes(cbSeparators);
            for (WORD i = 0; i < cOpenings; ++i)
                EngUndoStepLowerCount(wSerial);
        }
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
    return iJoined;
}

void EngPassBracket()
{
    const DWORD dwOld = EngTextCursorDistance();
    EngTextMoveForward(kEngBracketSize);
    const DWORD dwNew = EngTextCursorDistance();
    // Markers at the bracket's place, and any inside it, end behind it, at the cursor.
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        ENGMARK* pMark = EngMarkSlot(h);
        if (pMark == nullptr || pMark->wTextId != g_eng.doc.wTextId || (pMark->bFlags & kEngMarkSuspended) != 0)
            continue;
        if (pMark->dwDist > dwNew && pMark->dwDist <= dwOld)
            pMark->dwDist = dwNew;
    }
}

int EngStepOverBracket()
{
    if (EngTextEnsure(kEngBracketSize) != 0)
        return kEngBrNothing;
    const BYTE* p = EngCurText().pGapEnd;
    if (p[0] == kGroupFormat) {
        const WORD wCode = EngMakeCodeWord(p[0], p[1]);
        if (wCode != kCodeWordRevStart && wCode != kCodeWordRevDelStart && wCode != kCodeWordRevDelEnd)
            return kEngBrNothing;
        if (EngCallHook(g_engHooks.pfnReviewMarkTest, 0, wCode) != 0)
            return kEngBrNothing;
        return EngTextSkipCode() != 0 ? kEngBrKeep : kEngBrNothing;
    }
    if (!IsBracketAt(p))
        return kEngBrNothing;
    const int iResult = EngBracketAtCursor(0, p[1]);
    if (iResult == kEngBrRemove) {
        EngDeleteBytes(kEngBracketSize);
        return kEngBrRemove;
    }
    if (iResult == kEngBrKeep)
        EngPassBracket();
    return iResult;
}

int EngSkipBracketRun(int iDirection)
{
    if (iDirection == 1) {
        const int iCheck =
            g_engHooks.pfnReviewBracketCheck != nullptr ? g_engHooks.pfnReviewBracketCheck() : 0;
        if (iCheck == 0)
            EngCodeRetreat();
        return iCheck;
    }
    for (;;) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (!EngBracketAfter(&bKind, &wSerial) || (bKind != kEngBrMarkOpen && bKind != kEngBrOpen))
            return 1;
        if (EngCodeAdvance() == 0 || EngCodeAdvance() == 0)
            return 1;
    }
}
