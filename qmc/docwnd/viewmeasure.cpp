// viewmeasure.cpp: comparing two distances on the current view's screen.
#include "docwnd/viewmeasure.h"

#include "display/driver/drawsetup.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "display/dspstate.h"

// Only a follows the path that fPixels picks; b takes the vertical pixel conversion either way.
// The 16-bit results are compared, so unequal distances can match.
int VwSameMeasure(WORD a, WORD b, BOOL fPixels)
{
    const VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr)
        return a == b ? 1 : 0;
    const WORD wa = fPixels ? DspDocToPixelsYDiv(v, a) : EngDivDocUnitRound(v, a);
    return wa == DspDocToPixelsYDiv(v, b) ? 1 : 0;
}
