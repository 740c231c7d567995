// selseams.h: the redraws of the selection highlight after the cursor moved, until the selection
// work of the editing commands is built.
#pragma once

#include "platform/win/wintypes.h"

// The ways the changed part of a selection highlight is redrawn.
enum : int {
    kEdtSelRedrawBetween = 1,   // between the old and new cursor page and the anchor, the shorter way
    kEdtSelRedrawRange = 2,     // through the range redraw
    kEdtSelRedrawTabular = 3,   // through the tabular redraw of a table selection
    kEdtSelRedrawPlain = 4,     // the plain redraw
};

// SEAM: redraws the changed part of the selection highlight the given way (kEdtSelRedraw*); the
// selection work decides what is redrawn. Records its call with the way.
void EdtRedrawSelection(int nWay);

class CQMToken;
// SEAM: the highlight control, handler of command 0x033C: inverts the selection's highlighted
// range once (parameter 1 then switches the highlight off; 0 or none switches it on first). The
// stand-in records its call with the parameter count.
int EdtHighlightControl(CQMToken* pToken);
