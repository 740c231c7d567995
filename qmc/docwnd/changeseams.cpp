// changeseams.cpp: stand-in for VwNotifyViewsChanged.
#include "docwnd/changeseams.h"

#include "engine/seamlog.h"

// SEAM: see changeseams.h.
void VwNotifyViewsChanged()
{
    EngSeamRecord("VwNotifyViewsChanged");
}
