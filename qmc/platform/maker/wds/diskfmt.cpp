// diskfmt.cpp: the prefix as it lies in a file: finding and checking its directory, writing an
// area into a file, and loading a file's packets into an area at once or on demand. The
// layout is described in docs/formats/prefix.md.
#include "platform/maker/wds/internal.h"

#include "platform/maker/wio/qmcfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr BYTE kPrefixMark[4] = {'Q', 'P', 'F', 'X'};
constexpr BYTE kDocSignature[4] = {0xFF, 'Q', 'M', 'C'};
constexpr WORD kPrefixVersion = 1;
constexpr LONG kPrefixHeadSize = 16;
constexpr LONG kPrefixEntrySize = 16;
constexpr LONG kScanChunk = 256;           // directory entries read at once

void PutU16(BYTE* p, WORD w)
{
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
}

void PutU32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(dw >> (8 * i));
}

// Reads exactly cb bytes at lOffset. False with commonerr: kWioErrDamaged when the file ends
// first, the layer's code when the read fails.
bool ReadExact(WFILE* pFile, LONG lOffset, void* pBuffer, LONG cb)
{
    const LONG lDone = WdsReadAt(pFile, lOffset, pBuffer, cb);
    if (lDone == cb)
        return true;
    if (lDone >= 0)
        commonerr = kWioErrDamaged;
    return false;
}

// Where the prefix starts: at 0, or right after the document header. kNone when neither place
// holds the mark.
PFXFIND LocatePrefix(WFILE* pFile, LONG lFileSize, LONG& lStart)
{
    BYTE b[4];
    if (lFileSize < kPrefixHeadSize)
        return PFXFIND::kNone;
    if (!ReadExact(pFile, 0, b, sizeof b))
        return PFXFIND::kFailed;
    if (std::memcmp(b, kPrefixMark, sizeof b) == 0) {
        lStart = 0;
        return PFXFIND::kFound;
    }
    if (std::memcmp(b, kDocSignature, sizeof b) != 0 || lFileSize < kQmcHeaderSize + 4)
        return PFXFIND::kNone;
    if (!ReadExact(pFile, kQmcHeaderSize, b, sizeof b))
        return PFXFIND::kFailed;
    if (std::memcmp(b, kPrefixMark, sizeof b) != 0)
        return PFXFIND::kNone;
    lStart = kQmcHeaderSize;
    return PFXFIND::kFound;
}

// Finds the prefix and checks its directory entry by entry, handing each to pfnVisit and
// keeping them in kept when there is room.
PFXFIND ScanAndCheck(WFILE* pFile, LONG lFileSize, PFXDISKDIR& dir, bool (*pfnVisit)(const PFXDISKENTRY&, void*),
                     void* pCtx, std::vector<PFXDISKENTRY>& kept);

// The last directory that passed its checks, so that a walk asking one question per id does
// not read and check the whole directory for each. It belongs to one file record (the layer
// never gives two records the same serial) as it stood after a given number of writes through
// it; the size and modification time catch writes through other records.
struct DIRCACHE {
    DWORD dwOpenSerial = 0;                // 0: empty
    DWORD dwWrites = 0;
    LONG lFileSize = 0;
    struct timespec mtime {};
    PFXDISKDIR dir;
    std::vector<PFXDISKENTRY> entries;
};
DIRCACHE s_dirCache;

struct timespec FileMTime(const WFILE* pFile)
{
    struct stat st {};
    if (pFile->fd >= 0 && fstat(pFile->fd, &st) == 0)
        return st.st_mtim;
    return {};
}

bool DirCacheHolds(const WFILE* pFile, LONG lFileSize, const struct timespec& mtime)
{
    const DIRCACHE& c = s_dirCache;
    return c.dwOpenSerial != 0 && c.dwOpenSerial == pFile->dwOpenSerial && c.dwWrites == pFile->dwWrites
        && c.lFileSize == lFileSize && c.mtime.tv_sec == mtime.tv_sec && c.mtime.tv_nsec == mtime.tv_nsec;
}

PFXFIND Damaged()
{
    commonerr = kWioErrDamaged;
    return PFXFIND::kFailed;
}

// Writes all cb bytes at the position. False with commonerr.
bool WriteAll(WFILE* pFile, const void* pBuffer, LONG cb)
{
    if (cb == 0)
        return true;
    const LONG lDone = wwrite(pFile, pBuffer, static_cast<DWORD>(cb));
    if (lDone == cb)
        return true;
    if (lDone >= 0)
        commonerr = kWioErrDiskFull;
    return false;
}

// ---- Loading --------------------------------------------------------------------------------

// Packets made for a load, put into the area only once every one of them could be made.
struct STAGED {
    DWORD nCount = 0;
    DWORD nFilled = 0;
    DWORD* pIds = nullptr;
    PFXPACKET** ppPackets = nullptr;
    ~STAGED()
    {
        for (DWORD i = 0; i < nFilled; ++i)
            WdsFreePacket(ppPackets[i]);
        WdsFree(pIds);
        WdsFree(ppPackets);
    }
    bool Reserve(DWORD n)
    {
        nCount = n;
        pIds = static_cast<DWORD*>(WdsAlloc((n + 1) * sizeof(DWORD)));
        ppPackets = static_cast<PFXPACKET**>(WdsAlloc((n + 1) * sizeof(PFXPACKET*)));
        return pIds != nullptr && ppPackets != nullptr;
    }
    void Add(DWORD dwId, PFXPACKET* pPacket)
    {
        pIds[nFilled] = dwId;
        ppPackets[nFilled++] = pPacket;
    }
    // Checks that the area can take every id, then moves the packets in.
    bool CommitInto(PFXAREA* pArea)
    {
        DWORD dwMax = 0;
        for (DWORD i = 0; i < nFilled; ++i) {
            if (WdsPacket(pArea, pIds[i]) != nullptr) {
                commonerr = kWioErrBadArg;    // the area already holds that id
                return false;
            }
            if (pIds[i] > dwMax)
                dwMax = pIds[i];
        }
        if (dwMax > 0 && !WdsEnsureSlots(pArea, dwMax))
            return false;
        for (DWORD i = 0; i < nFilled; ++i)
            WdsInsertPacket(pArea, pIds[i], ppPackets[i]);
        nFilled = 0;
        return true;
    }
};

struct LOADCTX {
    WFILE* pFile;
    const PFXDISKDIR* pDir;
    STAGED* pStaged;
    PFXDEMANDSRC* pSrc;            // null: data now
};

bool LoadVisit(const PFXDISKENTRY& e, void* pCtx)
{
    auto* pLoad = static_cast<LOADCTX*>(pCtx);
    if (pLoad->pStaged->pIds == nullptr && !pLoad->pStaged->Reserve(pLoad->pDir->nEntries))
        return false;
    const LONG cb = static_cast<LONG>(e.dwSize);
    PFXPACKET* pPacket = WdsNewPacket(e.bType, e.bFlags, pLoad->pSrc != nullptr ? 0 : cb);
    if (pPacket == nullptr)
        return false;
    pPacket->wUses = e.wUses;
    pPacket->wHidden = e.wHidden;
    const LONG lPos = pLoad->pDir->lStart + static_cast<LONG>(e.dwOffset);
    if (pLoad->pSrc != nullptr) {
        WdsSetDemand(pPacket, pLoad->pSrc, lPos, cb);
    } else if (cb > 0 && !ReadExact(pLoad->pFile, lPos, pPacket->pbData, cb)) {
        WdsFreePacket(pPacket);
        return false;
    }
    pLoad->pStaged->Add(e.wId, pPacket);
    return true;
}

// Copies every packet of an area that stands for a file's prefix.
int LoadFromArea(PFXAREA* pArea, PFXAREA* pSource)
{
    STAGED staged;
    if (!staged.Reserve(pSource->dwBound))
        return commonerr;
    for (DWORD dwId = 1; dwId < pSource->dwBound; ++dwId) {
        PFXPACKET* pFrom = pSource->ppSlots[dwId];
        if (pFrom == nullptr)
            continue;
        if (!WdsBringIn(pFrom))
            return commonerr;
        PFXPACKET* pPacket = WdsNewPacket(pFrom->bType, pFrom->bFlags, pFrom->cbData);
        if (pPacket == nullptr)
            return commonerr;
        if (pFrom->cbData > 0)
            std::memcpy(pPacket->pbData, pFrom->pbData, static_cast<size_t>(pFrom->cbData));
        pPacket->wUses = pFrom->wUses;
        pPacket->wHidden = pFrom->wHidden;
        staged.Add(dwId, pPacket);
    }
    return staged.CommitInto(pArea) ? 0 : commonerr;
}

int LoadPrefixes(PFXAREA* pArea, WFILE* pFile, bool bOnDemand)
{
    if (pArea == nullptr || pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return commonerr;
    }
    if (PFXAREA* pSource = WdsAttachedArea(pFile))
        return LoadFromArea(pArea, pSource);
    // A file that is not a descriptor (a packet opened as a file) is loaded at once, and so is a
    // protected one: its descriptor holds the enciphered bytes, only the record's reads the plain.
    PFXDEMANDSRC* pSrc = nullptr;
    if (bOnDemand && pFile->fd >= 0 && pFile->pCipherOps == nullptr) {
        pSrc = WdsNewSrc(pFile->fd);
        if (pSrc == nullptr)
            return commonerr;
    }
    STAGED staged;
    PFXDISKDIR dir;
    LOADCTX ctx{pFile, &dir, &staged, pSrc};
    const PFXFIND found = WdsScanFile(pFile, dir, LoadVisit, &ctx);
    bool bOk = found == PFXFIND::kFound;
    if (found == PFXFIND::kNone)
        commonerr = kWioErrDamaged;            // no prefix where a document file keeps one
    if (bOk)
        bOk = staged.CommitInto(pArea);
    WdsReleaseSrc(pSrc);                       // the packets hold their own references
    return bOk ? 0 : commonerr;
}

// Replaces a packet's data by a block of cb bytes it takes over.
void ReplaceData(PFXPACKET* pPacket, BYTE* pb, LONG cb)
{
    WdsSetDemand(pPacket, nullptr, 0, 0);
    pPacket->pbData = pb;
    pPacket->cbAlloc = cb;
    pPacket->cbData = cb;
}

// The area's demand source for the file, made or taken over.
PFXDEMANDSRC* AreaSrcFor(PFXAREA* pArea, WFILE* pFile)
{
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        commonerr = kWioErrIo;
        return nullptr;
    }
    PFXDEMANDSRC* pSrc = pArea->pLastSrc;
    if (pSrc != nullptr && pSrc->dev == st.st_dev && pSrc->ino == st.st_ino)
        return pSrc;
    pSrc = WdsNewSrc(pFile->fd);
    if (pSrc == nullptr)
        return nullptr;
    WdsReleaseSrc(pArea->pLastSrc);
    pArea->pLastSrc = pSrc;                    // the area's own reference
    return pSrc;
}

int LoadOnePacket(WFILE* pFile, DWORD dwFileId, PFXAREA* pArea, DWORD dwId, bool bOnDemand)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr || pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (PFXAREA* pSource = WdsAttachedArea(pFile)) {
        PFXPACKET* pFrom = WdsPacket(pSource, dwFileId);
        if (pFrom == nullptr) {
            commonerr = kWioErrBadArg;
            return -1;
        }
        if (!WdsBringIn(pFrom))
            return -1;
        auto* pb = static_cast<BYTE*>(WdsAlloc(static_cast<size_t>(pFrom->cbData)));
        if (pb == nullptr)
            return -1;
        std::memcpy(pb, pFrom->pbData, static_cast<size_t>(pFrom->cbData));
        ReplaceData(pPacket, pb, pFrom->cbData);
        return 0;
    }
    PFXDISKDIR dir;
    PFXDISKENTRY e{};
    const PFXFIND found = WdsFindFileEntry(pFile, dwFileId, dir, e);
    if (found != PFXFIND::kFound) {
        if (found == PFXFIND::kNone)
            commonerr = kWioErrBadArg;
        return -1;
    }
    const LONG cb = static_cast<LONG>(e.dwSize);
    const LONG lPos = dir.lStart + static_cast<LONG>(e.dwOffset);
    if (bOnDemand && pFile->fd >= 0 && pFile->pCipherOps == nullptr) {
        PFXDEMANDSRC* pSrc = AreaSrcFor(pArea, pFile);
        if (pSrc == nullptr)
            return -1;
        WdsSetDemand(pPacket, pSrc, lPos, cb);
        return 0;
    }
    auto* pb = static_cast<BYTE*>(WdsAlloc(static_cast<size_t>(cb)));
    if (pb == nullptr)
        return -1;
    if (cb > 0 && !ReadExact(pFile, lPos, pb, cb)) {
        WdsFree(pb);
        return -1;
    }
    ReplaceData(pPacket, pb, cb);
    return 0;
}

struct FINDCTX {
    DWORD dwId;
    PFXDISKENTRY* pEntry;
    bool bFound;
};

struct FIRSTCTX {
    DWORD dwFrom;
    BYTE bType;
    PFXDISKENTRY* pEntry;
    bool bFound;
};

bool FirstVisit(const PFXDISKENTRY& e, void* pCtx)
{
    auto* pFirst = static_cast<FIRSTCTX*>(pCtx);
    if (!pFirst->bFound && e.wId >= pFirst->dwFrom && (pFirst->bType == kPfxAnyType || e.bType == pFirst->bType)) {
        *pFirst->pEntry = e;
        pFirst->bFound = true;
    }
    return true;
}

bool FindVisit(const PFXDISKENTRY& e, void* pCtx)
{
    auto* pFind = static_cast<FINDCTX*>(pCtx);
    if (e.wId == pFind->dwId) {
        *pFind->pEntry = e;
        pFind->bFound = true;
    }
    return true;
}

}  // namespace

LONG WdsReadAt(WFILE* pFile, LONG lOffset, void* pBuffer, LONG cb)
{
    const LONG lSaved = wtell(pFile);
    if (lSaved < 0 || wseek(pFile, lOffset, 0) < 0)
        return -1;
    const LONG lDone = wread(pFile, pBuffer, static_cast<DWORD>(cb));
    wseek(pFile, lSaved, 0);
    return lDone;
}

PFXFIND WdsScanFile(WFILE* pFile, PFXDISKDIR& dir, bool (*pfnVisit)(const PFXDISKENTRY&, void*), void* pCtx)
{
    const LONG lFileSize = wfsize(pFile);
    if (lFileSize < 0)
        return PFXFIND::kFailed;
    const struct timespec mtime = FileMTime(pFile);
    if (DirCacheHolds(pFile, lFileSize, mtime)) {
        dir = s_dirCache.dir;
        if (pfnVisit == nullptr)
            return PFXFIND::kFound;
        for (const PFXDISKENTRY& e : s_dirCache.entries) {
            if (!pfnVisit(e, pCtx))
                return PFXFIND::kFailed;
        }
        return PFXFIND::kFound;
    }
    s_dirCache.dwOpenSerial = 0;
    // The entries are kept for the next question only when there is memory for them; the
    // scan itself never depends on it.
    std::vector<PFXDISKENTRY> kept;
    const PFXFIND found = ScanAndCheck(pFile, lFileSize, dir, pfnVisit, pCtx, kept);
    if (found != PFXFIND::kFound || kept.size() != dir.nEntries)
        return found;
    s_dirCache.entries.swap(kept);
    s_dirCache.dir = dir;
    s_dirCache.lFileSize = lFileSize;
    s_dirCache.mtime = mtime;
    s_dirCache.dwWrites = pFile->dwWrites;
    s_dirCache.dwOpenSerial = pFile->dwOpenSerial;
    return found;
}

namespace {

PFXFIND ScanAndCheck(WFILE* pFile, LONG lFileSize, PFXDISKDIR& dir, bool (*pfnVisit)(const PFXDISKENTRY&, void*),
                     void* pCtx, std::vector<PFXDISKENTRY>& kept)
{
    const PFXFIND where = LocatePrefix(pFile, lFileSize, dir.lStart);
    if (where != PFXFIND::kFound)
        return where;
    BYTE head[kPrefixHeadSize];
    if (!ReadExact(pFile, dir.lStart, head, sizeof head))
        return PFXFIND::kFailed;
    if (WdsGetU16(head + 4) != kPrefixVersion || WdsGetU16(head + 6) != kPrefixEntrySize)
        return Damaged();
    dir.cbPrefix = WdsGetU32(head + 8);
    dir.nEntries = WdsGetU16(head + 12);
    // Every count and offset below is checked against the file before anything is read by it.
    const int64_t llDataStart = kPrefixHeadSize + static_cast<int64_t>(dir.nEntries) * kPrefixEntrySize;
    if (dir.cbPrefix < llDataStart || dir.lStart + static_cast<int64_t>(dir.cbPrefix) > lFileSize)
        return Damaged();
    bool bKeep = true;
    try {
        kept.reserve(dir.nEntries);
    } catch (const std::bad_alloc&) {
        bKeep = false;
    }
    BYTE chunk[kScanChunk * kPrefixEntrySize];
    DWORD dwPrevId = 0;
    int64_t llPrevEnd = llDataStart;
    for (DWORD i = 0; i < dir.nEntries; i += kScanChunk) {
        const DWORD nHere = dir.nEntries - i < kScanChunk ? dir.nEntries - i : kScanChunk;
        if (!ReadExact(pFile, dir.lStart + kPrefixHeadSize + static_cast<LONG>(i) * kPrefixEntrySize, chunk,
                       static_cast<LONG>(nHere) * kPrefixEntrySize))
            return PFXFIND::kFailed;
        for (DWORD j = 0; j < nHere; ++j) {
            const BYTE* p = chunk + j * kPrefixEntrySize;
            PFXDISKENTRY e{WdsGetU16(p), p[2], p[3], WdsGetU16(p + 4), WdsGetU16(p + 6), WdsGetU32(p + 8), WdsGetU32(p + 12)};
            // Ids rise, and the data lies in id order inside the prefix, each packet's after the
            // one before: overlapping or misplaced data is damage, never read.
            if (e.wId <= dwPrevId)
                return Damaged();
            if (e.dwOffset < llPrevEnd || e.dwOffset + static_cast<int64_t>(e.dwSize) > dir.cbPrefix)
                return Damaged();
            dwPrevId = e.wId;
            llPrevEnd = e.dwOffset + static_cast<int64_t>(e.dwSize);
            if (pfnVisit != nullptr && !pfnVisit(e, pCtx))
                return PFXFIND::kFailed;
            if (bKeep)
                kept.push_back(e);
        }
    }
    return PFXFIND::kFound;
}

}  // namespace

// The checked entries of the file's directory as the cache keeps them, or null when they
// could not be kept (found then still says whether the directory passed its checks).
static const std::vector<PFXDISKENTRY>* CheckedEntries(WFILE* pFile, PFXDISKDIR& dir, PFXFIND& found)
{
    found = WdsScanFile(pFile, dir, nullptr, nullptr);
    if (found != PFXFIND::kFound)
        return nullptr;
    // The scan has just checked the cache against the file, or filled it when it could.
    const bool bKept = s_dirCache.dwOpenSerial == pFile->dwOpenSerial && s_dirCache.dwWrites == pFile->dwWrites;
    return bKept ? &s_dirCache.entries : nullptr;
}

PFXFIND WdsFindFileEntry(WFILE* pFile, DWORD dwId, PFXDISKDIR& dir, PFXDISKENTRY& entry)
{
    dwId &= 0xFFFF;
    if (dwId == 0)
        return PFXFIND::kNone;
    PFXFIND found = PFXFIND::kNone;
    if (const std::vector<PFXDISKENTRY>* pEntries = CheckedEntries(pFile, dir, found)) {
        const auto it = std::lower_bound(pEntries->begin(), pEntries->end(), dwId,
                                         [](const PFXDISKENTRY& e, DWORD id) { return e.wId < id; });
        if (it == pEntries->end() || it->wId != dwId)
            return PFXFIND::kNone;
        entry = *it;
        return PFXFIND::kFound;
    }
    if (found != PFXFIND::kFound)
        return found;
    FINDCTX ctx{dwId, &entry, false};
    found = WdsScanFile(pFile, dir, FindVisit, &ctx);
    if (found != PFXFIND::kFound)
        return found;
    return ctx.bFound ? PFXFIND::kFound : PFXFIND::kNone;
}

PFXFIND WdsFirstFileEntry(WFILE* pFile, BYTE bType, DWORD dwFrom, PFXDISKDIR& dir, PFXDISKENTRY& entry)
{
    dwFrom &= 0xFFFF;
    if (dwFrom == 0)
        dwFrom = 1;
    PFXFIND found = PFXFIND::kNone;
    if (const std::vector<PFXDISKENTRY>* pEntries = CheckedEntries(pFile, dir, found)) {
        auto it = std::lower_bound(pEntries->begin(), pEntries->end(), dwFrom,
                                   [](const PFXDISKENTRY& e, DWORD id) { return e.wId < id; });
        for (; it != pEntries->end(); ++it) {
            if (bType == kPfxAnyType || it->bType == bType) {
                entry = *it;
                return PFXFIND::kFound;
            }
        }
        return PFXFIND::kNone;
    }
    if (found != PFXFIND::kFound)
        return found;
    FIRSTCTX ctx{dwFrom, bType, &entry, false};
    found = WdsScanFile(pFile, dir, FirstVisit, &ctx);
    if (found != PFXFIND::kFound)
        return found;
    return ctx.bFound ? PFXFIND::kFound : PFXFIND::kNone;
}

// ---- Areas and files ----------------------------------------------------------------------------

LONG diskPrefixSize(PFXAREA* pArea)
{
    if (pArea == nullptr)
        return -1;
    int64_t llSize = kPrefixHeadSize;
    for (DWORD dwId = 1; dwId < pArea->dwBound; ++dwId) {
        if (const PFXPACKET* pPacket = pArea->ppSlots[dwId])
            llSize += kPrefixEntrySize + pPacket->cbData;
    }
    return llSize > INT32_MAX ? -1 : static_cast<LONG>(llSize);
}

int savePrefix(PFXAREA* pArea, WFILE* pFile)
{
    if (pArea == nullptr || pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return commonerr;
    }
    if (loadAllDemandPackets(pArea) != 0)
        return commonerr;
    const LONG lStart = wtell(pFile);
    const LONG cbPrefix = diskPrefixSize(pArea);
    if (lStart < 0)
        return commonerr;
    if (cbPrefix < 0 || static_cast<int64_t>(lStart) + cbPrefix > INT32_MAX) {
        commonerr = kWioErrDiskFull;
        return commonerr;
    }
    DWORD nEntries = 0;
    for (DWORD dwId = 1; dwId < pArea->dwBound; ++dwId)
        nEntries += pArea->ppSlots[dwId] != nullptr ? 1 : 0;
    const LONG cbDirectory = kPrefixHeadSize + static_cast<LONG>(nEntries) * kPrefixEntrySize;
    // In a protected file only what lies past the protected-area start is enciphered: the
    // packets' data and the code stream after them start there at the earliest, behind a gap of
    // zero bytes, so that only the head and directory are stored as they are.
    LONG cbGap = 0;
    if (pFile->pCipherOps != nullptr && static_cast<int64_t>(lStart) + cbDirectory < pFile->dwProtectedStart)
        cbGap = static_cast<LONG>(pFile->dwProtectedStart) - lStart - cbDirectory;
    const LONG cbHead = cbDirectory + cbGap;
    auto* pHead = static_cast<BYTE*>(WdsAlloc(static_cast<size_t>(cbHead)));
    if (pHead == nullptr)
        return commonerr;
    std::memset(pHead, 0, static_cast<size_t>(cbHead));
    std::memcpy(pHead, kPrefixMark, sizeof kPrefixMark);
    PutU16(pHead + 4, kPrefixVersion);
    PutU16(pHead + 6, kPrefixEntrySize);
    PutU32(pHead + 8, static_cast<DWORD>(cbPrefix + cbGap));
    PutU16(pHead + 12, static_cast<WORD>(nEntries));
    BYTE* p = pHead + kPrefixHeadSize;
    DWORD dwOffset = static_cast<DWORD>(cbHead);
    for (DWORD dwId = 1; dwId < pArea->dwBound; ++dwId) {
        const PFXPACKET* pPacket = pArea->ppSlots[dwId];
        if (pPacket == nullptr)
            continue;
        PutU16(p, static_cast<WORD>(dwId));
        p[2] = pPacket->bType;
        p[3] = pPacket->bFlags;
        PutU16(p + 4, pPacket->wUses);
        PutU16(p + 6, pPacket->wHidden);
        PutU32(p + 8, dwOffset);
        PutU32(p + 12, static_cast<DWORD>(pPacket->cbData));
        dwOffset += static_cast<DWORD>(pPacket->cbData);
        p += kPrefixEntrySize;
    }
    const bool bHead = WriteAll(pFile, pHead, cbHead);
    WdsFree(pHead);
    if (!bHead)
        return commonerr;
    for (DWORD dwId = 1; dwId < pArea->dwBound; ++dwId) {
        const PFXPACKET* pPacket = pArea->ppSlots[dwId];
        if (pPacket != nullptr && !WriteAll(pFile, pPacket->pbData, pPacket->cbData))
            return commonerr;
    }
    // Behind a document header the code stream starts where the prefix ends.
    if (lStart >= kQmcHeaderSize && WioHasQMCHeader(pFile) &&
        WioSetDocAreaOffset(pFile, lStart + cbPrefix + cbGap) != 0)
        return commonerr;
    return 0;
}

int loadFilePrefixes(PFXAREA* pArea, WFILE* pFile)
{
    return LoadPrefixes(pArea, pFile, /*bOnDemand=*/false);
}

int loadFilePrefixesOnDemand(PFXAREA* pArea, WFILE* pFile)
{
    return LoadPrefixes(pArea, pFile, /*bOnDemand=*/true);
}

int loadAllDemandPackets(PFXAREA* pArea)
{
    if (pArea == nullptr) {
        commonerr = kWioErrBadArg;
        return commonerr;
    }
    for (DWORD dwId = 1; dwId < pArea->dwBound; ++dwId) {
        PFXPACKET* pPacket = pArea->ppSlots[dwId];
        if (pPacket != nullptr && !WdsBringIn(pPacket))
            return commonerr;
    }
    // Nothing reads the file any more: let its descriptor go.
    WdsReleaseSrc(pArea->pLastSrc);
    pArea->pLastSrc = nullptr;
    return 0;
}

int loadPrefixData(WFILE* pFile, DWORD dwFileId, PFXAREA* pArea, DWORD dwId)
{
    return LoadOnePacket(pFile, dwFileId, pArea, dwId, /*bOnDemand=*/false);
}

int loadPrefixDataOnDemand(WFILE* pFile, DWORD dwFileId, PFXAREA* pArea, DWORD dwId)
{
    return LoadOnePacket(pFile, dwFileId, pArea, dwId, /*bOnDemand=*/true);
}
