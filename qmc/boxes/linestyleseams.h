// linestyleseams.h: stand-ins for the box layer's line styles that the formatter's footnote
// separator loads, until the box layer builds its line-style records.
#pragma once

#include "platform/win/wintypes.h"

struct LINESTYLEREC;

// What the stand-ins answer; tests set it.
struct BOXLINESTYLESEAMS {
    BYTE fLoadFails;           // BoxLoadLineStyle answers null
    WORD wSlot = 1;            // BoxLineStyleSlot's answer
    // The record BoxLoadLineStyle answers for style number i (index 0 for every number past the
    // table); null entries answer an empty record.
    const LINESTYLEREC* styles[8];
};
extern BOXLINESTYLESEAMS g_boxLineStyleSeams;

// SEAM: loads the line style of packet wPacket: a LINESTYLEREC (g_boxLineStyleSeams.styles), null
// when it cannot be loaded. The full routine reads the style packet into a line-style record.
// Records the packet.
void* BoxLoadLineStyle(WORD wPacket);
// SEAM: the slot of a loaded line style that a separator line draws with; answers
// g_boxLineStyleSeams.wSlot.
[[nodiscard]] WORD BoxLineStyleSlot(void* pStyle);
// SEAM: frees a loaded line style; records its call.
void BoxFreeLineStyle(void* pStyle);
