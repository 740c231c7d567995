// filedirs.cpp: current folder, temporary folder and full path names.
#include "platform/win/filedirs.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/filestat.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies s with its terminator when it fits, as the Win32 path queries answer.
DWORD FileAnswerString(const std::string& s, DWORD nBufferLength, LPSTR lpBuffer)
{
    // The two answers differ by the terminator: "/tmp" gives 4 when it was copied, but 5 when
    // lpBuffer is null or shorter than 5 bytes. An answer below the buffer size therefore means
    // success.
    if (lpBuffer == nullptr || nBufferLength < s.size() + 1)
        return static_cast<DWORD>(s.size() + 1);
    std::memcpy(lpBuffer, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

// An empty string means failure, and the callers then look at errno for the reason.
std::string FileCurrentFolder()
{
    std::string s(4096, '\0');
    // ERANGE means the buffer was too small, so it is doubled from 4096 bytes and tried again. Any
    // other error, or a failed try with more than 1 MiB, gives up.
    while (getcwd(s.data(), s.size()) == nullptr) {
        if (errno != ERANGE || s.size() > (1u << 20))
            return std::string();
        s.resize(s.size() * 2);
    }
    // Cuts the string to the text getcwd wrote; otherwise its size would count the padding zeros
    // and FileAnswerString would report a wrong length.
    s.resize(std::strlen(s.c_str()));
    return s;
}

}  // namespace

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer)
{
    const std::string s = FileCurrentFolder();
    if (s.empty()) {
        PlatSetLastErrorFromErrno(errno);
        return 0;
    }
    return FileAnswerString(s, nBufferLength, lpBuffer);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName)
{
    if (lpPathName == nullptr || *lpPathName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (chdir(lpPathName) != 0) {
        // A missing folder is a missing path to Win32, whatever its parent.
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : PlatErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string s = PlatTempDir();
    // The separator is added only when missing, so callers can append a file name directly.
    if (s.empty() || !PathIsSep(s.back()))
        s += kPathSep;
    return FileAnswerString(s, nBufferLength, lpBuffer);
}

UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (lpPathName == nullptr || lpTempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A null prefix counts as an empty one, and a longer one is cut: "report" becomes "rep".
    const std::string strPrefix = std::string(lpPrefixString != nullptr ? lpPrefixString : "").substr(0, 3);
    // The number is 16 bits on Win32; a counter seeded from the process id spreads processes apart.
    static std::atomic<UINT> s_nNext {static_cast<UINT>(getpid())};
    // A number given by the caller needs one pass; otherwise up to 65536 candidates are tried.
    const UINT nTries = uUnique != 0 ? 1 : 0x10000;
    for (UINT i = 0; i < nTries; ++i) {
        UINT n = uUnique;
        // 0 is the failure answer, so it is never used as a number: a counter at 0x10000 masks to
        // 0, and the loop draws the next value, 1.
        while (n == 0)
            n = s_nNext++ & 0xFFFF;
        char szName[32];
        std::snprintf(szName, sizeof szName, "%s%X.TMP", strPrefix.c_str(), n);
        const std::string strPath = PathJoin(lpPathName, szName);
        // Leaves room for the terminator: at most 259 characters plus the zero fill the MAX_PATH
        // bytes of the caller's buffer.
        if (strPath.size() >= MAX_PATH) {
            SetLastError(ERROR_INVALID_NAME);
            return 0;
        }
        if (uUnique != 0) {
            std::memcpy(lpTempFileName, strPath.c_str(), strPath.size() + 1);
            return uUnique;
        }
        // O_EXCL tests for the name and creates it in one step, so two processes cannot both take
        // the same file. A taken name (EEXIST) only moves on to the next number.
        const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            std::memcpy(lpTempFileName, strPath.c_str(), strPath.size() + 1);
            return n;
        }
        if (errno != EEXIST) {
            FileSetLastErrorForPath(errno, strPath);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart)
{
    if (lpFilePart != nullptr)
        *lpFilePart = nullptr;
    if (lpFileName == nullptr || *lpFileName == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::string s = PathAbsolute(lpFileName);
    if (s.empty()) {
        PlatSetLastErrorFromErrno(errno);
        return 0;
    }
    const size_t cchName = std::strlen(lpFileName);
    // Puts back a separator the caller wrote at the end when the absolute form lacks it.
    if (PathIsSep(lpFileName[cchName - 1]) && !PathIsSep(s.back()))
        s += kPathSep;
    // The answer equals the length only when the text was copied, so lpFilePart stays null for a
    // buffer that was not filled. In "/a/b.txt" the last separator is at index 2, and the file
    // part starts at lpBuffer + 3.
    const DWORD dw = FileAnswerString(s, nBufferLength, lpBuffer);
    if (dw == s.size() && lpFilePart != nullptr && !PathIsSep(s.back()))
        *lpFilePart = lpBuffer + s.find_last_of(kPathSep) + 1;
    return dw;
}

DWORD WINAPI GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer)
{
    if (lpszLongPath == nullptr || *lpszLongPath == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return FileAnswerString(lpszLongPath, cchBuffer, lpszShortPath);
}

char* _getcwd(char* buffer, int maxlen)
{
    const std::string s = FileCurrentFolder();
    if (s.empty())
        return nullptr;
    if (buffer == nullptr) {
        // The text always fits, even when maxlen is smaller: maxlen 0 and "/tmp" allocate 5 bytes.
        const size_t cb = std::max(static_cast<size_t>(maxlen > 0 ? maxlen : 0), s.size() + 1);
        buffer = static_cast<char*>(std::malloc(cb));
        if (buffer == nullptr) {
            errno = ENOMEM;
            return nullptr;
        }
        std::memcpy(buffer, s.c_str(), s.size() + 1);
        return buffer;
    }
    if (maxlen <= 0 || s.size() + 1 > static_cast<size_t>(maxlen)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return buffer;
}

int _chdir(const char* dirname)
{
    if (dirname == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return chdir(dirname) == 0 ? 0 : -1;
}

int _access(const char* path, int mode)
{
    if (path == nullptr || (mode != 0 && mode != 2 && mode != 4 && mode != 6)) {
        errno = EINVAL;
        return -1;
    }
    struct stat st {};
    if (stat(path, &st) != 0)
        return -1;
    // Tested apart from access(), which lets the superuser write whatever the permission bits say.
    if ((mode & 2) != 0 && (st.st_mode & S_IWUSR) == 0) {
        errno = EACCES;                       // the read-only attribute
        return -1;
    }
    // Mode 6 becomes W_OK and R_OK together; mode 0 leaves 0, and then the successful stat is the
    // whole answer.
    const int nPosix = ((mode & 2) != 0 ? W_OK : 0) | ((mode & 4) != 0 ? R_OK : 0);
    if (nPosix != 0 && access(path, nPosix) != 0)
        return -1;
    return 0;
}
