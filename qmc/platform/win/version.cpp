// version.cpp: GetVersionExA and GetVersion, the hook by which a test changes what they say, and
// the version information of the program's own library.
#include "platform/win/version.h"

#include "platform/win/winerror.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {

// Answers version queries from two sources: a lock-guarded set of system version numbers that a
// test can replace, and a small block of name and value strings built once for the program's own
// library. GetVersionExA and GetVersion read the numbers under the lock, so one call never mixes
// two settings. For a file version, a caller gets the size from GetFileVersionInfoSizeA, has
// GetFileVersionInfoA fill a buffer at least that large, and passes that buffer to VerQueryValueA,
// which answers with a pointer into it.
struct VERSIONSTATE {
    std::mutex lock;
    DWORD dwMajor = 5;
    DWORD dwMinor = 0;
    DWORD dwBuild = 2195;
    DWORD dwPlatformId = VER_PLATFORM_WIN32_NT;
};

VERSIONSTATE& State()
{
    // Built on the first call, so static initialisers elsewhere can ask for the version too.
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
    // The caller must set the size field first: it alone tells which of the two records was
    // passed, and any other size is refused before anything is written.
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
    // The short record ends before these fields, so writing them for it would overrun the caller's
    // memory.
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
    // Major goes in the low byte, minor in the next and build from bit 16: 5.0 build 2195 (0x893)
    // gives 0x08930005. The 15-bit build mask keeps bit 31 free for the platform flag below.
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
    // Must stay equal to the initial values in VERSIONSTATE.
    PlatSetVersionForTest(5, 0, VER_PLATFORM_WIN32_NT, 2195);
}

#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif

namespace {

constexpr char kVersionMagic[4] = {'Q', 'M', 'V', 'I'};
constexpr char kFileVersionBlock[] = "\\StringFileInfo\\040904E4\\FileVersion";

// The version block of the program's own library.
const std::string& OwnVersionBlock()
{
    // Layout: the magic, then name and value, each NUL-terminated, then an empty name. A
    // 7-character version gives 4 + 37 + 8 + 1 = 50 bytes.
    static const std::string s_block = [] {
        std::string s(kVersionMagic, sizeof kVersionMagic);
        s.append(kFileVersionBlock).push_back('\0');
        s.append(kPlatProgramFileVersion).push_back('\0');
        s.push_back('\0');
        return s;
    }();
    return s_block;
}

bool IsOwnLibrary(LPCSTR pszName)
{
    if (pszName == nullptr)
        return false;
    const std::string strOwn = PlatOwnLibraryPath();
    // Without this test an empty file name would match an unknown path.
    if (strOwn.empty())
        return false;
    const size_t iSlash = strOwn.rfind('/');
    const std::string strBase = iSlash == std::string::npos ? strOwn : strOwn.substr(iSlash + 1);
    // Accepts the exact full path or the bare file name, case-sensitively; a partial path matches
    // neither.
    return strOwn == pszName || strBase == pszName;
}

}  // namespace

const char* PlatOwnLibraryPath()
{
    static const std::string s_path = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&PlatOwnLibraryPath), &info) == 0 || info.dli_fname == nullptr)
            return std::string();
        return std::string(info.dli_fname);
    }();
    return s_path.c_str();
}

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle)
{
    if (lpdwHandle != nullptr)
        *lpdwHandle = 0;
    if (!IsOwnLibrary(lptstrFilename)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return 0;
    }
    return DWORD(OwnVersionBlock().size());
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData)
{
    if (!IsOwnLibrary(lptstrFilename)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    const std::string& block = OwnVersionBlock();
    // A larger buffer is fine; bytes past the block stay untouched.
    if (lpData == nullptr || dwLen < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpData, block.data(), block.size());
    return TRUE;
}

BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, LPUINT puLen)
{
    if (pBlock == nullptr || lpSubBlock == nullptr || lplpBuffer == nullptr ||
        std::memcmp(pBlock, kVersionMagic, sizeof kVersionMagic) != 0)
        return FALSE;
    // The block was filled by GetFileVersionInfoA, so its pairs end with an empty name.
    const char* p = static_cast<const char*>(pBlock) + sizeof kVersionMagic;
    // No length is passed in, so only the empty name stops the walk.
    while (*p != '\0') {
        const char* pszValue = p + std::strlen(p) + 1;
        const size_t cchValue = std::strlen(pszValue);
        if (std::strcmp(p, lpSubBlock) == 0) {
            *lplpBuffer = const_cast<char*>(pszValue);
            // The length counts the terminating NUL: "1.2" gives 4.
            if (puLen != nullptr)
                *puLen = UINT(cchValue + 1);
            return TRUE;
        }
        p = pszValue + cchValue + 1;
    }
    return FALSE;
}
