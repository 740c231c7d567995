// highlight.h: showing selections by inverting the screen under them: the screen's rectangle and
// quadrilateral inversions (slots 32 and 33), skewed cell rectangles and their skew.
#pragma once

#include "platform/win/wingdi.h"
#include "display/dspstate.h"
#include "display/lines/cellskew.h"

struct DSPTABLE;
struct DSPCELL;

// Input-state bits of the drag modes (EngStateTest over g_eng.dwStateFlags).
inline constexpr DWORD kDspStateModeOwnsCursor = 0x0002;   // a mode owns the mouse cursor (a drag)
inline constexpr DWORD kDspStateDragOutline = 0x0100;      // the drag outline is shown

// Slot 32: inverts the selection rectangle (x, y, width, height, page-relative document units)
// turned by the page angle. In marking mode it is filled with the marker colour instead; while a
// line is composed in the alternate DC (drawFlags kVwDrawMemoryDC) it is kept as pendingInvert.
// Otherwise the caret is hidden over it and it is inverted (DSTINVERT), unless a mode owns the
// cursor: then, with the drag outline shown, its outline is drawn with a one-pixel pen of the
// drag-outline colour in R2_NOTXORPEN, so that a second call erases it. flags and kind are the
// caller's (the screen reads only the rectangle). Answers 0.
int DspScreenInvertRect(LONG x, LONG y, LONG width, LONG height, UINT flags, UINT kind);
// Slot 33: inverts the inside of four corners (page-relative document units): the origin added,
// scaled with FrmScaleX and FrmScaleY, a WINDING polygon region inverted and deleted. A region
// that cannot be made leaves the screen as it was. Answers 0.
int DspScreenInvertQuad(const POINT* corners);

// Inverts a cell's rectangle skewed by two offsets (DspCellSkewOffsets) through the current view
// (g_dsp.pView): both offsets 0 give the plain rectangle to slot 32; otherwise, unless a mode owns
// the cursor, the quadrilateral of DspSkewedRectCorners goes to slot 33.
void DspInvertSkewedRect(LONG x, LONG y, LONG cx, LONG cy, LONG o1, LONG o2, UINT uFlags);

// Lays out the lines a text highlight reads, down to the bottom of the current view's window
// (g_dsp.pView). The highlight's rectangles are the line records' (DspInvertTextRange); after an
// undo or a previewed font the records keep the old layout (its line heights) until the lines
// are laid out again, so the selection's own drawing runs this before it inverts, and so does
// the taking anew of the selection's ends (EdtRetakeSelectionPlaces) before the window's redraw
// inverts from them: both drawings invert the same rectangles, those of the text as it stands.
void DspLayOutHighlightedLines();

// Shows a changed selection by inverting only what changed, through DspInvertTextRange over the
// view's visible band; places are an x and a line-list entry. While screen updates are held
// (g_dsp.drawHoldCount) only the redraw word is raised ((old & 0x80) | 0x04); while the highlight
// is suppressed nothing happens. With the anchor fixed: an end that moved on the same side of the
// anchor inverts one range (old end to new end); an end that moved across it two (old end to
// anchor, anchor to new end). In a rectangular block (the current document's selection has
// kEngSelRectangular: every line clipped to the x range between anchor and end) whose old and new
// ends lie in different columns the whole old extent and the whole new extent are inverted; with
// the ends in one column only the lines between the old and the new end.
void DspInvertSelectionChange(LONG xAnchor, DWORD iAnchorLine, LONG xOld, DWORD iOldLine, LONG xNew, DWORD iNewLine);
