// boxviewseams.h: scrolling the view to the box being edited, a step of the box edit cycle.
#pragma once

// SEAM: scrolls the view so that the current box is visible (force: show it even when it lies
// inside the visible area). The box edit cycle's own routine will take the box's laid-out
// rectangle through the page frame of its anchor and scroll it into view; the stand-in records
// its call.
void BoxShowInView(int nForce);
