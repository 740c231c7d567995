// shapeseams.cpp: the stand-in of the edited box's redraw (see shapeseams.h).
#include "boxes/shapeseams.h"

#include "engine/seamlog.h"

// SEAM: see shapeseams.h.
void BoxRedrawEditedBox()
{
    EngSeamRecord("BoxRedrawEditedBox");
}
