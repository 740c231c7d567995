// filestat.h: what a POSIX stat record and errno mean in Win32's terms, shared by the file
// functions: attribute bits, FILETIME stamps and the last error a failed path operation leaves.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#include <ctime>
#include <string>
#include <sys/stat.h>

#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100


// The attribute bits Win32 would give the file that st describes; strName is its last path
// component (a name beginning with '.' is hidden, as such names are on Linux).
DWORD FileAttributesFromStat(const struct stat& st, const std::string& strName);

// 100-nanosecond intervals since 1601-01-01 UTC, the unit of FILETIME, and back.
FILETIME FileTimeFromTimespec(const timespec& ts);
timespec FileTimespecFromFileTime(const FILETIME& ft);

// The creation time of a file: its birth time where the file system keeps one, else its last
// write time. fd may be -1 to look the path up instead.
FILETIME FileCreationTime(int fd, const std::string& strPath, const struct stat& st);

// Sets the last error for an operation on strPath that failed with nErrno. A missing name
// answers ERROR_FILE_NOT_FOUND when its folder exists and ERROR_PATH_NOT_FOUND when it does
// not, as Win32 tells the two apart.
void FileSetLastErrorForPath(int nErrno, const std::string& strPath);
