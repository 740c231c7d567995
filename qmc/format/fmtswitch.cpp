// fmtswitch.cpp: the formatter switch byte (see fmtswitch.h).
#include "format/fmtswitch.h"

BYTE g_bFmtSwitch = 0;
