// insseams.h: what the style and outline layer hears of, and allows in, code insertion, until
// that layer is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the style and outline layer of an inserted code. Records the word.
void StyNotifyCodeInserted(WORD wCode);
// SEAM: whether a superseded state code may be collected for restating; the stand-in allows
// (TRUE) and records the word.
[[nodiscard]] BOOL RvcCodeMayBeCollected(WORD wCode);
