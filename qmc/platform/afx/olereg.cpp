// olereg.cpp: type-library registration for the framework.
#include "platform/afx/olereg.h"

#include "platform/com/typelib.h"
#include "platform/win/process.h"

#include <string>

// Passes type library registration and removal on to the component layer, with a path that is
// either given or asked of the process, and reduces each result code to TRUE or FALSE.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCTSTR pszFileName, LPCTSTR pszHelpDir)
{
    std::string strPath;
    if (pszFileName != nullptr) {
        strPath = pszFileName;
    } else {
        char sz[4096];
        DWORD cch = GetModuleFileNameA(hInstance, sz, sizeof(sz));
        // GetModuleFileNameA answers the buffer size when it had to cut the path, so a full buffer
        // counts as a failure just like 0.
        if (cch == 0 || cch >= sizeof(sz))
            cch = GetModuleFileNameA(nullptr, sz, sizeof(sz));
        if (cch == 0 || cch >= sizeof(sz))
            return FALSE;
        strPath.assign(sz, cch);
    }
    return SUCCEEDED(ComRegisterTypeLib(tlid, strPath.c_str(), pszHelpDir));
}

BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor, LCID lcid)
{
    return SUCCEEDED(UnRegisterTypeLib(tlid, wVerMajor, wVerMinor, lcid, SYS_WIN32));
}
