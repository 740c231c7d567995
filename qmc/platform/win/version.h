// version.h: the operating-system version the program is told it runs on. The platform reports
// the NT line, version 5.0 build 2195, so every branch the program keeps for NT holds here.
#pragma once

#include "platform/win/wintypes.h"

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
#define VER_NT_SERVER 0x0000003

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];          // service pack text; empty
};
using LPOSVERSIONINFOA = OSVERSIONINFOA*;

struct OSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
using LPOSVERSIONINFOEXA = OSVERSIONINFOEXA*;

static_assert(sizeof(OSVERSIONINFOA) == 148 && sizeof(OSVERSIONINFOEXA) == 156);

// Fills the record whose dwOSVersionInfoSize is the size of OSVERSIONINFOA or OSVERSIONINFOEXA;
// any other size (or a null record) fails with ERROR_INSUFFICIENT_BUFFER.
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation);
// The packed form: major in the low byte, minor in the next, the build in the high word (its top
// bit set for a platform other than NT).
DWORD WINAPI GetVersion();

// Makes GetVersionExA and GetVersion report another version, platform and build, so that a
// test can take the branches the program keeps for other systems.
void PlatSetVersionForTest(DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId, DWORD dwBuild = 0);
// Back to NT 5.0 build 2195.
void PlatResetVersionForTest();

// ---- Version information of files ----
// Only the program's own library carries version information: its file version is the build's
// (kPlatProgramFileVersion) and its language block is 040904E4. The block that
// GetFileVersionInfoA fills is our own layout: "QMVI", then zero-ended sub-block names each
// followed by its zero-ended value, ended by an empty name.
inline constexpr char kPlatProgramFileVersion[] = "10.0.0.1";

// The full path of the program's own library (the executable when the program is linked in).
const char* PlatOwnLibraryPath();
// The size of the file's version information, 0 (last error ERROR_RESOURCE_TYPE_NOT_FOUND) for a
// file without it; *lpdwHandle becomes 0.
DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle);
// Fills dwLen bytes with the file's version information; FALSE when the file has none or dwLen
// is too small (ERROR_INSUFFICIENT_BUFFER).
BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// The value of a sub-block ("\StringFileInfo\040904E4\FileVersion") of a filled block, with its
// length in characters including the terminator; FALSE when the block has no such value or is
// not a version block.
BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, LPUINT puLen);
