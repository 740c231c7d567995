// namedlock.cpp: cross-process lock files for named mutexes, over open-file-description
// record locks (F_OFD_SETLK), which belong to the open file rather than the process and are
// released by the kernel when the last descriptor closes or the process dies.
#include "platform/win/namedlock.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t kOwnerByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr size_t kMaxEscapedName = 180;   // well below the 255 bytes a file name may hold

bool LockByte(int fd, short type, off_t off, bool bTest = false)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off;
    fl.l_len = 1;
    if (bTest) {
        if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
            return false;
        return fl.l_type == F_UNLCK;                    // nobody else holds a conflicting lock
    }
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

std::string NamedLockPath(const std::string& strName)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string strFile;
    for (unsigned char ch : strName) {
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '_' || ch == '-' || (ch == '.' && !strFile.empty());
        if (bPlain) {
            strFile += static_cast<char>(ch);
            continue;
        }
        strFile += '%';
        strFile += kHex[ch >> 4];
        strFile += kHex[ch & 15];
    }
    if (strFile.size() > kMaxEscapedName) {
        // FNV-1a over the whole name keeps long names apart after the cut.
        uint64_t h = 1469598103934665603ull;
        for (unsigned char ch : strName)
            h = (h ^ ch) * 1099511628211ull;
        char szHash[24];
        std::snprintf(szHash, sizeof szHash, "~%016llx", static_cast<unsigned long long>(h));
        strFile = strFile.substr(0, kMaxEscapedName) + szHash;
    }
    return PathJoin(PlatRuntimeDir(), "mutex-" + strFile + ".lock");
}

std::unique_ptr<NAMEDLOCK> NAMEDLOCK::Open(const std::string& strName, bool* pbOthers)
{
    std::string strPath = NamedLockPath(strName);
    const int fd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    *pbOthers = !LockByte(fd, F_WRLCK, kPresenceByte, /*bTest=*/true);
    // With nobody else holding the name, the mutex is new: a mark left by a process that died
    // long ago belongs to an object that no longer exists.
    if (!*pbOthers && ftruncate(fd, 0) != 0) {
        PlatSetLastErrorFromErrno(errno);
        close(fd);
        return nullptr;
    }
    if (!LockByte(fd, F_RDLCK, kPresenceByte)) {
        PlatSetLastErrorFromErrno(errno);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<NAMEDLOCK>(new NAMEDLOCK(fd, std::move(strPath)));
}

NAMEDLOCK::~NAMEDLOCK()
{
    close(m_fd);                                        // drops both locks
}

bool NAMEDLOCK::TryTake(bool* pbAbandoned)
{
    if (!LockByte(m_fd, F_WRLCK, kOwnerByte))
        return false;
    char ch = 0;
    *pbAbandoned = pread(m_fd, &ch, 1, 0) == 1;         // an owner's mark left behind
    return true;
}

void NAMEDLOCK::MarkOwner()
{
    char sz[24];
    const int cch = std::snprintf(sz, sizeof sz, "%ld\n", static_cast<long>(getpid()));
    if (ftruncate(m_fd, 0) != 0 || pwrite(m_fd, sz, static_cast<size_t>(cch), 0) != cch)
        return;                                         // the lock still works; only the mark is lost
}

void NAMEDLOCK::Give(bool bClearMark)
{
    if (bClearMark && ftruncate(m_fd, 0) != 0)
        PlatSetLastErrorFromErrno(errno);
    LockByte(m_fd, F_UNLCK, kOwnerByte);
}
