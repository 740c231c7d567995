// holder.cpp: making and deleting a document's holder object.
#include "files/holder.h"

#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

// Makes, refills and frees the holder that owns a document's file-name record, and clears one-word
// handle slots.
FILHOLDER* FilHolderCreate()
{
    return static_cast<FILHOLDER*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FILHOLDER)));
}

void FilHolderDelete(FILHOLDER* pHolder)
{
    if (pHolder == nullptr)
        return;
    WioQMFNameFree(static_cast<QMFNAME*>(pHolder->pName));
    HeapFree(GetProcessHeap(), 0, pHolder);
}

void FilHolderReplaceName(FILHOLDER* pHolder, QMFNAME* pName)
{
    if (pHolder == nullptr) {
        WioQMFNameFree(pName);
        return;
    }
    // pName must not be the record already held, since that one is freed before pName is stored.
    WioQMFNameFree(static_cast<QMFNAME*>(pHolder->pName));
    pHolder->pName = pName;
}

DWORD* FilClearHandleSlot(DWORD* pdwHolder)
{
    if (pdwHolder != nullptr)
        *pdwHolder = 0;
    return pdwHolder;
}
