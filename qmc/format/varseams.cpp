// varseams.cpp: stand-in for the insertion point's line geometry.
#include "format/varseams.h"

FMTCURSORLINE g_fmtCursorLine{};

// SEAM: see varseams.h.
FMTCURSORLINE FmtCursorLineExtent() { return g_fmtCursorLine; }
