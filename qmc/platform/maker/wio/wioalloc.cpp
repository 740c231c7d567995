// wioalloc.cpp: the file layer's allocator and its last error.
#include "platform/maker/wio/internal.h"

#include "platform/path.h"

#include <cerrno>
#include <cstdlib>

int commonerr = kWioErrNone;

int WioFileError()
{
    return commonerr;
}

void* wmalloc(size_t cb)
{
    void* p = std::malloc(cb != 0 ? cb : 1);     // a zero-byte request still gets its own block
    if (p == nullptr)
        commonerr = kWioErrNoMemory;
    return p;
}

void wfree(void* p)
{
    std::free(p);
}

int WioSetErrorFromErrno(int nErrno, const std::string& strPath)
{
    switch (nErrno) {
    case ENOENT:
        commonerr = strPath.empty() || PathIsFolder(PathParent(PathAbsolute(strPath))) ? kWioErrNotFound : kWioErrNoPath;
        break;
    case ENOTDIR: commonerr = kWioErrNoPath; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EWOULDBLOCK: commonerr = kWioErrAccess; break;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL: commonerr = kWioErrNotFile; break;
    case ENOMEM: commonerr = kWioErrNoMemory; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: commonerr = kWioErrDiskFull; break;
    case EMFILE:
    case ENFILE: commonerr = kWioErrTooMany; break;
    case EBADF: commonerr = kWioErrBadArg; break;
    default: commonerr = kWioErrIo; break;
    }
    return commonerr;
}
