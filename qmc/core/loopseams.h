// loopseams.h: stand-ins for the application-core routines that the message loop, the start-up
// stages and the idle jobs call and whose own work is not built yet: the context-changed sender.
#pragma once

#include "platform/win/wintypes.h"

// The idle sender: the context changed.
void AppContextChanged();
