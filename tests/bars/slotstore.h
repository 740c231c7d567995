// slotstore.h: a template's data store (read and write) put in a document slot for the life of
// the object, for the tests of the bars that read and write templates.
#pragma once

#include "engine/docslots.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"

struct BarTestSlotStore {
    int iSlot;
    PFXAREA* pArea = newPrefixArea();
    WORD wStore = WdsDataStoreOpenPFA(pArea, nullptr, kWdsModeRead | kWdsModeWrite);
    WORD wSaved;
    explicit BarTestSlotStore(int i) : iSlot(i), wSaved(EngDocSlotTable()[i].wDataStore)
    {
        EngDocSlotTable()[iSlot].wDataStore = wStore;
    }
    ~BarTestSlotStore()
    {
        EngDocSlotTable()[iSlot].wDataStore = wSaved;
        (void)WdsDataStoreClose(wStore);
        freePrefixArea(pArea);
    }
    BarTestSlotStore(const BarTestSlotStore&) = delete;
    BarTestSlotStore& operator=(const BarTestSlotStore&) = delete;
};
