// labelsfile.cpp: opening, writing and closing labels files.
#include "files/labelsfile.h"

#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/fileops.h"

#include <string>

namespace {

// A file-name record of kind 0 (an 8-bit path); null when it cannot be made.
QMFNAME* PathName(const char* pszPath)
{
    return WioQMFNameAlloc(0, pszPath);
}

}  // namespace

WFILE* FilOpenLabelsFile(const char* pszPath, BOOL* pfReadOnly)
{
    *pfReadOnly = FALSE;
    if (pszPath == nullptr || *pszPath == '\0')
        return nullptr;
    QMFNAME* pName = PathName(pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, kFilLabelsModeWrite);
    if (pFile == nullptr) {
        pFile = wopen(pName, kFilLabelsModeRead);
        *pfReadOnly = pFile != nullptr ? TRUE : FALSE;
    }
    WioQMFNameFree(pName);
    return pFile;
}

int FilWriteLabelsFile(const char* pszPath, PFXAREA* pArea, WFILE* pOpen)
{
    // The new file is written whole beside the old one, which a failure leaves as it was.
    const std::string strNew = std::string(pszPath != nullptr ? pszPath : "") + "~";
    QMFNAME* pName = pszPath != nullptr ? PathName(strNew.c_str()) : nullptr;
    if (pName == nullptr) {
        FilCloseFileIfOpen(pOpen);
        return 1;
    }
    WFILE* pNew = createQMCFile(pName, kFilLabelsProduct, kFilLabelsKind, 0, 0);
    WioQMFNameFree(pName);
    bool fWritten = false;
    if (pNew != nullptr) {
        fWritten = savePrefix(pArea, pNew) == 0 && updateFileHeader(pNew, wfsize(pNew)) == 0;
        fWritten = wclose(pNew) == 0 && fWritten;
    }
    FilCloseFileIfOpen(pOpen);
    if (!fWritten || !MoveFileExA(strNew.c_str(), pszPath, MOVEFILE_REPLACE_EXISTING)) {
        if (pNew != nullptr)
            DeleteFileA(strNew.c_str());
        return 1;
    }
    return 0;
}

void FilCloseFileIfOpen(WFILE* pFile)
{
    if (pFile != nullptr)
        wclose(pFile);
}
