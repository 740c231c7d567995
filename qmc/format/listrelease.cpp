// listrelease.cpp: the formatter's release of what a document's list records own.
#include "format/listrelease.h"

#include "engine/seamlog.h"

// SEAM: records the call with the list's number; the tables, cells, border references and
// page records of the layout will free the blocks their records point at.
void FmtReleaseListRecords(DAMLIST* /*pList*/, UINT iList)
{
    EngSeamRecord("FmtReleaseListRecords", LONG(iList));
}
