// numberseams.cpp: stand-ins for the engine's number records (see numberseams.h).
#include "engine/numberseams.h"

#include "engine/numbering.h"
#include "engine/seamlog.h"

// SEAM: see numberseams.h.
int EngNumberRecord(UINT uKind, WORD** ppwRecord)
{
    EngSeamRecord("EngNumberRecord", LONG(uKind));
    *ppwRecord = nullptr;
    return EngCounterLevels(uKind, ppwRecord);
}

// SEAM: see numberseams.h.
void EngSetNumberLevel(WORD* pwRecord, UINT iLevel, WORD nValue)
{
    EngSeamRecord("EngSetNumberLevel", LONG(iLevel));
    if (pwRecord != nullptr && iLevel < pwRecord[0])
        pwRecord[1 + iLevel] = nValue;
}
