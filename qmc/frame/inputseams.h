// inputseams.h: the frame's input switch, until the frame's modal work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: disables (FALSE) or enables again (TRUE) the frame's keyboard and mouse input while the
// program waits on its own; records the switch.
void FrmEnableInput(BOOL fEnable);
