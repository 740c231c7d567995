// rectseams.cpp: stand-in for the column-block delete.
#include "commands/rectseams.h"

#include "engine/seamlog.h"

// SEAM: see rectseams.h.
void EdtRectangleLines()
{
    EngSeamRecord("EdtRectangleLines");
}
