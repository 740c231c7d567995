// units.cpp: the unit conversions of line set-up: document units to whole pixels and back.
#include "display/driver/drawsetup.h"

#include "display/viewstate.h"
#include "display/viewunits.h"

namespace {

WORD DspUnitsPerPixelY(const VIEWSTATE* pView)
{
    return pView->scaleV.wDen != 0 ? pView->scaleV.wDen : kEngScaleZeroAs;
}

}  // namespace

WORD DspDocToPixelsYDiv(const VIEWSTATE* pView, WORD d, WORD* pwRemainder)
{
    const WORD u = DspUnitsPerPixelY(pView);
    // The sum wraps at 16 bits as the rest of the line arithmetic does.
    const WORD wSum = WORD(d + u / 2);
    if (pwRemainder != nullptr)
        *pwRemainder = WORD(wSum % u);
    return WORD(wSum / u);
}

WORD DspSnapToPixelY(const VIEWSTATE* pView, WORD d)
{
    return WORD(DspDocToPixelsYDiv(pView, d) * DspUnitsPerPixelY(pView));
}

SHORT DspSnapToPixelX(const VIEWSTATE* pView, SHORT d)
{
    return EngScaleByView(pView, d);
}
