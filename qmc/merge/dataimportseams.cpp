// dataimportseams.cpp: stand-ins for the data import the conversion open calls.
#include "merge/dataimportseams.h"

#include "engine/seamlog.h"

MRGDATAIMPORTSEAMS g_mrgDataImportSeams{};

// SEAM: see dataimportseams.h.
int MrgImportDataFile(LPCSTR /*pszPath*/, int nCode, int /*fFlag*/, WFILE** ppFile)
{
    EngSeamRecord("MrgImportDataFile", nCode);
    if (ppFile != nullptr)
        *ppFile = g_mrgDataImportSeams.nResult == kMrgImportMade ? g_mrgDataImportSeams.pFile : nullptr;
    return g_mrgDataImportSeams.nResult;
}

// SEAM: see dataimportseams.h.
void MrgImportCleanup()
{
    EngSeamRecord("MrgImportCleanup");
}
