// wiosave.cpp: saves that land whole or not at all: a record's writes go to a shadow file beside
// its file, which one rename puts in the file's place (commit) or which is dropped (revert); the
// size cut, attributes, copies and temporary files the save pipeline uses.
#include "platform/maker/wio/internal.h"

#include "platform/path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool s_fWsFailNextCommit = false;

// Copies the whole content of fdFrom into fdTo (both at offset 0 on). False with commonerr.
bool WsCopyContent(int fdFrom, int fdTo)
{
    char buf[65536];
    off_t llAt = 0;
    for (;;) {
        const ssize_t n = pread(fdFrom, buf, sizeof buf, llAt);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            WioSetErrorFromErrno(errno, std::string());
            return false;
        }
        if (n == 0)
            return true;
        ssize_t cbDone = 0;
        while (cbDone < n) {
            const ssize_t w = pwrite(fdTo, buf + cbDone, size_t(n - cbDone), llAt + cbDone);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                WioSetErrorFromErrno(w == 0 ? ENOSPC : errno, std::string());
                return false;
            }
            cbDone += w;
        }
        llAt += n;
    }
}

// A new shadow file beside strTarget ("<folder>/.<name>.XXXXXX"), its path into strShadow; the
// descriptor, or -1 with commonerr.
int WsMakeShadow(const std::string& strTarget, std::string* pstrShadow)
{
    const size_t iSlash = strTarget.rfind('/');
    const std::string strFolder = iSlash == std::string::npos ? std::string(".") : strTarget.substr(0, iSlash);
    const std::string strName = iSlash == std::string::npos ? strTarget : strTarget.substr(iSlash + 1);
    std::string strTemplate = strFolder + "/." + strName + ".XXXXXX";
    const int fd = mkostemp(strTemplate.data(), O_CLOEXEC);
    if (fd < 0) {
        WioSetErrorFromErrno(errno, strTemplate);
        return -1;
    }
    *pstrShadow = strTemplate;
    return fd;
}

bool WsIsNamedFile(const WFILE* pFile)
{
    return pFile != nullptr && pFile->fd >= 0 && pFile->pStream == nullptr && pFile->pName != nullptr;
}

const char* WsPath(const WFILE* pFile)
{
    return static_cast<const char*>(pFile->pName->pValue);
}

// Starts a shadow for pFile; fdTarget -1 when the file itself does not exist yet.
int WsBegin(WFILE* pFile, bool fCopy)
{
    std::string strShadow;
    const int fdShadow = WsMakeShadow(WsPath(pFile), &strShadow);
    if (fdShadow < 0)
        return -1;
    struct stat st {};
    // The new file gets the old one's permissions, so a commit changes the content only.
    if (pFile->fd >= 0 && fstat(pFile->fd, &st) == 0)
        (void)fchmod(fdShadow, st.st_mode & 07777);
    else
        (void)fchmod(fdShadow, 0666 & ~WioUmask());
    if (fCopy && pFile->fd >= 0 && !WsCopyContent(pFile->fd, fdShadow)) {
        close(fdShadow);
        unlink(strShadow.c_str());
        return -1;
    }
    if ((pFile->dwMode & kWioExclusive) != 0)
        (void)flock(fdShadow, LOCK_EX | LOCK_NB);   // a fresh file: nobody else holds it
    auto* pszShadow = static_cast<char*>(wmalloc(strShadow.size() + 1));
    if (pszShadow == nullptr) {
        close(fdShadow);
        unlink(strShadow.c_str());
        return -1;
    }
    std::memcpy(pszShadow, strShadow.c_str(), strShadow.size() + 1);
    pFile->fdTarget = pFile->fd;
    pFile->fd = fdShadow;
    pFile->pszShadow = pszShadow;
    pFile->lTargetPlainEnd = pFile->lPlainEnd;
    if (!fCopy)
        pFile->lPlainEnd = 0;
    pFile->lSize = fCopy ? pFile->lSize : 0;
    return 0;
}

// Ends the shadow after its rename or drop: the record keeps fdNew as its descriptor.
void WsEnd(WFILE* pFile, int fdNew)
{
    if (pFile->fdTarget >= 0 && pFile->fdTarget != fdNew)
        close(pFile->fdTarget);
    if (pFile->fd >= 0 && pFile->fd != fdNew)
        close(pFile->fd);
    pFile->fd = fdNew;
    pFile->fdTarget = -1;
    wfree(pFile->pszShadow);
    pFile->pszShadow = nullptr;
}

LONG WsPhysicalSize(const WFILE* pFile)
{
    if (pFile->pCipherOps == nullptr || pFile->cbCipherUnit == 0)
        return pFile->lPos;
    const LONG lStart = LONG(pFile->dwProtectedStart);
    if (pFile->lPos <= lStart)
        return pFile->lPos;
    const LONG lData = pFile->lPos - lStart;
    const LONG lUnits = (lData + LONG(pFile->cbCipherUnit) - 1) / LONG(pFile->cbCipherUnit);
    return lStart + LONG(kWioCheckBlockBytes) + lUnits * LONG(pFile->cbCipherUnit);
}

}  // namespace

mode_t WioUmask()
{
    const mode_t m = umask(022);
    umask(m);
    return m;
}

int WioFileBeginSave(WFILE* pFile)
{
    if (!WsIsNamedFile(pFile)) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (pFile->pszShadow != nullptr)
        return 0;
    return WsBegin(pFile, (pFile->dwMode & kWioTruncate) == 0);
}

bool WioFileInSave(const WFILE* pFile)
{
    return pFile != nullptr && pFile->pszShadow != nullptr;
}

WFILE* WioFileOpenForSave(LPCSTR pszPath, DWORD dwMode)
{
    if (pszPath == nullptr || *pszPath == '\0') {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    const std::string strPath = PathAbsolute(pszPath);
    struct stat st {};
    if (stat(strPath.c_str(), &st) == 0) {
        // The file is there: it is opened as it stands (without emptying it), and the shadow
        // starts as its copy unless the mode asks for an empty start.
        WFILE* pFile = WioFileOpen(strPath.c_str(), (dwMode | kWioWrite) & ~kWioTruncate);
        if (pFile == nullptr)
            return nullptr;
        pFile->dwMode = dwMode | kWioWrite;
        if (WioFileBeginSave(pFile) != 0) {
            const int nErr = commonerr;
            (void)wclose(pFile);
            commonerr = nErr;
            return nullptr;
        }
        return pFile;
    }
    if (errno != ENOENT) {
        WioSetErrorFromErrno(errno, strPath);
        return nullptr;
    }
    if ((dwMode & kWioCreate) == 0) {
        WioSetErrorFromErrno(ENOENT, strPath);
        return nullptr;
    }
    // A new file: only the shadow exists until the commit names it.
    void* pBlock = wmalloc(sizeof(WFILE));
    if (pBlock == nullptr)
        return nullptr;
    auto* pFile = new (pBlock) WFILE;
    pFile->dwMode = dwMode | kWioWrite;
    pFile->pName = WioQMFNameAlloc(kQmfnAnsi, strPath.c_str());
    if (pFile->pName == nullptr || WsBegin(pFile, false) != 0) {
        wfreeQMFNAME(pFile->pName);
        pFile->~WFILE();
        wfree(pFile);
        return nullptr;
    }
    pFile->dwOpenSerial = WioNextOpenSerial();
    return pFile;
}

int WioStreamCommit(WFILE* pFile, WFILE* pTemp, DWORD /*dwFlags*/)
{
    if (!WsIsNamedFile(pFile)) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (pTemp == nullptr && pFile->pszShadow == nullptr)
        return fsync(pFile->fd) == 0 || errno == EINVAL ? 0 : (WioSetErrorFromErrno(errno, std::string()), -1);
    if (pTemp != nullptr && !WsIsNamedFile(pTemp)) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (s_fWsFailNextCommit) {
        s_fWsFailNextCommit = false;
        commonerr = kWioErrIo;
        return -1;
    }
    // The content that takes the file's place: the temporary file's (its shadow when it is in a
    // save itself), else this record's shadow. It reaches the disk before the rename makes it the
    // file, so that a crash never leaves a named file half written.
    const int fdSource = pTemp != nullptr ? pTemp->fd : pFile->fd;
    const std::string strSource = pTemp != nullptr ? std::string(pTemp->pszShadow != nullptr ? pTemp->pszShadow : WsPath(pTemp))
                                                   : std::string(pFile->pszShadow);
    const std::string strTarget = WsPath(pFile);
    if (fsync(fdSource) != 0 && errno != EINVAL) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    if (pTemp != nullptr) {
        // The temporary content gets the file's permissions.
        struct stat st {};
        const int fdOld = pFile->fdTarget >= 0 ? pFile->fdTarget : pFile->fd;
        if (fdOld >= 0 && pFile->pszShadow == nullptr && fstat(fdOld, &st) == 0)
            (void)fchmod(fdSource, st.st_mode & 07777);
        else if (pFile->fdTarget >= 0 && fstat(pFile->fdTarget, &st) == 0)
            (void)fchmod(fdSource, st.st_mode & 07777);
        else
            (void)fchmod(fdSource, 0666 & ~WioUmask());
    }
    if (rename(strSource.c_str(), strTarget.c_str()) != 0) {
        WioSetErrorFromErrno(errno, strTarget);
        return -1;
    }
    if (pTemp == nullptr) {
        WsEnd(pFile, pFile->fd);
    } else {
        // The record reads the new file from now on, through a descriptor of its own.
        const int fdNew = dup(fdSource);
        if (fdNew < 0) {
            WioSetErrorFromErrno(errno, std::string());
            return -1;
        }
        if ((pFile->dwMode & kWioExclusive) != 0)
            (void)flock(fdNew, LOCK_EX | LOCK_NB);
        if (pFile->pszShadow != nullptr)
            unlink(pFile->pszShadow);          // this record's own writes are replaced
        WsEnd(pFile, fdNew);
        if (pTemp->pszShadow != nullptr) {
            // The temporary record's shadow is the file now: that record goes back to its own.
            const int fdTempOwn = pTemp->fdTarget;
            pTemp->fdTarget = -1;
            wfree(pTemp->pszShadow);
            pTemp->pszShadow = nullptr;
            close(pTemp->fd);
            pTemp->fd = fdTempOwn;
        }
    }
    if (pTemp != nullptr) {
        pFile->lPlainEnd = 0;                  // the converted content carries no protection
        pFile->pCipherOps = nullptr;
        pFile->lPos = 0;
    }
    return wfsize(pFile) < 0 ? -1 : 0;
}

int WioStreamRevert(WFILE* pFile)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (pFile->pszShadow == nullptr)
        return 0;
    const std::string strShadow = pFile->pszShadow;
    const int fdOwn = pFile->fdTarget;
    pFile->fdTarget = -1;
    close(pFile->fd);
    unlink(strShadow.c_str());
    wfree(pFile->pszShadow);
    pFile->pszShadow = nullptr;
    pFile->fd = fdOwn;
    pFile->lPlainEnd = pFile->lTargetPlainEnd;
    if (pFile->fd < 0) {
        // A file that a save was to make: nothing of it remains, and the record reads nothing.
        pFile->lSize = 0;
        pFile->lPos = 0;
        return 0;
    }
    (void)wfsize(pFile);
    if (pFile->lPos > pFile->lSize)
        pFile->lPos = pFile->lSize;
    return 0;
}

int WioStreamSetSize(WFILE* pFile, LONG lLow, LONG lHigh)
{
    if (pFile == nullptr || pFile->fd < 0 || pFile->pStream != nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    LONG lPhysical = 0;
    if (lLow == -1 && lHigh == -1) {
        lPhysical = WsPhysicalSize(pFile);
        if (pFile->pCipherOps != nullptr)
            pFile->lPlainEnd = pFile->lPos;
    } else {
        if (lLow < 0 || lHigh != 0 || pFile->pCipherOps != nullptr) {
            commonerr = kWioErrBadArg;
            return -1;
        }
        lPhysical = lLow;
    }
    if (ftruncate(pFile->fd, lPhysical) != 0) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    ++pFile->dwWrites;
    return wfsize(pFile) < 0 ? -1 : 0;
}

LONG WioFileTell(WFILE* pFile)
{
    return wtell(pFile);
}

int WioFileGetAttributes(LPCSTR pszPath, DWORD* pdwAttr)
{
    if (pszPath == nullptr || pdwAttr == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    *pdwAttr = 0;
    struct stat st {};
    if (stat(pszPath, &st) != 0) {
        WioSetErrorFromErrno(errno, pszPath);
        return -1;
    }
    if ((st.st_mode & S_IWUSR) == 0)
        *pdwAttr |= kWioAttrReadOnly;
    if (S_ISDIR(st.st_mode))
        *pdwAttr |= kWioAttrFolder;
    return 0;
}

int WioFileCopy(LPCSTR pszTo, LPCSTR pszFrom)
{
    if (pszTo == nullptr || pszFrom == nullptr || *pszTo == '\0' || *pszFrom == '\0') {
        commonerr = kWioErrBadArg;
        return -1;
    }
    const int fdFrom = open(pszFrom, O_RDONLY | O_CLOEXEC);
    if (fdFrom < 0) {
        WioSetErrorFromErrno(errno, pszFrom);
        return -1;
    }
    std::string strShadow;
    const int fdTo = WsMakeShadow(PathAbsolute(pszTo), &strShadow);
    if (fdTo < 0) {
        close(fdFrom);
        return -1;
    }
    struct stat st {};
    if (fstat(fdFrom, &st) == 0)
        (void)fchmod(fdTo, st.st_mode & 07777);
    const bool fCopied = WsCopyContent(fdFrom, fdTo) && fsync(fdTo) == 0;
    const int nErr = commonerr;
    close(fdFrom);
    close(fdTo);
    if (!fCopied || rename(strShadow.c_str(), pszTo) != 0) {
        if (fCopied)
            WioSetErrorFromErrno(errno, pszTo);
        else
            commonerr = nErr;
        unlink(strShadow.c_str());
        return -1;
    }
    return 0;
}

WFILE* WioTempFileOpen(DWORD dwMode)
{
    return wopen(nullptr, dwMode | kWioRead | kWioWrite | kWioTemporary);
}

void WioFailNextCommitForTest()
{
    s_fWsFailNextCommit = true;
}
