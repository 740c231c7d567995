// docfonts.cpp: the formatter's font state as the stand-ins of the font commands keep it.
#include "format/docfonts.h"

FNTSEAMS g_fntSeams{};
