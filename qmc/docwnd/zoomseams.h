// zoomseams.h: what a zoom change asks of the document window until its layout and input-method
// work lands: the window's layout recomputed and the input-method windows moved.
#pragma once

struct VIEWSTATE;

// SEAM: lays the document window of the view out again after its zoom changed (rulers, bars and
// panes follow the new scale); records its call.
void VwRecalcLayout(VIEWSTATE* pView);
// SEAM: moves the input-method windows of the current view to the caret's new place; records its
// call.
void VwRepositionImeWindows();
