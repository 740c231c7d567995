// wfs.h: the file-system functions of the maker's shared-services library.
#pragma once

#include "platform/win/wintypes.h"

// TRUE when the path names an existing file (not a folder); FALSE for a null or empty path.
BOOL WfsDoesFileExist(LPCSTR pszPath);

#include <string>

// A path cut at its last separator into its folder and its file name (either output may be
// null): "a/b.txt" gives "a" and "b.txt". A null path gives two empty texts.
void WfsPathSplit(LPCSTR pszPath, std::string* pstrFolder, std::string* pstrName);

// The path shortened to fit cxRoom: pixels in hdc's font, or characters without a DC. Whole
// middle components become "..." one after another, from the first, keeping the first
// component and the file name ("/home/.../name"); only when that still does not fit is the
// text cut at its end, ending in "...". A path that fits is answered as it is.
std::string SquashFilename(LPCSTR pszPath, HDC hdc, int cxRoom);
