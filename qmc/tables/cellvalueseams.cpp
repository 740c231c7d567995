// cellvalueseams.cpp: stand-ins for the calculator's cell texts.
#include "tables/cellvalueseams.h"

#include "platform/maker/qstr/wstr.h"

// The answer comes from this one global: its flag chooses an empty text and FALSE, otherwise its
// text is copied out, cut to fit.
CALCCELLVALUESEAM g_calcCellValueSeam;

namespace {
void CalcSeamCopy(LPWSTR16 pwzOut, LPCWSTR16 pwzSrc, UINT cchMax)
{
    if (cchMax == 0)
        return;
    wwstrncpy(pwzOut, pwzSrc, cchMax - 1);
    // With cchMax 4, at most three characters are copied and index 3 takes the terminator.
    pwzOut[cchMax - 1] = 0;
}
}  // namespace

// SEAM: see cellvalueseams.h.
BOOL CalcFormatCellValue(LPWSTR16 pwzOut, UINT cchMax)
{
    if (g_calcCellValueSeam.fNoCell) {
        if (cchMax > 0)
            pwzOut[0] = 0;
        return FALSE;
    }
    CalcSeamCopy(pwzOut, g_calcCellValueSeam.wzValue, cchMax);
    return TRUE;
}
