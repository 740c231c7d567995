// outlineseams.h: the editing layer's part of OutlineApply until the outline commands land: the
// note that an outline mark left the text.
#pragma once

#include "commands/outlinerange.h"
#include "platform/win/wintypes.h"

class CQMToken;

// SEAM: tells the owner of packet wPacket that the outline mark naming it left the text (the
// outline tools drop their reference); records the packet id.
void EdtOutlineMarkRemoved(WORD wPacket);
