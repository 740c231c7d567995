// poseams.cpp: stand-ins for the editing layer's routines that the cursor movement commands call.
#include "commands/poseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

int CmdNudgeBox(CQMToken* pToken)
{
    EngSeamRecord("CmdNudgeBox", pToken->m_wNumber);
    return 0;
}

void EdtAfterCursorMove()
{
    EngSeamRecord("EdtAfterCursorMove");
}
