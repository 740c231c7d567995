// justspread.h: the view's spreading of a justified line's free room over its spaces and
// characters, in whole document units.
#pragma once

#include "format/breaks/spreadrec.h"
#include "platform/win/wintypes.h"

// How a line's free room is spread: VWSPREAD (format/breaks/spreadrec.h).

// Spreads lExtra document units of free room over a line of cSpaces spaces and cChars characters.
// The shares are whole document units, alike for every space or gap; what they leave over (less
// than one unit a share) goes to the remainder. The room goes to the
// spaces when the line has any, else to the gaps between its characters; a line of one character
// or none keeps the whole room as remainder. Room of 0 or less spreads nothing (all fields 0).
void VwSpreadJustification(LONG lExtra, WORD cSpaces, WORD cChars, VWSPREAD* pOut);
