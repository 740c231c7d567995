// liststep.cpp: list stepping with growth; a list that cannot grow ends the command with the
// engine exception of memory.
#include "engine/liststep.h"

#include "core/qmexception.h"
#include "engine/reclists.h"

namespace {

constexpr int kNoMemory = 1;

// Makes the records of one more block exist: the rest of the last block when it has room, else
// a new block. Throws when memory is refused.
void GrowByBlock(DAMLIST* pList)
{
    const unsigned long long cRoom = static_cast<unsigned long long>(pList->cBlocks) * pList->cPerBlock;
    if (cRoom <= pList->cRecords && !DAMaddblk(pList, pList->dwBlockArg))
        throw CQuillmarkException(kNoMemory);
    if (!DAMexp2blk(pList))
        throw CQuillmarkException(kNoMemory);
}

}  // namespace

DWORD EngListLaidOut(const DAMLIST* pList)
{
    return pList->pCurrent != nullptr ? pList->iCurrent + 1 : 0;
}

void* EngListNext(DAMLIST* pList)
{
    const DWORD iNext = pList->pCurrent == nullptr ? 0 : pList->iCurrent + 1;
    return EngListSeek(pList, iNext);
}

void* EngListSeek(DAMLIST* pList, DWORD iRecord)
{
    if (iRecord == 0xFFFFFFFFu)
        throw CQuillmarkException(kNoMemory);
    while (iRecord >= pList->cRecords) {
        const DWORD cBefore = pList->cRecords;
        GrowByBlock(pList);
        if (pList->cRecords <= cBefore)
            throw CQuillmarkException(kNoMemory);
    }
    void* pRecord = EngListRecord(pList, iRecord);
    if (pRecord == nullptr)
        throw CQuillmarkException(kNoMemory);
    return pRecord;
}
