// wioflags.cpp: a record's flags (its writable bit, which can be turned off) and the opens of a
// file by the namespace item that names it.
#include "platform/maker/wio/internal.h"

#include "platform/com/comobj.h"
#include "platform/com/variant.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/win/codepage.h"

#include <string>

// Reports and changes a record's flags, and opens files through the namespace item that names
// them. The writable bit is not kept with the other flags: wflags works it out from the open mode
// and bWritesRefused, so wSetFlags can take writing away and give it back, but cannot grant it to
// a record opened without kWioWrite. WioMonikerOpen gets the path from WioItemPath and lets the
// mode choose between the save open and the plain one.
DWORD wflags(WFILE* pFile)
{
    if (pFile == nullptr)
        return 0;
    const bool fWritable = (pFile->dwMode & kWioWrite) != 0 && !pFile->bWritesRefused;
    return (pFile->dwUserFlags & ~kWioFlagWritable) | (fWritable ? kWioFlagWritable : 0);
}

int wSetFlags(WFILE* pFile, DWORD dwFlags)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    pFile->dwUserFlags = dwFlags & ~kWioFlagWritable;
    pFile->bWritesRefused = (dwFlags & kWioFlagWritable) == 0;
    return 0;
}

IMoniker* WioQMFNameToMoniker(const QMFNAME* pName)
{
    if (pName == nullptr || pName->wForm != kQmfnItem || pName->pValue == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    auto* pItem = static_cast<IMoniker*>(pName->pValue);
    // The caller gets a reference of its own to release; the one the name record holds is not
    // touched.
    pItem->AddRef();
    return pItem;
}

std::string WioItemPath(IMoniker* pItem)
{
    if (pItem == nullptr)
        return {};
    IOfobProps* pProps = nullptr;
    if (FAILED(pItem->QueryInterface(IID_IOfobProps, reinterpret_cast<void**>(&pProps))) || pProps == nullptr)
        return {};
    VARIANT var{};
    const HRESULT hr = pProps->Access(kOfobRead, 0, 0, kOfobPropFileName, &var);
    pProps->Release();
    std::string strPath;
    if (SUCCEEDED(hr) && var.vt == (VT_ARRAY | VT_I2) && var.parray != nullptr) {
        const auto* pwsz = static_cast<const WCHAR*>(var.parray->pvData);
        const ULONG cMax = var.parray->rgsabound[0].cElements;
        ULONG cch = 0;
        // The array's element count bounds the scan, so text that fills the array without a
        // terminator ends there.
        while (cch < cMax && pwsz[cch] != 0)
            ++cch;
        strPath = PlatUtf16ToUtf8(pwsz, cch);
    }
    (void)VariantClear(&var);
    return strPath;
}

WFILE* WioMonikerOpen(IMoniker* pItem, DWORD dwMode, WORD* pwKind)
{
    if (pwKind != nullptr)
        *pwKind = 0;
    if (pItem == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    const std::string strPath = WioItemPath(pItem);
    // An empty path is the one sign of failure WioItemPath gives, whatever went wrong inside it.
    if (strPath.empty()) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    // The save modes open the file for a save: what is written lands only at the commit.
    const bool fSave = dwMode == kWioModeSave || dwMode == kWioModeSaveCompound || dwMode == kWioModeReopenCompound
                     || dwMode == kWioModeSaveTemp;
    WFILE* pFile = fSave ? WioFileOpenForSave(strPath.c_str(), dwMode) : WioFileOpen(strPath.c_str(), dwMode);
    if (pFile != nullptr && pwKind != nullptr)
        *pwKind = pFile->wKind;
    return pFile;
}
