// hyplinkseams.h: the box text services the hyperlink commands call, until the box engine
// answers a box's text item.
#pragma once

#include "boxes/families/boxlinks.h"
#include "platform/win/wintypes.h"

struct BOXHYPSEAMS {
    WORD wTextPacket;          // the box's text stream packet, 0 when it holds no text
};
extern BOXHYPSEAMS g_boxHypSeams;

// SEAM: the text stream packet of the selected box or the box at the cursor (0 none); the box
// engine will answer the box's text item.
[[nodiscard]] WORD BoxHypTextPacket();
// SEAM: inserts the box's text stream into the document at the insertion point (records the
// call with the packet); the editing layer will insert the packet's text.
void BoxHypInsertTextStream(WORD wPacket);
