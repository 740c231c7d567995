// droppoint.h: moving the insertion point to a point of the view: the drop position tracked
// while something is dragged over the text, and the move to a document point of the current page.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Command 0's parameter that brings the formatting down to the point first.
inline constexpr LONG kDspDropFormatDown = 7;
// The drop bar's height: the line's height over this.
inline constexpr LONG kDspDropBarDivisor = 12;

// Moves the insertion point to the point of the token (x, y in document units; a third and fourth
// parameter, when given, the line and column, as EngGotoDocPoint takes them). Below the formatted
// part (EngFormattedDepth) command 0 runs first with the integer 7. With fShow the lines are
// brought up to date (FmtRepeatUpdate) and the drop bar drawn over the formatter's current line
// (slot 6: its left, its absolute top, its width, its height / 12); without it the insertion point
// goes to the selection's start (PosSelectTop) and the bar is hidden (slot 6 with zeros). When the
// line or the position differs from the last call's, the insertion point is scrolled into view.
// Answers EngGotoDocPoint's answer (1: no line under the point; nothing drawn); 1 without a view
// or a point.
int DspTrackDropPoint(CQMToken* pToken, BOOL fShow);

// Moves the insertion point to the point (x plus the current display page's left offset, y plus
// its top offset; the page of the formatter's current line) and finishes the edit. Answers
// EngGotoDocPoint's answer.
int DspMoveToPoint(LONG x, LONG y);
