// linestatestep.cpp: stepping a LINESTATE over one line, forwards or backwards.
#include "engine/linestatestep.h"

namespace {

// Demands the whole mask: a plain non-zero test would also accept a line that ends a text area
// without the other three bits, and its words would be corrected wrongly.
bool HasAll(WORD wFlags, WORD wBits)
{
    return (wFlags & wBits) == wBits;
}

void Move(LINESTATE* pState, UINT iWord, int iDelta)
{
    // A delta of -1 casts to 0xFFFFFFFF and the unsigned addition wraps, so a word of 5 becomes 4.
    pState->word[iWord] += static_cast<DWORD>(iDelta);
}

}  // namespace

const DSPLINE* EngLineStateStep(LINESTATE* pState, const DSPLINE* pLine, int iStep)
{
    const WORD f = pLine->kindFlags;
    // The structure bits nest: a row ends only with its last cell, a table only with its last row.
    if ((f & kDlCellLast) != 0) {
        Move(pState, kLsCell, iStep);
        if ((f & kDlRowLast) != 0) {
            Move(pState, kLsRow, iStep);
            if ((f & kDlTableLast) != 0)
                Move(pState, kLsTable, iStep);
        }
    }
    if ((f & kDlTextAreaLast) != 0) {
        Move(pState, kLsTextArea, iStep);
        if ((f & kDlColSetLast) != 0)
            Move(pState, kLsColSet, iStep);
    }
    if ((f & kDlHasSegments) != 0) {
        // Only the sign of iStep counts here: a line with 3 segments moves the word by 3 or by -3.
        const int cSegments = pLine->segmentCount;
        Move(pState, kLsSegment, iStep > 0 ? cSegments : -cSegments);
    }
    if ((f & kDlCountsLineAttr) != 0)
        Move(pState, kLsLineAttr, iStep);
    if ((f & kDlLineNumDef) != 0)
        Move(pState, kLsLineNumDef, iStep);
    return pLine;
}

void EngLineStateAreaFix(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage, int iDelta)
{
    if (!HasAll(pLine->kindFlags, kDlContinuedAreaLine) || pLine->page >= iPage)
        return;
    Move(pState, kLsTextArea, iDelta);
    if ((pLine->kindFlags & kDlColSetLast) != 0)
        Move(pState, kLsColSet, iDelta);
}

const DSPLINE* EngLineStateRetreat(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage)
{
    // For a continued area line of an earlier page the two calls cancel: a text-area word of 5
    // drops to 4 here and the correction returns it to 5.
    EngLineStateStep(pState, pLine, -1);
    EngLineStateAreaFix(pState, pLine, iPage, +1);
    return pLine;
}
