// docpassword.cpp: the file record's password protection (see docpassword.h).
#include "engine/docpassword.h"

#include "files/cipher.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

// Header fields of the protection.
constexpr LONG kHdrProtectWord = 12;
constexpr LONG kHdrProtectedStart = 14;
constexpr LONG kHdrRevision = 16;
constexpr LONG kHdrCheckOffset = 18;
constexpr LONG kHdrCipherMode = 24;
constexpr LONG kHdrProtectFlags = 26;
// Headers below this revision are not read for flags; EngOpenFilePassword then takes them from the
// cipher's record.
constexpr BYTE kHdrRevisionWithFlags = 5;

bool ReadAt(WFILE* pFile, LONG lOffset, void* p, DWORD cb)
{
    // A short read counts as a failure, so callers never work on a partly filled field. The file
    // position is left after the bytes read.
    return wseek(pFile, lOffset, 0) == lOffset && wread(pFile, p, cb) == LONG(cb);
}
// On failure *pw keeps its old value, which ProtectedStartOf relies on for its default of 0.
bool ReadWordAt(WFILE* pFile, LONG lOffset, WORD* pw)
{
    BYTE ab[2];
    if (!ReadAt(pFile, lOffset, ab, 2))
        return false;
    *pw = WdsGetU16(ab);
    return true;
}

// The block comes zeroed, so a password shorter than 64 bytes is followed by zeros.
BYTE* HeapBlock(SIZE_T cb) { return static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, cb)); }

// The password into the 64-byte block: in the mode that ignores letter case, as 16-bit
// characters upper-cased in place; else byte for byte.
void FillPasswordBlock(BYTE* pBlock, const BYTE* pPassword, UINT cb, WORD wMode)
{
    // There is no bound check here: both callers cut the length to kEngPasswordMax first.
    std::copy(pPassword, pPassword + cb, pBlock);
    if (wMode != kFilCipherModeCase)
        return;
    // Works on whole 16-bit characters, so the bytes 61 00 become 41 00. With an odd length such
    // as 5, the pairs at 0 and 2 are changed and the last byte stays as it was.
    for (UINT i = 0; i + 1 < cb; i += 2) {
        const wint_t c = WdsGetU16(pBlock + i);
        WdsPutU16(pBlock + i, WORD(std::towupper(c)));
    }
}

DWORD ProtectedStartOf(WFILE* pFile)
{
    // A failed read leaves 0 and so gives the least start. A header value of 300 also becomes 512,
    // while 2048 is kept.
    WORD w = 0;
    (void)ReadWordAt(pFile, kHdrProtectedStart, &w);
    return std::max<DWORD>(w, kEngProtectedStartLeast);
}

// The file layer's reads and writes of a protected file pass through the record's cipher.
DWORD CipherUnit(WFILE* pFile, bool bEncipher, BYTE* pUnit, DWORD cb)
{
    // This and the next three functions adapt the cipher to the file layer. They take mode,
    // context and check block from the record, so those must be set before the table is handed to
    // WioProtectBegin or WioProtectOpen.
    return FilCipherCrypt(pFile->wCipherMode, bEncipher ? 1 : 0, cb, pUnit, pFile->pCipherContext);
}
void CipherResetCheck(WFILE* pFile) { FilCipherResetCheck(pFile->wCipherMode, pFile->pCipherContext); }
DWORD CipherAddToCheck(WFILE* pFile, const BYTE* pUnit, DWORD cb)
{
    return FilCipherAddToCheck(pFile->wCipherMode, cb, pUnit, nullptr, pFile->pCipherContext);
}
DWORD CipherStoreCheck(WFILE* pFile)
{
    return FilCipherStoreCheck(pFile->wCipherMode, pFile->pCheckBlock, pFile->pCipherContext);
}
constexpr WIOCIPHEROPS kEngCipherOps = {CipherUnit, CipherResetCheck, CipherAddToCheck, CipherStoreCheck};

}  // namespace

int EngSetFilePassword(WFILE* pFile, const BYTE* pPassword, UINT cbPassword, WORD wFlags, WORD wWord, BYTE b1,
                       BYTE b2, WORD wMode)
{
    // 1. and 2.
    cbPassword = pPassword == nullptr ? 0 : std::min(cbPassword, kEngPasswordMax);
    // A start the record already has is kept. Otherwise the position is saved before the header is
    // read, since that read moves it.
    if (pFile->dwProtectedStart == 0) {
        // The caller goes on writing where it stood (right after the header, say).
        const LONG lPos = wtell(pFile);
        pFile->dwProtectedStart = ProtectedStartOf(pFile);
        (void)wseek(pFile, lPos, 0);
    }
    // 3. and 7. A record that held a password gives it back first.
    WioDropProtection(pFile);
    // Each allocation is tried only when the one before it succeeded, so the single test of the
    // context below covers all three.
    pFile->pPasswordBlock = HeapBlock(kEngPasswordMax);
    pFile->pCheckBlock = pFile->pPasswordBlock != nullptr ? HeapBlock(kFilCipherCheckBytes) : nullptr;
    pFile->pCipherContext = pFile->pCheckBlock != nullptr ? FilCipherNewContext(wMode) : nullptr;
    if (pFile->pCipherContext == nullptr) {
        WioDropProtection(pFile);
        return 1;
    }
    pFile->cbCipherUnit = kEngCipherUnit;
    pFile->cbPassword = WORD(cbPassword);
    // 4.
    pFile->bProtectState &= BYTE(~kEngProtectPlainBuffer);
    // Stored before WioProtectBegin, because the cipher functions in the table read the mode from
    // the record.
    pFile->wCipherMode = wMode;
    pFile->wProtectFlags = WORD(wFlags | kEngProtectSet | kEngProtectWritten);
    // 5.
    if (cbPassword != 0)
        FillPasswordBlock(pFile->pPasswordBlock, pPassword, cbPassword, wMode);
    // 6. The record, then the file's reads and writes through the cipher; what the file
    // already holds past the protected-area start is enciphered in place.
    if (FilCipherCreateRecord(wMode, cbPassword, pFile->cbCipherUnit, pFile->wProtectFlags,
                              FilCipherOptions(wWord, b1, b2), pFile->pPasswordBlock, pFile->pCheckBlock,
                              pFile->pCipherContext) != 0 ||
        WioProtectBegin(pFile, &kEngCipherOps) != 0) {
        WioDropProtection(pFile);
        return 1;
    }
    return 0;
}

DWORD EngOpenFilePassword(WFILE* pFile, const BYTE* pPassword, UINT cbPassword, WORD* pwFlags, WORD* pwStatus)
{
    *pwFlags = 0;
    *pwStatus = 0;
    // 1.
    if (pPassword == nullptr || cbPassword == 0) {
        // With no password given, the header word decides: 0 means an unprotected file and nothing
        // more to do. A protected file goes on with length 0 and an all-zero block, and the cipher
        // gives the verdict.
        WORD wProtect = 0;
        if (!ReadWordAt(pFile, kHdrProtectWord, &wProtect))
            return kEngPasswordHeaderBad;
        if (wProtect == 0) {
            *pwStatus = 1;
            return 0;
        }
        cbPassword = 0;
    }
    // 2. A record that held a password gives it back first, so the header is read as stored.
    cbPassword = std::min(cbPassword, kEngPasswordMax);
    WioDropProtection(pFile);
    // Taken from the header each time, unlike in EngSetFilePassword, which keeps a start already
    // in the record.
    pFile->dwProtectedStart = ProtectedStartOf(pFile);
    // 3. The check block must lie in the file.
    BYTE bRevision = 0;
    WORD wCheckAt = 0;
    WORD wMode = 0;
    // The whole 128-byte check block must fit: at offset 500 it ends at 628, so a file of 600
    // bytes is refused. A 16-bit offset plus 128 cannot overflow a LONG.
    const LONG lSize = wfsize(pFile);
    if (!ReadAt(pFile, kHdrRevision, &bRevision, 1) || !ReadWordAt(pFile, kHdrCheckOffset, &wCheckAt) ||
        lSize < 0 || LONG(wCheckAt) + LONG(kFilCipherCheckBytes) > lSize)
        return kEngPasswordHeaderBad;
    WioDropProtection(pFile);
    pFile->pCheckBlock = HeapBlock(kFilCipherCheckBytes);
    if (pFile->pCheckBlock == nullptr)
        return 1;
    WORD wHeaderFlags = 0;
    // The reads stop at the first failure. Below revision 5 the flags word is not read and
    // wHeaderFlags stays 0.
    const bool bRead = ReadAt(pFile, wCheckAt, pFile->pCheckBlock, kFilCipherCheckBytes) &&
                       ReadWordAt(pFile, kHdrCipherMode, &wMode) &&
                       (bRevision < kHdrRevisionWithFlags || ReadWordAt(pFile, kHdrProtectFlags, &wHeaderFlags));
    if (!bRead) {
        WioDropProtection(pFile);
        return kEngPasswordHeaderBad;
    }
    // Checked before a context is asked for, so a mode other than the two known ones never reaches
    // the cipher.
    if (wMode != kFilCipherModeCase && wMode != kFilCipherModeExact) {
        WioDropProtection(pFile);
        return kFilCipherBadMode;
    }
    *pwFlags = wHeaderFlags;
    // 4.
    pFile->pPasswordBlock = HeapBlock(kEngPasswordMax);
    pFile->pCipherContext = pFile->pPasswordBlock != nullptr ? FilCipherNewContext(wMode) : nullptr;
    // Set before the test of the context, so the mode is stored even when memory runs out here.
    pFile->wCipherMode = wMode;
    if (pFile->pCipherContext == nullptr) {
        WioDropProtection(pFile);
        return 1;
    }
    if (cbPassword != 0)
        FillPasswordBlock(pFile->pPasswordBlock, pPassword, cbPassword, wMode);
    // 5.
    WORD wKeyFlags = 0;
    DWORD cbUnit = 0;
    // The cipher checks the password against the header's check block, and also gives back the
    // unit length, the record's flags and the status.
    DWORD dwResult = FilCipherOpenRecord(wMode, cbPassword, &cbUnit, &wKeyFlags, pFile->pPasswordBlock,
                                         pFile->pCheckBlock, pFile->pCipherContext, pwStatus);
    // 7.
    if (dwResult != 0) {
        WioDropProtection(pFile);
        return dwResult;
    }
    // 6.
    pFile->cbCipherUnit = cbUnit != 0 ? cbUnit : kEngCipherUnit;
    // Older headers carry no flags, so those of the record replace the 0 reported so far. This
    // must come before the flags are stored and before the whole-file test below.
    if (bRevision < kHdrRevisionWithFlags)
        *pwFlags = wKeyFlags;
    pFile->wProtectFlags = *pwFlags;
    pFile->cbPassword = WORD(cbPassword);
    pFile->bProtectState &= BYTE(~kEngProtectPlainBuffer);
    // From here on the file's reads decipher what lies past the protected-area start.
    if (WioProtectOpen(pFile, &kEngCipherOps) != 0) {
        WioDropProtection(pFile);
        return kEngPasswordHeaderBad;
    }
    // Must follow WioProtectOpen: the running check is made over plain bytes, which the reads
    // deliver only from then on.
    if ((*pwFlags & kEngProtectWholeFile) != 0) {
        // The data's plain bytes, unit by unit with the last one zero-filled, as the writer fed
        // them to the running check.
        FilCipherResetCheck(wMode, pFile->pCipherContext);
        const LONG lDataEnd = wfsize(pFile);
        std::vector<BYTE> piece(pFile->cbCipherUnit);
        // Moves by whole units. With a start of 512, a unit of 512 and a size of 1300, the units
        // begin at 512 and 1024; the second holds 276 bytes of data and 236 zeros.
        for (LONG lAt = LONG(pFile->dwProtectedStart); lAt < lDataEnd; lAt += LONG(piece.size())) {
            // Without this the short last unit would keep bytes of the unit before it and the
            // check would not match. A short read is therefore accepted, and only a negative
            // answer is an error.
            std::fill(piece.begin(), piece.end(), 0);
            if (wseek(pFile, lAt, 0) != lAt || wread(pFile, piece.data(), DWORD(piece.size())) < 0 ||
                FilCipherAddToCheck(wMode, DWORD(piece.size()), piece.data(), nullptr, pFile->pCipherContext) != 0) {
                std::fill(piece.begin(), piece.end(), 0);
                return kEngPasswordHeaderBad;
            }
        }
        // The buffer held deciphered text, so it is cleared before it is released, as on the error
        // path above.
        std::fill(piece.begin(), piece.end(), 0);
        dwResult = FilCipherVerifyCheck(wMode, nullptr, pFile->pCheckBlock, pFile->pCipherContext);
    }
    return dwResult;
}

WORD EngFileCipherMode(const WFILE* pFile) { return pFile->wCipherMode; }

// Hands out the record's own pointer, not a copy. EngSetFilePassword and EngOpenFilePassword
// replace the block, so the pointer must not be kept across them.
BYTE* EngGetDocPasswordBlock(const WFILE* pFile) { return pFile->pPasswordBlock; }

namespace {
constexpr BYTE kFilePasswordType = 18;
constexpr BYTE kPacketFlagKept = 0x08;
constexpr size_t kPacketModeAt = 68;
constexpr WORD kPacketMode = 512;
constexpr BYTE kPacketUndeciphered = 2;
}  // namespace

int EngWritePasswordPacket(WFILE* pFile, PFXAREA* pArea, DWORD* pdwCopy, DWORD* pdwPacket)
{
    *pdwCopy = 0;
    *pdwPacket = 0;
    const DWORD dwFileId = getFilePrefix(pFile, kFilePasswordType, 0);
    // An id of 0 means the file has no such packet. The copy is then skipped, which is no error.
    if (dwFileId != 0) {
        const LONG lSize = getFilePrefixSize(pFile, dwFileId);
        const int nFlags = getFilePrefixFlags(pFile, dwFileId);
        if (lSize < 0 || nFlags < 0)
            return 1;
        std::vector<BYTE> data(static_cast<size_t>(lSize));
        if (readFilePrefixData(pFile, dwFileId, 0, data.data(), lSize) != lSize)
            return 1;
        // Clears one bit and keeps the rest: flags 0x0B become 0x03.
        const DWORD dwCopy = newPrefix(pArea, kEngPasswordCopyType, BYTE(nFlags & ~kPacketFlagKept), lSize);
        if (dwCopy == 0)
            return 1;
        // A short write deletes the new packet, and *pdwCopy is set only after a full one, so a
        // nonzero id always names a complete copy.
        if (writePrefixData(pArea, dwCopy, 0, data.data(), lSize) != lSize) {
            (void)deletePrefix(pArea, dwCopy);
            return 1;
        }
        *pdwCopy = dwCopy;
    }
    // Without a password block the type-44 copy alone is the result, and it counts as success.
    if (pFile->pPasswordBlock == nullptr)
        return 0;
    BYTE packet[kEngPasswordPacketBytes] = {};
    WdsPutU16(packet + kPacketModeAt, kPacketMode);
    const DWORD dwId = newPrefix(pArea, kEngPasswordPacketType, 0, kEngPasswordPacketBytes);
    // On this failure and the next the type-44 copy made above stays in the area, and its id is
    // still in *pdwCopy for the caller to deal with.
    if (dwId == 0)
        return 1;
    if (writePrefixData(pArea, dwId, 0, packet, kEngPasswordPacketBytes) != kEngPasswordPacketBytes) {
        (void)deletePrefix(pArea, dwId);
        return 1;
    }
    *pdwPacket = dwId;
    return 0;
}

void EngReadPasswordPacket(PFXAREA* pArea, DWORD dwId, BYTE* pcbLength, WORD* pwWord, WORD* pwStatus, BYTE* pBlock)
{
    *pcbLength = 0;
    *pwWord = 0;
    *pwStatus = 0;
    // pBlock must have room for 64 bytes. All outputs are cleared before the read, so a short
    // packet leaves them at 0.
    std::fill(pBlock, pBlock + kEngPasswordMax, 0);
    BYTE packet[kEngPasswordPacketBytes];
    // The read serves only to test that the packet is whole; its bytes are not used. Status 2
    // tells a whole packet from a missing or short one, which leaves 0.
    if (readPrefixData(pArea, dwId, 0, packet, kEngPasswordPacketBytes) != kEngPasswordPacketBytes)
        return;
    *pwStatus = kPacketUndeciphered;
}
