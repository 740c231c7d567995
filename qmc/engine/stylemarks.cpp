// stylemarks.cpp: the style refresh's marks on the named entries.
#include "engine/stylemarks.h"

#include "engine/pfxcache.h"

// Walks the named entries from the newest back through pPrev and sorts each into done or pending
// by a single work bit; an empty list counts as nothing pending.
int EngResetStyleMarks()
{
    int nPending = 0;
    for (PFXCACHEENTRY* e = PfxNamedNewest(); e != nullptr; e = e->pPrev) {
        const bool fDone = e->bKind == kPfxKindOutline || e->bKind == kEngStyleKindFixedA ||
                           e->bKind == kEngStyleKindFixedB || (e->bFlags & kEngStyleFlagRefreshed) == 0;
        if (fDone) {
            e->bWorkFlags |= kPfxWorkStyleFresh;
            continue;
        }
        e->bWorkFlags &= BYTE(~kPfxWorkStyleFresh);
        nPending = 1;
    }
    return nPending;
}
