// toolkeyseams.cpp: stand-ins for the table tools' words.
#include "tables/toolkeyseams.h"

TBLTOOLKEYSEAMS g_tblToolKeySeams{};

// SEAM: see toolkeyseams.h.
WORD TblActiveTool() { return g_tblToolKeySeams.wActive; }
