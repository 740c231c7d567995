// justspread.h: the view's spreading of a justified line's free room over its spaces and
// characters, in steps the view can draw.
#pragma once

#include "platform/win/wintypes.h"

// How a line's free room is spread: each space grows by spaceExtra, or (with fOverChars) each
// gap between two characters by charExtra; what the even shares leave over is the remainder,
// which the drawing adds to the last space or gap.
struct VWSPREAD {
    WORD spaceExtra;        // document units added to every space
    WORD charExtra;         // document units added after every character but the last
    WORD remainder;         // document units left over by the even shares
    BYTE fOverChars;        // the room went to the characters (the line has no spaces)
};

// Spreads lExtra document units of free room over a line of cSpaces spaces and cChars characters.
// The shares are whole pixels of the current view across (VwMulViewUnit), so that every space or
// gap draws alike on screen; what they leave over goes to the remainder. The room goes to the
// spaces when the line has any, else to the gaps between its characters; a line of one character
// or none keeps the whole room as remainder. Room of 0 or less spreads nothing (all fields 0).
void VwSpreadJustification(LONG lExtra, WORD cSpaces, WORD cChars, VWSPREAD* pOut);
