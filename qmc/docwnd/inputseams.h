// inputseams.h: the document window's piece that later work builds: the modal state that holds
// the windows.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// What the stand-ins answer; tests set them.
struct VWINPUTSEAMS {
    BOOL fModal;               // a modal state holds the windows
};
extern VWINPUTSEAMS g_vwInputSeams;

