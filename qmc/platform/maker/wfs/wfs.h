// wfs.h: the file-system functions of the maker's shared-services library.
#pragma once

#include "platform/win/wintypes.h"

// TRUE when the path names an existing file (not a folder); FALSE for a null or empty path.
BOOL WfsDoesFileExist(LPCSTR pszPath);
