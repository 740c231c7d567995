// selection.cpp: see selection.h.
#include "docwnd/selection.h"

#include "docwnd/docservices.h"
#include "engine/engstate.h"

// Resolves both marks to positions and returns the distance without its sign, so a backward
// selection counts the same: 40 and 25 give 15.
DWORD VwGetSelectionLength()
{
    if (g_eng.doc.wSelection == 0)
        return 0;
    const LONG lInsert = VwGetMarkPosition(g_eng.doc.hSavedInsertMark);
    const LONG lAnchor = VwGetMarkPosition(g_eng.doc.hSelAnchor);
    if (lInsert < 0 || lAnchor < 0)
        return 0;
    return DWORD(lInsert > lAnchor ? lInsert - lAnchor : lAnchor - lInsert);
}
