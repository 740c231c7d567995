// textinsert.cpp: insertions into the current text that move the markers (bytes, a text
// packet's text, a file's tail), removing bytes before the cursor, and copying text that lies
// before the cursor.
#include "engine/textstore.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/textdelete.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

inline constexpr DWORD kMaxShift = 0xFFFF;   // the marker shifts take 16-bit counts

DWORD ReadLe32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// Where a text packet's text lies inside its data.
struct PACKETTEXT {
    DWORD dwStart;    // byte position of the text in the packet's data
    DWORD cbText;     // the pieces' lengths summed
};

// Reads and checks a text packet's header: the child list when the packet has one, the piece
// count, the text start and the piece lengths, all inside the packet's data. false for a
// missing or damaged packet.
bool ReadPacketText(PFXAREA* pArea, DWORD dwId, PACKETTEXT* pOut)
{
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 0)
        return false;
    const DWORD cbPacket = DWORD(lSize);
    DWORD dwHeader = 0;
    if ((getPrefixFlags(pArea, dwId) & kPfxFlagChildList) != 0) {
        BYTE ab[2];
        if (readPrefixData(pArea, dwId, 0, ab, 2) != 2)
            return false;
        dwHeader = 2 + 2 * DWORD(ab[0] | (ab[1] << 8));
    }
    BYTE abHeader[6];
    if (dwHeader > cbPacket || cbPacket - dwHeader < sizeof abHeader)
        return false;
    if (readPrefixData(pArea, dwId, LONG(dwHeader), abHeader, sizeof abHeader) != LONG(sizeof abHeader))
        return false;
    const DWORD cPieces = DWORD(abHeader[0] | (abHeader[1] << 8));
    const DWORD dwStart = ReadLe32(abHeader + 2);
    const DWORD dwLengths = dwHeader + sizeof abHeader;
    if (cPieces * 4 > cbPacket - dwLengths)
        return false;
    std::vector<BYTE> lengths(cPieces * 4);
    if (cPieces > 0 && readPrefixData(pArea, dwId, LONG(dwLengths), lengths.data(), LONG(lengths.size())) != LONG(lengths.size()))
        return false;
    if (dwStart > cbPacket)
        return false;
    DWORD cbText = 0;
    for (DWORD i = 0; i < cPieces; ++i) {
        const DWORD cb = ReadLe32(&lengths[i * 4]);
        if (cb > cbPacket - dwStart - cbText)
            return false;
        cbText += cb;
    }
    *pOut = PACKETTEXT{dwStart, cbText};
    return true;
}

// Deletes n bytes after the cursor, also more than a 16-bit count, markers following.
void DeleteAfter(DWORD n)
{
    while (n > 0) {
        const DWORD cb = std::min(n, kMaxShift);
        EngDeleteBytes(cb);
        n -= cb;
    }
}

// Puts n bytes after the cursor, from the last piece back: each piece is filled into the gap's
// end (fill(destination, its offset in the n bytes, its size)) before it becomes text, so that a
// failed fill never turns what the gap held into text. false, with whatever went in taken out
// again, when room runs out or a fill fails.
template <typename FILL>
bool InsertFromEnd(DWORD n, FILL fill)
{
    DWORD cbLeft = n;
    while (cbLeft > 0) {
        TEXTBUF& t = EngCurText();
        if (EngTbGap(t) == 0 && !EngTextMakeRoom(std::min(cbLeft, t.cbBlock))) {
            DeleteAfter(n - cbLeft);
            return false;
        }
        const DWORD cb = std::min({cbLeft, EngTbGap(t), kMaxShift});
        // The gap holds cb bytes, so the shift reopens nothing and cannot fail.
        if (!fill(t.pGapEnd - cb, cbLeft - cb, cb) || EngMarksShiftForInsert(cb) != 0) {
            DeleteAfter(n - cbLeft);
            return false;
        }
        cbLeft -= cb;
    }
    return true;
}

}  // namespace

int EngMarksShiftForInsert(DWORD n)
{
    n &= 0xFFFF;
    // Room first: a failure must leave the markers where they were.
    if (!EngTextMakeRoom(n))
        return 1;
    EngMarksAdjustInsert(n);
    EngCurText().pGapEnd -= n;
    return 0;
}

int EngReserveBytes(DWORD n)
{
    n &= 0xFFFF;
    if (!EngTextMakeRoom(n))
        return 1;
    EngMarksAdjustInsert(n);
    EngCurText().pGapStart += n;
    return 0;
}

void EngInsertByte(BYTE b)
{
    if (EngMarksShiftForInsert(1) != 0)
        throw CQuillmarkException(1);
    EngCurText().pGapEnd[0] = b;
}

BYTE* EngInsertWord(WORD w)
{
    if (EngMarksShiftForInsert(2) != 0)
        throw CQuillmarkException(1);
    BYTE* p = EngCurText().pGapEnd;
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
    return p;
}

void EngPutCodeByte(BYTE b)
{
    if (EngReserveBytes(1) != 0)
        throw CQuillmarkException(1);
    EngCurText().pGapStart[-1] = b;
}

void EngPutCodeWord(WORD w)
{
    if (EngReserveBytes(2) != 0)
        throw CQuillmarkException(1);
    BYTE* p = EngCurText().pGapStart - 2;
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

void EngInsertBytes(const BYTE* pSource, DWORD n, DWORD iStart)
{
    n &= 0xFFFF;
    DWORD cbDone = 0;
    while (cbDone < n) {
        const DWORD cb = std::min(n - cbDone, kEngInsertPiece);
        if (EngReserveBytes(cb) != 0) {
            // Taking the pieces out again brings the markers back where they were too.
            EngRemoveBytesBefore(cbDone);
            throw CQuillmarkException(1);
        }
        std::memcpy(EngCurText().pGapStart - cb, pSource + iStart + cbDone, cb);
        cbDone += cb;
    }
    EngTextMoveBack(n);
}

void EngInsertBytesLong(const BYTE* pSource, DWORD n)
{
    // No move is needed afterwards (a move back over the bytes can fail half way): they are
    // put after the cursor from the last piece back.
    if (!InsertFromEnd(n, [pSource](BYTE* pDst, DWORD dwAt, DWORD cb) {
            std::memcpy(pDst, pSource + dwAt, cb);
            return true;
        }))
        throw CQuillmarkException(1);
}

int EngInsertPacketText(PFXAREA* pArea, DWORD dwId)
{
    PACKETTEXT pt{};
    if (!ReadPacketText(pArea, dwId, &pt))
        return 0;
    if (!InsertFromEnd(pt.cbText, [pArea, dwId, &pt](BYTE* pDst, DWORD dwAt, DWORD cb) {
            return readPrefixData(pArea, dwId, LONG(pt.dwStart + dwAt), pDst, LONG(cb)) == LONG(cb);
        }))
        return 0;
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 1;
}

int EngInsertFileTail(WFILE* pFile, DWORD n)
{
    const LONG lSize = wfsize(pFile);
    if (lSize < 0)
        return commonerr != 0 ? commonerr : kWioErrBadArg;
    if (n > DWORD(lSize))
        return kWioErrBadArg;
    const DWORD dwFirst = DWORD(lSize) - n;
    DWORD cbLeft = n;
    commonerr = kWioErrNone;
    while (cbLeft > 0) {
        TEXTBUF& t = EngCurText();
        if (EngTbGap(t) == 0 && !EngTextMakeRoom(std::min(cbLeft, t.cbBlock))) {
            DeleteAfter(n - cbLeft);
            return kWioErrNoMemory;
        }
        const DWORD cb = std::min({cbLeft, EngTbGap(t), kMaxShift});
        if (EngMarksShiftForInsert(cb) != 0) {
            DeleteAfter(n - cbLeft);
            return kWioErrNoMemory;
        }
        const LONG lPos = LONG(dwFirst + cbLeft - cb);
        const bool bRead = wseek(pFile, lPos, 0) == lPos && wread(pFile, EngCurText().pGapEnd, cb) == LONG(cb);
        if (!bRead) {
            // The piece that could not be filled goes; when the layer reports an error, what
            // arrived before it goes too.
            EngDeleteBytes(cb);
            if (commonerr != kWioErrNone)
                DeleteAfter(n - cbLeft);
            return commonerr;
        }
        cbLeft -= cb;
    }
    return 0;
}

DWORD EngRemoveBytesBefore(DWORD n)
{
    if (n == 0)
        return 0;
    TEXTBUF& t = EngCurText();
    DWORD cbLeft = n;
    while (cbLeft > 0) {
        if (EngTbBefore(t) == 0 && EngTextRefillBack() != 0)
            break;
        const DWORD cb = std::min(cbLeft, EngTbBefore(t));
        t.pGapStart -= cb;
        cbLeft -= cb;
    }
    EngMarksAdjustDelete(n - cbLeft);
    return n;
}

// ---- Copying text before the cursor ------------------------------------------------------------

DWORD EngTextCopyFrontBlocks(BYTE** ppDest, DWORD dwOffset, DWORD* pcCount, DWORD cFrontBlocks)
{
    TEXTBUF& t = EngCurText();
    const DWORD cBlocks = std::min(cFrontBlocks, t.front.cRecords);
    DWORD iBlock = dwOffset / t.cbBlock;
    DWORD dwWithin = dwOffset % t.cbBlock;
    DWORD cbCopied = 0;
    while (*pcCount > 0 && iBlock < cBlocks) {
        const BYTE* pBlock = static_cast<const BYTE*>(DAMlock(&t.front, iBlock));
        if (pBlock == nullptr)
            break;
        const DWORD cb = std::min(t.cbBlock - dwWithin, *pcCount);
        std::memcpy(*ppDest, pBlock + dwWithin, cb);
        *ppDest += cb;
        *pcCount -= cb;
        cbCopied += cb;
        dwWithin = 0;
        ++iBlock;
    }
    return cbCopied;
}

void EngTextCopyBefore(BYTE* pDest, DWORD dwOffset, DWORD* pcCount)
{
    TEXTBUF& t = EngCurText();
    const DWORD cbFront = t.front.cRecords * t.cbBlock;
    DWORD cbLeft = *pcCount;
    DWORD cbCopied = 0;
    if (dwOffset < cbFront)
        cbCopied = EngTextCopyFrontBlocks(&pDest, dwOffset, &cbLeft, t.front.cRecords);
    const DWORD dwWindow = std::max(dwOffset, cbFront) - cbFront;
    if (cbLeft > 0 && dwWindow < EngTbBefore(t)) {
        const DWORD cb = std::min(cbLeft, EngTbBefore(t) - dwWindow);
        std::memcpy(pDest, t.pBufStart + dwWindow, cb);
        cbCopied += cb;
    }
    *pcCount = cbCopied;
}
