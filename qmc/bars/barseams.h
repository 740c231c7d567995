// barseams.h: services of the toolbars and menus that the core calls, until that work lands.
#pragma once

#include "platform/win/wintypes.h"

// Puts the bars back in order after an error that left them inconsistent.
void BarRecoverFromError();
