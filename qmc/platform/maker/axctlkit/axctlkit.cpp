// axctlkit.cpp: the allocation of the control list.
#include "platform/maker/axctlkit/axctlkit.h"

#include "platform/win/heap.h"

void* CAXControlList::operator new(size_t cb, const std::nothrow_t&) noexcept
{
    return HeapAlloc(GetProcessHeap(), 0, cb);
}

void CAXControlList::operator delete(void* p) noexcept
{
    HeapFree(GetProcessHeap(), 0, p);
}
