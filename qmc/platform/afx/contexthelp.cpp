// contexthelp.cpp: the frame's context help mode.
#include "platform/afx/frame.h"

#include "platform/seamhook.h"

// SEAM: see frame.h.
void CFrameWnd::OnContextHelp()
{
    EngSeamRecord("CFrameWnd::OnContextHelp");
}
