// skewseams.cpp: stand-in of the table skew.
#include "tables/skewseams.h"

#include "engine/seamlog.h"

// SEAM: see skewseams.h.
int TblSetSkew(const TBLSKEW& skew)
{
    EngSeamRecord("TblSetSkew", skew.nRowAngle);
    EngSeamRecord("TblSetSkew", skew.nColumnAngle);
    return 0;
}
