// viewunits.cpp: unit arithmetic on a view's scale fields.
#include "display/viewunits.h"

#include "display/viewstate.h"
#include "platform/win/wingdi.h"

namespace {

int ScaleField(WORD w)
{
    return w == 0 ? kEngScaleZeroAs : w;
}

}  // namespace

WORD EngMulDocUnit(const VIEWSTATE* pView, WORD n)
{
    return WORD(unsigned(n) * unsigned(ScaleField(pView->wUnitFactor)));
}

WORD EngDivDocUnitRound(const VIEWSTATE* pView, WORD v)
{
    const unsigned f = unsigned(ScaleField(pView->wScaleDiv));
    return WORD((unsigned(v) + f / 2) / f);
}

WORD EngDivDocUnitRoundH(const VIEWSTATE* pView, WORD v)
{
    const unsigned u = unsigned(ScaleField(pView->wUnitFactor));
    // The sum is cut to 16 bits first, as the 16-bit register it was made for does.
    const WORD wSum = WORD(unsigned(v) + u / 2);
    return WORD(wSum / u);
}

SHORT EngScaleByView(const VIEWSTATE* pView, SHORT v)
{
    const int f = ScaleField(pView->wScaleDiv);
    const int d = v >= 0 ? 2 : -2;
    // C++ integer division truncates towards zero, so f / d is a signed half of the divisor
    // that pushes a negative value's rounding away from zero as well.
    const int q = (f / d + int(v)) / f;
    return SHORT(q * int(ScaleField(pView->wScaleMul)));
}

void EngMoveToViewPoint(const VIEWSTATE* pView, int x, int y)
{
    if (pView == nullptr || pView->hdc == nullptr)
        return;
    MoveToEx(pView->hdc, x - pView->ptViewOrigin.x, y - pView->ptViewOrigin.y, nullptr);
}
