// codestepping.h: single code steps that keep the paired regions right, the steps to the next
// text, and the settling of the current line.
#pragma once

#include "platform/win/wintypes.h"

// Steps over the code after (before) the cursor, whose word wCode the caller read. Then a code
// that ends an adjusted region leaves the paired region: while the editing layer's adjustment
// counter is positive, a 0xD5 code or 0x0EDA to 0x11DA; whatever the counter, 0x0EDA and 0x0FDA
// in edit context 1 and 0x10DA and 0x11DA in edit context 2. The forward step clears the direction
// bit (EngDirtyClear), the backward step sets it (EngDirtySet).
void EngStepCodeForward(WORD wCode);
void EngStepCodeBack(WORD wCode);

// Steps forward (back) over codes that stand for no character and are no table breaks, stopping
// at a character, a table break, 0x2AD4 and the end (the top). Inside a paired region the
// forward scan then sets the direction bit and leaves it, the backward one clears it and leaves
// it. The forward scan steps over a following mark code (EngIsNotDDMark gives 0) and, with bit
// 0x04 of the edit state byte, looks for 0x04DD backwards; the backward scan with that bit looks
// for 0x07DD forwards first and then steps over a following mark code. Both answer the code at
// which the scan stopped (0 at the end or top).
WORD FmtSkipToText();
WORD FmtSkipToTextBack();

// Re-establishes the line when the reformat bit 0x04 of the document's formatting flags is raised
// (EngReformatLine); answers whether the current line is valid (g_eng.wLineValid non-zero).
[[nodiscard]] int EngLineSettle();
