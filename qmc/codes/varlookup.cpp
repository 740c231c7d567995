// varlookup.cpp: stand-in for the document variables' style lookup (see varlookup.h).
#include "codes/varlookup.h"

#include "engine/seamlog.h"

STYVARSEAMS g_styVarSeams{};

// SEAM: see varlookup.h.
WORD StyVarLookup(LPCWSTR16 /*pwzName*/, WORD* pwId)
{
    EngSeamRecord("StyVarLookup");
    *pwId = g_styVarSeams.wId;
    return g_styVarSeams.wNotice;
}
