// cellstream.h: the character stream through which the formula engine reads and writes cell
// texts, formula sources and the data of calculation records: a small record with its source
// and a table of nine operations, so that one copy loop serves memory, heap buffers and the
// long-text store alike.
#pragma once

#include "platform/win/wintypes.h"

struct CELLSTREAM;
struct LONGTEXTSTORE;

// Source kinds (bits 0 and 1 of the flags).
inline constexpr WORD kCsKindMemory = 0;     // plain memory the caller owns
inline constexpr WORD kCsKindHeap = 1;       // a heap buffer the stream owns
inline constexpr WORD kCsKindTextList = 2;   // a text of the long-text store
inline constexpr WORD kCsKindNone = 3;       // no source: every operation answers and delivers nothing
inline constexpr WORD kCsKindMask = 0x0003;
inline constexpr WORD kCsWide = 0x0004;      // 16-bit characters
inline constexpr WORD kCsClosed = 0x0010;
inline constexpr WORD kCsOpen = 0x0020;
inline constexpr WORD kCsHeapTaken = 0x0040;
inline constexpr WORD kCsCodeReader = 0x0080;
inline constexpr WORD kCsAtEnd = 0x0100;
// Kind values callers pass to CalcStreamInit.
inline constexpr WORD kCsMemoryBytes = 32;   // open, plain memory, bytes
inline constexpr WORD kCsMemoryWide = 36;    // open, plain memory, 16-bit characters
inline constexpr WORD kCsTextList = 6;       // long-text store, 16-bit characters, opened by its open

// Every space a stream reads (32, 160 and, in 16-bit mode, 3232) is delivered as this one
// character; a put in 16-bit mode stores it back as 32.
inline constexpr WORD kCsSpace = 128;
// A length not yet known: the length operation counts by reading to the end.
inline constexpr LONG kCsLengthUnknown = -1;

using CSOPEN = int (*)(CELLSTREAM*);
using CSCLOSE = int (*)(CELLSTREAM*);
using CSRELEASE = int (*)(CELLSTREAM*);
using CSSEEK = int (*)(CELLSTREAM*, DWORD);
using CSLENGTH = LONG (*)(CELLSTREAM*);
using CSPEEK = WORD (*)(CELLSTREAM*);
using CSTAKE = WORD (*)(CELLSTREAM*);
using CSPUT = int (*)(CELLSTREAM*, WORD);
using CSCOPY = DWORD (*)(CELLSTREAM*, CELLSTREAM*, DWORD);

// The stream: flags, length in units, the source (its data, size in bytes, the current
// position and a second, saved position, both in bytes) and the operations in slot order.
struct CELLSTREAM {
    WORD wFlags;
    LONG lLength;
    BYTE* pData;
    DWORD cbSize;
    DWORD dwPos;
    DWORD dwPos2;
    LONGTEXTSTORE* pStore;   // kind 2: the store whose text is read, locked while open
    CSOPEN pfnOpen;
    CSCLOSE pfnClose;
    CSRELEASE pfnRelease;
    CSSEEK pfnSeek;
    CSLENGTH pfnLength;
    CSPEEK pfnPeek;
    CSTAKE pfnTake;
    CSPUT pfnPut;
    CSCOPY pfnCopy;
};

// Sets the stream up (open for 32 and 36, else closed until its open) over cb bytes at p with the kind value (32, 36, 6, or a source
// kind with the wide bit); the length is cb over the unit size. Kind 1 takes p as a buffer of
// the engine heap that the stream frees on release. Kind 2 names the store in pStore and its
// text at byte offset dwPos0 of the store.
void CalcStreamInit(CELLSTREAM* s, WORD wKind, BYTE* p, DWORD cb, LONGTEXTSTORE* pStore = nullptr, DWORD dwPos0 = 0);
// A stream of kind 3: no source.
void CalcStreamInitNone(CELLSTREAM* s);
// The unit size of the stream, 1 or 2.
[[nodiscard]] inline DWORD CalcStreamUnit(const CELLSTREAM* s) { return (s->wFlags & kCsWide) != 0 ? 2 : 1; }

// The operations, each through its slot.
inline int CalcStreamOpen(CELLSTREAM* s) { return s->pfnOpen(s); }
inline int CalcStreamClose(CELLSTREAM* s) { return s->pfnClose(s); }
inline int CalcStreamRelease(CELLSTREAM* s) { return s->pfnRelease(s); }
inline int CalcStreamSeek(CELLSTREAM* s, DWORD dwUnit) { return s->pfnSeek(s, dwUnit); }
inline LONG CalcStreamLength(CELLSTREAM* s) { return s->pfnLength(s); }
inline WORD CalcStreamPeek(CELLSTREAM* s) { return s->pfnPeek(s); }
inline WORD CalcStreamTake(CELLSTREAM* s) { return s->pfnTake(s); }
inline int CalcStreamPut(CELLSTREAM* s, WORD ch) { return s->pfnPut(s, ch); }
// Copies n units from pFrom into pTo; answers the units copied.
inline DWORD CalcStreamCopy(CELLSTREAM* pTo, CELLSTREAM* pFrom, DWORD n) { return pTo->pfnCopy(pTo, pFrom, n); }
