// viewturn.cpp: turning offsets by a view's page angle, and the views that slots act on.
#include "display/viewturn.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

// Works in quarter turns by swapping and negating, so VwTurnBack undoes VwTurnOffset at each
// angle: (3, 5) at 90 degrees becomes (-5, 3), and turning that back gives (3, 5).
void VwTurnOffset(LONG lAngle, LONG a, LONG b, LONG* pa, LONG* pb)
{
    switch (lAngle) {
    case kVwAngle90: *pa = -b; *pb = a; return;
    case kVwAngle180: *pa = -a; *pb = -b; return;
    case kVwAngle270: *pa = b; *pb = -a; return;
    default: *pa = a; *pb = b; return;
    }
}

void VwTurnBack(LONG lAngle, LONG a, LONG b, LONG* pa, LONG* pb)
{
    switch (lAngle) {
    case kVwAngle90: *pa = b; *pb = -a; return;
    case kVwAngle180: *pa = -a; *pb = -b; return;
    case kVwAngle270: *pa = -b; *pb = a; return;
    default: *pa = a; *pb = b; return;
    }
}

VIEWSTATE* VwDrawingView()
{
    return g_vw.pDrawView;
}

const VIEWOPS* VwCurrentOps()
{
    // This reads g_dsp.pView, a different field from the g_vw.pDrawView of VwDrawingView, so the
    // two need not name one view.
    return g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
}
