// elementfindseams.cpp: stand-ins of the element find and the proofing tools' running flag.
#include "tools/elementfindseams.h"

FNDELEMENTSEAMS g_fndElementSeams;

// SEAM: see elementfindseams.h.
BOOL FndFindElementCode(WORD wCode, WORD wPacketId, int nMode, int /*nDirection*/)
{
    g_fndElementSeams.wLastCode = wCode;
    g_fndElementSeams.wLastPacketId = wPacketId;
    g_fndElementSeams.nLastMode = nMode;
    return g_fndElementSeams.fFound;
}

BOOL FndProofingRuns() { return g_fndElementSeams.fProofingRuns; }
