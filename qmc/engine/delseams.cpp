// delseams.cpp: engine routines of later work that code deletion calls (stand-ins).
#include "engine/delseams.h"

#include "engine/seamlog.h"

// SEAM: see delseams.h.
void EngCloseSubDocByKey(WORD wKey)
{
    EngSeamRecord("EngCloseSubDocByKey", wKey);
}
