// selseams.h: the application core's view of the selection's two ends, until the selection work
// of the core lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern BOOL g_fAppSelEndsOrdered;

// SEAM: 1 when the insertion point is the first end of the selection in document order. The
// core's selection records will answer it; the stand-in records its call and answers
// g_fAppSelEndsOrdered.
[[nodiscard]] BOOL AppSelectionEndsOrdered();
