// vbaseams.h: the VBA host's notices that the link window gives, until the VBA host lands.
#pragma once

#include "platform/win/wintypes.h"

// Tells the VBA host that the application is busy (TRUE) or free again (FALSE).
void AppVbaHostSetBusy(BOOL fBusy);
