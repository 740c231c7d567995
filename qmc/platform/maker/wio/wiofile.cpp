// wiofile.cpp: open-file records: opening named and temporary files, reading, writing, seeking
// and closing them, and deleting files by name.
#include "platform/maker/wio/internal.h"

#include "platform/path.h"
#include "platform/win/heap.h"
#include "platform/userdirs.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first bytes of a document file: 0xFF and the letters "QMC".
constexpr unsigned char kDocSignature[4] = {0xFF, 'Q', 'M', 'C'};


bool WioFileIsReadOnly(const struct stat& st)
{
    return (st.st_mode & S_IWUSR) == 0;
}

// Closes what an open got so far and answers null; commonerr is already set.
WFILE* WioAbandon(WFILE* pFile)
{
    if (pFile->fd >= 0)
        close(pFile->fd);
    if (pFile->bDeleteOnClose && pFile->pName != nullptr)
        unlink(static_cast<const char*>(pFile->pName->pValue));
    wfreeQMFNAME(pFile->pName);
    pFile->~WFILE();
    wfree(pFile);
    return nullptr;
}

// A new empty file in the per-user temporary folder, opened for reading and writing.
bool WioOpenTemporary(WFILE* pFile)
{
    std::string strTemplate = PathJoin(PlatTempDir(), "qm-XXXXXX.tmp");
    const int fd = mkostemps(strTemplate.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        WioSetErrorFromErrno(errno, strTemplate);
        return false;
    }
    pFile->fd = fd;
    pFile->bDeleteOnClose = true;
    pFile->pName = WioQMFNameAlloc(kQmfnAnsi, strTemplate.c_str());
    if (pFile->pName == nullptr) {
        unlink(strTemplate.c_str());           // nothing else will know its name
        return false;
    }
    return true;
}

// Opens the named file into pFile. *pbCreated says whether this open made the file, so that a
// later failure of the open can remove it again instead of leaving an empty file behind.
bool WioOpenNamed(WFILE* pFile, const QMFNAME* pName, DWORD dwMode, bool* pbCreated)
{
    *pbCreated = false;
    std::string strPath;
    if (!WioPathFromName(pName, strPath))
        return false;
    if (strPath.empty()) {
        commonerr = kWioErrNotFile;
        return false;
    }
    strPath = PathAbsolute(strPath);
    const bool bWrite = (dwMode & kWioWrite) != 0;
    const bool bRead = (dwMode & kWioRead) != 0 || !bWrite;
    struct stat st {};
    const bool bThere = stat(strPath.c_str(), &st) == 0;
    if (bThere && S_ISDIR(st.st_mode)) {
        commonerr = kWioErrNotFile;
        return false;
    }
    // The read-only attribute refuses writers even where the permission bits would let the
    // superuser through.
    if (bThere && bWrite && WioFileIsReadOnly(st)) {
        commonerr = kWioErrAccess;
        return false;
    }
    int nFlags = O_CLOEXEC | (bWrite ? (bRead ? O_RDWR : O_WRONLY) : O_RDONLY);
    if ((dwMode & kWioCreate) != 0)
        nFlags |= O_CREAT;
    if ((dwMode & kWioTruncate) != 0 && bWrite)
        nFlags |= O_TRUNC;
    // Lock before truncating, so that a file in use elsewhere keeps its contents.
    const int fd = open(strPath.c_str(), nFlags & ~O_TRUNC, 0666);
    if (fd < 0) {
        WioSetErrorFromErrno(errno, strPath);
        return false;
    }
    pFile->fd = fd;
    const bool bCreated = !bThere && (nFlags & O_CREAT) != 0;
    auto fail = [&](bool bFromErrno) {
        if (bFromErrno)
            WioSetErrorFromErrno(errno, strPath);
        if (bCreated)
            unlink(strPath.c_str());
        return false;
    };
    if ((dwMode & kWioExclusive) != 0 && bWrite && flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(true);                     // held by another opener: kWioErrAccess
    if ((nFlags & O_TRUNC) != 0 && ftruncate(fd, 0) != 0)
        return fail(true);
    pFile->pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    if (pFile->pName == nullptr)
        return fail(false);                    // commonerr says the memory ran out
    *pbCreated = bCreated;
    return true;
}

// The size now, kept in the record; -1 with commonerr.
LONG WioRefreshSize(WFILE* pFile)
{
    if (pFile->pCipherOps != nullptr) {
        pFile->lSize = pFile->lPlainEnd;       // the data, without check block and padding
        return pFile->lSize;
    }
    if (pFile->pStream != nullptr) {
        const LONG lSize = pFile->pStream->pfnSize(pFile);
        if (lSize >= 0)
            pFile->lSize = lSize;
        return lSize;
    }
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    if (st.st_size > INT32_MAX) {
        commonerr = kWioErrIo;                 // positions are 32-bit in this layer
        return -1;
    }
    pFile->lSize = static_cast<LONG>(st.st_size);
    return pFile->lSize;
}

bool WioCheckFile(const WFILE* pFile)
{
    if (pFile == nullptr || (pFile->fd < 0 && pFile->pStream == nullptr)) {
        commonerr = kWioErrBadArg;
        return false;
    }
    return true;
}

}  // namespace

namespace {
DWORD s_dwLastOpenSerial = 0;
}  // namespace

DWORD WioNextOpenSerial()
{
    if (++s_dwLastOpenSerial == 0)
        ++s_dwLastOpenSerial;
    return s_dwLastOpenSerial;
}

WFILE* wopen(const QMFNAME* pName, DWORD dwMode)
{
    if (pName == nullptr && (dwMode & kWioTemporary) == 0) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    void* pBlock = wmalloc(sizeof(WFILE));
    if (pBlock == nullptr)
        return nullptr;
    auto* pFile = new (pBlock) WFILE;
    pFile->dwMode = dwMode;
    pFile->dwOpenSerial = WioNextOpenSerial();
    bool bCreated = false;
    const bool bOpened = pName == nullptr ? WioOpenTemporary(pFile) : WioOpenNamed(pFile, pName, dwMode, &bCreated);
    if (!bOpened)
        return WioAbandon(pFile);
    if (WioRefreshSize(pFile) < 0) {
        pFile->bDeleteOnClose = pFile->bDeleteOnClose || bCreated;   // a file this open made goes again
        return WioAbandon(pFile);
    }
    if ((dwMode & kWioDocKind) != 0) {
        unsigned char sig[sizeof kDocSignature] = {};
        const ssize_t cb = pread(pFile->fd, sig, sizeof sig, 0);
        if (cb == static_cast<ssize_t>(sizeof sig) && std::equal(sig, sig + sizeof sig, kDocSignature))
            pFile->wKind = kWioKindDocument;
    }
    return pFile;
}

WFILE* WioStreamOpen(const WIOSTREAM* pStream, void* pStreamData, DWORD dwMode)
{
    void* pBlock = wmalloc(sizeof(WFILE));
    if (pBlock == nullptr) {
        WFILE tmp;                             // lets pfnClose see its data through a record
        tmp.pStream = pStream;
        tmp.pStreamData = pStreamData;
        pStream->pfnClose(&tmp);
        return nullptr;
    }
    auto* pFile = new (pBlock) WFILE;
    pFile->dwMode = dwMode;
    pFile->dwOpenSerial = WioNextOpenSerial();
    pFile->pStream = pStream;
    pFile->pStreamData = pStreamData;
    const LONG lSize = pStream->pfnSize(pFile);
    pFile->lSize = lSize < 0 ? 0 : lSize;
    return pFile;
}

WFILE* wtopen(DWORD dwMode)
{
    return wopen(nullptr, dwMode | kWioTemporary);
}

void WioDropProtection(WFILE* pFile)
{
    if (pFile == nullptr)
        return;
    for (void** pp : {reinterpret_cast<void**>(&pFile->pPasswordBlock), reinterpret_cast<void**>(&pFile->pCheckBlock),
                      &pFile->pCipherContext}) {
        if (*pp == nullptr)
            continue;
        const SIZE_T cb = HeapSize(GetProcessHeap(), 0, *pp);
        if (cb != SIZE_T(-1))
            std::memset(*pp, 0, cb);
        HeapFree(GetProcessHeap(), 0, *pp);
        *pp = nullptr;
    }
    pFile->cbPassword = 0;
    pFile->pCipherOps = nullptr;
    pFile->lPlainEnd = 0;
}

int wclose(WFILE* pFile)
{
    // A save still open is dropped: the file keeps what it held.
    if (pFile != nullptr && WioFileInSave(pFile))
        (void)WioStreamRevert(pFile);
    if (pFile != nullptr && pFile->fd < 0 && pFile->pStream == nullptr && pFile->pName != nullptr) {
        wfreeQMFNAME(pFile->pName);            // a file a dropped save was to make: nothing remains
        pFile->~WFILE();
        wfree(pFile);
        return 0;
    }
    if (!WioCheckFile(pFile))
        return -1;
    WioDropProtection(pFile);
    if (pFile->pStream != nullptr) {
        pFile->pStream->pfnClose(pFile);
        pFile->~WFILE();
        wfree(pFile);
        return 0;
    }
    // close(2) reports delayed write failures (a full disk on a network folder, for one).
    const bool bClosed = close(pFile->fd) == 0;
    const int nErrno = errno;
    pFile->fd = -1;
    if (pFile->bDeleteOnClose && pFile->pName != nullptr)
        unlink(static_cast<const char*>(pFile->pName->pValue));
    wfreeQMFNAME(pFile->pName);
    pFile->~WFILE();
    wfree(pFile);
    if (!bClosed) {
        WioSetErrorFromErrno(nErrno, std::string());
        return -1;
    }
    return 0;
}

LONG wread(WFILE* pFile, void* pBuffer, DWORD cb)
{
    if (!WioCheckFile(pFile))
        return -1;
    if (pBuffer == nullptr && cb != 0) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (cb > static_cast<DWORD>(INT32_MAX))
        cb = static_cast<DWORD>(INT32_MAX);
    if (pFile->pStream != nullptr) {
        const LONG lDone = pFile->pStream->pfnRead(pFile, pBuffer, cb);
        if (lDone > 0)
            pFile->lPos += lDone;
        return lDone;
    }
    if (pFile->pCipherOps != nullptr)
        return WioProtectedRead(pFile, pBuffer, cb);
    DWORD cbDone = 0;
    auto* p = static_cast<char*>(pBuffer);
    while (cbDone < cb) {
        const ssize_t n = pread(pFile->fd, p + cbDone, cb - cbDone, static_cast<off_t>(pFile->lPos) + cbDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            WioSetErrorFromErrno(errno == EBADF ? EACCES : errno, std::string());
            return -1;
        }
        if (n == 0)
            break;                             // the end of the file: the short count says so
        cbDone += static_cast<DWORD>(n);
    }
    pFile->lPos += static_cast<LONG>(cbDone);
    return static_cast<LONG>(cbDone);
}

LONG wwrite(WFILE* pFile, const void* pBuffer, DWORD cb)
{
    if (!WioCheckFile(pFile))
        return -1;
    if (pBuffer == nullptr && cb != 0) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (static_cast<uint64_t>(pFile->lPos) + cb > static_cast<uint64_t>(INT32_MAX)) {
        commonerr = kWioErrDiskFull;           // past what a 32-bit position can reach
        return -1;
    }
    if (pFile->pStream != nullptr) {
        if (pFile->pStream->pfnWrite == nullptr) {
            commonerr = kWioErrAccess;
            return -1;
        }
        const LONG lDone = pFile->pStream->pfnWrite(pFile, pBuffer, cb);
        ++pFile->dwWrites;
        if (lDone > 0)
            pFile->lPos += lDone;
        if (pFile->lPos > pFile->lSize)
            pFile->lSize = pFile->lPos;
        return lDone;
    }
    if (pFile->bWritesRefused) {
        commonerr = kWioErrAccess;             // its writable flag was turned off
        return -1;
    }
    ++pFile->dwWrites;
    if (pFile->pCipherOps != nullptr)
        return WioProtectedWrite(pFile, pBuffer, cb);
    DWORD cbDone = 0;
    const auto* p = static_cast<const char*>(pBuffer);
    while (cbDone < cb) {
        const ssize_t n = pwrite(pFile->fd, p + cbDone, cb - cbDone, static_cast<off_t>(pFile->lPos) + cbDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            WioSetErrorFromErrno(n == 0 ? ENOSPC : (errno == EBADF ? EACCES : errno), std::string());
            if (cbDone == 0)
                return -1;
            break;                             // part was written: the caller sees a short count
        }
        cbDone += static_cast<DWORD>(n);
    }
    pFile->lPos += static_cast<LONG>(cbDone);
    if (pFile->lPos > pFile->lSize)
        pFile->lSize = pFile->lPos;
    return static_cast<LONG>(cbDone);
}

LONG wseek(WFILE* pFile, LONG lOffset, int nOrigin)
{
    if (!WioCheckFile(pFile))
        return -1;
    int64_t llBase = 0;
    switch (nOrigin) {
    case 0: llBase = 0; break;
    case 1: llBase = pFile->lPos; break;
    case 2:
        if (WioRefreshSize(pFile) < 0)
            return -1;
        llBase = pFile->lSize;
        break;
    default:
        commonerr = kWioErrBadArg;
        return -1;
    }
    const int64_t llNew = llBase + lOffset;
    if (llNew < 0 || llNew > INT32_MAX) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    pFile->lPos = static_cast<LONG>(llNew);
    return pFile->lPos;
}

LONG wtell(WFILE* pFile)
{
    if (!WioCheckFile(pFile))
        return -1;
    return pFile->lPos;
}

LONG wfsize(WFILE* pFile)
{
    if (!WioCheckFile(pFile))
        return -1;
    return WioRefreshSize(pFile);
}

int wfiletime(WFILE* pFile, DWORD* pdwStamp)
{
    if (!WioCheckFile(pFile) || pFile->fd < 0 || pdwStamp == nullptr)
        return -1;
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    *pdwStamp = static_cast<DWORD>(st.st_mtime);
    return 0;
}

const QMFNAME* wfilename(WFILE* pFile)
{
    if (!WioCheckFile(pFile))
        return nullptr;
    return pFile->pName;
}

int wdelete(const QMFNAME* pName)
{
    std::string strPath;
    if (!WioPathFromName(pName, strPath))
        return -1;
    struct stat st {};
    if (lstat(strPath.c_str(), &st) != 0) {
        WioSetErrorFromErrno(errno, strPath);
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        commonerr = kWioErrNotFile;
        return -1;
    }
    if (!S_ISLNK(st.st_mode) && WioFileIsReadOnly(st)) {
        commonerr = kWioErrAccess;
        return -1;
    }
    if (unlink(strPath.c_str()) != 0) {
        WioSetErrorFromErrno(errno, strPath);
        return -1;
    }
    return 0;
}

int WioGetTempFilesPath(char* pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    const std::string strDir = PlatTempDir();
    if (strDir.size() + 1 > static_cast<size_t>(cbBuffer)) {
        pszBuffer[0] = '\0';
        return 0;
    }
    std::memcpy(pszBuffer, strDir.c_str(), strDir.size() + 1);
    return static_cast<int>(strDir.size());
}

int WioFileDelete(LPCSTR pszPath)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
    if (pName == nullptr)
        return -1;
    const int nResult = wdelete(pName);
    WioQMFNameFree(pName);
    return nResult;
}

WFILE* WioFileOpen(LPCSTR pszPath, DWORD dwMode)
{
    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, dwMode);
    WioQMFNameFree(pName);
    return pFile;
}

int WioFileRename(LPCSTR pszOld, LPCSTR pszNew)
{
    if (pszOld == nullptr || pszNew == nullptr || *pszOld == '\0' || *pszNew == '\0') {
        commonerr = kWioErrBadArg;
        return -1;
    }
    // rename(2) replaces an existing target in one step: a reader sees the old file or the new
    // one, never neither.
    if (rename(pszOld, pszNew) != 0) {
        // A missing name is the source's when the source is not there, else the target's folder.
        const int nErrno = errno;
        struct stat st {};
        const bool fSourceThere = lstat(pszOld, &st) == 0;
        WioSetErrorFromErrno(nErrno, nErrno == ENOENT && !fSourceThere ? std::string(pszOld) : std::string(pszNew));
        return -1;
    }
    return 0;
}

int WioTempFileName(LPCSTR pszFolder, LPCSTR pszPrefix, LPSTR pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    pszBuffer[0] = '\0';
    const std::string strFolder = pszFolder != nullptr && *pszFolder != '\0' ? std::string(pszFolder) : PlatTempDir();
    const std::string strPrefix = std::string(pszPrefix != nullptr ? pszPrefix : "qm").substr(0, 3);
    if (strPrefix.find('/') != std::string::npos) {
        commonerr = kWioErrBadArg;
        return 0;
    }
    std::string strTemplate = PathJoin(strFolder, strPrefix + "XXXXXX.tmp");
    if (strTemplate.size() + 1 > static_cast<size_t>(cbBuffer)) {
        commonerr = kWioErrNotFile;            // a cut name would name another file
        return 0;
    }
    // mkostemps makes the file with O_EXCL, so the name is this caller's alone.
    const int fd = mkostemps(strTemplate.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        WioSetErrorFromErrno(errno, strTemplate);
        return 0;
    }
    close(fd);
    std::memcpy(pszBuffer, strTemplate.c_str(), strTemplate.size() + 1);
    return static_cast<int>(strTemplate.size());
}

namespace {
DWORD s_dwWioFlags;
const void* s_apFlagValues[32];

// The index of a single-bit flag, or -1.
int WioFlagIndex(DWORD dwFlag)
{
    if (dwFlag == 0 || (dwFlag & (dwFlag - 1)) != 0)
        return -1;
    return __builtin_ctz(dwFlag);
}
}  // namespace

const void* WioFlagValueSet(DWORD dwFlag, const void* pValue, DWORD /*dwReserved*/)
{
    const int i = WioFlagIndex(dwFlag);
    if (i < 0)
        return nullptr;
    const void* pOld = s_apFlagValues[i];
    s_apFlagValues[i] = pValue;
    if (pValue != nullptr)
        s_dwWioFlags |= dwFlag;
    else
        s_dwWioFlags &= ~dwFlag;
    return pOld;
}

const void* WioFlagValue(DWORD dwFlag)
{
    const int i = WioFlagIndex(dwFlag);
    return i < 0 || (s_dwWioFlags & dwFlag) == 0 ? nullptr : s_apFlagValues[i];
}

DWORD WioFlagsSet(DWORD dwFlags)
{
    const DWORD dwOld = s_dwWioFlags;
    s_dwWioFlags |= dwFlags;
    return dwOld;
}

DWORD WioFlagsClear(DWORD dwFlags)
{
    const DWORD dwOld = s_dwWioFlags;
    s_dwWioFlags &= ~dwFlags;
    for (DWORD dwBit = 1; dwBit != 0; dwBit <<= 1)
        if ((dwFlags & dwBit) != 0)
            s_apFlagValues[WioFlagIndex(dwBit)] = nullptr;   // a cleared flag keeps no value
    return dwOld;
}

DWORD WioFlags()
{
    return s_dwWioFlags;
}
