// editnotes.cpp: the adjustment counter, the return to a marker and the changed-range note.
#include "format/editnotes.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/lineadvance.h"
#include "engine/linestaterec.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

EDTSTATE g_edt{};

// The line state before line iLine of the layout: the start state of the line's own page advanced
// over that page's lines before it (the formatter's current page when the line's page cannot be
// read); an empty state without a page. A range noted while a later page is laid out (a row's
// lines made even, from the row's first line) starts on an earlier page than the current one.
static void EdtLineStateBefore(DWORD iLine, LINESTATE* pState)
{
    *pState = LINESTATE{};
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    DSPLINE first{};   // records copied: a lock would move the list's current record
    DSPPAGE page{};
    DWORD iPage = 0;
    if (DAMcopy(pLines, iLine, &first) != FALSE && DAMcopy(&g_eng.doc.aLists[kDspListPages], first.page, &page) != FALSE &&
        page.firstLine <= iLine) {
        iPage = first.page;
    } else if (const DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr) {
        page = *pPage;
        iPage = FmtPageIndex();
    } else {
        return;
    }
    *pState = page.startState;
    for (DWORD i = page.firstLine; i < iLine; ++i) {
        DSPLINE line{};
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
        r.redrawFirstLine = p;
        r.redrawLastLine = p;
        return;
    }
    if (r.redrawFirstLine > p)
        r.redrawFirstLine = p;
    if (s == kRedrawRangeRestart || r.redrawLastLine < p)
        r.redrawLastLine = p;
}

void EdtNoteChangedLines(DWORD iFirst, DWORD iLast)
{
    WORD& w = g_eng.redraw.flags;
    if ((w & kRedrawWhole) != 0)
        return;
    DSPREDRAW& r = g_eng.redraw;
    EdtWidenRangeOver(r, w & kRedrawRangeMask, iFirst);
    EdtWidenRangeOver(r, kRedrawRangeOpen, iLast);
    // The drawing starts at the range's first line with the state before it: a range that now
    // starts here takes this line's (a state left from an earlier range named other cells and
    // rows, and the rows drawn from it framed the wrong cells).
    if (r.redrawFirstLine == iFirst)
        EdtLineStateBefore(iFirst, &r.redrawFirstState);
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
    if (r.redrawFirstLine == p)
        EdtLineStateBefore(p, &r.redrawFirstState);
    w = WORD((w & 0x61) | kRedrawRangeOpen);
    g_fmt.bLineFlags |= 0x02;
    pLine->extraFlags2 |= kDx2Changed;
    return pLine;
}
