// fontcode.h: the face-change code 0xD4/0x1A as the formatter realises it.
#pragma once

#include "platform/win/wintypes.h"

// The face change after the cursor on the main font: the twin of the size code
// (format/handlers/fontcodes.h, FmtFontChangeCode with a face; the second font's face code runs
// the same routine on its channel).
int FmtApplyFontCode(int replay, BYTE* pFlags, BYTE* pData);
