// odmapath.cpp: telling a document-management name from a file-system path.
#include "files/odmapath.h"

#include <cstring>

BOOL FmtIsOdmaPath(LPCSTR pszPath)
{
    return pszPath != nullptr && std::strstr(pszPath, "::ODMA") != nullptr ? TRUE : FALSE;
}
