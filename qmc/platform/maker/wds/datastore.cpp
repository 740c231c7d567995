// datastore.cpp: the data store over a prefix area and its file.
#include "platform/maker/wds/datastore.h"

WDSSEAMS g_wdsSeams;

// SEAM: hands out a new id and remembers its arguments; the data store will keep its records
// (identifier chains, named entries) in the area's packets and write them back through the file.
WORD WdsDataStoreOpenPFA(PFXAREA* pArea, WFILE* pFile, int nMode)
{
    if (g_wdsSeams.pfnOnOpen != nullptr)
        g_wdsSeams.pfnOnOpen();
    g_wdsSeams.pLastArea = pArea;
    g_wdsSeams.pLastFile = pFile;
    g_wdsSeams.nLastMode = nMode;
    if (g_wdsSeams.fFailOpen || pArea == nullptr || pFile == nullptr)
        return 0;
    ++g_wdsSeams.wLastId;
    if (g_wdsSeams.wLastId == 0)
        g_wdsSeams.wLastId = 1;   // 0 means no store
    return g_wdsSeams.wLastId;
}
