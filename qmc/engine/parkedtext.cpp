// parkedtext.cpp: the text store of a closed sub-document parked in its packet's cache entry,
// cut back to the page where it is next needed, and freed with the entry.
#include "engine/enghooks.h"
#include "engine/textpackets.h"

#include "engine/docrelease.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/fmtstaterec.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <utility>

namespace {

// Locks every list that holds records at its saved position again.
void RelockLists(DOCSTATE& d)
{
    (void)EngLockDocLists(d.aLists, d.adwLockParams);
}

int NotParked(DOCSTATE& d, ENGPARKEDTEXT* pCopy)
{
    RelockLists(d);
    EngHeapFree(pCopy);
    return 0;
}

}  // namespace

ENGPARKEDTEXT* EngParkedText(WORD wPacketId)
{
    PFXAREA* pArea = PfxBoundArea();
    void* p = nullptr;
    if (wPacketId == 0 || pArea == nullptr || getPrefixCache(pArea, wPacketId, &p) != 0 || p == nullptr)
        return nullptr;
    return static_cast<PFXCACHEENTRY*>(p)->pParked;
}

DAMLIST* EngParkedTextLists(WORD wPacketId)
{
    ENGPARKEDTEXT* pParked = EngParkedText(wPacketId);
    return pParked != nullptr ? pParked->aLists : nullptr;
}

void EngParkedTextFree(ENGPARKEDTEXT* pParked)
{
    if (pParked == nullptr)
        return;
    EngReleaseDocLists(pParked->aLists);
    EngHeapFree(pParked);
}

void EngResetTextListPositions(DAMLIST lists[kEngTextLists])
{
    for (size_t i = 0; i < kEngTextLists; ++i) {
        if (lists[i].cBlocks != 0)
            lists[i].pCurrent = nullptr;
    }
}

int EngTrimListEntries(DAMLIST* pList, UINT iList, DWORD dwFirst, DWORD dwLast,
                       void (*pfnRelease)(UINT iList, void* pRecord))
{
    if (dwFirst >= pList->cRecords)
        return 0;
    dwLast = std::min(dwLast, pList->cRecords - 1);
    for (DWORD i = dwFirst; i <= dwLast; ++i) {
        void* pRecord = DAMlock(pList, i);
        if (pRecord != nullptr)
            pfnRelease(iList, pRecord);
    }
    return 1;
}

void EngTrimTextLists(DAMLIST lists[kEngTextLists], DWORD adwPositions[kEngTextLists])
{
    DWORD adwPage[kEngTextLists] = {};
    if (!EngCallHook(g_engHooks.pfnListPositionsAtPage, FALSE, adwPositions[kEngPageList] + 1, adwPage))
        return;
    const DWORD dwOwn = adwPositions[kEngTrimListOwn];
    for (size_t i = 0; i < kEngTextLists; ++i)
        adwPositions[i] = adwPage[i];
    // Lists 13 and 14 keep the recorded entry itself; 14 keeps nothing when nothing is recorded.
    adwPositions[kEngTrimListA] = adwPage[kEngTrimListA] + 1;
    adwPositions[kEngTrimListB] = adwPage[kEngTrimListB] == 0 ? 0 : adwPage[kEngTrimListB] + 1;
    // List 3 keeps its own position, moved on by the records the formatter reached past its base.
    adwPositions[kEngTrimListOwn] = dwOwn;
    if (g_fmt.cTrimReached != 0)
        adwPositions[kEngTrimListOwn] += g_fmt.cTrimReached - g_fmt.cTrimBase + 1;

    for (UINT iList : kEngTrimmedOwnerLists)
        (void)EngTrimListEntries(&lists[iList], iList, adwPositions[iList], DWORD(-1),
                                 [](UINT i, void* p) { EngCallHook(g_engHooks.pfnReleaseListRecord, i, p); });
    for (size_t i = 0; i < kEngTextLists; ++i) {
        DAMLIST& l = lists[i];
        if (l.cBlocks == 0)
            continue;
        l.pCurrent = nullptr;
        DAMtrunc(&l, adwPositions[i]);
        DAMcompress(&l, 0);
    }
}

int EngParkTextStore(int nMode)
{
    DOCSTATE& d = g_eng.doc;
    // 1.
    auto* pCopy = static_cast<ENGPARKEDTEXT*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(ENGPARKEDTEXT)));
    if (pCopy == nullptr)
        return 0;
    // 2.
    EngResetTextListPositions(d.aLists);
    for (size_t i = 0; i < kEngTextLists; ++i) {
        pCopy->aLists[i] = d.aLists[i];
        pCopy->adwPositions[i] = d.adwLockParams[i];
    }
    // Only mode 1 parks: any other would leave the entry and the engine naming the same lists.
    if (nMode != 1)
        return NotParked(d, pCopy);
    // 3. The packet's cache entry holds the copy; a text without one is not parked.
    PFXCACHEENTRY* pEntry = d.wTextId != 0 ? PfxCacheGet(d.wTextId) : nullptr;
    if (pEntry == nullptr)
        return NotParked(d, pCopy);
    // 5. Fresh lists for the engine, which keeps its list 9; the copy's list 9 is the fresh one.
    DAMLIST aFresh[kEngTextLists];
    DWORD adwFresh[kEngTextLists];
    if (!EngInitDocLists(aFresh, adwFresh))
        return NotParked(d, pCopy);
    std::swap(aFresh[kEngLineList], pCopy->aLists[kEngLineList]);
    DAMreset(&pCopy->aLists[kEngLineList]);
    aFresh[kEngLineList].pCurrent = nullptr;
    for (size_t i = 0; i < kEngTextLists; ++i) {
        d.aLists[i] = aFresh[i];
        d.adwLockParams[i] = i == kEngLineList ? d.adwLockParams[i] : adwFresh[i];
    }
    EngTrimTextLists(pCopy->aLists, pCopy->adwPositions);
    EngParkedTextFree(pEntry->pParked);
    pEntry->pParked = pCopy;
    RelockLists(d);
    return 1;
}

int EngCloseSubDocText(int fTellStyleTree)
{
    if (fTellStyleTree != 0)
        EngCallHook(g_engHooks.pfnStyleTreeTextClosed, g_eng.doc.wTextId);
    if (EngSaveTextToPacket() == 0)
        return 0;
    (void)EngParkTextStore(1);
    return 1;
}
