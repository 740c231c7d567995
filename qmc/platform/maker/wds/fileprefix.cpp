// fileprefix.cpp: questions asked of a file's prefix without building an area, and areas
// attached to files, which then answer for the file's prefix.
#include "platform/maker/wds/internal.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool LastVisit(const PFXDISKENTRY& e, void* pCtx)
{
    *static_cast<DWORD*>(pCtx) = e.wId;        // ids rise: the last one seen is the highest
    return true;
}

// The directory entry of a file packet, or false (commonerr set for damage).
bool FileEntry(WFILE* pFile, DWORD dwId, PFXDISKDIR& dir, PFXDISKENTRY& e)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return false;
    }
    return WdsFindFileEntry(pFile, dwId, dir, e) == PFXFIND::kFound;
}

// ---- A file packet opened as a file ---------------------------------------------------------

// A stretch of a file packet, read from the services' own descriptor, or, for a file whose
// bytes only its record can read (a protected file, a stream), from a copy taken at the open.
struct FILESUB {
    PFXDEMANDSRC* pSrc;        // the services' own descriptor: the opener may close its file
    BYTE* pCopy;               // the stretch's plain bytes when there is no descriptor to read
    LONG lBase;                // file offset of the stretch
    LONG lLength;
};

LONG FileSubSize(WFILE* pFile)
{
    return static_cast<FILESUB*>(pFile->pStreamData)->lLength;
}

LONG FileSubRead(WFILE* pFile, void* pBuffer, DWORD cb)
{
    const auto* pSub = static_cast<FILESUB*>(pFile->pStreamData);
    if (pFile->lPos >= pSub->lLength)
        return 0;
    const LONG lWant = static_cast<LONG>(cb) < pSub->lLength - pFile->lPos ? static_cast<LONG>(cb) : pSub->lLength - pFile->lPos;
    if (pSub->pCopy != nullptr) {
        std::memcpy(pBuffer, pSub->pCopy + pFile->lPos, static_cast<size_t>(lWant));
        return lWant;
    }
    return WdsSrcRead(pSub->pSrc, pSub->lBase + pFile->lPos, pBuffer, lWant) ? lWant : -1;
}

void FileSubClose(WFILE* pFile)
{
    auto* pSub = static_cast<FILESUB*>(pFile->pStreamData);
    WdsReleaseSrc(pSub->pSrc);
    WdsFree(pSub->pCopy);
    WdsFree(pSub);
    pFile->pStreamData = nullptr;
}

const WIOSTREAM kFilePacketStream = {FileSubRead, nullptr, FileSubSize, FileSubClose};

}  // namespace

PFXAREA* WdsAttachedArea(WFILE* pFile)
{
    return pFile == nullptr ? nullptr : WdsAreaFromSerial(pFile->dwPrefixArea);
}

int wSetFilePrefixArea(WFILE* pFile, PFXAREA* pArea)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    pFile->dwPrefixArea = pArea == nullptr ? 0 : pArea->dwSerial;
    return 0;
}

DWORD getFilePrefix(WFILE* pFile, BYTE bType, DWORD dwFrom)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getPrefix(pArea, bType, dwFrom);
    if (pFile == nullptr)
        return 0;
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    return WdsFirstFileEntry(pFile, bType, dwFrom, dir, e) == PFXFIND::kFound ? e.wId : 0;
}

int getFilePrefixType(WFILE* pFile, DWORD dwId)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getPrefixType(pArea, dwId);
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    return FileEntry(pFile, dwId, dir, e) ? e.bType : 0;
}

int getFilePrefixFlags(WFILE* pFile, DWORD dwId)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getPrefixFlags(pArea, dwId);
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    return FileEntry(pFile, dwId, dir, e) ? e.bFlags : 0;
}

LONG getFilePrefixSize(WFILE* pFile, DWORD dwId)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getPrefixSize(pArea, dwId);
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    return FileEntry(pFile, dwId, dir, e) ? static_cast<LONG>(e.dwSize) : -1;
}

LONG getFilePrefixCount(WFILE* pFile, DWORD dwId)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getPrefixCount(pArea, dwId);
    if ((dwId & 0xFFFF) != 0) {
        PFXDISKDIR dir;
        PFXDISKENTRY e{};
        return FileEntry(pFile, dwId, dir, e) ? e.wUses : 0;
    }
    if (pFile == nullptr)
        return -1;
    DWORD dwLast = 0;
    PFXDISKDIR dir;
    if (WdsScanFile(pFile, dir, LastVisit, &dwLast) != PFXFIND::kFound)
        return -1;
    return static_cast<LONG>(dwLast + 1);
}

LONG getFileHiddenPrefixCount(WFILE* pFile, DWORD dwId)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return getHiddenPrefixCount(pArea, dwId);
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    return FileEntry(pFile, dwId, dir, e) ? e.wHidden : 0;
}

LONG readFilePrefixData(WFILE* pFile, DWORD dwId, LONG lOffset, void* pBuffer, LONG lLength)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return readPrefixData(pArea, dwId, lOffset, pBuffer, lLength);
    if (lOffset < 0 || lLength < 0 || (pBuffer == nullptr && lLength > 0)) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    if (!FileEntry(pFile, dwId, dir, e))
        return -1;
    const LONG cbData = static_cast<LONG>(e.dwSize);
    if (lOffset >= cbData)
        return 0;
    const LONG lWant = lLength < cbData - lOffset ? lLength : cbData - lOffset;
    const LONG lDone = WdsReadAt(pFile, dir.lStart + static_cast<LONG>(e.dwOffset) + lOffset, pBuffer, lWant);
    if (lDone >= 0 && lDone < lWant) {
        commonerr = kWioErrDamaged;
        return -1;
    }
    return lDone;
}

LONG getFilePrefixOffset(WFILE* pFile, DWORD dwId)
{
    if (WdsAttachedArea(pFile) != nullptr)
        return -1;                             // the packets live in memory, not in the file
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    if (!FileEntry(pFile, dwId, dir, e))
        return -1;
    return dir.lStart + static_cast<LONG>(e.dwOffset);
}

WFILE* openFilePrefixAsSubfile(WFILE* pFile, DWORD dwId, LONG lOffset, LONG lLength)
{
    if (PFXAREA* pArea = WdsAttachedArea(pFile))
        return WdsOpenPacketStream(pArea, dwId, lOffset, lLength, /*bWritable=*/false);
    if (lOffset < 0 || lLength < -1) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    if (!FileEntry(pFile, dwId, dir, e))
        return nullptr;
    const LONG cbData = static_cast<LONG>(e.dwSize);
    if (lOffset > cbData) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    auto* pSub = static_cast<FILESUB*>(WdsAlloc(sizeof(FILESUB)));
    if (pSub == nullptr)
        return nullptr;
    *pSub = FILESUB{};
    pSub->lBase = dir.lStart + static_cast<LONG>(e.dwOffset) + lOffset;
    pSub->lLength = lLength == -1 || lLength > cbData - lOffset ? cbData - lOffset : lLength;
    if (pFile->fd >= 0 && pFile->pCipherOps == nullptr) {
        // The descriptor holds the bytes as they are: read them from it on demand.
        pSub->pSrc = WdsNewSrc(pFile->fd);
        if (pSub->pSrc == nullptr) {
            WdsFree(pSub);
            return nullptr;
        }
    } else {
        // A protected file's descriptor holds enciphered bytes and a stream has none: the
        // record's own reads give the plain bytes, taken once now.
        pSub->pCopy = static_cast<BYTE*>(WdsAlloc(static_cast<size_t>(pSub->lLength > 0 ? pSub->lLength : 1)));
        if (pSub->pCopy == nullptr ||
            WdsReadAt(pFile, pSub->lBase, pSub->pCopy, pSub->lLength) != pSub->lLength) {
            if (pSub->pCopy != nullptr)
                commonerr = kWioErrDamaged;
            WdsFree(pSub->pCopy);
            WdsFree(pSub);
            return nullptr;
        }
    }
    return WioStreamOpen(&kFilePacketStream, pSub, kWioRead);   // closes pSub when it fails
}
