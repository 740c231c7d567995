// dirtycover.h: extending the reformat range over the cursor.
#pragma once

#include "platform/win/wintypes.h"

// Calls EngMarkDirty(0) when reformat flag 0x08 is set or the cursor distance lies beyond dirty
// start + dirty extent; a cursor at the range's far end is already covered.
void EngDirtyCoverCursor();

// Codes just written from the cursor to dwFromEnd bytes before the text's end, about to be
// passed with formatting, are laid out by that pass, not replayed: a pending reformat starts at
// the cursor (as the pass's first step would start it) and the range reaches from the cursor to
// their end, so that the pass's steps keep it. Written raw, they lay past a range that ended
// where they begin; replayed, a code that keeps its layout in its own data (a list level
// style's indent code) kept the empty area it was written with, and its line was drawn from it
// (the text right-aligned against the left margin) until the whole text was laid out again.
void EngDirtyCoverWritten(DWORD dwFromEnd);
