// findcodeback.h: the search backward from the cursor for a code.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: searches backward from the cursor for the code wCode (in the form of EngCodePeek): 0 with
// the cursor in front of it when found; 1 with the cursor back where it was when the top of the
// text comes first. The stand-in moves raw, code by code; the full routine keeps the formatter's
// state as it goes back.
[[nodiscard]] int EdtFindCodeBack(WORD wCode);
