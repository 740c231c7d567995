// boxsetting.h: one configured box of the application bar, as the settings keep it.
#pragma once

#include "platform/win/wintypes.h"

// One configured status box: three 32-bit values, in memory and in the settings.
struct STATUSBOXSETTING {
    LONG nKind;     // 0 to 18
    LONG fText;     // 1 text, 0 picture
    LONG cxFixed;   // the user's width in pixels; -1: the box measures itself
};
