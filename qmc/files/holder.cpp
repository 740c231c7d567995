// holder.cpp: making and deleting a document's holder object.
#include "files/holder.h"

#include "platform/win/heap.h"

FILHOLDER* FilHolderCreate()
{
    return static_cast<FILHOLDER*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FILHOLDER)));
}

void FilHolderDelete(FILHOLDER* pHolder)
{
    if (pHolder == nullptr)
        return;
    HeapFree(GetProcessHeap(), 0, pHolder);
}
