// exportseams.h: the structured-document checks a save makes before it writes a structured
// format, until the structured editing commands land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct SGCEXPORTSEAMS {
    BOOL fRefuse;              // SgcCheckExportTarget refuses
};
extern SGCEXPORTSEAMS g_sgcExportSeams;

// SEAM: the structured editor will check that the document can be written as wFormat (227, 224,
// 222 or 223) and prepare the export; FALSE refuses the save. The stand-in records the format.
[[nodiscard]] BOOL SgcCheckExportTarget(WORD wFormat);
