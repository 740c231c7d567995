// errshow.h: whether a recorded error is shown at once.
#pragma once

#include "platform/win/wintypes.h"

// True when no output job is active, no view is being drawn (the drawing DC is held) and one of
// these holds: the link window is processing a
// request, a modal dialog is open, or start-up is unfinished, the class is above 2 and the
// application's report is initialised or being built.
[[nodiscard]] BOOL AppErrorShowNow(int nClass);
