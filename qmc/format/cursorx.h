// cursorx.h: the cursor's horizontal position in its line.
#pragma once

#include "platform/win/wintypes.h"

// The cursor's position in its line's own layout, 1/1200 inch from the page's left edge: the
// running width (the line's start, its indents, the cell's left edge and the widths stepped
// over). After a move without the formatter (kEngFmtMovedRaw) the line is laid out again up to
// the cursor first, so the value follows the cursor; otherwise it is read as it stands, which
// keeps it cheap for callers that step code by code through the formatter. Tab stops, margins
// and line limits are in this measure.
[[nodiscard]] LONG FmtCursorLineX();
// The horizontal position of the cursor where its line is drawn, 1/1200 inch from the page's
// left edge: FmtCursorLineX plus the widening of a spread line up to the cursor
// (FmtCurrentLineSpreadShare) and the sideways offset of a centred, right-aligned or
// decimal-aligned line (FmtCurrentLineAlignOffset). The caret is drawn here; selections compare
// and keep it; the line moves keep it as the goal column, and FmtGotoXInLine goes back to it.
[[nodiscard]] LONG FmtCursorX();

// Moves the cursor forward within its line to the place nearest horizontal position x, in
// FmtCursorX's measure (where the line is drawn): x less the line's alignment offset is walked to
// by the line's own measure (EngLineSeekX, useRunningWidth off). Of the places before and after
// the step that reached x the nearer is kept, a tie the later. The walk goes forward, from the
// line's start when the cursor stands right of x. Passes nothing that ends the line: at a
// line-ending code the walk steps back before it; x beyond the line's text leaves the cursor at
// its end, x left of it at its start.
void FmtGotoXInLine(LONG x);
// FmtGotoXInLine that ends at a line-ending code (lead byte 0xAE-0xD0) before stepping over it,
// passing code 0x8F raw (EngLineSeekX with stopAtLineEnd).
void FmtGotoXStopAtBreak(LONG x);
// Sets the running horizontal position of the line (both width sources take it, as an absolute
// advance sets them), e.g. to keep the position a move had when it ends before codes at a
// line's start.
void FmtSetRunningX(WORD wRunningX);
// The running horizontal position that FmtSetRunningX sets (the primary width).
[[nodiscard]] WORD FmtRunningX();
