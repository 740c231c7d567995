// poseams.cpp: stand-ins for the editing layer's routines that the cursor movement commands call.
#include "commands/poseams.h"

#include "engine/seamlog.h"

void EdtAfterCursorMove()
{
    EngSeamRecord("EdtAfterCursorMove");
}
