// textaccess.cpp: a pointer into text before the cursor, and exchanging two markers.
#include "engine/textaccess.h"

#include "engine/internal.h"
#include "engine/markers.h"

#include <utility>

BYTE* EngTextPointerAt(DWORD dwOffset)
{
    if (dwOffset >= EngTextCursorOffset())
        return nullptr;
    TEXTBUF& t = EngCurText();
    const DWORD cbFront = t.front.cRecords * t.cbBlock;
    if (dwOffset >= cbFront)
        return t.pBufStart + (dwOffset - cbFront);
    // The gap must hold a whole block for the copy. A forward flush keeps the offset in the
    // front list, so the copy still starts there.
    if (EngTbGap(t) < t.cbBlock && EngTextFlushFront() != 0 && !EngTextMakeRoom(t.cbBlock))
        return nullptr;
    DWORD cb = t.cbBlock;
    EngTextCopyBefore(t.pGapStart, dwOffset, &cb);
    return t.pGapStart;
}

void EngMarkSwap(BYTE hFirst, BYTE hSecond)
{
    ENGMARK* pFirst = EngMarkSlot(hFirst);
    ENGMARK* pSecond = EngMarkSlot(hSecond);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    std::swap(*pFirst, *pSecond);
}
