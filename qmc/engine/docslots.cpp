// docslots.cpp: the document slot table and the prefix area a slot builds from its file (the
// open of a slot is the file layer's: files/slotopen.cpp).
#include "engine/docslots.h"

#include "display/viewstate.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/fontstamp.h"
#include "engine/notices.h"
#include "engine/stylepackets.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wiodoc.h"

#include <cstring>
#include <memory>

namespace {

DOCSLOT s_slots[kEngDocSlots];
BOOL s_fSlotOpening = FALSE;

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
    s_fSlotOpening = FALSE;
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
    // A file without a directory gives an empty area; a damaged one is refused, since the area
    // would later be written back over the packets that could not be read.
    commonerr = kWioErrNone;
    const LONG lBound = getFilePrefixCount(pFile, 0);
    if (lBound < 0 && commonerr == kWioErrDamaged)
        return nullptr;
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr) {
        EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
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

BOOL EngSlotOpeningFlag()
{
    (void)EngDocSlotTable();   // a table made afresh after an engine restart clears the flag
    return s_fSlotOpening;
}

void EngNoteSlotOpening()
{
    (void)EngDocSlotTable();
    s_fSlotOpening = TRUE;
}
