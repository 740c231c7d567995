// cellstream.cpp: the operations of the character stream over memory, heap buffers and texts of
// the long-text store.
#include "tables/calc/cellstream.h"

#include "engine/engstate.h"
#include "platform/win/heap.h"
#include "tables/calc/calcrec.h"

#include <algorithm>
#include <cstring>

namespace {

// CsSeek, CsPeek, CsLength, CsPut and CsCopy ask here first, so a stream not yet opened, or closed
// again, delivers nothing.
bool CsDead(const CELLSTREAM* s)
{
    return (s->wFlags & kCsKindMask) == kCsKindNone || (s->wFlags & kCsClosed) != 0;
}

// The bytes the stream reads from: the store's text for kind 2, else its own data.
const BYTE* CsBase(const CELLSTREAM* s)
{
    if ((s->wFlags & kCsKindMask) == kCsKindTextList)
        return s->pStore != nullptr ? s->pStore->bytes.data() : nullptr;
    return s->pData;
}

// Checks no bounds itself: CsPeek has compared dwPos with CsLimit before it calls this.
WORD CsRaw(const CELLSTREAM* s)
{
    const BYTE* p = CsBase(s) + s->dwPos;
    if ((s->wFlags & kCsWide) != 0) {
        WORD w;
        // Copied rather than read through a WORD pointer, because the text may start at an odd
        // byte offset.
        std::memcpy(&w, p, 2);
        return w;
    }
    return *p;
}

// A raw 128 passes through unchanged, so a reader cannot tell it from a blank.
WORD CsNormalise(const CELLSTREAM* s, WORD ch)
{
    if (ch == 32 || ch == 160 || ((s->wFlags & kCsWide) != 0 && ch == 3232))
        return kCsSpace;
    return ch;
}

// The end of the readable data in bytes: the size, cut to whole units.
DWORD CsEnd(const CELLSTREAM* s)
{
    // A 16-bit stream of 7 bytes ends at 6, which keeps CsRaw from reading half a character.
    return s->cbSize - s->cbSize % CalcStreamUnit(s);
}

// Puts the position on the start of the text and, for kind 2, locks the store; CsClose gives that
// lock back.
int CsOpen(CELLSTREAM* s)
{
    if ((s->wFlags & kCsKindMask) == kCsKindNone)
        return 0;
    if ((s->wFlags & kCsKindMask) == kCsKindTextList) {
        if (s->pStore == nullptr)
            return 0;
        CalcLongTextLock(s->pStore);
    }
    if ((s->wFlags & kCsKindMask) == kCsKindHeap)
        s->wFlags |= kCsHeapTaken;
    s->wFlags = WORD((s->wFlags & ~(kCsClosed | kCsAtEnd)) | kCsOpen);
    s->dwPos = s->dwPos2;
    return 1;
}

int CsClose(CELLSTREAM* s)
{
    // Only an open stream is closed, so a second close answers 0 and does not unlock the store
    // again.
    if ((s->wFlags & kCsOpen) == 0)
        return 0;
    if ((s->wFlags & kCsKindMask) == kCsKindTextList && s->pStore != nullptr)
        CalcLongTextUnlock(s->pStore);
    s->wFlags = WORD((s->wFlags & ~kCsOpen) | kCsClosed);
    return 1;
}

// Closes first, while the kind and the store are still known, since the unlock needs both. A heap
// buffer is freed even if the stream was never opened.
int CsRelease(CELLSTREAM* s)
{
    (void)CsClose(s);
    if ((s->wFlags & kCsKindMask) == kCsKindHeap && s->pData != nullptr)
        (void)HeapFree(EngHeap(), 0, s->pData);
    s->pData = nullptr;
    s->pStore = nullptr;
    s->cbSize = 0;
    // This clears the kind bits too, so a second release finds neither a lock nor a buffer to give
    // back.
    s->wFlags = kCsClosed;
    return 1;
}

// Answers 1 for a dead stream and 0 for success, the reverse of the open, close and put
// operations.
int CsSeek(CELLSTREAM* s, DWORD dwUnit)
{
    if (CsDead(s))
        return 1;
    // A target past the end is cut to the end: unit 5 of a 6-byte wide stream would be byte 10 and
    // becomes 6.
    const DWORD dwByte = std::min<DWORD>(dwUnit * CalcStreamUnit(s), CsEnd(s));
    // For kind 2 positions count from the start of the store, so the start of the text is added.
    s->dwPos = (s->wFlags & kCsKindMask) == kCsKindTextList ? s->dwPos2 + dwByte : dwByte;
    s->wFlags &= WORD(~kCsAtEnd);
    return 0;
}

// The end of the readable data measured from the start of the base.
DWORD CsLimit(const CELLSTREAM* s)
{
    return (s->wFlags & kCsKindMask) == kCsKindTextList ? s->dwPos2 + CsEnd(s) : CsEnd(s);
}

// The answer 0 can be a stored 0 as well as the end; only kCsAtEnd tells the two apart.
WORD CsPeek(CELLSTREAM* s)
{
    if (CsDead(s) || CsBase(s) == nullptr)
        return 0;
    if (s->dwPos >= CsLimit(s)) {
        s->wFlags |= kCsAtEnd;
        return 0;
    }
    return CsNormalise(s, CsRaw(s));
}

WORD CsTake(CELLSTREAM* s)
{
    const WORD ch = CsPeek(s);
    // At the end the position stays put, so repeated takes keep answering 0.
    if ((s->wFlags & kCsAtEnd) == 0 && !CsDead(s) && CsBase(s) != nullptr)
        s->dwPos += CalcStreamUnit(s);
    return ch;
}

LONG CsLength(CELLSTREAM* s)
{
    if (CsDead(s))
        return 0;
    // CalcStreamInit stores a length at once, so this count runs only after lLength was set to
    // kCsLengthUnknown, and its result is kept.
    if (s->lLength == kCsLengthUnknown) {
        const DWORD dwSaved = s->dwPos;
        LONG n = 0;
        // A 0 inside the data is counted like any other character; the loop stops at kCsAtEnd
        // alone.
        while (CsTake(s) != 0 || (s->wFlags & kCsAtEnd) == 0)
            ++n;
        s->dwPos = dwSaved;
        s->wFlags &= WORD(~kCsAtEnd);
        s->lLength = n;
    }
    return s->lLength;
}

int CsPut(CELLSTREAM* s, WORD ch)
{
    // Writing goes only into memory the stream was given; the long-text store is written whole
    // by its own routines.
    if (CsDead(s) || (s->wFlags & kCsKindMask) == kCsKindTextList || s->pData == nullptr)
        return 0;
    const DWORD cbUnit = CalcStreamUnit(s);
    // A unit that does not fit whole is refused, and nothing is written.
    if (s->dwPos + cbUnit > s->cbSize)
        return 0;
    if (cbUnit == 2) {
        const WORD w = ch == kCsSpace ? WORD(32) : ch;
        std::memcpy(s->pData + s->dwPos, &w, 2);
    } else {
        s->pData[s->dwPos] = BYTE(ch);
    }
    s->dwPos += cbUnit;
    return 1;
}

DWORD CsCopy(CELLSTREAM* pTo, CELLSTREAM* pFrom, DWORD n)
{
    if (CsDead(pTo) || CsDead(pFrom))
        return 0;
    const WORD kindTo = pTo->wFlags & kCsKindMask;
    const WORD kindFrom = pFrom->wFlags & kCsKindMask;
    // The block move needs equal unit sizes and data reached through pData on both sides. It moves
    // raw bytes, so a 160 stays 160, while the loop below delivers it as a blank.
    const bool fPlain = kindTo != kCsKindTextList && kindFrom != kCsKindTextList && kindTo != kCsKindNone &&
                        kindFrom != kCsKindNone && (pTo->wFlags & kCsWide) == (pFrom->wFlags & kCsWide);
    if (fPlain && pTo->pData != nullptr && pFrom->pData != nullptr) {
        // One block move: as many whole units as both sides hold.
        const DWORD cbUnit = CalcStreamUnit(pTo);
        // The inner minimum keeps the unsigned difference from wrapping when the position lies
        // past the end. With n 10, 6 units left to read and room for 4, 4 are moved.
        DWORD cUnits = std::min(n, (CsLimit(pFrom) - std::min(pFrom->dwPos, CsLimit(pFrom))) / cbUnit);
        cUnits = std::min(cUnits, (pTo->cbSize - std::min(pTo->dwPos, pTo->cbSize)) / cbUnit);
        // The two streams may lie over the same memory, which memmove allows.
        std::memmove(pTo->pData + pTo->dwPos, pFrom->pData + pFrom->dwPos, size_t(cUnits) * cbUnit);
        pTo->dwPos += cUnits * cbUnit;
        pFrom->dwPos += cUnits * cbUnit;
        return cUnits;
    }
    DWORD c = 0;
    while (c < n) {
        const WORD ch = CsTake(pFrom);
        // Tested after the take, so that a 0 within the data is copied and only the real end stops
        // the loop.
        if ((pFrom->wFlags & kCsAtEnd) != 0)
            break;
        if (CsPut(pTo, ch) == 0)
            break;
        ++c;
    }
    return c;
}

}  // namespace

void CalcStreamInit(CELLSTREAM* s, WORD wKind, BYTE* p, DWORD cb, LONGTEXTSTORE* pStore, DWORD dwPos0)
{
    *s = CELLSTREAM{};
    // 32 and 36 come open (plain memory needs no preparing); other kinds wait for their open.
    WORD wFlags = wKind & (kCsKindMask | kCsWide | kCsOpen);
    if ((wFlags & kCsOpen) == 0)
        wFlags |= kCsClosed;
    s->wFlags = wFlags;
    s->pData = p;
    s->cbSize = cb;
    s->pStore = pStore;
    // dwPos2 keeps the start of the text: CsOpen returns to it, and CsSeek and CsLimit add it.
    s->dwPos = s->dwPos2 = (wFlags & kCsKindMask) == kCsKindTextList ? dwPos0 : 0;
    // The unit size comes from wFlags, which must therefore be set by now; 10 bytes of 16-bit
    // characters give 5.
    s->lLength = LONG(cb / CalcStreamUnit(s));
    s->pfnOpen = CsOpen;
    s->pfnClose = CsClose;
    s->pfnRelease = CsRelease;
    s->pfnSeek = CsSeek;
    s->pfnLength = CsLength;
    s->pfnPeek = CsPeek;
    s->pfnTake = CsTake;
    s->pfnPut = CsPut;
    s->pfnCopy = CsCopy;
}

void CalcStreamInitNone(CELLSTREAM* s)
{
    // The slots are filled for this kind as well, so callers can use the operations without
    // testing for a source.
    CalcStreamInit(s, kCsKindNone, nullptr, 0);
}
