// appheap.h: the application's private heap, which the engine's own allocations share with the
// rest of the program.
#pragma once

#include "platform/win/wintypes.h"

// The private heap that the application's own allocations share; made on first use (or by
// CQMApp's constructor) and destroyed by CQMApp's destructor.
HANDLE AppHeap();
// The heap AppHeap made; null before the first use and after CQMApp's destructor destroyed it.
extern HANDLE g_hAppHeap;
