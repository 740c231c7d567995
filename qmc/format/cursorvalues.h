// cursorvalues.h: what the formatter keeps in effect at the cursor that the assistant panel
// reads: the text colour, the named region, and the step over codes that carry no text.
#pragma once

#include "platform/win/wintypes.h"

// The text colour in effect at the cursor (red, green, blue; 0 to 255), as the formatter last
// set it passing a colour code.
void FmtCurrentColor(BYTE abRgb[3]);
// The packet id of the named region in effect at the cursor; 0 outside one.
[[nodiscard]] WORD FmtCurrentRegionId();
// Steps forward over the codes that carry no text, stopping at a character, a structure code or
// the end; answers the code word where it stopped (0 at the end).
WORD FmtSkipCodesToText();
