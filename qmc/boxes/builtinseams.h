// builtinseams.h: the built-in box content and box attribute definitions, until the box engine
// lands.
#pragma once

#include "platform/win/wintypes.h"

// Writes the built-in box content ("C") or box attribute ("D") definition into the packet again.
void BoxMakeBuiltInContent(DWORD dwId);
void BoxMakeBuiltInAttributes(DWORD dwId);
// Registers a box attribute packet ("A") of the current area with the box engine after an import.
void BoxRegisterAttrPacket(DWORD dwId);
