// updateseams.cpp: stand-in of the packet update from a template (see updateseams.h).
#include "commands/updateseams.h"

#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"

// SEAM: see updateseams.h.
int EdtUpdatePacketFrom(DOCSLOT* pSlot, const CHARMAP* /*pMap*/, DWORD* pdwId, int /*nMode*/, DWORD dwOptions)
{
    EngSeamRecord("EdtUpdatePacketFrom", LONG(dwOptions));
    PFXAREA* pDoc = PfxBoundArea();
    if (pSlot == nullptr || pSlot->pArea == nullptr || pDoc == nullptr)
        return 1;
    // Until the last step *pdwId is an id in the template slot's area, so type, flags and bytes
    // are all read from there and not from the bound area.
    const int nType = getPrefixType(pSlot->pArea, *pdwId);
    const int nFlags = getPrefixFlags(pSlot->pArea, *pdwId);
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pSlot->pArea, *pdwId, &cb);
    // The bytes are read before this test, so they are released here even when just the type or
    // flags failed.
    if (nType <= 0 || nFlags < 0 || p == nullptr) {
        EngHeapFree(p);
        return 1;
    }
    const DWORD dwNew = newPrefix(pDoc, BYTE(nType), BYTE(nFlags), cb);
    // A zero id or a short write counts as failure, and *pdwId then still holds the template's id.
    const bool bOk = dwNew != 0 && writePrefixData(pDoc, dwNew, 0, p, cb) == cb;
    EngHeapFree(p);
    if (!bOk)
        return 1;
    PfxCacheRefresh(dwNew);
    *pdwId = dwNew;
    return 0;
}
