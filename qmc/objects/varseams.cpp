// varseams.cpp: stand-in for the macro pause key.
#include "objects/varseams.h"

MACPAUSEKEY g_macPauseKey{};

// SEAM: see varseams.h.
MACPAUSEKEY MacPauseKey() { return g_macPauseKey; }
