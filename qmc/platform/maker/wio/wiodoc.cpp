// wiodoc.cpp: document files created by path, and the open flags of a file record.
#include "platform/maker/wio/wiodoc.h"

#include "platform/maker/wio/qmcfile.h"

WFILE* WioDocCreate(const char* pszPath, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor)
{
    if (pszPath == nullptr) {
        commonerr = kWioErrBadArg;   // a null name would make a temporary file nobody asked for
        return nullptr;
    }
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = createQMCFile(pName, bProduct, bKind, bMajor, bMinor);
    const int nError = commonerr;    // the free below must not hide the create's own error
    wfreeQMFNAME(pName);
    commonerr = nError;
    return pFile;
}

DWORD WioFileOpenFlags(const WFILE* pFile)
{
    return pFile == nullptr ? 0 : pFile->dwMode;
}
