// fmtswitch.h: the formatter switch byte (FMTSWITCH) that command 919 sets.
#pragma once

#include "platform/win/wintypes.h"

extern BYTE g_bFmtSwitch;
