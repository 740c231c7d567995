// wioprotect.cpp: the protected side of the file layer: reads and writes of a password-protected
// document file through the cipher its record carries, unit by unit, and the finishing of such a
// file (running check, check block and the header's protection fields). The layout is in wio.h.
#include "platform/maker/wio/internal.h"

#include "platform/maker/wio/qmcfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Shows a protected file as one run of plain positions, while the disk holds a plain head up to
// dwProtectedStart, a check block, and whole enciphered units. WioProtectBegin turns an open file
// into this form and WioProtectOpen takes up a file that has it; both set the cipher and
// lPlainEnd, which reads and writes depend on. Those copy the head directly and pass the rest
// through a one-unit buffer. WioProtectFinish belongs after the last write, since it may compute
// the check value from the units on disk before it writes the check block and header fields.
constexpr WORD kProtOn = 1;
constexpr WORD kProtWholeFile = 0x01;   // the data runs through the check value

// Whole-count pread and pwrite at a physical offset. The count done, or -1 with commonerr.
LONG ProtRawRead(int fd, int64_t llAt, BYTE* p, DWORD cb)
{
    DWORD cbDone = 0;
    while (cbDone < cb) {
        const ssize_t n = pread(fd, p + cbDone, cb - cbDone, off_t(llAt + cbDone));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // EBADF also comes from a descriptor not open for this kind of access, so it is
            // reported as access denied.
            WioSetErrorFromErrno(errno == EBADF ? EACCES : errno, std::string());
            return -1;
        }
        // The end of the file is no error: the caller gets a short count and judges it.
        if (n == 0)
            break;
        cbDone += DWORD(n);
    }
    return LONG(cbDone);
}

bool ProtRawWrite(int fd, int64_t llAt, const BYTE* p, DWORD cb)
{
    DWORD cbDone = 0;
    while (cbDone < cb) {
        const ssize_t n = pwrite(fd, p + cbDone, cb - cbDone, off_t(llAt + cbDone));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so it counts as a full disk; without this
            // the loop would never end.
            WioSetErrorFromErrno(n == 0 ? ENOSPC : (errno == EBADF ? EACCES : errno), std::string());
            return false;
        }
        cbDone += DWORD(n);
    }
    return true;
}

bool ProtUsable(const WFILE* pFile)
{
    // The unit size is a divisor throughout, and a protected start of 0 would leave no plain head
    // for the header.
    if (pFile == nullptr || pFile->fd < 0 || pFile->cbCipherUnit == 0 || pFile->dwProtectedStart == 0) {
        commonerr = kWioErrBadArg;
        return false;
    }
    return true;
}

int64_t ProtUnitAt(const WFILE* pFile, DWORD dwUnit)
{
    // With a start of 512 and 16-byte units, unit 3 lies at 560 plus the check block. The 64-bit
    // product keeps high unit numbers from overflowing.
    return int64_t(pFile->dwProtectedStart) + kWioCheckBlockBytes + int64_t(dwUnit) * pFile->cbCipherUnit;
}

// The file's length on disk, or -1 with commonerr.
int64_t ProtPhysicalSize(const WFILE* pFile)
{
    struct stat st {};
    if (fstat(pFile->fd, &st) != 0) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    return st.st_size;
}

// How many whole units the file holds on disk.
DWORD ProtUnitsOnDisk(const WFILE* pFile, int64_t llPhysical)
{
    const int64_t llFirst = ProtUnitAt(pFile, 0);
    if (llPhysical <= llFirst)
        return 0;
    // The division drops a last unit that was cut short, so it does not count as held.
    return DWORD((llPhysical - llFirst) / pFile->cbCipherUnit);
}

// The plain bytes of unit dwUnit into unit (cbCipherUnit bytes): zeros for a unit not on disk.
// False with commonerr for a unit cut short (a damaged file) or one the cipher refuses.
bool ProtLoadUnit(WFILE* pFile, DWORD dwUnit, std::vector<BYTE>& unit)
{
    const DWORD cbUnit = pFile->cbCipherUnit;
    const LONG lGot = ProtRawRead(pFile->fd, ProtUnitAt(pFile, dwUnit), unit.data(), cbUnit);
    if (lGot < 0)
        return false;
    if (lGot == 0) {
        std::fill(unit.begin(), unit.end(), 0);
        return true;
    }
    // The cipher works in place on a whole unit; false asks it to decipher, true to encipher.
    if (DWORD(lGot) != cbUnit || pFile->pCipherOps->pfnCrypt(pFile, false, unit.data(), cbUnit) != 0) {
        commonerr = kWioErrDamaged;
        return false;
    }
    return true;
}

bool ProtStoreUnit(WFILE* pFile, DWORD dwUnit, std::vector<BYTE>& unit)
{
    // After this the buffer holds enciphered bytes, so a caller that wants the plain ones again
    // must refill it.
    if (pFile->pCipherOps->pfnCrypt(pFile, true, unit.data(), pFile->cbCipherUnit) != 0) {
        commonerr = kWioErrBadArg;
        return false;
    }
    return ProtRawWrite(pFile->fd, ProtUnitAt(pFile, dwUnit), unit.data(), pFile->cbCipherUnit);
}

// Units the file does not hold yet up to (not including) dwUnit are written as enciphered
// zeros, so that no hole of raw zeros lies between enciphered units.
bool ProtFillTo(WFILE* pFile, DWORD dwUnit)
{
    const int64_t llPhysical = ProtPhysicalSize(pFile);
    if (llPhysical < 0)
        return false;
    std::vector<BYTE> zeros(pFile->cbCipherUnit);
    for (DWORD k = ProtUnitsOnDisk(pFile, llPhysical); k < dwUnit; ++k) {
        // The zeros are set anew for each unit because ProtStoreUnit left the previous unit's
        // enciphered bytes here.
        std::fill(zeros.begin(), zeros.end(), 0);
        if (!ProtStoreUnit(pFile, k, zeros))
            return false;
    }
    return true;
}

void ProtPutU16(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

}  // namespace

LONG WioProtectedRead(WFILE* pFile, void* pBuffer, DWORD cb)
{
    const int64_t llStart = pFile->lPos;
    // The limit is the plain end, not the disk length, so the padding of the last unit is never
    // handed out as data.
    const int64_t llEnd = std::min<int64_t>(llStart + cb, pFile->lPlainEnd);
    if (llEnd <= llStart)
        return 0;
    auto* p = static_cast<BYTE*>(pBuffer);
    const int64_t llProtected = pFile->dwProtectedStart;
    int64_t llAt = llStart;
    if (llAt < llProtected) {
        const DWORD cbPlain = DWORD(std::min(llEnd, llProtected) - llAt);
        const LONG lGot = ProtRawRead(pFile->fd, llAt, p, cbPlain);
        if (lGot < 0)
            return -1;
        llAt += lGot;
        // The disk ends inside the head, so there are no units to go on to, and the short count is
        // the result.
        if (DWORD(lGot) < cbPlain) {
            pFile->lPos = LONG(llAt);
            return LONG(llAt - llStart);
        }
    }
    const DWORD cbUnit = pFile->cbCipherUnit;
    std::vector<BYTE> unit(cbUnit);
    while (llAt < llEnd) {
        // With a start of 512 and 16-byte units, position 535 is 23 bytes in: unit 1, offset 7,
        // and at most 9 bytes from this unit.
        const DWORD dwUnit = DWORD((llAt - llProtected) / cbUnit);
        const DWORD off = DWORD(llAt - llProtected) % cbUnit;
        const DWORD cbTake = DWORD(std::min<int64_t>(cbUnit - off, llEnd - llAt));
        if (!ProtLoadUnit(pFile, dwUnit, unit)) {
            // The plain bytes are wiped before the buffer is freed, here and at the other exits of
            // the loop. The position stays where it was, even if earlier units already reached
            // pBuffer.
            std::fill(unit.begin(), unit.end(), 0);
            return -1;
        }
        std::memcpy(p + (llAt - llStart), unit.data() + off, cbTake);
        llAt += cbTake;
    }
    std::fill(unit.begin(), unit.end(), 0);
    pFile->lPos = LONG(llAt);
    return LONG(llAt - llStart);
}

LONG WioProtectedWrite(WFILE* pFile, const void* pBuffer, DWORD cb)
{
    const int64_t llStart = pFile->lPos;
    const int64_t llEnd = llStart + cb;
    const auto* p = static_cast<const BYTE*>(pBuffer);
    const int64_t llProtected = pFile->dwProtectedStart;
    int64_t llAt = llStart;
    auto finish = [&]() {
        pFile->lPos = LONG(llAt);
        // The end only grows, so overwriting bytes in the middle does not shorten the file.
        pFile->lPlainEnd = std::max(pFile->lPlainEnd, pFile->lPos);
        pFile->lSize = pFile->lPlainEnd;
        return LONG(llAt - llStart);
    };
    if (llAt < llProtected && llAt < llEnd) {
        const DWORD cbPlain = DWORD(std::min(llEnd, llProtected) - llAt);
        if (!ProtRawWrite(pFile->fd, llAt, p, cbPlain))
            return -1;
        llAt += cbPlain;
    }
    const DWORD cbUnit = pFile->cbCipherUnit;
    std::vector<BYTE> unit(cbUnit);
    while (llAt < llEnd) {
        const DWORD dwUnit = DWORD((llAt - llProtected) / cbUnit);
        const DWORD off = DWORD(llAt - llProtected) % cbUnit;
        const DWORD cbPut = DWORD(std::min<int64_t>(cbUnit - off, llEnd - llAt));
        // A write may cover only part of a unit, yet the cipher takes whole ones. The unit is
        // therefore loaded first so that the bytes around the new ones survive, and missing units
        // before it are filled in.
        if (!ProtFillTo(pFile, dwUnit) || !ProtLoadUnit(pFile, dwUnit, unit)) {
            std::fill(unit.begin(), unit.end(), 0);
            // -1 means that nothing was taken; once some bytes are on disk the short count is
            // returned and the position moves past them.
            return llAt == llStart ? -1 : finish();
        }
        std::memcpy(unit.data() + off, p + (llAt - llStart), cbPut);
        if (!ProtStoreUnit(pFile, dwUnit, unit)) {
            std::fill(unit.begin(), unit.end(), 0);
            return llAt == llStart ? -1 : finish();
        }
        llAt += cbPut;
    }
    std::fill(unit.begin(), unit.end(), 0);
    return finish();
}

int WioProtectBegin(WFILE* pFile, const WIOCIPHEROPS* pOps)
{
    if (!ProtUsable(pFile) || pOps == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    // What the file already holds from the protected-area start on moves behind the check
    // block, enciphered.
    const int64_t llPhysical = ProtPhysicalSize(pFile);
    if (llPhysical < 0)
        return -1;
    const int64_t llProtected = pFile->dwProtectedStart;
    std::vector<BYTE> held;
    if (llPhysical > llProtected) {
        held.resize(size_t(llPhysical - llProtected));
        // The bytes are held in memory before the file is cut, as they lie where the check block
        // and the first units will go.
        if (ProtRawRead(pFile->fd, llProtected, held.data(), DWORD(held.size())) != LONG(held.size()))
            return -1;
    }
    // Without the cut, ProtLoadUnit would find old plain bytes where units belong and run them
    // through the cipher; past the end it gets zeros instead.
    if (!held.empty() && ftruncate(pFile->fd, off_t(llProtected)) != 0) {
        WioSetErrorFromErrno(errno, std::string());
        return -1;
    }
    const LONG lPos = pFile->lPos;
    pFile->pCipherOps = pOps;
    // A file of 700 bytes with a start of 512 begins with a plain end of 512, and writing back the
    // 188 held bytes brings it to 700 again.
    pFile->lPlainEnd = LONG(std::min(llPhysical, llProtected));
    int nResult = 0;
    if (!held.empty()) {
        // WioProtectedWrite works at lPos, so the position is borrowed for the move and put back
        // afterwards.
        pFile->lPos = LONG(llProtected);
        if (WioProtectedWrite(pFile, held.data(), DWORD(held.size())) != LONG(held.size()))
            nResult = -1;
    }
    pFile->lPos = lPos;
    pFile->lSize = pFile->lPlainEnd;
    if (nResult != 0) {
        // The file goes back to what it held, as it held it.
        const int nError = commonerr;
        pFile->pCipherOps = nullptr;
        pFile->lPlainEnd = 0;
        if (ftruncate(pFile->fd, off_t(llProtected)) == 0)
            (void)ProtRawWrite(pFile->fd, llProtected, held.data(), DWORD(held.size()));
        pFile->lSize = LONG(llPhysical);
        commonerr = nError;
    }
    std::fill(held.begin(), held.end(), 0);
    return nResult;
}

int WioProtectOpen(WFILE* pFile, const WIOCIPHEROPS* pOps)
{
    if (!ProtUsable(pFile) || pOps == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    const int64_t llPhysical = ProtPhysicalSize(pFile);
    if (llPhysical < 0)
        return -1;
    BYTE abSize[4] = {};
    const LONG lGot = ProtRawRead(pFile->fd, kQmcOffSize, abSize, sizeof abSize);
    if (lGot < 0)
        return -1;
    const int64_t llRecorded =
        DWORD(abSize[0]) | (DWORD(abSize[1]) << 8) | (DWORD(abSize[2]) << 16) | (DWORD(abSize[3]) << 24);
    const int64_t llProtected = pFile->dwProtectedStart;
    // The recorded size holds when the file's length is what it gives: the data, the check block
    // and whole units.
    int64_t llExpected = std::max<int64_t>(llRecorded, llProtected + kWioCheckBlockBytes);
    if (llRecorded > llProtected) {
        // Rounds up to whole units: a recorded size of 535 with a start of 512 and 16-byte units
        // has 23 protected bytes, (23 + 15) / 16 = 2 units.
        const int64_t cbUnits = (llRecorded - llProtected + pFile->cbCipherUnit - 1) / pFile->cbCipherUnit;
        llExpected = ProtUnitAt(pFile, DWORD(cbUnits));
    }
    // When the recorded size does not match, the end comes from the disk length less the check
    // block, which counts the last unit's padding as data. The inner minimum covers a file that
    // ends before or inside the check block.
    LONG lEnd = LONG(std::max<int64_t>(std::min(llPhysical, llProtected), llPhysical - kWioCheckBlockBytes));
    if (lGot == LONG(sizeof abSize) && llExpected == llPhysical)
        lEnd = LONG(llRecorded);
    pFile->pCipherOps = pOps;
    pFile->lPlainEnd = lEnd;
    pFile->lSize = lEnd;
    return 0;
}

int WioProtectFinish(WFILE* pFile)
{
    if (!ProtUsable(pFile) || pFile->pCipherOps == nullptr || pFile->pCheckBlock == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    const WIOCIPHEROPS* pOps = pFile->pCipherOps;
    const int64_t llProtected = pFile->dwProtectedStart;
    if ((pFile->wProtectFlags & kProtWholeFile) != 0) {
        // The check value is built afresh over the plain bytes of whole units, padding included,
        // so a later write would leave it out of date.
        pOps->pfnResetCheck(pFile);
        const DWORD cbUnit = pFile->cbCipherUnit;
        const int64_t llData = std::max<int64_t>(0, pFile->lPlainEnd - llProtected);
        const DWORD nUnits = DWORD((llData + cbUnit - 1) / cbUnit);
        std::vector<BYTE> unit(cbUnit);
        for (DWORD k = 0; k < nUnits; ++k) {
            if (!ProtLoadUnit(pFile, k, unit))
                return -1;
            if (pOps->pfnAddToCheck(pFile, unit.data(), cbUnit) != 0) {
                commonerr = kWioErrBadArg;
                return -1;
            }
        }
        std::fill(unit.begin(), unit.end(), 0);
        if (pOps->pfnStoreCheck(pFile) != 0) {
            commonerr = kWioErrBadArg;
            return -1;
        }
    }
    // The block is written whether or not the data runs through the check value; until then its
    // place between head and units may be a gap.
    if (!ProtRawWrite(pFile->fd, llProtected, pFile->pCheckBlock, kWioCheckBlockBytes))
        return -1;
    BYTE fields[kQmcHeaderSize - kQmcOffProtection] = {};
    auto at = [&fields](LONG lOffset) { return fields + (lOffset - kQmcOffProtection); };
    // The fields are read before they are changed, so bytes between them that are not set below go
    // back as they were.
    if (ProtRawRead(pFile->fd, kQmcOffProtection, fields, sizeof fields) != LONG(sizeof fields)) {
        commonerr = kWioErrDamaged;
        return -1;
    }
    ProtPutU16(at(kQmcOffProtection), kProtOn);
    // The start goes into 16-bit fields here and at kQmcOffCheckBlock, so it has to be below 65536
    // to be kept whole.
    ProtPutU16(at(kQmcOffBlockSize), WORD(llProtected));
    *at(kQmcOffRevision) = kQmcHeaderRevision;
    ProtPutU16(at(kQmcOffCheckBlock), WORD(llProtected));
    ProtPutU16(at(kQmcOffCipherMode), pFile->wCipherMode);
    ProtPutU16(at(kQmcOffProtFlags), pFile->wProtectFlags);
    return ProtRawWrite(pFile->fd, kQmcOffProtection, fields, sizeof fields) ? 0 : -1;
}
