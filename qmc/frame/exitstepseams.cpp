// exitstepseams.cpp: stand-ins for the frame's state and the docked tools' steps that the main
// window's teardown runs.
#include "frame/exitstepseams.h"

#include "engine/seamlog.h"

FRMEXITSTATE g_frmExitState;

void FrmLeaveClipboardChain(HWND /*hWnd*/)
{
    EngSeamRecord("FrmLeaveClipboardChain");
    g_frmExitState.fInClipboardChain = FALSE;
}

void FrmOmniguideAtExit()
{
    EngSeamRecord("FrmOmniguideAtExit");
}
