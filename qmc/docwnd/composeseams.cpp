// composeseams.cpp: stand-in of the view's input-method composition state.
#include "docwnd/composeseams.h"

BOOL g_fVwCompositionShown;

// SEAM: see composeseams.h.
BOOL VwCompositionShown()
{
    return g_fVwCompositionShown;
}
