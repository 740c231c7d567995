// textdelete.h: deleting text after the cursor with the markers following.
#pragma once

#include "platform/win/wintypes.h"

// Deletes the n (16-bit) bytes after the cursor (fewer when the text ends first) by raising the
// gap end; every marker of the current text that is not suspended and lies before the cursor
// or inside the deleted bytes then gets max(d - n, c), c being the cursor distance afterwards.
void EngDeleteBytes(DWORD n);
