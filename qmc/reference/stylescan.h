// stylescan.h: what the reference tools' scan reports of the style in effect.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: 1 when the scan state reports a kind-2 style with flag 0x40 in effect. The reference
// tools' scan will answer it; the stand-in records its call and answers 0 (no).
[[nodiscard]] int RefScanStyleActive();
