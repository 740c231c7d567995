// pairwalk.h: leaving the paired region that encloses the cursor, and the display's after-edit
// hook.
#pragma once

#include "platform/win/wintypes.h"

// While the paired-region depth is above 0, steps with FmtCodeRetreat when the direction bit
// is set, else with FmtCodeAdvance (their kind hooks lower the depth). 1 when the text ended
// (or the top came) first, else 0. With iFlag 0, after a walk that went backwards (whether it
// left the region or met the top), re-establishes the line (EngReformatLine) when formatting
// flag 0x04 is set.
int EngWalkOutOfPair(int iFlag);

// SEAM: the display's after-edit hook, which notes the lines an edit touched for the update
// driver; until the display is built it records its call.
void DspAfterEditHook();
