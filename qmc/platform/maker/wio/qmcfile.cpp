// qmcfile.cpp: the document container's header: writing it into a new or open file and
// updating its recorded size and document-area offset in place.
#include "platform/maker/wio/qmcfile.h"

#include <cstring>

namespace {

constexpr BYTE kSignature[4] = {0xFF, 'Q', 'M', 'C'};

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

// Writes cb bytes at lOffset and puts the position back. False with commonerr.
bool QmcWriteAt(WFILE* pFile, LONG lOffset, const BYTE* pb, DWORD cb)
{
    const LONG lSaved = wtell(pFile);
    if (lSaved < 0 || wseek(pFile, lOffset, 0) < 0)
        return false;
    const LONG lDone = wwrite(pFile, pb, cb);
    const bool bOk = lDone == static_cast<LONG>(cb);
    if (!bOk && lDone >= 0)
        commonerr = kWioErrDiskFull;           // a short write leaves the reason in commonerr
    wseek(pFile, lSaved, 0);
    return bOk;
}

// Writes a 32-bit field of an existing header.
int QmcUpdateField(WFILE* pFile, LONG lField, LONG lValue)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (lValue < 0) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    if (!WioHasQMCHeader(pFile)) {
        commonerr = kWioErrDamaged;            // no header to update: not a document file
        return -1;
    }
    BYTE b[4];
    PutU32(b, static_cast<DWORD>(lValue));
    return QmcWriteAt(pFile, lField, b, sizeof b) ? 0 : -1;
}

}  // namespace

bool WioHasQMCHeader(WFILE* pFile)
{
    const LONG lSaved = wtell(pFile);
    if (lSaved < 0)
        return false;
    if (wfsize(pFile) < kQmcHeaderSize)
        return false;
    BYTE sig[sizeof kSignature] = {};
    const bool bRead = wseek(pFile, 0, 0) == 0 && wread(pFile, sig, sizeof sig) == static_cast<LONG>(sizeof sig);
    wseek(pFile, lSaved, 0);
    return bRead && std::memcmp(sig, kSignature, sizeof sig) == 0;
}

int addQMCHeader(WFILE* pFile, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor)
{
    if (pFile == nullptr) {
        commonerr = kWioErrBadArg;
        return -1;
    }
    BYTE hdr[kQmcHeaderSize] = {};
    std::memcpy(hdr + kQmcOffSignature, kSignature, sizeof kSignature);
    PutU32(hdr + kQmcOffDocArea, kQmcHeaderSize);
    hdr[kQmcOffProduct] = bProduct;
    hdr[kQmcOffKind] = bKind;
    hdr[kQmcOffMajor] = bMajor;
    hdr[kQmcOffMinor] = bMinor;
    PutU16(hdr + kQmcOffBlockSize, kQmcBlockSize);
    hdr[kQmcOffRevision] = kQmcHeaderRevision;
    // The recorded size covers at least the header; updateFileHeader sets the real one once
    // the file is complete.
    const LONG lSize = wfsize(pFile);
    PutU32(hdr + kQmcOffSize, static_cast<DWORD>(lSize > kQmcHeaderSize ? lSize : kQmcHeaderSize));
    if (wseek(pFile, 0, 0) < 0)
        return -1;
    const LONG lDone = wwrite(pFile, hdr, sizeof hdr);
    if (lDone != kQmcHeaderSize) {
        if (lDone >= 0)
            commonerr = kWioErrDiskFull;
        return -1;
    }
    pFile->wKind = kWioKindDocument;
    return 0;
}

WFILE* createQMCFile(const QMFNAME* pName, BYTE bProduct, BYTE bKind, BYTE bMajor, BYTE bMinor)
{
    const DWORD dwMode = pName == nullptr
        ? (kWioRead | kWioWrite | kWioTemporary)
        : (kWioRead | kWioWrite | kWioCreate | kWioTruncate | kWioExclusive);
    WFILE* pFile = wopen(pName, dwMode);
    if (pFile == nullptr)
        return nullptr;
    if (addQMCHeader(pFile, bProduct, bKind, bMajor, bMinor) == 0)
        return pFile;
    const int nError = commonerr;
    QMFNAME* pCopy = pName != nullptr ? wdupQMFNAME(wfilename(pFile)) : nullptr;
    wclose(pFile);
    if (pCopy != nullptr) {
        wdelete(pCopy);                        // a half-made document file is no use to anyone
        wfreeQMFNAME(pCopy);
    }
    commonerr = nError;
    return nullptr;
}

int updateFileHeader(WFILE* pFile, LONG lSize)
{
    // A protected file is finished here: its check block and protection fields go in first.
    if (pFile != nullptr && pFile->pCipherOps != nullptr && lSize >= 0 && WioHasQMCHeader(pFile) &&
        WioProtectFinish(pFile) != 0)
        return -1;
    return QmcUpdateField(pFile, kQmcOffSize, lSize);
}

int WioSetDocAreaOffset(WFILE* pFile, LONG lOffset)
{
    return QmcUpdateField(pFile, kQmcOffDocArea, lOffset);
}
