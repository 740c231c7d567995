// welcome.h: the maker's welcome screen, shown while the program starts.
#pragma once

#include "platform/win/wintypes.h"

// Tests set it: a welcome screen is up.
extern BOOL g_fWlcWelcomeUp;

// Whether the welcome screen is up.
[[nodiscard]] BOOL WLCWelcomeWindowUp();
// Ends the welcome screen; nothing when none is up.
void WLCEndWelcomeWindow();
