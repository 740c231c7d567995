// importseams.h: the tables' name check of imported table-name packets (types 102 to 104),
// until the editing layer builds it.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers from; tests set it.
struct EDTIMPORTSEAMS {
    BOOL fRefuse;              // EdtAcceptImportedNames refuses every packet
};
extern EDTIMPORTSEAMS g_edtImportSeams;

// SEAM: the check of an imported table-name packet of type bType: non-zero when it must be
// refused. Answers fRefuse; records its call with the packet id.
[[nodiscard]] int EdtAcceptImportedNames(BYTE bType, DWORD dwId);
