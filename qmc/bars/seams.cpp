// seams.cpp: stand-ins for the bars' records and state whose own work is not built yet.
// SEAM: the list answers come from g_barSeams; the full bars load their lists on first use.
#include "bars/seams.h"

#include "platform/win/winuser.h"

BARSEAMS g_barSeams{};

BOOL BarLineToolsLoaded() { return g_barSeams.fLineToolsLoaded; }
