// slotstores.cpp: finding an open template's data store by its file name.
#include "objects/slotstores.h"

#include "engine/docslots.h"

#include <strings.h>

WORD ObjSlotStoreByFileName(const char* pszFileName)
{
    if (pszFileName == nullptr || pszFileName[0] == 0)
        return 0;
    const DOCSLOT* pSlots = EngDocSlotTable();
    for (int i = 0; i < kEngDocSlots; ++i) {
        if (pSlots[i].wDataStore != 0 && strcasecmp(pSlots[i].szName, pszFileName) == 0)
            return pSlots[i].wDataStore;
    }
    return 0;
}
