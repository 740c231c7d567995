// editnotes.cpp: the adjustment counter, the return to a marker and the changed-range note.
#include "commands/editnotes.h"

#include "display/driver/redrawflags.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

EDTSTATE g_edt{};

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
    // The running line state from which the display restarts formatting at the first line.
    if (r.firstLine == p) {
        const LONG a[] = {g_fmt.lineWidth, g_fmt.lineWidth2, LONG(g_fmt.lineTextChars), LONG(g_fmt.lineChars),
                          LONG(g_fmt.lineCodeChars), LONG(g_fmt.lineSpaces), g_fmt.lineSpaceWidth,
                          g_fmt.xLineLeft, g_eng.lRunLine};
        for (size_t i = 0; i < sizeof(a) / sizeof(a[0]); ++i)
            r.firstState.word[i] = DWORD(a[i]);
    }
    w = WORD((w & 0x61) | kRedrawRangeOpen);
    g_fmt.bLineFlags |= 0x02;
    pLine->extraFlags2 |= kDx2Changed;
    return pLine;
}
