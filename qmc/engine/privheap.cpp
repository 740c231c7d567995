// privheap.cpp: the engine's private heap.
#include "engine/privheap.h"

#include "platform/win/heap.h"

// FIXME: the application object creates the private heap at start-up; until it exists the
// engine's values live on the process heap, which never goes away and answers the same
// failure hook.
HANDLE EngPrivateHeap()
{
    return GetProcessHeap();
}
