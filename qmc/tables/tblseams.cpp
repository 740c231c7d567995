// tblseams.cpp: stand-ins of table services. Each records its call.
#include "tables/tblseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

WORD g_wTblEditorMode = 0;

// SEAM: see tblseams.h.
WORD TblEditorMode()
{
    return g_wTblEditorMode;
}
