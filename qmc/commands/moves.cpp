// moves.cpp: the moves of the insertion point by character, to the line ends, by word and by
// paragraph, the movement switches and the services the moves share.
#include "commands/moves.h"

#include "commands/history.h"
#include "commands/selection.h"
#include "core/envsettings.h"
#include "format/editnotes.h"
#include "format/codesearch.h"
#include "core/token.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/linerecord.h"
#include "format/cmdseams.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tools/moveseams.h"
#include "display/dspstate.h"

namespace {

// Codes the moves treat by name.
constexpr WORD kCodeRunOpen = 0x52D4;       // opens a run the moves never leave half selected
constexpr WORD kCodeRunClose = 0x53D4;
constexpr WORD kCodeMoveStopFwd = 0x58D4;   // MoveRight ends just after it
constexpr WORD kCodeMoveStopBack = 0x59D4;  // MoveLeft ends just before it
constexpr WORD kCodeTableEnd = 0x2AD4;
constexpr WORD kCodeTripleOpen = 0x20E1;    // the three codes 0x20E1, 0x21E1, 0x22E1 stay together
constexpr WORD kCodeTripleMid = 0x21E1;
constexpr WORD kCodeTripleClose = 0x22E1;
constexpr WORD kCodeTripleAlt = 0x23E1;
constexpr WORD kCodeStyleStop = 0x08DD;
constexpr WORD kCodePairStyleOpen = 0x04DD;
constexpr WORD kCodePairStyleClose = 0x05DD;
constexpr WORD kCodePairOpen = 0x06DD;
constexpr WORD kCodePairClose = 0x07DD;
constexpr BYTE kCellBreakKind = 0x40;
constexpr BYTE kPairedStyleBits = 0x84;     // bPairedCodeState: inside a paired style
constexpr BYTE kPairedStopLeft = 0x08;      // bPairedCodeState: a backward move stops on a code

bool OldStyle()
{
    return EdtOldStyleSelection();
}

bool IsHardBreak(WORD w)
{
    return EdtIsHardBreakStep(w);
}

bool IsBreakCode(WORD w)
{
    const BYTE b = BYTE(w & 0xFF);
    return b >= kCodeBreakFirst && b <= kGroupBreak;
}

bool AllowedHere(WORD w)
{
    return EngCodeAllowedHere(BYTE(w & 0xFF), BYTE(w >> 8)) != 0;
}

bool IsChar(WORD w)
{
    return w != 0 && (w < 0x80 || (w & 0xFF) == kCodeExtChar);
}

bool IsCellBreak(WORD w)
{
    return EngBreakIndex(w) != kEngNoBreak && EngBreakKindsDisjoint(w, kCellBreakKind, kCellBreakKind) == 0;
}

// The word moves' separator: a code that may stand anywhere, or one that is no word character
// and (with the older-style setting 0) no hard break.
bool IsSeparator(WORD w)
{
    if (w == 0)
        return false;
    if (AllowedHere(w))
        return true;
    return EngCodeIsWordChar(w, 0) == 0 && (OldStyle() || !IsHardBreak(w));
}

void PassSeparatorsForward()
{
    while (IsSeparator(EngCodePeek()) && FmtCodeAdvance() != 0) {
    }
}

void PassSeparatorsBack()
{
    while (IsSeparator(EngCodePeekBack()) && FmtCodeRetreat() != 0) {
    }
}

void StartMove()
{
    PrfInvalidateProofing();
    EdtRecordCursorHistory(kEdtHistoryCursor);
}

void EndRefresh()
{
    (void)FmtRefreshAtCursor(0);
    FndResetWrapStart();
}

void SetSlide(bool bBack)
{
    EdtSetSlideBack(bBack);
}

// The switch handlers: parameter 1 sets the bits of bOn and clears those of bOff, any other
// value the reverse; the answer is the parameter.
int SwitchOptions(CQMToken* pToken, BYTE bOn, BYTE bOff)
{
    const LONG l = pToken->ParamValue(0);
    const BYTE bSet = l == 1 ? bOn : bOff;
    g_eng.bMoveOptions = BYTE((g_eng.bMoveOptions & ~(bOn | bOff)) | bSet);
    return int(l);
}

void UpdateGoal(BYTE& bCarry)
{
    bCarry |= 0x02;
    if ((bCarry & 0x01) == 0)
        g_eng.wGoalColumn = WORD(FmtCursorX());
}

bool MoveInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

// MoveLeft after a function code while the cursor stands on no cell of its table: one code
// further back, then back over the codes that may stand there up to a cell break. False when
// the walk met the start of the document or a cell break: the cursor is back where the walk
// began and the move ends with the refresh only. True when a refused code ends the move,
// before it, or after it when codes count.
bool LeaveCodesOnNoCell(bool bCount)
{
    (void)FmtCodeRetreat();
    SetSlide(true);
    EngFinishEdit();
    const BYTE hMark = EngMarkHere();
    for (;;) {
        const WORD w = FmtCodeRetreat();
        if (w == 0 || IsCellBreak(w)) {
            EngMarkReturn(hMark);
            return false;
        }
        if (w == kEdtStepUncounted)
            continue;
        if (!AllowedHere(w)) {
            if (bCount)
                (void)FmtCodeAdvance();
            EngMarkFree(hMark);
            return true;
        }
    }
}

BYTE s_bNoViewShowCodes;   // the show-codes byte while no view is current

// The undo code after the cursor (0xF1, flags byte, 16-bit step number, 0xF1): its flags byte
// and whether its step is the current one. False when no whole undo code follows.
bool PeekUndoCode(BYTE* pbFlags, bool* pbCurrentStep)
{
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cbSize = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngTextEnsure(5) != 0 || EngCodeDecode(&bCode, &bSubgroup, &cbSize, &pData, &pContent) != 0 ||
        bCode != kCodeBracket || cbSize < 5 || pData == nullptr)
        return false;
    *pbFlags = pData[0];
    *pbCurrentStep = WORD(pData[1] | (pData[2] << 8)) == g_eng.doc.wSerial;
    return true;
}

}  // namespace

BYTE EdtSkipCurrentUndoRange()
{
    constexpr BYTE kUndoOpens = 2;
    constexpr BYTE kUndoCloses = 3;
    BYTE bPeeked = 0;
    for (;;) {
        const WORD w = EngCodePeek();
        bPeeked = BYTE(w & 0xFF);
        BYTE bFlags = 0;
        bool bCurrent = false;
        if (bPeeked != kCodeBracket || !PeekUndoCode(&bFlags, &bCurrent))
            return bPeeked;
        if (bCurrent && bFlags == kUndoOpens) {
            // Over the present range up to its closing code.
            (void)FmtCodeAdvance();
            for (;;) {
                const WORD wNext = EngCodePeek();
                if (wNext == 0)
                    return 0;
                BYTE bNextFlags = 0;
                bool bNextCurrent = false;
                if ((wNext & 0xFF) == kCodeBracket && PeekUndoCode(&bNextFlags, &bNextCurrent) && bNextCurrent &&
                    bNextFlags == kUndoCloses)
                    break;
                if (FmtCodeAdvance() == 0)
                    return 0;
                (void)FmtAdvanceCharRun();
            }
        }
        if (FmtCodeAdvance() == 0)
            return 0;
    }
}

bool EdtOldStyleSelection()
{
    return g_appEnvSettings.fOldStyleSelection != 0;
}

bool EdtIsHardBreakStep(WORD w)
{
    return w != 0 && w != kEdtStepUncounted && EngIsNotHardBreak(w) == 0;
}

bool EdtIsWordByItself(WORD w)
{
    constexpr BYTE kSetFirstWide = 36;
    constexpr BYTE kSetHalfWidth = 11;
    if (!IsChar(w))
        return false;
    const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, w);
    const BYTE bSet = BYTE(ch >> 8);
    return ch != 0 && (bSet >= kSetFirstWide || bSet == kSetHalfWidth);
}

void EdtSetSlideBack(bool bBack)
{
    if (bBack)
        g_eng.bSlideFlags |= kEngSlideBack;
    else
        g_eng.bSlideFlags &= BYTE(~kEngSlideBack);
}

void EdtScrollCursorLineToTop()
{
    if (g_eng.cRefreshHold != 0)
        return;
    DspScrollCursorToTop(TRUE);
}

BYTE& EdtShowCodesByte()
{
    return g_dsp.pView != nullptr ? g_dsp.pView->bShowCodes : s_bNoViewShowCodes;
}

bool EdtMove51On()
{
    return (g_eng.bMoveOptions & kMove51Cursor) != 0;
}

void EdtUpdateGoalColumn()
{
    UpdateGoal(g_eng.abRecentMoves[0]);
}

void EdtUpdateScreenGoalColumn()
{
    UpdateGoal(g_eng.abRecentMoves[1]);
}

void EdtRefreshCursorState()
{
    SetSlide(true);
    EngFinishEdit();
}

int EdtLineStepBack()
{
    // Inside a line the step ends at the line's start; at a line start it crosses the break
    // before it to the start of the line before. The break is crossed by the formatter's step,
    // which steps the layout lists back with it: the insertion point's line stays the current
    // record of the line list, so the lines laid out from here go into their own records.
    return FmtBackOneLine() == kEngLineAtTop ? 1 : 0;
}

void EdtMoveByChars(LONG n)
{
    const LONG lTarget = LONG(g_fmt.docCharCount) + n;
    // A step that leaves the cursor where it was (the interpreter stopped, a raw step at the
    // edge) ends the walk as the text's end would.
    if (n > 0) {
        while (LONG(g_fmt.docCharCount) < lTarget) {
            const DWORD dwBefore = EngTextCursorOffset();
            if (FmtCodeAdvance() == 0 || EngTextCursorOffset() == dwBefore)
                break;
        }
    } else {
        while (LONG(g_fmt.docCharCount) > lTarget) {
            const DWORD dwBefore = EngTextCursorOffset();
            if (FmtCodeRetreat() == 0 || EngTextCursorOffset() == dwBefore)
                break;
        }
    }
}

void EdtBackToLineFirstSegment()
{
    (void)EngBackToLineStart();
    while ((FmtLineFlagWord() & kFmtLineFlagContinues) != 0 && FmtBackOneLine() != kEngLineAtTop) {
    }
}

void EdtGotoLineX(WORD x)
{
    FmtGotoXInLine(x);
    if (x != 0xFFFF && FmtCursorX() >= LONG(x) && EngCodePeekBack() != 0) {
        (void)FmtCodeRetreat();
        EngReformatLine();
        // A stretch that line moves pass whole is left at its start.
        while (FmtInCodeRun() && EngCodePeekBack() != 0)
            (void)FmtCodeRetreat();
    }
    SetSlide(true);
    if (x == 0xFFFF) {
        EngFinishEdit();
        if (EdtMove51On())
            FmtRepeatUpdate();
        (void)FmtRefreshAtCursor(0);
    }
}

int EdtSelectCodeRun()
{
    if (!FmtInCodeRun())
        return 0;
    (void)EdtNoteChangedRange();
    // The search lands before the opening code, where the run's state no longer holds.
    if (EngFindCodeBack(kCodeRunOpen) != 0)
        return 1;
    (void)EdtSelectOn(0, 1, 0, 0);
    const WORD wClose = kCodeRunClose;
    (void)EngFindCodeInListForward(&wClose, 1);
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int MoveRight(CQMToken* /*pToken*/)
{
    BYTE& bShow = EdtShowCodesByte();
    const BYTE bShowSaved = bShow;
    StartMove();
    bool bRefreshOnly = false;
    bool bBackOverNext = false;
    WORD wStop = 0;
    for (;;) {
        if (g_eng.fHorzMoveMemory != 0) {
            g_eng.fHorzMoveMemory = 0;
            if (bShow != 0) {
                bRefreshOnly = true;
                break;
            }
        }
        // The text a kept deletion hides is passed whole, as MoveLeft passes it: the insertion
        // point never stands inside it (where a Backspace would delete hidden text again).
        if (EngStepOverHiddenRun() != 0)
            continue;
        const WORD w = FmtCodeAdvance();
        if (w == 0) {
            bRefreshOnly = true;
            break;
        }
        if (!OldStyle() && IsHardBreak(w))
            bShow = 1;   // stop right after the return
        const bool bCount = bShow != 0 || EdtMove51On();
        if (w == kCodeMoveStopFwd && !bCount) {
            bBackOverNext = true;
            continue;
        }
        if ((w == kEdtCodeMovePassA || w == kEdtCodeMovePassB) && !bCount)
            continue;
        if (w == kEdtStepUncounted || EngIsSkipCode(w))
            continue;
        if (IsChar(w)) {
            wStop = w;
            break;
        }
        if (IsCellBreak(w)) {
            for (;;) {
                const WORD wNext = FmtCodeAdvance();
                if (wNext == 0)
                    break;
                if (wNext == kCodeTableEnd) {
                    (void)FmtCodeRetreat();
                    FmtFinishEditReset();
                    bRefreshOnly = true;
                    break;
                }
                if (!AllowedHere(wNext)) {
                    (void)FmtCodeRetreat();
                    break;
                }
            }
            wStop = w;
            break;
        }
        if (bCount || !AllowedHere(w)) {
            wStop = w;
            break;
        }
        if (w == kCodeTripleOpen) {
            WORD wNext;
            while ((wNext = FmtCodeAdvance()) != 0 && wNext != kCodeTripleClose) {
            }
            bRefreshOnly = true;
            break;
        }
    }
    if (bBackOverNext && wStop != 0)
        (void)FmtCodeRetreat();
    if (!bRefreshOnly) {
        if (FmtInCodeRun()) {
            (void)EdtSelectCodeRun();
            bShow = bShowSaved;
            SetSlide(true);
            return 0;
        }
        FmtFinishEditReset();
        if (bShow == 0 && (!EdtMove51On() || IsBreakCode(wStop) || wStop == kCodeStyleStop))
            FmtRepeatUpdate();
    }
    EndRefresh();
    bShow = bShowSaved;
    SetSlide(true);
    return 0;
}

int MoveLeft(CQMToken* /*pToken*/)
{
    StartMove();
    const bool bCount = EdtShowCodesByte() != 0 || EdtMove51On();
    bool bForwardOverNext = false;
    for (;;) {
        // The text a kept deletion hides is passed whole: the insertion point never stands
        // inside it.
        if (EngStepBackOverHiddenRun() != 0)
            continue;
        const WORD w = FmtCodeRetreat();
        if (w == 0)
            break;
        if (w == kCodeMoveStopBack && !bCount && (g_eng.bEditMode & kEngEditModeFullStep) != 0) {
            bForwardOverNext = true;
            continue;
        }
        if ((w == kEdtCodeMovePassA || w == kEdtCodeMovePassB) && !bCount)
            continue;
        if (w == kEdtStepUncounted || EngIsSkipCode(w))
            continue;
        if (MoveInTable() && (TblCurrentCellFlags() & kTblCellPassed) != 0)
            continue;   // every code of a cell the moves pass
        if (bForwardOverNext) {
            (void)FmtCodeAdvance();   // forward again over the code before 0x59D4: the move ends just before it
            break;
        }
        if (IsChar(w))
            break;
        if (MoveInTable() && g_fmt.iCellColumn < 0) {
            if (!LeaveCodesOnNoCell(bCount)) {
                EndRefresh();
                return 0;
            }
            break;
        }
        if (bCount || !AllowedHere(w)) {
            if ((g_eng.bPairedCodeState & kPairedStopLeft) != 0 && EdtShowCodesByte() != 0 && g_eng.fHorzMoveMemory == 0)
                g_eng.fHorzMoveMemory = 1;
            break;
        }
        if (w == kCodeTripleClose) {
            // Back to the opening code, then forward across the middle one: never split.
            WORD wBack;
            while ((wBack = FmtCodeRetreat()) != 0 && wBack != kCodeTripleOpen) {
            }
            if (wBack == kCodeTripleOpen) {
                WORD wFwd;
                while ((wFwd = FmtCodeAdvance()) != 0 && wFwd != kCodeTripleMid) {
                }
            }
            break;
        }
    }
    SetSlide(true);
    if (FmtInCodeRun()) {
        (void)EdtSelectCodeRun();
        return 0;
    }
    EngFinishEdit();
    if (!bCount)
        FmtRepeatUpdate();
    EndRefresh();
    return 0;
}

int PosLineBeg(CQMToken* /*pToken*/)
{
    StartMove();
    EdtBackToLineFirstSegment();
    FmtGotoXStopAtBreak(0);
    SetSlide(false);
    EndRefresh();
    return 0;
}

int PosLineVeryBeg(CQMToken* pToken)
{
    (void)PosLineBeg(pToken);
    const WORD wRunning = FmtRunningX();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    EdtBackToLineFirstSegment();
    FmtSetRunningX(wRunning);
    SetSlide(false);
    return 0;
}

int PosLineEnd(CQMToken* /*pToken*/)
{
    StartMove();
    EdtGotoLineX(0xFFFF);
    FndResetWrapStart();
    return 0;
}

int PosWordNext(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    const WORD wStartX = FmtRunningX();
    bool bFirst = true;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0)
            break;
        if (EdtIsWordByItself(w)) {
            // Crossed when nothing with a width came before it in this move, else left ahead.
            if (FmtRunningX() == wStartX)
                (void)FmtCodeAdvance();
            break;
        }
        const bool bHard = IsHardBreak(w) || (w & 0xFF) == kCodeHardReturn;
        if (!OldStyle() && bHard) {
            // Crossed only when the move starts on it; then the word ends right after it.
            if (bFirst)
                (void)FmtCodeAdvance();
            break;
        }
        if (EngCodeIsWordChar(w, 2) != 0) {
            const UINT iBreak = EngBreakIndex(w);
            if (w == kCodeTableEnd || (iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & kEngBreakColumnEnds) != 0))
                break;
        } else if (OldStyle() || !bHard) {
            break;
        }
        if (FmtCodeAdvance() == 0)
            break;
        bFirst = false;
    }
    PassSeparatorsForward();
    EndRefresh();
    return 0;
}

int PosWordPrevious(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    PassSeparatorsBack();
    if ((g_eng.bPairedCodeState & kPairedStyleBits) != 0 && EngFindCodeBack(kCodePairStyleOpen) == 0)
        PassSeparatorsBack();
    const auto toWordStart = [] {
        WORD w;
        while ((w = EngCodePeekBack()) != 0 && EngCodeIsWordChar(w, 1) != 0 && FmtCodeRetreat() != 0) {
        }
    };
    const DWORD dwBefore = EngTextCursorOffset();
    toWordStart();
    const WORD wBack = EngCodePeekBack();
    if (EngTextCursorOffset() == dwBefore && wBack != 0 && EngCodeIsWordChar(wBack, 0) != 0) {
        (void)FmtCodeRetreat();
        toWordStart();
    }
    PassSeparatorsForward();
    SetSlide(true);
    EngFinishEdit();
    EndRefresh();
    return 0;
}

int ParagraphDown(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (!OldStyle()) {
        if (IsHardBreak(EngCodePeek())) {
            (void)FmtCodeAdvance();
        } else {
            WORD w;
            while ((w = FmtCodeAdvance()) != 0 && !IsHardBreak(w)) {
            }
        }
    } else {
        for (;;) {
            if (EngForwardToLineEnd() == 1)
                break;
            const WORD w = FmtCodeAdvance();
            if (w == 0)
                break;
            if (IsHardBreak(w)) {
                PassSeparatorsForward();
                break;
            }
        }
    }
    SetSlide(false);
    EndRefresh();
    return 0;
}

int ParagraphUp(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    bool bContent = false;
    for (;;) {
        if (bContent)
            while (EngSkipBackChars() == 0) {
            }
        const WORD w = FmtCodeRetreat();
        if (w == 0) {
            if (bContent)
                PassSeparatorsForward();
            break;
        }
        if (IsHardBreak(w)) {
            if (bContent) {
                (void)FmtCodeAdvance();
                if (OldStyle())
                    PassSeparatorsForward();
                break;
            }
            if (OldStyle())
                continue;
            const WORD wBefore = EngCodePeekBack();
            if (wBefore != 0 && (wBefore < 0x80 || wBefore == kCodeSoftSpace)) {
                // A paragraph with text before this break: to its start.
                WORD wBack;
                while ((wBack = FmtCodeRetreat()) != 0 && !IsHardBreak(wBack)) {
                }
                if (wBack != 0)
                    (void)FmtCodeAdvance();
            }
            break;   // else an empty paragraph: the move ends before its break
        }
        if (w == kEdtStepUncounted || EngIsSkipCode(w) || IsSeparator(w) || w == kCodeTripleMid || w == kCodeTripleAlt)
            continue;
        if (w == kCodePairClose || w == kCodePairStyleClose) {
            (void)EdtFindCodeWordBack(w == kCodePairClose ? kCodePairOpen : kCodePairStyleOpen);
            continue;
        }
        bContent = true;
    }
    const BYTE hMark = EngMarkHere();
    FmtRepeatUpdateFromHere();
    while (EngIsSkipCode(EngCodePeek()) && EngCodePeek() != 0 && FmtCodeAdvance() != 0) {
    }
    // Past the skip codes, unless that leaves the cursor before the insertion marker.
    if (EngMarkCompare(g_eng.doc.hSavedInsertMark) != 4) {
        EngMarkReturn(hMark);
        SetSlide(true);
    } else {
        EngMarkFree(hMark);
    }
    EndRefresh();
    return 0;
}

int QM51CursorMovement(CQMToken* pToken)
{
    return SwitchOptions(pToken, kMove51Cursor, 0);
}

int AutoCodePlacement(CQMToken* pToken)
{
    return SwitchOptions(pToken, 0, kMoveCodePlacementOff);
}
