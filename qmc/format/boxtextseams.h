// boxtextseams.h: the formatter's measurement of a box's text and its opener of a box's text
// content, built by later formatter work.
#pragma once

#include "platform/win/wintypes.h"

// What the measurement stand-in answers; tests set it.
struct FMTBOXTEXTSEAMS {
    WORD awResult[4];          // width, height, third and fourth measure
    BYTE bSetPfxChange;        // bits the measurement leaves in the current document's bPfxChange
};
extern FMTBOXTEXTSEAMS g_fmtBoxTextSeams;

// SEAM: measures the current document (at the time, a box's text) and stores its width, height
// and two further measures in awOut. The full routine formats the text with the mode nMode and
// reads its extents. The stand-in records its call with nMode, answers g_fmtBoxTextSeams.awResult
// and ors g_fmtBoxTextSeams.bSetPfxChange into the current document's change byte.
void FmtMeasureBoxText(int nMode, WORD awOut[4]);

struct DOCSTATE;

// SEAM: opens the text content of a box (packet wTextId) for formatting or editing and makes it
// current: the document, or null when it cannot be opened. The formatter's opener will first
// format the box's position when the layout has not reached it and reset the formatter for the
// box's width; the stand-in records its call with the packet and opens the packet as a box
// content sub-document (kind 12) with its text loaded (EngSubDocOpenWithText).
[[nodiscard]] DOCSTATE* FmtTextContentOpen(WORD wTextId);
