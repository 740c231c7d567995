// exportseams.cpp: the recording stand-in of the structured export check.
#include "sgml/exportseams.h"

#include "engine/seamlog.h"

SGCEXPORTSEAMS g_sgcExportSeams{};

BOOL SgcCheckExportTarget(WORD wFormat)
{
    EngSeamRecord("SgcCheckExportTarget", LONG(wFormat));
    return g_sgcExportSeams.fRefuse ? FALSE : TRUE;
}
