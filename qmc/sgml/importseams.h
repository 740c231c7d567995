// importseams.h: the structured-document importer and the template projects as the file layer
// calls them, until the SGML and XML import is built.
#pragma once

#include "platform/win/wintypes.h"

struct QMFNAME;
struct WFILE;

// What the stand-ins answer; tests set it.
struct SGMIMPORTSEAMS {
    BOOL fAvailable;           // the structured importer is installed
    BOOL fConfirm;             // it asks that its formats be confirmed before an import
    BOOL fHtmlAsStructured;    // the setting to open HTML pages as structured documents
    int nMode;                 // the importer's mode flag
    WFILE* pFile;              // what SgmImportFile hands over (the caller owns it)
};
extern SGMIMPORTSEAMS g_sgmImportSeams;

// SEAM: whether the structured importer is available (g_sgmImportSeams.fAvailable).
[[nodiscard]] BOOL SgmImporterAvailable();
// SEAM: opens an SGML or XML file (nCode 222 to 224, 227) as a native document: fDetect when no
// format was forced, nMode the importer's mode flag, dwOpenMode the open's. The full importer
// parses the instance against its DTD; the stand-in answers g_sgmImportSeams.pFile (null: not
// imported) and records the code.
[[nodiscard]] WFILE* SgmImportFile(const QMFNAME* pName, BOOL fDetect, int nMode, DWORD dwOpenMode, int nCode);
// SEAM: loads the SGML project of template store nStore (pszPath its template, may be null)
// when it is not loaded already. The stand-in records the store.
void SgcLoadTemplateProject(int nStore, LPCSTR pszPath);
