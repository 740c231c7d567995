// boxeditseams.cpp: stand-in for the table layer's box-edit synchronisation.
#include "tables/boxeditseams.h"

#include "engine/seamlog.h"

// SEAM: see boxeditseams.h.
void TblSyncBoxEdit()
{
    EngSeamRecord("TblSyncBoxEdit");
}
