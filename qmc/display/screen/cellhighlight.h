// cellhighlight.h: the selection highlighting of text turned inside table cells.
#pragma once

#include "platform/win/wintypes.h"

struct DSPCELL;
struct DSPLISTS;

// Inverts the selected part (x, y, cx, cy: page-relative, x and y the line's place, cx its width
// along the text, cy its height) of a line of text turned inside a cell (kDceRotated, angle a in
// tenths of a degree, counter-clockwise) through slot 33 of the current view (g_eng.pView) over
// g_eng.pDspLists. The cell's text block, as long as the cell is along the text (its width over
// |cos a|, or its height over |sin a| where that is larger) and as high as its lines together, turned by a, touches the cell's left
// edge and, up to a right angle (cos a x the height above the bottom), its bottom, else its top;
// the selection's corners follow from the block's first corner by its offsets along and across
// the text. Nothing happens for a cell that is not turned, an empty rectangle, or without a view.
void DspInvertTurnedCellText(const DSPCELL& cell, DWORD iCell, LONG x, LONG y, LONG cx, LONG cy);

// The four corners (page-relative) DspInvertTurnedCellText hands to slot 33; hText is the height
// of the cell's text block and bPageView picks the vertical measure.
void DspTurnedCellCorners(const DSPCELL& cell, LONG hText, bool bPageView, LONG x, LONG y, LONG cx, LONG cy,
                          POINT* pts);
