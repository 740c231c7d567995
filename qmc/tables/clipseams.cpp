// clipseams.cpp: stand-ins for the table clip routines.
// SEAM: each records its call; the table clip work will copy, paste and drag cells.
#include "tables/clipseams.h"

#include "engine/seamlog.h"

int TblClipPaste(WFILE* /*pFile*/)
{
    EngSeamRecord("TblClipPaste");
    return 0;
}

int TblClipSaveSelection(const QMFNAME* /*pName*/)
{
    EngSeamRecord("TblClipSaveSelection");
    return 0;
}
