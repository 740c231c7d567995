// pairwalk.h: the display's after-edit hook.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the display's after-edit hook, which notes the lines an edit touched for the update
// driver; until the display is built it records its call. The engine's after-edit walk runs it
// through its hooks record (ENGHOOKS::pfnAfterEditDisplay).
void DspAfterEditHook();
