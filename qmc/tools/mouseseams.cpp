// mouseseams.cpp: stand-in of the find tools' find-in-selection request.
#include "tools/mouseseams.h"

BOOL g_fPrfFindInSelection = FALSE;

// SEAM: see mouseseams.h.
BOOL PrfFindInSelectionAsked() { return g_fPrfFindInSelection; }
