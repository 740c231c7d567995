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

// SEAM: see resseams.h.
WORD QmidResCopy(WORD /*wTarget*/, WORD /*wSource*/, const WCHAR16* /*pwzName*/, WORD wId, WORD /*wType*/)
{
    EngSeamRecord("QmidResCopy", wId);
    return kQmidResNone;
}

// SEAM: see resseams.h.
BOOL QmidAssociationSet(WORD /*wStore*/, int /*nKind*/, WORD wFeature, WORD /*wId*/)
{
    EngSeamRecord("QmidAssociationSet", wFeature);
    return TRUE;
}
