// cellselseams.cpp: stand-ins for starting and extending a table-cell selection.
#include "tables/cellselseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

int TblCellSelMode()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) >> 8;
}

// SEAM: records the mode and puts it into the selection word; the table work will anchor the
// selection at the cursor's cell and draw it.
void TblCellSelectStart(int nMode)
{
    EngSeamRecord("TblCellSelectStart", nMode);
    g_eng.doc.wSelection = static_cast<WORD>((g_eng.doc.wSelection & ~kEngSelCellKind) |
                                             ((nMode << 8) & kEngSelCellKind));
}

// SEAM: records the call; the table work will grow the selected range to the cursor's cell.
void TblCellSelectExtend()
{
    EngSeamRecord("TblCellSelectExtend", TblCellSelMode());
}

