// addressblock.h: the address block the envelope dialog takes from a letter.
#pragma once

#include "platform/win/wintypes.h"

// The fewest and the most lines of an address block.
inline constexpr int kDspAddressMinLines = 2;
inline constexpr int kDspAddressMaxLines = 5;

// Looks from the top of the current document for the first run of kDspAddressMinLines to
// kDspAddressMaxLines consecutive lines that each hold text and end with a hard break. A blank
// line, a paragraph that wraps (a soft break), a page-type break and the end of the text end a
// run; a longer run is no address block. The run found is selected from the start of its first
// line to the end of its last line's text (before its hard break, EdtSelectOn) and the answer is
// TRUE; otherwise the cursor returns to where it was and the answer is FALSE. Either way the
// search's markers are freed and the formatter refreshes at the cursor. FALSE without a current
// text or when no marker is free.
[[nodiscard]] BOOL DspFindAddressBlock();
