// regionseams.cpp: stand-in for ObjRegionChanged.
#include "objects/regionseams.h"

#include "engine/seamlog.h"

// SEAM: see regionseams.h.
void ObjRegionChanged(DWORD dwId)
{
    EngSeamRecord("ObjRegionChanged", LONG(dwId));
}
