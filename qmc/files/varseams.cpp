// varseams.cpp: stand-in for the template-fill cancelled word.
#include "files/varseams.h"

WORD g_wFilTemplateFillCanceled = 0;

// SEAM: see varseams.h.
WORD FilTemplateFillCanceled() { return g_wFilTemplateFillCanceled; }
