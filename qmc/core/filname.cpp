// filname.cpp: making and releasing the file-name holder.
#include "core/filname.h"

#include "core/appheap.h"
#include "core/brokerref.h"
#include "files/namesetter.h"
#include "platform/win/heap.h"

void FilNameConstruct(FILNAMEHOLDER* pHolder)
{
    *pHolder = FILNAMEHOLDER{};
    // The zeroed record has a null pValue, and the cleared flags make FilNameDestroy return it to
    // this same heap. The holder's earlier content is overwritten, not released.
    pHolder->pName = static_cast<QMFNAME*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(QMFNAME)));
    if (pHolder->pName != nullptr)
        pHolder->pName->wForm = kQmfnAnsi;
}

void FilNameInitForm(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText)
{
    FilNameConstruct(pHolder);
    (void)FilNameSet(pHolder, wForm, pText);
}

void FilNameDestroy(FILNAMEHOLDER* pHolder)
{
    // The text goes first because its pointer is stored in the record, which may be freed next.
    if (pHolder->pName != nullptr && pHolder->fOwnsText && pHolder->pName->pValue != nullptr)
        HeapFree(AppHeap(), 0, pHolder->pName->pValue);
    if (pHolder->pName != nullptr && !pHolder->fBorrowed) {
        if (pHolder->fLibraryRecord)
            wfreeQMFNAME(pHolder->pName);
        else
            HeapFree(AppHeap(), 0, pHolder->pName);
    }
    // Deleting a null reference does nothing, so no test is needed.
    delete pHolder->pItem;                   // the destructor runs, then CoTaskMemFree
    *pHolder = FILNAMEHOLDER{};
}
