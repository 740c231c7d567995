// listrelease.cpp: the formatter's release of what a document's list records own.
#include "format/listrelease.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

#include <algorithm>

// SEAM: records the call with the list's number; the tables, cells, border references and
// page records of the layout will free the blocks their records point at.
void FmtReleaseListRecords(DAMLIST* /*pList*/, UINT iList)
{
    EngSeamRecord("FmtReleaseListRecords", LONG(iList));
}

// SEAM: records the call with the list's number; the owner of the record frees its blocks.
void FmtReleaseListRecord(UINT iList, void* /*pRecord*/)
{
    EngSeamRecord("FmtReleaseListRecord", LONG(iList));
}

// SEAM: reads the stand-in's g_fmt.listStarts; the formatter's page records will hold them.
BOOL FmtListPositionsAtPage(DWORD iPage, DWORD adwPositions[27])
{
    if (iPage >= g_fmt.listStarts.size())
        return FALSE;
    std::copy(g_fmt.listStarts[iPage].begin(), g_fmt.listStarts[iPage].end(), adwPositions);
    return TRUE;
}
