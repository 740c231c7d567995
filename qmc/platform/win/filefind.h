// filefind.h: listing a folder by pattern: FindFirstFileA, FindNextFileA and FindClose.
#pragma once

#include "platform/win/filestat.h"
#include "platform/win/wintypes.h"

#include <string_view>

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
using PWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// Starts a listing of the folder named by everything before the pattern's last separator
// (the current folder when there is none). The last component may hold '*' (any run of
// characters, none included) and '?' (exactly one character); letters match without regard to
// case, as on Win32, and "*.*" matches every name, a name without a dot too. "." and ".." are
// listed when the pattern matches them. Names come in byte order of their spelling. Fills
// *lpFindFileData with the first match and answers the search handle; INVALID_HANDLE_VALUE
// with ERROR_FILE_NOT_FOUND when nothing matches and ERROR_PATH_NOT_FOUND when the folder is
// missing.
HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
// The next match; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
// Ends a search; FALSE with ERROR_INVALID_HANDLE for a handle that is not a search.
BOOL WINAPI FindClose(HANDLE hFindFile);

// True when a name matches a pattern of '*' and '?' as FindFirstFileA matches.
bool FileNameMatches(std::string_view pattern, std::string_view name);
