// dirtycover.h: extending the reformat range over the cursor.
#pragma once

// Calls EngMarkDirty(0) when reformat flag 0x08 is set or the cursor distance lies beyond dirty
// start + dirty extent; a cursor at the range's far end is already covered.
void EngDirtyCoverCursor();
