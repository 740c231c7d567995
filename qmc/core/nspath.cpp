// nspath.cpp: opening a file by a user's name for it, a virtual path or a plain one.
#include "core/nspath.h"

#include "core/namespaces.h"
#include "platform/win/codepage.h"

#include <string>
#include <strings.h>

namespace {

// The plain path a virtual path stands for: its deepest existing part and the missing rest;
// false with the file layer's error when it has none.
bool NsPlainPathOf(const char* pszPath, std::string& strPlain)
{
    const int cch = MultiByteToWideChar(CP_UTF8, 0, pszPath, -1, nullptr, 0);
    if (cch <= 0) {
        commonerr = kWioErrNotFile;
        return false;
    }
    std::u16string ws(size_t(cch), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, pszPath, -1, ws.data(), cch);
    LPITEMIDLIST pidl = nullptr;
    LPWSTR pszTail = nullptr;
    HRESULT hr = SysIdListFromPath(ws.c_str(), &pidl, &pszTail);
    LPWSTR pszPlain = nullptr;
    if (SUCCEEDED(hr))
        hr = SysNamespacePathFromIdList(pidl, pszTail, &pszPlain, TRUE);
    ILFree(pidl);
    CoTaskMemFree(pszTail);
    if (FAILED(hr)) {
        commonerr = hr == E_OUTOFMEMORY ? kWioErrNoMemory : (hr == MK_E_SYNTAX ? kWioErrNoPath : kWioErrNotFile);
        return false;
    }
    strPlain = PlatUtf16ToUtf8(pszPlain, ComWideLen(pszPlain));
    CoTaskMemFree(pszPlain);
    return true;
}

}  // namespace

WFILE* SysParseNamespacePath(const char* pszPath, DWORD dwMode, DWORD /*dwReserved*/, WORD* pwKind)
{
    if (pwKind != nullptr)
        *pwKind = 0;
    if (pszPath == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    std::string strPath = pszPath;
    if (strPath.size() >= kSysVirtualRootLen && strncasecmp(pszPath, "@DADedadar", kSysVirtualRootLen) == 0 &&
        !NsPlainPathOf(pszPath, strPath))
        return nullptr;
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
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

LONG_PTR SysShellWndCall(UINT nCall, void* pArgs)
{
    if (nCall != kSysShellCallParse || pArgs == nullptr)
        return 0;
    auto* pParse = static_cast<SYSPARSEARGS*>(pArgs);
    return reinterpret_cast<LONG_PTR>(SysParseNamespacePath(pParse->pszPath, pParse->dwMode, pParse->dwReserved, pParse->pwKind));
}

LONG_PTR SysShellWndCall4(void* pArgs) { return SysShellWndCall(4, pArgs); }
