// insseams.cpp: what the table layer hears of code insertion (stand-ins).
#include "tables/insseams.h"

#include "engine/seamlog.h"

// SEAM: see insseams.h.
void TblNoteCode02D2()
{
    EngSeamRecord("TblNoteCode02D2");
}

// SEAM: see insseams.h.
void TblPlaceAnchor(WORD wPacketId, DWORD /*dwAnchor*/)
{
    EngSeamRecord("TblPlaceAnchor", wPacketId);
}
