// objectseams.cpp: stand-ins of the editing steps of the object commands.
#include "commands/objectseams.h"

#include "engine/seamlog.h"

EDTOBJSEAMS g_edtObjSeams{};

// SEAM: see objectseams.h.
int EdtGotoCodeOfKind(DWORD dwPosition, int iKind)
{
    EngSeamRecord("EdtGotoCodeOfKind", static_cast<LONG>(dwPosition));
    EngSeamRecord("EdtGotoCodeOfKind", iKind);
    return g_edtObjSeams.nGotoAnswer;
}
