// cellline.h: a table cell's line placed inside its cell when it is set up for drawing: the
// table's skew, the areas the skew uncovers, and the rotation of the cell's text.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;

// Prepares pLine, a line starting a text area of a table (kDlTextAreaStart with kDlTableLine;
// nothing for any other line), after DspBeginLine has set up its box and baseline: a kept row's
// placement gives LINESTATE words 0 and 1 at a column segment's end; on screen the skewed
// areas are erased or collected into rects; a row that follows the row skew moves the line's
// start by its skew shift; turned text (kDceRotated) in a skewed-row cell moves the start and
// the baseline by the angle; the angle goes to the view (SetTextRotation, slot 67, after the
// pending run) when it differs from the one the view holds, and the font slot is sent again;
// turned text outside skewed rows of a skewed table follows the slants (the cell's indent, the
// line's depth times the column slant, the indent along the row slant); a line that moves up to
// its row (kDx2TopToRow) rises by the table's skew depth; a kept row's cell puts its
// column-position entry of the placement in the context's column-position slot
// (DspKeptCellPosIndex); a marker line of a table whose flag byte has 0x01 reads its text from
// the previous line (kDcCellPosition).
void DspSetupCellLine(DRAWCTX* pCtx, DSPLINE* pLine);
