// vwmodule.cpp: the window module's state (see vwmodule.h).
#include "display/vwmodule.h"

VWMODULE g_vw;
