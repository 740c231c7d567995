// rangedelete.cpp: the Delete key, the editing step, the deletion between two markers and of
// the selection, and the formatter's two deletion requests.
#include "engine/rangedelete.h"

#include "engine/fmtstaterec.h"
#include "engine/enghooks.h"
#include "engine/textaccess.h"
#include "engine/redrawflags.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pairdelete.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/revmarks.h"
#include "engine/stepping.h"
#include "engine/proofcodes.h"
#include "engine/undostep.h"
#include "engine/undostream.h"
#include "engine/wordscan.h"
#include "engine/dirtycover.h"
#include "platform/maker/wds/wds.h"

namespace {

// Codes the Delete key and the range deletion treat apart.
constexpr WORD kCodeWordTableRef = 0x44D4;    // a table reference: the table id at data offset 6
constexpr UINT kTableIdOffset = 6;
constexpr UINT kCellRefOffset = 12;           // 0x2AD4: the cell reference
constexpr WORD kCodeWordProofRun = 0x2DD4;
constexpr WORD kCodeWordProofMark = 0x1CD4;
constexpr WORD kCodeWordNote = 0x00D7;
constexpr WORD kCodeWordBalanced = 0x09D8;
constexpr WORD kCodeWordPageText = 0x15D1;    // page text of a 0x16D1 or 0x17D1 region
constexpr WORD kCodeWordPageRegion = 0x16D1;
constexpr WORD kCodeWordPageRegionB = 0x17D1;
constexpr UINT kPageDistanceOffset = 2;
constexpr WORD kCodeWordJoinKeep = 0x25D4;    // kept by the join when its packet says so
constexpr WORD kEditStateProofing = 16;
constexpr WORD kChangeProofMark = 0x2000;     // change notice 0x20 in the undo change word
constexpr BYTE kRowBreakKinds = 0x0A;
constexpr BYTE kFmtStateDeleting = 0x05;
constexpr BYTE kFmtStateNoting = 0x02;
constexpr BYTE kLineStateDeleting = 0x03;
constexpr BYTE kBracketStepPassing = 0x02;
constexpr BYTE kTableDeleteCells = 0x80;
constexpr BYTE kTable2StayInCell = 0x02;
constexpr BYTE kDocHoldUndoStep = 0x01;
constexpr DWORD kClassSpace = 0x08;           // class bit of a word separator
constexpr DWORD kClassSpaceOrBreak = 0x0C;
constexpr WCHAR16 kCharHardReturn = 0xF90A;

// Raises the recorder state for the length of a scope.
struct RECORDERRAISED {
    RECORDERRAISED() { EngRecorderRaise(); }
    ~RECORDERRAISED() { EngRecorderLower(); }
};

// The cb-byte value (1 or 2) at data offset iOffset of the code after the cursor, read through
// the checked code reader; false when the code is damaged or its data does not hold the value.
bool DataAfterCursor(UINT iOffset, UINT cb, WORD* pw)
{
    *pw = 0;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.cbData < iOffset + cb)
        return false;
    *pw = cb == 1 ? v.pData[iOffset] : WORD(v.pData[iOffset] | (v.pData[iOffset + 1] << 8));
    return true;
}
bool DataWordAfterCursor(UINT iOffset, WORD* pw)
{
    return DataAfterCursor(iOffset, 2, pw);
}

// The table layer hears first of a table reference or a cell code that is about to go.
void TellTableLayer(WORD wCode)
{
    WORD w = 0;
    if (wCode == kCodeWordTableRef) {
        if (DataWordAfterCursor(kTableIdOffset, &w))
            EngCallHook(g_engHooks.pfnReleaseTable, w);
        return;
    }
    if (wCode == kCodeWordTableCell) {
        if (DataWordAfterCursor(kCellRefOffset, &w))
            EngCallHook(g_engHooks.pfnReleaseCellReference, w);
        if (DataWordAfterCursor(kTableIdOffset, &w))
            EngCallHook(g_engHooks.pfnReleaseTable, w);
    }
}

bool CursorInTable()
{
    return ((g_eng.doc.bTableState | g_eng.doc.bTableCursor) & kEngTableIn) != 0;
}
bool CellSelectionActive()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}
// The distance of a marker to the end of its text; 0 for a handle not in use.
DWORD MarkDistance(BYTE h)
{
    const ENGMARK* p = EngMarkSlot(h);
    return p != nullptr ? p->dwDist : 0;
}
// A private character 0xF9xx: line ends, tabs and the other characters codes stand for.
bool IsPrivateChar(WCHAR16 ch)
{
    return (ch >> 8) == 0xF9;
}
DWORD ClassOf(WCHAR16 ch)
{
    return ch != 0 ? EngCharCallback(ch) : 0;
}

// Runs a deletion of the code wCode with the review bit of the edit-mode byte set for a code
// that takes part in revision marking (marking the reformat start) and clear for any other,
// while revision marking is on and no cell selection is active; the bit is put back after.
template <typename F>
void WithReviewBit(WORD wCode, F fnDelete)
{
    if ((g_eng.bEditMode & kEngEditModeRevisions) == 0 || CellSelectionActive()) {
        fnDelete();
        return;
    }
    const BYTE bSaved = g_eng.bEditMode & kEngEditModeReview;
    if (EngCallHook(g_engHooks.pfnCodeIsRevisable, 0, wCode) != 0) {
        g_eng.bEditMode |= kEngEditModeReview;
        EngMarkDirtyHere();
    } else {
        g_eng.bEditMode &= BYTE(~kEngEditModeReview);
    }
    fnDelete();
    g_eng.bEditMode = BYTE((g_eng.bEditMode & ~kEngEditModeReview) | bSaved);
}

// Steps forward at least once and on until the paired-region depth is back at wDepth or the
// text ends: what the range deletion does when a step deleted nothing.
void StepToDepth(WORD wDepth)
{
    do {
        if (EngCodeAdvance() == 0)
            return;
    } while (g_eng.wPairDepth != wDepth);
}

// Runs one of the recorder switches (which end in EngDeleteStep) on the code after the cursor;
// true when it deleted (or kept-deleted) something, seen by the cursor's distance to the end.
bool SwitchDeletes(void (*pfnSwitch)())
{
    const DWORD dwBefore = EngTextCursorDistance();
    pfnSwitch();
    return EngTextCursorDistance() != dwBefore;
}

// The page texts of the 0x16D1 or 0x17D1 code after the cursor: its first data byte counts the
// 0x15D1 codes before it that belong to it, each found by its page distance (data offset 2)
// against the formatter's page counter. Answers 0x15D1.
WORD RemovePageTexts()
{
    const BYTE hMark = EngMarkHere();
    WORD wCount = 0;
    DataAfterCursor(0, 1, &wCount);
    BYTE n = BYTE(wCount);
    const WORD wPage = EngCallHook(g_engHooks.pfnPageCounter, 0);
    while (n > 0 && EngCallHook(g_engHooks.pfnFindCodeWordBack, 1, kCodeWordPageText) == 0) {
        EngCodeRetreat();
        WORD wDistance = 0;
        if (DataWordAfterCursor(kPageDistanceOffset, &wDistance) && WORD(wPage - EngCallHook(g_engHooks.pfnPageCounter, 0)) == wDistance) {
            EngDeleteForwardNested();
            --n;
        }
    }
    EngMarkReturn(hMark);
    EngSkipForwardWhile();
    return kCodeWordPageText;
}

// The first listed packet of the 0x25D4 code after the cursor has bit 0x40 in its first data
// byte: the join steps over such a code.
bool JoinKeepsCode()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return false;
    const WORD wId = WORD(v.pIds[0] | (v.pIds[1] << 8));
    BYTE ab[2] = {};
    if (wId == 0 || readPrefixData(g_eng.pfx.pArea, wId, 0, ab, sizeof(ab)) <= 0)
        return false;
    return (ab[0] & 0x40) != 0;
}

// Walks from the cursor over codes (back, or forward) to the first that reads as a character
// and deletes it: the word separator at an edge of the range.
void DeleteSeparator(bool bBefore, BYTE hFirst)
{
    if (bBefore) {
        for (;;) {
            if (EngCodeRetreat() == 0 && EngTextCursorOffset() == 0)
                return;
            if (EngCodeToChar(kEngAfterCursor, EngCodePeek()) != 0)
                break;
        }
    } else {
        while (EngTextCursorDistance() != 0 && EngCodeToChar(kEngAfterCursor, EngCodePeek()) == 0)
            EngCodeAdvance();
        if (EngTextCursorDistance() == 0)
            return;
    }
    const WORD wCode = EngCodePeek();
    const bool bRevising = (g_eng.bEditMode & kEngEditModeRevisions) != 0 && !CellSelectionActive();
    const ENGMARK* pFirst = EngMarkSlot(hFirst);
    const bool bSetGravity = bBefore && bRevising && pFirst != nullptr && (pFirst->bFlags & kEngMarkFollows) == 0;
    if (bSetGravity)
        EngMarkSetGravity(hFirst);
    WithReviewBit(wCode, [] { EngDeleteForwardNested(); });
    if (bSetGravity)
        EngMarkClearBefore(hFirst);
}

}  // namespace

WORD EngDeleteForward()
{
    if (EngTextCursorDistance() == 0)
        return 0;
    const WORD wCode = EngCodePeek();
    const BYTE bLead = BYTE(wCode & 0xFF);
    // Step 1: neighbours that must hear of the code first.
    TellTableLayer(wCode);
    if (wCode == kCodeWordProofRun || wCode == kCodeWordProofMark)
        EngCallHook(g_engHooks.pfnProofEnsureRun);
    if (wCode == kCodeWordProofMark && g_eng.doc.wEditState == kEditStateProofing)
        g_eng.wUndoChange |= kChangeProofMark;
    // Step 2: a member of a paired region takes the whole region with it.
    ENGCODEAT c;
    if (EngCodeClass(bLead) == kCodeClassVar && EngCodeAtCursor(&c) && c.pFlags != nullptr
        && EngIsPlainCodeKind(*c.pFlags) == 0)
        return EngCallHook(g_engHooks.pfnDeletePairedRegion, 1, wCode) != 0 ? 0 : wCode;
    // Step 3: with S set a table break stays.
    if ((g_eng.bDeleteMode & kEngDeleteModeS) != 0 && EngIsNotTableBreak(wCode) == 0) {
        if (EngCallHook(g_engHooks.pfnTableNotRowBreak, 0, wCode) == 0 &&
            EngCallHook(g_engHooks.pfnBreakKindsDisjoint, 0, wCode, BYTE(0), BYTE(kRowBreakKinds)) == 0)
            EngDeleteStepAndCheck();
        return 0;
    }
    // Step 4.
    const WORD wDeleted = EngDeleteCodeChecked();
    if (wDeleted == 0)
        return 0;
    // Step 5: a note or a balanced-column end changes the page layout above the cursor.
    if ((wCode == kCodeWordNote && g_eng.doc.cNotes != 0) || wCode == kCodeWordBalanced) {
        const BYTE hMark = EngMarkHere();
        EngCallHook(g_engHooks.pfnBackToBalancedStart, 1);
        EngCallHook(g_engHooks.pfnReturnToMark, hMark);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
    // Step 6.
    if ((g_eng.doc.bTableState & kEngTableIn) != 0)
        EngCallHook(g_engHooks.pfnEnsureTablePacket);
    return wCode != 0 ? wCode : wDeleted;
}

WORD EngDeleteForwardNested()
{
    RECORDERRAISED raised;
    return EngDeleteForward();
}

WORD EngDeleteForwardSilent()
{
    RAISED<BYTE> silent(g_eng.cSilent);
    return EngDeleteForwardNested();
}

WORD EngDeleteStep()
{
    // S and the grouping bit are clear afterwards whatever happens.
    struct CLEARONEXIT {
        ~CLEARONEXIT()
        {
            g_eng.wUndoChange &= WORD(~kUndoGrouped);
            g_eng.bDeleteMode &= BYTE(~kEngDeleteModeS);
        }
    } clearOnExit;
    BYTE bLead = 0;
    BYTE bSecond = 0;
    BYTE bKind = 0;
    BYTE bMember = 0;
    const int fPaired = EngCallHook(g_engHooks.pfnCodeKindAt, 0, &bLead, &bSecond, &bKind, &bMember);
    const WORD wCode = EngCodePeek();
    WORD wResult = 0;
    if (fPaired != 0) {
        wResult = EngDeletePairedCode(wCode, bKind, bMember) != 0 ? 0 : wCode;
    } else if (EngDeleteStyleWithCodes()) {
        wResult = wCode;
    } else if ((g_eng.bDeleteMode & kEngDeleteModeS) != 0) {
        if (wCode == kCodeWordPageRegion) {
            wResult = RemovePageTexts();
        } else if (wCode == kCodeWordPageRegionB) {
            EngDirtySet();
            wResult = RemovePageTexts();
        } else if (wCode == kCodeWordTableCell) {
            wResult = EngDeleteForwardNested();
        } else {
            wResult = EngDeleteForward();
        }
    } else {
        wResult = EngDeleteForward();
    }
    g_eng.wUndoChange &= WORD(~kUndoGrouped);
    g_eng.bDeleteMode &= BYTE(~kEngDeleteModeS);
    EngDirtyCoverCursor();
    return wResult;
}

int EngDeleteRunAndCode()
{
    EngCallHook(g_engHooks.pfnDeleteBackToBreak);
    EngDeleteCodeSilent();
    return EngDeleteRequestDone();
}

int EngDeleteRequestDone()
{
    g_fmt.bRequest |= kFmtRequestDeleted;
    EngCallHook(g_engHooks.pfnRequestFinish);
    return kEngDeleteRequestAnswer;
}

void EngDeleteToMark(BYTE hFirst, BYTE hSecond)
{
    if (EngMarkSlot(hFirst) == nullptr || EngMarkSlot(hSecond) == nullptr)
        return;
    // The marker nearer the top has the larger distance to the end.
    if (MarkDistance(hFirst) < MarkDistance(hSecond))
        std::swap(hFirst, hSecond);
    EngCallHook(g_engHooks.pfnMarkGoto, hFirst);
    for (;;) {
        const DWORD dwCursor = EngTextCursorDistance();
        if (dwCursor == 0 || dwCursor <= MarkDistance(hSecond))
            break;
        const WORD wCode = EngCodePeek();
        if (BYTE(wCode & 0xFF) == kCodeBracket) {
            const BYTE bSaved = g_eng.bBracketStep;
            g_eng.bBracketStep |= kBracketStepPassing;
            const int iStep = EngStepOverBracket();
            g_eng.bBracketStep = bSaved;
            if (iStep == kEngBrNothing)
                EngTextSkipCode();
            continue;
        }
        TellTableLayer(wCode);
        if (EngDeleteCodeSilentNested() == 0 && EngTextCursorDistance() == dwCursor)
            EngCodeAdvance();   // a refused code stays and is passed
    }
}

int EngDeleteBetweenMarks(WORD wOptions, BYTE hFirst, BYTE hSecond)
{
    const bool bRecord = (wOptions & kEngRangeNoRecord) == 0;
    // Step 1.
    EngCallHook(g_engHooks.pfnReleaseDragPicture);
    RAISED<BYTE> insertNesting(g_eng.cInsertNesting);
    RAISED<BYTE> editMarking(g_eng.cEditMarking);
    const DWORD dwFlagged = EngCallHook(g_engHooks.pfnFlaggedLineCount, 0);
    if (MarkDistance(hSecond) > MarkDistance(hFirst))
        EngMarkSwap(hFirst, hSecond);
    bool bInTable = CursorInTable();
    // The pair table is made sure of before any text changes, so that a failure changes none.
    if (bRecord && EngPairTableReset() != kEngPairTableReady)
        return kEngRangeNoMemory;

    // Step 2: word-space clean-up, the characters at the second marker.
    const bool bCleanUp = (wOptions & kEngRangeWordSpace) != 0 && EngCallHook(g_engHooks.pfnLoadProofwell, 1) == 0 && g_eng.dwSpaceSetting == 1;
    WCHAR16 chA = 0;
    WCHAR16 chB = 0;
    DWORD dwF = 0;
    EngCallHook(g_engHooks.pfnMarkGoto, hSecond);
    bInTable = bInTable || CursorInTable();
    if (bCleanUp) {
        EngCallHook(g_engHooks.pfnAdjustHold, 0);
        chA = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 1, 0);
        dwF = ClassOf(chA);
        chB = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 0, 0);
        EngCallHook(g_engHooks.pfnAdjustHold, 1);
    }
    // Step 3: pending writing-tools pairs at both markers.
    const BYTE bToolsBefore = g_eng.bToolsState;
    const WORD wToolsSerial = g_eng.wToolsSerial;
    if (g_eng.fToolsPending != 0)
        EngRemoveCode5FD4Pair(0);
    EngCallHook(g_engHooks.pfnMarkGoto, hFirst);
    bInTable = bInTable || CursorInTable();
    if (g_eng.fToolsPending != 0)
        EngRemoveCode5FD4Pair(0);
    const BYTE bToolsAfter = g_eng.bToolsState;
    // Step 4: the characters at the first marker, read for the clean-up and for the join. The
    // separator the clean-up takes is a plain space on either side: a character that stands for a
    // code (a hard return, a tab, a hard space: 0xF9xx) separates words too, but it is the text's
    // structure, so cutting a line's letters up to its hard return leaves the return, and the
    // paragraph empty, as cutting them after one does.
    WCHAR16 chC = 0;
    WCHAR16 chE = 0;
    if (bCleanUp || (wOptions & kEngRangeJoin) != 0) {
        EngCallHook(g_engHooks.pfnAdjustHold, 0);
        chC = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 0, 0);
        chE = EngCallHook(g_engHooks.pfnGetAdjacentChar, 0, 1, 0);
        if (bCleanUp) {
            const DWORD dwD = ClassOf(chC);
            if ((dwD & kClassSpace) != 0 && !IsPrivateChar(chC) && (dwF == 0 || (dwF & kClassSpaceOrBreak) != 0)
                && (ClassOf(chE) & kClassSpace) == 0) {
                DeleteSeparator(/*bBefore=*/true, hFirst);
            } else if ((dwF & kClassSpace) != 0 && !IsPrivateChar(chA) && !IsPrivateChar(chB)
                       && (dwD == 0 || (dwD & kClassSpace) != 0) && (ClassOf(chB) & kClassSpace) == 0) {
                EngCallHook(g_engHooks.pfnMarkGoto, hSecond);
                DeleteSeparator(/*bBefore=*/false, hFirst);
            }
        }
        EngCallHook(g_engHooks.pfnMarkGoto, hFirst);
        EngCallHook(g_engHooks.pfnAdjustHold, 1);
    }

    // Step 5.
    if (!bInTable)
        g_eng.doc.bTableState |= kEngTableRangeDelete;
    const bool bCloseStep = (g_eng.doc.bTableState & kEngTableKeepStep) == 0 && (g_eng.doc.bHold & kDocHoldUndoStep) == 0
        && (wOptions & (kEngRangeKeepStep | kEngRangeHardReturn)) == 0;
    if (bCloseStep)
        EngUndoStepClose();
    ++g_eng.cRangeDelete;
    if (bRecord) {
        EngRecorderRaise();
        EngUndoMarkStepPending();
    }

    // Step 6: join the paragraphs after a hard return.
    if ((wOptions & kEngRangeJoin) != 0) {
        EngCallHook(g_engHooks.pfnAdjustHold, 0);
        if (chC == kCharHardReturn && chE != kCharHardReturn && (dwFlagged & 0xFFFF) != 0) {
            EngSkipBackOverBreaks(1, 0);
            while (EngMarkCompare(hFirst) == 4 && EngTextCursorDistance() != 0) {
                const WORD wCode = EngCodePeek();
                if ((wCode == kCodeWordJoinKeep && JoinKeepsCode()) || EngCodeInKeepSet(wCode) == 0) {
                    EngCodeAdvance();
                    continue;
                }
                const WORD wDepth = g_eng.wPairDepth;
                if (!SwitchDeletes(EngRecorderGroupOff))
                    StepToDepth(wDepth);
            }
            EngCallHook(g_engHooks.pfnMarkGoto, hFirst);
        }
        EngCallHook(g_engHooks.pfnAdjustHold, 1);
    }

    // Step 7: the main loop.
    bool bCharMet = false;
    bool bCellDropped = false;
    for (;;) {
        if (EngTextCursorDistance() == 0 || EngTextCursorDistance() <= MarkDistance(hSecond))
            break;
        // a. In block mode outside the cell handling, straight to the codes.
        const bool bSkipRun = (g_eng.bTableDelete & kTableDeleteCells) != 0
            && (g_eng.doc.bTableState & kEngTableBlockRange) == 0 && (g_eng.bTable2 & kTable2StayInCell) == 0;
        bool bNextCell = false;
        for (;;) {
            if (!bSkipRun) {
                // b. The plain run up to the second marker.
                const bool bTableRun = (g_eng.doc.bTableState & (BYTE(kEngTableIn) | kEngTableRangeDelete)) == kEngTableIn;
                if (bTableRun && !bCharMet) {
                    const BYTE bLead = BYTE(EngCodePeek() & 0xFF);
                    const int iClass = EngCodeClass(bLead);
                    bCharMet = iClass == kCodeClassChar || iClass == kCodeClassSingle || bLead == kCodeExtChar;
                }
                if (EngTextCursorDistance() > MarkDistance(hSecond)) {
                    g_eng.bFmtStateBits |= kFmtStateDeleting;
                    if (g_eng.fKeepLines != 0)
                        g_eng.bLineStateBits |= kLineStateDeleting;
                    g_eng.doc.bFmtFlags |= kEngFmtReformat;
                    EngDeleteCharsKeepFormat(EngTextCursorDistance() - MarkDistance(hSecond));
                }
                if (bTableRun && g_eng.cell.wCell != 0xFFFF && !bCharMet) {
                    const bool bBefore = EngTextCursorDistance() > MarkDistance(hSecond);
                    if ((bBefore && EngIsNotTableBreak(EngCodePeek()) == 0) || (bCellDropped && !bBefore)) {
                        EngCallHook(g_engHooks.pfnClearCell);
                        EngCallHook(g_engHooks.pfnClearCellContents);
                        EngCallHook(g_engHooks.pfnDropCellReference, WORD(g_eng.doc.bDocNumber), WORD(g_eng.cell.wTable),
                                    WORD(g_eng.cell.wRow), WORD(g_eng.cell.wColumn));
                        bCellDropped = true;
                    }
                }
            }
            // c.
            if (EngTextCursorDistance() == 0 || EngTextCursorDistance() <= MarkDistance(hSecond))
                break;
            const WORD wCode = EngCodePeek();
            // d. Protected table structure stays.
            if (EngRangeProtectsCode(wCode) != 0) {
                EngCodeAdvance();
                EngCallHook(g_engHooks.pfnResetPairDirection);
                if ((g_eng.bTableDelete & kTableDeleteCells) == 0)
                    continue;
                if ((g_eng.bTable2 & kTable2StayInCell) == 0)
                    (void)EngCallHook(g_engHooks.pfnSkipToNextCell, 0);
                bNextCell = true;
                break;
            }
            // e. Revision marks stay, but the current author's deletion start goes.
            const bool bRevising = (g_eng.bEditMode & kEngEditModeRevisions) != 0 && !CellSelectionActive();
            if (bRevising && EngIsRevisionMark(wCode) != 0) {
                WORD wAuthor = 0;
                const bool bOwnStart = wCode == kCodeWordRevDelStart && DataWordAfterCursor(0, &wAuthor)
                    && wAuthor == g_eng.wAuthor;
                if (!bOwnStart) {
                    EngCodeAdvance();
                    if (wCode == kCodeWordRevDelStart)
                        EngDirtyClear();
                    continue;
                }
            }
            // f. Any other code goes through the editing step.
            const WORD wDepth = g_eng.wPairDepth;
            bool bDeleted = false;
            WithReviewBit(wCode, [&] {
                bDeleted = SwitchDeletes((wOptions & kEngRangeKeepFormat) != 0 ? EngSetReformatFlag : EngRecorderGroupOff);
            });
            if (!bDeleted)
                StepToDepth(wDepth);
        }
        if (!bNextCell)
            break;
    }
    if ((wOptions & kEngRangeHardReturn) != 0) {
        // The hard return lands after the range even though the range's own raise holds the
        // recorder: the raise is put aside for this one byte.
        if (bRecord)
            EngRecorderLower();
        EngRecordByte(kCodeHardReturn, kUndoSepFollows);
        if (bRecord)
            EngRecorderRaise();
    }

    // Step 8.
    if (bRecord) {
        EngRecorderLower();
        g_eng.undo.fStepPending = 0;
    }
    --g_eng.cRangeDelete;
    if (bCloseStep)
        EngUndoStepClose();
    g_eng.doc.bTableState &= BYTE(~kEngTableRangeCells);
    if (!bInTable)
        g_eng.doc.bTableState &= BYTE(~kEngTableRangeDelete);
    if (EngTbAfter(EngCurText()) < EngCurText().cbBlock)
        EngTextRefill();
    if (bToolsBefore != 0 || bToolsAfter != 0 || wToolsSerial != g_eng.wToolsSerial) {
        const BYTE bSaved = g_eng.bFmtStateBits;
        g_eng.bFmtStateBits |= kFmtStateNoting;
        EngCallHook(g_engHooks.pfnProofNoteRangeEdit, hFirst, hSecond, bToolsBefore, bToolsAfter, wToolsSerial);
        g_eng.bFmtStateBits = bSaved;
    }
    g_eng.fRangeDeleted = 1;
    return kEngRangeDone;
}

int EngDeleteSelection(WORD wOptions)
{
    const WORD wKept = WORD(EngCallHook(g_engHooks.pfnFlaggedLineCount, 0) & 0xFFFF);
    const BYTE hInsert = g_eng.doc.hSavedInsertMark;
    const BYTE hAnchor = g_eng.doc.hSelAnchor;
    // The insertion marker lies after the anchor when it is nearer the end.
    if (MarkDistance(hInsert) < MarkDistance(hAnchor)) {
        EngMarkSwap(hInsert, hAnchor);
        g_eng.doc.bTableCursor = g_eng.doc.bTableState;
    }
    EngCallHook(g_engHooks.pfnMarkGoto, hInsert);
    EngCallHook(g_engHooks.pfnNoteChangedRange, nullptr);
    g_fmt.dwFlaggedLines = (g_fmt.dwFlaggedLines & 0xFFFF0000) | wKept;
    const int iResult = EngDeleteBetweenMarks(wOptions, hInsert, hAnchor);
    if (iResult != kEngRangeDone)
        return iResult;
    g_eng.doc.wSelection = 0;
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0 && g_eng.wPendingTableGroup == 0)
        EngCallHook(g_engHooks.pfnEnsureTablePacket);
    EngCallHook(g_engHooks.pfnNoteChangedRange, nullptr);
    EngCallHook(g_engHooks.pfnProofInvalidateAll);
    return kEngRangeDone;
}
