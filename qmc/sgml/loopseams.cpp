// loopseams.cpp: recording stand-in for the SGML element list.
#include "sgml/loopseams.h"

#include "engine/seamlog.h"

BOOL g_fSgcElementListOpen = FALSE;

// SEAM: records the call; the list will show the elements valid at the cursor.
void SgcRefreshElementList()
{
    EngSeamRecord("SgcRefreshElementList");
}
