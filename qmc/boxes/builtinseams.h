// builtinseams.h: the built-in box content and box attribute definitions, until the box engine
// lands.
#pragma once

#include "platform/win/wintypes.h"

// Writes the built-in box content ("C") or box attribute ("D") definition into the packet again.
void BoxMakeBuiltInContent(DWORD dwId);
void BoxMakeBuiltInAttributes(DWORD dwId);
