// readers.h: code readers, which read the codes of the document text or of a text packet by
// offset from the top of that text, chunk by chunk, without moving the text cursor.
#pragma once

#include "platform/maker/wds/wds.h"
#include "platform/win/wintypes.h"

#include <type_traits>

// Packet flag bit of a packet whose data is a text (header, then the text's pieces).
inline constexpr BYTE kPfxFlagText = 0x02;
// A packet reader locks the packet one aligned window of this many bytes at a time.
inline constexpr DWORD kReaderPacketWindow = 8192;
// The text of a packet with one piece and no child list starts here: {k = 1, start, length}.
inline constexpr DWORD kReaderPlainTextStart = 10;

// What the readers answer where there is no byte to read.
inline constexpr int kReaderEnd = -1;            // forward reads at (or past) the end
inline constexpr int kReaderTop = 0xFFFF;        // backward reads at the top
inline constexpr UINT kReaderWordEnd = 0xFFFF;   // word reads that meet the end

// A reader over one text, which it shows as a series of chunks of contiguous bytes in memory:
// a block of the front list, the part of the window before the gap, the part after it, a
// pending block, or a locked window of a text packet. Reading inside a chunk is plain pointer
// work; at a chunk edge the reader re-opens itself at its logical position,
// dwChunkOffset + (pCur - pBase). The logical position stays meaningful while pCur lies outside
// the chunk, so a caller may add a skip to pCur and re-open (EngReaderResync) only when it left.
//
// States: open (pBase <= pCur <= pEnd, all non-null); at or past the end of its text, or not
// opened because a lock or a damaged packet refused it (pBase, pCur and pEnd null,
// dwChunkOffset the requested offset). Forward reads of a reader without a chunk give -1 from
// the first read on; a backward read re-opens one byte before its position, so a reader at the
// end reads the text backwards and a refused one keeps answering the top.
//
// A reader is valid only while its text is unchanged: an insertion, a deletion, block traffic
// of the text store or a change of the packet leaves its pointers stale, and the caller
// re-opens it at its logical position (EngReaderReopen). The record owns nothing and is
// copied freely.
struct CODEREADER {
    BYTE* pBase;            // first byte of the chunk; null without a chunk
    BYTE* pCur;             // next byte to read
    BYTE* pEnd;             // one past the chunk's last byte; null at or past the end, or refused
    DWORD dwChunkOffset;    // text offset of pBase
    DWORD iBlock;           // front-list or pending block of the chunk; for a packet, the
                            // packet offset of the locked window
    WORD wPacketId;         // 0 for the document text, else the id of the text packet
    PFXAREA* pArea;         // prefix area of the packet
    BYTE* pPending;         // data of the pending block of the chunk, when it is one
};
static_assert(std::is_trivially_copyable_v<CODEREADER>, "readers are copied as plain records");

// ---- Opening ------------------------------------------------------------------------------------

// Zeroes the record: no chunk, the document text, position 0.
void EngReaderClear(CODEREADER* r);
// Opens on the current document text at a text offset; a negative offset counts from the end
// (offset + text length). The chunk is the front-list block, the before-gap part, the after-gap
// part or the pending block that holds the offset; a pending block that still lies in the
// unread tail of the document's file is read into the pending chain (the window does not
// move). An offset at or beyond the end, no current text, a block that cannot be locked or
// read, leave the reader without a chunk at that offset. Answers the offset opened, or -1 when
// the reader has no chunk.
LONG EngReaderOpenText(CODEREADER* r, LONG lOffset);
// EngReaderClear, then EngReaderOpenText.
LONG EngReaderOpenAt(CODEREADER* r, LONG lOffset);
// Opens on the text of packet wId of pArea (a packet with kPfxFlagText): after its child list
// (flag 0x01) a header {u16 piece count k, u32 text start, k u32 piece lengths}, and the k
// pieces one after another from the text start. Offsets count from the text start; a negative
// one counts from the end. The header is checked against the packet's size: the child list,
// the header and the lengths must lie inside the packet, the text must start behind them and
// end inside it; a packet that fails (or is missing, or not a text) is damaged and leaves the
// reader without a chunk, as does an offset at or beyond the end or a window that cannot be
// locked. The chunk is the 8,192-byte-aligned window of the packet that holds the offset, cut
// to the text. Answers the offset opened, or -1 when the reader has no chunk.
LONG EngReaderOpenPacket(CODEREADER* r, LONG lOffset, WORD wId, PFXAREA* pArea);
// EngReaderOpenPacket when wId is not 0, else EngReaderOpenAt.
LONG EngReaderOpen(CODEREADER* r, LONG lOffset, WORD wId, PFXAREA* pArea);
// Re-opens on the same source (the packet or the document text) at another offset.
LONG EngReaderReopen(CODEREADER* r, LONG lOffset);
// For a reader whose pCur a caller has moved by lSkip, out of its chunk: re-opens it at its
// logical position, which already counts the skip.
void EngReaderResync(CODEREADER* r, LONG lSkip);
// Moves the reader back n bytes (forward for a negative n), re-opening it only when the new
// position lies outside the chunk. A position before the top stands at the top.
void EngReaderBack(CODEREADER* r, LONG n);

// The reader's logical position: the text offset of the next byte a forward read gives.
inline DWORD EngReaderOffset(const CODEREADER* r)
{
    // Integer arithmetic: pCur may have been moved past the chunk, or the reader has no chunk.
    return r->dwChunkOffset + static_cast<DWORD>(reinterpret_cast<UINT_PTR>(r->pCur) -
                                                 reinterpret_cast<UINT_PTR>(r->pBase));
}

// ---- Reading ------------------------------------------------------------------------------------

// Re-opens at the logical position and reads the byte there: the byte (0 to 255) with the
// reader behind it, or -1 when the reader had no chunk before, or has none after, the re-open.
int EngReaderGetByteRefill(CODEREADER* r);
// At position 0 answers 0xFFFF (the top); else re-opens one byte before the logical position
// and answers the byte there with pCur on it, or 0xFFFF when that cannot be opened.
int EngReaderGetByteBackRefill(CODEREADER* r);

// The next byte, advancing; -1 at the end. The hot path of every scan: two compares and a load.
inline int EngReaderGetByte(CODEREADER* r)
{
    if (r->pCur < r->pEnd && r->pCur >= r->pBase)
        return *r->pCur++;
    return EngReaderGetByteRefill(r);
}
// The byte before the position, which moves back onto it; 0xFFFF at the top.
inline int EngReaderGetByteBack(CODEREADER* r)
{
    if (r->pCur > r->pBase && r->pCur <= r->pEnd)
        return *--r->pCur;
    return EngReaderGetByteBackRefill(r);
}
// The little-endian word at the position, advancing by 2, across a chunk edge when it
// straddles one. 0xFFFF when either byte lies beyond the end; the reader then stands at the end.
UINT EngReaderGetWord(CODEREADER* r);
// Two words, the low one first; -1 (0xFFFFFFFF) when any byte lies beyond the end.
DWORD EngReaderGetLong(CODEREADER* r);

// The byte, word or 32-bit value n bytes from the position (n may be negative); the reader
// does not change. -1, 0xFFFF and 0xFFFFFFFF where a byte lies outside the text or the reader
// has no chunk.
int EngReaderPeekByteAt(const CODEREADER* r, LONG n);
UINT EngReaderPeekWordAt(const CODEREADER* r, LONG n);
DWORD EngReaderPeekLongAt(const CODEREADER* r, LONG n);

// The byte or word at lOffset from p when p is given, else lOffset bytes from the reader's
// position (the reader does not change).
int EngByteAt(LONG lOffset, const BYTE* p, const CODEREADER* r);
UINT EngWordAt(LONG lOffset, const BYTE* p, const CODEREADER* r);

// ---- Code services -----------------------------------------------------------------------------

struct CODEPEEK;
// The reader as the code services see it: a peek n bytes ahead (EngReaderPeekByteAt), which
// loads what lies outside the chunk and leaves the reader where it is.
CODEPEEK EngReaderCodePeek(const CODEREADER* r);
// For a reader standing just after the group byte of a variable-length code: the offset of the
// code's data from the reader's position, 6 without a packet list and 7 + 2n with n ids; 0
// when the flags or the count cannot be read. The reader does not move.
UINT EngCodeDataOffset(const CODEREADER* r);

// ---- Writing ------------------------------------------------------------------------------------

// Overwrites n bytes of the text from the reader's position with pSource, chunk by chunk,
// advancing the reader. The text keeps its length and no marker moves. Answers the bytes
// written: fewer than n when the text ended first.
DWORD EngReaderWrite(CODEREADER* r, DWORD n, const BYTE* pSource);
