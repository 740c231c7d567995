// linewalk.cpp: the backward line walks, the search for a code around the cursor, the lay-out
// ahead of the cursor and the re-measured cursor line, all made of the formatter's steps so that
// the running state describes wherever they stop.
#include "format/state/linewalk.h"

#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagetrans.h"
#include "format/state/restore.h"

#include <algorithm>

namespace {

constexpr WORD kWalkRawStep = 0xFFFF;

// The code word before the cursor, or 0 at the top.
WORD WalkCodeBefore()
{
    const WORD w = EngCodePeekBack();
    return (w == 0 && g_eng.bAtEnd != 0) ? 0 : w;
}

bool WalkIsBreak(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    return bLead >= 0xAE && bLead <= 0xD0 && EngBreakIndex(wCode) != kEngNoBreak;
}

}  // namespace

WORD FmtRetreatLine()
{
    const WORD wStep = FmtCodeRetreat();
    if (wStep != 0) {
        EngSkipBackWhile();
        return wStep;
    }
    // At the top: the page state and the page list start again, and the line record goes back
    // to the first line. No break was crossed, so nothing of the pages or the character count
    // is undone, and the step is no raw move.
    g_fmt.bLineState = BYTE((g_fmt.bLineState | kFmtLinePageStart) & ~kFmtLineSoftStart);
    FmtResetPageList();
    FmtLineStepBack(0, 0, 0);
    g_eng.doc.bFmtFlags &= BYTE(~kEngFmtMovedRaw);
    return 0;
}

int FmtRetreatToLineStart()
{
    // Each round moves back by at least one code or reaches the top, so the walk ends.
    for (;;) {
        const WORD wBefore = WalkCodeBefore();
        if (wBefore == 0) {
            g_fmt.bLineState |= kFmtLinePageStart;
            return 4;
        }
        if (WalkIsBreak(wBefore)) {
            const BYTE bFlags = EngBreakFlags(EngBreakIndex(wBefore));
            if ((bFlags & (kEngBreakPageEnd | kEngBreakHardPage)) != 0) {
                g_fmt.bLineState |= kFmtLinePageStart;
                return 4;
            }
            g_fmt.bLineState &= BYTE(~kFmtLinePageStart);
            return 1;
        }
        if (FmtRetreatLine() == 0) {
            return 4;   // the top: FmtRetreatLine marked the page state
        }
    }
}

int FmtSkipToBlockStart()
{
    for (;;) {
        const WORD wStep = FmtCodeRetreat();
        if (wStep == 0)
            return 1;
        if (wStep == kWalkRawStep || EngIsSkipCode(wStep) != 0)
            continue;
        if (wStep == kFmtCodeBlockMark)
            return 0;
        if (wStep == kFmtCodeBlockStart) {
            FmtCodeAdvance();
            return 1;
        }
        if (WalkIsBreak(wStep)) {
            FmtCodeAdvance();
            return 0;
        }
    }
}

int FmtSkipBlockStartCodes()
{
    FmtSkipToBlockStart();
    for (;;) {
        const WORD wStep = FmtCodeAdvance();
        if (wStep == 0 && g_eng.bAtEnd != 0)
            return 1;
        if (wStep == kWalkRawStep || wStep == kFmtCodeBlockLead || EngIsSkipCode(wStep) != 0)
            continue;
        FmtCodeRetreat();
        return 0;
    }
}

int FmtFindCodeAround(WORD wCode, int iDirection)
{
    const BYTE hMark = EngMarkSave();
    bool bFound = false;
    if (iDirection <= 0)
        bFound = EngFindCodesBack(&wCode, 1) == 0;   // stops before the code
    if (!bFound && iDirection >= 0) {
        EngMarkGoto(hMark);
        bFound = EngFindCodeInListForward(&wCode, 1) == 0;
        if (bFound)
            FmtCodeRetreat();   // the forward hit stands after the code: back before it
    }
    if (!bFound) {
        EngMarkReturn(hMark);   // back where it was; the marker is freed
        return 0;
    }
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    EngMarkFree(hMark);
    return 1;
}

void FmtSkipBackOverMarks()
{
    if ((g_fmt.wColumnState & kFmtColumnLines) != 0) {
        for (;;) {
            const WORD wBefore = WalkCodeBefore();
            if (wBefore == 0 || wBefore == kFmtCodeColumnMark || FmtRetreatLine() == 0)
                return;
        }
    }
    EngSkipBackWhile();
    if (g_eng.doc.bColumns == 0)
        return;
    for (;;) {
        const WORD wBefore = WalkCodeBefore();
        if (!WalkIsBreak(wBefore) || (EngBreakFlags(EngBreakIndex(wBefore)) & kEngBreakColumnEnds) == 0)
            return;
        if (FmtRetreatLine() == 0)
            return;
    }
}

DWORD FmtPageLineNumber()
{
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    if (lines.pCurrent == nullptr || pPage == nullptr || lines.iCurrent < pPage->firstLine)
        return 0;
    return lines.iCurrent - pPage->firstLine + 1;
}

DWORD FmtPageNumber()
{
    return EngListLaidOut(&g_eng.doc.aLists[kDspListPages]);
}

int FmtWalkLinesTo(DWORD (*pfnNumber)(), DWORD dwWant)
{
    // Each step back or forward moves the cursor or meets the top or the end, so both walks end.
    while (pfnNumber() > dwWant) {
        if (FmtRetreatLine() == 0)
            return 1;
    }
    while (pfnNumber() < dwWant) {
        if (EngForwardToLineEnd() == 1)
            return 1;
    }
    return 0;
}

int FmtGotoLineOfPage(DWORD dwLine)
{
    return FmtWalkLinesTo(FmtPageLineNumber, dwLine);
}

namespace {

// Walks forward line end by line end while fGoOn() holds, then returns with formatting to where
// the cursor stood: to a marker there, or by offset when no marker slot was free. Each line end
// moves the cursor forward or meets the end of the text; a walk that stands still stops all the
// same.
template <typename GOON>
void WalkAheadAndBack(GOON fGoOn)
{
    const BYTE hMark = EngMarkSave();
    const DWORD dwStart = EngTextCursorOffset();
    while (fGoOn()) {
        const DWORD dwBefore = EngTextCursorOffset();
        if (EngForwardToLineEnd() == kEngLineEndAtTextEnd || EngTextCursorOffset() == dwBefore)
            break;
    }
    if (EngMarkSlot(hMark) != nullptr)
        EngMarkReturn(hMark);
    else
        (void)FmtMoveToOffset(LONG(dwStart));
}

constexpr BYTE kWalkLineReformatStep = 0x80;   // format flag: the current line is reformatted

} // namespace

void FmtLayOutAhead(LONG yBottom)
{
    if (g_eng.pText == nullptr)
        return;
    const bool bPageView = EngPageViewCurrent();
    WalkAheadAndBack([bPageView, yBottom] { return (bPageView ? g_fmt.absTop : g_fmt.absTop2) < yBottom; });
}

void FmtPageTailReformat()
{
    if (g_eng.pText == nullptr)
        return;
    FMTSTATE& f = g_fmt;
    const BYTE bStep = g_eng.doc.bFmtFlags & kWalkLineReformatStep;
    g_eng.doc.bFmtFlags |= kWalkLineReformatStep;
    ++f.cReentry;
    const WORD iPage = FmtPageIndex();
    WalkAheadAndBack([iPage] { return FmtPageIndex() == iPage; });
    --f.cReentry;
    g_eng.doc.bFmtFlags = BYTE((g_eng.doc.bFmtFlags & ~kWalkLineReformatStep) | bStep);
}

void FmtRemeasureLine()
{
    if (g_eng.pText == nullptr)
        return;
    FMTSTATE& f = g_fmt;
    DOCSTATE& d = g_eng.doc;
    const BYTE bFlags = d.bFmtFlags;
    constexpr int kRounds = 3;
    for (int i = 0; i < kRounds; ++i) {
        const WORD awExtents[4] = {f.lineAscent, f.lineDescent, f.lineAscent2, f.lineDescent2};
        const DWORD iLine = FmtLineIndex();
        const BYTE hMark = EngMarkSaveBefore();
        if (EngMarkSlot(hMark) == nullptr)
            break;   // no marker to come back to: the cursor stays where it is
        (void)EngBackToLineStart();
        d.bFmtFlags |= kEngFmtMovedRaw | kEngFmtReformat;
        f.lineAscent = std::max(f.lineAscent, awExtents[0]);
        f.lineDescent = std::max(f.lineDescent, awExtents[1]);
        f.lineAscent2 = std::max(f.lineAscent2, awExtents[2]);
        f.lineDescent2 = std::max(f.lineDescent2, awExtents[3]);
        EngMarkReturn(hMark);
        if (FmtLineIndex() == iLine)
            break;
    }
    d.bFmtFlags = bFlags;
}
