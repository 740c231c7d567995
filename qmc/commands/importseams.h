// importseams.h: the editing layer's part in an import and a load: the tables' name check of
// imported table-name packets (types 102 to 104), the conversion of an area's texts and the reset
// after a failed load, until the editing layer builds them.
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

// SEAM: converts the texts of the bound prefix area from the file's map pFrom to the "US ASCII"
// map, after a load replaced a multi-byte map by the built-in one: 0, or 1 when it fails. The
// stand-in converts nothing and answers 0; records its call.
[[nodiscard]] int EdtConvertAreaText(const struct CHARMAP* pFrom);
// SEAM: the editing layer's reset after a load that failed (load flag 0x100); recorded until it
// lands.
void EdtResetAfterLoad();
