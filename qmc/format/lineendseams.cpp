// lineendseams.cpp: the stand-in for the page-number step of a stored break (see lineendseams.h).
#include "format/lineendseams.h"

#include "engine/seamlog.h"

void FmtPageNumberStep(BYTE bKind)
{
    EngSeamRecord("FmtPageNumberStep", bKind);
}
