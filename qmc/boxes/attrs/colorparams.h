// colorparams.h: a colour given to a command as five parameters (name, red, green, blue,
// shading), read into four bytes and checked by the state functions.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Reads the colour at parameters i to i + 4 into abColour (red, green, blue, shading). A name at
// i that is one of the named colours gives red, green and blue and the three numbers after it are
// passed over; a name that is not found counts as no name. Otherwise each of red, green and blue
// comes from its number when present; the shading from i + 4 when present. Bytes whose
// parameters are absent keep their values. Answers i + 5.
UINT BoxReadColorParams(const CQMToken& tok, UINT i, BYTE abColour[4]);
// The state functions' check of the colour at parameters i to i + 4: 1 when parameter i is
// present and not a string or one of i + 1 to i + 4 is present and not an integer, else 0.
[[nodiscard]] int BoxValidColorParams(const CQMToken& tok, UINT i);
