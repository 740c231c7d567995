// dataimportseams.h: the data import of spreadsheets and databases as the conversion open hands
// files to it, until the merge's data import is built.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// What MrgImportDataFile answers.
enum : int {
    kMrgImportFailed = 0,      // nothing imported
    kMrgImportChoose = 1,      // the user must choose in the data-import dialog
    kMrgImportMade = 2,        // *ppFile is the open native file of the imported data
};

// What the stand-ins answer; tests set it.
struct MRGDATAIMPORTSEAMS {
    int nResult;               // MrgImportDataFile's answer (0: no data source)
    WFILE* pFile;              // the file it hands over with kMrgImportMade (the caller owns it)
};
extern MRGDATAIMPORTSEAMS g_mrgDataImportSeams;

// SEAM: imports the spreadsheet or database file at pszPath (format nCode) as a native document
// file; fFlag 0 asks for a plain import (no cache, no import into the document). The full
// import reads the data through its readers; the stand-in has no data source, answers
// g_mrgDataImportSeams.nResult (with its file for kMrgImportMade) and records the format code.
[[nodiscard]] int MrgImportDataFile(LPCSTR pszPath, int nCode, int fFlag, WFILE** ppFile);
// SEAM: after a failed data or text import, reports and clears the import state. Records its call.
void MrgImportCleanup();
