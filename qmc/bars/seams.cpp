// seams.cpp: stand-ins for the bars' records and state whose own work is not built yet.
// SEAM: the list answers come from g_barSeams; the full bars load their lists on first use.
#include "bars/seams.h"

#include "platform/win/winuser.h"

BARSEAMS g_barSeams{};

// The property bar is being edited while its record is kept out of the refresh pass (the bar
// editor marks it so until the editing ends).
BOOL BarPowerBarCustomising()
{
    return BarTable().aBars[kBarPropertySlot].wSuspended != 0 ? TRUE : FALSE;
}
BOOL BarLineToolsLoaded() { return g_barSeams.fLineToolsLoaded; }
