// codeover.h: the engine's services for the formatter's interpreter: moving over one code,
// the soft-break test, the saved-area length of a code kind and the 0xF1 marker's handler.
#pragma once

#include "platform/win/wintypes.h"

// Moves the cursor over the code after the cursor by its class (a damaged variable-length code
// by its stated size, at least one byte); a variable-length code of a non-plain kind is passed
// to the pairing hooks. Answers the code word; 0 at the end of the text.
WORD EngStepOverCode();
// 0 for a break code whose break kind has bit 0x02 (a break the formatter inserted), else 1.
[[nodiscard]] int EngIsNotSoftBreak(WORD wCode);
// The saved-area length of the code word's kind in the formatter's code table; 0 when the
// kind has no entry.
[[nodiscard]] UINT EngSavedAreaSize(WORD wCode);
// The handler of the undo-group marker 0xF1: the marker changes no formatting; action 0.
[[nodiscard]] int EngApplyF1Code();
