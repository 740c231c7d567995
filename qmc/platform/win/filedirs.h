// filedirs.h: the process's current folder, the per-user temporary folder and full path names:
// GetCurrentDirectoryA, SetCurrentDirectoryA, GetTempPathA, GetTempFileNameA, GetFullPathNameA,
// GetShortPathNameA
// and the C runtime's _getcwd, _chdir and _access.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// The current folder without a trailing separator (the root stays "/"). Answers its length
// without the terminator; when nBufferLength is too small, the size needed with the terminator
// and nothing written; 0 with the last error set when it cannot be read.
DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName);

// The per-user temporary folder (below QUILLMARK_HOME when it is set) with a trailing
// separator. Length and buffer rules as GetCurrentDirectoryA.
DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);

// Makes "<folder>/<up to 3 characters of the prefix><hex number>.TMP" in lpTempFileName
// (MAX_PATH bytes). With uUnique 0 the number is chosen so that the name is new and an empty
// file is created under it; otherwise the name is only formed. Answers the number used, 0 with
// the last error on failure.
UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// The name made absolute against the current folder and normalised; a trailing separator of the
// name is kept. *lpFilePart (when asked) points at the last component in the buffer, or is null
// when the answer ends with a separator. Length rules as GetCurrentDirectoryA.
DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);

// This file system keeps no second, short form of a name: the short path is the path as given.
// Length rules as GetCurrentDirectoryA; 0 with ERROR_INVALID_PARAMETER for a null or empty path.
DWORD WINAPI GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer);

// The C runtime's forms: _getcwd fills buffer (or, with a null buffer, a malloc'd one of at
// least maxlen bytes that the caller frees) and answers it, null with errno ERANGE when it does
// not fit; _chdir answers 0 or -1 with errno.
char* _getcwd(char* buffer, int maxlen);
int _chdir(const char* dirname);

// 0 when the path exists (mode 0), may be written (2), read (4) or both (6); -1 with errno
// otherwise (EACCES, ENOENT; EINVAL for any other mode). A file whose read-only attribute is
// set is never writable here, whoever asks.
int _access(const char* path, int mode);
