// filehandle.cpp: CreateFileA over open(2) and the operations on an open file handle.
#include "platform/win/filehandle.h"

#include "platform/path.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Puts Win32 file handles on top of Linux descriptors. CreateFileA turns access and disposition
// into open flags, wraps the descriptor in a FILEOBJ and enters that in the handle table. The
// other calls look the object up with FileFromHandle, work on its descriptor and translate errno
// into the last error. The FILEOBJ owns the descriptor, whose file position is shared by reads,
// writes, seeks and SetEndOfFile. When its last reference goes, the destructor closes the
// descriptor and, if asked, deletes the file.
FILEOBJ::~FILEOBJ()
{
    if (fd >= 0)
        close(fd);
    // CreateFileA stored an absolute path, so a change of the current folder since then does not
    // redirect the delete.
    if (bDeleteOnClose && !strPath.empty())
        unlink(strPath.c_str());
}

// Sets the last error itself, so a caller only has to return its own failure value. The shared
// pointer keeps the descriptor open until the caller's operation is over, even if the handle is
// closed meanwhile.
std::shared_ptr<FILEOBJ> FileFromHandle(HANDLE hFile)
{
    std::shared_ptr<FILEOBJ> pFile = KobjFromHandleAs<FILEOBJ>(hFile);
    if (pFile == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return pFile;
}

namespace {

// Looks only at the generic rights, and GENERIC_ALL counts as both reading and writing. An access
// of 0 still opens for reading. O_CLOEXEC keeps the descriptor out of programs started later with
// exec.
int FileOpenFlags(DWORD dwAccess)
{
    const bool bRead = (dwAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool bWrite = (dwAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    if (bWrite)
        return (bRead ? O_RDWR : O_WRONLY) | O_CLOEXEC;
    return O_RDONLY | O_CLOEXEC;
}

// Opens the file as the disposition asks. bExisted tells whether it was there before.
int FileOpenByDisposition(const std::string& strPath, int nFlags, DWORD dwDisposition, mode_t mode,
                          bool& bExisted)
{
    // The value means something only when a descriptor is returned; the cases that create the file
    // set it to false.
    bExisted = true;
    switch (dwDisposition) {
    case CREATE_NEW:
        bExisted = false;
        return open(strPath.c_str(), nFlags | O_CREAT | O_EXCL, mode);
    case OPEN_EXISTING:
        return open(strPath.c_str(), nFlags);
    case TRUNCATE_EXISTING:
        return open(strPath.c_str(), nFlags | O_TRUNC);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: {
        const int nTrunc = dwDisposition == CREATE_ALWAYS ? O_TRUNC : 0;
        // Try to create first so that we know whether the file was there.
        const int fd = open(strPath.c_str(), nFlags | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) {
            bExisted = false;
            return fd;
        }
        // Reached only when the name is already taken, so nothing is created here: CREATE_ALWAYS
        // empties the file and OPEN_ALWAYS keeps its contents.
        return open(strPath.c_str(), nFlags | nTrunc);
    }
    default:
        errno = EINVAL;
        return -1;
    }
}

}  // namespace

// Checks the arguments, refuses folders and read-only files, opens, and only then makes the
// handle. dwShareMode, lpSecurityAttributes and hTemplateFile have no effect.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile)
{
    if (lpFileName == nullptr || *lpFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const bool bWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    // Emptying a file is a write, so this disposition is refused without write access.
    if (dwCreationDisposition == TRUNCATE_EXISTING && !bWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string strPath = PathAbsolute(lpFileName);
    // The read-only attribute refuses writers even where the permission bits would not
    // (the superuser may write anything).
    struct stat stBefore {};
    // A failed stat is not an error yet: the file may be about to be created, and otherwise the
    // open below reports the reason.
    const bool bThere = stat(strPath.c_str(), &stBefore) == 0;
    // Emptying counts as writing in the test below, so CREATE_ALWAYS on a read-only file is
    // refused even when only GENERIC_READ was asked for.
    const bool bTruncates = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
    // CREATE_NEW is left out so that an existing name reaches the open and is reported as
    // ERROR_FILE_EXISTS, not as denied access.
    if (bThere && (S_ISDIR(stBefore.st_mode) || ((bWrite || bTruncates) && (stBefore.st_mode & S_IWUSR) == 0))
        && dwCreationDisposition != CREATE_NEW) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Matters only for a file created now, and the process's umask still takes bits away: 0666
    // under umask 022 becomes 0644. 0444 lacks the owner's write bit, which later opens read as
    // the read-only attribute, while the descriptor that creates the file can still write.
    const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    bool bExisted = false;
    const int fd = FileOpenByDisposition(strPath, FileOpenFlags(dwDesiredAccess), dwCreationDisposition, mode, bExisted);
    if (fd < 0) {
        if (errno == EEXIST) {
            SetLastError(ERROR_FILE_EXISTS);     // CREATE_NEW over an existing name
            return INVALID_HANDLE_VALUE;
        }
        FileSetLastErrorForPath(errno, strPath);
        return INVALID_HANDLE_VALUE;
    }
    // From here the object owns the descriptor, so the early return below closes it through the
    // destructor.
    auto pFile = std::make_shared<FILEOBJ>();
    pFile->fd = fd;
    pFile->dwAccess = dwDesiredAccess;
    pFile->strPath = strPath;
    pFile->bDeleteOnClose = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    struct stat st {};
    // Looks at what was really opened, since the name may have come to stand for something else
    // after the first stat. The delete flag has to be cleared before returning, because the
    // destructor acts on it.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        pFile->bDeleteOnClose = false;           // a folder is never removed here
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = KobjInsert(std::move(pFile));
    // ERROR_ALREADY_EXISTS comes with a valid handle here and only informs the caller. It is set
    // after KobjInsert so that nothing in between can replace it.
    const bool bReportExisted = bExisted && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(bReportExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                     LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped)
{
    // Cleared before any check, so that the early failures report 0 bytes.
    if (lpNumberOfBytesRead != nullptr)
        *lpNumberOfBytesRead = 0;
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD cbDone = 0;
    auto* p = static_cast<BYTE*>(lpBuffer);
    // read(2) may stop early on pipes and signals; keep going until the end of the file.
    while (cbDone < nNumberOfBytesToRead) {
        const ssize_t cb = read(pFile->fd, p + cbDone, nNumberOfBytesToRead - cbDone);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb < 0) {
            PlatSetLastErrorFromErrno(errno == EBADF ? EACCES : errno);   // not opened for reading
            return FALSE;
        }
        // The end of the file is a success with a short count: 100 bytes asked for with 30 left
        // give TRUE and 30, and the next call gives TRUE and 0.
        if (cb == 0)
            break;
        cbDone += static_cast<DWORD>(cb);
    }
    if (lpNumberOfBytesRead != nullptr)
        *lpNumberOfBytesRead = cbDone;
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                      LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesWritten != nullptr)
        *lpNumberOfBytesWritten = 0;
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToWrite != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD cbDone = 0;
    const auto* p = static_cast<const BYTE*>(lpBuffer);
    // write may take only a part, so the rest is offered again until everything is written or an
    // error comes.
    while (cbDone < nNumberOfBytesToWrite) {
        const ssize_t cb = write(pFile->fd, p + cbDone, nNumberOfBytesToWrite - cbDone);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0) {
            PlatSetLastErrorFromErrno(cb == 0 ? ENOSPC : (errno == EBADF ? EACCES : errno));
            // Tells the caller how much went out before the failure: 4096 of 10000 bytes and then
            // a full disk give FALSE and 4096.
            if (lpNumberOfBytesWritten != nullptr)
                *lpNumberOfBytesWritten = cbDone;
            return FALSE;
        }
        cbDone += static_cast<DWORD>(cb);
    }
    if (lpNumberOfBytesWritten != nullptr)
        *lpNumberOfBytesWritten = cbDone;
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                            DWORD dwMoveMethod)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return INVALID_SET_FILE_POINTER;
    int nWhence = SEEK_SET;
    switch (dwMoveMethod) {
    case FILE_BEGIN: nWhence = SEEK_SET; break;
    case FILE_CURRENT: nWhence = SEEK_CUR; break;
    case FILE_END: nWhence = SEEK_END; break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high word the distance is a signed 32-bit number. With one, the halves are joined
    // as bits and the low half must not be sign-extended: high 0 and low -1 mean 4294967295, high
    // -1 and low -1 mean -1.
    int64_t llMove = lDistanceToMove;
    if (lpDistanceToMoveHigh != nullptr)
        llMove = static_cast<int64_t>((static_cast<uint64_t>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32)
                                      | static_cast<DWORD>(lDistanceToMove));
    // Win32 refuses a position before the start and leaves the position where it was.
    const off_t llHere = lseek(pFile->fd, 0, SEEK_CUR);
    const off_t llBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? llHere : lseek(pFile->fd, 0, SEEK_END);
    // Asking for the end moved the position, so it is put back before the checks that may still
    // refuse the move.
    lseek(pFile->fd, llHere, SEEK_SET);
    if (llHere < 0 || llBase < 0) {
        PlatSetLastErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    // Worked out before moving: from position 100, FILE_CURRENT with -150 gives -50, which is
    // refused with the position still at 100.
    const int64_t llNew = static_cast<int64_t>(llBase) + llMove;
    if (llNew < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high word the answer must fit in 32 bits.
    if (lpDistanceToMoveHigh == nullptr && llNew > 0xFFFFFFFELL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (lseek(pFile->fd, static_cast<off_t>(llNew), SEEK_SET) < 0) {
        PlatSetLastErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh != nullptr)
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(llNew) >> 32);
    // With a high word, a low half of 0xFFFFFFFF is a valid answer that looks like
    // INVALID_SET_FILE_POINTER; the cleared last error tells the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(llNew);
}

BOOL WINAPI SetEndOfFile(HANDLE hFile)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    // The current position becomes the file's length, so callers seek first. At position 10 a file
    // of 4 bytes grows to 10, filled with zeros, and a file of 50 loses its last 40.
    const off_t llHere = lseek(pFile->fd, 0, SEEK_CUR);
    if (llHere < 0 || ftruncate(pFile->fd, llHere) != 0) {
        // ftruncate gives EBADF or EINVAL for a descriptor not open for writing, which Win32
        // callers expect as denied access.
        PlatSetLastErrorFromErrno(errno == EBADF || errno == EINVAL ? EACCES : errno);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return INVALID_FILE_SIZE;
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return INVALID_FILE_SIZE;
    }
    const uint64_t ull = static_cast<uint64_t>(st.st_size);
    if (lpFileSizeHigh != nullptr)
        *lpFileSizeHigh = static_cast<DWORD>(ull >> 32);
    // A low half of 0xFFFFFFFF can be a real size, so a caller needs the cleared last error to
    // tell it from INVALID_FILE_SIZE.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(ull);
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    if (fsync(pFile->fd) != 0 && errno != EINVAL) {      // EINVAL: a file that cannot be synced
        PlatSetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                        LPFILETIME lpLastWriteTime)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return FALSE;
    }
    // Each time is optional, and a null pointer skips it.
    if (lpCreationTime != nullptr)
        *lpCreationTime = FileCreationTime(pFile->fd, pFile->strPath, st);
    if (lpLastAccessTime != nullptr)
        *lpLastAccessTime = FileTimeFromTimespec(st.st_atim);
    if (lpLastWriteTime != nullptr)
        *lpLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    return TRUE;
}

BOOL WINAPI SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                        const FILETIME* lpLastWriteTime)
{
    std::shared_ptr<FILEOBJ> pFile = FileFromHandle(hFile);
    if (pFile == nullptr)
        return FALSE;
    // UTIME_OMIT makes futimens leave that time as it is, so a null pointer keeps the old value.
    // lpCreationTime is not read: futimens takes only the access time and the write time, in this
    // order.
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lpLastAccessTime != nullptr)
        times[0] = FileTimespecFromFileTime(*lpLastAccessTime);
    if (lpLastWriteTime != nullptr)
        times[1] = FileTimespecFromFileTime(*lpLastWriteTime);
    if (futimens(pFile->fd, times) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}
