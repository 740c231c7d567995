// outlineseams.h: stand-ins for the formatter's outline tables that the outline definition
// writer asks: the first system style number of a definition's levels and the ninth level's.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FMTOUTLINESEAMS {
    BYTE bLevelBase = 0;       // FmtOutlineLevelBase: 0, no system styles for the levels
    BYTE bNinthOffset = 0;     // FntNinthLevelNumber: added to the number it is given
};
extern FMTOUTLINESEAMS g_fmtOutlineSeams;

// SEAM: the system style number of a definition's first level, from its flags through the
// formatter's code-class table; 0 when the flags name none. Records its call.
[[nodiscard]] BYTE FmtOutlineLevelBase(BYTE bFlags);
// SEAM: the system style number of the ninth level, mapped from the number that follows the
// eighth level's through the formatter's table.
[[nodiscard]] BYTE FntNinthLevelNumber(BYTE bNumber);
