// guidestate.cpp: the document window's guideline values.
#include "docwnd/guidestate.h"

VWGUIDESTATE g_vwGuideState{};
