// seams.cpp: stand-ins for the file layer's state whose own work is not built yet.
#include "files/seams.h"

#include "engine/codes.h"

#include <cstring>

// SEAM: the file layer asks the document-management service whether it knows the path; the
// stand-in knows its paths by their prefix.
BOOL FmtIsOdmaPath(LPCSTR pszPath)
{
    return pszPath != nullptr && std::strstr(pszPath, "::ODMA") != nullptr ? TRUE : FALSE;
}
