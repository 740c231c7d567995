// loopseams.cpp: the view words that the idle jobs read.
#include "docwnd/loopseams.h"

// SEAM: the view's own state will hold these words.
WORD g_wVwShadowCursorFlags = 0;
BYTE g_bVwDocErrorMarker = 0;
