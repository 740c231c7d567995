// scrollseams.cpp: the view's smooth scroll until the view routines are built.
// SEAM: the view scrolls its window in steps and updates its scroll fields and bars; the
// stand-in moves the left position and records the horizontal distance.
#include "engine/scrollseams.h"

#include "docwnd/viewstate.h"
#include "engine/seamlog.h"

void VwSmoothScroll(VIEWSTATE* pView, LONG dx, LONG /*dy*/)
{
    EngSeamRecord("VwSmoothScroll", dx);
    if (pView != nullptr)
        pView->lLeftPos += dx;
}
