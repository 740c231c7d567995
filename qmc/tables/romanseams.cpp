// romanseams.cpp: stand-in of the formula engine's roman-number reader (see romanseams.h).
#include "tables/romanseams.h"

#include "engine/seamlog.h"

namespace {

// Weighs each roman digit against its neighbours in one left-to-right pass; a character that is no
// digit maps to 0, which ends the reading as a refusal.
LONG RomanDigit(WCHAR16 ch)
{
    switch (ch) {
    case u'i': case u'I': return 1;
    case u'v': case u'V': return 5;
    case u'x': case u'X': return 10;
    default: return 0;
    }
}

}  // namespace

int CalcReadRoman(LPCWSTR16 pwz, int cch, LONG* plValue)
{
    EngSeamRecord("CalcReadRoman", cch);
    *plValue = 0;
    if (pwz == nullptr || cch <= 0)
        return 0;
    LONG lTotal = 0;
    int cRun = 0;
    for (int i = 0; i < cch; ++i) {
        const LONG l = RomanDigit(pwz[i]);
        if (l == 0)
            return 0;
        cRun = i > 0 && RomanDigit(pwz[i - 1]) == l ? cRun + 1 : 1;
        if (cRun > 3)
            return 0;
        const LONG lNext = i + 1 < cch ? RomanDigit(pwz[i + 1]) : 0;
        // XIV gives 10 - 1 + 5 = 14; the last digit sees 0 after it and is added.
        lTotal += lNext > l ? -l : l;
    }
    *plValue = lTotal;
    return lTotal > 0 ? 1 : 0;
}
