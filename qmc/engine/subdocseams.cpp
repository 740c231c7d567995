// subdocseams.cpp: stand-ins for the sub-document levels the cursor is in.
#include "engine/subdocseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"

ENGSUBDOCCHAIN g_engSubDocChain{};
ENGSUBDOCSTATE g_engSubDocState{};

// SEAM: answers from the test's chain; the sub-document work will read the current document's.
WORD EngSubDocInnermostKind()
{
    const int n = g_engSubDocChain.cLevels;
    if (n <= 0 || n > kEngSubDocMaxLevels)
        return 0;
    return g_engSubDocChain.aLevels[n - 1].wKind;
}

// SEAM: records the entry left and drops the level; the parent's kind becomes the context kind.
// The sub-document work will save the text into its packet and select the parent.
WORD EngLeaveSubDocLevel()
{
    const int n = g_engSubDocChain.cLevels;
    if (n <= 0 || n > kEngSubDocMaxLevels)
        return 0;
    const WORD wEntry = g_engSubDocChain.aLevels[n - 1].wEntry;
    EngSeamRecord("EngLeaveSubDocLevel", wEntry);
    g_engSubDocChain.cLevels = n - 1;
    g_eng.doc.wContextKind = EngSubDocInnermostKind();
    return wEntry;
}
