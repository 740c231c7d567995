// moveseams.cpp: stand-ins for the tools' part in cursor moves.
#include "tools/moveseams.h"

#include "engine/seamlog.h"

// SEAM: see moveseams.h.
void FndResetWrapStart()
{
    EngSeamRecord("FndResetWrapStart");
}

// SEAM: see moveseams.h.
void PrfInvalidateProofing()
{
    EngSeamRecord("PrfInvalidateProofing");
}

FNDMOVESEAMS g_fndMoveSeams;

// SEAM: see moveseams.h.
BOOL FndFoundState()
{
    return g_fndMoveSeams.fFound;
}
