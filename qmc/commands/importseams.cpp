// importseams.cpp: stand-in for the tables' name check of imported table-name packets.
#include "commands/importseams.h"

#include "engine/seamlog.h"

EDTIMPORTSEAMS g_edtImportSeams{};

// SEAM: the editing layer checks the names against the document's tables; the stand-in answers
// the switch.
int EdtAcceptImportedNames(BYTE bType, DWORD dwId)
{
    EngSeamRecord("EdtAcceptImportedNames", LONG(dwId) | (LONG(bType) << 16));
    return g_edtImportSeams.fRefuse ? 1 : 0;
}

// SEAM: the editing layer resets its state for the document; recorded until it lands.
void EdtResetAfterLoad()
{
    EngSeamRecord("EdtResetAfterLoad");
}
