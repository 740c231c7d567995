// stylepos.cpp: the scan positions of style packets kept while a document is not current.
#include "engine/stylepos.h"

#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "platform/maker/wds/wds.h"

// Moves scan positions between the shared named-packet entries and a table owned by the current
// document. Both functions work on g_eng.doc, so each must run while the document concerned is
// current. A failed snapshot leaves no table, and restoring then changes nothing.
void EngSaveStylePositions()
{
    DOCSTATE& d = g_eng.doc;
    EngHeapFree(d.pStylePositions);
    d.pStylePositions = nullptr;
    size_t cb = 0;
    BYTE* pTable = PfxNamedSnapshot(&cb);
    if (pTable == nullptr)
        return;
    d.pStylePositions = pTable;
    PfxNamedResetPositions();
}

void EngRestoreStylePositions()
{
    DOCSTATE& d = g_eng.doc;
    const auto* pTable = static_cast<const BYTE*>(d.pStylePositions);
    if (pTable == nullptr)
        return;
    // The table's first word is its record count, so the size is worked out here, not stored.
    const size_t cb = kPfxSnapshotHeader + kPfxSnapshotRecord * WdsGetU16(pTable);
    PfxNamedRestore(pTable, cb);
    EngHeapFree(d.pStylePositions);
    d.pStylePositions = nullptr;
}
