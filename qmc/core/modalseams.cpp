// modalseams.cpp: stand-ins of the application's modal flag and the link window's hold flag.
#include "core/modalseams.h"

APPMODALSEAMS g_appModalSeams;

// SEAM: see modalseams.h.
BOOL AppModalFlag() { return g_appModalSeams.fModal; }
BOOL AppLinkHoldFlag() { return g_appModalSeams.fLinkHold; }
