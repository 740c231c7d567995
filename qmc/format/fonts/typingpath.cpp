// typingpath.cpp: the typing fast path: changing and testing the edit-mode word, and the check
// that decides whether only the typed part of a line needs drawing.
#include "format/fonts/typingpath.h"

#include "engine/redrawflags.h"
#include "display/lines/dspline.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "tables/typingsnap.h"

namespace {

constexpr DWORD kModeLocks = kEngModeLocked | kEngModeBusy;

}  // namespace

DWORD FmtChangeModeFlags(DWORD dwBits)
{
    DWORD& dw = g_eng.dwModeFlags;
    if ((dw & kModeLocks) != 0)
        return 0;
    if (dwBits == 0) {
        const DWORD dwResult = EngCallHook(g_engHooks.pfnAppUpdateModeFlags, 0, 0);
        dw |= kEngModeBusy;
        return dwResult;
    }
    // Leaving the typing-line mode is remembered, so that the next key retakes the line.
    if ((dwBits & kEngModeTypingLine) != 0)
        dw |= kEngModeLineCleared;
    dw &= ~dwBits;
    return ~dwBits;
}

int FmtTestModeFlags(DWORD dwBits)
{
    const DWORD dw = g_eng.dwModeFlags;
    if ((dw & kModeLocks) != 0)
        return 0;
    return (dw & dwBits) != 0 ? 1 : 0;
}

namespace {

// Whether entering a typing mode is refused for the line: anything that makes a typed key
// change more than the typed part of its own line.
bool TypingModeRefused(const DSPLINE& line)
{
    if (g_eng.doc.wSelection != 0)
        return true;
    if ((g_fmt.alignState & 0x80) != 0)
        return true;
    for (BYTE b : g_eng.abNoTypingDefer)
        if (b != 0)
            return true;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage != nullptr && pPage->anchoredBoxes != 0)
        return true;
    if ((line.markerState & kDmDropCap) != 0)
        return true;
    if (line.firstX != line.firstX2)
        return true;
    if ((g_fmt.bTextState & 0x04) != 0)
        return true;
    return (line.extraFlags2 & 0x01C0) != 0;
}

// Request 0x40: 0x40 when the line is the snapshot's typing line and what was typed is all
// processed (or only plain text was typed).
DWORD TypingLineAnswer(const DSPLINE& line)
{
    const DWORD dw = g_eng.dwModeFlags;
    const ENGSTATE::ENGTYPINGSNAP& snap = g_eng.typingSnap;
    if ((dw & kEngModeTypingLine) == 0)
        return 0;
    if (g_eng.doc.aLists[kDspListLines].iCurrent != snap.iLine)
        return 0;
    if (TblTypingLineTop(line) != snap.yLine || line.screenBaseline != snap.wBaseline)
        return 0;
    const bool fCounted = (dw & kEngModeTypedCounted) != 0 && g_eng.wTypedChars == g_eng.wProcessedChars;
    if (!fCounted && (dw & kEngModePlainTyped) == 0)
        return 0;
    constexpr WORD kCellEnds = kDlCellLast | kDlColSetLast;
    if ((line.kindFlags & kCellEnds) != 0 && (snap.wKindFlags & kCellEnds) == 0)
        return 0;
    return kEngModeAnswerLine;
}

// With kEngModeCellRows on a cell's last line: whether the line after the current one starts
// where the text typed at the cursor ends (the typed range reaches the next line).
bool NextLineStartsAtTyped(DWORD dwOffset)
{
    DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    const DWORD iHere = lines.iCurrent;
    if (g_eng.pText == nullptr || lines.cbRecord < sizeof(DSPLINE) || iHere + 1 >= lines.cRecords)
        return false;
    const DWORD cbText = EngTextLength();
    bool fAnswer = false;
    const auto* pNext = static_cast<const DSPLINE*>(DAMlock(&lines, iHere + 1));
    if (pNext != nullptr && cbText != dwOffset)
        fAnswer = pNext->textStart == cbText - dwOffset;
    (void)DAMlock(&lines, iHere);
    return fAnswer;
}

// Request 0x80, only while the redraw request draws changed lines and mode 0x20 is on. Sets
// *pfFinal when its answer (1 or 0) is the check's answer at once; otherwise it has added its
// bits to *pdwAnswer.
int TypedPartAnswer(DSPLINE& line, DWORD* pdwAnswer, bool* pfFinal)
{
    DWORD& dw = g_eng.dwModeFlags;
    ENGSTATE::ENGTYPINGSNAP& snap = g_eng.typingSnap;
    *pfFinal = true;
    // The cursor went to another line: the snapshot no longer describes it.
    if (FmtLineIndex() != snap.iCursorLine) {
        FmtChangeModeFlags(kEngModeSnapExtra | kEngModeKeepTyping | kEngModeTypingPart);
        return 0;
    }
    const VIEWSTATE* pView = g_eng.doc.pScreenView;
    const LONG lLeft = pView != nullptr ? pView->lLeftPos : 0;
    const LONG lTop = pView != nullptr ? pView->lTopPos : 0;
    const bool fInCell = (dw & kEngModeInCell) != 0;
    if (lLeft != snap.alScroll[0] || lTop != snap.alScroll[1] ||
        (fInCell && g_eng.cell.wColumn < snap.wColumn) ||
        ((dw & kEngModeInColumns) != 0 && line.columnSet < snap.dwRow)) {
        FmtChangeModeFlags(kEngModeKeepTyping | kEngModeTypingPart);
        return 0;
    }
    const DWORD dwOffset = g_eng.pText != nullptr ? EngTextCursorOffset() : 0;
    const DWORD n = g_eng.doc.aLists[kDspListLines].iCurrent;
    bool fRepeated = false;
    if (dwOffset <= snap.dwOffset && n >= snap.iFirst) {
        fRepeated = (dw & kEngModeExtended) != 0;
        dw |= kEngModeExtended;
        snap.dwOffset = dwOffset;
        snap.iFirst = n + 1;
    }
    bool fRaised = false;
    if (n >= snap.iSecond) {
        snap.iSecond = n + 1;
        fRaised = true;
    }
    const bool fLineChanged = (line.extraFlags2 & kDx2Changed) != 0;
    if ((dw & kEngModeRangeVariant) != 0) {
        if (!fRaised)
            return 0;
        if (fRepeated && !fLineChanged) {
            if (fInCell && g_eng.cell.wColumn != snap.wColumn)
                FmtChangeModeFlags(kEngModeTypingPart | kEngModeAnswerPart);
            else
                dw |= kEngModeAnswerPart;
        }
        line.extraFlags2 &= WORD(~kDx2Changed);
        return 1;
    }
    *pfFinal = false;
    const bool fCounted = (dw & kEngModeTypedCounted) != 0 && g_eng.wTypedChars == g_eng.wProcessedChars;
    const bool fPlain = (dw & kEngModePlainTyped) != 0 && (dw & kEngModeTypedCounted) == 0;
    if (!(fCounted || fPlain || (dw & kEngModePreviewCheck) != 0) || (line.extraFlags & 0x0100) != 0)
        return 0;
    constexpr DWORD kGrant = kEngModeRangeVariant | kEngModeAnswerPart;
    const bool fSteady = fRepeated && !fLineChanged;
    const bool fInTable = (g_eng.doc.bTableState & kEngTableIn) != 0;
    if (fInCell) {
        if (g_eng.cell.wColumn == snap.wColumn) {
            if (fSteady)
                *pdwAnswer |= kGrant;
            return 0;
        }
        if ((dw & kEngModeCellRows) == 0 || (line.kindFlags & kDlCellLast) == 0)
            return 0;
        const WORD w = g_eng.cell.wRow;
        const WORD w0 = snap.awRowWords[0];
        const WORD w1 = snap.awRowWords[1];
        if (w == w0 || w == w1 || (w < w1 && w0 < w1)) {
            *pdwAnswer |= kEngModeRangeVariant;
            if (fRepeated && NextLineStartsAtTyped(dwOffset))
                *pdwAnswer |= kEngModeAnswerPart;
        }
        return 0;
    }
    if ((dw & kEngModeInColumns) != 0) {
        if (fInTable && fSteady && line.columnSet == snap.dwRow)
            *pdwAnswer |= kGrant;
        return 0;
    }
    if (fSteady && !fInTable && g_eng.doc.bColumns == 0)
        *pdwAnswer |= kGrant;
    return 0;
}

}  // namespace

int FmtTypingLineCheck(DWORD dwRequests, DSPLINE* pLine)
{
    DWORD& dw = g_eng.dwModeFlags;
    if ((dw & kModeLocks) != 0)
        return 0;
    if (g_eng.doc.wContextKind != 0)
        return 0;
    if ((g_eng.doc.bTableState & kEngTableIn) != 0 &&
        ((g_fmt.bContextFlags & 0x02) != 0 || (g_fmt.bContextState & 0x39) != 0))
        return 0;
    DSPLINE& line = pLine != nullptr ? *pLine : g_fmt.lineRec;
    constexpr DWORD kEnter = kEngModeTypingLine | kEngModeTypingPart;
    if ((dwRequests & kEnter) != 0) {
        if (TypingModeRefused(line)) {
            FmtChangeModeFlags(0);
            return 0;
        }
        DWORD dwGrant = 0;
        if (g_fmt.justifyKind == 0)
            dwGrant |= kEngModeTypingLine;
        if (g_eng.redraw.flags == 0 || (dw & kEngModeKeepTyping) != 0)
            dwGrant |= kEngModeTypingPart;
        dw |= dwGrant & dwRequests;
        TblSnapshotTypingLine();
    }
    DWORD dwAnswer = 0;
    if ((dwRequests & (kEngModeAnswerLine | kEngModeAnswerPart)) != 0)
        dwAnswer = TypingLineAnswer(line);
    if ((dwRequests & kEngModeAnswerPart) != 0 && (g_eng.redraw.flags & kRedrawChangedOnly) != 0 &&
        (dw & kEngModeTypingPart) != 0) {
        bool fFinal = false;
        const int nFinal = TypedPartAnswer(line, &dwAnswer, &fFinal);
        if (fFinal)
            return nFinal;
    }
    dw |= dwAnswer & dwRequests;
    return ((dw | dwAnswer) & dwRequests) != 0 ? 1 : 0;
}
