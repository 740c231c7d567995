// settingseams.cpp: stand-in for the import group's writer.
#include "merge/settingseams.h"

#include "engine/seamlog.h"

MRGIMPORTFLAGS g_mrgImportFlags;
BOOL g_fMrgSaveImportAnswer = TRUE;

// SEAM: the import will write its group; this records the flags and answers the test's value.
BOOL MrgSaveImportOptions()
{
    EngSeamRecord("MrgSaveImportOptions", LONG((g_mrgImportFlags.fDelimiters != 0 ? 1 : 0) |
                                               (g_mrgImportFlags.fMetafile != 0 ? 2 : 0)));
    if (!g_fMrgSaveImportAnswer)
        return FALSE;
    g_mrgImportFlags = MRGIMPORTFLAGS{};
    return TRUE;
}
