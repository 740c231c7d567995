// sharedbuf.cpp: growing, updating and freeing the shared buffer.
#include "engine/sharedbuf.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <cstring>

ENGSHAREDBUFFER g_engSharedBuffer{};

BOOL EngSharedBufferGrow(ENGSHAREDBUFFER* pBuf)
{
    // Sizes are kept as offsets because the reallocation may move the block, leaving the old
    // pointers stale.
    const size_t cbUsed = size_t(pBuf->pFillEnd - pBuf->pStart);
    const size_t cbCapacity = size_t(pBuf->pCapacityEnd - pBuf->pStart);
    size_t cbNew = cbCapacity * 2;
    // Doubling may not cover the gap: with 100 bytes of capacity, 90 used and a gap of 200, 200 is
    // raised to 291. An empty buffer gets the gap plus 1.
    if (cbNew < cbUsed + size_t(pBuf->cbGap) + 1)
        cbNew = cbUsed + size_t(pBuf->cbGap) + 1;
    const HANDLE hHeap = EngHeap();
    if (hHeap == nullptr)
        return TRUE;
    void* pNew = pBuf->pStart == nullptr ? HeapAlloc(hHeap, 0, cbNew) : HeapReAlloc(hHeap, 0, pBuf->pStart, cbNew);
    // A failed HeapReAlloc leaves the old block valid, so the record changes only after this test.
    if (pNew == nullptr)
        return TRUE;
    pBuf->pStart = static_cast<BYTE*>(pNew);
    pBuf->pFillEnd = pBuf->pStart + cbUsed;
    pBuf->pCapacityEnd = pBuf->pStart + cbNew;
    return FALSE;
}

void EngSharedBufferUpdate(ENGSHAREDBUFFER* pBuf)
{
    if (pBuf->pStart != nullptr && pBuf->cbGap != 0)
        std::memset(pBuf->pStart, 0, pBuf->cbGap);
}

void EngSharedBufferFree(ENGSHAREDBUFFER* pBuf)
{
    EngHeapFree(pBuf->pStart);
    *pBuf = ENGSHAREDBUFFER{};
}
