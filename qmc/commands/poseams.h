// poseams.h: stand-ins for the editing layer's routines that the cursor movement commands call.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: refreshes the state that depends on the cursor's position after a move (the property
// bar's boxes, the status line); records the call.
void EdtAfterCursorMove();
