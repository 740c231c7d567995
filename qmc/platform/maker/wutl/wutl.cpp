// wutl.cpp: the command-line scanner: splitting a line into switches and bare arguments, and
// handing them to the caller one by one.
#include "platform/maker/wutl/wutl.h"

#include "platform/path.h"
#include "platform/win/heap.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"

#include <cstring>
#include <new>

namespace {

// The record of one argument, its quotes already removed.
WUTLPARAM WutlMakeParam(const std::string& strArg, DWORD dwPosition)
{
    // Starts out as a bare argument whose value is the whole text; an empty argument leaves in
    // this form.
    WUTLPARAM param{false, true, {}, strArg, dwPosition, 0};
    if (strArg.empty() || strArg[0] != '-')
        return param;
    param.fSwitch = true;
    // The quotes are already gone here, so "-x" in quotes still becomes a switch.
    const size_t iEquals = strArg.find('=');
    if (iEquals == std::string::npos) {
        param.fHasValue = false;
        param.strName = strArg.substr(1);
        param.strValue.clear();
        return param;
    }
    // For -out=a=b, iEquals is 4, so the name is the three characters "out" and the value is
    // "a=b". With -out= the value is empty but fHasValue stays true.
    param.strName = strArg.substr(1, iEquals - 1);
    param.strValue = strArg.substr(iEquals + 1);
    return param;
}

}  // namespace

std::vector<WUTLPARAM> WutlSplitParams(LPCSTR pszCmdLine)
{
    std::vector<WUTLPARAM> params;
    if (pszCmdLine == nullptr)
        return params;
    const char* p = pszCmdLine;
    while (*p != '\0') {
        while (WutlIsBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        // One argument: blanks inside double quotes belong to it; the quotes themselves go.
        std::string strArg;
        bool fQuoted = false;
        bool fHadQuote = false;
        // Quotes may open and close inside an argument: -f="a b"c gives -f=a bc. An unclosed quote
        // takes in the rest of the line.
        for (; *p != '\0' && (fQuoted || !WutlIsBlank(*p)); ++p) {
            if (*p == '"') {
                fQuoted = !fQuoted;
                fHadQuote = true;
                continue;
            }
            strArg += *p;
        }
        // An argument of nothing but quotes ("") is still an argument: an empty value.
        if (!strArg.empty() || fHadQuote)
            params.push_back(WutlMakeParam(strArg, static_cast<DWORD>(params.size() + 1)));
    }
    return params;
}

WUTLTASKPARAM* WutlAllocTaskParam()
{
    void* p = HeapAlloc(GetProcessHeap(), 0, sizeof(WUTLTASKPARAM));
    if (p == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // HeapAlloc returns raw bytes, so the vector inside must be constructed before WutlFindParams
    // can assign to it.
    return new (p) WUTLTASKPARAM;
}

void WutlFreeTaskParam(WUTLTASKPARAM* pBlock)
{
    if (pBlock == nullptr)
        return;
    // Releases the vector's own storage, which HeapFree knows nothing about.
    pBlock->~WUTLTASKPARAM();
    HeapFree(GetProcessHeap(), 0, pBlock);
}

int WutlFindParams(LPCSTR pszCmdLine, WUTLTASKPARAM* pBlock, WUTLPARAMCALLBACK pfnCallback)
{
    if (pBlock == nullptr || pfnCallback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Filled before the first callback, so the texts passed on point into the block and outlive
    // the scan. A callback must not scan into the same block, since that would replace the vector
    // under the loop.
    pBlock->params = WutlSplitParams(pszCmdLine);
    for (const WUTLPARAM& param : pBlock->params) {
        const char* pszSwitch = param.fSwitch ? param.strName.c_str() : nullptr;
        const char* pszValue = param.fHasValue ? param.strValue.c_str() : nullptr;
        pfnCallback(pszSwitch, pszValue, param.dwMajor, param.dwMinor);
    }
    return static_cast<int>(pBlock->params.size());
}

int WutlGetSharedPath(LPSTR pszOut, int cbOut)
{
    if (pszOut == nullptr || cbOut <= 0)
        return 0;
    pszOut[0] = '\0';
    char szProgram[1024];
    const DWORD cch = GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    // A truncated path is reported as the full buffer size, so 1024 counts as failure.
    if (cch == 0 || cch >= sizeof szProgram)
        return 0;
    const std::string strFolder = PathSplit(szProgram).strFolder;
    // The extra byte is the terminator: a folder of 10 characters needs cbOut of at least 11.
    if (strFolder.empty() || strFolder.size() + 1 > size_t(cbOut))
        return 0;
    std::memcpy(pszOut, strFolder.c_str(), strFolder.size() + 1);
    return int(strFolder.size());
}
