// selseams.cpp: see selseams.h.
#include "core/selseams.h"

#include "engine/seamlog.h"

BOOL g_fAppSelEndsOrdered = FALSE;

// SEAM: see selseams.h.
BOOL AppSelectionEndsOrdered()
{
    EngSeamRecord("AppSelectionEndsOrdered");
    return g_fAppSelEndsOrdered;
}
