// shapeseams.cpp: stand-ins of the box engine's shape objects (see shapeseams.h).
#include "boxes/shapeseams.h"

#include "engine/seamlog.h"

BOXSHAPESEAMS g_boxShapeSeams{};

// SEAM: see shapeseams.h.
IBoxShapeObject* BoxShapeObject()
{
    return g_boxShapeSeams.pShape;
}

// SEAM: see shapeseams.h.
IBoxShapeObject* BoxEditedShape()
{
    return g_boxShapeSeams.pEdited;
}

// SEAM: see shapeseams.h.
void BoxRedrawEditedBox()
{
    EngSeamRecord("BoxRedrawEditedBox");
}
