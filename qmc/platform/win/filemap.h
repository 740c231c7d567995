// filemap.h: file mappings: memory shared by name between the processes of one user, on a
// file of the caller's or on memory of its own (a file in the runtime folder), and the views
// that map it into the process.
//
// A name is shared in the process (one name, one object) and with the user's other processes:
// a mapping on no file keeps its bytes in "map-<name>.mem" in the runtime folder, a mapping on
// a file leaves there a link to that file; a lock file beside the named mutexes' lock files
// tells whether any live process still has the name open. A name nobody has open is free: the
// next CreateFileMappingA makes it anew (zeroed), and OpenFileMappingA fails.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define FILE_MAP_WRITE 0x0002
#define FILE_MAP_READ 0x0004
#define FILE_MAP_ALL_ACCESS 0x000F001F

// A mapping of dwMaximumSizeLow bytes (the high word must be 0) under the name, on the file
// hFile or, for INVALID_HANDLE_VALUE, on memory of its own (a size of 0 is refused there). A
// file shorter than the size is extended; a size of 0 on a file takes the file's size. When
// the name is already open in this or another process of the user, the existing mapping is
// answered with ERROR_ALREADY_EXISTS and keeps its size and contents; otherwise the last error
// is cleared. Null on failure (ERROR_INVALID_PARAMETER, ERROR_INVALID_HANDLE for a name held
// by another kind of object, or the system's error).
HANDLE WINAPI CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                                 DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR lpName);
// A handle to a mapping of this name that this or another live process of the user has open;
// null with ERROR_FILE_NOT_FOUND when there is none.
HANDLE WINAPI OpenFileMappingA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Maps dwNumberOfBytesToMap bytes (0: to the end) from the offset, which must be a multiple
// of the page size. The view keeps the mapping alive after its handles are closed. Null with
// ERROR_INVALID_PARAMETER for a range outside the mapping.
LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                            DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
// Unmaps a view by its start address; FALSE with ERROR_INVALID_ADDRESS for any other address.
BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress);

// The size of a mapping in bytes (as made by its creator), 0 for a handle that is not one.
[[nodiscard]] SIZE_T PlatFileMappingSize(HANDLE hFileMappingObject);
