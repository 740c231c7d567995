// docslots.cpp: the document slot table and the prefix area a slot builds from its file.
#include "engine/docslots.h"

#include "format/notices.h"

namespace {

DOCSLOT s_slots[kEngDocSlots];

// One packet of the file copied into the area under its id: 0, or -1 when it cannot be.
int CopyPacket(WFILE* pFile, PFXAREA* pArea, DWORD dwId, LONG lUses, LONG lHidden)
{
    const int nType = getFilePrefixType(pFile, dwId);
    const int nFlags = getFilePrefixFlags(pFile, dwId);
    const LONG lSize = getFilePrefixSize(pFile, dwId);
    if (nType < 0 || nFlags < 0 || lSize < 0)
        return -1;
    if (forceNewPrefix(pArea, dwId, BYTE(nType), BYTE(nFlags), lSize) != dwId)
        return -1;
    if (loadPrefixDataOnDemand(pFile, dwId, pArea, dwId) != 0)
        return -1;
    // The hidden count goes first, so the packet never stands with no count at all.
    if (setHiddenPrefixCount(pArea, dwId, lHidden) != 0)
        return -1;
    return setPrefixCount(pArea, dwId, lUses);
}

}  // namespace

DOCSLOT* EngDocSlotTable()
{
    if (g_eng.pSlots != nullptr)
        return g_eng.pSlots;
    for (DOCSLOT& s : s_slots) {
        s = DOCSLOT{};
        s.dwOpenMode = kEngSlotNeverOpened;
    }
    g_eng.pSlots = s_slots;
    return g_eng.pSlots;
}

int EngFindFreeGeneralSlot()
{
    const DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = kEngSlotLastGeneral; i >= kEngSlotFirstGeneral; --i) {
        if (pSlots[i].wDataStore == 0)
            return i;
    }
    return -1;
}

PFXAREA* EngSlotCopyFilePrefix(WFILE* pFile)
{
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    const LONG lBound = getFilePrefixCount(pFile, 0);   // -1: no directory, nothing to copy
    for (LONG id = 1; id < lBound; ++id) {
        const LONG lUses = getFilePrefixCount(pFile, DWORD(id));
        const LONG lHidden = getFileHiddenPrefixCount(pFile, DWORD(id));
        if (lUses <= 0 && lHidden <= 0)
            continue;
        commonerr = kWioErrNone;   // so that a failure below is read by its own cause
        if (CopyPacket(pFile, pArea, DWORD(id), lUses < 0 ? 0 : lUses, lHidden < 0 ? 0 : lHidden) == 0)
            continue;
        const bool bNoMemory = commonerr == kWioErrNoMemory;
        freePrefixArea(pArea);
        if (bNoMemory)
            EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    return pArea;
}
