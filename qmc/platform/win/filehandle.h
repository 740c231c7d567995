// filehandle.h: files opened by handle: CreateFileA and the reads, writes, seeks, sizes and
// times of an open file. A file handle names a FILEOBJ in the kernel-object table; closing the
// last holder closes the descriptor (and removes a delete-on-close file).
#pragma once

#include "platform/win/filestat.h"
#include "platform/win/handles.h"
#include "platform/win/wintypes.h"

#include <string>

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define INVALID_SET_FILE_POINTER (static_cast<DWORD>(-1))
#define INVALID_FILE_SIZE (static_cast<DWORD>(-1))

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// One open file. Handles share it; the descriptor closes when the last holder lets go.
struct FILEOBJ : KOBJ {
    int fd = -1;
    DWORD dwAccess = 0;            // GENERIC_READ and GENERIC_WRITE as asked at the open
    bool bDeleteOnClose = false;
    std::string strPath;           // absolute path at the open, for delete-on-close
    ~FILEOBJ() override;
    KOBJKIND Kind() const override { return KOBJKIND::File; }
};

// Opens or creates a file. Share modes are accepted and not enforced (POSIX files have no
// share locks); FILE_ATTRIBUTE_READONLY on a new file creates it without write permission;
// FILE_FLAG_DELETE_ON_CLOSE removes the file when its last handle closes. A file whose
// read-only attribute is set refuses write access with ERROR_ACCESS_DENIED, and so does a
// folder. After CREATE_ALWAYS or OPEN_ALWAYS the last error is ERROR_ALREADY_EXISTS when the
// file was there, else 0. INVALID_HANDLE_VALUE on failure.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Reads up to nNumberOfBytesToRead bytes at the file position; at the end of the file TRUE
// with fewer bytes (0 once at the end). Overlapped reads are not supported (FALSE with
// ERROR_INVALID_PARAMETER).
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);

// Moves the file position. Without lpDistanceToMoveHigh the distance is the signed 32-bit
// lDistanceToMove; with it the two make one signed 64-bit distance and the high half of the
// new position is written back. Answers the low half of the new position, or
// INVALID_SET_FILE_POINTER with the last error set (ERROR_NEGATIVE_SEEK before the start);
// a caller with a high word tells a real failure by a last error other than 0.
DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                            DWORD dwMoveMethod);
// Cuts or extends the file to the current position.
BOOL WINAPI SetEndOfFile(HANDLE hFile);
// The low half of the size, the high half through lpFileSizeHigh; INVALID_FILE_SIZE with the
// last error set on failure (and, with a high word, 0 as the last error on success).
DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL WINAPI FlushFileBuffers(HANDLE hFile);
// Times of an open file; any pointer may be null. The creation time is the birth time where
// the file system keeps one, else the last write time; SetFileTime cannot change it and
// ignores it.
BOOL WINAPI GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                        LPFILETIME lpLastWriteTime);
BOOL WINAPI SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                        const FILETIME* lpLastWriteTime);

// The open file behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<FILEOBJ> FileFromHandle(HANDLE hFile);
