// importseams.cpp: stand-in for the embedded objects' import of an object packet.
#include "objects/importseams.h"

#include "engine/seamlog.h"

OBJIMPORTSEAMS g_objImportSeams{};

// SEAM: the embedded-objects subsystem loads the object and writes its own packet; the stand-in
// answers the switch.
WORD ObjImportObjectPacket(int nMode, WFILE* pFile, WORD wFileId)
{
    (void)nMode;
    (void)pFile;
    EngSeamRecord("ObjImportObjectPacket", LONG(wFileId));
    return g_objImportSeams.wImported;
}
