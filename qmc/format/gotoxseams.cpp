// gotoxseams.cpp: stand-ins for the formatter's moves to a horizontal position.
#include "format/gotoxseams.h"

#include "engine/breaks.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"

namespace {

// 1 when the code after the cursor may be crossed on the way to x: not the end, no break.
bool MayCross(WORD wCode)
{
    return wCode != 0 && EngBreakIndex(wCode) == kEngNoBreak;
}

void GotoX(LONG x)
{
    (void)EngBackToLineStart();
    for (;;) {
        const WORD wNext = EngCodePeek();
        if (!MayCross(wNext))
            return;
        // Characters and soft spaces take width; at x only the codes without it are crossed.
        const bool bWidth = wNext < 0x81 || (wNext & 0xFF) == 0xF0;
        if (FmtCursorX() >= x && bWidth)
            return;
        if (FmtCodeAdvance() == 0)
            return;
    }
}

}  // namespace

// SEAM: see gotoxseams.h.
void FmtGotoXInLine(LONG x)
{
    EngSeamRecord("FmtGotoXInLine", x);
    GotoX(x);
}

// SEAM: see gotoxseams.h.
void FmtGotoXStopAtBreak(LONG x)
{
    EngSeamRecord("FmtGotoXStopAtBreak", x);
    GotoX(x);
}

// SEAM: see gotoxseams.h.
void FmtSetRunningX(WORD wRunningX)
{
    EngSeamRecord("FmtSetRunningX", wRunningX);
    g_fmt.lineWidth = wRunningX;
}

WORD FmtRunningX()
{
    return g_fmt.lineWidth;
}
