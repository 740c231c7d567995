// loopseams.cpp: the view's error marker that the idle jobs read.
#include "docwnd/loopseams.h"

// SEAM: the view's own state will hold this word.
BYTE g_bVwDocErrorMarker = 0;
