// fileops.cpp: file and folder operations by name over the POSIX calls.
#include "platform/win/fileops.h"

#include "platform/path.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Only the owner's write bit counts: 0444 and 0464 are read-only, 0644 is not.
bool FileIsReadOnly(const struct stat& st)
{
    return (st.st_mode & S_IWUSR) == 0;
}

// Copies the bytes of fdFrom to fdTo from their current positions. False with errno set.
bool FileCopyBytes(int fdFrom, int fdTo)
{
    std::vector<char> buf(64 * 1024);
    for (;;) {
        const ssize_t cbRead = read(fdFrom, buf.data(), buf.size());
        if (cbRead < 0 && errno == EINTR)
            continue;
        if (cbRead < 0)
            return false;
        if (cbRead == 0)
            return true;
        // write may take less than it was given. If 65536 bytes were read and 40000 written, the
        // next round writes the remaining 25536 from offset 40000.
        ssize_t cbDone = 0;
        while (cbDone < cbRead) {
            const ssize_t cb = write(fdTo, buf.data() + cbDone, static_cast<size_t>(cbRead - cbDone));
            if (cb < 0 && errno == EINTR)
                continue;
            if (cb <= 0) {
                // A write that returns 0 sets no errno, and the caller reports errno, so one is
                // supplied.
                if (cb == 0)
                    errno = ENOSPC;
                return false;
            }
            cbDone += cb;
        }
    }
}

// The copy behind CopyFileA and the cross-device move. Sets the last error on failure.
bool FileCopy(const std::string& strFrom, const std::string& strTo, bool bFailIfExists)
{
    // The source is opened before the target is touched, so a missing source neither creates nor
    // empties the target.
    const int fdFrom = open(strFrom.c_str(), O_RDONLY | O_CLOEXEC);
    if (fdFrom < 0) {
        FileSetLastErrorForPath(errno, strFrom);
        return false;
    }
    struct stat stFrom {};
    // Opening a folder read-only succeeds on POSIX, so folders have to be turned away here.
    if (fstat(fdFrom, &stFrom) != 0 || S_ISDIR(stFrom.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        close(fdFrom);
        return false;
    }
    struct stat stTo {};
    if (stat(strTo.c_str(), &stTo) == 0) {
        if (bFailIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            close(fdFrom);
            return false;
        }
        // Equal device and inode mean both names reach one file; opening it with O_TRUNC would
        // empty the source before the first read.
        if (S_ISDIR(stTo.st_mode) || FileIsReadOnly(stTo) || (stTo.st_dev == stFrom.st_dev && stTo.st_ino == stFrom.st_ino)) {
            SetLastError(ERROR_ACCESS_DENIED);   // also a file copied onto itself
            close(fdFrom);
            return false;
        }
    }
    // O_EXCL closes the gap between the stat above and the open: a target created meanwhile fails
    // with EEXIST and is left alone.
    const int nCreate = bFailIfExists ? O_CREAT | O_EXCL : O_CREAT | O_TRUNC;
    // A new target is open to its owner alone while it fills; the source's permissions are put on
    // after the last byte.
    const int fdTo = open(strTo.c_str(), O_WRONLY | O_CLOEXEC | nCreate, 0600);
    if (fdTo < 0) {
        if (errno == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            FileSetLastErrorForPath(errno, strTo);
        close(fdFrom);
        return false;
    }
    const bool bCopied = FileCopyBytes(fdFrom, fdTo);
    // Saved because the close calls below may overwrite errno.
    const int nCopyErrno = errno;
    if (bCopied) {
        // The copy keeps the source's permissions and last write time, as Win32's does.
        fchmod(fdTo, stFrom.st_mode & 07777);
        // Set after the last write, since each write would move the modification time to now.
        const timespec times[2] = {stFrom.st_atim, stFrom.st_mtim};
        futimens(fdTo, times);
    }
    close(fdFrom);
    // close stands first in the condition so that fdTo is closed in either case. It can also
    // report a delayed write error, which makes the copy a failure even when each write succeeded.
    // The last error is set before unlink can change errno, and the incomplete target is removed.
    if (close(fdTo) != 0 || !bCopied) {
        PlatSetLastErrorFromErrno(bCopied ? errno : nCopyErrno);
        unlink(strTo.c_str());
        return false;
    }
    return true;
}

}  // namespace

BOOL WINAPI DeleteFileA(LPCSTR lpFileName)
{
    if (lpFileName == nullptr || *lpFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat st {};
    // lstat looks at a symbolic link itself, as unlink does, so a link can be deleted even when
    // its target is gone.
    if (lstat(lpFileName, &st) != 0) {
        FileSetLastErrorForPath(errno, lpFileName);
        return FALSE;
    }
    // unlink asks for write permission on the folder, not on the file, so the read-only attribute
    // must be checked by hand. A link is exempt, since its own mode bits say nothing about its
    // target.
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && FileIsReadOnly(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(lpFileName) != 0) {
        FileSetLastErrorForPath(errno, lpFileName);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    if (lpExistingFileName == nullptr || lpNewFileName == nullptr || *lpExistingFileName == '\0' || *lpNewFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return FileCopy(lpExistingFileName, lpNewFileName, bFailIfExists != FALSE) ? TRUE : FALSE;
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (lpExistingFileName == nullptr || lpNewFileName == nullptr || *lpExistingFileName == '\0' || *lpNewFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat stFrom {};
    if (lstat(lpExistingFileName, &stFrom) != 0) {
        FileSetLastErrorForPath(errno, lpExistingFileName);
        return FALSE;
    }
    struct stat stTo {};
    const bool bTargetThere = lstat(lpNewFileName, &stTo) == 0;
    // The target may be the source under another spelling, as with a change of case on a
    // case-insensitive file system. That counts as a rename and needs no
    // MOVEFILE_REPLACE_EXISTING.
    const bool bSameFile = bTargetThere && stTo.st_dev == stFrom.st_dev && stTo.st_ino == stFrom.st_ino;
    if (bTargetThere && !bSameFile) {
        if ((dwFlags & MOVEFILE_REPLACE_EXISTING) == 0) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // rename would replace a read-only file, or an empty folder by a folder, without
        // complaint, so both are refused beforehand.
        if (S_ISDIR(stTo.st_mode) || S_ISDIR(stFrom.st_mode) || FileIsReadOnly(stTo)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (rename(lpExistingFileName, lpNewFileName) == 0) {
        // sync covers all file systems, not just this file, so the flag can be costly.
        if ((dwFlags & MOVEFILE_WRITE_THROUGH) != 0)
            sync();
        return TRUE;
    }
    if (errno != EXDEV) {
        // ENOENT does not say which name is at fault. The new name is given when its parent is not
        // a folder, otherwise the old one.
        FileSetLastErrorForPath(errno, errno == ENOENT && !PathIsFolder(PathParent(PathAbsolute(lpNewFileName)))
                                           ? lpNewFileName : lpExistingFileName);
        return FALSE;
    }
    // Another file system: a file moves by copy and delete when the caller allows it.
    if ((dwFlags & MOVEFILE_COPY_ALLOWED) == 0 || S_ISDIR(stFrom.st_mode)) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    // If no target was seen above, one that appears in the meantime is not overwritten; if one was
    // seen, replacing it has already been allowed. The source is unlinked only after the copy is
    // complete, so a failed copy leaves it in place.
    if (!FileCopy(lpExistingFileName, lpNewFileName, /*bFailIfExists=*/!bTargetThere))
        return FALSE;
    if (unlink(lpExistingFileName) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    // Without MOVEFILE_REPLACE_EXISTING, a different file already at the new name fails with
    // ERROR_ALREADY_EXISTS.
    return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes)
{
    if (lpPathName == nullptr || *lpPathName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The process's umask is taken off 0777; lpSecurityAttributes has no effect.
    if (mkdir(lpPathName, 0777) != 0) {
        if (errno == ENOENT)
            SetLastError(ERROR_PATH_NOT_FOUND);  // the name's parent is missing
        else
            FileSetLastErrorForPath(errno, lpPathName);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName)
{
    if (lpPathName == nullptr || *lpPathName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (rmdir(lpPathName) != 0) {
        // ENOTDIR comes both from a name that is a file and from a path that runs through a file.
        // Only in the first case does the name exist, and that gets ERROR_DIRECTORY.
        if (errno == ENOTDIR && PathExists(lpPathName)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        // POSIX allows either code for a folder that is not empty; folding them into one gives
        // callers the same error everywhere.
        if (errno == EEXIST)
            errno = ENOTEMPTY;
        FileSetLastErrorForPath(errno, lpPathName);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName)
{
    if (lpFileName == nullptr || *lpFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st {};
    // stat follows links, so the attributes are those of the target, and a dangling link fails as
    // missing.
    if (stat(lpFileName, &st) != 0) {
        FileSetLastErrorForPath(errno, lpFileName);
        return INVALID_FILE_ATTRIBUTES;
    }
    return FileAttributesFromStat(st, PathFileName(PathNormalize(lpFileName)));
}

BOOL WINAPI SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    if (lpFileName == nullptr || *lpFileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat st {};
    if (stat(lpFileName, &st) != 0) {
        FileSetLastErrorForPath(errno, lpFileName);
        return FALSE;
    }
    mode_t mode = st.st_mode & 07777;
    // Setting the attribute clears all three write bits, clearing it gives back only the owner's:
    // 0664 becomes 0444 and then 0644. Other attribute bits are ignored and the call still
    // succeeds.
    if ((dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // With nothing to change chmod is skipped, so the call succeeds even on a file this user may
    // not chmod.
    if (mode != (st.st_mode & 07777) && chmod(lpFileName, mode) != 0) {
        FileSetLastErrorForPath(errno, lpFileName);
        return FALSE;
    }
    return TRUE;
}

HFILE WINAPI OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle)
{
    // Only the existence test is supported. Nothing is opened: the 1 returned on success is a mark
    // for "found", not a descriptor to read from or close.
    if (lpFileName == nullptr || lpReOpenBuff == nullptr || uStyle != OF_EXIST) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    *lpReOpenBuff = OFSTRUCT{};
    lpReOpenBuff->cBytes = BYTE(sizeof(OFSTRUCT));
    // A longer path is cut to fit and still ends in a null character.
    std::snprintf(lpReOpenBuff->szPathName, sizeof lpReOpenBuff->szPathName, "%s", lpFileName);
    struct stat st {};
    if (stat(lpFileName, &st) == 0)
        return 1;
    const DWORD dwErr = errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
    lpReOpenBuff->nErrCode = WORD(dwErr);
    SetLastError(dwErr);
    return HFILE_ERROR;
}

BOOL PlatFileLockedByOther(LPCSTR lpFileName)
{
    if (lpFileName == nullptr)
        return FALSE;
    // A file that cannot be opened answers FALSE, the same as one that is not locked.
    const int fd = open(lpFileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    // A shared flock fails only against an exclusive one; an exclusive try fails against any.
    bool fLocked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // The try that succeeded took the lock itself; it is dropped at once so that it does not stand
    // in another process's way.
    if (!fLocked)
        (void)flock(fd, LOCK_UN);
    // Record locks: an open-file-description query sees those of other processes and of other
    // opens of this one.
    struct flock fl {};
    // Asking about a write lock finds read locks as well as write locks. The zeroed start and
    // length cover the whole file, and the zeroed l_pid is required by F_OFD_GETLK.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (!fLocked && fcntl(fd, F_OFD_GETLK, &fl) == 0)
        fLocked = fl.l_type != F_UNLCK;
    close(fd);
    return fLocked ? TRUE : FALSE;
}
