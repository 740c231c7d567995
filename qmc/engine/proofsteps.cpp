// proofsteps.cpp: the engine's steps of a proofing run.
#include "engine/proofsteps.h"

#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/proofcodes.h"
#include "engine/reformat.h"
#include "engine/codestepping.h"
#include "engine/stepping.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/wordscan.h"

// Moves code by code, so a dwTo inside a code leaves the cursor at that code's start: with a code
// from 10 to 18 and dwTo 14, the first loop overshoots to 18 and the second steps back to 10. At
// the end of the text the first loop stops short.
void EngProofMoveTo(DWORD dwTo)
{
    while (EngTextCursorOffset() < dwTo && !EngTextCursorAtEnd())
        (void)EngCodeAdvance();
    while (EngTextCursorOffset() > dwTo)
        (void)EngCodeRetreat();
}

void EngProofLeavePairs()
{
    // The test for the end of the text ends the loop when no closing member brings the depth back
    // to 0.
    while (g_eng.wPairDepth != 0 && !EngTextCursorAtEnd())
        (void)EngCodeAdvance();
}

namespace {

constexpr BYTE kBoxGroup = 0xDF;

}  // namespace

void EngProofCloseStretch(PRFRUN* pRun, CODEREADER* r, BOOL fRewrite)
{
    // The reader stands just after the code it has read, so the cursor goes there and one code
    // back, which puts it in front of that code.
    EngProofMoveTo(EngReaderOffset(r));
    (void)EngCodeRetreat();
    // The reader is let go before the text changes and reopened at the cursor's final offset;
    // positions taken from it earlier no longer hold.
    EngReaderClear(r);
    TOOLSSTATECODE s{};
    if (EngReadCode5FD4After(&s) != 0) {
        // Set before the clear, because a code that keeps bits of other tools is written again
        // with the current serial.
        g_eng.wToolsSerial = pRun->awSerial[0];
        const BYTE bKind = BYTE(EngCode5FD4ClearAfter(pRun->bTools) & 15);
        if (bKind == kToolsKindOpen || bKind == kToolsKindClose)
            g_eng.bToolsActive |= pRun->bTools;
        else if (bKind == kToolsKindPairEnd)
            g_eng.fToolsPending &= BYTE(~(s.bValue & ~pRun->bTools));
        // The hook is asked only with fRewrite. On answer 0 the cursor skips backward, since flag
        // 0x01 is absent, and the reader reopens wherever that ends.
        if (fRewrite != FALSE && EngCallHook(g_engHooks.pfnProofCloseStretch, 0, pRun) == 0)
            (void)EngProofSkipCodes(0);
    } else {
        (void)EngCodeAdvance();
    }
    (void)EngReaderOpenAt(r, LONG(EngTextCursorOffset()));
}

namespace {

// Over a following mark code and any paired region, then over a kind 3 state code, which sets
// the run's state.
void SettleForRun(PRFRUN* pRun)
{
    (void)EngAfterEditSkipMarked();
    EngProofLeavePairs();
    TOOLSSTATECODE s{};
    if (EngReadCode5FD4After(&s) != 0 && (s.bKind & 15) == kToolsKindClose) {
        (void)EngCodeAdvance();
        // Taken from the active mask after the code has been passed and cut to the run's tools;
        // without a kind 3 code bState stays as it was.
        pRun->bState = BYTE(pRun->bTools & g_eng.bToolsActive);
    }
}

// fOwnMode lets kind 9 stand for the run's own cursor mode once. The nested call passes false, so
// a wCursorMode of 9 goes to the top instead of recursing without end.
void PositionByKind(PRFRUN* pRun, WORD wKind, BYTE hMark, bool fOwnMode)
{
    switch (wKind) {
    case 1:
        (void)EngProofSkipCodes(kProofSkipPassPair | kProofSkipPassOpen);
        EngCallHook(g_engHooks.pfnFinishEditReset);
        break;
    case 2: {
        const BYTE hHere = EngMarkSaveBefore();
        EngCallHook(g_engHooks.pfnProofWordStep);
        if (EngMarkCompare(hHere) == 1)
            EngMarkReturn(hHere);   // it went forward: back to where it was
        else
            EngMarkFree(hHere);
        break;
    }
    case 3:
        EngSkipBackOverBreaks(0, 0);
        break;
    case 4:
        // Climbs one level at a time until the edit state is 0 or the hook answers 0. Any climb
        // sets fSubDocStep, which makes EngProofScanCodes answer 4 instead of 2 at the end of the
        // stream.
        while (g_eng.doc.wEditState != 0 && EngCallHook(g_engHooks.pfnLeaveToParentAnchor, 0, 0, 0) != 0)
            pRun->fSubDocStep = 1;
        (void)EngGotoTop();
        break;
    case 5:
        EngMarkSeek(hMark);
        break;
    case 8:
    case 10:
        (void)EngCallHook(g_engHooks.pfnBackToBalancedStart, 1);
        break;
    case 9:
        if (fOwnMode)
            PositionByKind(pRun, pRun->wCursorMode, hMark, false);
        else
            (void)EngGotoTop();
        break;
    case 26:
        (void)EngBackToLineStart();
        break;
    default:
        (void)EngGotoTop();
        break;
    }
}

}  // namespace

void EngProofGotoTop(PRFRUN* pRun)
{
    (void)EngGotoTop();
    SettleForRun(pRun);
}

void EngProofGotoWord(PRFRUN* pRun, WORD wKind, BYTE hMark)
{
    PositionByKind(pRun, wKind, hMark, true);
    SettleForRun(pRun);
}

// Walks back from the cursor to hMark, removing pending pairs without rewrite, and answers 1 when
// at least one went. The loop tests last, so one code is stepped over even when the cursor already
// stands at the marker. hMark stays with the caller.
int EngProofBackToMark(PRFRUN* /*pRun*/, BYTE hMark)
{
    const BYTE hCursor = EngMarkSaveBefore();
    int iRemoved = 0;
    do {
        if (EngTextCursorOffset() == 0)
            break;
        (void)EngCodeRetreat();
        // The removal brings the cursor back to where it was, so the walk goes on from the same
        // place.
        if (g_eng.fToolsPending != 0 && EngRemoveCode5FD4Pair(0) != 0)
            iRemoved = 1;
    } while (EngMarkCompare(hMark) == 1 /* the marker lies before the cursor */);
    EngMarkReturn(hCursor);
    return iRemoved;
}

// Answers 0 after entering a sub-document, 1 when the step is finished without entering one, and
// -1 at a group 0xDF code on the first call. That answer leaves fSecondCall set, so the next call
// keeps fBoxFlag and may report it through the hook.
int EngProofStepSubDoc(PRFRUN* pRun)
{
    const bool fSecondCall = pRun->fSecondCall != 0;
    if (!fSecondCall)
        pRun->fBoxFlag = 0;
    if (!EngTextCursorAtEnd()) {
        (void)EngCodeAdvance();
        (void)EngCodeRetreat();
    }
    if ((EngSubDocEnterAtCursor() & 0xFF) != 0) {
        pRun->fSecondCall = 0;
        EngProofGotoTop(pRun);
        // Set here too, as EngProofGotoTop sets it only after a kind 3 code. With bTools 0x03 and
        // active mask 0x01 the state is 0x01 and 0x02 is missing; a busy run then writes a kind 3
        // code for 0x02.
        pRun->bState = BYTE(pRun->bTools & g_eng.bToolsActive);
        const BYTE bMissing = BYTE(pRun->bTools & ~g_eng.bToolsActive);
        if (bMissing == 0) {
            pRun->wStatus = kPrfRunDone;
        } else {
            pRun->wStatus = kPrfRunOpen;
            if (pRun->fBusy != 0) {
                (void)EngPutCode5FD4(kToolsKindClose, bMissing);
                (void)EngCodeAdvance();
            }
        }
        return 0;
    }
    if (BYTE(EngCodePeek()) == kBoxGroup) {
        if (!fSecondCall) {
            pRun->fSecondCall = 1;
            return -1;
        }
        if (pRun->fBoxFlag != 0 && pRun->fBusy != 0)
            EngCallHook(g_engHooks.pfnProofTellBoxMask, pRun);
        return 1;
    }
    (void)EngCodeAdvance();
    EngProofLeavePairs();
    pRun->fSecondCall = 0;
    return 1;
}

// Answers 0 once the cursor has moved, 1 when the page hook answers below 0, and 3 when it answers
// 0; in the last two cases the cursor is not moved here.
int EngProofGotoStepEnd(PRFRUN* pRun, WORD wKind, BYTE hMark)
{
    constexpr int kStepEnded = 1;   // FmtAdvanceLines at the end of the text
    switch (wKind) {
    case 1:
        (void)EngProofSkipCodes(kProofSkipForward | kProofSkipPassPair | kProofSkipPassOpen);
        break;
    case 2:
        (void)FmtSkipToText();
        EngCallHook(g_engHooks.pfnSentenceEnd);
        break;
    case 3:
        EngCallHook(g_engHooks.pfnParagraphBoundary, 1);
        break;
    case 5:
        EngMarkReturn(hMark);
        break;
    case 8:
        (void)FmtAdvanceLines();
        break;
    case 10: {
        const int nPages = EngCallHook(g_engHooks.pfnProofPageDialog, -1, pRun);
        if (nPages < 0)
            return 1;
        if (nPages == 0)
            return 3;
        // One advance for each page asked for, fewer when the text ends first.
        for (int i = 0; i < nPages; ++i) {
            if (FmtAdvanceLines() == kStepEnded)
                break;
        }
        break;
    }
    case 26:
        (void)EngForwardToLineEnd();
        break;
    default:   // 4, 9 and every kind not listed
        // Kind 9 is not mapped to the run's cursor mode here as it is in PositionByKind; it runs
        // to the end like kind 4.
        while (g_eng.doc.wEditState != 0 && EngCallHook(g_engHooks.pfnLeaveToParentAnchor, 0, 0, 0) != 0) {
        }
        EngCallHook(g_engHooks.pfnRunToEnd);
        break;
    }
    EngProofLeavePairs();
    return 0;
}

int EngProofWordForward()
{
    constexpr BYTE kForwardOverStretches = kProofSkipForward | kProofSkipPassPair | kProofSkipPassOpen;
    (void)EngProofSkipCodes(kForwardOverStretches);
    if (EngCodeIsWordChar(EngCodePeek(), kEngWordAfter) != 0 && !EngTextCursorAtEnd())
        return 1;
    // No word character follows, so the cursor leaves any paired region and tries once more; a
    // second failure answers 0.
    EngProofLeavePairs();
    (void)EngProofSkipCodes(kForwardOverStretches);
    return (EngCodeIsWordChar(EngCodePeek(), kEngWordAfter) != 0 && !EngTextCursorAtEnd()) ? 1 : 0;
}

// The meaning of the answer depends on the mode: in mode 1, 1 means a word was found, while in
// other modes 0 means the cursor moved.
int EngProofStepLine(PRFRUN* pRun)
{
    if (pRun->wCursorMode != 1)
        return EngProofGotoStepEnd(pRun, pRun->wCursorMode, kEngMarkNone);
    return EngProofWordForward();
}

void EngProofWordBack()
{
    (void)EngProofSkipCodes(kProofSkipPassPair | kProofSkipPassOpen);
    if (EngTextCursorOffset() == 0 || EngCodeIsWordChar(EngCodePeekBack(), kEngWordBefore) == 0) {
        // Without a word character before the cursor, it backs out of the paired region first,
        // then skips back with no flags, so kind 2 and kind 4 codes stop it.
        while (g_eng.wPairDepth != 0 && EngTextCursorOffset() != 0)
            (void)EngCodeRetreat();
        (void)EngProofSkipCodes(0);
    }
    (void)EngAfterEditSkipMarked();
    if (EngCode5FD4KindAfter(TRUE) == kToolsKindClose)
        (void)EngCodeAdvance();
    EngProofLeavePairs();
}

void EngProofUndoLine(PRFRUN* pRun)
{
    if (pRun->wCursorMode != 1) {
        EngProofGotoWord(pRun, pRun->wCursorMode, kEngMarkNone);
        return;
    }
    EngProofWordBack();
}

namespace {

constexpr WORD kEditStateRestricted = 16;
constexpr WORD kRequestCheck = 4;
constexpr WORD kRequestCheckRestricted = 21;
constexpr WORD kRequestLine = 8;

// The cursor mode a run keeps: 0-2 and 4 as they are, 5 as 4, any other as 2.
WORD RunCursorMode(WORD wMode)
{
    if (wMode <= 2 || wMode == 4)
        return wMode;
    return wMode == 5 ? 4 : 2;
}

}  // namespace

// Answers 0 when the run has begun, 16 without a converter, else the start hook's refusal. Both
// outputs are written even then, and a converter already created stays with the run until
// EngProofRunEnd.
int EngProofRunBegin(PRFRUN* pRun, WORD wRequest, BYTE* pfBusy, WORD* pwCursorMode)
{
    if (pRun->bTools == 0) {
        // Only the low two option bits name tools: wOptions 0x06 gives 0x02.
        pRun->bTools = BYTE(pRun->wOptions & 0x03);
        if (pRun->bTools == 0)
            pRun->fBusy = pRun->fNoWrite = 0;
    }
    *pfBusy = pRun->fBusy;
    *pwCursorMode = RunCursorMode(*pwCursorMode);
    if (pRun->pCvt == nullptr) {
        pRun->pCvt = EngCallHook(g_engHooks.pfnProofCreateConverter, nullptr, pRun->wTextKind);
        if (pRun->pCvt == nullptr)
            return 16;
    }
    if (g_eng.doc.wEditState == kEditStateRestricted && wRequest == kRequestCheck)
        wRequest = kRequestCheckRestricted;
    if (const int iStart = EngCallHook(g_engHooks.pfnProofRunStart, 0, wRequest); iStart != 0)
        return iStart;

    const BYTE bMissing = BYTE(pRun->bTools & ~g_eng.bToolsActive);
    // A pending pair keeps the run open even when no tool is missing: tools 0x03, active 0x03 and
    // pending 0x01 still take the other branch.
    if (bMissing == 0 && (pRun->bTools & g_eng.fToolsPending) == 0) {
        pRun->bState = pRun->bTools;
        pRun->wStatus = kPrfRunDone;
    } else {
        pRun->wStatus = kPrfRunOpen;
        if (wRequest == kRequestLine)
            EngProofUndoLine(pRun);
        pRun->bState = BYTE(pRun->bTools & g_eng.bToolsActive);
        if (bMissing != 0 && pRun->fBusy != 0) {
            TOOLSSTATECODE s{};
            if (EngReadCode5FD4Before(&s) != 0 && (s.bKind & 15) == kToolsKindClose) {
                (void)EngCodeRetreat();
                (void)EngCode5FD4DropAfter();
                // A kind 3 code just before the cursor is replaced by one with the joined mask, so
                // no second one is set beside it: 0x01 with tools 0x02 becomes 0x03, its serials
                // kept.
                s.bValue = BYTE(s.bValue | pRun->bTools);
                (void)EngPutCode5FD4From(s);
            } else {
                (void)EngPutCode5FD4(kToolsKindClose, bMissing);
            }
            (void)EngCodeAdvance();
        }
    }
    pRun->cWords = g_eng.cToolsWords;
    // Both serials start equal; kind 0 codes met by EngProofScanCodes replace them later.
    pRun->awSerial[0] = pRun->awSerial[1] = EngCurrentProofSerial();
    if (g_engHooks.pfnProofRunTake != nullptr)
        g_engHooks.pfnProofRunTake(pRun->bTools);
    EngCallHook(g_engHooks.pfnProofLayerTakeRun, pRun);
    return 0;
}

// The pointer and marker are reset after release, so a second call frees nothing twice and the
// next EngProofRunBegin creates a new converter.
void EngProofRunEnd(PRFRUN* pRun)
{
    delete pRun->pCvt;
    pRun->pCvt = nullptr;
    if (pRun->hMark != 0) {
        EngMarkFree(pRun->hMark);
        pRun->hMark = 0;
    }
    pRun->fMoved = 0;
}
