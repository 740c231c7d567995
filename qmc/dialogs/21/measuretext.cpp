// measuretext.cpp: a length as text in a display unit.
#include "dialogs/21/measuretext.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct MEASUREUNIT {
    int64_t nNumerator;    // unit value = 1/1200 inch x nNumerator / nDenominator
    int64_t nDenominator;
    int nDecimals;
    const char* pszLetters;
};

// Inches 1/1200; centimetres 2.54/1200 = 127/60000; millimetres 127/6000; points 72/1200 = 3/50.
constexpr MEASUREUNIT kMeasureUnits[] = {
    {1, 1200, 3, "\""}, {1, 1200, 3, "i"}, {127, 60000, 2, "cm"},
    {127, 6000, 1, "mm"}, {3, 50, 1, "p"}, {1, 1, 1, "w"},
};

}  // namespace

// SEAM: the dialog framework's measure formatter will also follow the user's number settings
// (digit grouping); the unit rules here are the ones every caller relies on.
void DlgFormatMeasure(LONG lValue, char* pszOut, size_t cchOut, int nUnit)
{
    if (pszOut == nullptr || cchOut == 0)
        return;
    const MEASUREUNIT& u = kMeasureUnits[(nUnit >= 0 && nUnit < 6) ? nUnit : 0];
    int64_t nScale = 1;
    for (int i = 0; i < u.nDecimals; ++i)
        nScale *= 10;
    // The value in units of the last decimal, rounded half away from zero, on the magnitude.
    const bool fNegative = lValue < 0;
    const int64_t nMagnitude = fNegative ? -int64_t{lValue} : int64_t{lValue};
    const int64_t nFixed = (nMagnitude * u.nNumerator * nScale * 2 + u.nDenominator) / (u.nDenominator * 2);
    char szDigits[48];
    std::snprintf(szDigits, sizeof szDigits, "%s%lld", (fNegative && nFixed != 0) ? "-" : "",
                  static_cast<long long>(nFixed / nScale));
    int64_t nFraction = nFixed % nScale;
    int nDecimals = u.nDecimals;
    while (nDecimals > 0 && nFraction % 10 == 0) {
        nFraction /= 10;
        --nDecimals;
    }
    if (nDecimals > 0) {
        const lconv* pConv = std::localeconv();
        const char* pszPoint = (pConv != nullptr && pConv->decimal_point != nullptr && *pConv->decimal_point != '\0')
                                   ? pConv->decimal_point
                                   : ".";
        const size_t cch = std::strlen(szDigits);
        std::snprintf(szDigits + cch, sizeof szDigits - cch, "%s%0*lld", pszPoint, nDecimals,
                      static_cast<long long>(nFraction));
    }
    std::snprintf(pszOut, cchOut, "%s%s", szDigits, u.pszLetters);
}
