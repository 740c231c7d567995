// convertseams.cpp: stand-in for EngConvertInserted.
#include "docwnd/convertseams.h"

#include "engine/seamlog.h"

// SEAM: see convertseams.h.
void EngConvertInserted()
{
    EngSeamRecord("EngConvertInserted");
}
