// cellhighlight.h: the selection highlighting of text turned inside table cells.
#pragma once

#include "platform/win/wintypes.h"
#include "display/dspstate.h"

struct DSPCELL;
struct DSPLISTS;

// Inverts the selected part (x, y, cx, cy: page-relative, x and y the line's place, cx its width
// along the text, cy its height) of a line of text turned inside a cell (kDceRotated, angle a in
// tenths of a degree, counter-clockwise) through slot 33 of the current view (g_dsp.pView) over
// g_dsp.pDspLists. The cell's text block, as long as the cell is along the text (its width over
// |cos a|, or its height over |sin a| where that is larger) and as high as its lines together, turned by a, touches the cell's left
// edge and, up to a right angle (cos a x the height above the bottom), its bottom, else its top;
// the selection's corners follow from the block's first corner by its offsets along and across
// the text. Nothing happens for a cell that is not turned, an empty rectangle, or without a view.
void DspInvertTurnedCellText(const DSPCELL& cell, DWORD iCell, LONG x, LONG y, LONG cx, LONG cy);

// The four corners (page-relative) DspInvertTurnedCellText hands to slot 33; hText is the height
// of the cell's text block and bPageView picks the vertical measure.
void DspTurnedCellCorners(const DSPCELL& cell, LONG hText, bool bPageView, LONG x, LONG y, LONG cx, LONG cy,
                          POINT* pts);

// The table (its record in the table list) of the cell whose lines hold the formatter's current
// line; false when no cell record holds it.
[[nodiscard]] bool DspCursorTable(DSPLISTS* pLists, DWORD* piTable);

// Selection modes of DspHighlightTableSelection (bits of the selection word).
inline constexpr int kDspTblSelWholeColumns = 0x0200;   // whole columns: every row of the table
inline constexpr int kDspTblSelWholeRows = 0x0400;      // whole rows: every column of the table

// Has a block of the cells of the table the insertion point's line lies in (list 5 of
// g_dsp.pDspLists, the current line of the line list) drawn again through the current view
// (g_dsp.pView): rows r1..r2 and columns c1..c2 in either order (negative ones count as 0), widened
// until every cell that reaches into the block lies wholly inside it, to every column with
// kDspTblSelWholeRows and every row with kDspTblSelWholeColumns. The table's rows are the one
// painter of a cell selection (they invert its cells as they draw them), so a change of the
// selection is shown by drawing the cells it changes again, never by inverting over a drawing.
// While screen updates are held (g_dsp.drawHoldCount) only the redraw word is raised
// ((old & 0x80) | 0x04); while the highlight is suppressed, or outside a table, nothing happens.
// Otherwise the insertion point is kept around formatting the page of its line and the visible
// range is formatted (this runs outside every drawing); when a cell of the block (on any page it
// reaches) has a height, the whole view goes to RedrawArea (0, 0, 0, 0), which on the screen
// invalidates the window. A table's rows are its row
// records from firstRow; a row record whose first cell goes on from an earlier page continues the
// row before. The anchor (ra, ca) is not used: the block already holds it.
void DspHighlightTableSelection(int r1, int c1, int r2, int c2, int ra, int ca, int nMode);

// The caret in a cell whose text is turned: line iLine (of g_dsp.pDspLists) is the caret's saved
// line, (*px, *py) its page-relative place. For a line of a turned cell (kDceRotated) the place is
// moved by the table's skew (a skewed row's cell, bits 0x18: turned about the cell's left edge
// by the row's angle, its offset from the left edge d giving x = left + d cos r, y + d sin r; a
// skewed column's: x moved by the height above the cell's bottom times the horizontal factor),
// by the cell's text offset (DspCellTextOffset) and in page view by the page's offsets; the caret
// angle (text angle / 10 + 90 degrees, less 360 from a text angle of 270 degrees) goes into the
// high word of *py over its low 16 bits. TRUE then; FALSE, nothing changed, for a line in no
// turned cell. A saved line that cannot be locked throws CQuillmarkException(1).
BOOL DspCaretInTurnedCell(DWORD iLine, LONG* px, LONG* py);
// The caret angle of text turned by nTextAngle tenths of a degree.
[[nodiscard]] LONG DspTurnedCaretAngle(int nTextAngle);
