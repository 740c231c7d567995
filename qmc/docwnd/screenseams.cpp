// screenseams.cpp: the screen view operation of the document window that is not built yet.
#include "docwnd/internal.h"

#include "engine/seamlog.h"

// SEAM: records the call; the window will activate its frame and tell the pane.
int VwScrActivateFrame(VIEWSTATE*)
{
    EngSeamRecord("ActivateFrame");
    return 0;
}
