// linetopseams.cpp: stand-in for the formatter's top of the cursor's line.
#include "format/linetopseams.h"

#include "engine/seamlog.h"

LONG g_lFmtSeamLineTop = 0;

// SEAM: see linetopseams.h.
LONG FmtCursorLineTop()
{
    EngSeamRecord("FmtCursorLineTop");
    return g_lFmtSeamLineTop;
}
