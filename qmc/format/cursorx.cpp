// cursorx.cpp: the cursor's horizontal position in its line.
#include "format/cursorx.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/lineseek.h"
#include "format/breaks/justify.h"
#include "format/fmtstate.h"

LONG FmtCursorLineX()
{
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    return LONG(g_fmt.lineWidth);
}

LONG FmtCursorX()
{
    const LONG x = FmtCursorLineX();
    return x + FmtCurrentLineSpreadShare() + FmtCurrentLineAlignOffset();
}

namespace {

// The walk to x in the line's own measure: the drawn position less the line's offset.
void GotoX(LONG x, int fStopAtLineEnd)
{
    // The walk goes forward: from a place right of x it starts again at the line's start.
    if (FmtCursorX() > x)
        (void)EngBackToLineStart();
    const LONG lOffset = FmtCurrentLineAlignOffset();
    // x as far right as a line reaches (the end) stays that far whatever the offset.
    const LONG xLine = x >= LONG(0xFFFF) ? x : x - lOffset;
    (void)EngLineSeekX(xLine, 0, fStopAtLineEnd);
}

}  // namespace

void FmtGotoXInLine(LONG x)
{
    GotoX(x, 0);
}

void FmtGotoXStopAtBreak(LONG x)
{
    GotoX(x, 1);
}

void FmtSetRunningX(WORD wRunningX)
{
    g_fmt.lineWidth = wRunningX;
    g_fmt.lineWidth2 = wRunningX;
}

WORD FmtRunningX()
{
    return g_fmt.lineWidth;
}
