// changeseams.cpp: stand-in for TblNoteTextChanged.
#include "tables/changeseams.h"

#include "engine/seamlog.h"

// SEAM: see changeseams.h.
void TblNoteTextChanged()
{
    EngSeamRecord("TblNoteTextChanged");
}

