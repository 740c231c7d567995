// builtinseams.h: the built-in box content and box attribute definitions, until the box engine
// lands.
#pragma once

#include "boxes/families/families.h"
#include "platform/win/wintypes.h"

// Writes the built-in box content ("C") or box attribute ("D") definition into the packet again.
void BoxMakeBuiltInContent(DWORD dwId);
void BoxMakeBuiltInAttributes(DWORD dwId);
// BoxRegisterAttrPacket, which the import calls for every box attribute packet it brings in,
// is the box model's (boxes/families/families.h).
