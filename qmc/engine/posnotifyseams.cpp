// posnotifyseams.cpp: stand-in for the position listener.
#include "engine/posnotifyseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

// SEAM: see posnotifyseams.h.
void EngPositionNotify()
{
    EngSeamRecord("EngPositionNotify", g_eng.pfx.bEditContext);
}
