// wiodoc.cpp: document files created by path, and the open flags of a file record.
#include "platform/maker/wio/wiodoc.h"

#include "platform/maker/wio/qmcfile.h"

#include <sys/stat.h>

WFILE* WioDocCreate(const char* pszPath, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor)
{
    if (pszPath == nullptr) {
        commonerr = kWioErrBadArg;   // a null name would make a temporary file nobody asked for
        return nullptr;
    }
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
    if (pName == nullptr)
        return nullptr;
    struct stat st {};
    const bool bExisted = stat(pszPath, &st) == 0;
    WFILE* pFile = createQMCFile(pName, bProduct, bKind, bMajor, bMinor);
    const int nError = commonerr;    // the clean-up below must not hide the create's own error
    // The open may have made the file before it failed (its record or name out of memory): an
    // empty file left there would later be taken for a file that is not a document.
    if (pFile == nullptr && !bExisted)
        wdelete(pName);
    wfreeQMFNAME(pName);
    commonerr = nError;
    return pFile;
}

DWORD WioFileOpenFlags(const WFILE* pFile)
{
    return pFile == nullptr ? 0 : pFile->dwMode;
}
