// decalignseams.cpp: stand-in for the formatter's decimal alignment character.
#include "format/decalignseams.h"

FMTDECALIGNSEAM g_fmtDecAlignSeam;

// SEAM: see decalignseams.h.
void FmtDecimalAlignment(WORD* pwChar, BYTE* pbFlags)
{
    *pwChar = g_fmtDecAlignSeam.wChar;
    *pbFlags = g_fmtDecAlignSeam.bFlags;
}
