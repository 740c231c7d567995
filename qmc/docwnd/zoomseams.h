// zoomseams.h: what a zoom change asks of the document window until its layout work lands: the
// window's layout recomputed.
#pragma once

#include "display/wndservices.h"

// SEAM: VwRecalcLayout (display/wndservices.h) records its call; the document window will lay
// its rulers, bars and panes out again for the new scale.
