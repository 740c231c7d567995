// insgeomseams.cpp: stand-in for the formatter's geometry of the insertion point.
#include "format/insgeomseams.h"

FMTINSERTGEOM g_fmtInsertGeomSeam{};

// SEAM: see insgeomseams.h.
void FmtInsertionGeometry(FMTINSERTGEOM* pGeom)
{
    *pGeom = g_fmtInsertGeomSeam;
}
