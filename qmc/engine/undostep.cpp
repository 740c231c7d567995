// undostep.cpp: closing the pending undo step (stand-in until the undo recorder exists).
#include "engine/undostep.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

void EngUndoStepClose()
{
    EngSeamRecord("EngUndoStepClose", g_eng.wUndoChange);
    g_eng.wUndoChange = 0;
}
