// poseams.h: stand-ins for the editing layer's routines that the cursor movement commands call.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// SEAM: moves the current graphics box one step in the direction of the arrow command
// pToken names; records the command's number and answers 0. The editing layer will nudge the
// box by its grid step.
int CmdNudgeBox(CQMToken* pToken);
// SEAM: refreshes the state that depends on the cursor's position after a move (the property
// bar's boxes, the status line); records the call.
void EdtAfterCursorMove();
