// textaccess.h: what the editing commands need of the text store and the markers beyond the
// engine's own operations: a pointer to text before the cursor, and exchanging two markers.
#pragma once

#include "platform/win/wintypes.h"

// A pointer to the text byte at dwOffset, which lies before the cursor. For an offset in the
// front list, one block of text from there (less when the cursor comes first) is first copied
// into the gap, and the answer is the gap start; it holds until the next operation on the
// text. Null for an offset at or after the cursor, or when no room for the copy can be made.
BYTE* EngTextPointerAt(DWORD dwOffset);
// Exchanges the flags, text ids and distances of two markers when both are in use; the chains
// stay as they are.
void EngMarkSwap(BYTE hFirst, BYTE hSecond);
