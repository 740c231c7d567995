// version.cpp: GetVersionExA and GetVersion, and the hook by which a test changes what they say.
#include "platform/win/version.h"

#include "platform/win/winerror.h"

#include <cstring>
#include <mutex>

namespace {

struct VERSIONSTATE {
    std::mutex lock;
    DWORD dwMajor = 5;
    DWORD dwMinor = 0;
    DWORD dwBuild = 2195;
    DWORD dwPlatformId = VER_PLATFORM_WIN32_NT;
};

VERSIONSTATE& State()
{
    static VERSIONSTATE s_state;
    return s_state;
}

}  // namespace

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation)
{
    if (lpVersionInformation == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const DWORD cb = lpVersionInformation->dwOSVersionInfoSize;
    if (cb != sizeof(OSVERSIONINFOA) && cb != sizeof(OSVERSIONINFOEXA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    VERSIONSTATE& st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    lpVersionInformation->dwMajorVersion = st.dwMajor;
    lpVersionInformation->dwMinorVersion = st.dwMinor;
    lpVersionInformation->dwBuildNumber = st.dwBuild;
    lpVersionInformation->dwPlatformId = st.dwPlatformId;
    std::memset(lpVersionInformation->szCSDVersion, 0, sizeof(lpVersionInformation->szCSDVersion));
    if (cb == sizeof(OSVERSIONINFOEXA)) {
        auto* pEx = reinterpret_cast<LPOSVERSIONINFOEXA>(lpVersionInformation);
        pEx->wServicePackMajor = 0;
        pEx->wServicePackMinor = 0;
        pEx->wSuiteMask = 0;
        pEx->wProductType = VER_NT_WORKSTATION;
        pEx->wReserved = 0;
    }
    return TRUE;
}

DWORD WINAPI GetVersion()
{
    VERSIONSTATE& st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    DWORD dw = (st.dwMajor & 0xFF) | ((st.dwMinor & 0xFF) << 8) | ((st.dwBuild & 0x7FFF) << 16);
    if (st.dwPlatformId != VER_PLATFORM_WIN32_NT)
        dw |= 0x80000000u;
    return dw;
}

void PlatSetVersionForTest(DWORD dwMajor, DWORD dwMinor, DWORD dwPlatformId, DWORD dwBuild)
{
    VERSIONSTATE& st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    st.dwMajor = dwMajor;
    st.dwMinor = dwMinor;
    st.dwPlatformId = dwPlatformId;
    st.dwBuild = dwBuild;
}

void PlatResetVersionForTest()
{
    PlatSetVersionForTest(5, 0, VER_PLATFORM_WIN32_NT, 2195);
}
