// linetopseams.h: stand-in for the formatter's top of the cursor's line, until the formatter
// builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern LONG g_lFmtSeamLineTop;

// SEAM: the vertical page position (1/1200 inch) of the top of the cursor's line, computed with
// the formatter's running state saved and restored around it. The stand-in records its call and
// answers g_lFmtSeamLineTop.
[[nodiscard]] LONG FmtCursorLineTop();
