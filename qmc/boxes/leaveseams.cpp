// leaveseams.cpp: stand-in for leaving a box's content (see leaveseams.h).
#include "boxes/leaveseams.h"

#include "engine/seamlog.h"

BOXLEAVESEAMS g_boxLeaveSeams;

// SEAM: see leaveseams.h.
int BoxLeaveContent()
{
    EngSeamRecord("BoxLeaveContent");
    return g_boxLeaveSeams.iLeave;
}
