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
