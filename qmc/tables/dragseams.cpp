// dragseams.cpp: stand-ins for the table values the ruler's drags read.
#include "tables/dragseams.h"

TBLDRAGSEAMS g_tblDragSeams{};

// SEAM: see dragseams.h.
LONG TblAlignShift() { return g_tblDragSeams.lAlignShift; }
// SEAM: see dragseams.h.
BYTE TblDragScope() { return g_tblDragSeams.bDragScope; }
