// tagpaletteseams.cpp: stand-ins for the SGML tag palette. SEAM: see tagpaletteseams.h.
#include "sgml/tagpaletteseams.h"

SGCTAGPALETTESEAMS g_sgcTagPaletteSeams{};

// SEAM: see tagpaletteseams.h.
void SgcTagPaletteFill(HWND /*hPalette*/)
{
    ++g_sgcTagPaletteSeams.cFills;
}

// SEAM: see tagpaletteseams.h.
void SgcTagPaletteChoose(HWND /*hPalette*/, UINT uEvent, LONG nPosition)
{
    g_sgcTagPaletteSeams.uLastEvent = uEvent;
    g_sgcTagPaletteSeams.nLastPosition = nPosition;
}
