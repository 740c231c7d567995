// loopseams.h: stand-ins for the application-core routines that the message loop, the start-up
// stages and the idle jobs call and whose own work is not built yet: the context-changed sender,
// backup recovery and the event commands' template hook.
#pragma once

#include "platform/win/wintypes.h"

// The idle sender: the context changed.
void AppContextChanged();
// Runs the user function that the current document's template associates with an event (its
// hook code, 257 to 269).
void AppRunEventUserFunction(int nHook);
