// step.cpp: the formatter's moves over one code, forward (FmtCodeAdvance) and backward
// (FmtCodeRetreat), keeping the running measures of the line in step, and their helpers.
#include "format/codestep.h"
#include "engine/enghooks.h"
#include "format/state/step.h"
#include "format/interp/alignrun.h"
#include "format/interp/extremes.h"

#include "core/charmap.h"
#include "engine/codeover.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/seams.h"
#include "engine/textrepair.h"
#include "engine/textstore.h"
#include "engine/widechar.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "engine/dirtycover.h"
#include "format/handlers/dropcap.h"
#include "format/fmtstate.h"
#include "format/state/docend.h"
#include "format/state/restore.h"
#include "format/state/widewidth.h"
#include "format/interp/interp.h"
#include "format/state/relayout.h"
#include "format/stepseams.h"
#include "platform/maker/qstr/codesize.h"

namespace {

constexpr BYTE kCodeWide = 0xF0;          // a 16-bit character: 0xF0, the character word, 0xF0
constexpr WORD kStopped = 0xFFFF;         // raw stepping, or the interpreter stopped the step
constexpr BYTE kStepStop = 0x20;          // the at-end flag's value for an interpreter stop
constexpr int kInterpReadAgain = 5;
constexpr int kInterpStop = 0x20;
constexpr BYTE kDocFlagAtTop = 0x40;      // the document's cursor reached the top
constexpr BYTE kLineStateReestablish = 0x0C;
constexpr BYTE kStepStopTop = 1;
constexpr BYTE kCodeForcedPage = 0xB0;     // the page code the reflow step forces
constexpr BYTE kCodeForcedSoftPage = 0xB3;     // ... when the page-state byte has bit 0x02
constexpr BYTE kDisplayAttrForcedPage = 0x20;
// The break index of a table cell break (0xB9, or group 0xD0 with that subgroup).
constexpr UINT kBreakIndexCell = 208 - 0xB9;

BYTE& StepFlags()
{
    return g_eng.doc.bFmtFlags;
}

bool Raw()
{
    return (g_fmt.fmtMode & kFmtModeRaw) != 0;
}

// Measures the character byte after the cursor and carries it over.
WORD MeasureChar(BYTE c)
{
    FMTSTATE& f = g_fmt;
    if (Raw()) {
        EngTextMoveForward(1);
        return kStopped;
    }
    if (f.alignState > 0x7F && g_eng.pfx.context.pCharMap != nullptr)
        FmtAlignCharHook(SysCharMapToChar(g_eng.pfx.context.pCharMap, c));
    f.lastCharWide = 0;
    // Deleted text kept for undo is carried, counted, but takes no room on the line.
    const bool bKept = EngKeptDepth() != 0;
    if (!bKept)
        FmtAddLineWidths(FmtCharWidth(c), FmtCharWidth2(c));
    ++f.lineChars;
    ++f.lineTextChars;
    ++f.docCharCount;
    ++f.lineCodeChars;
    EngTextMoveForward(1);
    if (!bKept)
        FmtLineHeightNote();
    return c;
}

WCHAR16 WideCharAfter()
{
    const BYTE* p = EngCurText().pGapEnd;
    return WCHAR16(p[1] | (p[2] << 8));
}

// Measures the 16-bit character code after the cursor (all four bytes loaded).
WORD MeasureWideChar()
{
    FMTSTATE& f = g_fmt;
    ++f.lineCodeChars;
    const WCHAR16 ch = WideCharAfter();
    if (f.alignState > 0x7F)
        FmtAlignCharHook(ch);
    const WORD wBefore = f.lineWidth;
    FmtAdvanceWideChar(ch);
    if (f.lineWidth < wBefore)
        EngCallHook(g_engHooks.pfnRequestWrap);
    f.lastCharWide = EngWideCharTest(ch);
    FmtLineHeightNote();
    const WORD wResult = WORD(kCodeWide | (ch & 0xFF) << 8);
    EngTextMoveForward(4);
    return wResult;
}

// Hands the function code after the cursor to the interpreter. -1: read the code again.
int Interpret(BYTE c, WORD* pResult)
{
    FMTSTATE& f = g_fmt;
    const BYTE bSaved = f.interpFlags;
    f.interpFlags = 0;
    ++f.interpDepth;
    WORD wCell = 0;
    const int r = FmtInterpretCode(c, &wCell);
    f.interpFlags = bSaved;
    if (r == kInterpReadAgain)
        return -1;
    // A code that cannot be read by its stated size (cut off at the end of the text, or a group
    // smaller than any) is passed over, never read again: reading it again would stop the step
    // on the same byte for ever.
    if (r == kInterpStop) {
        if (const DWORD cbDamaged = EngDamagedCodeSize(); cbDamaged != 0) {
            (void)EngTextMoveForwardLong(LONG(cbDamaged));
            g_eng.bAtEnd = 0;
            return -1;
        }
    }
    if (r == kInterpStop) {
        g_eng.bAtEnd = kStepStop;
        *pResult = kStopped;
        return 0;
    }
    g_eng.bAtEnd = 0;
    *pResult = wCell;
    return 0;
}

// The drop-cap step, then measuring a character or interpreting a function code (a zero byte
// goes to the interpreter). -1: read the code again.
int MeasureOrInterpret(BYTE c, WORD* pResult)
{
    if ((g_fmt.fmtMode & kFmtModeDropCap) != 0 && FmtDropCapStep(false) != 0)
        return -1;
    if (c > 0 && c < 0x80) {
        *pResult = MeasureChar(c);
        return 0;
    }
    if (c != kCodeWide)
        return Interpret(c, pResult);
    if (EngTextEnsure(4) != 0) {
        // A 16-bit character cut short by the text's end (a damaged file): its bytes are passed
        // over raw and nothing is measured, so nothing is read beyond the text.
        while (EngTextEnsure(1) == 0)
            EngTextMoveForward(1);
        *pResult = kStopped;
        return 0;
    }
    if (Raw()) {
        EngTextMoveForward(4);
        *pResult = kStopped;
    } else {
        *pResult = MeasureWideChar();
    }
    return 0;
}

// The reflow step: 1 to read the code again, 0 to go on with the checks after the seek.
int Reflow()
{
    FMTSTATE& f = g_fmt;
    // Only the first line of a page may need a page code forced in front of its first code;
    // every other line has the page-break check.
    if ((f.pageState & kFmtPsFirstLine) == 0) {
        FmtPageBreakCheck();
        return 1;
    }
    if (FmtNeedsPageCode() == 0) {
        f.fmtMode |= kFmtModeSeekEnd;
        return 0;
    }
    // Force a page code before the code after the cursor and interpret it at once, marked as
    // forced; the interpreter moves over it, and the step then reads the code that follows.
    EngInsertByte((f.pageState & kFmtPsSoftEnd) != 0 ? kCodeForcedSoftPage : kCodeForcedPage);
    f.bDisplayAttr |= kDisplayAttrForcedPage;
    StepFlags() |= kEngFmtReformat;
    const BYTE bSaved = f.interpFlags;
    f.interpFlags = BYTE(bSaved | kFmtInterpForcedPage);
    ++f.interpDepth;
    WORD wCell = 0;
    FmtInterpretCode(*EngCurText().pGapEnd, &wCell);
    f.interpFlags = bSaved;
    return 1;
}

// The seek for the line end (fmtMode 0x04): 1 when the code is interpreted with the seek still
// open, else the seek ends. Answers -1 to read again, 0 to go on with the drop-cap checks.
int SeekLineEnd(BYTE c, bool* pbInterpretNow)
{
    *pbInterpretNow = false;
    if (c >= 0x01 && c < 0x80) {
        // A character ends the seek.
    } else {
        const WORD wCode = EngCodePeek();
        if ((EngIsSkipCode(wCode) != 0 && wCode != 0x00E2 && wCode != 0x03F1) || c == 0xDD) {
            *pbInterpretNow = true;
            return 0;
        }
    }
    g_fmt.fmtMode &= WORD(~kFmtModeSeekEnd);
    if ((StepFlags() & kEngFmtReformat) != 0) {
        EngDirtyCoverCursor();
        return Reflow() != 0 ? -1 : 0;
    }
    if (FmtPastDirtyRange())
        return 0;
    return Reflow() != 0 ? -1 : 0;
}

// At the end of the text: -1 to look again (the reflow step ran), else the step answers 0.
int AtTextEnd()
{
    if ((StepFlags() & kFmtStepDocEnd) == 0 && g_eng.doc.dwDirtyStart != 0 &&
        (g_fmt.fmtMode & kFmtModeSeekEnd) != 0) {
        g_fmt.fmtMode &= WORD(~kFmtModeSeekEnd);
        if (Reflow() != 0)
            return -1;
        // No page code can come before the end: the seek the reflow step reopened ends here.
        g_fmt.fmtMode &= WORD(~kFmtModeSeekEnd);
    }
    if ((g_fmt.fmtMode & kFmtModeSgmlPending) != 0 && EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != 0)
        EngCallHook(g_engHooks.pfnSgmlPlacePositionMarker);
    FmtCompleteDocumentEnd();
    g_eng.bAtEnd = kStepStopTop;
    return 0;
}

}  // namespace

WORD FmtCodeAdvance()
{
    FMTSTATE& f = g_fmt;
    StepFlags() &= BYTE(~(kEngFmtLineChanged | kEngFmtToLineStart));
    if ((StepFlags() & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    for (;;) {
        if (EngTextEnsure(1) != 0) {
            if (AtTextEnd() < 0)
                continue;
            return 0;
        }
        const BYTE c = *EngCurText().pGapEnd;
        g_eng.bAtEnd = 0;
        WORD wResult = 0;
        if ((f.fmtMode & kFmtModeNotPlain) == 0) {
            if (c == 0) {
                EngDeleteByte();
                continue;
            }
            if (MeasureOrInterpret(c, &wResult) < 0)
                continue;
            (void)EngCallHook(g_engHooks.pfnWrapPendingLine, 0);
            FmtBreakGuardPassed();
            return wResult;
        }
        if ((f.fmtMode & kFmtModeSgmlPending) != 0 && EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) != 0 &&
            EngCodePeek() != 0x09E2) {
            // The notice is given once: the model writes its marker after the cursor, and the
            // next round carries whatever it wrote over like any code.
            EngCallHook(g_engHooks.pfnSgmlPlacePositionMarker);
            f.fmtMode &= WORD(~kFmtModeSgmlPending);
            continue;
        }
        if ((f.fmtMode & (kFmtModePageA | kFmtModePageB)) != 0 && FmtPageCodeTest() == 0) {
            ++f.interpDepth;
            (void)FmtRelayoutPage();
            --f.interpDepth;
            continue;
        }
        bool bInterpretNow = false;
        if ((f.fmtMode & kFmtModeSeekEnd) != 0 && SeekLineEnd(c, &bInterpretNow) < 0)
            continue;
        if (!bInterpretNow && (f.fmtMode & kFmtModeDropCapEnd) != 0 &&
            ((f.bDropCapState & 0x40) != 0 ||
             (c != kCodeSoftSpace && EngIsSkipCode(EngCodePeek()) == 0)) &&
            FmtDropCapEndMarker() != 0)
            continue;
        const int r = bInterpretNow ? Interpret(c, &wResult) : MeasureOrInterpret(c, &wResult);
        if (r < 0)
            continue;
        (void)EngCallHook(g_engHooks.pfnWrapPendingLine, 0);
        FmtBreakGuardPassed();
        return wResult;
    }
}

int FmtNeedsPageCode()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    const WORD wCode = EngCodePeek();
    if (EngBreakIndex(wCode) == kBreakIndexCell && (g_fmt.pageState & kFmtPsFirstLine) != 0)
        return 0;
    switch (wCode) {
    case 0x00E2: case 0x08D4: case 0x0ADD: case 0x1DD4: case 0x26D4: case 0x27D4:
        return 0;
    default:
        break;
    }
    return (EngCallHook(g_engHooks.pfnRowTest, 0, wCode) != 0 || EngPairingAccepts(wCode) == 0) ? 1 : 0;
}

BYTE EngDeleteByteBefore()
{
    if (FmtEnsureBytesAhead(1) != 0) {
        g_eng.bAtEnd = kStepStopTop;
        return 0;
    }
    g_eng.bAtEnd = 0;
    const BYTE b = EngCurText().pGapStart[-1];
    EngRemoveBytesBefore(1);
    return b;
}

void FmtRetreatDone()
{
    FMTSTATE& f = g_fmt;
    --f.interpDepth;
    if ((f.interpFlags & kFmtInterpInsertPlain) != 0) {
        const VARCODEDEF def{0xE2, 0x02, 0};
        const std::vector<BYTE> code = EngVarCodeMake(def);
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
        EngMarkDirty(10);
    } else {
        EngDirtyCoverCursor();
    }
}

namespace {

// Steps back over the function code before the cursor and restores its effect.
WORD RetreatFunctionCode()
{
    FMTSTATE& f = g_fmt;
    const BYTE bSaved = f.interpFlags;
    f.interpFlags = 0;
    ++f.interpDepth;
    StepFlags() |= kEngFmtLineChanged;
    int iKind = 0;
    for (;;) {
        FmtEnsureBytesAhead(3);
        const WORD cb = ubsize(EngCurText().pGapStart);
        EngTextMoveBack(cb == 0 ? 1 : cb);
        const WORD wCode = EngCodePeek();
        iKind = FmtRestoreCode(wCode);
        // A repeat reads the code before the cursor again: the restore may have changed it.
        if (iKind != 5)
            break;
    }
    WORD wResult = 0;
    switch (iKind) {
    case 0:
    case 0x20: {
        const WORD wCode = EngCodePeek();
        const BYTE bLead = BYTE(wCode);
        if (iKind == 0 && EngCodeClass(bLead) == kCodeClassVar &&
            EngTextEnsure(kVarOffFlags + 1) == 0) {
            const BYTE bFlags = EngCurText().pGapEnd[kVarOffFlags];
            if ((bFlags & kVarFlagKindMask) != 0)
                EngCodeKindHookBack(wCode, bFlags);
        }
        FmtRetreatDone();   // reads the flags the restore set, before they are put back
        wResult = wCode;
        break;
    }
    case 6:
        FmtRetreatDone();
        wResult = EngCodePeekBack();
        break;
    case 4:
        (void)EngCallHook(g_engHooks.pfnHyphBreakLine, 0);
        --f.interpDepth;
        wResult = 5;
        break;
    case 1:
        EngUnbalancedRecovery();
        --f.interpDepth;
        wResult = kStopped;
        break;
    case 2:
        FmtStructureRecovery();
        --f.interpDepth;
        wResult = kStopped;
        break;
    case 3:
        wResult = FmtStructureRecovery2();
        --f.interpDepth;
        break;
    default:
        EngCursorContextRecovery();
        --f.interpDepth;
        wResult = kStopped;
        break;
    }
    f.interpFlags = bSaved;
    return wResult;
}

}  // namespace

WORD FmtCodeRetreat()
{
    FMTSTATE& f = g_fmt;
    for (;;) {
        if (FmtEnsureBytesAhead(1) != 0) {
            g_eng.doc.bDocFlags |= kDocFlagAtTop;
            // The top of the text begins the first page.
            f.pageState |= kFmtPsPageBegun;
            return 0;
        }
        if (EngCurText().pGapStart[-1] != 0)
            break;
        EngDeleteByteBefore();
    }
    g_eng.bAtEnd = 0;
    const BYTE c = EngCurText().pGapStart[-1];
    if (c < 0x80) {
        if ((f.bLineState & kLineStateReestablish) != 0)
            StepFlags() |= kEngFmtMovedRaw;
        if (Raw()) {
            EngTextMoveBack(1);
            return kStopped;
        }
        f.lastCharWide = 0;
        if (EngKeptDepth() == 0) {
            f.lineWidth = WORD(f.lineWidth - FmtCharWidth(c));
            f.lineWidth2 = WORD(f.lineWidth2 - FmtCharWidth2(c));
        }
        --f.lineChars;
        --f.lineTextChars;
        --f.docCharCount;
        --f.lineCodeChars;
        EngTextMoveBack(1);
        f.fmtMode &= WORD(~kFmtModeSgmlPending);
        return c;
    }
    if (c == kCodeSoftSpace) {
        if ((f.fmtMode & kFmtModeDropCapEnd) != 0) {
            f.bDropCapState &= BYTE(~0x40);
        } else if (EngKeptDepth() == 0) {
            // (A kept space was carried with no width and no break chance: nothing to undo.)
            // The count never goes below the line's start (a byte that wrapped would read as
            // the line's many spaces, or, counted on, as none).
            if (f.lineBreakPoints > 0)
                --f.lineBreakPoints;
            f.fmtMode &= WORD(~kFmtModeBreakTaken);
            FmtRetreatWideChar(0x20);
        }
        EngTextMoveBack(1);
        return kCodeSoftSpace;
    }
    if (c == kCodeWide) {
        if (EngTextCursorOffset() < 4) {
            // A 16-bit character's end byte with no room for the character before it (a damaged
            // file): stepped over raw, never beyond the text's top.
            EngTextMoveBack(1);
            return kStopped;
        }
        EngTextMoveBack(4);
        EngTextEnsure(4);
        // A raw step carried the code without measuring it; so does the step back.
        if (Raw())
            return kStopped;
        --f.lineCodeChars;
        const WCHAR16 ch = WideCharAfter();
        FmtRetreatWideChar(ch);
        f.lastCharWide = EngWideCharTest(ch);
        f.fmtMode &= WORD(~kFmtModeSgmlPending);
        if ((f.bLineState & kLineStateReestablish) != 0)
            StepFlags() |= kEngFmtMovedRaw;
        return kCodeWide;
    }
    return RetreatFunctionCode();
}

int FmtAdvanceWhileSgmlPending()
{
    while ((g_fmt.fmtMode & kFmtModeSgmlPending) != 0) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            return 1;
    }
    return 0;
}

int FmtCodeIgnoreMask(BYTE bCode, BYTE* pMask)
{
    if (bCode == 0xF2 || bCode == 0xF3) {
        *pMask = 0x80;
        return 0;
    }
    if (bCode >= 0xD0 && bCode <= 0xEF) {
        *pMask = 0x40;
        return 0;
    }
    *pMask = 0;
    return 1;
}

void FmtAddLineWidths(WORD w, WORD w2)
{
    FMTSTATE& f = g_fmt;
    const WORD wBefore = f.lineWidth;
    f.lineWidth = WORD(f.lineWidth + w);
    // The 16-bit sum wrapped: the line cannot hold what was added.
    if (f.lineWidth < wBefore && w != 0)
        EngCallHook(g_engHooks.pfnRequestWrap);
    f.lineWidth2 = WORD(f.lineWidth2 + w2);
}
