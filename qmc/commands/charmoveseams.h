// charmoveseams.h: stand-in for the editing layer's move of the cursor by a number of
// characters, until the editing layer builds it.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: moves the cursor forward (n > 0) or back (n < 0) until the engine's character count
// (FMTSTATE::docCharCount) has changed by n or the text ends. The full routine steps with
// formatting, character by character. The stand-in records its call with n and changes the
// count by n, as the full move would.
void EdtMoveByChars(LONG n);
