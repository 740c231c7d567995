// cleanstate.h: whether the application's windows show every change made so far.
#pragma once

#include "platform/win/wintypes.h"

// Cleared when a part of the program asks for a deferred refresh (the application bar's boxes
// among others); the idle pass that brings everything up to date sets it again.
extern BOOL g_fAppStateClean;
