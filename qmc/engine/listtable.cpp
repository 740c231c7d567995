// listtable.cpp: the 27 text-store lists of a document: their sizes, first-block arguments,
// creation, and the first block that a list gets when it is first used.
#include "engine/listtable.h"

#include "display/lines/dsplists.h"
#include "engine/notices.h"

// A list's row: its records per block and first-block argument from the display lists' table,
// its record size from the display record of the list.
static constexpr ENGLISTDEF EngListDefOf(UINT iList)
{
    const DSPLISTDEF& d = kDspListTable[iList];
    const DWORD cbRecord = DspListRecordSize(iList);
    return ENGLISTDEF{WORD(cbRecord), WORD(cbRecord * d.perBlock), d.firstBlockArg, WORD(d.firstBlock ? 1 : 0)};
}

// The table keeps sizes in 16 bits.
static constexpr bool EngListBlocksFit()
{
    for (UINT i = 0; i < kEngTextLists; ++i) {
        if (DspListRecordSize(i) * kDspListTable[i].perBlock > 0xFFFF)
            return false;
    }
    return true;
}
static_assert(EngListBlocksFit(), "a list's block size does not fit the table");

constinit const ENGLISTDEF kEngTextListTable[kEngTextLists] = {
    EngListDefOf(0),  EngListDefOf(1),  EngListDefOf(2),  EngListDefOf(3),  EngListDefOf(4),
    EngListDefOf(5),  EngListDefOf(6),  EngListDefOf(7),  EngListDefOf(8),  EngListDefOf(9),
    EngListDefOf(10), EngListDefOf(11), EngListDefOf(12), EngListDefOf(13), EngListDefOf(14),
    EngListDefOf(15), EngListDefOf(16), EngListDefOf(17), EngListDefOf(18), EngListDefOf(19),
    EngListDefOf(20), EngListDefOf(21), EngListDefOf(22), EngListDefOf(23), EngListDefOf(24),
    EngListDefOf(25), EngListDefOf(26),
};

const ENGLISTDEF* EngListDefFor(const DAMLIST* pList)
{
    if (pList == nullptr)
        return nullptr;
    for (const ENGLISTDEF& def : kEngTextListTable) {
        if (def.cbRecord == pList->cbRecord && def.cbBlock == pList->cbBlock)
            return &def;
    }
    return nullptr;
}

int EngDamEnsureBlock(DAMLIST* pList)
{
    if (pList == nullptr)
        return 0;
    if (pList->pCurrent != nullptr)
        return 1;
    if (pList->cRecords == 0) {
        // A block added earlier and never filled is used rather than a new one.
        const ENGLISTDEF* pDef = EngListDefFor(pList);
        if (pList->cBlocks == 0 && !DAMaddblk(pList, pDef != nullptr ? pDef->wArg : 0)) {
            EngQueueNoticeCode(kEngNoticeNoMemory);
            return 0;
        }
        DAMexp2blk(pList);
    }
    if (DAMlockx(pList, 0) == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return 0;
    }
    return 1;
}

int EngInitDocLists(DAMLIST lists[kEngTextLists], DWORD lockParams[kEngTextLists])
{
    for (size_t i = 0; i < kEngTextLists; ++i) {
        const ENGLISTDEF& def = kEngTextListTable[i];
        DAMinit(&lists[i], def.cbRecord, def.cbBlock);
        if (!def.fFirstBlock)
            continue;
        if (!DAMaddblk(&lists[i], def.wArg)) {
            for (size_t j = 0; j <= i; ++j)
                DAMreset(&lists[j]);
            return 0;
        }
        DAMexp2blk(&lists[i]);
    }
    for (size_t i = 0; i < kEngTextLists; ++i)
        lockParams[i] = 0;
    return 1;
}

bool EngLockDocLists(DAMLIST lists[kEngTextLists], const DWORD lockParams[kEngTextLists])
{
    for (size_t i = 0; i < kEngTextLists; ++i) {
        if (lists[i].cRecords != 0 && DAMlockx(&lists[i], lockParams[i]) == nullptr)
            return false;
    }
    return true;
}
