// lockseams.cpp: stand-ins for the window lock's deferred release and the wait cursor's start and end.
#include "commands/lockseams.h"

#include "engine/seamlog.h"

CMDLOCKSTATE g_cmdLock{};

// SEAM: records the call; the editing layer will show the wait cursor and count its nesting.
void CmdBeginWaitCursor()
{
    EngSeamRecord("CmdBeginWaitCursor");
}

// SEAM: records the call; the editing work will put the cursor from before the command back.
void CmdEndWaitCursor()
{
    EngSeamRecord("CmdEndWaitCursor");
}
