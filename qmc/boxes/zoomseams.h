// zoomseams.h: the box engine's part in a zoom change, until the document structure's work lands.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// SEAM: tells the view's document structure the view's new zoom (percent), so that boxes drawn
// from cached images are made again at that scale; records the zoom.
void BoxStructZoomChanged(VIEWSTATE* pView, WORD wZoom);
// SEAM: releases the box engine's cached box images and layouts after the view changed its
// kind (the web view on or off), so that every box is made again; records the call.
void BoxReleaseCaches();
