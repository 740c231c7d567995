// zoomseams.h: what a zoom change asks of the document window until its layout work lands: the
// window's layout recomputed.
#pragma once

struct VIEWSTATE;

// SEAM: lays the document window of the view out again after its zoom changed (rulers, bars and
// panes follow the new scale); records its call.
void VwRecalcLayout(VIEWSTATE* pView);
