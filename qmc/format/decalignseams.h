// decalignseams.h: stand-in for the formatter's decimal alignment character at the insertion
// point, which the application bar's alignment box shows.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the decimal alignment character (16-bit) and the alignment flag byte in force at the
// insertion point. The formatter will answer what its tab and alignment codes set; the stand-in
// answers g_fmtDecAlignSeam.
void FmtDecimalAlignment(WORD* pwChar, BYTE* pbFlags);
struct FMTDECALIGNSEAM {
    WORD wChar = '.';
    BYTE bFlags = 0;
};
extern FMTDECALIGNSEAM g_fmtDecAlignSeam;
