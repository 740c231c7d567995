// selseams.cpp: stand-in for EdtRedrawSelection.
#include "commands/selseams.h"

#include "engine/seamlog.h"

// SEAM: see selseams.h.
void EdtRedrawSelection(int nWay)
{
    EngSeamRecord("EdtRedrawSelection", nWay);
}
