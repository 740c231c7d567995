// proofcodes.cpp: the writing-tools state codes in the text: reading before the cursor,
// trimming, the removal of the pending pair, the marking of an edited word and the proofing
// code skip.
#include "engine/proofcodes.h"

#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codeprops.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "engine/textdelete.h"

namespace {


// Steps back raw over the state code before the cursor, reads it and steps forward again;
// answers its size (0 when the code before the cursor is no state code).
DWORD ReadStateBefore(TOOLSSTATECODE* pState)
{
    if (EngTextPeekByteBack() != BYTE(kCodeWordToolsState))
        return 0;
    const int cb = EngTextStepBackRaw();
    if (cb <= 0)
        return 0;
    const int fRead = EngReadCode5FD4After(pState);
    (void)EngTextMoveForward(DWORD(cb));
    return fRead != 0 ? DWORD(cb) : 0;
}

// The total size of the state code after the cursor, 0 when none follows.
DWORD StateSizeAfter()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || WORD(v.bGroup | (v.bSubgroup << 8)) != kCodeWordToolsState)
        return 0;
    return v.cbTotal;
}

// The bookkeeping that brackets a pair removal: the nesting counter, the formatter's mode
// flags, the state byte and the cursor, put back by Leave.
struct PAIRREMOVAL {
    BYTE bStateBefore;
    BYTE hCursor;
};

PAIRREMOVAL EnterPairRemoval()
{
    ++g_eng.cInsertNesting;
    g_fmt.bModeFlags = 0;
    const PAIRREMOVAL r{g_eng.bToolsState, EngMarkSaveBefore()};
    g_eng.bToolsState |= kToolsStateRemoving;
    return r;
}

void LeavePairRemoval(const PAIRREMOVAL& r, bool fRedraw)
{
    EngMarkReturn(r.hCursor);
    --g_eng.cInsertNesting;
    g_eng.bToolsState = r.bStateBefore;
    if (fRedraw && g_engHooks.pfnRequestLineRedraw != nullptr)
        g_engHooks.pfnRequestLineRedraw();
}

bool SkipAtLimit(bool fForward)
{
    return fForward ? EngTextCursorAtEnd() : EngTextCursorOffset() == 0;
}

WORD PeekSide(bool fForward)
{
    return fForward ? EngCodePeek() : EngCodePeekBack();
}

void StepSide(bool fForward)
{
    (void)(fForward ? EngCodeAdvance() : EngCodeRetreat());
}

// Steps over one code and on while a paired region is open.
void StepWithRegions(bool fForward)
{
    StepSide(fForward);
    while (g_eng.wPairDepth != 0 && !SkipAtLimit(fForward))
        StepSide(fForward);
}

// Whether the 0xD0 code on the scan's side holds the sub-code 0x8D.
bool HoldsSubcode8D(bool fForward)
{
    if (fForward)
        return EngVarCodeHasSubcode8D() != 0;
    const int cb = EngTextStepBackRaw();
    if (cb <= 0)
        return false;
    const bool f = EngVarCodeHasSubcode8D() != 0;
    (void)EngTextMoveForward(DWORD(cb));
    return f;
}

// The stops that both loops of the proofing skip share, and those of the first loop only
// (fFirst): 0x34D4-0x37D4, 0x20D4 and 0x32D4.
bool SkipStopsAt(WORD wCode, bool fForward, bool fFirst)
{
    const BYTE bLead = BYTE(wCode);
    const BYTE bSub = BYTE(wCode >> 8);
    if (EngCodeIsWordChar(wCode, fForward ? kEngWordAfter : kEngWordBefore) == 0 &&
        !(EngIsNotHardBreak(wCode) != 0 && EngIsNotKeepBreak(bLead, bSub) == 0))
        return true;
    if (wCode == 0x14D0 && HoldsSubcode8D(fForward))
        return true;
    if (EngCodeLevel(wCode) > 1)
        return true;
    if (fFirst && bLead == 0xD4 && bSub >= 0x34 && bSub <= 0x37)
        return true;
    if (wCode == 0x2AD4 || wCode == 0x1CD4 || wCode == 0x03E2 || bLead == 0xDD)
        return true;
    if (bLead == 0xE1) {
        // 0xE1 codes below 0x20E1 are passed without the remaining tests.
        return bSub >= 0x20 && bSub <= 0x29;
    }
    if (bLead == 0xD7 || bLead == 0xDA || bLead == 0xDE)
        return true;
    if (wCode == 0x04D4 || wCode == 0x05D4 || wCode == 0x10D4 || wCode == 0x11D4 || wCode == 0x03DF)
        return true;
    return wCode == 0x87 || (fFirst && (wCode == 0x20D4 || wCode == 0x32D4));
}

}  // namespace

int EngReadCode5FD4Before(TOOLSSTATECODE* pState)
{
    return ReadStateBefore(pState) != 0 ? 1 : 0;
}

BYTE EngCode5FD4ClearAfter(BYTE bMask)
{
    TOOLSSTATECODE s{};
    if (EngReadCode5FD4After(&s) == 0)
        return kToolsStateNone;
    EngDeleteBytes(StateSizeAfter());
    s.bValue = BYTE(s.bValue & ~bMask);
    if (s.bValue != 0) {
        (void)EngPutCode5FD4(s.bKind, s.bValue);
        (void)EngCodeAdvance();
    }
    return s.bKind;
}

BYTE EngCode5FD4DropAfter()
{
    return EngCode5FD4ClearAfter(kToolsAll);
}

BYTE EngCode5FD4ClearBefore(BYTE bMask)
{
    TOOLSSTATECODE s{};
    const DWORD cb = ReadStateBefore(&s);
    if (cb == 0)
        return kToolsStateNone;
    (void)EngRemoveBytesBefore(cb);
    s.bValue = BYTE(s.bValue & ~bMask);
    if (s.bValue != 0) {
        (void)EngPutCode5FD4From(s);
        (void)EngTextMoveForward(StateSizeAfter());
        (void)EngCodeRetreat();
    }
    return s.bKind;
}

WORD EngCurrentProofSerial()
{
    return g_eng.wToolsSerial;
}

int EngRemoveCode5FD4Pair(int iRewrite)
{
    if (g_eng.fToolsPending == 0)
        return 0;
    const PAIRREMOVAL r = EnterPairRemoval();
    // Back to the pair's opening code; at the top the pair may lie after the cursor.
    for (;;) {
        if (EngTextCursorOffset() == 0) {
            LeavePairRemoval(r, false);
            return 0;
        }
        (void)EngCodeRetreat();
        if (EngCode5FD4KindAfter(TRUE) == kToolsKindPairStart)
            break;
    }
    (void)EngCode5FD4ClearAfter(kToolsAll);
    if (iRewrite != 0) {
        (void)EngPutCode5FD4(kToolsKindOpen, g_eng.bToolsActive);
        (void)EngCodeAdvance();
    }
    // On to its closing code, which the cursor then lies after.
    for (;;) {
        if (EngTextCursorAtEnd()) {
            // The opening code is gone: the pair no longer stands, so nothing is pending.
            g_eng.fToolsPending = 0;
            LeavePairRemoval(r, true);
            return 0;
        }
        (void)EngCodeAdvance();
        TOOLSSTATECODE s{};
        if (EngReadCode5FD4Before(&s) != 0 && (s.bKind & 15) == kToolsKindPairEnd)
            break;
    }
    g_eng.fToolsPending = 0;
    (void)EngCode5FD4ClearBefore(kToolsAll);
    if (iRewrite != 0)
        (void)EngPutCode5FD4(kToolsKindClose, g_eng.bToolsActive);
    LeavePairRemoval(r, true);
    return 1;
}

int EngProofMarkEdit()
{
    if (g_eng.cInsertNesting != 0 || g_eng.bSubstructEdit != 0 || g_fmt.fProofExcluded != 0)
        return 0;
    if (g_eng.bToolsActive == 0)
        return g_eng.fToolsPending != 0 ? EngRemoveCode5FD4Pair(0) : 0;
    if (g_eng.fToolsPending != 0)
        return EngRemoveCode5FD4Pair(1);
    const BYTE hCursor = EngMarkSaveBefore();
    (void)EngProofSkipCodes(kProofSkipPassPair);
    (void)EngPutCode5FD4(kToolsKindOpen, g_eng.bToolsActive);
    // The opening code just written is passed, so that the stretch brackets the word.
    (void)EngCodeAdvance();
    (void)EngProofSkipCodes(kProofSkipPassPair | kProofSkipForward);
    (void)EngPutCode5FD4(kToolsKindClose, g_eng.bToolsActive);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngMarkReturn(hCursor);
    return 1;
}

int EngProofSkipCodes(BYTE bFlags)
{
    const bool fForward = (bFlags & kProofSkipForward) != 0;
    const BYTE hKeep = (bFlags & kProofSkipKeep) != 0 ? EngMarkSave() : kEngMarkNone;
    int iResult = 1;
    bool fFirst = true;
    while (!SkipAtLimit(fForward)) {
        const WORD wCode = PeekSide(fForward);
        if (SkipStopsAt(wCode, fForward, fFirst))
            break;
        if (wCode == kCodeWordToolsState) {
            const BYTE bKind = fForward ? EngCode5FD4KindAfter(FALSE) : EngCode5FD4KindBefore(FALSE);
            if (bKind == kToolsKindOpen && (bFlags & kProofSkipPassOpen) == 0)
                break;
            if (bKind == kToolsKindPairEnd) {
                if ((bFlags & (kProofSkipPassPair | kProofSkipTrimPair)) == 0)
                    break;
                if ((bFlags & kProofSkipPassPair) == 0) {
                    (void)(fForward ? EngCode5FD4ClearAfter(kToolsAll) : EngCode5FD4ClearBefore(kToolsAll));
                    continue;
                }
            }
        }
        const bool fNeutral = EngCodeAllowedHere(BYTE(wCode), BYTE(wCode >> 8)) != 0;
        if (fFirst) {
            if (wCode == 0x84)
                fFirst = false;
            else if ((bFlags & kProofSkipNeutral) != 0 && !fNeutral)
                iResult = 0;
            StepWithRegions(fForward);
            continue;
        }
        if (wCode == 0x84 || fNeutral) {
            StepWithRegions(fForward);
            continue;
        }
        if (g_eng.wProofPassOver == 0)
            break;
        StepSide(fForward);
    }
    if (hKeep != kEngMarkNone)
        EngMarkReturn(hKeep);
    else if (bFlags == 0 && (g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return iResult;
}
