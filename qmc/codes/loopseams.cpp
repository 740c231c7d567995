// loopseams.cpp: recording stand-ins for the codes routines the idle jobs call.
#include "codes/loopseams.h"

#include "engine/seamlog.h"

CODLOOPSEAMS g_codLoopSeams{};

// SEAM: records the call and forgets the jump; the jump will be carried out.
void CodRunPendingJump()
{
    EngSeamRecord("CodRunPendingJump");
    g_codLoopSeams.fJumpPending = FALSE;
}
