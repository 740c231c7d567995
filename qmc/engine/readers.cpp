// readers.cpp: code readers: opening on the document text or on a text packet, re-opening at
// chunk edges, and the byte, word and 32-bit reads, peeks and writes that every reader shares.
#include "engine/readers.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/textstore.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Leaves the reader without a chunk at llOffset (the top for an offset before it), where every
// forward read gives -1; answers -1, the result of an open that found no chunk.
LONG ReaderPark(CODEREADER* r, LONGLONG llOffset)
{
    r->pBase = nullptr;
    r->pCur = nullptr;
    r->pEnd = nullptr;
    r->pPending = nullptr;
    r->dwChunkOffset = llOffset < 0 ? 0 : static_cast<DWORD>(llOffset);
    return -1;
}

// ---- The document text ----

// One chunk of the document text: contiguous bytes in memory.
struct TEXTCHUNK {
    BYTE* pBase;
    LONGLONG cb;
    LONGLONG llOffset;     // text offset of pBase
    DWORD iBlock;          // front-list or pending block
    BYTE* pPending;        // the pending block's data, when the chunk is one
};

LONGLONG TextWindowEnd(const TEXTBUF& t)
{
    return static_cast<LONGLONG>(t.front.cRecords) * t.cbBlock + (t.pBufEnd - t.pGapEnd) +
           (t.pGapStart - t.pBufStart);
}

LONGLONG TextLength(const TEXTBUF& t)
{
    return TextWindowEnd(t) + static_cast<LONGLONG>(t.cBlocksAfter) * t.cbBlock;
}

// The chunk that holds llOffset (inside the text), looked for in text order: the front list,
// the window before the gap, the window after it, then the blocks after the window. False when
// its block cannot be had.
bool TextChunkAt(TEXTBUF* t, LONGLONG llOffset, TEXTCHUNK* c)
{
    const LONGLONG cbBlock = t->cbBlock;
    const LONGLONG cbFront = static_cast<LONGLONG>(t->front.cRecords) * cbBlock;
    if (llOffset < cbFront) {
        c->iBlock = static_cast<DWORD>(llOffset / cbBlock);
        c->pBase = static_cast<BYTE*>(DAMlock(&t->front, c->iBlock));
        c->cb = cbBlock;
        c->llOffset = c->iBlock * cbBlock;
        return c->pBase != nullptr;
    }
    const LONGLONG cbBefore = t->pGapStart - t->pBufStart;
    if (llOffset < cbFront + cbBefore) {
        *c = {t->pBufStart, cbBefore, cbFront, 0, nullptr};
        return true;
    }
    if (llOffset < TextWindowEnd(*t)) {
        *c = {t->pGapEnd, t->pBufEnd - t->pGapEnd, cbFront + cbBefore, 0, nullptr};
        return true;
    }
    // A block still in the unread tail of the file is read into the pending chain here; the
    // window stays where it is.
    const LONGLONG llWithin = llOffset - TextWindowEnd(*t);
    c->iBlock = static_cast<DWORD>(llWithin / cbBlock);
    c->pPending = EngTextPendingBlock(c->iBlock, &c->pBase);
    c->cb = cbBlock;
    c->llOffset = llOffset - llWithin % cbBlock;
    return c->pPending != nullptr;
}

// ---- Text packets ----

DWORD ReadLE32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Where a text packet's text lies inside its data.
struct PACKETTEXT {
    DWORD dwStart;     // packet offset of the text's first byte
    DWORD cbText;      // the pieces' lengths summed
};

// Reads and checks a text packet's header. The counts and lengths come from the document, so
// each is checked against the packet's size before it is used: a child list, header or length
// table that runs past the data, a text that starts inside them or ends past the data, make
// the packet damaged (false).
bool PacketTextLocate(PFXAREA* pArea, WORD wId, PACKETTEXT* pText)
{
    const LONG lSize = getPrefixSize(pArea, wId);
    if (lSize < 0)
        return false;
    const int nFlags = getPrefixFlags(pArea, wId);
    if ((nFlags & kPfxFlagText) == 0)
        return false;
    const LONGLONG cbData = lSize;

    LONGLONG cbHeader = 0;                          // where the text header begins
    if (nFlags & kPfxFlagChildList) {
        BYTE count[2];
        if (readPrefixData(pArea, wId, 0, count, 2) != 2)
            return false;
        cbHeader = 2 + 2LL * (count[0] | (count[1] << 8));
    }
    BYTE head[6];
    if (cbHeader + 6 > cbData)
        return false;
    if (readPrefixData(pArea, wId, static_cast<LONG>(cbHeader), head, 6) != 6)
        return false;
    const DWORD cPieces = head[0] | (head[1] << 8);
    const DWORD dwStart = ReadLE32(head + 2);
    const LONGLONG cbLengths = 4LL * cPieces;
    const LONGLONG llLengthsAt = cbHeader + 6;
    if (llLengthsAt + cbLengths > cbData)
        return false;
    if (dwStart < llLengthsAt + cbLengths)
        return false;

    std::vector<BYTE> lengths(static_cast<size_t>(cbLengths));
    if (cPieces != 0 && readPrefixData(pArea, wId, static_cast<LONG>(llLengthsAt), lengths.data(),
                                       static_cast<LONG>(cbLengths)) != cbLengths)
        return false;
    LONGLONG cbText = 0;
    for (DWORD i = 0; i < cPieces; ++i) {
        cbText += ReadLE32(&lengths[4 * i]);
        if (dwStart + cbText > cbData)
            return false;
    }
    pText->dwStart = dwStart;
    pText->cbText = static_cast<DWORD>(cbText);
    return true;
}

// Opens r (already carrying its packet id and area) at text offset dwOffset, on the window
// that holds it. The window is the 8,192-byte-aligned stretch of the packet; the chunk
// is the part of it that is text, so neither the header before the text nor the packet's bytes
// after it are ever read as text, whichever window the offset falls in.
bool PacketOpenWindow(CODEREADER* r, const PACKETTEXT& text, DWORD dwOffset)
{
    const DWORD dwPacketPos = text.dwStart + dwOffset;
    const DWORD dwWindow = dwPacketPos - dwPacketPos % kReaderPacketWindow;
    LONG cbAvail = 0;
    BYTE* pWindow = lockPrefixData(r->pArea, r->wPacketId, static_cast<LONG>(dwWindow), &cbAvail);
    if (pWindow == nullptr)
        return false;
    const DWORD cbLocked = std::min<DWORD>(static_cast<DWORD>(cbAvail), kReaderPacketWindow);
    const DWORD dwFirst = std::max(dwWindow, text.dwStart);                 // packet offsets
    const DWORD dwLast = std::min(dwWindow + cbLocked, text.dwStart + text.cbText);
    if (dwPacketPos >= dwLast)
        return false;                                  // the data ended short of what it said
    r->iBlock = dwWindow;
    r->pBase = pWindow + (dwFirst - dwWindow);
    r->pEnd = pWindow + (dwLast - dwWindow);
    r->dwChunkOffset = dwFirst - text.dwStart;
    r->pCur = r->pBase + (dwOffset - r->dwChunkOffset);
    return true;
}

// The byte at logical position llPos of r's text, for peeks: read in r's chunk when it lies
// there, else through a re-opened copy, so r never changes; -1 outside the text.
int ReaderByteAtPos(const CODEREADER* r, LONGLONG llPos)
{
    if (llPos < 0 || llPos > 0x7FFFFFFF)
        return kReaderEnd;
    const DWORD dwPos = static_cast<DWORD>(llPos);
    if (r->pEnd != nullptr && dwPos >= r->dwChunkOffset &&
        dwPos - r->dwChunkOffset < static_cast<DWORD>(r->pEnd - r->pBase))
        return r->pBase[dwPos - r->dwChunkOffset];
    CODEREADER tmp = *r;
    if (EngReaderReopen(&tmp, static_cast<LONG>(dwPos)) < 0)
        return kReaderEnd;
    return *tmp.pCur;
}

}  // namespace

void EngReaderClear(CODEREADER* r)
{
    *r = CODEREADER{};
}

LONG EngReaderOpenText(CODEREADER* r, LONG lOffset)
{
    r->wPacketId = 0;
    r->pArea = nullptr;
    TEXTBUF* t = g_eng.pText;
    if (t == nullptr)
        return ReaderPark(r, lOffset);
    LONGLONG llOffset = lOffset;
    if (llOffset < 0)
        llOffset += TextLength(*t);
    if (llOffset < 0 || llOffset >= TextLength(*t))
        return ReaderPark(r, llOffset);
    TEXTCHUNK c{};
    if (!TextChunkAt(t, llOffset, &c))
        return ReaderPark(r, llOffset);
    r->pBase = c.pBase;
    r->pEnd = c.pBase + c.cb;
    r->dwChunkOffset = static_cast<DWORD>(c.llOffset);
    r->pCur = c.pBase + (llOffset - c.llOffset);
    r->iBlock = c.iBlock;
    r->pPending = c.pPending;
    return static_cast<LONG>(llOffset);
}

LONG EngReaderOpenAt(CODEREADER* r, LONG lOffset)
{
    EngReaderClear(r);
    return EngReaderOpenText(r, lOffset);
}

LONG EngReaderOpenPacket(CODEREADER* r, LONG lOffset, WORD wId, PFXAREA* pArea)
{
    EngReaderClear(r);
    r->wPacketId = wId;
    r->pArea = pArea;
    PACKETTEXT text{};
    if (!PacketTextLocate(pArea, wId, &text))
        return ReaderPark(r, lOffset);
    LONGLONG llOffset = lOffset;
    if (llOffset < 0)
        llOffset += text.cbText;
    if (llOffset < 0 || llOffset >= text.cbText)
        return ReaderPark(r, llOffset);
    if (!PacketOpenWindow(r, text, static_cast<DWORD>(llOffset)))
        return ReaderPark(r, llOffset);
    return static_cast<LONG>(llOffset);
}

LONG EngReaderOpen(CODEREADER* r, LONG lOffset, WORD wId, PFXAREA* pArea)
{
    if (wId != 0)
        return EngReaderOpenPacket(r, lOffset, wId, pArea);
    return EngReaderOpenAt(r, lOffset);
}

LONG EngReaderReopen(CODEREADER* r, LONG lOffset)
{
    return EngReaderOpen(r, lOffset, r->wPacketId, r->pArea);
}

void EngReaderResync(CODEREADER* r, LONG /*lSkip*/)
{
    EngReaderReopen(r, static_cast<LONG>(EngReaderOffset(r)));
}

void EngReaderBack(CODEREADER* r, LONG n)
{
    const LONGLONG llPos = std::max<LONGLONG>(0, static_cast<LONGLONG>(EngReaderOffset(r)) - n);
    const bool bInChunk = r->pEnd != nullptr && llPos >= r->dwChunkOffset &&
                          llPos - r->dwChunkOffset <= r->pEnd - r->pBase;
    if (bInChunk) {
        r->pCur = r->pBase + (llPos - r->dwChunkOffset);
        return;
    }
    EngReaderReopen(r, static_cast<LONG>(std::min<LONGLONG>(llPos, 0x7FFFFFFF)));
}

int EngReaderGetByteRefill(CODEREADER* r)
{
    if (r->pEnd == nullptr)
        return kReaderEnd;
    if (EngReaderReopen(r, static_cast<LONG>(EngReaderOffset(r))) < 0)
        return kReaderEnd;
    return *r->pCur++;
}

int EngReaderGetByteBackRefill(CODEREADER* r)
{
    const DWORD dwPos = EngReaderOffset(r);
    if (dwPos == 0)
        return kReaderTop;
    // A refused re-open leaves the reader where it was, so that it keeps answering the top
    // rather than drifting back one byte per read.
    const CODEREADER before = *r;
    if (EngReaderReopen(r, static_cast<LONG>(dwPos - 1)) < 0) {
        *r = before;
        return kReaderTop;
    }
    return *r->pCur;
}

UINT EngReaderGetWord(CODEREADER* r)
{
    if (r->pCur >= r->pBase && r->pEnd - r->pCur >= 2) {
        const UINT w = r->pCur[0] | (r->pCur[1] << 8);
        r->pCur += 2;
        return w;
    }
    const int lo = EngReaderGetByte(r);
    if (lo < 0)
        return kReaderWordEnd;
    const int hi = EngReaderGetByte(r);
    if (hi < 0)
        return kReaderWordEnd;         // a word cut by the end is not data; the reader stays there
    return static_cast<UINT>(lo | (hi << 8));
}

DWORD EngReaderGetLong(CODEREADER* r)
{
    BYTE b[4];
    for (BYTE& x : b) {
        const int c = EngReaderGetByte(r);
        if (c < 0)
            return 0xFFFFFFFF;
        x = static_cast<BYTE>(c);
    }
    return ReadLE32(b);
}

int EngReaderPeekByteAt(const CODEREADER* r, LONG n)
{
    if (r->pEnd == nullptr)
        return kReaderEnd;
    return ReaderByteAtPos(r, static_cast<LONGLONG>(EngReaderOffset(r)) + n);
}

UINT EngReaderPeekWordAt(const CODEREADER* r, LONG n)
{
    const int lo = EngReaderPeekByteAt(r, n);
    const int hi = EngReaderPeekByteAt(r, n + 1);
    if (lo < 0 || hi < 0)
        return kReaderWordEnd;
    return static_cast<UINT>(lo | (hi << 8));
}

DWORD EngReaderPeekLongAt(const CODEREADER* r, LONG n)
{
    BYTE b[4];
    for (int i = 0; i < 4; ++i) {
        const int c = EngReaderPeekByteAt(r, n + i);
        if (c < 0)
            return 0xFFFFFFFF;
        b[i] = static_cast<BYTE>(c);
    }
    return ReadLE32(b);
}

int EngByteAt(LONG lOffset, const BYTE* p, const CODEREADER* r)
{
    if (p != nullptr)
        return p[lOffset];
    return EngReaderPeekByteAt(r, lOffset);
}

UINT EngWordAt(LONG lOffset, const BYTE* p, const CODEREADER* r)
{
    if (p != nullptr)
        return p[lOffset] | (p[lOffset + 1] << 8);
    return EngReaderPeekWordAt(r, lOffset);
}

DWORD EngReaderWrite(CODEREADER* r, DWORD n, const BYTE* pSource)
{
    DWORD cbDone = 0;
    while (cbDone < n) {
        if (r->pCur < r->pBase || r->pCur >= r->pEnd) {
            if (r->pEnd == nullptr)
                break;
            if (EngReaderReopen(r, static_cast<LONG>(EngReaderOffset(r))) < 0)
                break;
        }
        const DWORD cb = std::min<DWORD>(n - cbDone, static_cast<DWORD>(r->pEnd - r->pCur));
        std::memcpy(r->pCur, pSource + cbDone, cb);
        r->pCur += cb;
        cbDone += cb;
    }
    return cbDone;
}

CODEPEEK EngReaderCodePeek(const CODEREADER* r)
{
    auto fPeek = [](void* pReader, UINT nAhead) {
        return EngReaderPeekByteAt(static_cast<const CODEREADER*>(pReader), static_cast<LONG>(nAhead));
    };
    return CODEPEEK{const_cast<CODEREADER*>(r), fPeek};
}

UINT EngCodeDataOffset(const CODEREADER* r)
{
    return EngCodeDataOffset(EngReaderCodePeek(r));
}
