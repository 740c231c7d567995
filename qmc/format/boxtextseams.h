// boxtextseams.h: the formatter's opener of a box's text content, built by later formatter work.
// (A box's text is measured by FmtMeasureFirstLine, format/state/linequeries.h.)
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;

// SEAM: opens the text content of a box (packet wTextId) for formatting or editing and makes it
// current: the document, or null when it cannot be opened. The formatter's opener will first
// format the box's position when the layout has not reached it and reset the formatter for the
// box's width; the stand-in records its call with the packet and opens the packet as a box
// content sub-document (kind 12) with its text loaded (EngSubDocOpenWithText).
[[nodiscard]] DOCSTATE* FmtTextContentOpen(WORD wTextId);
