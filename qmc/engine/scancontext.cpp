// scancontext.cpp: opening and freeing the scan contexts of a document's views.
#include "engine/scancontext.h"

#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

// EngOpenScanContext copies this table as one block, so its order must match the slots of
// SCANCTX::apfnScan.
constexpr ENGSCANPROC kScanProcs[kEngScanProcs] = {EngCodeAdvance, EngCodeRetreat, EngCodePeek, EngCodePeekBack};

// The line list of the current document: the records a scan starts from.
DAMLIST* LineList()
{
    return &g_eng.doc.aLists[0];
}

// Locks a list's first record without disturbing a lock its owner holds.
BYTE* LockFirst(DAMLIST* pList)
{
    // A null list gets the same answer as a failed lock, so callers test only the returned
    // pointer.
    if (pList == nullptr)
        return nullptr;
    return static_cast<BYTE*>(DAMlock(pList, 0));
}

}  // namespace

int EngOpenScanContext(SCANCTX** ppSlot, void* pData, const PFXCTXFIELDS* pPrefixContext, int kind,
                       VIEWSTATE* pView)
{
    // Zeroed memory matters on the early returns: fields not reached yet, such as pView, read as
    // null or 0.
    auto* pScan = static_cast<SCANCTX*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(SCANCTX)));
    if (pScan == nullptr)
        return 1;
    *ppSlot = pScan;
    pScan->wPercent = kEngScanPercent;

    std::memcpy(pScan->apfnScan, kScanProcs, sizeof(kScanProcs));
    pScan->pData = pData;
    if (pPrefixContext != nullptr)
        pScan->context = *pPrefixContext;
    // Any kind other than kEngScanPrinter takes the line list.
    pScan->pList = kind == kEngScanPrinter ? EngCallHook(g_engHooks.pfnDocumentFontList, nullptr) : LineList();
    pScan->pFirst = LockFirst(pScan->pList);
    if (pScan->pFirst == nullptr) {
        pScan->lRecords = -1;
        return 1;
    }
    pScan->lRecords = LONG(pScan->pList->cRecords);

    if (kind == kEngScanScreen)
        EngCallHook(g_engHooks.pfnScanRebuildFirst, pScan);
    // The working copy comes from the line list even for a printer context, whose pList is the
    // font list. It is taken after the screen rebuild, which may change the record.
    const BYTE* pLine = LockFirst(LineList());
    if (pLine == nullptr)
        return 1;
    // The smaller size bounds both sides: a 20-byte record leaves the last 16 bytes of abWork
    // zero.
    std::memcpy(pScan->abWork, pLine, std::min<size_t>(kEngScanWorkBytes, LineList()->cbRecord));
    if (!EngCallHook(g_engHooks.pfnPrepareScanContext, FALSE, pScan, kind))
        return 1;
    pScan->pView = pView;
    return 0;
}

void EngFreeScanContext(SCANCTX** ppSlot)
{
    if (ppSlot == nullptr || *ppSlot == nullptr)
        return;
    EngHeapFree(*ppSlot);
    *ppSlot = nullptr;
}

int EngOpenViewScanContexts(VIEWSTATE* pScreen, VIEWSTATE* pPrinter)
{
    const PFXCTXFIELDS* pContext = &g_eng.pfx.context;
    // A failed screen context ends the opening here, leaving the printer's slot untouched.
    if (EngOpenScanContext(&pScreen->pScan, pScreen->pScanData, pContext, kEngScanScreen, pScreen) != 0)
        return 1;
    return EngOpenScanContext(&pPrinter->pScan, pPrinter->pScanData, pContext, kEngScanPrinter, pPrinter);
}
