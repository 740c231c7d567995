// wioalloc.cpp: the file layer's allocator and its last error.
#include "platform/maker/wio/internal.h"

#include "platform/path.h"
#include "platform/win/heap.h"

#include <cerrno>

int commonerr = kWioErrNone;

int WioFileError()
{
    return commonerr;
}

// The blocks come from the process heap, so that the heap's allocation-failure hook reaches
// the file layer and its callers too.
void* wmalloc(size_t cb)
{
    void* p = HeapAlloc(GetProcessHeap(), 0, cb);
    if (p == nullptr)
        commonerr = kWioErrNoMemory;
    return p;
}

void wfree(void* p)
{
    if (p != nullptr)
        HeapFree(GetProcessHeap(), 0, p);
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
