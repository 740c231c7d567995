// loopseams.cpp: the bar-refresh state byte the idle jobs read.
#include "bars/loopseams.h"

BARLOOPSEAMS g_barLoopSeams{};
