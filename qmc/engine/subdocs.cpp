// subdocs.cpp: the list of a document's open sub-documents: adding with growth, reading,
// removing and freeing.
#include "engine/subdocs.h"
#include "engine/enghooks.h"


#include "platform/win/heap.h"

#include <cassert>
#include <cstring>

namespace {

// Rooms come in whole groups of ten and include the fixed entry 0: ListBytes(0) covers the header
// and 10 entries, ListBytes(1) the header and 20.
size_t ListBytes(UINT cGroups)
{
    return kEngSubDocEntriesAt + (kEngSubDocFirstRoom + kEngSubDocGrowth * cGroups) *
                                     sizeof(ENGSUBDOCENTRY);
}

ENGSUBDOCENTRY* Entries(ENGSUBDOCLIST* pList)
{
    return reinterpret_cast<ENGSUBDOCENTRY*>(reinterpret_cast<BYTE*>(pList) + kEngSubDocEntriesAt);
}

// The last entry the list has room for, counted from 1.
UINT LastRoom(const ENGSUBDOCLIST* pList)
{
    // This must stay in step with ListBytes, which counts entries while this gives the highest
    // index: 9 with no growth, 19 after one.
    return kEngSubDocGrowth * pList->cGroups + kEngSubDocFirstRoom - 1;
}

}  // namespace

DOCSTATE* EngDocFields(DOCSTATE* hDoc)
{
    // The null test comes first so that a null handle is not taken for the current document when
    // no document is current.
    if (hDoc != nullptr && hDoc == g_eng.hDocCurrent)
        return &g_eng.doc;
    return hDoc;
}

int EngAnchorListAdd(DOCSTATE* hDoc, DOCSTATE* hSub, WORD wPacketId, DWORD dwAnchor)
{
    DOCSTATE* pDoc = EngDocFields(hDoc);
    assert(pDoc != nullptr && "sub-document added to no document");
    ENGSUBDOCLIST* pList = pDoc->pSubDocs;
    if (pList == nullptr) {
        pList = static_cast<ENGSUBDOCLIST*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, ListBytes(0)));
        if (pList == nullptr)
            return 0;
        pDoc->pSubDocs = pList;
    }
    // Grow before storing, so the entry that fills the room is kept too.
    if (pList->cUsed >= LastRoom(pList)) {
        auto* pGrown = static_cast<ENGSUBDOCLIST*>(
            HeapReAlloc(EngHeap(), HEAP_ZERO_MEMORY, pList, ListBytes(pList->cGroups + 1u)));
        // A failed HeapReAlloc leaves the old block valid and still owned by the document, so
        // nothing has to be undone.
        if (pGrown == nullptr)
            return 0;
        // Growing may move the block, so the document's pointer is replaced at once; entry
        // pointers got earlier from EngSubDocEntry are no longer valid after an add.
        pList = pGrown;
        pDoc->pSubDocs = pList;
        ++pList->cGroups;
    }
    ++pList->cUsed;
    Entries(pList)[pList->cUsed] = ENGSUBDOCENTRY{wPacketId, hSub, dwAnchor};
    return 1;
}

ENGSUBDOCENTRY* EngSubDocEntry(DOCSTATE* hDoc, UINT i)
{
    DOCSTATE* pDoc = EngDocFields(hDoc);
    if (pDoc == nullptr || pDoc->pSubDocs == nullptr)
        return nullptr;
    if (i < 1 || i > pDoc->pSubDocs->cUsed)
        return nullptr;
    return &Entries(pDoc->pSubDocs)[i];
}

int EngSubDocAdd(DOCSTATE* hParent, DOCSTATE* hSub, WORD wPacketId, DWORD dwAnchor)
{
    if (EngAnchorListAdd(hParent, hSub, wPacketId, dwAnchor) == 0)
        return 0;
    const UINT n = EngSubDocCount(hParent);
    // The new entry is already in the list and is simply rewritten with the same value. If packet
    // 7 was listed at anchor 100 and is now added at 140, both entries end at 140.
    for (UINT i = 1; i <= n; ++i) {
        ENGSUBDOCENTRY* pEntry = EngSubDocEntry(hParent, i);
        if (pEntry->wPacketId == wPacketId)
            pEntry->dwAnchor = dwAnchor;
    }
    EngCallHook(g_engHooks.pfnLoadSubDocText, wPacketId);
    return 1;
}

DOCSTATE* EngLookupSubDocument(DOCSTATE* hDoc, WORD wPacketId)
{
    DOCSTATE* pDoc = EngDocFields(hDoc);
    if (pDoc == nullptr || pDoc->pSubDocs == nullptr)
        return nullptr;
    ENGSUBDOCLIST* pList = pDoc->pSubDocs;
    const ENGSUBDOCENTRY* a = Entries(pList);
    // The handle test skips a zeroed entry 0, which would otherwise match packet id 0. When
    // several entries share the packet, the oldest is returned.
    for (UINT i = 0; i <= pList->cUsed; ++i) {
        if (a[i].hDoc != nullptr && a[i].wPacketId == wPacketId)
            return a[i].hDoc;
    }
    return nullptr;
}

UINT EngSubDocCount(DOCSTATE* hDoc)
{
    DOCSTATE* pDoc = EngDocFields(hDoc);
    if (pDoc == nullptr || pDoc->pSubDocs == nullptr)
        return 0;
    return pDoc->pSubDocs->cUsed;
}

DOCSTATE* EngFirstSubDocument(DOCSTATE* hDoc)
{
    // A count of 0 asks for entry 0, which EngSubDocEntry refuses, so an empty or absent list
    // gives null here.
    const ENGSUBDOCENTRY* pEntry = EngSubDocEntry(hDoc, EngSubDocCount(hDoc));
    if (pEntry == nullptr)
        return nullptr;
    return pEntry->hDoc;
}

DOCSTATE* EngOpenSubDocOfKind(DOCSTATE* hDoc, WORD wKind)
{
    DOCSTATE* hFound = nullptr;
    // Each match overwrites the one before, so the deepest wins. hDoc itself is not tested, and
    // siblings opened earlier are not visited.
    for (DOCSTATE* hSub = hDoc != nullptr ? EngFirstSubDocument(hDoc) : nullptr; hSub != nullptr;
         hSub = EngFirstSubDocument(hSub)) {
        const DOCSTATE* pFields = EngDocFields(hSub);
        if (pFields == nullptr)
            break;
        if (pFields->wContextKind == wKind)
            hFound = hSub;
    }
    return hFound;
}

BOOL EngListRemoveEntry(DOCSTATE* hParent, DOCSTATE* hSub)
{
    const UINT n = EngSubDocCount(hParent);
    for (UINT i = 1; i <= n; ++i) {
        if (EngSubDocEntry(hParent, i)->hDoc != hSub)
            continue;
        ENGSUBDOCLIST* pList = EngDocFields(hParent)->pSubDocs;
        ENGSUBDOCENTRY* a = Entries(pList);
        // With n = 4 and i = 2, entries 3 and 4 move to 2 and 3, and place 4 is cleared. For the
        // last entry the move is of zero bytes.
        std::memmove(&a[i], &a[i + 1], (n - i) * sizeof(ENGSUBDOCENTRY));
        a[n] = ENGSUBDOCENTRY{};
        --pList->cUsed;
        return TRUE;
    }
    return FALSE;
}

void EngSubDocListFree(DOCSTATE* hDoc)
{
    DOCSTATE* pDoc = EngDocFields(hDoc);
    if (pDoc == nullptr || pDoc->pSubDocs == nullptr)
        return;
    // Only the list block is released; the sub-documents it names are left alone. Clearing the
    // pointer lets a later add start a new list.
    EngHeapFree(pDoc->pSubDocs);
    pDoc->pSubDocs = nullptr;
}

namespace {

// Whether hDoc is hFamily or listed, at any depth, under it; the depth is bounded.
bool ListedUnder(DOCSTATE* hFamily, DOCSTATE* hDoc, int nDepth)
{
    // Handles are compared before the list is read, so at depth 0 the document itself is still
    // matched but its sub-documents are not.
    if (hFamily == hDoc)
        return true;
    if (nDepth <= 0)
        return false;
    const UINT n = EngSubDocCount(hFamily);
    for (UINT i = 1; i <= n; ++i) {
        if (ListedUnder(EngSubDocEntry(hFamily, i)->hDoc, hDoc, nDepth - 1))
            return true;
    }
    return false;
}

// Without a bound, lists that lead back to one another would recurse without end.
constexpr int kListedDepthMax = 32;

}  // namespace

bool EngDocumentIsOpen(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return false;
    if (hDoc == g_eng.hDocCurrent)
        return true;
    for (const ENGDOCNUMBER& n : g_eng.aDocNumbers) {
        if (n.cUses != 0 && n.hDoc != nullptr && ListedUnder(n.hDoc, hDoc, kListedDepthMax))
            return true;
    }
    return false;
}
