// shellseams.h: the page display's answer that dropped files ask for, until the display work
// lands: whether the current document is blank.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern BOOL g_fDspSeamDocBlank;

// True when the current document holds no text and no block, mode or modification flag is set.
[[nodiscard]] BOOL DspIsDocumentBlank();
