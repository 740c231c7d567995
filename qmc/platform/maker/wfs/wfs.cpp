// wfs.cpp: the file-system functions of the maker's shared-services library.
#include "platform/maker/wfs/wfs.h"

#include <sys/stat.h>

BOOL WfsDoesFileExist(LPCSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return FALSE;
    struct stat st {};
    if (stat(pszPath, &st) != 0)
        return FALSE;
    return S_ISDIR(st.st_mode) ? FALSE : TRUE;
}
