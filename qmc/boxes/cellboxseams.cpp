// cellboxseams.cpp: stand-in for the box engine's cell box of a turned table cell.
#include "boxes/cellboxseams.h"

#include "engine/seamlog.h"

BOXCELLBOXSEAMS g_boxCellBoxSeams{};

// SEAM: see cellboxseams.h.
BOOL BoxRotateCellContents(BYTE bAngle, BYTE bCurrent)
{
    EngSeamRecord("BoxRotateCellContents", LONG(bAngle) | LONG(bCurrent) << 8);
    return g_boxCellBoxSeams.fRotated;
}
