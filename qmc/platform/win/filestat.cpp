// filestat.cpp: stat records, FILETIME stamps and errno in Win32's terms.
#include "platform/win/filestat.h"

#include "platform/path.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Seconds from 1601-01-01 to 1970-01-01, the two epochs.
constexpr ULONGLONG kEpochDelta = 11644473600ULL;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;

}  // namespace

// Collects the Win32 bits from the mode and the name, and falls back to ARCHIVE or NORMAL only
// when no other bit was set. A regular file ".x" with mode 0444 gives READONLY | HIDDEN, without
// ARCHIVE.
DWORD FileAttributesFromStat(const struct stat& st, const std::string& strName)
{
    DWORD dw = 0;
    if (S_ISDIR(st.st_mode))
        dw |= FILE_ATTRIBUTE_DIRECTORY;
    // Read-only when nobody may write: the owner's write bit is the one that decides for us.
    if ((st.st_mode & S_IWUSR) == 0)
        dw |= FILE_ATTRIBUTE_READONLY;
    // The entries "." and ".." are folder links rather than dot-named files, so they must not come
    // out hidden.
    if (!strName.empty() && strName[0] == '.' && strName != "." && strName != "..")
        dw |= FILE_ATTRIBUTE_HIDDEN;
    if (dw == 0)
        return S_ISREG(st.st_mode) ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL;
    return dw;
}

FILETIME FileTimeFromTimespec(const timespec& ts)
{
    // The epoch shift is done in signed arithmetic so that a time before 1601 shows up as negative
    // and is clamped to 0 below instead of wrapping. A zero timespec gives 116444736000000000
    // ticks.
    const long long llSec = static_cast<long long>(ts.tv_sec) + static_cast<long long>(kEpochDelta);
    const ULONGLONG ull = llSec < 0 ? 0
        : static_cast<ULONGLONG>(llSec) * kTicksPerSecond + static_cast<ULONGLONG>(ts.tv_nsec) / 100;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ull);
    ft.dwHighDateTime = static_cast<DWORD>(ull >> 32);
    return ft;
}

timespec FileTimespecFromFileTime(const FILETIME& ft)
{
    const ULONGLONG ull = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    timespec ts {};
    // Both operands are made signed before subtracting, since stamps before 1970 need a negative
    // tv_sec. Zero ticks give -11644473600 seconds, and tv_nsec stays non-negative.
    ts.tv_sec = static_cast<time_t>(static_cast<long long>(ull / kTicksPerSecond) - static_cast<long long>(kEpochDelta));
    ts.tv_nsec = static_cast<long>((ull % kTicksPerSecond) * 100);
    return ts;
}

FILETIME FileCreationTime(int fd, const std::string& strPath, const struct stat& st)
{
#ifdef STATX_BTIME
    struct statx stx {};
    const int rc = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx)
                           : statx(AT_FDCWD, strPath.c_str(), 0, STATX_BTIME, &stx);
    // statx can succeed on a file system that keeps no birth time, so the returned mask decides,
    // not the return code alone.
    if (rc == 0 && (stx.stx_mask & STATX_BTIME) != 0) {
        timespec ts {};
        ts.tv_sec = stx.stx_btime.tv_sec;
        ts.tv_nsec = stx.stx_btime.tv_nsec;
        return FileTimeFromTimespec(ts);
    }
#endif
    return FileTimeFromTimespec(st.st_mtim);
}

void FileSetLastErrorForPath(int nErrno, const std::string& strPath)
{
    if (nErrno == ENOENT) {
        // ENOENT does not tell which component is missing, so the parent is probed. The path is
        // made absolute first so that a bare relative name has a parent to test.
        const std::string strParent = PathParent(PathAbsolute(strPath));
        SetLastError(PathIsFolder(strParent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return;
    }
    if (nErrno == ENOTDIR) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return;
    }
    PlatSetLastErrorFromErrno(nErrno);
}
