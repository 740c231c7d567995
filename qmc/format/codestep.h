// codestep.h: the formatter's single-code steps over the text, the backward counterpart of
// EngTextEnsure, and the reset of the formatter's running state at the top of a document.
#pragma once

#include "platform/win/wintypes.h"

// Carries the code after the cursor across the gap and answers its code word (lead byte low,
// subgroup high; a character or one-byte code alone); 0 at the end, with the at-end flag set.
WORD FmtCodeAdvance();
// Carries the code before the cursor across the gap and answers the code word of the code now
// after the cursor; 0 at the top, with the at-end flag set.
WORD FmtCodeRetreat();
// Makes at least n (16-bit) bytes present before the gap with backward refills. 1 when the top
// of the text comes first (at-end flag set), else 0.
int FmtEnsureBytesAhead(DWORD n);
// Resets the formatter's running state for the top of the document.
void FmtResetTopState();
// How often FmtResetTopState has run since the engine started.
[[nodiscard]] DWORD FmtResetTopStateCount();
