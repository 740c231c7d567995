// floatseams.cpp: the stand-in end of a floating cell (see floatseams.h).
#include "tables/floatseams.h"

#include "engine/seamlog.h"

// SEAM: see floatseams.h.
void TblEndFloatingCell()
{
    EngSeamRecord("TblEndFloatingCell");
}
