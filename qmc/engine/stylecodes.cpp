// stylecodes.cpp: whether a style changed since a code in the text recorded its checksum.
#include "engine/stylecodes.h"

#include "codes/styseams.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"

int EngStyleCodeChanged(WORD wId, WORD* pwChecksum, WORD* pwFlags, BYTE* pbKind)
{
    if (g_eng.fStyleExpandHeld != 0)
        return 0;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
    if (pEntry == nullptr) {
        *pwFlags = 0;
        *pbKind = StyStyleKind(wId);
        return 2;
    }
    *pwFlags = pEntry->bFlags;
    *pbKind = pEntry->bKind;
    if (pEntry->wHeader == *pwChecksum)
        return 0;
    *pwChecksum = pEntry->wHeader;
    return 1;
}
