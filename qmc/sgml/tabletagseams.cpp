// tabletagseams.cpp: the stand-in table tagger (see tabletagseams.h).
#include "sgml/tabletagseams.h"

#include "engine/seamlog.h"

// SEAM: see tabletagseams.h.
void SgmTableTagStart(BYTE bKind)
{
    EngSeamRecord("SgmTableTagStart", bKind);
}
