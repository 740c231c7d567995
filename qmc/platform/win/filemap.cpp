// filemap.cpp: named file mappings over mmap of a file: the caller's file, or a file of the
// mapping's own in the runtime folder; presence across processes through a lock file.
#include "platform/win/filemap.h"

#include "platform/win/filehandle.h"
#include "platform/win/namedlock.h"
#include "platform/win/objname.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One mapping, shared by its handles and its views. It owns a descriptor of its own, so the caller
// may close the file it was made from. The destructor body closes that descriptor before pPresence
// is destroyed and gives up the name.
struct MAPOBJ : KOBJ {
    int fd = -1;
    // The bound MapViewOfFile checks every range against; it does not change once the object has
    // been built.
    SIZE_T cb = 0;
    std::unique_ptr<NAMEDLOCK> pPresence;   // named mappings: marks this process as a user
    ~MAPOBJ() override
    {
        if (fd >= 0)
            close(fd);
    }
    KOBJKIND Kind() const override { return KOBJKIND::FileMapping; }
};

// Kept for each view because UnmapViewOfFile is given only an address, while munmap also needs the
// length.
struct VIEW {
    size_t cbMapped = 0;
    std::shared_ptr<MAPOBJ> pMap;           // a view keeps its mapping alive
};

// The live views by the start address mmap returned. Two live views cannot start at the same
// address, so an insert never replaces a view still in use. The lock guards each access to the
// map.
struct VIEWTABLE {
    std::mutex lock;
    std::map<const void*, VIEW> views;
};

// The table is made on first use and never deleted, so views can still be unmapped while static
// objects are being destroyed at exit.
VIEWTABLE& Views()
{
    static auto* s_p = new VIEWTABLE;
    return *s_p;
}

// The presence lock's name and the path where the mapping's bytes (or the link to its file)
// live, both derived from the mapping's name.
std::string PresenceName(LPCSTR lpName) { return std::string("filemap:") + lpName; }

// Swaps the lock path's last ".lock" for ".mem", so "x.lock" gives "x.mem" in the same folder. A
// path without ".lock" just gets ".mem" appended.
std::string MemPath(LPCSTR lpName)
{
    std::string strPath = NamedLockPath(PresenceName(lpName));
    const size_t nDot = strPath.rfind(".lock");
    if (nDot != std::string::npos)
        strPath.resize(nDot);
    return strPath + ".mem";
}

// A failed fstat answers 0, the same as an empty file, so callers cannot tell the two apart.
SIZE_T FdSize(int fd)
{
    struct stat st{};
    if (fstat(fd, &st) != 0 || st.st_size < 0)
        return 0;
    return SIZE_T(st.st_size);
}

// Opens the bytes of a mapping that another process made; null with the last error set.
std::shared_ptr<MAPOBJ> JoinExisting(LPCSTR lpName, std::unique_ptr<NAMEDLOCK> pPresence)
{
    // open follows a symbolic link, so one path serves both kinds of mapping: bytes kept here, or
    // a link to the caller's file. On failure pPresence is destroyed on return and this process no
    // longer counts as a user.
    const int fd = open(MemPath(lpName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    auto p = std::make_shared<MAPOBJ>();
    p->fd = fd;
    p->cb = FdSize(fd);
    p->pPresence = std::move(pPresence);
    return p;
}

// Makes a new mapping of cb bytes on fdFile (or on a fresh file of its own when fdFile < 0).
std::shared_ptr<MAPOBJ> MakeNew(LPCSTR lpName, int fdFile, const std::string& strFilePath, SIZE_T cb,
                                std::unique_ptr<NAMEDLOCK> pPresence)
{
    // The object takes over the presence lock and the descriptor as soon as each exists, so every
    // early return below releases both through its destructor.
    auto p = std::make_shared<MAPOBJ>();
    p->pPresence = std::move(pPresence);
    if (fdFile >= 0) {
        // A duplicate, because the caller's descriptor closes with its own last holder while the
        // mapping may live on.
        p->fd = fcntl(fdFile, F_DUPFD_CLOEXEC, 0);
        if (p->fd < 0) {
            PlatSetLastErrorFromErrno(errno);
            return nullptr;
        }
        const SIZE_T cbFile = FdSize(p->fd);
        if (cb == 0)
            cb = cbFile;
        if (cb == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);      // an empty file cannot be mapped
            return nullptr;
        }
        // The file only ever grows here. With cb 4096, a file of 100 bytes is extended to 4096
        // with zeros, while one of 8192 keeps its length and the mapping covers its first 4096
        // bytes.
        if (cbFile < cb && ftruncate(p->fd, off_t(cb)) != 0) {
            PlatSetLastErrorFromErrno(errno);
            return nullptr;
        }
        p->cb = cb;
        if (lpName != nullptr) {
            // Other processes reach the file through a link under the mapping's name.
            const std::string strLink = MemPath(lpName);
            // symlink fails when the name is taken. This runs only when no other process has the
            // mapping open, so whatever stands there is left over.
            unlink(strLink.c_str());
            if (symlink(strFilePath.c_str(), strLink.c_str()) != 0) {
                PlatSetLastErrorFromErrno(errno);
                return nullptr;
            }
        }
        return p;
    }
    if (lpName == nullptr) {
        char szTemplate[] = "/tmp/qm-anonmap-XXXXXX";
        p->fd = mkostemp(szTemplate, O_CLOEXEC);
        // The name goes at once; the storage lasts as long as a descriptor or a view refers to it,
        // and nothing stays behind in /tmp.
        if (p->fd >= 0)
            unlink(szTemplate);
    } else {
        const std::string strPath = MemPath(lpName);
        unlink(strPath.c_str());                        // what a dead user left, or a link
        p->fd = open(strPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    // Growing the new, empty file fills it with zeros, which gives a fresh mapping its zeroed
    // contents. A failed open skips ftruncate, so errno is still the one from the open.
    if (p->fd < 0 || ftruncate(p->fd, off_t(cb)) != 0) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    p->cb = cb;
    return p;
}

}  // namespace

HANDLE WINAPI CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD /*flProtect*/, DWORD dwMaximumSizeHigh,
                                 DWORD dwMaximumSizeLow, LPCSTR lpName)
{
    int fdFile = -1;
    std::string strFilePath;
    if (hFile != INVALID_HANDLE_VALUE) {
        std::shared_ptr<FILEOBJ> pFile = KobjFromHandleAs<FILEOBJ>(hFile);
        if (pFile == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        fdFile = pFile->fd;
        strFilePath = pFile->strPath;
    }
    // Sizes are limited to 32 bits. A size of 0 passes only with a file, where MakeNew replaces it
    // with the file's size.
    if (dwMaximumSizeHigh != 0 || (fdFile < 0 && dwMaximumSizeLow == 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (lpName != nullptr && *lpName == '\0')
        lpName = nullptr;
    const SIZE_T cb = dwMaximumSizeLow;
    if (lpName == nullptr) {
        std::shared_ptr<MAPOBJ> p = MakeNew(nullptr, fdFile, strFilePath, cb, nullptr);
        if (p == nullptr)
            return nullptr;
        SetLastError(ERROR_SUCCESS);
        return KobjInsert(std::move(p));
    }
    bool bFailed = false;
    bool bJoined = false;
    // The presence lock decides between joining and making: with other users the existing bytes
    // are opened and hFile and the size are ignored, otherwise the name is made anew.
    KNAMERESULT r = KnameFindOrMake(lpName, KOBJKIND::FileMapping, [&]() -> std::shared_ptr<KOBJ> {
        bool bOthers = false;
        std::unique_ptr<NAMEDLOCK> pPresence = NAMEDLOCK::Open(PresenceName(lpName), &bOthers);
        bJoined = bOthers;
        std::shared_ptr<MAPOBJ> p;
        if (pPresence == nullptr)
            p = nullptr;
        else if (bOthers)
            p = JoinExisting(lpName, std::move(pPresence));
        else
            p = MakeNew(lpName, fdFile, strFilePath, cb, std::move(pPresence));
        // Tells the two null results apart below: a failure in here has already set the last
        // error, any other null is reported as ERROR_INVALID_HANDLE.
        bFailed = p == nullptr;
        return p;
    });
    if (r.pObj == nullptr) {
        if (!bFailed)
            SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A name that another process had open answers that mapping, as one open in this process does.
    const bool bExisted = r.bExisted || bJoined;
    const HANDLE h = KobjInsert(std::move(r.pObj));
    // Set after KobjInsert, so nothing done there can disturb the value callers test to learn
    // whether the mapping is new.
    SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE WINAPI OpenFileMappingA(DWORD, BOOL, LPCSTR lpName)
{
    if (lpName == nullptr || *lpName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD dwError = ERROR_FILE_NOT_FOUND;
    KNAMERESULT r = KnameFindOrMake(lpName, KOBJKIND::FileMapping, [&]() -> std::shared_ptr<KOBJ> {
        bool bOthers = false;
        std::unique_ptr<NAMEDLOCK> pPresence = NAMEDLOCK::Open(PresenceName(lpName), &bOthers);
        // With no other user, the presence lock just opened is released again on return, so a
        // failed open does not keep the name in use.
        if (pPresence == nullptr || !bOthers)
            return nullptr;                             // opening never makes a mapping
        std::shared_ptr<MAPOBJ> p = JoinExisting(lpName, std::move(pPresence));
        // Saved now and set again at the end, so calls made in between cannot replace it.
        if (p == nullptr)
            dwError = GetLastError();
        return p;
    });
    if (r.pObj == nullptr) {
        SetLastError(r.bExisted ? ERROR_INVALID_HANDLE : dwError);
        return nullptr;
    }
    return KobjInsert(std::move(r.pObj));
}

LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                            DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap)
{
    std::shared_ptr<MAPOBJ> pMap = KobjFromHandleAs<MAPOBJ>(hFileMappingObject);
    if (pMap == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const SIZE_T off = dwFileOffsetLow;
    const long cbPage = sysconf(_SC_PAGESIZE);
    // off is compared with cb first, so that cb - off cannot wrap below zero. With 4096-byte pages
    // and a mapping of 10000 bytes, offset 8192 leaves 1808: a request for 2000 is refused and a
    // request for 0 maps 1808.
    if (dwFileOffsetHigh != 0 || off % SIZE_T(cbPage) != 0 || off >= pMap->cb ||
        dwNumberOfBytesToMap > pMap->cb - off) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const SIZE_T cb = dwNumberOfBytesToMap != 0 ? dwNumberOfBytesToMap : pMap->cb - off;
    int nProt = PROT_READ;
    // FILE_MAP_ALL_ACCESS contains the FILE_MAP_WRITE bit, so it gives a writable view too; any
    // other access without that bit gives a read-only one.
    if ((dwDesiredAccess & FILE_MAP_WRITE) != 0)
        nProt |= PROT_WRITE;
    // MAP_SHARED is what carries writes to the file and to other processes; a private mapping
    // would keep them in this view.
    void* pv = mmap(nullptr, cb, nProt, MAP_SHARED, pMap->fd, off_t(off));
    if (pv == MAP_FAILED) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    VIEWTABLE& t = Views();
    std::lock_guard<std::mutex> guard(t.lock);
    t.views[pv] = VIEW{cb, std::move(pMap)};
    return pv;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress)
{
    // Declared outside the locked block, so that if this was the last reference, the mapping is
    // destroyed after the lock is released and the memory unmapped.
    VIEW view;
    {
        VIEWTABLE& t = Views();
        std::lock_guard<std::mutex> guard(t.lock);
        const auto it = t.views.find(lpBaseAddress);
        if (it == t.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(it->second);
        // Erased before munmap: once the range is free, another thread's mmap may get the same
        // address, and a later erase would remove that thread's entry.
        t.views.erase(it);
    }
    munmap(const_cast<void*>(lpBaseAddress), view.cbMapped);
    return TRUE;
}

SIZE_T PlatFileMappingSize(HANDLE hFileMappingObject)
{
    std::shared_ptr<MAPOBJ> pMap = KobjFromHandleAs<MAPOBJ>(hFileMappingObject);
    return pMap != nullptr ? pMap->cb : 0;
}
