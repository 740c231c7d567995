// rowhooks.cpp: the formatter's record of the table engine's row-placement answers.
#include "format/breaks/rowhooks.h"

FMTROWHOOKS g_fmtRowHooks{};
