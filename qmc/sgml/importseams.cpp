// importseams.cpp: stand-ins for the structured-document importer and the template projects.
#include "sgml/importseams.h"

#include "engine/seamlog.h"

SGMIMPORTSEAMS g_sgmImportSeams{};

// SEAM: see importseams.h.
BOOL SgmImporterAvailable()
{
    return g_sgmImportSeams.fAvailable;
}

// SEAM: see importseams.h.
WFILE* SgmImportFile(const QMFNAME* /*pName*/, BOOL /*fDetect*/, int /*nMode*/, DWORD /*dwOpenMode*/, int nCode)
{
    EngSeamRecord("SgmImportFile", nCode);
    return g_sgmImportSeams.pFile;
}

// SEAM: see importseams.h.
void SgcLoadTemplateProject(int nStore, LPCSTR /*pszPath*/)
{
    EngSeamRecord("SgcLoadTemplateProject", nStore);
}
