// textmove.cpp: moving the cursor of the current text without formatting, making bytes present
// at the gap, and the byte primitives that take bytes out of the text and put them in at the
// gap without touching markers.
#include "engine/enghooks.h"
#include "engine/textahead.h"
#include "engine/textstore.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textdelete.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Treats the gap in the current text's buffer as the cursor: text before it ends at pGapStart,
// text after it begins at pGapEnd. Moves copy bytes across the gap, takes widen it over a byte or
// word, and puts write into it and narrow it. Moves and takes first call a refill when the side
// they need is short. Peeks and takes answer 0 when the bytes cannot be had, which looks the same
// as a stored zero.
inline constexpr DWORD kMoveStep = 0xFFFF;   // the most a 16-bit move carries at once

}  // namespace

// Only the low 16 bits of n count, so 0x10000 moves nothing; longer distances go through
// EngTextMoveForwardLong. On failure the bytes already moved stay moved.
int EngTextMoveForward(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    while (n > 0) {
        if (EngTbAfter(t) == 0 && EngTextRefill() != 0) {
            g_eng.bAtEnd = 1;
            return 1;
        }
        // With n = 10 and 4 bytes in memory, 4 are moved, then a refill is asked for before the
        // other 6.
        const DWORD cb = std::min(n, EngTbAfter(t));
        // The two ranges overlap when the gap is narrower than cb, hence memmove.
        std::memmove(t.pGapStart, t.pGapEnd, cb);
        t.pGapStart += cb;
        t.pGapEnd += cb;
        n -= cb;
    }
    g_eng.bAtEnd = 0;
    return 0;
}

int EngTextMoveBack(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    while (n > 0) {
        if (EngTbBefore(t) == 0 && EngTextRefillBack() != 0) {
            // The same flag reports the top of the text here.
            g_eng.bAtEnd = 1;
            return 1;
        }
        const DWORD cb = std::min(n, EngTbBefore(t));
        // Both edges step back first, so the copy runs from the new pGapStart to the new pGapEnd.
        t.pGapStart -= cb;
        t.pGapEnd -= cb;
        std::memmove(t.pGapEnd, t.pGapStart, cb);
        n -= cb;
    }
    g_eng.bAtEnd = 0;
    return 0;
}

void EngTextMoveBackLong(LONG n)
{
    // The count is used up even once the top is reached: later steps then move nothing.
    while (n > 0) {
        // 0x10000 goes as 0xFFFF and then 1; a single step would be masked to 0.
        const DWORD cb = std::min<DWORD>(DWORD(n), kMoveStep);
        EngTextMoveBack(cb);
        n -= LONG(cb);
    }
}

void EngTextMoveRawTo(DWORD dwOffset)
{
    // The offsets are unsigned, so the smaller is always subtracted from the larger.
    const DWORD dwNow = EngTextCursorOffset();
    if (dwNow > dwOffset)
        EngTextMoveBackLong(LONG(dwNow - dwOffset));
    else if (dwNow < dwOffset)
        (void)EngTextMoveForwardLong(LONG(dwOffset - dwNow));
}

int EngTextMoveForwardLong(LONG n)
{
    int nResult = 0;
    while (n > 0) {
        const DWORD cb = std::min<DWORD>(DWORD(n), kMoveStep);
        // The last step's result is the answer; a count of zero or less gives 0 and leaves bAtEnd
        // as it was.
        nResult = EngTextMoveForward(cb);
        n -= LONG(cb);
    }
    return nResult;
}

int EngTextEnsure(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    // One refill may bring fewer than n bytes, so the count is tested again.
    while (EngTbAfter(t) < n) {
        if (EngTextRefill() != 0) {
            g_eng.bAtEnd = 1;
            return 1;
        }
    }
    g_eng.bAtEnd = 0;
    return 0;
}

void EngTextCommitAll()
{
    TEXTBUF& t = EngCurText();
    bool bMoved = false;
    for (;;) {
        const DWORD cbBefore = EngTbBefore(t);
        if (cbBefore > 0) {
            // Shifting the whole front part behind the gap empties that side before each backward
            // refill; when no more comes, the cursor stands at the top.
            t.pGapEnd -= cbBefore;
            std::memmove(t.pGapEnd, t.pBufStart, cbBefore);
            t.pGapStart = t.pBufStart;
            bMoved = true;
        }
        if (EngTextRefillBack() != 0)
            break;
    }
    if (bMoved)
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    EngCallHook(g_engHooks.pfnResetTopState);
    std::fill(std::begin(g_eng.alRunPos), std::end(g_eng.alRunPos), 0);
    g_eng.lRunLine = 1;
}

// ---- Peeks ------------------------------------------------------------------------------------------

WORD EngCodePeekWord()
{
    if (EngTextEnsure(2) != 0)
        return 0;
    const TEXTBUF& t = EngCurText();
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return WORD(t.pGapEnd[0] | (t.pGapEnd[1] << 8));
}

BYTE EngTextPeekByteBack()
{
    if (FmtEnsureBytesAhead(1) != 0)
        return 0;
    return EngCurText().pGapStart[-1];
}

// ---- Byte primitives -----------------------------------------------------------------------------

BYTE EngTextGetByte()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    TEXTBUF& t = EngCurText();
    return *t.pGapEnd++;
}

WORD EngTextGetWord()
{
    if (EngTextEnsure(2) != 0)
        return 0;
    TEXTBUF& t = EngCurText();
    const WORD w = WORD(t.pGapEnd[0] | (t.pGapEnd[1] << 8));
    t.pGapEnd += 2;
    return w;
}

BYTE EngTextGetByteBack()
{
    if (FmtEnsureBytesAhead(1) != 0)
        return 0;
    TEXTBUF& t = EngCurText();
    return *--t.pGapStart;
}

WORD EngTextGetWordBack()
{
    if (FmtEnsureBytesAhead(2) != 0)
        return 0;
    TEXTBUF& t = EngCurText();
    // Stepping back over both bytes first keeps them in text order, low byte first.
    t.pGapStart -= 2;
    return WORD(t.pGapStart[0] | (t.pGapStart[1] << 8));
}

WORD EngTextPeekWordBack()
{
    if (FmtEnsureBytesAhead(2) != 0)
        return 0;
    const TEXTBUF& t = EngCurText();
    return WORD(t.pGapStart[-2] | (t.pGapStart[-1] << 8));
}

void EngTextPutByte(BYTE b)
{
    EngTextMakeRoomOrThrow(1);
    *EngCurText().pGapStart++ = b;
}

// With a gap of 2, room for 3 is requested; if that fails the word still fits exactly, so only a
// gap below 2 throws.
void EngTextPutWord(WORD w)
{
    // Open the gap while it still has a byte to spare, so that it rarely closes completely.
    if (EngTbGap(EngCurText()) <= 2 && !EngTextMakeRoom(3) && EngTbGap(EngCurText()) < 2)
        throw CQuillmarkException(1);
    TEXTBUF& t = EngCurText();
    t.pGapStart[0] = BYTE(w);
    t.pGapStart[1] = BYTE(w >> 8);
    t.pGapStart += 2;
}

// The cursor stays in front of the new byte, so putting A and then B reads B, A.
void EngTextPutByteAfter(BYTE b)
{
    EngTextMakeRoomOrThrow(1);
    *--EngCurText().pGapEnd = b;
}

void EngTextPutWordAfter(WORD w)
{
    if (EngTbGap(EngCurText()) <= 2 && !EngTextMakeRoom(3) && EngTbGap(EngCurText()) < 2)
        throw CQuillmarkException(1);
    TEXTBUF& t = EngCurText();
    t.pGapEnd -= 2;
    t.pGapEnd[0] = BYTE(w);
    t.pGapEnd[1] = BYTE(w >> 8);
}

BYTE EngDeleteByte()
{
    if (EngTextEnsure(1) != 0)
        return 0;
    // Read before the deletion, which takes the byte out of the text.
    const BYTE b = *EngCurText().pGapEnd;
    EngDeleteBytes(1);
    return b;
}
