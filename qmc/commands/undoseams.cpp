// undoseams.cpp: the stand-ins of the editing layer's undo list.
// SEAM: the editing layer keeps the undo list, its count and each level's position; until it
// lands they are answered from g_edtUndoSeams.
#include "commands/undoseams.h"

EDTUNDOSEAMS g_edtUndoSeams;

BOOL EdtUndoEnabled() { return g_edtUndoSeams.fUndoOn; }
WORD EdtUndoCount() { return g_edtUndoSeams.cCurrent; }

WORD EdtUndoPositionOf(WORD wLevel)
{
    return wLevel < kEdtUndoLevelsMax ? g_edtUndoSeams.awPosition[wLevel] : 0;
}
