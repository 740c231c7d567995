// cellboxseams.h: stand-in for the box engine's cell box of a table cell whose contents are
// turned, until the box commands can carry a cell's text into a box and back.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct BOXCELLBOXSEAMS {
    BOOL fRotated;             // BoxRotateCellContents's answer
};
extern BOXCELLBOXSEAMS g_boxCellBoxSeams;

// SEAM: turns the contents of the table cell at the insertion point to bAngle (0 none, 1 90
// degrees, 2 180, 3 270; bCurrent the angle its cell box has now, 0 without one). The full routine
// creates the cell box at the cell's start (box style 10) and moves the cell's text into it, or
// edits the cell's box; sets the text angle and the box's size from the widest line; for 0 moves
// the text back into the cell and deletes the box. TRUE when the cell was turned. The stand-in
// records its call with the angle and answers g_boxCellBoxSeams.fRotated, changing nothing.
[[nodiscard]] BOOL BoxRotateCellContents(BYTE bAngle, BYTE bCurrent);
