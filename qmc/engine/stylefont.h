// stylefont.h: the searches from the insertion point for the style code whose font governs it,
// backward (the font before the cursor) and forward (the font after it).
#pragma once

#include "platform/win/wintypes.h"

// Walks back from the cursor over the codes that may stand at the insertion point within the
// same group (skip codes and 0xE1/0x21 too) to the nearest style code (group 0xDD): one of
// subgroup 0x03 or 0x09 is stepped back over (the direction bit set, EngDirtySet); then *pwFont
// gets the font choice (PfxChooseFontPacket(bMode)) and the answer is 1. At the top of the text,
// at a code that may not stand at the insertion point and where stepping changes the formatter's
// group depth, *pwFont is 0 and the answer 0. The cursor stays where the walk stopped.
[[nodiscard]] int EngFindStyleFontBack(WORD* pwFont, BYTE bMode);
// The forward twin: steps forward over skip codes and 0xE1/0x22; at the end of the text, and at
// a style code (one of subgroup 0x00 or 0x04 stepped over first), *pwFont gets the font choice
// and the answer is 1; at a code that may not stand at the insertion point and where the group
// depth changes, 0 with *pwFont 0. It steps over at most 512 codes (past the skip codes): at
// the next one the answer is 0 with *pwFont 0, so the search ends even where the layout keeps
// growing the text ahead of the cursor.
[[nodiscard]] int EngFindStyleFontForward(WORD* pwFont, BYTE bMode);
