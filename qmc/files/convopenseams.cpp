// convopenseams.cpp: stand-in for the conversion open.
#include "files/convopenseams.h"

#include "engine/seamlog.h"

// SEAM: see convopenseams.h.
WFILE* FilOpenWithConversion(const QMFNAME* pName, DWORD dwMode, int* pnStatus, int /*fCache*/)
{
    EngSeamRecord("FilOpenWithConversion", LONG(dwMode));
    if (pnStatus != nullptr)
        *pnStatus = 1;
    WFILE* pFile = wopen(pName, dwMode | kWioDocKind);
    if (pFile != nullptr && pnStatus != nullptr)
        *pnStatus = 0;
    return pFile;
}
