// linebackground.h: what lies under and around a line's text: erasing its area, whether it has
// a fill, repainting the fills and borders it lies in, a table line's rectangle in its row and
// cell, and the non-printing guidelines of margins, columns and header and footer areas.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;
struct DSPPAGE;

// Whether the context draws the page border's fill: the page has a border reference (a
// single-area caller: its areaBorder), kDcBordersDrawn is clear and the drawing mode is colour.
[[nodiscard]] bool DspHasBorderFill(const DRAWCTX* pCtx);
// The band height in document units: the off-screen line's band (offscreenBand pixels), or
// wHeight when there is no off-screen line.
[[nodiscard]] WORD DspBandHeight(WORD wHeight);
// The height of the repeated header rows of pPage's continued table (kDp2RepeatHeader): the
// view-dependent heights of its first headerCount rows; 0 without them.
[[nodiscard]] WORD DspRepeatedHeaderHeight(DRAWCTX* pCtx, const DSPPAGE* pPage);

// Draws the guidelines crossing the page-relative rectangle with DrawGuideLine (slot 36, colour
// 0: the guide colour): pLine null for an erased rectangle, else the line, cell or row band;
// wColumnCall nonzero (with wColumnFlags) from the column decorations. Nothing in the print
// preview, for view kind 20, an empty rectangle, view modes 0 and 6, area kind 12, or settings
// with none of the margin, column and header/footer guidelines. See guidelines.cpp.
void DspDrawGuidelines(DRAWCTX* pCtx, const DSPLINE* pLine, WORD x, WORD y, WORD width, WORD height,
                       WORD wColumnFlags, WORD wColumnCall);
// The frames of the header and footer zones crossing [*py, *py + *ph) (header/footer setting
// only): the part drawn, from bodyLeft to bodyRight, with its left and right sides and the side
// it shares with the page body; *py and *ph move past it.
void DspDrawHeaderFooterGuides(DRAWCTX* pCtx, WORD* py, WORD* ph);

// Whether the context's line lies in a visible fill (a fill reference whose pattern is not 0):
// its paragraph border's (list 26), for a text area's first line of a table (kDlTextAreaStart
// with kDlTableLine) outside colour drawing the table's first alternating fill or the cell's
// fill group, for a column set's line (kDlColSetLast) the set's border, and the page border (a
// single-area caller: its areaBorder). 1 or 0.
[[nodiscard]] int DspLineHasFill(DRAWCTX* pCtx);
// Starts the display line over the context's line area, which erases it, before its text is
// drawn (BeginDisplayLine, slot 41, baseline offset 0). Nothing in kDrawNoFurniture. The mode is 8
// (erase below the text only where the line asks for attributes) or 0; see linebackground.cpp.
// The area reaches up to the ink top unless the line starts a cell or moves to its row; in page
// view one reaching the page's right edge keeps its last pixel; a table line takes its cell's
// and row's extent. The context's line box is left as it was.
void DspEraseLineArea(DRAWCTX* pCtx);
// Repaints over the context's line area the fills and borders the line lies in: the page
// border's fill (unless a valid box picture holds it), its column set's border, its cell's
// borders, its paragraph border (between its border record's left and right, as printed); text
// that asks for the overlap pass is excluded from the clip meanwhile. Nothing while
// kDcBordersDrawn is set or for an empty area. Answers 0.
int DspRepaintLineDecor(DRAWCTX* pCtx);
// Adjusts the top and height of table line pLine (page-relative, the view's measure) to its row
// and cell: the table's skew, turned text, the row's spacing, the alignment offset and top
// spacing, and the last line of a one-row cell grown to the row's bottom (see
// linebackground.cpp). Nothing without the context's table, row and cell.
void DspTableLineRect(DRAWCTX* pCtx, const DSPLINE* pLine, LONG* plTop, LONG* plHeight);
