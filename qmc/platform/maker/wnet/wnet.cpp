// wnet.cpp: the network service's file naming.
#include "platform/maker/wnet/wnet.h"

#include "platform/win/process.h"

#include <cstring>
#include <string>

// Joins file name parts and fetches the login name, each into a caller's buffer whose size counts
// the terminator.
BOOL WnetCr8MangledFile(LPCSTR pszPrefix, LPCSTR pszExtension, LPCSTR pszBase, LPSTR pszOut, DWORD cbOut)
{
    if (pszPrefix == nullptr || pszExtension == nullptr || pszBase == nullptr || pszOut == nullptr || *pszBase == '\0')
        return FALSE;
    const std::string strName = std::string(pszPrefix) + pszBase + pszExtension;
    if (strName.size() + 1 > cbOut)
        return FALSE;
    std::memcpy(pszOut, strName.c_str(), strName.size() + 1);
    return TRUE;
}

BOOL WnetGetLoginAlias(LPSTR pszOut, DWORD cbOut)
{
    if (pszOut == nullptr || cbOut == 0)
        return FALSE;
    pszOut[0] = '\0';
    // GetUserNameA overwrites the size it is given, so it gets a copy.
    DWORD cb = cbOut;
    if (!GetUserNameA(pszOut, &cb) || pszOut[0] == '\0') {
        // Empties whatever a failed call may have left behind.
        pszOut[0] = '\0';
        return FALSE;
    }
    return TRUE;
}
