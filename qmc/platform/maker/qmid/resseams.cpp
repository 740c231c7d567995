// resseams.cpp: stand-ins for the menu library's resource walk, copy and associations. Each
// records its call; no store has resources for them yet, so nothing is found or copied.
#include "platform/maker/qmid/resseams.h"

#include "platform/seamhook.h"

// SEAM: see resseams.h.
WORD QmidResFindFirst(WORD /*wStore*/, WORD wType, WCHAR16* pwzName, int cchName)
{
    EngSeamRecord("QmidResFindFirst", wType);
    if (pwzName != nullptr && cchName > 0)
        pwzName[0] = 0;
    return kQmidResNone;
}

// SEAM: see resseams.h.
WORD QmidResFindNext(WORD /*wStore*/, WORD wType, WORD /*wPrevious*/, WCHAR16* pwzName, int cchName)
{
    EngSeamRecord("QmidResFindNext", wType);
    if (pwzName != nullptr && cchName > 0)
        pwzName[0] = 0;
    return kQmidResNone;
}

QMIDRESSEAMS g_qmidResSeams;

// SEAM: see resseams.h.
WORD QmidResCopy(WORD /*wTarget*/, WORD /*wSource*/, const WCHAR16* /*pwzName*/, WORD wId, WORD /*wType*/)
{
    EngSeamRecord("QmidResCopy", wId);
    return g_qmidResSeams.wCopyId;
}

// SEAM: see resseams.h.
BOOL QmidResExists(WORD /*wStore*/, WORD wType, const WCHAR16* /*pwzName*/)
{
    EngSeamRecord("QmidResExists", wType);
    return g_qmidResSeams.fExists;
}

// SEAM: see resseams.h.
BOOL QmidResDelete(WORD /*wStore*/, WORD wType, const WCHAR16* /*pwzName*/)
{
    EngSeamRecord("QmidResDelete", wType);
    return g_qmidResSeams.fDeleteSucceeds;
}

// SEAM: see resseams.h.
BOOL QmidAssociationSet(WORD wFeature, const QMIDASSOCSET* pSet)
{
    EngSeamRecord("QmidAssociationSet", wFeature);
    if (pSet != nullptr)
        g_qmidResSeams.lastSet = *pSet;
    g_qmidResSeams.wLastFeature = wFeature;
    ++g_qmidResSeams.cSets;
    return TRUE;
}
