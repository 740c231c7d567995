// lineendseams.cpp: stand-ins for the bookkeeping of a stored break (see lineendseams.h).
#include "format/lineendseams.h"

#include "engine/seamlog.h"

void FmtPageNumberStep(BYTE bKind)
{
    EngSeamRecord("FmtPageNumberStep", bKind);
}

void FmtPageTailReformat()
{
    EngSeamRecord("FmtPageTailReformat");
}
