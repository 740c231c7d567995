// codefind.h: the one-word code searches over the text: forward, leaving the cursor after the
// code found, and backward, leaving it before the code found.
#pragma once

#include "platform/win/wintypes.h"

// Searches forward from the cursor for a code of one of the nCodes words (a second byte 0xFF
// matches every second byte; characters and one-byte codes on their byte alone). 0 when found,
// the cursor just after the code; 1 at the end of the text (the cursor at the end).
int EngFindCodeInListForward(const WORD* pwCodes, UINT nCodes);
// EngFindCodeInListForward for one word.
int EngFindCodeForward(WORD wCode);
// Searches backward for a code of the word: 0 when found, the cursor just before the code; 1 at
// the top of the text.
int EngFindCodeBack(WORD wCode);
