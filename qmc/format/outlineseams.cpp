// outlineseams.cpp: stand-ins for the formatter's outline tables (see outlineseams.h).
#include "format/outlineseams.h"

#include "engine/seamlog.h"

FMTOUTLINESEAMS g_fmtOutlineSeams{};

// SEAM: answers the test's base; the formatter's code-class table will give it.
BYTE FmtOutlineLevelBase(BYTE bFlags)
{
    EngSeamRecord("FmtOutlineLevelBase", bFlags);
    return g_fmtOutlineSeams.bLevelBase;
}

// SEAM: shifts the number by the test's offset; the formatter's table will map it.
BYTE FntNinthLevelNumber(BYTE bNumber)
{
    EngSeamRecord("FntNinthLevelNumber", bNumber);
    return BYTE(bNumber + g_fmtOutlineSeams.bNinthOffset);
}
