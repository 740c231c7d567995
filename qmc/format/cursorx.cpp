// cursorx.cpp: the cursor's horizontal position in its line.
#include "format/cursorx.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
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
    return x + FmtCurrentLineAlignOffset();
}
