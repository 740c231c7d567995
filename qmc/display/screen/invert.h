// invert.h: showing a text selection by inverting, line by line, the screen between its ends.
#pragma once

#include "platform/win/wintypes.h"
#include "display/dspstate.h"

// Kinds handed to view operation 32 with each rectangle.
enum : UINT {
    kDspInvertStopped = 0,     // the walk stopped before the end line
    kDspInvertStartLine = 5,   // flushed while at the start line
    kDspInvertEndLine = 6,     // the last rectangle, the end line reached
    kDspInvertSameLine = 7,    // start and end on one line
    kDspInvertInner = 8,       // flushed at a line after the start, up to the end line
    kDspInvertNewPage = 9,     // flushed at a change of page
};

// The sub-document states in which page view's centring is not added (a note or comment edited).
inline constexpr WORD kDspInvertNoteState = 10;
inline constexpr WORD kDspInvertCommentState = 11;

// Inverts the text between (iLine1, x1) and (iLine2, x2), in either order, within the band
// [top, top + height) of the view (document units), through view operation 32 of the current view
// (g_dsp.pView) over the lines and pages of g_dsp.pDspLists. Consecutive lines of equal left edge
// and width, each starting where the one before ends, are merged into one rectangle. fBlock clips
// every line to the x range between the ends. Each new page flushes the pending rectangle (flags 0,
// kind 9) and, unless fSkipOrigin, sets the page origin through operation 15. The walk ends at a
// line it cannot read, or at a page at or below the band's bottom that lies beyond iPageLimit;
// lines on pages before iFirstPage are skipped. A line in a cell whose text is turned goes to
// DspInvertTurnedCellText with its width along the turned text. Nothing happens while
// g_dsp.fHighlightSuppress is 1 or when both ends are the same place.
void DspInvertTextRange(LONG x1, DWORD iLine1, LONG x2, DWORD iLine2, BOOL fBlock, LONG top, LONG height,
                        DWORD iFirstPage, DWORD iPageLimit, BOOL fSkipOrigin, UINT uFlags);

// The width of a line along the text of a cell turned by nAngle (tenths of a degree): the cell's
// width over the cosine of the working angle up to 45 degrees, its height over the sine beyond,
// less the line's indent; the line's own width when the divisor is 0 (a cell turned by 180
// degrees).
[[nodiscard]] LONG DspTurnedLineWidth(LONG cxCell, LONG cyCell, int nAngle, LONG lIndent, LONG cxLine);
