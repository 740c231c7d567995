// delseams.cpp: what the publishing layer hears of deleted codes (stand-ins).
#include "files/delseams.h"

#include "engine/seamlog.h"

// SEAM: see delseams.h.
void FilForgetCreatedFile(WORD wId)
{
    EngSeamRecord("FilForgetCreatedFile", wId);
}
