// zoomseams.cpp: the stand-in for the document structure's zoom notice (see zoomseams.h).
#include "boxes/zoomseams.h"

#include "engine/seamlog.h"

// SEAM: see zoomseams.h.
void BoxStructZoomChanged(VIEWSTATE* /*pView*/, WORD wZoom)
{
    EngSeamRecord("BoxStructZoomChanged", wZoom);
}

// SEAM: see zoomseams.h.
void BoxReleaseCaches()
{
    EngSeamRecord("BoxReleaseCaches");
}
