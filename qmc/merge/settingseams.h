// settingseams.h: the import group's changed flags and its writer, as the settings saver and the
// preference commands use them, until the merge's import settings are built.
#pragma once

#include "platform/win/wintypes.h"

// The import group's changed flags: the four delimiter texts, and the metafile option.
struct MRGIMPORTFLAGS {
    DWORD fDelimiters;
    DWORD fMetafile;
};
extern MRGIMPORTFLAGS g_mrgImportFlags;
// What the writer answers; tests set it.
extern BOOL g_fMrgSaveImportAnswer;

// SEAM: writes the import group (step 8 of the settings save); records the flags (delimiters
// 1, metafile 2), lowers them and answers TRUE unless a test set g_fMrgSaveImportAnswer to
// FALSE, when the flags stay. The import will write the four texts and the metafile option to
// "Import", each flag lowered after its own writes succeeded.
BOOL MrgSaveImportOptions();
