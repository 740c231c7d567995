// regionseams.h: the embedded-object layer's notice that a linked region of a document changed,
// until that layer serves linked regions.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the embedded-object layer that the linked region dwId of the current document
// changed its place or its font; the full routine updates the embedding programs. Records the
// region id.
void ObjRegionChanged(DWORD dwId);
