// wmacunits.cpp: unit conversion of macro values.
#include "platform/maker/wmac/wmac.h"

namespace {

// 1/1200-inch units in one of each unit: 1200 / 2.54 per centimetre, 1200 per inch,
// 1200 / 25.4 per millimetre, 1200 / 72 per point.
double WmacUnitsPer(WORD wKind)
{
    switch (wKind) {
    case kWmacCentimetres: return 472.4409448818897;
    case kWmacInches: return 1200.0;
    case kWmacMillimetres: return 47.24409448818898;
    case kWmacPoints: return 16.666666666666664;
    default: return 0.0;
    }
}

}  // namespace

WORD WmacValueConvert(WMACVALUE* pValue, WORD wTargetKind, WORD wDefaultKind)
{
    if (pValue == nullptr)
        return kWmacUnits1200;
    const WORD wKind = wTargetKind != 0 ? wTargetKind : wDefaultKind;
    // A measure into 1/1200 inch, rounded to the nearest unit.
    if (pValue->wKind != kWmacUnits1200 && wKind == kWmacUnits1200) {
        const double dFrom = WmacUnitsPer(pValue->wKind);
        if (dFrom == 0.0)
            return kWmacUnits1200;
        const double d = pValue->dValue * dFrom;
        pValue->lValue = static_cast<LONG>(d < 0 ? d - 0.5 : d + 0.5);
        pValue->dValue = 0.0;
        pValue->wKind = kWmacUnits1200;
        return kWmacUnits1200;
    }
    if (pValue->wKind != kWmacUnits1200)
        return kWmacUnits1200;
    const double dPer = WmacUnitsPer(wKind);
    if (dPer == 0.0)
        return kWmacUnits1200;
    pValue->dValue = pValue->lValue / dPer;
    pValue->wKind = wKind;
    return wKind;
}
