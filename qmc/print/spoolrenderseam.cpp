// spoolrenderseam.cpp: the job file reader and renderer of spoolrender.h until they land.
#include "print/spoolrender.h"

// SEAM: the reader will check and keep every record of the job file by page, and the renderer
// will draw the pages onto a printer DC over a PDF surface; until then every job file is
// refused, so each job takes the failure road.
struct SPOOLJOBDATA {
    SPOOLJOBINFO info;
};

CSpoolJob::CSpoolJob() : m_pData(new SPOOLJOBDATA) {}

CSpoolJob::~CSpoolJob() = default;

BOOL CSpoolJob::Read(const std::string& strPath, std::string* pError)
{
    if (pError != nullptr)
        *pError = "job files cannot be read yet: " + strPath;
    return FALSE;
}

BOOL CSpoolJob::ReadBytes(const BYTE*, size_t, std::string* pError)
{
    if (pError != nullptr)
        *pError = "job files cannot be read yet";
    return FALSE;
}

const SPOOLJOBINFO& CSpoolJob::Info() const { return m_pData->info; }

const SPOOLJOBDATA& CSpoolJob::Data() const { return *m_pData; }

HDC SpoolCreatePrinterDC(const CSpoolJob&, LPCSTR, int) { return nullptr; }

BOOL SpoolRenderJob(const CSpoolJob&, HDC) { return FALSE; }

BOOL SpoolRenderPage(const CSpoolJob&, int, HDC, double) { return FALSE; }
