// fileops.h: operations on files and folders by name: delete, copy, move and rename, create and
// remove folders, and read or change attributes.
#pragma once

#include "platform/win/filestat.h"
#include "platform/win/wintypes.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

// Removes a file. A folder or a file with the read-only attribute answers ERROR_ACCESS_DENIED.
BOOL WINAPI DeleteFileA(LPCSTR lpFileName);

// Copies a file's bytes, its permission bits and its last write time. With bFailIfExists an
// existing target answers ERROR_FILE_EXISTS and is left alone; without it the target is
// replaced, unless it is read-only or a folder (ERROR_ACCESS_DENIED).
BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);

// Renames or moves a file or folder. An existing target answers ERROR_ALREADY_EXISTS unless
// MOVEFILE_REPLACE_EXISTING is given (a file replaces a file, never a folder or a read-only
// file). Between file systems a file is copied and the source removed only with
// MOVEFILE_COPY_ALLOWED, else ERROR_NOT_SAME_DEVICE; folders never cross.
BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
// MoveFileExA with MOVEFILE_COPY_ALLOWED: a file may move to another file system.
BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);

// Creates one folder; ERROR_ALREADY_EXISTS when the name is taken, ERROR_PATH_NOT_FOUND when
// its parent is missing.
BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// Removes an empty folder; ERROR_DIR_NOT_EMPTY otherwise, ERROR_DIRECTORY for a file.
BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName);

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_READONLY when the owner may not write,
// FILE_ATTRIBUTE_HIDDEN for a name beginning with '.'; a plain file with none of these answers
// FILE_ATTRIBUTE_ARCHIVE. INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND for a missing name.
DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName);
// Only FILE_ATTRIBUTE_READONLY changes anything: set, it takes every write permission away;
// clear, it gives the owner write permission back. The other bits are accepted and kept as
// the file system keeps them.
BOOL WINAPI SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes);

// ---- The old open call, for the existence test ----

using HFILE = int;
#define HFILE_ERROR (-1)
#define OFS_MAXPATHNAME 128
#define OF_EXIST 0x00004000
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    WORD Reserved1;
    WORD Reserved2;
    char szPathName[OFS_MAXPATHNAME];   // the name, cut to fit
};
// Only OF_EXIST: 1 when the file (or folder) exists, else HFILE_ERROR with the error in
// nErrCode and the last error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED).
// Any other use answers HFILE_ERROR with ERROR_INVALID_PARAMETER.
HFILE WINAPI OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle);

// Whether another open of the file holds a lock on it (a whole-file lock of flock, or a record
// lock of another process or open): what "in use" means here, as POSIX files have no share
// modes. FALSE for a file that cannot be opened.
BOOL PlatFileLockedByOther(LPCSTR lpFileName);
