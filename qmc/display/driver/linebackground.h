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
