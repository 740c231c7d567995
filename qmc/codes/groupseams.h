// groupseams.h: the style tree's part in the formatter's group-code rows: the node of a style
// packet made current while formatting passes its code, stepped back at its end, and the test
// of a packet that cannot serve as a node.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: makes the node of style packet wId current (code word wCode); records the id.
void StyTreeSetCurrent(WORD wId, WORD wCode);
// SEAM: steps the current node back to its parent and answers the node id (the stand-in: 0);
// records the id.
WORD StyTreeStepBack(WORD wId);
// SEAM: 2 when packet wId cannot serve as a style node; the stand-in answers 0 and records the id.
int StyTreeQueryPacket(WORD wId);
