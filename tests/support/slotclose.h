// slotclose.h: what the file layer does when it is done with a document slot, for the tests that
// open slots: the slot's file, data store and prefix area go; its use count stays.
#pragma once

#include "engine/docslots.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

inline void TestCloseSlot(int nSlot)
{
    DOCSLOT& s = EngDocSlotTable()[nSlot];
    if (s.wDataStore != 0)
        (void)WdsDataStoreClose(s.wDataStore);
    if (s.pFile != nullptr)
        wclose(s.pFile);
    freePrefixArea(s.pArea);
    s.pFile = nullptr;
    s.pArea = nullptr;
    s.wDataStore = 0;
    s.szName[0] = '\0';
}
