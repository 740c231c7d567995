// selseams.cpp: stand-in for the tabular extent of a selection.
#include "commands/selseams.h"

#include "engine/seamlog.h"

// SEAM: see selseams.h.
void EdtComputeTabularExtent()
{
    EngSeamRecord("EdtComputeTabularExtent");
}
