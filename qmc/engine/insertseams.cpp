// insertseams.cpp: stand-ins of the selection bracket of inserting commands and the document
// unit factor. The bracket records its call in the seam log.
#include "engine/insertseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

ENGINSERTSEAMS g_engInsertSeams;

// SEAM: answers what the test set and, when it opens the bracket, counts it for
// AppEndModalState; the full routine refuses while selection is locked, asks the selection
// layer for the anchor, opens the deferred refresh and turns selecting on.
int EngSelectStart(int nFlags, int /*nDirection*/)
{
    EngSeamRecord("EngSelectStart", nFlags);
    if (g_engInsertSeams.nSelectStart != 0)
        ++g_eng.selBracket.cDepth;
    return g_engInsertSeams.nSelectStart;
}

// SEAM: the factor the test set; the full routine scales by the current view's vertical
// resolution.
LONG EngMulDocUnit(LONG n)
{
    return n * g_engInsertSeams.lDocUnitFactor;
}
