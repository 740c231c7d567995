// nspath.cpp: opening a file by a user's name for it.
#include "core/nspath.h"

// SEAM: a plain open of the path; the namespace layer will also resolve items of the shell
// namespace and document-management names to the file they stand for.
WFILE* SysParseNamespacePath(const char* pszPath, DWORD dwMode, DWORD /*dwReserved*/, WORD* pwKind)
{
    if (pwKind != nullptr)
        *pwKind = 0;
    if (pszPath == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, dwMode);
    const int nError = commonerr;    // the free below must not hide the open's own error
    wfreeQMFNAME(pName);
    commonerr = nError;
    if (pFile != nullptr && pwKind != nullptr)
        *pwKind = pFile->wKind;
    return pFile;
}
