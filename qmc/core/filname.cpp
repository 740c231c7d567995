// filname.cpp: making and destroying the file-name holder.
#include "core/filname.h"

#include "core/app.h"
#include "core/brokerref.h"
#include "files/namesetter.h"
#include "platform/win/heap.h"

void FilNameConstruct(FILNAMEHOLDER* pHolder)
{
    *pHolder = FILNAMEHOLDER{};
    pHolder->pName = static_cast<QMFNAME*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(QMFNAME)));
    FilNameSet(pHolder, kQmfnAnsi, nullptr);
}

void FilNameInitForm(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText)
{
    FilNameConstruct(pHolder);
    FilNameSet(pHolder, wForm, pText);
}

void FilNameDestroy(FILNAMEHOLDER* pHolder)
{
    if (pHolder->pName != nullptr && pHolder->fOwnsText && pHolder->pName->pValue != nullptr)
        HeapFree(AppHeap(), 0, pHolder->pName->pValue);
    if (pHolder->pName != nullptr && !pHolder->fBorrowed)
        HeapFree(AppHeap(), 0, pHolder->pName);
    delete pHolder->pItem;
    *pHolder = FILNAMEHOLDER{};
}
