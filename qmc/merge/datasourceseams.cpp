// datasourceseams.cpp: stand-in for the merge's data-source name resolution.
#include "merge/datasourceseams.h"

#include "engine/seamlog.h"

// SEAM: see datasourceseams.h.
int MrgResolveDataSourceName(LPSTR /*pszName*/, void* /*pReserved1*/, void* /*pReserved2*/, LPSTR /*pszOut*/)
{
    EngSeamRecord("MrgResolveDataSourceName");
    return 0;
}
