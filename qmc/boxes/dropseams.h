// dropseams.h: what the page display's PasteObject asks of the box engine about a pasted box
// or object, until the box engine's selection and placement land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct BOXDROPSEAMS {
    BOOL fDropRefused;         // BoxDropRefused's answer
};
extern BOXDROPSEAMS g_boxDropSeams;

// SEAM: whether the box engine refused the last drop; answers fDropRefused.
[[nodiscard]] BOOL BoxDropRefused();
// How many boxes are selected: BoxCountSelected (boxes/model/boxlist.h).
// The number of the box or object whose code stands after the cursor: BoxNumberAtCursor
// (boxes/select/selection.h).
// SEAM: places the selected box or object at the page point (x, y) while a drag is active;
// records x, then y. The box engine will move it there.
void BoxPlaceAtDropPoint(LONG x, LONG y);
