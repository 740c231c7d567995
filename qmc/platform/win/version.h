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
