// zoomseams.cpp: stand-ins for the document window's part in a zoom change (see zoomseams.h).
#include "docwnd/zoomseams.h"

#include "engine/seamlog.h"

// SEAM: see zoomseams.h.
void VwRecalcLayout(VIEWSTATE* /*pView*/)
{
    EngSeamRecord("VwRecalcLayout");
}
