// borderseams.cpp: the stand-ins of the border codes' override readers.
#include "engine/borderseams.h"

#include "engine/seamlog.h"

// SEAM: see borderseams.h.
void PfxReadBorderOverrides(BOXBORDERSTYLE*, const BYTE*, UINT cb)
{
    EngSeamRecord("PfxReadBorderOverrides", LONG(cb));
}

// SEAM: see borderseams.h.
void PfxReadFillOverrides(BOXFILL*, const BYTE*, UINT cb)
{
    EngSeamRecord("PfxReadFillOverrides", LONG(cb));
}
