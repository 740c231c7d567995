// tagpaletteseams.h: stand-ins for the SGML layer's tag palette of the property bar.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins were asked, for the tests.
struct SGCTAGPALETTESEAMS {
    int cFills = 0;
    UINT uLastEvent = 0;
    LONG nLastPosition = -1;
};
extern SGCTAGPALETTESEAMS g_sgcTagPaletteSeams;

// SEAM: the SGML layer fills the tag palette with the element tags valid at the cursor as it
// opens; the stand-in adds none and counts the call.
void SgcTagPaletteFill(HWND hPalette);
// SEAM: the SGML layer inserts the tag chosen (event 11, its position) or the palette face's own
// tag (event 103); the stand-in records the event and position.
void SgcTagPaletteChoose(HWND hPalette, UINT uEvent, LONG nPosition);
