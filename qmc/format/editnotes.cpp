// editnotes.cpp: the adjustment counter, the return to a marker and the changed-range note.
#include "format/editnotes.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/lineadvance.h"
#include "display/lines/linestate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

EDTSTATE g_edt{};

// The line state before line iLine of the layout: the start state of the formatter's current
// page advanced over the page's lines before it; the page's start state alone when the line
// does not follow the page's first line, an empty state without a page.
static void EdtLineStateBefore(DWORD iLine, LINESTATE* pState)
{
    *pState = LINESTATE{};
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return;
    *pState = pPage->startState;
    const DWORD iPage = FmtPageIndex();
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    for (DWORD i = pPage->firstLine; i < iLine; ++i) {
        DSPLINE line{};   // copied: a lock would move the list's current record
        if (DAMcopy(pLines, i, &line) == FALSE)
            break;
        (void)VwLineStateAdvance(pState, &line, iPage);
    }
}

void EdtAdjustHold(int iFlag)
{
    if (iFlag != 0)
        ++g_edt.cAdjust;
    else
        --g_edt.cAdjust;
}

void EdtReturnToMark(BYTE hMark)
{
    EngMarkReturn(hMark);
    g_edt.fMoved = 1;
}

// Widens the redraw range of a range state s over line p.
static void EdtWidenRangeOver(DSPREDRAW& r, WORD s, DWORD p)
{
    if (s == kRedrawRangeNone) {
        r.firstLine = p;
        r.lastLine = p;
        return;
    }
    if (r.firstLine > p)
        r.firstLine = p;
    if (s == kRedrawRangeRestart || r.lastLine < p)
        r.lastLine = p;
}

void EdtNoteChangedLines(DWORD iFirst, DWORD iLast)
{
    WORD& w = g_eng.redraw.flags;
    if ((w & kRedrawWhole) != 0)
        return;
    EdtWidenRangeOver(g_eng.redraw, w & kRedrawRangeMask, iFirst);
    EdtWidenRangeOver(g_eng.redraw, kRedrawRangeOpen, iLast);
    w = WORD((w & 0x61) | kRedrawRangeOpen);
}

DSPLINE* EdtNoteChangedRange()
{
    DSPLINE* pLine = &g_fmt.lineRec;
    WORD& w = g_eng.redraw.flags;
    if ((w & kRedrawWhole) != 0)
        return pLine;
    DSPREDRAW& r = g_eng.redraw;
    const DWORD p = FmtLineIndex();
    EdtWidenRangeOver(r, w & kRedrawRangeMask, p);
    // The line state from which the display starts drawing at the range's first line: where
    // the structure lists and the segment records stand before it (its page's start state
    // advanced over the page's lines before it). The drawer reads it as such: the running
    // widths of the line once put here made it read another line's segment and cell records.
    if (r.firstLine == p)
        EdtLineStateBefore(p, &r.firstState);
    w = WORD((w & 0x61) | kRedrawRangeOpen);
    g_fmt.bLineFlags |= 0x02;
    pLine->extraFlags2 |= kDx2Changed;
    return pLine;
}
