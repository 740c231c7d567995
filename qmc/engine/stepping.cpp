// stepping.cpp: walkers over skip codes, the fast character runs, the line and offset walkers,
// the after-edit steps, and the questions whether only codes stand in a text.
#include "engine/stepping.h"

#include "engine/fmtstaterec.h"
#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/hold.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textahead.h"
#include "engine/textstore.h"
#include "tools/proofhold.h"

namespace {

constexpr BYTE kFastPathOffBit = 0x01;
constexpr BYTE kContextOwnsMerge = 0x40;      // the column or table context keeps merged cells
constexpr BYTE kContextStopsMerge = 0x01;     // ... and its state says to stop at other codes
constexpr BYTE kFmtStateSkipEmpty = 0x04;
constexpr BYTE kLoadStateSkipLeading = 0x02;
constexpr DWORD kDocStateWalkOut = 0x10000000;
constexpr WORD kColumnStateBusy = 0x000F;
constexpr WORD kCodeWordEmpty = 0x0000;       // an empty code: a placeholder byte 0
constexpr WORD kCodeWordEmptyLine = 0x00E2;
constexpr WORD kCodeWordSpecial4 = 0x04E2;
constexpr WORD kCodeWordSpecial5 = 0x05E2;
constexpr WORD kCodeWordLoadStop = 0x08E2;
constexpr WORD kCodeWordBreakZero = 0x00D0;
constexpr WORD kCodeWordTitle = 0x17D4;
constexpr WORD kCodeWordPageOpen = 0x3CD4;
constexpr WORD kCodeWordPageClose = 0x3DD4;
constexpr WORD kCodeWordLock = 0x11D1;

bool AtEnd(WORD wCode)
{
    return wCode == 0 && g_eng.bAtEnd != 0;
}

bool IsBreak(WORD wCode)
{
    return EngBreakIndex(wCode) != kEngNoBreak;
}

bool IsKeepBreak(WORD wCode)
{
    return EngIsNotKeepBreak(BYTE(wCode & 0xFF), BYTE(wCode >> 8)) == 0;
}

bool FastPathOff()
{
    return (g_eng.bFastPathOff & kFastPathOffBit) != 0;
}

}  // namespace

// ---- Walkers ----------------------------------------------------------------------------------------

// An empty code is taken out by the walkers themselves: the steps delete it too, but then go on
// across the code after it in the same call, so that code would never be looked at.
WORD EngSkipForwardWhile()
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (AtEnd(wCode) || EngIsSkipCode(wCode) == 0)
            return wCode;
        if (wCode == kCodeWordEmpty) {
            EngDeleteByte();
            continue;
        }
        EngCodeAdvance();
    }
}

WORD EngSkipForwardToBreak()
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (AtEnd(wCode) || IsBreak(wCode) || EngIsSkipCode(wCode) == 0)
            return wCode;
        if (wCode == kCodeWordEmpty) {
            EngDeleteByte();
            continue;
        }
        EngCodeAdvance();
    }
}

WORD EngSkipBackWhile()
{
    for (;;) {
        // At the top of the text nothing lies before the cursor: the answer is 0 with the
        // at-end flag set.
        if (FmtEnsureBytesAhead(1) != 0) {
            g_eng.bAtEnd = 1;
            return 0;
        }
        const WORD wCode = EngCodePeekBack();
        if (EngIsSkipCode(wCode) == 0)
            return wCode;
        if (wCode == kCodeWordEmpty) {
            EngCallHook(g_engHooks.pfnDeleteByteBefore, 0);
            continue;
        }
        EngCodeRetreat();
    }
}

// ---- Fast character runs ------------------------------------------------------------------------------

int EngSkipBackChars()
{
    if ((g_fmt.fmtMode & kFmtSuppressBackRun) != 0 || FastPathOff())
        return 1;
    TEXTBUF& t = EngCurText();
    DWORD cMoved = 0;
    while (t.pGapStart > t.pBufStart) {
        const BYTE bEntry = g_eng.abPlain[t.pGapStart[-1]];
        if (bEntry == 0)
            break;
        *--t.pGapEnd = bEntry;
        --t.pGapStart;
        ++cMoved;
    }
    if (cMoved == 0)
        return 1;
    g_fmt.lineChars -= cMoved;
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    return 0;
}

int FmtAdvanceCharRun()
{
    FMTSTATE& f = g_fmt;
    TEXTBUF& t = EngCurText();
    if ((f.fmtMode & kFmtSuppressForwardRun) != 0 || t.pGapEnd == t.pBufEnd)
        return 1;
    if ((f.bAttr & kFmtAttrNoRun) == kFmtAttrNoRun || FastPathOff())
        return 1;
    if (f.bJustifying == 0 && f.bPerCode != 0)
        return 1;
    // Kept deleted text takes no width: the steps carry it one by one.
    if (EngKeptDepth() != 0)
        return 1;
    // Each byte adds exactly what the forward step adds for it: a character its two widths and
    // one to each count, a soft space what the interpreter's soft-space step adds.
    DWORD cMoved = 0;
    while (t.pGapEnd < t.pBufEnd) {
        const BYTE bEntry = g_eng.abPlain[*t.pGapEnd];
        if (bEntry == 0)
            break;
        const LONG lWidth = f.lineWidth;
        if (bEntry == kCodeSoftSpace) {
            if (f.lineSpaces == 0 && f.lRightLimit - lWidth <= f.lMinRoom)
                break;
            if (lWidth >= f.lHyphZone && EngCallHook(g_engHooks.pfnHyphZoneTest, 0) != 0)
                break;
            // From the line's break zone on a space is the interpreter's to decide (the line may
            // break there, or have to wrap at it): carried here, a line whose old soft return
            // lies past a narrowed limit would run on to that return and be stored too wide.
            if (f.lineLimit != 0 && lWidth >= LONG(f.lineReserve))
                break;
            ++f.lineBreakPoints;
            EngCallHook(g_engHooks.pfnAdvanceWideChar, 0, 0x20);
        } else {
            if (lWidth > f.lRightLimit)
                break;
            f.lineWidth = WORD(f.lineWidth + EngCallHook(g_engHooks.pfnCharWidth, 0, bEntry));
            f.lineWidth2 = WORD(f.lineWidth2 + EngCallHook(g_engHooks.pfnCharWidth2, 0, bEntry));
            ++f.lineChars;
            ++f.lineTextChars;
            ++f.docCharCount;
            ++f.lineCodeChars;
        }
        f.lastCharWide = 0;
        *t.pGapStart++ = bEntry;
        ++t.pGapEnd;
        ++cMoved;
    }
    if (cMoved == 0)
        return 1;
    if ((g_eng.bRevealCodes & 0x03) != 0)
        EngCallHook(g_engHooks.pfnRevealRunHook);
    return 0;
}

// ---- Line and offset walkers ------------------------------------------------------------------------

int EngForwardToLineEnd()
{
    const WORD iPageAtStart = EngCallHook(g_engHooks.pfnPageIndex, 0);
    int c = 0;
    for (;;) {
        FmtAdvanceCharRun();
        const WORD wCode = EngCodeAdvance();
        if (AtEnd(wCode)) {
            c = 2;
            break;
        }
        if (IsBreak(wCode)) {
            c = EngIsNotPageBreak(wCode) != 0 ? 1 : 0;
            while (g_eng.bTableOption != 0 && g_fmt.lTablePos == kFmtTablePosUnset) {
                if (AtEnd(EngCodeAdvance()))
                    break;
            }
            break;
        }
        if ((g_eng.doc.bFmtFlags & kEngFmtToLineStart) == 0)
            continue;
        // The request is honoured here; left standing, the walk would come back to the same
        // code and go back to the line start for ever.
        g_eng.doc.bFmtFlags &= BYTE(~kEngFmtToLineStart);
        if ((EngBackToLineStart() & kEngLineAfterPageEnd) == 0) {
            c = 1;
            break;
        }
    }
    if (EngCallHook(g_engHooks.pfnPageIndex, 0) != iPageAtStart)
        --c;
    if (c >= 2)
        return 1;
    return c == 1 ? 2 : 4;
}

int FmtAdvanceLine()
{
    for (;;) {
        const int r = EngForwardToLineEnd();
        if (r == 1)
            return 1;
        if (g_eng.bLineWalkStop != 0)
            break;
        if (r != 2 && g_fmt.bTableColumnShort == 0)
            break;
    }
    if (g_eng.bLineWalkHook != 0) {
        EngCallHook(g_engHooks.pfnPageHook);
        EngCallHook(g_engHooks.pfnLineHook);
        g_eng.bPairFlags &= BYTE(~kEngPairBack);
    }
    return 4;
}

int FmtAdvanceLines()
{
    const DWORD cAtStart = g_fmt.cLines;
    while (g_fmt.cLines <= cAtStart) {
        if (FmtAdvanceLine() == 1)
            return 1;
    }
    if ((g_fmt.bLineState & kFmtLinePageStart) == 0)
        EngCallHook(g_engHooks.pfnLineCountHook);
    return 4;
}

int FmtMoveToOffset(LONG a)
{
    if (a >= 0) {
        while (EngTextCursorOffset() > DWORD(a)) {
            if (EngSkipBackChars() == 0)
                continue;
            if (AtEnd(EngCodeRetreat()))
                return 0;
        }
        return 1;
    }
    const DWORD dwTarget = DWORD(-(a + 1)) + 1;
    while (EngTextCursorDistance() > dwTarget) {
        if (FmtAdvanceCharRun() == 0)
            continue;
        if (AtEnd(EngCodeAdvance()))
            return 0;
    }
    return 1;
}

// ---- After-edit steps ---------------------------------------------------------------------------------

// Inside a context that keeps merged cells, the cursor must not stay behind the keep breaks
// that end an empty merged cell: it steps back over them; any other code before the cursor
// stops the step, or only turns the walk forwards when the context allows it.
int EngAfterEditSkipMerge()
{
    int iStepped = 0;
    while (g_eng.bTableOption != 0 && (g_fmt.bContextFlags & kContextOwnsMerge) != 0) {
        const WORD wCode = EngCodePeekBack();
        if (AtEnd(wCode))
            break;
        const bool bKeep = IsKeepBreak(wCode) && (EngBreakFlags(EngBreakIndex(wCode)) & 0x0A) == 0;
        if (!bKeep) {
            if ((g_fmt.bContextState & kContextStopsMerge) != 0)
                break;
            g_eng.bPairFlags &= BYTE(~kEngPairBack);
            EngWalkOutOfPair(1);
            break;
        }
        EngCodeRetreat();
        ++iStepped;
        if (EngWalkOutOfPair(1) == 0)
            break;
    }
    return iStepped;
}

int EngAfterEditSkipMarked()
{
    if ((g_eng.bEditOptions & kEngEditSkipMarked) == 0)
        return 0;
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    const BYTE h = EngMarkSave();
    WORD wCode = 0;
    for (;;) {
        wCode = EngCodePeek();
        if (AtEnd(wCode))
            break;
        if (EngIsSkipCode(wCode) == 0 && !IsKeepBreak(wCode) && wCode != kCodeWordBreakZero)
            break;
        EngCodeAdvance();
    }
    int iResult = 0;
    if (!AtEnd(wCode) && EngIsNotDDMark(wCode) == 0) {
        EngCodeAdvance();
        EngDirtyClear();
        EngMarkFree(h);
        iResult = 1;
    } else {
        EngMarkReturn(h);
    }
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    return iResult;
}

// After an edit that left an empty line behind, the cursor belongs beside the 0x00E2 code that
// marks it: scan the skip codes and breaks on the side the direction bit names for it.
int EngAfterEditSkipEmpty()
{
    if ((g_fmt.bState & kFmtStateSkipEmpty) == 0 || g_fmt.bLineHasContent == 0)
        return 0;
    const BYTE h = EngMarkSave();
    const bool bBack = (g_eng.bPairFlags & kEngPairBack) != 0;
    bool bMet = false;
    for (;;) {
        const WORD wCode = bBack ? EngCodePeekBack() : EngCodePeek();
        if (AtEnd(wCode) || (EngIsSkipCode(wCode) == 0 && !IsBreak(wCode)))
            break;
        if (wCode == kCodeWordEmptyLine)
            bMet = true;
        if (bBack) {
            EngCodeRetreat();
            continue;
        }
        EngCodeAdvance();
        g_fmt.bState |= kFmtStateSkipEmpty;
    }
    if (bMet)
        EngMarkFree(h);
    else
        EngMarkReturn(h);
    return bMet ? 1 : 0;
}

int EngAfterEditSkipSpecial()
{
    if ((g_eng.bEditOptions2 & kEngEdit2SkipSpecial) == 0)
        return 0;
    const BYTE h = EngMarkSaveBefore();
    bool bPassed = false;
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (AtEnd(wCode) || EngIsSkipCode(wCode) == 0)
            break;
        if (wCode == kCodeWordSpecial4 || wCode == kCodeWordSpecial5)
            bPassed = true;
        EngCodeAdvance();
    }
    if (!bPassed) {
        EngMarkReturn(h);
        return 0;
    }
    EngMarkFree(h);
    return 1;
}

int EngAfterEditWalkOut()
{
    while (g_eng.doc.dwDocState >= kDocStateWalkOut && (g_fmt.wColumnState & kColumnStateBusy) == 0) {
        const bool bBack = (g_eng.bPairFlags & kEngPairBack) != 0;
        if (AtEnd(bBack ? EngCodeRetreat() : EngCodeAdvance()))
            return 1;
    }
    return 0;
}

// ---- Questions about the whole text -------------------------------------------------------------------

namespace {

// Forward from the cursor: only skip codes and mark codes, each passed with its region.
bool OnlyMarksForward()
{
    for (;;) {
        const WORD wCode = EngSkipForwardWhile();
        if (AtEnd(wCode))
            return true;
        if (EngIsNotDDMark(wCode) != 0)
            return false;
        EngCodeAdvance();
        EngDirtyClear();
    }
}

// Backward from the cursor to the top: only skip codes, 0x11D1, and closing 0xDD codes whose
// region opens with a mark code.
bool OnlyMarksBackward()
{
    for (;;) {
        const WORD wCode = EngSkipBackWhile();
        if (AtEnd(wCode))
            return true;
        if (EngIsNotClosingDD(wCode) != 0 && wCode != kCodeWordLock)
            return false;
        EngCodeRetreat();
        EngDirtySet();
        const WORD wOpen = EngSkipForwardWhile();
        if (EngIsNotDDMark(wOpen) != 0 && wOpen != kCodeWordLock)
            return false;
    }
}

}  // namespace

int EngDocIsBlank()
{
    if (g_eng.pText == nullptr)
        return 1;
    const BYTE h = EngMarkSave();
    int iBlank = 0;
    if (OnlyMarksForward() && OnlyMarksBackward())
        iBlank = 1;
    EngMarkReturn(h);
    return iBlank;
}

int EngOnlyCodesBefore()
{
    LONG cb = 0;
    int iOnly = 0;
    for (;;) {
        const WORD wCode = EngCodePeekBack();
        if (AtEnd(wCode)) {
            iOnly = 1;
            break;
        }
        if (EngIsSkipCode(wCode) != 0 || IsKeepBreak(wCode) || wCode == kCodeWordTitle) {
            EngSkipHiddenCodes(&cb);
            continue;
        }
        if (wCode != kCodeWordPageClose)
            break;
        // A page-break pair counts only whole: back to and over its opening code.
        WORD wBack = wCode;
        do {
            EngSkipHiddenCodes(&cb);
            wBack = EngCodePeekBack();
        } while (!AtEnd(wBack) && wBack != kCodeWordPageOpen);
        if (AtEnd(wBack))
            break;
        EngSkipHiddenCodes(&cb);
    }
    EngTextMoveForwardLong(cb);
    return iOnly;
}

void EngSkipHiddenCodes(LONG* pcb)
{
    // Going backwards a closing bracket (kind 1) is met before its opening one: a run is open
    // while the count is not 0.
    int cOpen = 0;
    for (;;) {
        const WORD wCode = EngCodePeekBack();
        if (AtEnd(wCode))
            return;
        *pcb += EngTextStepBackRaw();
        if ((wCode & 0xFF) == kCodeBracket) {
            const BYTE bKind = BYTE(wCode >> 8);
            if (bKind == 1)
                --cOpen;
            else if ((bKind & 0x02) == 0)
                ++cOpen;
        }
        if (cOpen == 0)
            return;
    }
}

void EngSkipLeadingCodes()
{
    if ((g_eng.doc.bLoadState & kLoadStateSkipLeading) == 0)
        return;
    const BYTE h = EngMarkSave();
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (AtEnd(wCode) || EngIsSkipCode(wCode) == 0)
            break;
        if (wCode == kCodeWordLoadStop) {
            EngMarkFree(h);
            return;
        }
        EngCodeAdvance();
    }
    EngMarkReturn(h);
}

int EngAtLineStartHook()
{
    if (g_fmt.bActive == 0)
        return 0;
    const BYTE h = EngMarkSave();
    const WORD wCode = EngSkipForwardWhile();
    const bool bMark = !AtEnd(wCode) && EngIsNotDDMark(wCode) == 0;
    EngMarkReturn(h);
    if (bMark)
        return 0;
    return EngCallHook(g_engHooks.pfnLineStartTest, 0) != 0 ? 0 : 1;
}
