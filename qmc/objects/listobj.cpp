// listobj.cpp: making and deleting a document family's list object.
#include "objects/listobj.h"

#include "platform/win/heap.h"

// Makes and frees a list as two process-heap blocks, a zeroed record and its zeroed array, so a
// new list starts with cItems 0.
OBJLISTREC* ObjListCreate()
{
    auto* pList = static_cast<OBJLISTREC*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(OBJLISTREC)));
    if (pList == nullptr)
        return nullptr;
    pList->pItems = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kObjListFirstRoom * sizeof(DWORD));
    if (pList->pItems == nullptr) {
        HeapFree(GetProcessHeap(), 0, pList);
        return nullptr;
    }
    pList->cRoom = kObjListFirstRoom;
    return pList;
}

void ObjListDelete(OBJLISTREC* pList)
{
    if (pList == nullptr)
        return;
    // The array goes first, because its pointer is read from the record that the next call frees.
    HeapFree(GetProcessHeap(), 0, pList->pItems);
    HeapFree(GetProcessHeap(), 0, pList);
}
