// listtable.cpp: the 27 text-store lists of a document: their sizes, first-block arguments,
// creation, and the first block that a list gets when it is first used.
#include "engine/listtable.h"

#include "format/notices.h"

const ENGLISTDEF kEngTextListTable[kEngTextLists] = {
    {97, 6208, 0, 1},   // 0: lines
    {245, 2450, 1, 1},  // 1: pages
    {27, 270, 0, 0},    // 2: columns of column sets
    {16, 160, 0, 0},    // 3: column gaps
    {52, 208, 1, 0},    // 4: column sets
    {93, 372, 1, 0},    // 5: tables
    {50, 800, 0, 0},    // 6: table rows
    {54, 1728, 1, 0},   // 7: table cells
    {13, 52, 0, 0},     // 8: header and footer areas
    {27, 108, 0, 0},    // 9: note entries of columns
    {19, 76, 0, 0},     // 10
    {27, 108, 0, 0},    // 11: note areas
    {22, 1408, 0, 1},   // 12: text segments of lines
    {25, 250, 0, 1},    // 13: line attributes
    {12, 12, 0, 0},     // 14: line-numbering settings
    {4, 20, 0, 0},      // 15
    {76, 380, 1, 0},    // 16: graphics boxes on pages
    {9, 45, 1, 0},      // 17: border references
    {55, 275, 0, 0},    // 18: page box depths
    {13, 13, 0, 1},     // 19: footnote separators
    {15, 75, 0, 0},     // 20: saved text state positions
    {272, 272, 1, 0},   // 21: nested text pieces
    {36, 360, 0, 0},    // 22: kept row placements, first list
    {19, 95, 0, 0},     // 23: kept row placements, second list
    {41, 205, 0, 0},    // 24: row placements
    {4, 128, 1, 1},     // 25: paragraphs
    {14, 70, 1, 1},     // 26: paragraph borders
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
