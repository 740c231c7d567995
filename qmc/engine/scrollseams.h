// scrollseams.h: a stand-in for the view's smooth scroll until the view routines are built.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Scrolls the view by dx and dy document units, in steps the eye can follow.
void VwSmoothScroll(VIEWSTATE* pView, LONG dx, LONG dy);
