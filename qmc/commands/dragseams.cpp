// dragseams.cpp: the editing layer's drag state (a stand-in record, see dragseams.h).
#include "commands/dragseams.h"

// SEAM: see dragseams.h.
EDTDRAGSEAMS g_edtDragSeams{0, FALSE, {0, 0}, 0, 64};
