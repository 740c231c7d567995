// markingseams.h: the reveal-codes layer's marking mode, as the selection highlighting asks it,
// until that layer is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether marking mode is on (selected rectangles are painted with the marker colour
// instead of being inverted). Answers g_styMarkingMode, which tests set; the marking work will
// answer its own mode.
[[nodiscard]] BOOL StyMarkingModeActive();
extern BOOL g_styMarkingMode;
