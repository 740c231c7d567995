// mouseseams.cpp: the frame's mouse-drag pieces: the preview timer's restart, and stand-ins that
// record their calls.
#include "frame/mouseseams.h"

#include "bars/featprev/featprev.h"
#include "engine/seamlog.h"

void FrmPreviewRestartTimer()
{
    if (g_pFeaturePreview != nullptr)
        g_pFeaturePreview->RestartTimer();
}

// SEAM: see mouseseams.h.
void FrmDocMapRefresh() { EngSeamRecord("FrmDocMapRefresh"); }
