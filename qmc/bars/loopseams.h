// loopseams.h: the bar-refresh state byte, as the idle jobs read it.
#pragma once

#include "bars/bartable.h"
#include "platform/win/winuser.h"

// What the stand-ins answer from; tests set it.
struct BARLOOPSEAMS {
    BYTE bRefreshState;         // the bar-refresh state byte; job 2 clears bit 0x01
};
extern BARLOOPSEAMS g_barLoopSeams;

