// markingseams.cpp: stand-in of the marking-mode query.
#include "codes/markingseams.h"

BOOL g_styMarkingMode = FALSE;

// SEAM: see markingseams.h.
BOOL StyMarkingModeActive()
{
    return g_styMarkingMode;
}
