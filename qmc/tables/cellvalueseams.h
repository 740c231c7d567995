// cellvalueseams.h: stand-ins for the calculator's cell value texts.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the current cell's value formatted into pwzOut (cchMax characters with the terminator);
// FALSE (an empty text) when the cell cannot be found. The calculator will look the cell up,
// bring its number format up to date and format the value by its type; the stand-in copies
// g_calcCellValueSeam.wzValue (FALSE when fNoCell).
BOOL CalcFormatCellValue(LPWSTR16 pwzOut, UINT cchMax);
struct CALCCELLVALUESEAM {
    BOOL fNoCell = FALSE;
    WCHAR16 wzValue[400] = {};
};
extern CALCCELLVALUESEAM g_calcCellValueSeam;
