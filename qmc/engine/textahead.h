// textahead.h: the backward counterpart of EngTextEnsure, which the engine's walks and the
// formatter's steps run before they read bytes before the cursor.
#pragma once

#include "platform/win/wintypes.h"

// Makes at least n (16-bit) bytes present before the gap with backward refills. 1 when the top
// of the text comes first (at-end flag set), else 0.
int FmtEnsureBytesAhead(DWORD n);
