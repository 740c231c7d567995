// loopseams.cpp: recording stand-ins for the frame routines the idle jobs call.
#include "frame/loopseams.h"

#include "engine/seamlog.h"

FRMLOOPSEAMS g_frmLoopSeams{};

// SEAM: records the call; the panel will be told the editing context.
BOOL FrmTellAssistantContext()
{
    EngSeamRecord("FrmTellAssistantContext");
    return g_frmLoopSeams.fAssistantAsks;
}
