// insseams.h: the editing layer's steps that code insertion calls, until the editing layer's
// own cursor and selection records exist.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: resets the page position kept for the cursor. Records the call.
void EdtResetPagePosition();
// SEAM: steps the cursor back one line (with formatting); 1 at the top of the text, else 0.
// The stand-in steps back over codes to the previous hard break and records the call.
int EdtLineStepBack();
