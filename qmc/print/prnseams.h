// prnseams.h: printing state that other subsystems read, until the print work lands.
#pragma once

#include "platform/win/wintypes.h"

// 1 while an output job (printing or print preview output) runs.
extern BOOL g_fPrnOutputJobActive;
