// linestyleseams.h: stand-ins for the box layer's line styles that the formatter's footnote
// separator loads, until the box layer builds its line-style records.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct BOXLINESTYLESEAMS {
    BYTE fLoadFails;           // BoxLoadLineStyle answers null
    WORD wSlot = 1;            // BoxLineStyleSlot's answer
};
extern BOXLINESTYLESEAMS g_boxLineStyleSeams;

// SEAM: loads the line style of packet wPacket; null when it cannot be loaded. The full routine
// reads the style packet into a line-style record. Records the packet.
void* BoxLoadLineStyle(WORD wPacket);
// SEAM: the slot of a loaded line style that a separator line draws with; answers
// g_boxLineStyleSeams.wSlot.
[[nodiscard]] WORD BoxLineStyleSlot(void* pStyle);
// SEAM: frees a loaded line style; records its call.
void BoxFreeLineStyle(void* pStyle);
