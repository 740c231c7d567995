// enginelink.h: the box engine's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "boxes/seams.h"
#include "engine/enghooks.h"

// Fills the box engine's slot of g_engHooks: the colour of a box fill record, which the page
// display's raised frames read. Start-up runs it before any edit; again, it changes nothing.
inline void BoxConnectEngine()
{
    g_engHooks.pfnFillRecColor = DspFillRecColor;
}
