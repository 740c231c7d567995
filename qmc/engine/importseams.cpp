// importseams.cpp: stand-ins of the packet import (see importseams.h).
#include "engine/importseams.h"

#include "engine/pfxcontext.h"
#include "engine/pfximport.h"
#include "engine/pfxidmap.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// SEAM: see importseams.h.
WORD PfxImportFilePacket(WFILE* pFile, WORD wFileId, int /*nCountMode*/, PFXIDMAP** ppMap, DWORD dwOptions,
                         BOOL fHidden)
{
    EngSeamRecord("PfxImportFilePacket", wFileId);
    PFXAREA* pArea = PfxBoundArea();
    const int nType = getFilePrefixType(pFile, wFileId);
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    // A file packet with type 0 or a negative size is refused here, before anything is created, so
    // this return has nothing to undo.
    if (pArea == nullptr || nType == 0 || lSize < 0)
        return 0;
    const BYTE bFlags = BYTE(getFilePrefixFlags(pFile, wFileId));
    DWORD dwId = forceNewPrefix(pArea, wFileId, BYTE(nType), bFlags, 0);
    // For example, file packet 40 keeps id 40 unless the call above answers 0; if newPrefix then
    // gives 57, the map pairs 40 with 57.
    if (dwId == 0)
        dwId = newPrefix(pArea, BYTE(nType), bFlags, 0);
    if (dwId == 0)
        return 0;
    const int nLoad = (dwOptions & kPfxImportOnDemand) != 0 ? loadPrefixDataOnDemand(pFile, wFileId, pArea, dwId)
                                                             : loadPrefixData(pFile, wFileId, pArea, dwId);
    if (nLoad != 0) {
        // The packet already exists with its type and flags, so a failed load must remove it
        // again.
        deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    if (fHidden)
        (void)hidePrefix(pArea, dwId);
    // Mapped only after the load succeeded, so no entry names a packet deleted above.
    if (PfxIdMapAdd(ppMap, wFileId, WORD(dwId), bFlags) != 0)
        return 0;
    return WORD(dwId);
}

// SEAM: see importseams.h.
void PfxImportPacketContents(WFILE* /*pFile*/, WORD wFileId, WORD /*wId*/, PFXIDMAP** /*ppMap*/, DWORD /*dwOptions*/,
                             BOOL /*fHidden*/)
{
    // Only the call is recorded: *ppMap gains no entries here.
    EngSeamRecord("PfxImportPacketContents", wFileId);
}
