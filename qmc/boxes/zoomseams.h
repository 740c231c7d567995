// zoomseams.h: the box engine's part in a zoom change, until the document structure's work lands.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// SEAM: tells the view's document structure the view's new zoom (percent), so that boxes drawn
// from cached images are made again at that scale; records the zoom.
void BoxStructZoomChanged(VIEWSTATE* pView, WORD wZoom);
