// lasterror.cpp: the per-thread last-error word and the mapping from errno values.
#include "platform/win/winerror.h"

#include <cerrno>

namespace {
// Each thread starts with its own ERROR_SUCCESS, so a failure on one thread cannot overwrite
// another's code and no lock is needed.
thread_local DWORD t_dwLastError = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError()
{
    return t_dwLastError;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
    t_dwLastError = dwErrCode;
}

// Several errno values share one code, so the result cannot be turned back into the errno.
DWORD PlatErrorFromErrno(int nErrno)
{
    switch (nErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    // An unlisted value such as EIO still yields a nonzero code, so a failure does not read as
    // ERROR_SUCCESS.
    default: return ERROR_INVALID_FUNCTION;
    }
}

// Passing 0 resets this thread's word to ERROR_SUCCESS.
void PlatSetLastErrorFromErrno(int nErrno)
{
    SetLastError(PlatErrorFromErrno(nErrno));
}
