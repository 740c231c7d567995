// outlineeditseams.h: the re-opening of a style as the formatter runs it when it steps back over
// a style-off code.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: opens style wPacket again for the text before a style-off code the formatter steps back
// over; the style tree will take the style up again. Records the packet.
void StyReopenStyle(WORD wPacket);
