// wnet.cpp: the network service's file naming.
#include "platform/maker/wnet/wnet.h"

#include <cstring>
#include <string>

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
