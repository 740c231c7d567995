// buffertrim.h: trimming the shared buffer (engine/sharedbuf.h) back to a position.
#pragma once

#include "platform/win/wintypes.h"

// When the shared buffer's fill end lies beyond pEnd, the content after pEnd is dropped (the
// fill end becomes pEnd; a position before the start counts as the start). Nothing otherwise.
void FmtTrimBuffer(BYTE* pEnd);
