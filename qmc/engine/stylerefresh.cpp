// stylerefresh.cpp: the depth-first refresh of styles in the order their codes name them.
#include "engine/stylerefresh.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcache.h"
#include "engine/styleseams.h"
#include "engine/stylepackets.h"

#include <vector>

namespace {

// Clears the busy mark of every style the walk still holds.
void ClearBusy(const std::vector<WORD>& held)
{
    for (WORD w : held)
        if (PFXCACHEENTRY* e = PfxCacheGet(w); e != nullptr)
            e->bWorkFlags = BYTE(e->bWorkFlags & ~kPfxWorkBusy);
}

WORD RefreshWalk(WORD wId)
{
    // The stack holds the styles waiting for one they named; the last element is the current one.
    std::vector<WORD> walk{wId};
    while (!walk.empty()) {
        const WORD wCur = walk.back();
        PFXCACHEENTRY* e = PfxCacheGet(wCur);
        if (e == nullptr) {
            ClearBusy(walk);
            return 0;
        }
        e->bWorkFlags = BYTE(e->bWorkFlags | kPfxWorkBusy);
        STYRECORD rec{};
        int nErr = 0;
        const WORD wFirst = PfxStyleRefreshOne(wCur, &rec, &nErr);
        WORD wWritten = 0;
        if (nErr != 0 || PfxStyleWrite(wCur, &rec, &wWritten, FALSE) != 0) {
            ClearBusy(walk);
            return 0;
        }
        // A named style that is already up to date needs nothing first.
        const PFXCACHEENTRY* pNamed = wFirst != 0 ? PfxCacheGet(wFirst) : nullptr;
        if (pNamed != nullptr && (pNamed->bWorkFlags & kPfxWorkStyleFresh) == 0) {
            // A style still on the walk (or the current one) named again: the styles name each
            // other, and walking on would never end.
            if ((pNamed->bWorkFlags & kPfxWorkBusy) != 0) {
                ClearBusy(walk);
                return wFirst;
            }
            walk.push_back(wFirst);
            continue;
        }
        if (e = PfxCacheGet(wCur); e != nullptr)
            e->bWorkFlags = BYTE((e->bWorkFlags & ~kPfxWorkBusy) | kPfxWorkStyleFresh);
        walk.pop_back();
    }
    return 0;
}

}   // namespace

WORD PfxStyleRefresh(WORD wId)
{
    // A buffer made here is freed again, one the caller holds is kept.
    const bool fOwnBuffer = g_eng.pWorkBuffer == nullptr;
    if (EngAllocWorkBuffer() != 0)
        return 0;
    const WORD wCycle = RefreshWalk(wId);
    if (fOwnBuffer)
        EngFreeWorkBuffer();
    return wCycle;
}
