// dragcommit.h: a finished (or tentatively applied) marker drag turned into command tokens:
// margins, indents, cell margins, header and footer distances, row heights, splits, a column
// definition or a framed series of table adjustments.
#pragma once

#include "platform/win/wintypes.h"

// Ends the drag at the pointer (x, y of hWnd): the records become tokens. fSendUnchanged sends a
// record even where it did not move; fPreview applies it tentatively (the records, the readout and
// the markers' new positions are kept for the next move).
void FrmEndMarkerDrag(HWND hWnd, int x, int y, BOOL fFromDoc, BOOL fSendUnchanged, BOOL fPreview = FALSE);
// Sends the column definition built from the ruler's edges.
void FrmSendColumnsDefinition(HWND hFrame);
// Sends the table adjustment built from the ruler's table edges and boundaries.
void FrmSendTableAdjust(HWND hFrame);
