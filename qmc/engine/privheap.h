// privheap.h: the heap that engine values (parameter cells, copied texts, resource blocks) are
// allocated from and freed to.
#pragma once

#include "platform/win/wintypes.h"

// The program's private heap for engine values. Everything allocated here is freed here:
// a cell that owns a text, a counted cell array, a copied text handed to a caller.
HANDLE EngPrivateHeap();
