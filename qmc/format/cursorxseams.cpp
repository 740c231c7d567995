// cursorxseams.cpp: stand-in for the cursor's horizontal position.
#include "format/cursorxseams.h"

#include "format/fmtstate.h"

// SEAM: see cursorxseams.h.
LONG FmtCursorX()
{
    return LONG(g_fmt.lineWidth);
}
