// appheap.cpp: the application's private heap, made on first use.
#include "core/appheap.h"

#include "platform/win/heap.h"

HANDLE g_hAppHeap = nullptr;

HANDLE AppHeap()
{
    if (g_hAppHeap == nullptr)
        g_hAppHeap = HeapCreate(0, 0, 0);
    return g_hAppHeap;
}
