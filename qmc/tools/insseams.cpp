// insseams.cpp: the writing tools' part in code insertion (stand-in).
#include "tools/insseams.h"

#include "engine/seamlog.h"

// SEAM: see insseams.h.
void PrfNoteToolsPair(BYTE bKind, BYTE bState)
{
    EngSeamRecord("PrfNoteToolsPair", DWORD(bKind) << 8 | bState);
}
