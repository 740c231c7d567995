// varseams.h: stand-in for the macro pause key that the application variables read.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The macro pause key: a character, or else a key number; both 0 when none is set.
struct MACPAUSEKEY {
    WCHAR16 chKey;
    WORD wKey;
};
extern MACPAUSEKEY g_macPauseKey;

// SEAM: the macro layer's pause key (g_macPauseKey); the macro player will keep it.
[[nodiscard]] MACPAUSEKEY MacPauseKey();
