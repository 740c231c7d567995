// spreadrec.h: VWSPREAD, a justified line's free room as the view spreads it over the line's
// spaces or characters (docwnd/justspread.h); the formatter's justification reads it.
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
