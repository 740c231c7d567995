// pagetext.cpp: page texts (0x15D1): the checksum of a text, the page position check of the
// backward walks, and the chain of page-text buffers of an insertion.
#include "engine/pagetext.h"

#include "engine/codeprops.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "format/fmtstate.h"

WORD EngTextChecksum(const BYTE* pData, UINT cb)
{
    WORD wSum = 0;
    for (UINT i = 0; i < cb; ++i) {
        wSum = WORD(wSum + pData[i]);
        wSum = WORD((wSum << 1) | (wSum >> 15));
    }
    return wSum;
}

int EngPagePositionCheck(WORD wCode, WORD wRecordCode)
{
    if (EngIsNotPageBreak(wCode) != 0)
        return 1;
    if (EngCodeLevel(wRecordCode) == kLevelPageByPage && (g_eng.doc.wPageTopFlags & 0x50) != 0x50)
        return 1;
    if (g_fmt.iColumn <= 1 || g_fmt.cLines < g_fmt.cPageLineLimit)
        return 0;
    return 1;
}

void EngPageTextFree(CODEINSERT* pRec)
{
    INSPAGETEXT* p = pRec->pPageTexts;
    while (p != nullptr) {
        INSPAGETEXT* pNext = p->pNext;
        EngHeapFree(p);
        p = pNext;
    }
    pRec->pPageTexts = nullptr;
}
