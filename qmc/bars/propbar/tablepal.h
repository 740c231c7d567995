// tablepal.h: the table palettes of the property bar that set the selected cells' lines and
// fill and the table's border, fill and default line: what each shows as it opens and what a
// choice, its preview and the more-button send.
#pragma once

#include "platform/win/wintypes.h"

// Whether the command is one of these palettes: PowerTableChangeBorder to
// PowerTableChangeDefaultLines.
[[nodiscard]] bool BarIsTableStylePalette(WORD wCommand);

// One event of such a palette (after the preview part): the opening (102) highlights the
// selection's own setting, a choice (11) or the preview timer (275) applies the cell's style,
// the more-button (3) opens the table lines and fill sheet.
void BarTableStylePaletteEvent(HWND hPalette, WORD wCommand, UINT uEvent, LONG nValue);

// The line palettes show the line styles down their columns (4 rows of 8): the style list entry
// of palette cell nCell (0 to 31; -1 for any other). GfxPaletteGridTranspose goes the other way.
[[nodiscard]] int BarLineGridEntry(int nCell);
