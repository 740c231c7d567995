// data.cpp: the data of packets: reads, writes, sizes, direct access, swaps, copies between
// areas, child lists, packets opened as files, and data left in a file until first use.
#include "platform/maker/wds/internal.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The packet with its data in memory, or null (commonerr) when it is missing or its data on
// demand cannot be brought in.
PFXPACKET* WdsPacketInMemory(PFXAREA* pArea, DWORD dwId)
{
    // WdsPacket accepts a null area and masks the id, so a null area, id 0 and an empty slot all
    // end in the same error.
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    if (pPacket == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return WdsBringIn(pPacket) ? pPacket : nullptr;
}

// ---- A packet opened as a file ----------------------------------------------------------------

struct PFXSUBFILE {
    DWORD dwArea;              // the area's serial: a freed area is never reached
    DWORD dwId;
    LONG lBase;                // where the stretch starts in the packet
    LONG lLength;              // the stretch's length as the file sees it
};

PFXSUBFILE* WdsSubfileOf(WFILE* pFile)
{
    return static_cast<PFXSUBFILE*>(pFile->pStreamData);
}

// The area of a subfile, or null (commonerr kWioErrBadArg) once its packet or area is gone.
PFXAREA* WdsSubfileArea(const PFXSUBFILE* pSub)
{
    // The file keeps a serial and an id, not pointers, and looks both up on each call. A serial
    // that finds no area gives null, which WdsPacket turns into a missing packet.
    PFXAREA* pArea = WdsAreaFromSerial(pSub->dwArea);
    if (WdsPacket(pArea, pSub->dwId) == nullptr) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    return pArea;
}

LONG WdsSubfileSize(WFILE* pFile)
{
    const PFXSUBFILE* pSub = WdsSubfileOf(pFile);
    PFXAREA* pArea = WdsSubfileArea(pSub);
    if (pArea == nullptr)
        return -1;
    // The packet may have been cut beneath the file since it was opened.
    const LONG lLeft = getPrefixSize(pArea, pSub->dwId) - pSub->lBase;
    // For a stretch of 50 bytes at offset 100, a packet cut to 120 bytes leaves 20 and one cut to
    // 80 leaves -20, which counts as an empty file.
    if (lLeft < 0)
        return 0;
    return lLeft < pSub->lLength ? lLeft : pSub->lLength;
}

LONG WdsSubfileRead(WFILE* pFile, void* pBuffer, DWORD cb)
{
    const PFXSUBFILE* pSub = WdsSubfileOf(pFile);
    const LONG lSize = WdsSubfileSize(pFile);
    if (lSize < 0)
        return -1;
    // A position at or past the end reads 0 bytes, which is end of file and not an error.
    if (pFile->lPos >= lSize)
        return 0;
    const LONG lWant = static_cast<LONG>(cb) < lSize - pFile->lPos ? static_cast<LONG>(cb) : lSize - pFile->lPos;
    // lPos counts from the start of the stretch, so the base is added. With base 100, position 10
    // and size 30, a request for 50 bytes reads 20 from packet offset 110.
    return readPrefixData(WdsAreaFromSerial(pSub->dwArea), pSub->dwId, pSub->lBase + pFile->lPos, pBuffer, lWant);
}

LONG WdsSubfileWrite(WFILE* pFile, const void* pBuffer, DWORD cb)
{
    PFXSUBFILE* pSub = WdsSubfileOf(pFile);
    PFXAREA* pArea = WdsSubfileArea(pSub);
    if (pArea == nullptr)
        return -1;
    // The sum is taken in 64 bits and checked first, so a file grown too far reports a full disk;
    // writePrefixData would call it a bad argument.
    if (static_cast<int64_t>(pSub->lBase) + pFile->lPos + cb > INT32_MAX) {
        commonerr = kWioErrDiskFull;
        return -1;
    }
    const LONG lDone = writePrefixData(pArea, pSub->dwId, pSub->lBase + pFile->lPos, pBuffer, static_cast<LONG>(cb));
    // Writing past the end lengthens the stretch: 4 bytes at position 8 of a 10-byte file make it
    // 12. Otherwise WdsSubfileSize would still answer 10 and the last 2 bytes could not be read
    // back.
    if (lDone > 0 && pFile->lPos + lDone > pSub->lLength)
        pSub->lLength = pFile->lPos + lDone;
    return lDone;
}

void WdsSubfileClose(WFILE* pFile)
{
    // Only the file's own record goes; the packet and what was written to it stay in the area.
    WdsFree(pFile->pStreamData);
    pFile->pStreamData = nullptr;
}

const WIOSTREAM kPacketStream = {WdsSubfileRead, WdsSubfileWrite, WdsSubfileSize, WdsSubfileClose};
// This table differs from the one above only in having no write function; WdsOpenPacketStream
// pairs it with the read-only open mode.
const WIOSTREAM kPacketStreamReadOnly = {WdsSubfileRead, nullptr, WdsSubfileSize, WdsSubfileClose};

}  // namespace

// ---- Demand sources -----------------------------------------------------------------------------

PFXDEMANDSRC* WdsNewSrc(int fd)
{
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    void* pBlock = WdsAlloc(sizeof(PFXDEMANDSRC));
    if (pBlock == nullptr)
        return nullptr;
    auto* pSrc = new (pBlock) PFXDEMANDSRC;
    // The source keeps a descriptor of its own, so the caller may close fd while packets still
    // wait for their data. The copy is closed on exec.
    pSrc->fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (pSrc->fd < 0) {
        commonerr = errno == EMFILE || errno == ENFILE ? kWioErrTooMany : kWioErrIo;
        WdsFree(pBlock);
        return nullptr;
    }
    // The first reference belongs to the caller, who gives it back with WdsReleaseSrc. Each packet
    // left on demand adds another.
    pSrc->nRefs = 1;
    pSrc->dev = st.st_dev;
    pSrc->ino = st.st_ino;
    return pSrc;
}

void WdsReleaseSrc(PFXDEMANDSRC* pSrc)
{
    // Null is accepted, so packets without demand data need no test. The descriptor closes with
    // the last reference.
    if (pSrc == nullptr || --pSrc->nRefs > 0)
        return;
    close(pSrc->fd);
    pSrc->~PFXDEMANDSRC();
    WdsFree(pSrc);
}

bool WdsSrcRead(const PFXDEMANDSRC* pSrc, LONG lPos, void* pBuffer, LONG cb)
{
    LONG lDone = 0;
    auto* pb = static_cast<BYTE*>(pBuffer);
    while (lDone < cb) {
        // A duplicated descriptor shares its file position with the original, so pread is used: it
        // leaves that position alone. It may return fewer bytes than asked, hence the loop.
        const ssize_t n = pread(pSrc->fd, pb + lDone, static_cast<size_t>(cb - lDone), static_cast<off_t>(lPos) + lDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            commonerr = kWioErrIo;
            return false;
        }
        if (n == 0) {
            commonerr = kWioErrDamaged;        // the file was cut short since its prefix was read
            return false;
        }
        lDone += static_cast<LONG>(n);
    }
    return true;
}

void WdsSetDemand(PFXPACKET* pPacket, PFXDEMANDSRC* pSrc, LONG lPos, LONG cb)
{
    WdsReleaseSrc(pPacket->pDemand);
    WdsFree(pPacket->pbData);
    pPacket->pbData = nullptr;
    pPacket->cbAlloc = 0;
    // The size is recorded at once although no bytes are in memory, so getPrefixSize is right
    // before the first read. cbAlloc stays 0 until WdsBringIn.
    pPacket->cbData = cb;
    pPacket->pDemand = nullptr;
    if (cb == 0)
        return;                                // nothing to bring in later
    // The packet's own reference keeps the descriptor open until the data is brought in, replaced
    // or freed with the packet.
    ++pSrc->nRefs;
    pPacket->pDemand = pSrc;
    pPacket->lDemandPos = lPos;
}

bool WdsBringIn(PFXPACKET* pPacket)
{
    if (pPacket->pDemand == nullptr)
        return true;
    auto* pb = static_cast<BYTE*>(WdsAlloc(static_cast<size_t>(pPacket->cbData)));
    if (pb == nullptr)
        return false;
    // The bytes go into a separate block first. If the read fails the packet still has its demand
    // source, so a later call can try again.
    if (!WdsSrcRead(pPacket->pDemand, pPacket->lDemandPos, pb, pPacket->cbData)) {
        WdsFree(pb);
        return false;
    }
    WdsReleaseSrc(pPacket->pDemand);
    pPacket->pDemand = nullptr;
    pPacket->pbData = pb;
    // The block fits the data exactly; spare room comes only with the first growth in
    // WdsResizeData.
    pPacket->cbAlloc = pPacket->cbData;
    return true;
}

bool WdsResizeData(PFXPACKET* pPacket, LONG cb)
{
    // The data must already be in memory, since a packet on demand has a size but no buffer. A
    // shrink keeps the block and clears the bytes cut off, so growing again shows zeros and not
    // old data.
    if (cb <= pPacket->cbAlloc) {
        if (cb < pPacket->cbData)
            std::memset(pPacket->pbData + cb, 0, static_cast<size_t>(pPacket->cbData - cb));
        pPacket->cbData = cb;                  // bytes past the size stay zero for a later growth
        return true;
    }
    // Grow by a quarter again, so a packet written piece by piece is not copied every time.
    int64_t llAlloc = static_cast<int64_t>(cb) + cb / 4;
    // A request for 100 bytes allocates 125, and 25 more can then be added without a copy. The sum
    // is capped because sizes are signed 32-bit values.
    if (llAlloc > INT32_MAX)
        llAlloc = INT32_MAX;
    void* p = WdsReAlloc(pPacket->pbData, static_cast<size_t>(llAlloc));
    if (p == nullptr)
        return false;
    pPacket->pbData = static_cast<BYTE*>(p);
    // Everything past the old size is cleared, spare room included, because a later growth within
    // cbAlloc hands those bytes out without clearing them.
    std::memset(pPacket->pbData + pPacket->cbData, 0, static_cast<size_t>(llAlloc - pPacket->cbData));
    pPacket->cbAlloc = static_cast<LONG>(llAlloc);
    pPacket->cbData = cb;
    return true;
}

// ---- Data ---------------------------------------------------------------------------------------

int setPrefixSize(PFXAREA* pArea, DWORD dwId, LONG lSize)
{
    if (lSize < 0)
        return -1;
    // Data on demand is brought in even for a shrink, because WdsResizeData works on the buffer.
    PFXPACKET* pPacket = WdsPacketInMemory(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    return WdsResizeData(pPacket, lSize) ? 0 : -1;
}

LONG readPrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, void* pBuffer, LONG lLength)
{
    if (lOffset < 0 || lLength < 0 || (pBuffer == nullptr && lLength > 0)) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    PFXPACKET* pPacket = WdsPacketInMemory(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // Reading at or past the end gives 0 bytes, while -1 is kept for errors. A read that crosses
    // the end is cut short.
    if (lOffset >= pPacket->cbData)
        return 0;
    const LONG lCount = lLength < pPacket->cbData - lOffset ? lLength : pPacket->cbData - lOffset;
    std::memcpy(pBuffer, pPacket->pbData + lOffset, static_cast<size_t>(lCount));
    return lCount;
}

LONG writePrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, const void* pBuffer, LONG lLength)
{
    if (lOffset < 0 || lLength < 0 || (pBuffer == nullptr && lLength > 0)
        || static_cast<int64_t>(lOffset) + lLength > INT32_MAX) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    PFXPACKET* pPacket = WdsPacketInMemory(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // An empty write does not grow the packet, even at an offset past its end.
    if (lLength == 0)
        return 0;
    // A write past the end leaves a gap of zeros: 4 bytes at offset 20 of a 10-byte packet make it
    // 24 long, with bytes 10 to 19 zero.
    if (lOffset + lLength > pPacket->cbData && !WdsResizeData(pPacket, lOffset + lLength))
        return -1;
    std::memmove(pPacket->pbData + lOffset, pBuffer, static_cast<size_t>(lLength));
    return lLength;
}

BYTE* lockPrefixData(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG* plAvail)
{
    if (plAvail != nullptr)
        *plAvail = 0;
    PFXPACKET* pPacket = WdsPacketInMemory(pArea, dwId);
    // An offset equal to the size is refused too, so an empty packet gives null. This case leaves
    // commonerr as it was.
    if (pPacket == nullptr || lOffset < 0 || lOffset >= pPacket->cbData)
        return nullptr;
    if (plAvail != nullptr)
        *plAvail = pPacket->cbData - lOffset;
    // No lock is held: the pointer goes straight into the packet's buffer and is good only until
    // that buffer is reallocated or freed, for example by a write that grows the packet.
    return pPacket->pbData + lOffset;
}

int swapPrefixes(PFXAREA* pArea, DWORD dwIdA, DWORD dwIdB)
{
    // Only the data changes places. Type, flags, use counts and cache stay with their ids, so
    // references to either id remain valid.
    PFXPACKET* pA = WdsPacket(pArea, dwIdA);
    PFXPACKET* pB = WdsPacket(pArea, dwIdB);
    if (pA == nullptr || pB == nullptr)
        return -1;
    // Data on demand moves as it stands: nothing needs to be read for an exchange.
    std::swap(pA->cbData, pB->cbData);
    std::swap(pA->cbAlloc, pB->cbAlloc);
    std::swap(pA->pbData, pB->pbData);
    std::swap(pA->pDemand, pB->pDemand);
    std::swap(pA->lDemandPos, pB->lDemandPos);
    return 0;
}

int copyPrefixPacket(PFXAREA* pArea, DWORD dwId, PFXAREA* pTarget, int nMode)
{
    if (pTarget == nullptr)
        return -1;
    PFXPACKET* pSource = WdsPacketInMemory(pArea, dwId);
    if (pSource == nullptr)
        return -1;
    dwId &= 0xFFFF;
    // The packet keeps its id in the target. If that id is already taken there, the two are
    // assumed to be the same packet: it gains a use and its contents are not compared.
    if (WdsPacket(pTarget, dwId) != nullptr)
        return incrementPrefixCount(pTarget, dwId);
    if (!WdsEnsureSlots(pTarget, dwId))
        return -1;
    PFXPACKET* pCopy = WdsNewPacket(pSource->bType, pSource->bFlags, pSource->cbData);
    if (pCopy == nullptr)
        return -1;
    if (pSource->cbData > 0)
        std::memcpy(pCopy->pbData, pSource->pbData, static_cast<size_t>(pSource->cbData));
    // The copy starts with one use, whatever the source's counts are, and the source's cache
    // pointer is not passed on.
    pCopy->wUses = 1;
    WdsInsertPacket(pTarget, dwId, pCopy);
    return 0;
}

int deleteChildren(PFXAREA* pArea, DWORD dwId)
{
    PFXPACKET* pPacket = WdsPacketInMemory(pArea, dwId);
    if (pPacket == nullptr)
        return -1;
    // The packet starts with a 16-bit count, followed by that many 16-bit ids. Without the flag,
    // or with no room for the count, there are no children and the call succeeds.
    if ((pPacket->bFlags & kPfxFlagChildList) == 0 || pPacket->cbData < 2)
        return 0;
    const LONG nChildren = WdsGetU16(pPacket->pbData);
    const LONG cbList = 2 * nChildren;
    if (2 + cbList > pPacket->cbData)
        return -1;                             // a list longer than the packet: refuse, touch nothing
    // Take the ids out first: dropping a use may remove packets, this one included.
    WORD awSmall[64];
    WORD* pIds = awSmall;
    if (nChildren > 64) {
        pIds = static_cast<WORD*>(WdsAlloc(static_cast<size_t>(nChildren) * sizeof(WORD)));
        if (pIds == nullptr)
            return -1;
    }
    for (LONG i = 0; i < nChildren; ++i)
        pIds[i] = WdsGetU16(pPacket->pbData + 2 + 2 * i);
    // What follows the list moves up behind the count. With 3 children in a 10-byte packet, the
    // last 2 bytes go from offset 8 to 2 and the size becomes 4.
    std::memmove(pPacket->pbData + 2, pPacket->pbData + 2 + cbList, static_cast<size_t>(pPacket->cbData - 2 - cbList));
    WdsResizeData(pPacket, pPacket->cbData - cbList);   // shrinking never fails
    // The count is cleared before any use is dropped, so the packet already reads as childless if
    // a release callback looks at it. pPacket is not used after this point.
    pPacket->pbData[0] = 0;
    pPacket->pbData[1] = 0;
    // Each entry costs its child one use, so an id listed twice loses two. Results are ignored,
    // and an id without a packet does not stop the rest.
    for (LONG i = 0; i < nChildren; ++i) {
        if (pIds[i] != 0)
            deletePrefix(pArea, pIds[i]);
    }
    if (pIds != awSmall)
        WdsFree(pIds);
    return 0;
}

WFILE* openPrefixAsSubfile(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG lLength)
{
    return WdsOpenPacketStream(pArea, dwId, lOffset, lLength, /*bWritable=*/true);
}

WFILE* WdsOpenPacketStream(PFXAREA* pArea, DWORD dwId, LONG lOffset, LONG lLength, bool bWritable)
{
    PFXPACKET* pPacket = WdsPacket(pArea, dwId);
    // An offset equal to the size is allowed and gives an empty file, which can still grow if it
    // is writable. The data itself is not read at this point.
    if (pPacket == nullptr || lOffset < 0 || lOffset > pPacket->cbData || lLength < -1) {
        commonerr = kWioErrBadArg;
        return nullptr;
    }
    const LONG lLeft = pPacket->cbData - lOffset;
    auto* pSub = static_cast<PFXSUBFILE*>(WdsAlloc(sizeof(PFXSUBFILE)));
    if (pSub == nullptr)
        return nullptr;
    pSub->dwArea = pArea->dwSerial;
    pSub->dwId = dwId & 0xFFFF;
    pSub->lBase = lOffset;
    // A length of -1 means up to the end, and a longer one is cut: offset 40 in a 100-byte packet
    // gives at most 60.
    pSub->lLength = lLength == -1 || lLength > lLeft ? lLeft : lLength;
    if (bWritable)
        return WioStreamOpen(&kPacketStream, pSub, kWioRead | kWioWrite);
    return WioStreamOpen(&kPacketStreamReadOnly, pSub, kWioRead);
}
