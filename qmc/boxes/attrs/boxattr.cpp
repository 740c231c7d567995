// boxattr.cpp: packed attribute records of boxes, read with every size checked: a damaged
// record from a document file is refused, never read past.
#include "boxes/attrs/boxattr.h"

#include "boxes/seams.h"
#include "core/qmexception.h"
#include "engine/pfxcache.h"

#include <cstring>

// Parses a packed attribute record in place, copies its fill data into a box, and runs box
// commands behind busy and lock checks. BoxReadAttrRecord leaves pointers into the caller's bytes,
// which must stay alive until BoxCopyAttrData has copied from them. BoxRunCommand shares only the
// box record with that path.
int BoxReadAttrRecord(const BYTE* p, size_t cbAvail, BOXATTRREC* pRec)
{
    if (p == nullptr || cbAvail < kBoxAttrHeader)
        return 1;
    const UINT cb = UINT(p[0] | (p[1] << 8));
    if (cb < kBoxAttrHeader || cb > cbAvail)
        return 1;
    BOXATTRREC rec{cb, p[2], 0, nullptr, nullptr, 0};
    UINT off = kBoxAttrHeader;
    if ((rec.bFlags & kBoxAttrHasIds) != 0) {
        if (off + 1 > cb)
            return 1;
        rec.nIds = p[off];
        off += 1;
        // The test above keeps off within cb, so this unsigned subtraction cannot wrap. With cb 8
        // and 2 ids, off is 4: the list just fits and no data remains.
        if (2 * rec.nIds > cb - off)
            return 1;
        rec.pIds = p + off;
        off += 2 * rec.nIds;
    }
    rec.pData = p + off;
    rec.cbData = cb - off;
    *pRec = rec;
    return 0;
}

int BoxCopyAttrData(BOXRECORD* pBox, const BOXATTRREC& rec)
{
    constexpr UINT kFlagWord = 2;
    // Must precede the size test below, whose unsigned subtraction would wrap for fewer than 2
    // bytes.
    if (rec.pData == nullptr || rec.cbData < kFlagWord)
        return 1;
    const WORD wFlags = WORD(rec.pData[0] | (rec.pData[1] << 8));
    const UINT cb = (wFlags & 0x8000) != 0 ? kBoxFillPatternBytes : kBoxFillBytes;
    if (rec.cbData - kFlagWord < cb)
        return 1;
    pBox->wFillFlags = wFlags;
    std::memset(pBox->abFill, 0, sizeof pBox->abFill);
    std::memcpy(pBox->abFill, rec.pData + kFlagWord, cb);
    return 0;
}

int BoxRunCommand(BOXRECORD* pBox, PFNBOXCOMMAND pfnCommand, void* pArg)
{
    if (pBox->wPacketId != 0) {
        const PFXCACHEENTRY* pEntry = PfxCacheGet(pBox->wPacketId);
        if (pEntry != nullptr && (pEntry->bWorkFlags & kPfxWorkBusy) != 0)
            throw CQuillmarkException(kBoxErrPacketBusy);
    }
    if ((pBox->bWorkFlags & kBoxWorkLocked) != 0)
        throw CQuillmarkException(kBoxErrLocked);
    const int nResult = pfnCommand(pBox, pArg);
    // The command may have moved the cache: the entry is looked up again.
    if (pBox->wPacketId != 0) {
        // The packet id is read again too, so a packet the command gave the box is the one marked;
        // a command that throws marks none.
        if (PFXCACHEENTRY* pEntry = PfxCacheGet(pBox->wPacketId); pEntry != nullptr)
            pEntry->bWorkFlags |= kPfxWorkBusy;
    }
    return nResult;
}
