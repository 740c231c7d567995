// pfxtext.cpp: text held in prefix packets.
#include "engine/pfxtext.h"

#include "engine/codeat.h"
#include "engine/deletion.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

BYTE* PfxReadSmallPacket(DWORD dwId, LONG* plSize)
{
    *plSize = 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || (dwId & kPfxMaxId) == kPfxNoId)
        return nullptr;
    // The size is checked before anything is allocated: a damaged size never reaches the heap.
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize <= 0 || lSize > kPfxSmallPacketMax)
        return nullptr;
    LONG lRead = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &lRead);
    if (p == nullptr)
        return nullptr;
    *plSize = lRead;
    return p;
}

namespace {

constexpr DWORD kGapLow = 2048;   // a read into the gap opens it first when less is free

void PutLe32(BYTE* p, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(dw >> (8 * i));
}

// Gives each non-zero id of the variable-length code after the cursor one use.
void UseCodeIds(PFXAREA* pArea)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return;
    for (UINT i = 0; i < v.nIds; ++i) {
        const WORD wId = WORD(v.pIds[2 * i] | (v.pIds[2 * i + 1] << 8));
        if (wId != 0)
            (void)incrementPrefixCount(pArea, wId);
    }
}

// Steps over the codes from the cursor up to the marker, giving their packets a use each.
void UseIdsUpToMark(PFXAREA* pArea, BYTE hMark)
{
    while (EngMarkCompare(hMark) == 4) {
        UseCodeIds(pArea);
        if (EngTextSkipCode() == 0)
            break;
    }
}

// Writes the run after the cursor into a new text packet while stepping over it, header first.
// 0 with the id and the cursor after the run; 1 with the cursor back at the header and no packet.
int WriteRunToNewPacket(DWORD cb, DWORD* pdwId)
{
    *pdwId = 0;
    DWORD cbRun = cb;
    EngInsertTextPacketHeader(&cbRun);
    const DWORD dwId = newPrefix(g_eng.pfx.pArea, kPfxTextPacketType, kPfxTextPacketFlags, LONG(cbRun));
    if (dwId == 0)
        return 1;
    DWORD cbWritten = cbRun;
    if (PfxWriteTextRun(dwId, &cbWritten, FALSE) != 0) {
        EngTextMoveBackLong(LONG(cbWritten));
        (void)deletePrefix(g_eng.pfx.pArea, dwId);
        return 1;
    }
    *pdwId = dwId;
    return 0;
}

}  // namespace

int PfxCopyPacketToText(PFXAREA* pArea, DWORD dwId, DWORD* pcb)
{
    *pcb = 0;
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 0)
        return 1;
    DWORD cbDone = 0;
    while (cbDone < DWORD(lSize)) {
        TEXTBUF& t = EngCurText();
        if (EngTbGap(t) < kGapLow && EngTextOpenGap() != 0 && EngTbGap(t) == 0)
            break;
        const DWORD cb = std::min(EngTbGap(t), DWORD(lSize) - cbDone);
        if (readPrefixData(pArea, dwId, LONG(cbDone), t.pGapStart, LONG(cb)) != LONG(cb))
            break;
        if (EngReserveBytes(cb) != 0)
            break;
        cbDone += cb;
    }
    EngTextMoveBackLong(LONG(cbDone));
    if (cbDone < DWORD(lSize)) {
        EngDeleteBytesChunked(cbDone);   // a short copy takes back what went in
        return 1;
    }
    *pcb = cbDone;
    return 0;
}

void PfxTextHeaderMake(BYTE* p, DWORD cbText)
{
    p[0] = 1;
    p[1] = 0;
    PutLe32(p + 2, kPfxTextHeader);
    PutLe32(p + 6, cbText);
}

void EngInsertTextPacketHeader(DWORD* pcb)
{
    BYTE header[kPfxTextHeader];
    PfxTextHeaderMake(header, *pcb);
    EngInsertBytes(header, kPfxTextHeader, 0);
    *pcb += kPfxTextHeader;
}

int PfxWriteTextRun(DWORD dwId, DWORD* pcb, BOOL fDelete)
{
    const DWORD cbWant = *pcb;
    DWORD cbDone = 0;
    int nResult = 0;
    while (cbDone < cbWant) {
        (void)EngTextEnsure(std::min<DWORD>(cbWant - cbDone, kEngInsertPiece));
        TEXTBUF& t = EngCurText();
        const DWORD cb = std::min(EngTbAfter(t), cbWant - cbDone);
        if (cb == 0) {
            nResult = 1;   // the text ended before the run did
            break;
        }
        const LONG lWritten = writePrefixData(g_eng.pfx.pArea, dwId, LONG(cbDone), t.pGapEnd, LONG(cb));
        if (lWritten != LONG(cb)) {
            nResult = 1;
            break;
        }
        if (fDelete)
            EngDeleteBytesChunked(cb);
        else
            (void)EngTextMoveForward(cb);
        cbDone += cb;
    }
    *pcb = cbDone;
    return nResult;
}

int PfxCutTextToPacket(DWORD cb, DWORD* pdwId)
{
    // The run is written while the cursor steps over it and deleted only once the whole write
    // went: a failure leaves the text as it stood.
    if (WriteRunToNewPacket(cb, pdwId) != 0) {
        EngDeleteBytesChunked(kPfxTextHeader);
        return 1;
    }
    EngTextMoveBackLong(LONG(cb + kPfxTextHeader));
    EngDeleteBytesChunked(cb + kPfxTextHeader);
    return 0;
}

int PfxCopyTextToPacket(DWORD cb, BYTE hMark, DWORD* pdwId)
{
    if (WriteRunToNewPacket(cb, pdwId) != 0) {
        EngDeleteBytesChunked(kPfxTextHeader);
        EngMarkFree(hMark);
        return 1;
    }
    EngTextMoveBackLong(LONG(cb + kPfxTextHeader));
    EngDeleteBytesChunked(kPfxTextHeader);
    // The packet holds the codes too: each of their packets has one more user.
    const BYTE hStart = EngMarkSave();
    UseIdsUpToMark(g_eng.pfx.pArea, hMark);
    EngMarkSeekFree(hStart);
    EngMarkFree(hMark);
    return 0;
}

int PfxRestoreTextFromPacket(DWORD dwId)
{
    DWORD cb = 0;
    if (PfxCopyPacketToText(g_eng.pfx.pArea, dwId, &cb) != 0)
        return 1;
    if (cb < kPfxTextHeader) {
        EngDeleteBytesChunked(cb);
        return 1;
    }
    EngDeleteBytesChunked(kPfxTextHeader);
    (void)EngTextMoveForward(cb - kPfxTextHeader);
    const BYTE hEnd = EngMarkSave();
    EngTextMoveBackLong(LONG(cb - kPfxTextHeader));
    const BYTE hStart = EngMarkSave();
    UseIdsUpToMark(g_eng.pfx.pArea, hEnd);
    EngMarkSeekFree(hStart);
    EngMarkFree(hEnd);
    return 0;
}

LONG PfxCountTextCodes(PFXAREA* pArea, DWORD dwId, bool (*pfnCounts)(const BYTE* pCode, UINT cbCode))
{
    constexpr BYTE kChildList = 0x01;
    LONG cbPacket = 0;
    const BYTE* p = pArea != nullptr ? lockPrefixData(pArea, dwId, 0, &cbPacket) : nullptr;
    if (p == nullptr || cbPacket < 2)
        return 0;
    LONG at = 0;
    if ((getPrefixFlags(pArea, dwId) & kChildList) != 0)
        at = 2 * LONG(WdsGetU16(p)) + 2;
    if (at + 6 > cbPacket)
        return 0;
    const LONG cPieces = WdsGetU16(p + at);
    DWORD dwText = DWORD(WdsGetU16(p + at + 2)) | (DWORD(WdsGetU16(p + at + 4)) << 16);
    const LONG atSizes = at + 6;
    if (atSizes + 4 * cPieces > cbPacket)
        return 0;
    LONG cCodes = 0;
    int nLevel = 0;
    for (LONG i = 0; i < cPieces; ++i) {
        const BYTE* s = p + atSizes + 4 * i;
        const DWORD cb = DWORD(WdsGetU16(s)) | (DWORD(WdsGetU16(s + 2)) << 16);
        if (dwText > DWORD(cbPacket) || cb > DWORD(cbPacket) - dwText)
            return cCodes;
        const BYTE* q = p + dwText;
        DWORD off = 0;
        while (off < cb) {
            const UINT cbCode = EngRawCodeSize(q + off, cb - off);
            if (cbCode == 0)
                break;
            if (q[off] == kCodeBracket && cbCode >= 2)
                nLevel += (q[off + 1] & kEngBrCloseBit) == 0 ? 1 : -1;
            else if (nLevel <= 0 && pfnCounts(q + off, cbCode))
                ++cCodes;
            off += cbCode;
        }
        dwText += cb;
    }
    return cCodes;
}

