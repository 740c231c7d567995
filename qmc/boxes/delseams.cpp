// delseams.cpp: stand-ins for what code deletion asks of the box engine.
#include "boxes/delseams.h"

#include "engine/seamlog.h"

BOXDELSEAMS g_boxDelSeams{};

// SEAM: see delseams.h.
BOOL BoxCurrentGraphicsState(BYTE* pbState)
{
    *pbState = g_boxDelSeams.bGraphicsState;
    return g_boxDelSeams.fGraphicsRecord;
}

