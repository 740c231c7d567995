// importseams.h: the embedded objects' import of an object packet (type 112), until the
// embedded-objects subsystem lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// What the stand-in answers from; tests set it.
struct OBJIMPORTSEAMS {
    WORD wImported;            // the id ObjImportObjectPacket answers; 0: none
};
extern OBJIMPORTSEAMS g_objImportSeams;

// SEAM: brings the object of file packet wFileId into the document (nMode 1: an import) and
// answers the id of its packet there, 0 when it brings none (the import then copies the
// packet). Answers wImported; records its call with the file id.
[[nodiscard]] WORD ObjImportObjectPacket(int nMode, WFILE* pFile, WORD wFileId);
