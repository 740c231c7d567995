// proofmarkseams.cpp: stand-in of the proofing tools' switches for the page display.
#include "tools/proofmarkseams.h"

#include "engine/seamlog.h"

UINT g_prfAutoProofFlags = kPrfAutoSpelling | kPrfAutoGrammar;

// SEAM: see proofmarkseams.h.
UINT PrfQueryAutoProofFlags()
{
    EngSeamRecord("PrfQueryAutoProofFlags", LONG(g_prfAutoProofFlags));
    return g_prfAutoProofFlags;
}
