// watchedfile.cpp: the watched template files, taken from the engine's document slots.
#include "files/watchedfile.h"

#include "engine/docslots.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

// Turns a watched-file number into a document slot and hands out that slot's open file record,
// after attaching the slot's prefix area to it.
WFILE* FilWatchedFile(int nWhich)
{
    int nSlot = -1;
    if (nWhich == kFilWatchedDefault)
        nSlot = EngSlotOfKey(kPfxKeyDefaultTemplate);
    else if (nWhich == kFilWatchedDocument)
        nSlot = EngSlotOfKey(kPfxKeyDocTemplate);
    // An unknown nWhich leaves nSlot at -1, so this one range test covers it too and the table is
    // never indexed outside its bounds.
    DOCSLOT* pSlots = nSlot >= 0 && nSlot < kEngDocSlots ? EngDocSlotTable() : nullptr;
    DOCSLOT* pSlot = pSlots != nullptr ? &pSlots[nSlot] : nullptr;
    if (pSlot == nullptr || pSlot->pFile == nullptr || pSlot->pArea == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoContext);
        return nullptr;
    }
    (void)wSetFilePrefixArea(pSlot->pFile, pSlot->pArea);
    return pSlot->pFile;
}
