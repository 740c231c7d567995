// mapfontseams.cpp: stand-in for the font records' re-derivation after a map change.
#include "format/fonts/mapfontseams.h"

#include "engine/seamlog.h"

// SEAM: see mapfontseams.h.
void FntRederiveFontRecords(const CHARMAP* /*pMap*/)
{
    EngSeamRecord("FntRederiveFontRecords");
}
