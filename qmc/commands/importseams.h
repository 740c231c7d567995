// importseams.h: the editing layer's part in an import and a load: the tables' name check of
// imported table-name packets (types 102 to 104) and the reset after a failed load, until the
// editing layer builds them. The conversion of an area's texts is commands/charmapping.h's.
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

// SEAM: the editing layer's reset after a load that failed (load flag 0x100); recorded until it
// lands.
void EdtResetAfterLoad();
