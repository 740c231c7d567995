// seams_g39.h: the font code handler that the formatter's group-code row 0xD4/0x1A calls.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the font code 0xD4/0x1A (Font, QuickFont): records its call and answers 0; the full
// handler makes the code's font current for formatting.
int FmtApplyFontCode(int replay, BYTE* pFlags, BYTE* pData);
