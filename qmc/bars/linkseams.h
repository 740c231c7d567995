// linkseams.h: the bars' service that the link window calls, until the bars work lands.
#pragma once

#include "platform/win/wintypes.h"

// Reloads the bar customisation after an outside change (0), or refreshes it once the change
// is over (1).
void BarRefreshCustomization(int nWhen);
